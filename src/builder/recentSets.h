// The recent sets of File > Reopen: 30 paths, the most recent first, an
// empty text for an empty slot (empty slots may lie between used ones).
// Kept in the settings store under "lastFile" + slot. Nothing here uses Qt.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

inline constexpr int recentSetCount = 30;
using RecentSets = std::array<std::string, recentSetCount>;

// The settings value of a slot: "lastFile" + the slot number.
std::string recentSetValueName(int slot);
// The table as start-up reads it from the stored values (slot i from value
// i): a value that is empty or stands in an earlier slot leaves its slot
// empty.
RecentSets readRecentSets(std::span<const std::string> storedValues);
// Empties the slots whose file no longer exists, without moving the others.
void dropMissingRecentSets(RecentSets& table);
// Puts a set file first: the slots naming the same file (by any path) are
// emptied and the entries move down one place as far as the first empty
// slot (the last drops out when none is empty). A path whose extension is
// not ".mvs" (in any letter case) is left out. True when it entered.
bool addRecentFile(RecentSets& table, std::string path);

// One item of the Reopen menu: its slot and caption.
struct ReopenItem {
    int slot = 0;
    std::string caption;
};
// The items in slot order, one per used slot.
std::vector<ReopenItem> reopenMenuItems(const RecentSets& table);
