// The open question lists: up to 50 slots kept compact (slot i is the i-th
// list of the tree), the current one, and the open-lists setting that
// remembers them between runs.
#pragma once

#include <string>
#include <vector>

#include "organiser/listFile.h"
#include "shared/openFilesRecord.h"

struct ListSlot : ListContents {
    int changeCount = 0;
};

class OpenLists {
public:
    std::vector<ListSlot> table;
    int current = -1;

    int count() const { return static_cast<int>(table.size()); }
    bool full() const { return count() >= maxOpenLists; }
    bool valid(int slot) const { return slot >= 0 && slot < count(); }
    // The slot whose file is exactly this path, or -1.
    int slotOfPath(const std::string& path) const;
    // Adds a list in the first free slot and returns it; -1 when all are in use.
    int add(ListSlot list);
    // Frees a slot; the later ones move down. The one before becomes current
    // (the first when the closed one was first), none when no list is left.
    void close(int slot);
    // The first slot when any list is open, else none: where a refused
    // opening leaves the current list.
    void currentAfterRefusal() { current = table.empty() ? -1 : 0; }
};

// A new list's references: the introduction page as a pre-test page when
// that file exists, else none.
std::vector<std::string> newListReferences(const std::string& introductionPath);

// The open-lists setting: "<f>" path "</f><e>" 1 or 0 "</e>" per saved list.
using OpenListEntry = OpenFileEntry;
std::string openListsState(const std::vector<OpenListEntry>& lists);
// At most 50 entries; reading stops at the first path shorter than 3
// characters. A list is expanded unless its flag reads "0".
std::vector<OpenListEntry> readOpenListsState(std::string stored);
