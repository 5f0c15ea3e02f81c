// The builder's start-up and close rules without widgets: which start opens
// a set, the sets of the last run opened again, and the record of the open
// sets the close writes.
#include <gtest/gtest.h>

#include "../unit/testdir.h"
#include "builder/tesselStart.h"
#include "setfixture.h"
#include "shared/Mvutils.h"
#include "shared/setFile.h"

namespace {

// The verb must match exactly, case included, while the ending is matched ignoring case:
// "/s/A.MVS" opens a set but "OpenShellCall" does not. The name must end in ".mvs", so ".mvq",
// ".mvs.txt" and a bare "mvs" with no dot all fail.
TEST(TesselStart, OnlyTheOpenVerbWithASetFileOpensASet) {
    struct Case {
        std::string verb, document;
        bool opens;
    };
    const Case cases[] = {
        {"openShellCall", "/s/a.mvs", true},   {"openShellCall", "/s/A.MVS", true},
        {"OpenShellCall", "/s/a.mvs", false},  {"printShellCall", "/s/a.mvs", false},
        {"openShellCall", "/s/a.mvq", false},  {"openShellCall", "/s/a.mvs.txt", false},
        {"openShellCall", "/s/mvs", false},
    };
    for (const Case& c : cases) EXPECT_EQ(opensSet(c.verb, c.document), c.opens) << c.verb << " " << c.document;
}

// Each test gets its own folder, a FakeSetUser that records what it is told, and a fresh OpenSets
// from testSets().
class LastSets : public testing::Test {
protected:
    // Writes a set file from the default markup and returns its full path. The version tag is
    // replaced only when the version isn't 1, and the write must return 1.
    std::string setFile(const std::string& name, int version = 1) {
        std::string markup = defaultSetMarkup();
        if (version != 1) markup = setTag(markup, "version", std::to_string(version));
        const std::string path = dir.file(name);
        EXPECT_EQ(writeKindFile(path, setFileText(markup)), 1);
        return path;
    }
    // One record entry, with the set file's path in <f> and its flag in <e>, in the form
    // lastSetsRecord writes and reopenLastSets reads.
    static std::string entry(const std::string& path, const char* flag) {
        return "<f>" + path + "</f><e>" + flag + "</e>";
    }
    TestDir dir;
    FakeSetUser user;
    OpenSets sets = testSets();
};

// The entries are a missing file, A, B, then A again. The missing file is passed over without a
// word to the user. A's second entry reuses slot 0 rather than opening a third slot, so slot 2
// stays free. Each shown entry keeps the flag of its own entry: "1" gives expanded, "0" does not.
TEST_F(LastSets, ExistingFilesOpenInOrderEachWithItsOwnFlag) {
    const std::string a = setFile("A.mvs"), b = setFile("B.mvs");
    const ::LastSets last = reopenLastSets(
        sets, entry(dir.file("gone.mvs"), "1") + entry(a, "1") + entry(b, "0") + entry(a, "0"), user);
    EXPECT_TRUE(last.fileFound);
    ASSERT_EQ(last.shown.size(), 3u);
    EXPECT_EQ((std::vector<int>{last.shown[0].slot, last.shown[1].slot, last.shown[2].slot}), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ((std::vector<bool>{last.shown[0].expanded, last.shown[1].expanded, last.shown[2].expanded}),
              (std::vector<bool>{true, false, false}));
    EXPECT_EQ(sets.slot(0).setPath, a);
    EXPECT_EQ(sets.slot(1).setPath, b);
    EXPECT_FALSE(sets.inUse(2));
    EXPECT_TRUE(user.told.empty());
}

// A version-2 file exists but is not opened, yet fileFound is still true; nothing is shown, and
// the user is told once, with the path after the message. When no entry names an existing file,
// fileFound is false.
TEST_F(LastSets, ASetThatCannotBeOpenedStillCountsAsFound) {
    const std::string newer = setFile("N.mvs", 2);
    const ::LastSets last = reopenLastSets(sets, entry(newer, "1"), user);
    EXPECT_TRUE(last.fileFound);
    EXPECT_TRUE(last.shown.empty());
    EXPECT_EQ(user.told, (std::vector<std::string>{"s21 T21\r\n" + newer}));

    const ::LastSets none = reopenLastSets(sets, entry(dir.file("gone.mvs"), "1") + "<f>ab</f><e>1</e>", user);
    EXPECT_FALSE(none.fileFound);
}

// The never-saved set in slot 1 has no path, so it is left out. The flag comes from the predicate
// for each slot, so only B in slot 2 gets "1". Sets with nothing open give an empty record.
TEST_F(LastSets, TheRecordHoldsTheSetsWithAFileInSlotOrder) {
    const std::string a = setFile("A.mvs"), b = setFile("B.mvs");
    sets.openSetFile(a, user);
    sets.newSet(user);  // never saved: no file to reopen
    sets.openSetFile(b, user);
    EXPECT_EQ(lastSetsRecord(sets, [](int slot) { return slot == 2; }), entry(a, "0") + entry(b, "1"));
    EXPECT_EQ(lastSetsRecord(testSets(), [](int) { return true; }), "");
}

}  // namespace
