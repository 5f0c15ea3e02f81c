// The record of the documents open in a tree at the end of a run, kept in
// the settings and read at the next start: "<f>" path "</f><e>" flag "</e>"
// per document, the flag "1" while its node was expanded and "0" when not.
// The list organiser and the template builder keep theirs in this form, the
// editor its question windows as the paths alone. A path is stored as a
// markup value (encodeMarkupValue), so that a name holding "<", ">" or "&"
// comes back whole; a record of plain paths reads as it always did.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// "<f>" + path + "</f>", the path stored so that nothing in it ends the element.
std::string recordedPath(std::string_view path);

struct OpenFileEntry {
    std::string path;
    bool expanded = true;
};
// The entries with a path, in their order.
std::string openFilesRecord(std::span<const OpenFileEntry> entries);

struct RecordedFile {
    std::string path;
    std::string expandedFlag;  // as stored; each program reads it its own way
};
// At most `limit` entries, up to the first path shorter than 3 characters.
std::vector<RecordedFile> readOpenFilesRecord(std::string stored, int limit);
