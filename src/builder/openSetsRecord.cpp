/*
 * Converts open sets to and from the shared open-files record, reading at most maxRecordedSets
 * entries and counting only a flag of "1" as expanded.
 */
#include "builder/openSetsRecord.h"

std::string openSetsRecord(std::span<const OpenFileEntry> sets) { return openFilesRecord(sets); }

std::vector<OpenFileEntry> readOpenSetsRecord(const std::string& stored) {
    std::vector<OpenFileEntry> sets;
    for (RecordedFile& file : readOpenFilesRecord(stored, maxRecordedSets))
        sets.push_back({std::move(file.path), file.expandedFlag == "1"});
    return sets;
}
