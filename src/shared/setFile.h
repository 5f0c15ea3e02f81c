// The set file of the template builder (".mvs"), as the builder opens and
// saves it and as the editor's set conversion reads it: a scrambled data
// file holding "<mvTessel>" + set markup + "</mvTessel>". The set's
// questions are the entries (question0, question1, ...) of its
// questionFiles element. The builder writes them one after the other,
// numbered from 0 without gaps; a set written otherwise (by another
// program or by hand) is read by the numbers of its entries: the questions
// are entries 1 to 100 in number order, gaps closed, then any further
// whole entry (a number above 100, or one already used) in the order of
// the file while the set has room; the first question0 is a spare entry
// that is never shown or built, and a later question0 is passed over. Only
// the first question block holds the set's questions. Text between entries
// is no entry and is passed over. The set's own elements (its options, names, version and dates) are
// those outside that question block: nothing an entry holds can hide or
// replace them. Nothing here uses Qt.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// question0 (the spare) and question1 to question100.
inline constexpr int setQuestionEntryCount = 101;
// The newest set format this program reads.
inline constexpr int setFileVersion = 1;

// The default template question, from which every new question starts,
// and the spare entry of a set read without one: qType "2", qDisabled "0",
// a blank Title and Text1 to Text6, qEnabled "1", a blank SelectAnswer,
// tf1 to tf6 "1", and for each text field j the blank tType j and answers
// a j0 to a j9 (1117 bytes).
const std::string& defaultQuestionMarkup();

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
    // The spare entry (question0, or the default question when the file
    // has none), then the questions: those numbered 1 to 100 in the order
    // of their numbers, then the others in the order of the file. At most
    // 101, none empty; an empty entry holds no question and is passed over.
    std::vector<std::string> entries;
    // Whole entries past the hundredth question, which the set has no room
    // to show, and entries that never end: the builder cannot show them,
    // and a save of the set leaves them out, so the author is told first.
    int entriesPastTheLast = 0;
    int unendedEntries = 0;

    // A second (or later) question block holds questions: only the first
    // block is the set's, so the builder never shows them, though a save
    // keeps them in the file where they stand; the author is told on opening.
    bool questionsInFurtherBlocks = false;

    bool leavesEntriesOut() const { return entriesPastTheLast > 0 || unendedEntries > 0; }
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
