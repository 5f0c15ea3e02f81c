// The record of the sets open at the end of a run ("lastFiles" in the
// builder's settings), from which the next start reopens them: one entry
// per set that has a file, in slot order, with whether its tree node was
// expanded. Nothing here uses Qt.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "shared/openFilesRecord.h"

inline constexpr const char* openSetsValueName = "lastFiles";
inline constexpr int maxRecordedSets = 20;

// "<f>" path "</f><e>" 1 or 0 "</e>" for each entry with a path.
std::string openSetsRecord(std::span<const OpenFileEntry> sets);
// At most 20 entries, up to the first path shorter than 3 characters; a
// set is expanded only when its flag reads "1".
std::vector<OpenFileEntry> readOpenSetsRecord(const std::string& stored);
