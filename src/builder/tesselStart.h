// The rules of the builder's start-up and close that need no widget: which
// start or hand-off opens a set, the sets of the last run opened again, and
// the record of the open sets written when the builder closes. Nothing here
// uses Qt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "builder/openSetsRecord.h"
#include "builder/setSlots.h"

// A verb opens a set only when it is the open verb, exactly, and the
// document's extension is ".mvs" in any letter case.
bool opensSet(std::string_view verb, std::string_view document);

// A set of the last run as it was opened again: its slot, and whether its
// node was expanded.
struct ReopenedSet {
    int slot = -1;
    bool expanded = false;
};
struct LastSets {
    // A file of the record was there, whether or not it could be opened.
    bool fileFound = false;
    // The sets opened or found already open, in the record's order.
    std::vector<ReopenedSet> shown;
};
// Opens the sets of a "lastFiles" record whose files exist, in order, each
// with its own messages (no free slot, a newer version, a damaged file).
LastSets reopenLastSets(OpenSets& sets, const std::string& record, SetUser& user);

// The record of the sets in use that have a file, in slot order, each with
// whether its node is expanded (`expanded(slot)`).
template <typename Expanded>
std::string lastSetsRecord(const OpenSets& sets, Expanded expanded) {
    std::vector<OpenFileEntry> entries;
    for (int slot = 0; slot < setSlotCount; ++slot)
        if (sets.inUse(slot) && !sets.slot(slot).setPath.empty())
            entries.push_back({sets.slot(slot).setPath, expanded(slot)});
    return openSetsRecord(entries);
}
