// The set file of the template builder (".mvs"), as the builder opens and
// saves it and as the editor's set conversion reads it: a scrambled data
// file holding "<mvTessel>" + set markup + "</mvTessel>". The set's
// questions are the elements question0, question1, ... of its questionFiles,
// up to the first one missing or empty; question0 is a spare entry that is
// never shown or built. Nothing here uses Qt.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// question0 (the spare) and question1 to question100.
inline constexpr int setQuestionEntryCount = 101;
// The newest set format this program reads.
inline constexpr int setFileVersion = 1;

enum class SetFileStatus {
    ok,
    unreadable,    // missing, a folder, or the user may not read it
    notASet,       // does not unscramble, or holds no (or an empty) <mvTessel>
    newerVersion,  // written by a later version of the builder
};

struct SetFileReading {
    SetFileStatus status = SetFileStatus::unreadable;
    std::string markup;                // the inside of <mvTessel>
    std::vector<std::string> entries;  // question0 onwards, at most 101, none empty
};

// Reads an unscrambled set file text.
SetFileReading readSetText(std::string_view fileText);
// Reads a set file from the disk.
SetFileReading readSetFile(const std::string& path);

// "<question" n ">" + entry + "</question" n ">" for n = 0, 1, ... up to the
// first empty entry.
std::string questionFilesText(std::span<const std::string> entries);
// The whole file text of a set markup.
std::string setFileText(std::string_view markup);
