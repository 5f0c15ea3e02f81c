// The set file of the template builder (".mvs"), as the builder opens and
// saves it and as the editor's set conversion reads it: a scrambled data
// file holding "<mvTessel>" + set markup + "</mvTessel>". The set's
// questions are the entries question0, question1, ... that stand one after
// the other at the start of its questionFiles element, up to the first one
// missing or empty; question0 is a spare entry that is never shown or built.
// The set's own elements (its options, names, version and dates) are those
// outside that question block: nothing an entry holds can hide or replace
// them. Nothing here uses Qt.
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
    // The inside of <mvTessel>, its question block holding the entries read
    // as a save stores them (and nothing else), so that whatever reads an
    // element of the set anywhere in it finds the set's own.
    std::string markup;
    std::vector<std::string> entries;  // question0 onwards, at most 101, none empty
};

// Reads an unscrambled set file text.
SetFileReading readSetText(std::string_view fileText);
// Reads a set file from the disk.
SetFileReading readSetFile(const std::string& path);

// "<question" n ">" + stored entry + "</question" n ">" for n = 0, 1, ... up
// to the first empty entry. An entry is stored as it is when every tag in it
// is one of a template question's own elements, which is so for every entry
// the builder makes; any other entry is stored inert inside <mvInert>, so
// that no text in it can end it, its block or the set.
std::string questionFilesText(std::span<const std::string> entries);
// The markup with its question block holding these entries: left as it is
// when it holds them already; otherwise the block is taken out and the new
// one stands first, as setTag puts it.
std::string withQuestionFiles(std::string_view markup, std::span<const std::string> entries);
// The whole file text of a set markup.
std::string setFileText(std::string_view markup);
