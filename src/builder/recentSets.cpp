/*
 * Keeps the table of recent set paths. It reads the table from stored values without repeats,
 * empties the slots of files that are gone, puts a new set first and lists the used slots for the
 * Reopen menu. Slots keep their places except when a set is put first, which moves the entries
 * down.
 */
#include "builder/recentSets.h"

#include <algorithm>
#include <utility>

#include "builder/setCaptions.h"
#include "shared/Mvutils.h"
#include "shared/recentEntries.h"

std::string recentSetValueName(int slot) { return "lastFile" + std::to_string(slot); }

RecentSets readRecentSets(std::span<const std::string> storedValues) {
    RecentSets table;
    for (size_t i = 0; i < table.size() && i < storedValues.size(); ++i) {
        const std::string& value = storedValues[i];
        // A value equal to one already placed leaves its slot empty, so stored values a, b, a fill
        // the slots with a, b and an empty third.
        if (std::find(table.begin(), table.end(), value) == table.end()) table[i] = value;
    }
    return table;
}

void dropMissingRecentSets(RecentSets& table) {
    for (std::string& path : table)
        if (!path.empty() && !fileExists(path)) path.clear();
}

bool addRecentFile(RecentSets& table, std::string path) {
    // Only set files enter, whatever the letter case of their extension.
    if (lowerExtension(path) != ".mvs") return false;
    // Another spelling of the same file goes as well; the path stays as given.
    for (std::string& entry : table)
        if (isSameFile(entry, path)) entry.clear();
    putFirstInRecent(table, std::move(path));
    return true;
}

std::vector<ReopenItem> reopenMenuItems(const RecentSets& table) {
    std::vector<ReopenItem> items;
    for (int slot = 0; slot < recentSetCount; ++slot)
        if (!table[static_cast<size_t>(slot)].empty())
            items.push_back({slot, recentSetCaption(table[static_cast<size_t>(slot)])});
    return items;
}
