/*
 * Writes the open-documents record as "<f>" and "<e>" pairs and reads it back, using the shared
 * markup helpers to encode paths and to find and strip tags.
 */
#include "shared/openFilesRecord.h"

#include "shared/Mvutils.h"

std::string recordedPath(std::string_view path) { return "<f>" + encodeMarkupValue(path) + "</f>"; }

std::string openFilesRecord(std::span<const OpenFileEntry> entries) {
    std::string stored;
    for (const OpenFileEntry& entry : entries)
        if (!entry.path.empty()) stored += recordedPath(entry.path) + "<e>" + (entry.expanded ? "1" : "0") + "</e>";
    return stored;
}

std::vector<RecordedFile> readOpenFilesRecord(std::string stored, int limit) {
    std::vector<RecordedFile> files;
    for (int i = 0; i < limit; ++i) {
        std::string path = getTagText(stored, "f");
        // Reading stops at a missing or short path: "<f>ab</f>" ends it.
        if (path.size() < 3) break;
        std::string flag = getTag(stored, "e");
        // Stripping both tags from `stored` is what moves the loop on, since the next pass asks
        // the same helpers again.
        stored = removeTag(removeTag(stored, "f"), "e");
        files.push_back({std::move(path), std::move(flag)});
    }
    return files;
}
