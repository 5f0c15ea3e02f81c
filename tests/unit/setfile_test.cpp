// Reading a set file: which entries a set holds, which files are refused,
// and the text a save writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/Mvutils.h"
#include "shared/setFile.h"
#include "testdir.h"

namespace {

// Builds questionN elements holding "qN" for every number from first to last, leaving out those in
// skip.
std::string entries(int first, int last, const std::vector<int>& skip = {}) {
    std::string text;
    for (int n = first; n <= last; ++n) {
        if (std::find(skip.begin(), skip.end(), n) != skip.end()) continue;
        const std::string number = std::to_string(n);
        text += "<question" + number + ">q" + number + "</question" + number + ">";
    }
    return text;
}

// Wraps the content in the set's outer mvTessel element.
std::string setWith(const std::string& inside) { return "<mvTessel>" + inside + "</mvTessel>"; }

// Trace: entries 0 to 119 read as 101, that is question0 plus a hundred questions. Version 2 gives
// newerVersion and no entries. A set without a version reads as usual. Markup with no mvTessel, or
// an empty mvTessel, gives notASet.
TEST(SetFileReading, EntriesRunFromQuestionZeroToAHundredAndSomeFilesAreRefused) {
    struct Case {
        const char* name;
        std::string text;
        SetFileStatus status;
        int entries;  // question0 included
    };
    // Blanks between the elements, as in a set the builder writes.
    const std::string options = "<creator>tl1</creator> <version>1</version> <TestName>Maths</TestName> ";
    const Case cases[] = {
        {"120 entries", setWith(options + "<questionFiles>" + entries(0, 119) + "</questionFiles>"), SetFileStatus::ok,
         101},
        {"version 2", setWith("<version>2</version><questionFiles>" + entries(0, 2) + "</questionFiles>"),
         SetFileStatus::newerVersion, 0},
        {"no version", setWith("<creator>tl1</creator><questionFiles>" + entries(0, 2) + "</questionFiles>"),
         SetFileStatus::ok, 3},
        {"content without blanks",
         setWith("<creator>tl1</creator><version>1</version><TestName>Maths</TestName><questionFiles>" + entries(0, 2) +
                 "</questionFiles>"),
         SetFileStatus::ok, 3},
        {"no mvTessel", "<creator>tl1</creator><questionFiles>" + entries(0, 2) + "</questionFiles>",
         SetFileStatus::notASet, 0},
        {"an empty mvTessel", "<mvTessel></mvTessel>", SetFileStatus::notASet, 0},
    };
    for (const Case& c : cases) {
        const SetFileReading reading = readSetText(c.text);
        EXPECT_EQ(reading.status, c.status) << c.name;
        // ASSERT stops at a wrong count, so the loop below never indexes past the entries.
        ASSERT_EQ(reading.entries.size(), static_cast<size_t>(c.entries)) << c.name;
        for (int n = 0; n < c.entries; ++n) EXPECT_EQ(reading.entries[static_cast<size_t>(n)], "q" + std::to_string(n)) << c.name;
    }
    // Blanks between the elements change nothing of what is read.
    const SetFileReading spaced = readSetText(setWith("<creator>tl1</creator> <version>1</version> <questionFiles>" +
                                                      entries(0, 2) + "</questionFiles> "));
    const SetFileReading packed =
        readSetText(setWith("<creator>tl1</creator><version>1</version><questionFiles>" + entries(0, 2) + "</questionFiles>"));
    EXPECT_EQ(spaced.entries, packed.entries);
    // The version reads the same in the markup of both, with or without blanks.
    EXPECT_EQ(getTag(spaced.markup, "version"), getTag(packed.markup, "version"));
}

// One entry under the number as written, holding "q" + that text.
std::string numberedEntry(const std::string& number) {
    return "<question" + number + ">q" + number + "</question" + number + ">";
}
// Writes the entries in the order given, so a test can list numbers out of order, twice or in odd
// forms.
std::string numbered(const std::vector<std::string>& numbers) {
    std::string text;
    for (const std::string& number : numbers) text += numberedEntry(number);
    return text;
}

// Rules from the cases: question0 comes first, and defaultQuestionMarkup fills its place when it
// is missing. Numbers 1 to 100 follow in number order, with gaps left closed up. A repeated
// number, a number past 100, and "02" each follow the numbered ones in file order. A second
// question0 and an empty entry are dropped.
TEST(SetFileReading, EveryEntryIsReadInNumberOrderAndASaveWritesThemAllBack) {
    struct Case {
        const char* name;
        std::string block;                  // inside the question block
        std::vector<std::string> expected;  // the entries read, question0 first
    };
    // What a set without question0 gets as its first entry.
    const std::string spare = defaultQuestionMarkup();
    // Written from 119 down, so only sorting by number gives q1 to q100.
    std::string hundredAndTwenty;  // question119 down to question0
    std::vector<std::string> firstHundred{"q0"};
    for (int n = 119; n >= 0; --n) hundredAndTwenty += numberedEntry(std::to_string(n));
    for (int n = 1; n <= 100; ++n) firstHundred.push_back("q" + std::to_string(n));
    const Case cases[] = {
        {"as the builder writes it", numbered({"0", "1", "2", "3"}), {"q0", "q1", "q2", "q3"}},
        {"no question0", numbered({"1", "2", "3"}), {spare, "q1", "q2", "q3"}},
        {"a gap after question3", numbered({"0", "1", "2", "3", "5"}), {"q0", "q1", "q2", "q3", "q5"}},
        {"out of order", numbered({"0", "3", "1", "2"}), {"q0", "q1", "q2", "q3"}},
        {"the spare entry last", numbered({"2", "1", "0"}), {"q0", "q1", "q2"}},
        {"out of order without question0", numbered({"7", "2"}), {spare, "q2", "q7"}},
        {"a number twice: the second follows the numbered ones",
         numbered({"0", "1", "2"}) + "<question1>second</question1>" + numberedEntry("3"),
         {"q0", "q1", "q2", "q3", "second"}},
        {"the spare entry twice: only the first is the spare, the second no question",
         numbered({"0", "1"}) + "<question0>second</question0>" + numberedEntry("2"), {"q0", "q1", "q2"}},
        {"the spare entry twice, the second first", "<question0>first</question0>" + numbered({"1", "0"}),
         {"first", "q1"}},
        {"numbers past a hundred follow in the order of the file",
         numbered({"0", "1", "150", "2", "101", "99999999999999999999"}),
         {"q0", "q1", "q2", "q150", "q101", "q99999999999999999999"}},
        {"120 entries from the last", hundredAndTwenty, firstHundred},
        {"entry 1 is not entry 10", numbered({"0", "10"}), {"q0", "q10"}},
        {"an empty entry is no question", numbered({"0", "1"}) + "<question2></question2>" + numberedEntry("3"),
         {"q0", "q1", "q3"}},
        {"a number with a leading zero", numbered({"0", "1", "02"}), {"q0", "q1", "q02"}},
        {"blanks between entries", numberedEntry("3") + " \r\n" + numberedEntry("1") + "\t" + numberedEntry("0"), {"q0", "q1", "q3"}},
        {"no entries", "", {spare}},
    };
    const std::string options = "<creator>tl1</creator><version>1</version><TestName>Maths</TestName>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A blank separates the question block from the options, as the builder writes it.
        const std::string inside = "<questionFiles>" + c.block + "</questionFiles> " + options;
        const SetFileReading reading = readSetText(setWith(inside));
        ASSERT_EQ(reading.status, SetFileStatus::ok);
        EXPECT_EQ(reading.entries, c.expected);
        EXPECT_EQ(getTag(reading.markup, "TestName"), "Maths");
        // The markup's block holds what was read, numbered from 0 as a save
        // writes it.
        EXPECT_EQ(withQuestionFiles(reading.markup, reading.entries), reading.markup);
        // What a save writes reads back whole.
        const SetFileReading saved = readSetText(setFileText(withQuestionFiles(reading.markup, reading.entries)));
        EXPECT_EQ(saved.entries, c.expected);
        // The markup read back after a save is the same as the markup read at first.
        EXPECT_EQ(saved.markup, reading.markup);
    }
    // A set as the builder writes it reads byte for byte as it is.
    const std::string written = "<questionFiles>" + numbered({"0", "1", "2"}) + "</questionFiles> " + options;
    // No renumbering or reordering is needed here, so the markup is the input unchanged.
    EXPECT_EQ(readSetText(setWith(written)).markup, written);
}

// Trace: words, comments, non-breaking spaces and stray elements between entries are passed over.
// A repeated 1 is kept while there is room. In the long case, the 100 questions fill the set, so
// "again" and 150 are counted as past the last. An unended question2 is counted and dropped, and
// question3 after it is still read.
TEST(SetFileReading, TextBetweenEntriesIsPassedOverAndWhatCannotBeShownIsCounted) {
    struct Case {
        const char* name;
        std::string block;                  // inside the question block
        std::vector<std::string> expected;  // the entries read, question0 first
        int pastTheLast;
        int unended;
    };
    // Question0 plus questions 1 to 100 fill the set, so the two entries after them have no room.
    std::string hundredAndOne = numberedEntry("0");  // questions 1 to 100, then 1 again and 150
    std::vector<std::string> firstHundred{"q0"};
    for (int n = 1; n <= 100; ++n) {
        hundredAndOne += numberedEntry(std::to_string(n));
        firstHundred.push_back("q" + std::to_string(n));
    }
    hundredAndOne += "<question1>again</question1>" + numberedEntry("150");
    const Case cases[] = {
        {"a word", numberedEntry("0") + "junk" + numberedEntry("1"), {"q0", "q1"}, 0, 0},
        {"a comment", numberedEntry("0") + "<!-- a note -->" + numberedEntry("1"), {"q0", "q1"}, 0, 0},
        {"a non-breaking space", numberedEntry("0") + "\xA0" + numberedEntry("1") + "\xA0", {"q0", "q1"}, 0, 0},
        {"text before the first entry", "x" + numbered({"0", "1", "2"}), {"q0", "q1", "q2"}, 0, 0},
        {"an element between entries", numberedEntry("1") + "<Title>t</Title>" + numberedEntry("0"), {"q0", "q1"}, 0, 0},
        {"a number twice while the set has room", numbered({"0", "1", "1"}), {"q0", "q1", "q1"}, 0, 0},
        {"a hundred questions and two more", hundredAndOne, firstHundred, 2, 0},
        {"an entry that never ends", numbered({"0", "1"}) + "<question2>q2" + numberedEntry("3"), {"q0", "q1", "q3"}, 0, 1},
        {"an entry that never ends last", numbered({"0", "1"}) + "<question2>q2", {"q0", "q1"}, 0, 1},
    };
    const std::string options = "<creator>tl1</creator><version>1</version><TestName>Maths</TestName>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SetFileReading reading = readSetText(setWith("<questionFiles>" + c.block + "</questionFiles> " + options));
        ASSERT_EQ(reading.status, SetFileStatus::ok);
        EXPECT_EQ(reading.entries, c.expected);
        EXPECT_EQ(reading.entriesPastTheLast, c.pastTheLast);
        EXPECT_EQ(reading.unendedEntries, c.unended);
        EXPECT_EQ(getTag(reading.markup, "TestName"), "Maths");
        // What a save writes holds every entry read, and nothing is left out
        // of it when it is read again.
        const SetFileReading saved = readSetText(setFileText(withQuestionFiles(reading.markup, reading.entries)));
        EXPECT_EQ(saved.entries, c.expected);
        // The saved text holds only what was read, so it reads back with nothing left out, even
        // where the first reading counted entries past the last or unended.
        EXPECT_FALSE(saved.leavesEntriesOut());
    }
    // The builder's own sets leave nothing out.
    EXPECT_FALSE(readSetText(setWith("<questionFiles>" + numbered({"0", "1"}) + "</questionFiles>" + options))
                     .leavesEntriesOut());
}

// Only the first question block holds the set's questions. Those of any
// later block are noticed, so that the author hears of them, and a save
// keeps them where they stand.
TEST(SetFileReading, TheQuestionsOfALaterQuestionBlockAreNoticedAndASaveKeepsThem) {
    // Trace: entries come from the first block only. A later block holding questions sets the
    // flag, whether it comes right after the first, behind an empty block, or is never closed. A
    // later block holding only question0 does not set it.
    struct Case {
        const char* name;
        std::string inside;                 // inside <mvTessel>
        std::vector<std::string> expected;  // the entries read, question0 first
        bool furtherQuestions;
    };
    const auto block = [](const std::string& entries) { return "<questionFiles>" + entries + "</questionFiles>"; };
    const std::string options = "<creator>tl1</creator><version>1</version><TestName>Maths</TestName>";
    const Case cases[] = {
        {"one block", block(numbered({"0", "1"})) + options, {"q0", "q1"}, false},
        {"a second block", block(numbered({"0", "1"})) + options + block(numbered({"0", "1", "2"})), {"q0", "q1"}, true},
        {"a second block right after the first", block(numbered({"0", "1"})) + block("<question1>b</question1>") + options,
         {"q0", "q1"}, true},
        {"a second block holding only its spare", block(numbered({"0", "1"})) + block(numbered({"0"})) + options,
         {"q0", "q1"}, false},
        {"a third block behind an empty second",
         block(numbered({"0", "1"})) + block("") + options + block(numbered({"3", "4"})), {"q0", "q1"}, true},
        {"a second block never closed", block(numbered({"0", "1"})) + options + "<questionFiles>" + numbered({"1", "2"}),
         {"q0", "q1"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SetFileReading reading = readSetText(setWith(c.inside));
        ASSERT_EQ(reading.status, SetFileStatus::ok);
        EXPECT_EQ(reading.entries, c.expected);
        EXPECT_EQ(reading.questionsInFurtherBlocks, c.furtherQuestions);
        // Questions in later blocks do not count as entries left out.
        EXPECT_FALSE(reading.leavesEntriesOut());
        EXPECT_EQ(getTag(reading.markup, "TestName"), "Maths");
        const SetFileReading saved = readSetText(setFileText(withQuestionFiles(reading.markup, reading.entries)));
        EXPECT_EQ(saved.entries, c.expected);
        // The flag survives a save, so the later blocks stay in the saved markup.
        EXPECT_EQ(saved.questionsInFurtherBlocks, c.furtherQuestions);
    }
}

// The set's version is its own element's, wherever the value of another
// element holds one.
TEST(SetFileReading, TheVersionIsTheSetsOwn) {
    // Only a version element at the set's own level counts; one nested inside another element's
    // value is passed over. Text, an unclosed element or a stray closing tag ahead of it does not
    // hide the set's own. Of two, the first counts, and a value that is not a number reads as
    // usual.
    struct Case {
        const char* name;
        std::string inside;
        SetFileStatus status;
    };
    const std::string block = "<questionFiles>" + numbered({"0", "1"}) + "</questionFiles>";
    const Case cases[] = {
        {"a version 1 inside the display date, the set's own 2",
         "<creationDisplayDate>x<version>1</version></creationDisplayDate>" + block +
             "<TestName>T</TestName><creator>tl1</creator><version>2</version>",
         SetFileStatus::newerVersion},
        {"a version 2 inside the test's name, the set's own 1",
         "<TestName>a<version>2</version></TestName>" + block + "<version>1</version>", SetFileStatus::ok},
        {"a version 2 inside a name, the set has none", "<TestName><version>2</version></TestName>" + block,
         SetFileStatus::ok},
        {"the set's own 2 after text", "x < y " + block + "<version>2</version>", SetFileStatus::newerVersion},
        {"the set's own 2 inside an element never closed", "<mvCategories>" + block + "<version>2</version>",
         SetFileStatus::newerVersion},
        {"the set's own 2 after a closing tag of nothing", "</TestName>" + block + "<version>2</version>",
         SetFileStatus::newerVersion},
        {"two of the set's own: the first", block + "<version>1</version><version>2</version>", SetFileStatus::ok},
        {"not a number", block + "<version>new</version>", SetFileStatus::ok},
    };
    // Only the status is checked; the entries are the same two in every case.
    for (const Case& c : cases) EXPECT_EQ(readSetText(setWith(c.inside)).status, c.status) << c.name;
}

TEST(SetFileReading, FilesThatHoldNoSetAreRefused) {
    TestDir dir;
    const std::string set = dir.file("Maths.mvs");
    // writeKindFile must return 1 here, or the checks below would test a file that was never
    // written.
    ASSERT_EQ(writeKindFile(set, setWith("<version>1</version><questionFiles>" + entries(0, 1) + "</questionFiles>")), 1);
    EXPECT_EQ(readSetFile(set).status, SetFileStatus::ok);
    EXPECT_EQ(readSetFile(set).entries.size(), 2u);

    // Plain set text written directly is refused as notASet, while the same kind of content
    // written through writeKindFile reads.
    dir.write("Plain.mvs", setWith(entries(0, 1)));  // not scrambled
    EXPECT_EQ(readSetFile(dir.file("Plain.mvs")).status, SetFileStatus::notASet);
    // A folder with a set's name and a path that does not exist both give unreadable.
    std::filesystem::create_directory(dir.path / "Folder.mvs");
    EXPECT_EQ(readSetFile(dir.file("Folder.mvs")).status, SetFileStatus::unreadable);
    EXPECT_EQ(readSetFile(dir.file("Missing.mvs")).status, SetFileStatus::unreadable);
}

// A set with its question block ahead of its options, as a save leaves
// it, and entries stored as damaged or crafted files hold them: as they are.
std::string blockFirst(const std::vector<std::string>& rawEntries) {
    // Each raw entry is numbered by its position from 0 and stored without encoding, so an entry
    // can hold tags that would fool a plain reading.
    std::string block;
    for (size_t n = 0; n < rawEntries.size(); ++n)
        block += "<question" + std::to_string(n) + ">" + rawEntries[n] + "</question" + std::to_string(n) + ">";
    return setWith("<questionFiles>" + block +
                   "</questionFiles> <creationdate>20240305143007</creationdate> <creator>tl1</creator>"
                   "<version>1</version><GraphicStyle>Default</GraphicStyle><allowCheating>0</allowCheating>"
                   "<TestName>Maths</TestName><ExaminerName>Ms Reed</ExaminerName>");
}

// Trace: each entry holds tags of the set itself, such as a question end, the block's end, the
// set's end, a version, cheating, a test name, an unclosed date or a style. Each entry still reads
// back as stored, and the set's own values come from outside the block.
TEST(SetFileReading, TheSetsOwnElementsAndEachEntryAreReadWholeWhateverAnEntryHolds) {
    struct Case {
        const char* name;
        std::vector<std::string> entries;  // stored as they are, question0 first
    };
    const std::string q = "<qType>2</qType> <Title>t</Title>";
    const Case cases[] = {
        {"the spare entry holds the end of question1", {q + "</question1>", q, q}},
        {"an entry holds the end of question1", {q, q, q + "</question1>x"}},
        {"an entry holds a newer version", {q, "<version>2</version>" + q}},
        {"an entry switches cheating on", {"<allowCheating>1</allowCheating>", q}},
        {"an entry names the test and its examiner", {q, "<TestName>Hijack</TestName><ExaminerName>X</ExaminerName>"}},
        {"an entry holds the end of the question block", {q + "</questionFiles>", q, q}},
        {"an entry holds an unclosed date", {q, "<creationdate>2099" + q, q}},
        {"an entry holds the end of the set", {q, "</mvTessel>" + q}},
        {"an entry holds a style", {"<GraphicStyle>../../x</GraphicStyle>", q}},
    };
    for (const Case& c : cases) {
        const SetFileReading reading = readSetText(blockFirst(c.entries));
        ASSERT_EQ(reading.status, SetFileStatus::ok) << c.name;
        EXPECT_EQ(reading.entries, c.entries) << c.name;
        // Whatever reads the markup anywhere finds the set's own elements.
        EXPECT_EQ(getTag(reading.markup, "version"), "1") << c.name;
        EXPECT_EQ(getTag(reading.markup, "allowCheating"), "0") << c.name;
        EXPECT_EQ(getTag(reading.markup, "TestName"), "Maths") << c.name;
        EXPECT_EQ(getTag(reading.markup, "ExaminerName"), "Ms Reed") << c.name;
        EXPECT_EQ(getTag(reading.markup, "GraphicStyle"), "Default") << c.name;
        EXPECT_EQ(getTag(reading.markup, "creationdate"), "20240305143007") << c.name;
        // A save of the unchanged set changes nothing, and reads back whole.
        EXPECT_EQ(withQuestionFiles(reading.markup, reading.entries), reading.markup) << c.name;
        // setFileText takes the read markup directly, with no new question block built.
        const SetFileReading again = readSetText(setFileText(reading.markup));
        EXPECT_EQ(again.entries, c.entries) << c.name;
        EXPECT_EQ(again.markup, reading.markup) << c.name;
    }
}

// Each of the fifteen texts is put in each of the three places, for 45 round trips through
// withQuestionFiles, setFileText and readSetText.
TEST(SetFileText, EveryEntryReadsBackWholeWhereverItStands) {
    const std::vector<std::string> texts{
        "</question0>", "</question1>", "</question2>", "</questionFiles>", "</mvTessel>", "<question1>",
        "<mvInert>x</mvInert>", "<mvInert>", "&lt;/question1>", "&amp;", "a<", "<Title>x", "<Title x>", "<!--", "x < y",
    };
    for (const std::string& text : texts) {
        for (size_t at = 0; at < 3; ++at) {
            std::vector<std::string> row{"<qType>2</qType>", "<Title>a</Title>", "<Title>b</Title>"};
            row[at] = text;
            // The markup holds only TestName, and withQuestionFiles adds the question block to it.
            const std::string markup = withQuestionFiles("<TestName>Maths</TestName>", row);
            const SetFileReading reading = readSetText(setFileText(markup));
            EXPECT_EQ(reading.entries, row) << text << " at " << at;
            EXPECT_EQ(getTag(reading.markup, "TestName"), "Maths") << text << " at " << at;
        }
    }
}

TEST(SetFileText, TheBuildersOwnEntriesAreStoredAsTheyAre) {
    // Typed text is stored inert within the element that holds it.
    const std::string typed = "<qType>2</qType> <Title>" + encodeMarkupValue("</question1> <TestName>x & &lt;") +
                              "</Title><a10>x < y</a10><tf1>1</tf1><tType1> </tType1><Text6> </Text6>"
                              "<qDisabled>0</qDisabled><qEnabled>1</qEnabled><SelectAnswer>3</SelectAnswer>";
    const std::vector<std::string> row{"<a69> </a69>", typed};
    // questionFilesText wraps each entry in questionN, numbered from 0, and leaves the entry's own
    // text unchanged.
    EXPECT_EQ(questionFilesText(row), "<question0><a69> </a69></question0><question1>" + typed + "</question1>");
}

TEST(SetFileText, QuestionFilesRunUpToTheFirstEmptyEntry) {
    const std::vector<std::string> row{"a", "b", "", "d"};
    // "d" comes after the empty entry and is not written.
    EXPECT_EQ(questionFilesText(row), "<question0>a</question0><question1>b</question1>");
    // setFileText wraps the markup in mvTessel and adds nothing else.
    EXPECT_EQ(setFileText("<x>1</x>"), "<mvTessel><x>1</x></mvTessel>");
}

}  // namespace
