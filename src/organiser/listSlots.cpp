/*
 * Manages the compact table of open lists and its current slot, builds a new list's first
 * reference and turns the saved open-lists setting into entries and back.
 */
#include "organiser/listSlots.h"

#include "organiser/listReferences.h"
#include "shared/Mvutils.h"

int OpenLists::slotOfPath(const std::string& path) const {
    for (int i = 0; i < count(); ++i)
        if (!path.empty() && table[static_cast<size_t>(i)].path == path) return i;
    return -1;
}

int OpenLists::add(ListSlot list) {
    if (full()) return -1;
    table.push_back(std::move(list));
    return count() - 1;
}

void OpenLists::close(int slot) {
    if (!valid(slot)) return;
    table.erase(table.begin() + slot);
    // Example: with three lists, closing slot 2 makes slot 1 current. Closing slot 0 gives -1,
    // which becomes 0 while any list is left.
    current = slot - 1;
    if (current < 0 && !table.empty()) current = 0;
}

std::vector<std::string> newListReferences(const std::string& introductionPath) {
    if (!fileExists(introductionPath)) return {};
    std::string ref = newReference(introductionPath);
    return {setTag(ref, "mvFilePreTest", "1")};
}

std::string openListsState(const std::vector<OpenListEntry>& lists) { return openFilesRecord(lists); }

std::vector<OpenListEntry> readOpenListsState(std::string stored) {
    std::vector<OpenListEntry> lists;
    for (RecordedFile& file : readOpenFilesRecord(std::move(stored), maxOpenLists))
        lists.push_back({std::move(file.path), file.expandedFlag != "0"});
    return lists;
}
