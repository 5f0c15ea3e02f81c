// The recent sets of the Reopen menu and the record of the sets open at
// the end of a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "builder/openSetsRecord.h"
#include "builder/recentSets.h"
#include "testdir.h"

namespace {

// A table whose slots hold "/s/<slot>.mvs", with the given slots empty.
RecentSets numbered(std::initializer_list<int> empty = {}) {
    RecentSets table;
    // Slot i holds "/s/i.mvs", so each case can name the path in a slot by its number.
    for (int i = 0; i < recentSetCount; ++i) table[static_cast<size_t>(i)] = "/s/" + std::to_string(i) + ".mvs";
    // An emptied slot is a gap, and the move-down of an added path stops there.
    for (int i : empty) table[static_cast<size_t>(i)].clear();
    return table;
}

TEST(RecentSets, APathGoesFirstAndTheOthersMoveDownAsFarAsTheFirstGap) {
    struct Case {
        const char* name;
        RecentSets before;
        std::string path;
        // slot -> expected text, for the slots that change; the rest stay
        std::vector<std::pair<int, std::string>> changed;
    };
    // In the third case the paths in slots 0 to 2 move down one, and the gap at slot 3 takes
    // "/s/2.mvs". Slot 10 is emptied because its path went to slot 0, and slots 4 to 9 and 11 up
    // stay.
    const Case cases[] = {
        {"already in slot 5", numbered(), "/s/5.mvs",
         {{0, "/s/5.mvs"}, {1, "/s/0.mvs"}, {2, "/s/1.mvs"}, {3, "/s/2.mvs"}, {4, "/s/3.mvs"}, {5, "/s/4.mvs"}}},
        {"a new path, all slots in use", numbered(), "/s/new.mvs", {}},  // filled in below
        {"slot 3 empty, the path in slot 10", numbered({3}), "/s/10.mvs",
         {{0, "/s/10.mvs"}, {1, "/s/0.mvs"}, {2, "/s/1.mvs"}, {3, "/s/2.mvs"}, {10, ""}}},
        {"the newest set saved again, all slots in use", numbered(), "/s/0.mvs", {}},
        {"the same file through another path", numbered(), "/s/sub/../7.mvs",
         {{0, "/s/sub/../7.mvs"}, {1, "/s/0.mvs"}, {2, "/s/1.mvs"}, {3, "/s/2.mvs"}, {4, "/s/3.mvs"},
          {5, "/s/4.mvs"}, {6, "/s/5.mvs"}, {7, "/s/6.mvs"}}},
        {"capitals in the extension", numbered({29}), "/s/Caps.MVS", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecentSets table = c.before;
        // Every case is accepted, the upper-case extension too. The path reached through "sub/.."
        // counts as slot 7's file, yet it is stored as given.
        EXPECT_TRUE(addRecentFile(table, c.path));
        RecentSets expected = c.before;
        // An empty list of changes stands for a full move: each slot takes the path above it, slot
        // 0 takes the new path and the last slot's path drops off. "/s/0.mvs" is already first, so
        // that case expects the table unchanged.
        if (c.changed.empty() && c.path != "/s/0.mvs") {
            for (int i = recentSetCount - 1; i > 0; --i) expected[static_cast<size_t>(i)] = c.before[static_cast<size_t>(i - 1)];
            expected[0] = c.path;
        }
        for (const auto& [slot, text] : c.changed) expected[static_cast<size_t>(slot)] = text;
        EXPECT_EQ(table, expected);
    }
}

TEST(RecentSets, OnlySetFilesEnter) {
    RecentSets table = numbered();
    // A question file, and a name that only ends in "mvs" with no dot before it, are refused, and
    // the table stays as it was.
    EXPECT_FALSE(addRecentFile(table, "/s/question.mvq"));
    EXPECT_FALSE(addRecentFile(table, "/s/mvs"));
    EXPECT_EQ(table, numbered());
}

TEST(RecentSets, PathsThatDifferInLetterCaseAreTwoFiles) {
    RecentSets table;
    addRecentFile(table, "/s/Quiz.mvs");
    addRecentFile(table, "/s/quiz.mvs");
    // Letter case is compared as it stands: both paths are kept, the newer one first.
    EXPECT_EQ(table[0], "/s/quiz.mvs");
    EXPECT_EQ(table[1], "/s/Quiz.mvs");
}

TEST(RecentSets, ALinkToAListedSetTakesItsPlace) {
    TestDir dir;
    dir.write("Maths.mvs", "x");
    // Link.mvs points at Maths.mvs, so adding it takes out Maths.mvs. The table goes from Maths,
    // to Other then Maths, to Link then Other with slot 2 empty. Other.mvs enters though it was
    // never written.
    std::filesystem::create_symlink(dir.path / "Maths.mvs", dir.path / "Link.mvs");
    RecentSets table;
    addRecentFile(table, dir.file("Maths.mvs"));
    addRecentFile(table, dir.file("Other.mvs"));
    addRecentFile(table, dir.file("Link.mvs"));
    EXPECT_EQ(table[0], dir.file("Link.mvs"));
    EXPECT_EQ(table[1], dir.file("Other.mvs"));
    EXPECT_EQ(table[2], "");
}

TEST(RecentSets, ReadFromTheStoredValuesWithoutRepeats) {
    std::vector<std::string> values(recentSetCount);
    values[0] = "/a.mvs";
    values[1] = "/b.mvs";
    values[3] = "/b.mvs";
    values[4] = "/c.mvs";
    const RecentSets table = readRecentSets(values);
    // The second "/b.mvs" at slot 3 is emptied rather than filled from below, so "/c.mvs" stays in
    // slot 4.
    EXPECT_EQ(table[1], "/b.mvs");
    EXPECT_EQ(table[2], "");
    EXPECT_EQ(table[3], "");
    EXPECT_EQ(table[4], "/c.mvs");
    // Each slot's stored value is named "lastFile" followed by the slot number.
    EXPECT_EQ(recentSetValueName(29), "lastFile29");
}

TEST(RecentSets, MissingFilesLeaveTheirSlotsEmptyWithoutMovingTheOthers) {
    TestDir dir;
    dir.write("Here.mvs", "x");
    RecentSets table;
    table[0] = dir.file("Gone.mvs");
    table[1] = dir.file("Here.mvs");
    // The missing file's slot empties, and the file after it does not move up.
    dropMissingRecentSets(table);
    EXPECT_EQ(table[0], "");
    EXPECT_EQ(table[1], dir.file("Here.mvs"));
}

TEST(RecentSets, TheReopenMenuShowsEachSetByItsNameWithItsSlot) {
    RecentSets table;
    table[0] = "/s/Quiz.mvs";
    table[2] = "/s/.mvs";
    table[5] = "/s/quiz.mvs";
    // Only filled slots give items, each keeping its slot number. The caption is the file name
    // without its extension, in its own case, and "/s/.mvs" is still listed with an empty caption.
    const std::vector<ReopenItem> items = reopenMenuItems(table);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].slot, 0);
    EXPECT_EQ(items[0].caption, "Quiz");
    EXPECT_EQ(items[1].slot, 2);
    EXPECT_EQ(items[1].caption, "");
    EXPECT_EQ(items[2].slot, 5);
    EXPECT_EQ(items[2].caption, "quiz");
}

TEST(OpenSetsRecord, WrittenInSlotOrderAndReadBack) {
    const std::vector<OpenFileEntry> open{{"/a.mvs", true}, {"", true}, {"/b.mvs", false}};
    const std::string stored = openSetsRecord(open);
    // The entry with an empty path is not written, and expanded is stored as 1 or 0.
    EXPECT_EQ(stored, "<f>/a.mvs</f><e>1</e><f>/b.mvs</f><e>0</e>");
    const std::vector<OpenFileEntry> back =
        readOpenSetsRecord(stored + "<f>/c.mvs</f><e>yes</e><f>xy</f><e>1</e><f>/d.mvs</f><e>1</e>");
    // Neither the "xy" entry nor the "/d.mvs" entry after it is read back, so only three entries
    // return.
    ASSERT_EQ(back.size(), 3u);
    EXPECT_TRUE(back[0].expanded);
    EXPECT_FALSE(back[1].expanded);
    EXPECT_EQ(back[2].path, "/c.mvs");
    EXPECT_FALSE(back[2].expanded);  // only "1" expands
    std::string many;
    for (int i = 0; i < 30; ++i) many += "<f>/s" + std::to_string(i) + ".mvs</f><e>1</e>";
    // Thirty stored entries read back as twenty.
    EXPECT_EQ(readOpenSetsRecord(many).size(), 20u);
}

}  // namespace
