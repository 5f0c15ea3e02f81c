// The builder's open sets: New, Open, Save, Save As, Close, the question
// before closing, the Reopen items, and what a save leaves in the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "builder/setCaptions.h"
#include "builder/setSlots.h"
#include "setfixture.h"
#include "shared/Mvutils.h"
#include "shared/setFile.h"
#include "privileges.h"
#include "testdir.h"

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

// Writes a set file with that name and those question titles.
std::string writeSet(const TestDir& dir, const std::string& file, const std::string& name,
                     const Strings& titles, const std::string& version = "1") {
    // The file text is built directly rather than through a save, so tests can write names,
    // versions and questions that a save would not produce.
    std::string markup = setTag(defaultSetMarkup(), "TestName", name);
    markup = setTag(markup, "version", version);
    QuestionRow row;
    // row[0] holds the default question, and the titled questions start at row[1], matching how
    // the sets store questions.
    row[0] = defaultQuestionMarkup();
    for (size_t i = 0; i < titles.size(); ++i) row[i + 1] = setTagText(defaultQuestionMarkup(), "Title", titles[i]);
    markup = setTag(markup, "questionFiles", questionFilesText(row));
    const std::string path = dir.file(file);
    // writeKindFile writes the text in the form set files are read in; these tests expect it to
    // return 1.
    EXPECT_EQ(writeKindFile(path, setFileText(markup)), 1);
    return path;
}

// getTagText gives the name unescaped, as an author typed it.
std::string nameOf(const OpenSets& sets, int slot) { return getTagText(sets.slot(slot).setMarkup, "TestName"); }

class SetCommands : public ::testing::Test {
protected:
    TestDir dir;
    OpenSets sets = testSets();
    FakeSetUser user;

    // Opens sets named after the letters in slots 0, 1, ...
    void openNamed(const std::string& letters) {
        for (char c : letters) {
            const std::string name(1, c);
            // ASSERT_EQ inside this helper returns only from the helper, so the calling test goes
            // on after a failed open.
            ASSERT_EQ(sets.openSetFile(writeSet(dir, name + ".mvs", name, {"q"}), user).status, OpenStatus::opened);
        }
    }
};

TEST_F(SetCommands, NewSetTakesTheFirstFreeSlotWithOneQuestion) {
    // An empty table gives slot 0.
    ASSERT_EQ(sets.newSet(user), 0);
    const SetSlot& set = sets.slot(0);
    EXPECT_EQ(set.setMarkup, defaultSetMarkup());
    EXPECT_EQ(set.setPath, "");
    EXPECT_EQ(set.questions[0], defaultQuestionMarkup());
    EXPECT_EQ(questionCount(set.questions), 1);
    EXPECT_FALSE(set.modified());
    EXPECT_EQ(sets.currentSet, 0);
    EXPECT_EQ(sets.currentQuestion, -1);
    // An untitled set's caption is text 55 alone, with no colon.
    EXPECT_EQ(sets.nodeCaption(0, user), "T55");

    // All setSlotCount slots fill in order. One more newSet returns -1 and tells s19 once.
    for (int i = 1; i < setSlotCount; ++i) ASSERT_EQ(sets.newSet(user), i);
    EXPECT_EQ(sets.newSet(user), -1);
    EXPECT_EQ(user.told, Strings{"s19 T19"});
    // The last set made stays current after the refusal.
    EXPECT_EQ(sets.currentSet, setSlotCount - 1);
}

TEST_F(SetCommands, ClosingMovesTheLaterSetsDownAndMakesTheOneBeforeCurrent) {
    struct Case {
        const char* open;
        int closing;
        const char* left;
        int current;
    };
    // Traces: in ABCD, closing slot 2 leaves ABD with slot 1 current. In AB, closing slot 0 moves
    // B down into slot 0, which becomes current. Closing the only set leaves none current.
    for (const Case& c : {Case{"ABCD", 2, "ABD", 1}, Case{"AB", 0, "B", 0}, Case{"A", 0, "", -1}}) {
        SCOPED_TRACE(std::string(c.open) + " closing " + std::to_string(c.closing));
        sets = testSets();
        openNamed(c.open);
        sets.chooseSet(c.closing);
        // closeSet returns the number of the slot it closed.
        EXPECT_EQ(sets.closeSet(user), c.closing);
        std::string left;
        // inUse is read until the first free slot, which works because closing moves later sets
        // down and leaves no gaps.
        for (int i = 0; sets.inUse(i); ++i) left += nameOf(sets, i);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(sets.currentSet, c.current);
        // The highest slot used before the close is now free.
        EXPECT_FALSE(sets.inUse(static_cast<int>(std::string(c.open).size()) - 1));
    }
    EXPECT_TRUE(user.asked.empty());  // equal counters ask nothing
    // After the last close, currentSet is -1.
    EXPECT_EQ(sets.closeSet(user), -1);  // nothing current
}

TEST_F(SetCommands, AModifiedSetIsClosedOnlyWhenItsChangesAreSavedOrDropped) {
    struct Case {
        const char* name;
        SetAnswer answer;
        std::string chosen;  // the save dialog's choice for the untitled set
        bool closed;
    };
    // Only Yes followed by a save that succeeds, or No, lets the set close. A cancelled dialog, a
    // failed write or Cancel keeps the set open, modified and current.
    const Case cases[] = {
        {"Yes, saved", SetAnswer::yes, "Saved.mvs", true},
        {"Yes, save dialog cancelled", SetAnswer::yes, "", false},
        {"Yes, the write failed", SetAnswer::yes, "no/such/folder/X.mvs", false},
        {"No", SetAnswer::no, "", true},
        {"Cancel", SetAnswer::cancel, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sets = testSets();
        user = FakeSetUser{};
        sets.newSet(user);
        // testChange edits the current set's details, so the set counts as modified.
        ASSERT_TRUE(sets.testChange("TestName", "Maths"));
        user.yesNoCancel = {c.answer};
        // Only cases with a chosen name queue one; the others get "" from the fake save dialog,
        // which stands for Cancel.
        if (!c.chosen.empty()) user.fileToSave = {dir.file(c.chosen)};
        // closeSet returns 0 for the closed slot, and -1 when the set is kept.
        EXPECT_EQ(sets.closeSet(user), c.closed ? 0 : -1);
        // An untitled set is asked about with key s18 and text 17.
        EXPECT_EQ(user.asked, Strings{"s18 T17"});
        EXPECT_EQ(sets.inUse(0), !c.closed);
        if (!c.closed) {
            EXPECT_TRUE(sets.slot(0).modified());
            EXPECT_EQ(sets.currentSet, 0);
        }
    }
    // A set with a file is asked about by its name.
    sets = testSets();
    user = FakeSetUser{};
    openNamed("Q");
    sets.testChange("allowCheating", "1");
    sets.closeSet(user);
    EXPECT_EQ(user.asked, Strings{"s18 T18 Q?"});
}

TEST_F(SetCommands, SaveAsProposesTheTestNameAndAlwaysChoosesASetFile) {
    struct Case {
        const char* name;
        int slot;
        std::string testName;  // "" leaves the set's "0"
        std::string chosen;
        std::string proposed;
        std::string savedAs;
    };
    // An untitled set is proposed as "Tessel " plus its slot number plus one, and a named set by
    // its TestName. The chosen name always ends up with .mvs, whether it had no extension, .txt or
    // .MVS.
    const Case cases[] = {
        {"untitled in slot 0", 0, "", "One", "Tessel 1", "One.mvs"},
        {"untitled in slot 2", 2, "", "Three.txt", "Tessel 3", "Three.mvs"},
        {"named", 1, "Maths", "Maths.MVS", "Maths", "Maths.mvs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sets = testSets();
        user = FakeSetUser{};
        // Slots 0 to c.slot are made, and the last of them is current.
        for (int i = 0; i <= c.slot; ++i) sets.newSet(user);
        if (!c.testName.empty()) sets.testChange("TestName", c.testName);
        user.fileToSave = {dir.file(c.chosen)};
        ASSERT_EQ(sets.saveCurrentSetAs(user), SaveStatus::saved);
        // The dialog opens in lastDir with the proposed name.
        EXPECT_EQ(user.saveDialogs, Strings{"/start/|" + c.proposed});
        EXPECT_EQ(sets.slot(c.slot).setPath, dir.file(c.savedAs));
        EXPECT_TRUE(fileExists(dir.file(c.savedAs)));
        // lastDir becomes the saved file's folder.
        EXPECT_EQ(sets.lastDir, dir.folder());
        EXPECT_FALSE(sets.slot(c.slot).modified());
        // The saved file heads the recent list.
        EXPECT_EQ(sets.recentFiles[0], dir.file(c.savedAs));
    }
    // Cancel saves nothing and keeps the folder.
    user = FakeSetUser{};
    sets.lastDir = "/start/";
    sets.testChange("allowCheating", "1");
    EXPECT_EQ(sets.saveCurrentSetAs(user), SaveStatus::cancelled);
    EXPECT_EQ(sets.lastDir, "/start/");
    EXPECT_TRUE(sets.slot(1).modified());
}

TEST_F(SetCommands, OpenTakesTheChosenSetFilesAndPassesOverTheRest) {
    // A .MVS extension in capitals still counts as a set file, while Notes.txt does not.
    const std::string first = writeSet(dir, "First.mvs", "First", {"a"});
    const std::string second = writeSet(dir, "Second.MVS", "Second", {"a", "b"});
    const std::string other = dir.write("Notes.txt", "notes");
    ASSERT_EQ(sets.openSetFile(first, user).status, OpenStatus::opened);
    // A new set takes slot 1, so the second file opens into slot 2.
    sets.newSet(user);
    user.filesToOpen = {first, other, second};
    const std::vector<OpenResult> results = sets.openChosenFiles(user);
    ASSERT_EQ(results.size(), 3u);
    // A file already open is not opened again; its slot is reported instead.
    EXPECT_EQ(results[0].status, OpenStatus::alreadyOpen);
    EXPECT_EQ(results[0].slot, 0);
    // The file that is not a set is passed over without any message.
    EXPECT_EQ(results[1].status, OpenStatus::passedOver);
    EXPECT_EQ(results[2].status, OpenStatus::opened);
    EXPECT_EQ(results[2].slot, 2);
    EXPECT_EQ(sets.currentSet, 2);
    EXPECT_EQ(questionCount(sets.slot(2).questions), 2);
    EXPECT_EQ(sets.lastDir, dir.folder());
    // Only the set opened from the dialog enters the recent list. The first file was opened
    // directly and later found already open, and it is not in the list.
    EXPECT_EQ(sets.recentFiles[0], second);
    EXPECT_EQ(sets.recentFiles[1], "");
    EXPECT_TRUE(user.told.empty());

    // Cancel opens nothing and keeps the folder.
    user.filesToOpen.clear();
    sets.lastDir = "/start/";
    EXPECT_TRUE(sets.openChosenFiles(user).empty());
    EXPECT_EQ(sets.lastDir, "/start/");
}

TEST_F(SetCommands, AnOpenedSetShowsItsNameAndQuestions) {
    const std::string path = writeSet(dir, "Maths.mvs", "Maths", {"Add", "Take away"});
    ASSERT_EQ(sets.openSetFile(path, user).status, OpenStatus::opened);
    const SetSlot& set = sets.slot(0);
    EXPECT_EQ(set.setPath, path);
    EXPECT_FALSE(set.modified());
    EXPECT_EQ(sets.nodeCaption(0, user), "T55: Maths");
    EXPECT_EQ(questionNodeCaption(2, set.questions[2]), "Q2: Take away");
    // A set named "0" counts as unnamed, but a set with a file still shows the colon, unlike the
    // caption "T55" of a new set.
    EXPECT_EQ(sets.openSetFile(writeSet(dir, "Unnamed.mvs", "0", {}), user).slot, 1);
    EXPECT_EQ(sets.nodeCaption(1, user), "T55: ");
    // A missing file is reported only through the status, with nothing told to the user.
    EXPECT_EQ(sets.openSetFile(dir.file("Gone.mvs"), user).status, OpenStatus::missing);
    EXPECT_TRUE(user.told.empty());
}

TEST_F(SetCommands, ASetOfANewerVersionIsRefusedAndNoSetIsCurrent) {
    openNamed("A");
    const std::string newer = writeSet(dir, "Newer.mvs", "N", {"q"}, "2");
    // The set's version 2 is refused with key s21, and the path follows after CR LF.
    EXPECT_EQ(sets.openSetFile(newer, user).status, OpenStatus::newerVersion);
    EXPECT_EQ(user.told, Strings{"s21 T21\r\n" + newer});
    // Set A stays open, but no set is current after the refusal.
    EXPECT_EQ(sets.currentSet, -1);
    EXPECT_FALSE(sets.inUse(1));
}

TEST_F(SetCommands, ADamagedFileIsRefusedBeforeASlotIsTaken) {
    openNamed("A");
    // These files go through writeKindFile, unlike dir.write, which writes plain text.
    const auto scrambled = [this](const std::string& name, const std::string& text) {
        EXPECT_EQ(writeKindFile(dir.file(name), text), 1);
        return dir.file(name);
    };
    struct Case {
        const char* name;
        std::string file;
    };
    // Each file is refused: plain text not in the set file form, a set file without mvTessel, and
    // one whose mvTessel is empty.
    const Case cases[] = {
        {"not scrambled", dir.write("Plain.mvs", "<mvTessel><version>1</version></mvTessel>")},
        {"no mvTessel", scrambled("Bare.mvs", "<version>1</version>")},
        {"empty mvTessel", scrambled("Empty.mvs", "<mvTessel></mvTessel>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user = FakeSetUser{};
        user.filesToOpen = {c.file};
        const std::vector<OpenResult> results = sets.openChosenFiles(user);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].status, OpenStatus::refused);
        // The file is named: a set reopened from the last run was not chosen just now.
        EXPECT_EQ(user.told, Strings{"s117 T117\r\n" + c.file});
        // No slot is taken, and set A stays current.
        EXPECT_FALSE(sets.inUse(1));
        EXPECT_EQ(sets.currentSet, 0);
        // A refused file does not enter the recent list.
        EXPECT_EQ(sets.recentFiles[0], "");
    }
}

TEST_F(SetCommands, ASetTheAuthorMayNotReadIsRefusedWithItsOwnText) {
    const std::string path = writeSet(dir, "Locked.mvs", "L", {"q"});
    // The file loses all its permissions. Others are allowed to pass through the folder, so the
    // refusal comes from the file itself and not from its folder.
    fs::permissions(path, fs::perms::none);
    fs::permissions(dir.path, fs::perms::others_exec, fs::perm_options::add);
    // The checks fold into the lambda's return value, 0 when all of them hold, and only that value
    // is compared outside.
    const int outcome = withoutPrivileges([&] {
        const OpenResult result = sets.openSetFile(path, user);
        return result.status == OpenStatus::refused && user.told == Strings{"s118 T118\r\n" + path} && !sets.inUse(0) ? 0 : 1;
    });
    EXPECT_EQ(outcome, 0);
}

TEST_F(SetCommands, TheSameFileThroughAnotherPathShowsTheOpenSet) {
    // The sub folder exists so that the path "sub/.." leads back to the test folder.
    fs::create_directory(dir.path / "sub");
    const std::string path = writeSet(dir, "Maths.mvs", "Maths", {"q"});
    fs::create_symlink(dir.path / "Maths.mvs", dir.path / "Link.mvs");
    ASSERT_EQ(sets.openSetFile(path, user).status, OpenStatus::opened);
    sets.newSet(user);
    // These are three spellings of the open file: through "..", through ".", and through a
    // symbolic link. Each must be found already open in slot 0.
    for (const std::string& other : {dir.file("sub/../Maths.mvs"), dir.file("./Maths.mvs"), dir.file("Link.mvs")}) {
        SCOPED_TRACE(other);
        sets.chooseSet(1);
        const OpenResult result = sets.openSetFile(other, user);
        EXPECT_EQ(result.status, OpenStatus::alreadyOpen);
        EXPECT_EQ(result.slot, 0);
        EXPECT_EQ(sets.currentSet, 0);
        EXPECT_FALSE(sets.inUse(2));
    }
    EXPECT_EQ(sets.slot(0).setPath, path);  // kept as first chosen

    // Opened first through the link, the set keeps the link as its path.
    OpenSets other = testSets();
    // A separate table with nothing open, so the link is opened first.
    ASSERT_EQ(other.openSetFile(dir.file("Link.mvs"), user).status, OpenStatus::opened);
    EXPECT_EQ(other.slot(0).setPath, dir.file("Link.mvs"));
}

TEST_F(SetCommands, SaveAsOntoAFileOpenAsAnotherSetIsRefused) {
    const std::string path = writeSet(dir, "Maths.mvs", "Maths", {"q"});
    // The file's bytes are kept to prove that a refused save leaves them untouched.
    const std::string before = TestDir::read(path);
    fs::create_symlink(dir.path / "Maths.mvs", dir.path / "Link.mvs");
    sets.openSetFile(path, user);
    sets.newSet(user);
    sets.testChange("TestName", "Other");
    // Each choice names the file that slot 0 has open. The third one has no extension; the .mvs
    // added by Save As makes it that file too.
    for (const std::string& chosen : {path, dir.file("Link.mvs"), dir.file("sub/../Maths")}) {
        SCOPED_TRACE(chosen);
        user = FakeSetUser{};
        user.fileToSave = {chosen};
        EXPECT_EQ(sets.saveCurrentSetAs(user), SaveStatus::refused);
        EXPECT_EQ(user.told, Strings{"s116 T116"});
        // The untitled set gains no path and stays modified.
        EXPECT_EQ(sets.slot(1).setPath, "");
        EXPECT_TRUE(sets.slot(1).modified());
        EXPECT_EQ(TestDir::read(path), before);
    }
    // The set's own file is no other set's.
    user.fileToSave = {path};
    // Slot 0 saving onto its own file is not refused.
    sets.chooseSet(0);
    EXPECT_EQ(sets.saveCurrentSetAs(user), SaveStatus::saved);
}

TEST_F(SetCommands, AFailedSaveLeavesTheSetAsItWas) {
    // The set is named "0", so its caption shows no name.
    const std::string path = writeSet(dir, "Maths.mvs", "0", {"q"});
    const std::string before = TestDir::read(path);
    sets.openSetFile(path, user);
    sets.testChange("allowCheating", "1");
    const SetSlot kept = sets.slot(0);
    // The chosen folder does not exist, so the write fails.
    user.fileToSave = {dir.file("missing/New.mvs")};
    EXPECT_EQ(sets.saveCurrentSetAs(user), SaveStatus::failed);
    // The failure is told with key s115 and the chosen path.
    EXPECT_EQ(user.told, Strings{"s115 T115\r\n" + dir.file("missing/New.mvs")});
    const SetSlot& set = sets.slot(0);
    EXPECT_EQ(set.setPath, path);
    EXPECT_EQ(set.setMarkup, kept.setMarkup);  // no name taken from the new file
    EXPECT_TRUE(set.modified());
    // A failed save adds nothing to the recent list.
    EXPECT_EQ(sets.recentFiles[0], "");
    // The caption still shows no name.
    EXPECT_EQ(sets.nodeCaption(0, user), "T55: ");
    EXPECT_EQ(TestDir::read(path), before);
}

// A damaged set whose elements hold one another opens when a save can
// write it back; an edit can still take out the element that closed
// another, and a save would then write a file the builder turns away: it
// is refused and the file stays as it was.
TEST_F(SetCommands, ASaveThatWouldWriteASetTheBuilderRefusesWritesNothing) {
    // The TestName element crosses the end of x. It holds version 1, while version 2 follows it
    // outside.
    const std::string path = dir.file("Held.mvs");
    ASSERT_EQ(writeKindFile(path, setFileText("<x><TestName></x><version>1</version></TestName><version>2</version>"
                                              "<questionFiles><question1><Title>A</Title></question1></questionFiles>")),
              1);
    const std::string before = TestDir::read(path);
    // The file opens with no message, so nothing is refused at opening.
    ASSERT_EQ(sets.openSetFile(path, user).status, OpenStatus::opened);
    EXPECT_EQ(user.told, Strings{});
    ASSERT_TRUE(sets.testChange("TestName", "Rivers"));
    // The refusal is told with key s98 and the path. The set keeps its changes unsaved.
    EXPECT_EQ(sets.saveCurrentSet(user), SaveStatus::refused);
    EXPECT_EQ(user.told, Strings{"s98 T98\r\n" + path});
    EXPECT_TRUE(sets.slot(0).modified());
    EXPECT_EQ(TestDir::read(path), before);
}

TEST_F(SetCommands, AnUntitledSetTakesItsFileNameAtTheFirstSave) {
    // An untitled set with an empty fake dialog queue would cancel, so a name with no extension is
    // queued.
    sets.newSet(user);
    user.fileToSave = {dir.file("Fractions")};
    ASSERT_EQ(sets.saveCurrentSet(user), SaveStatus::saved);
    // The set takes its test name from the chosen file name.
    EXPECT_EQ(nameOf(sets, 0), "Fractions");
    EXPECT_EQ(sets.nodeCaption(0, user), "T55: Fractions");
    EXPECT_EQ(sets.slot(0).setPath, dir.file("Fractions.mvs"));
    // Later saves keep that name and ask for no path.
    fs::rename(dir.path / "Fractions.mvs", dir.path / "Renamed.mvs");
    // setPath is moved by hand to follow the rename.
    sets.slot(0).setPath = dir.file("Renamed.mvs");
    ASSERT_EQ(sets.saveCurrentSet(user), SaveStatus::saved);
    EXPECT_EQ(nameOf(sets, 0), "Fractions");
    // The second save used setPath and opened no dialog.
    EXPECT_EQ(user.saveDialogs.size(), 1u);
}

// The fixed clock and the repeatable save make the bytes comparable across a reopen.
TEST_F(SetCommands, AnUneditedSetSavesTheSameBytesAfterReopening) {
    sets.newSet(user);
    user.fileToSave = {dir.file("Same.mvs")};
    ASSERT_EQ(sets.saveCurrentSet(user), SaveStatus::saved);
    const std::string first = TestDir::read(dir.file("Same.mvs"));

    OpenSets reopened = testSets();
    ASSERT_EQ(reopened.openSetFile(dir.file("Same.mvs"), user).status, OpenStatus::opened);
    EXPECT_EQ(questionCount(reopened.slot(0).questions), 1);
    EXPECT_EQ(reopened.slot(0).questions[1], defaultQuestionMarkup());
    ASSERT_EQ(reopened.saveCurrentSet(user), SaveStatus::saved);
    EXPECT_EQ(TestDir::read(dir.file("Same.mvs")), first);
    // readKindFile gives the file's text back, and the set's markup sits inside mvTessel.
    const std::string markup = getTag(readKindFile(dir.file("Same.mvs")), "mvTessel");
    EXPECT_EQ(getTag(markup, "creationdate"), "20240305143007");
    EXPECT_EQ(getTag(markup, "creationDisplayDate"), "2:30 pm, Tuesday 5 March, 2024");
}

TEST_F(SetCommands, WhatAnAuthorTypesNeverChangesTheSetsStructure) {
    sets.newSet(user);
    // The title mixes tags, a closing question tag, a bare & and an escaped entity.
    const std::string title = "<TestName>Hijack</TestName> and </question1> & &lt;";
    ASSERT_TRUE(sets.chooseQuestion(0, 1));
    ASSERT_TRUE(sets.questionChange("Title", title));
    ASSERT_TRUE(sets.questionChange("a10", "</a10></question1>"));
    ASSERT_EQ(sets.newQuestion(user), 2);
    // The test name tries to close the file's outer element early.
    ASSERT_TRUE(sets.testChange("TestName", "Maths </mvTessel>"));
    user.fileToSave = {dir.file("Typed.mvs")};
    ASSERT_EQ(sets.saveCurrentSet(user), SaveStatus::saved);

    OpenSets reopened = testSets();
    ASSERT_EQ(reopened.openSetFile(dir.file("Typed.mvs"), user).status, OpenStatus::opened);
    const SetSlot& set = reopened.slot(0);
    // Every typed text reads back exactly as typed, and the set still has its two questions.
    EXPECT_EQ(nameOf(reopened, 0), "Maths </mvTessel>");
    EXPECT_EQ(questionCount(set.questions), 2);
    EXPECT_EQ(questionPage(set.questions[1]).title, title);
    EXPECT_EQ(questionPage(set.questions[1]).answers[0][0], "</a10></question1>");
    EXPECT_EQ(set.questions[2], defaultQuestionMarkup());
    // The caption shows the title as typed.
    EXPECT_EQ(questionNodeCaption(1, set.questions[1]), "Q1: " + title);
}

TEST_F(SetCommands, AReopenItemOpensItsSetAndLeavesTheListAlone) {
    const std::string path = writeSet(dir, "Maths.mvs", "Maths", {"q"});
    // Entry 0 names a missing file, and entry 1 a real set.
    sets.recentFiles[0] = dir.file("Gone.mvs");
    sets.recentFiles[1] = path;
    const RecentSets before = sets.recentFiles;
    // A missing recent set is told with key s22.
    EXPECT_EQ(sets.reopenRecentSet(0, user).status, OpenStatus::missing);
    EXPECT_EQ(user.told, Strings{"s22 T22"});
    const OpenResult result = sets.reopenRecentSet(1, user);
    EXPECT_EQ(result.status, OpenStatus::opened);
    EXPECT_EQ(result.slot, 0);
    // Opening from the list leaves the list unchanged.
    EXPECT_EQ(sets.recentFiles, before);
    // Entry 30 lies beyond the list. It gives missing without telling anything, since told still
    // holds the one message.
    EXPECT_EQ(sets.reopenRecentSet(30, user).status, OpenStatus::missing);
    EXPECT_EQ(user.told.size(), 1u);
}

TEST_F(SetCommands, CommandsWithoutACurrentSetDoNothing) {
    // currentSet is set to -1 by hand, so every command below has no set to act on.
    sets.currentSet = -1;
    EXPECT_EQ(sets.saveCurrentSet(user), SaveStatus::nothing);
    EXPECT_EQ(sets.saveCurrentSetAs(user), SaveStatus::nothing);
    EXPECT_EQ(sets.closeSet(user), -1);
    EXPECT_EQ(sets.newQuestion(user), -1);
    EXPECT_FALSE(sets.deleteQuestion(user));
    EXPECT_FALSE(sets.testChange("TestName", "x"));
    EXPECT_TRUE(user.told.empty());
    EXPECT_TRUE(user.asked.empty());
    EXPECT_TRUE(user.saveDialogs.empty());
}

}  // namespace
