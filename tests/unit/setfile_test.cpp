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

std::string entries(int first, int last, const std::vector<int>& skip = {}) {
    std::string text;
    for (int n = first; n <= last; ++n) {
        if (std::find(skip.begin(), skip.end(), n) != skip.end()) continue;
        const std::string number = std::to_string(n);
        text += "<question" + number + ">q" + number + "</question" + number + ">";
    }
    return text;
}

std::string setWith(const std::string& inside) { return "<mvTessel>" + inside + "</mvTessel>"; }

TEST(SetFileReading, EntriesRunFromQuestionZeroToTheFirstMissingOne) {
    struct Case {
        const char* name;
        std::string text;
        SetFileStatus status;
        int entries;  // question0 included
    };
    const std::string options = "<creator>tl1</creator> <version>1</version> <TestName>Maths</TestName> ";
    const Case cases[] = {
        {"no question0", setWith(options + "<questionFiles>" + entries(1, 3) + "</questionFiles>"), SetFileStatus::ok, 0},
        {"a gap at question4", setWith(options + "<questionFiles>" + entries(0, 5, {4}) + "</questionFiles>"),
         SetFileStatus::ok, 4},
        {"120 entries", setWith(options + "<questionFiles>" + entries(0, 119) + "</questionFiles>"), SetFileStatus::ok,
         101},
        {"entry 1 is not entry 10", setWith(options + "<questionFiles>" + entries(0, 0) + entries(10, 10) + "</questionFiles>"),
         SetFileStatus::ok, 1},
        {"version 2", setWith("<version>2</version><questionFiles>" + entries(0, 2) + "</questionFiles>"),
         SetFileStatus::newerVersion, 0},
        {"no version", setWith("<creator>tl1</creator><questionFiles>" + entries(0, 2) + "</questionFiles>"),
         SetFileStatus::ok, 3},
        {"content without blanks",
         setWith("<creator>tl1</creator><version>1</version><TestName>Maths</TestName><questionFiles>" + entries(0, 2) +
                 "</questionFiles>"),
         SetFileStatus::ok, 3},
        {"an empty question ends the set",
         setWith("<questionFiles>" + entries(0, 1) + "<question2></question2>" + entries(3, 3) + "</questionFiles>"),
         SetFileStatus::ok, 2},
        {"no mvTessel", "<creator>tl1</creator><questionFiles>" + entries(0, 2) + "</questionFiles>",
         SetFileStatus::notASet, 0},
        {"an empty mvTessel", "<mvTessel></mvTessel>", SetFileStatus::notASet, 0},
    };
    for (const Case& c : cases) {
        const SetFileReading reading = readSetText(c.text);
        EXPECT_EQ(reading.status, c.status) << c.name;
        ASSERT_EQ(reading.entries.size(), static_cast<size_t>(c.entries)) << c.name;
        for (int n = 0; n < c.entries; ++n) EXPECT_EQ(reading.entries[static_cast<size_t>(n)], "q" + std::to_string(n)) << c.name;
    }
    // Blanks between the elements change nothing of what is read.
    const SetFileReading spaced = readSetText(setWith("<creator>tl1</creator> <version>1</version> <questionFiles>" +
                                                      entries(0, 2) + "</questionFiles> "));
    const SetFileReading packed =
        readSetText(setWith("<creator>tl1</creator><version>1</version><questionFiles>" + entries(0, 2) + "</questionFiles>"));
    EXPECT_EQ(spaced.entries, packed.entries);
    EXPECT_EQ(getTag(spaced.markup, "version"), getTag(packed.markup, "version"));
}

TEST(SetFileReading, FilesThatHoldNoSetAreRefused) {
    TestDir dir;
    const std::string set = dir.file("Maths.mvs");
    ASSERT_EQ(writeKindFile(set, setWith("<version>1</version><questionFiles>" + entries(0, 1) + "</questionFiles>")), 1);
    EXPECT_EQ(readSetFile(set).status, SetFileStatus::ok);
    EXPECT_EQ(readSetFile(set).entries.size(), 2u);

    dir.write("Plain.mvs", setWith(entries(0, 1)));  // not scrambled
    EXPECT_EQ(readSetFile(dir.file("Plain.mvs")).status, SetFileStatus::notASet);
    std::filesystem::create_directory(dir.path / "Folder.mvs");
    EXPECT_EQ(readSetFile(dir.file("Folder.mvs")).status, SetFileStatus::unreadable);
    EXPECT_EQ(readSetFile(dir.file("Missing.mvs")).status, SetFileStatus::unreadable);
}

TEST(SetFileText, QuestionFilesRunUpToTheFirstEmptyEntry) {
    const std::vector<std::string> row{"a", "b", "", "d"};
    EXPECT_EQ(questionFilesText(row), "<question0>a</question0><question1>b</question1>");
    EXPECT_EQ(setFileText("<x>1</x>"), "<mvTessel><x>1</x></mvTessel>");
}

}  // namespace
