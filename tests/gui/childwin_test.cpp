// The question window: a blank question, saving and loading its file, the
// loader's refusals, closing with the save question, and the undo history.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "../support/EditorFixture.h"
#include "../support/WaitUntil.h"
#include "editor/ChildWin.h"
#include "editor/Main.h"
#include "editor/historyWin.h"
#include "objects/DesignFrame.h"
#include "objects/Mvbackground.h"
#include "objects/Mvbutton.h"
#include "objects/Mvshape.h"
#include "objects/ShapeControl.h"
#include "objects/Mvtext.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "shared/elementTaker.h"
#include "shared/mediaPairs.h"

namespace {

const std::string blankSettings =
    "<version>1</version><ResultsText>-empty45646-</ResultsText><windowSize>0</windowSize>"
    "<bgColour>clWhite</bgColour><gridColour>clGray</gridColour><numSelections>0</numSelections>"
    "<tickFileAbs>0</tickFileAbs><tickFileRel>0</tickFileRel><crossFileAbs>0</crossFileAbs>"
    "<crossFileRel>0</crossFileRel>"
    "<questionAudioAbs>0</questionAudioAbs><questionAudioRel></questionAudioRel><xSnap>30</xSnap>"
    "<ySnap>30</ySnap><ShowAllFeedbackMatches>0</ShowAllFeedbackMatches>";

class QuestionWindowTest : public EditorFixture {
protected:
    bool startsWithBlankQuestion() const override { return false; }

    TMDIChild* newWindow() { return MainForm->openQuestionFile("", false); }
    TMDIChild* open(const std::string& path) { return MainForm->openQuestionFile(path, false); }

    // A question file written by the project's own writer.
    std::string writeQuestion(const std::string& name, const std::string& settings,
                              const std::string& blocks = "") {
        const std::string path = dir.file(name);
        EXPECT_EQ(writeKindFile(path, "<mvQuestion><qSettings>" + settings + "</qSettings>" + blocks + " </mvQuestion>"), 1);
        return path;
    }

};

TEST_F(QuestionWindowTest, ANewWindowHoldsABlankUnmodifiedQuestion) {
    TMDIChild* w = newWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(text(7).empty());
    EXPECT_EQ(platform::toCp1252(w->windowTitle()), text(7));
    EXPECT_EQ(w->settingsMarkup, blankSettings);
    EXPECT_EQ(w->historyRowNumbers[0], "1");
    EXPECT_EQ(w->historyLabels[0], text(5));
    EXPECT_EQ(w->historyRowNumbers[1], "");
    EXPECT_FALSE(w->modified());
    EXPECT_EQ(w->outerWidth(), 640);
    EXPECT_EQ(w->filePath, "");
}

TEST_F(QuestionWindowTest, SavingWritesTheQuestionDocumentExactly) {
    TMDIChild* w = newWindow();
    const std::string path = dir.file("blank.mvq");
    dialogs.fileNames.push_back(platform::fromStoredPath(path));
    ASSERT_TRUE(w->SaveQuestion());
    EXPECT_EQ(w->filePath, path);
    EXPECT_EQ(platform::toCp1252(w->windowTitle()), "blank");
    EXPECT_EQ(MainForm->recentQuestions[0], path);

    DataFileStatus status = DataFileStatus::unreadable;
    const std::string document = readKindFile(path, &status);
    ASSERT_EQ(status, DataFileStatus::ok);
    // Only questionAudioRel changed ("" before the first save).
    const std::string settings = setTag(blankSettings, "questionAudioRel", "0");
    const std::string backgroundBlock =
        "<mvBackground><bgFilePathRel>0</bgFilePathRel> <bgFilePathAbs>0</bgFilePathAbs><bgPosition>0</bgPosition>"
        "<bgHeight>0</bgHeight><bgWidth>0</bgWidth></mvBackground>\r\n";
    EXPECT_EQ(document, "<mvQuestion><qSettings>" + settings + "</qSettings>" + backgroundBlock + " </mvQuestion>");
    EXPECT_EQ(getTag(document, "questionAudioRel"), "0");

    // Loaded again and saved again, the document is the same.
    w->savedPosition = w->historyPosition;
    w->close();
    TMDIChild* again = open(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->settingsMarkup, settings);
    EXPECT_EQ(again->background->markup, getTag(backgroundBlock, "mvBackground"));
    ASSERT_TRUE(again->SaveQuestion());
    EXPECT_EQ(readKindFile(path), document);
}

TEST_F(QuestionWindowTest, ANewerVersionIsRefusedAndTheWindowCloses) {
    const std::string path = writeQuestion("v2.mvq", setTag(blankSettings, "version", "2"));
    const int before = MainForm->MDIChildCount();
    QPointer<TMDIChild> w = open(path);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MainForm->lastAudioKey, "s6");
    ASSERT_EQ(dialogs.shown.size(), 1);
    // Named: a question reopened from the last run or handed over by a later
    // start was not just chosen by the author.
    EXPECT_EQ(dialogs.shown[0], "message: " + platform::fromCp1252(text(6)) + "\n" + platform::fromStoredPath(path));
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(MainForm->MDIChildCount(), before);
}

// The author opens a file the editor refuses while working in a question
// window: no window shows for the file, not even behind the box, and the
// window worked in stays the active one.
TEST_F(QuestionWindowTest, ARefusedOpenLeavesTheActiveWindowActive) {
    struct Case {
        const char* name;
        std::string document;
    };
    const Case cases[] = {
        {"newer", "<mvQuestion><qSettings>" + setTag(blankSettings, "version", "2") + "</qSettings> </mvQuestion>"},
        {"damaged", "<mvQuestion>cut short"},
    };
    TMDIChild* welcome = newWindow();
    TMDIChild* working = newWindow();
    form->activateWindow();
    ASSERT_TRUE(processUntil([this] { return QApplication::activeWindow() == form.get(); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(std::string(c.name) + ".mvq");
        ASSERT_EQ(writeKindFile(path, c.document), 1);
        MainForm->mdiArea->setActiveSubWindow(working->subWindow());
        ASSERT_EQ(MainForm->ActiveMDIChild(), working);
        dialogs.shown.clear();
        dialogs.fileNames = {platform::fromStoredPath(path)};
        // The question windows in sight as the file dialog and then the box show.
        std::vector<int> shownWindows;
        dialogs.onShow = [&shownWindows](QWidget*) {
            int shown = 0;
            for (QMdiSubWindow* frame : MainForm->mdiArea->subWindowList()) shown += frame->isVisible() ? 1 : 0;
            shownWindows.push_back(shown);
        };
        MainForm->FileOpen1->trigger();
        dialogs.onShow = nullptr;
        ASSERT_EQ(dialogs.shown.size(), 2) << "the file dialog, then the box";
        EXPECT_EQ(shownWindows, (std::vector<int>{2, 2}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(MainForm->MDIChildCount(), 2);
        EXPECT_EQ(MainForm->ActiveMDIChild(), working);
        EXPECT_EQ(MainForm->mdiArea->activeSubWindow(), working->subWindow());
        EXPECT_TRUE(welcome->isVisible());
    }
}

TEST_F(QuestionWindowTest, LoaderReadsOlderSettingsLeniently) {
    struct Case {
        std::string settings;
        int width, height;
        QColor colour;
    };
    const Case cases[] = {
        {removeTag(blankSettings, "version"), 640, 440, Qt::white},                 // no version: loaded
        {removeTag(blankSettings, "windowSize"), 800, 554, Qt::white},              // counts as 1
        {setTag(blankSettings, "windowSize", "2"), 1024, 722, Qt::white},
        {setTag(blankSettings, "bgColour", "clNoSuchColour"), 640, 440, Qt::white},  // never aborts the load
        {setTag(blankSettings, "bgColour", "0x000000FF"), 640, 440, Qt::red},
    };
    int i = 0;
    for (const Case& c : cases) {
        const std::string path = writeQuestion("q" + std::to_string(i++) + ".mvq", c.settings);
        TMDIChild* w = open(path);
        ASSERT_NE(w, nullptr) << c.settings;
        EXPECT_EQ(w->filePath, path);
        EXPECT_EQ(w->settingsMarkup, c.settings);
        EXPECT_EQ(w->outerWidth(), c.width) << c.settings;
        EXPECT_EQ(w->outerHeight(), c.height) << c.settings;
        EXPECT_EQ(w->palette().color(QPalette::Window), c.colour) << c.settings;
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(QuestionWindowTest, DamagedFilesAreRefusedAndNeverWrittenOver) {
    const std::string plain = dir.write("plain.mvq", "<mvQuestion><qSettings>" + blankSettings + "</qSettings> </mvQuestion>");
    const std::string list = dir.file("list.mvq");
    {
        // A document of another kind under a question file's name.
        ASSERT_EQ(writeKindFile(dir.file("real.mvl"), "<mvQuestion><qSettings>" + blankSettings + "</qSettings></mvQuestion>"), 1);
        std::filesystem::copy_file(dir.file("real.mvl"), list);
    }
    const std::string empty = writeQuestion("empty.mvq", "");
    const std::string shortSettings = writeQuestion("short.mvq", "<a>1</a>", "<mvBackground>x</mvBackground>");
    const int before = MainForm->MDIChildCount();
    for (const std::string& path : {plain, list, empty, shortSettings}) {
        const std::string content = TestDir::read(path);
        dialogs.shown.clear();
        QPointer<TMDIChild> w = open(path);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(dialogs.shown.size(), 1) << path;
        EXPECT_TRUE(dialogs.shown[0].startsWith("warning: " + platform::fromCp1252(text(402)))) << path;
        EXPECT_EQ(MainForm->lastAudioKey, "s402");
        // No window is left behind: none was asked for but the file's.
        EXPECT_TRUE(w.isNull()) << path;
        EXPECT_EQ(MainForm->MDIChildCount(), before) << path;
        EXPECT_EQ(TestDir::read(path), content) << path;
    }
}

// What cannot be read at all is told apart from a damaged file, and what is
// not a question is named as such; neither leaves a window behind.
TEST_F(QuestionWindowTest, FilesThatCannotBeReadOrAreNotQuestionsOpenNoWindow) {
    std::filesystem::create_directory(dir.file("folder.mvq"));
    const std::string other = dir.write("notes.txt", "just some notes");
    struct Case {
        std::string path;
        int text;
    };
    const Case cases[] = {{dir.file("folder.mvq"), 407}, {other, 406}};
    for (const Case& c : cases) {
        dialogs.shown.clear();
        dialogs.fileNames.push_back(platform::fromStoredPath(c.path));
        MainForm->FileOpen1Execute();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(text(c.text).empty());
        ASSERT_EQ(dialogs.shown.size(), 2) << c.path;  // the file dialog, then the message
        EXPECT_EQ(dialogs.shown[1], "warning: " + platform::fromCp1252(text(c.text)) + "\n" +
                                        platform::fromStoredPath(c.path));
        EXPECT_EQ(MainForm->MDIChildCount(), 0) << c.path;
    }
    // Reached without the dialog (a recent file, a hand-off), a folder is refused the same way.
    dialogs.shown.clear();
    EXPECT_EQ(open(dir.file("folder.mvq")), nullptr);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("warning: " + platform::fromCp1252(text(407))));
    EXPECT_EQ(MainForm->MDIChildCount(), 0);
}

TEST_F(QuestionWindowTest, AFailedSaveIsNotASave) {
    // A folder standing where the file should go fails the save for every
    // user, root included.
    const std::string path = dir.file("taken.mvq");
    std::filesystem::create_directories(dir.path / "taken.mvq");
    TMDIChild* w = newWindow();
    w->changeSetting("numSelections", "2");
    ASSERT_TRUE(w->modified());
    dialogs.fileNames.push_back(platform::fromStoredPath(path));
    EXPECT_FALSE(w->SaveQuestion());
    EXPECT_TRUE(w->modified());
    EXPECT_EQ(w->filePath, "");
    EXPECT_EQ(MainForm->recentQuestions[0], "");
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_TRUE(dialogs.shown.last().startsWith("warning: " + platform::fromCp1252(text(401))));
}

TEST_F(QuestionWindowTest, SaveAsSettlesTheExtensionBeforeAskingToReplace) {
    const std::string existing = writeQuestion("x.mvq", blankSettings);
    const std::string before = TestDir::read(existing);
    TMDIChild* w = newWindow();
    dialogs.fileNames.push_back(platform::fromStoredPath(dir.file("x.txt")));
    dialogs.answers.push_back(platform::Answer::no);
    EXPECT_FALSE(w->SaveAsQuestion());
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.shown[1].startsWith("yesno: " + platform::fromCp1252(text(403))));
    EXPECT_EQ(TestDir::read(existing), before);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "x.txt"));
    EXPECT_EQ(w->filePath, "");

    dialogs.fileNames.push_back(platform::fromStoredPath(dir.file("x.txt")));
    dialogs.answers.push_back(platform::Answer::yes);
    EXPECT_TRUE(w->SaveAsQuestion());
    EXPECT_EQ(w->filePath, existing);
    EXPECT_EQ(MainForm->lastQuestionDir, dir.folder());
}

TEST_F(QuestionWindowTest, ATemplateOpensUntitledAndIsNotRewritten) {
    const std::string path = writeQuestion("template.mvq", setTag(blankSettings, "numSelections", "3"));
    const std::string before = TestDir::read(path);
    TMDIChild* w = MainForm->openQuestionFile(path, true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->filePath, "");
    EXPECT_EQ(platform::toCp1252(w->windowTitle()), text(7));
    EXPECT_EQ(getTag(w->settingsMarkup, "numSelections"), "3");
    EXPECT_FALSE(w->modified());
    EXPECT_EQ(TestDir::read(path), before);
    EXPECT_EQ(MainForm->recentQuestions[0], "");
}

struct CloseCase {
    const char* name;
    std::deque<platform::Answer> answers;
    bool saveAsChosen;  // a file name is given to Save As
    bool staysOpen;
    bool written;
};

class CloseQuestionTest : public QuestionWindowTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestionTest, AModifiedUntitledQuestionAsksBeforeClosing) {
    const CloseCase& c = GetParam();
    QPointer<TMDIChild> w = newWindow();
    w->changeSetting("numSelections", "2");
    dialogs.answers = c.answers;
    const std::string path = dir.file("closing.mvq");
    if (c.saveAsChosen) dialogs.fileNames.push_back(platform::fromStoredPath(path));
    w->subWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown[0], "yesnocancel: " + platform::fromCp1252(text(3) + " " + text(2) + text(4)));
    EXPECT_EQ(MainForm->lastAudioKey, "s3");
    EXPECT_EQ(!w.isNull(), c.staysOpen) << c.name;
    EXPECT_EQ(std::filesystem::exists(path), c.written) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseQuestionTest, testing::Values(
    CloseCase{"cancel", {platform::Answer::cancel}, false, true, false},
    CloseCase{"no", {platform::Answer::no}, false, false, false},
    CloseCase{"yes, Save As cancelled", {platform::Answer::yes}, false, true, false},
    CloseCase{"yes, saved", {platform::Answer::yes}, true, false, true}),
    [](const testing::TestParamInfo<CloseCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(QuestionWindowTest, UndoHistoryRowsFollowANewBranch) {
    TMDIChild* w = newWindow();
    w->changeSetting("numSelections", "1");
    w->changeSetting("numSelections", "2");
    w->changeSetting("numSelections", "3");
    w->undo();
    w->undo();
    EXPECT_EQ(getTag(w->settingsMarkup, "numSelections"), "1");
    EXPECT_TRUE(w->Redo->isEnabled());
    w->changeSetting("ResultsText", "Well done");
    EXPECT_EQ(w->historyRowNumbers[0], "1");
    EXPECT_EQ(w->historyRowNumbers[1], "2");
    EXPECT_EQ(w->historyRowNumbers[2], "3");
    EXPECT_EQ(w->historyRowNumbers[3], "");
    EXPECT_EQ(w->historyLabels[2], text(16));
    EXPECT_FALSE(w->Redo->isEnabled());
    EXPECT_EQ(w->newestStep, 3);
    // The History window shows the active window's rows.
    EXPECT_EQ(History->cellText(0, 2), "3");
    EXPECT_EQ(History->selectedRow(), 2);
}

TEST_F(QuestionWindowTest, TwentySixStepsKeepTheNewestRowsAndUndoReachesStepOne) {
    TMDIChild* w = newWindow();
    for (int i = 2; i <= 26; ++i) w->changeSetting("numSelections", std::to_string(i));
    EXPECT_EQ(w->historyPosition, 26);
    EXPECT_EQ(w->historyRowNumbers[0], "2");
    EXPECT_EQ(w->historyRowNumbers[24], "26");
    for (int i = 0; i < 40; ++i) w->undo();
    EXPECT_EQ(w->historyPosition, 1);
    EXPECT_TRUE(w->Undo->isEnabled());
    EXPECT_EQ(w->settingsMarkup, blankSettings);
    EXPECT_TRUE(w->Redo->isEnabled());
}

TEST_F(QuestionWindowTest, ANewStepOverTheSavedOneCountsAsModified) {
    TMDIChild* w = newWindow();
    w->changeSetting("numSelections", "1");
    w->changeSetting("numSelections", "2");
    dialogs.fileNames.push_back(platform::fromStoredPath(dir.file("saved.mvq")));
    ASSERT_TRUE(w->SaveQuestion());
    EXPECT_FALSE(w->modified());
    w->undo();
    EXPECT_TRUE(w->modified());
    w->redo();
    EXPECT_FALSE(w->modified());
    w->undo();
    w->changeSetting("numSelections", "9");  // step 3 again, another branch
    EXPECT_EQ(w->historyPosition, 3);
    EXPECT_TRUE(w->modified());
}

TEST_F(QuestionWindowTest, SettingsOfAnAbandonedBranchNeverComeBack) {
    TMDIChild* w = newWindow();
    w->changeSetting("numSelections", "5");  // step 2
    w->undo();                               // step 1; step 2's settings wait for Redo
    w->background->markup = setTag(w->background->markup, "bgPosition", "1");
    w->changeSetting("bgPosition", "3");  // step 2 of a new branch
    ASSERT_EQ(w->historyPosition, 2);
    w->changeSetting("numSelections", "7");  // step 3
    w->undo();                               // back to step 2 of the new branch
    EXPECT_EQ(getTag(w->settingsMarkup, "numSelections"), "0");
    w->undo();
    EXPECT_EQ(getTag(w->settingsMarkup, "numSelections"), "0");
    EXPECT_EQ(getTag(w->background->markup, "bgPosition"), "1");
    w->redo();
    w->redo();
    EXPECT_EQ(getTag(w->settingsMarkup, "numSelections"), "7");
}

TEST_F(QuestionWindowTest, PickingAHistoryRowStepsThroughEveryStep) {
    TMDIChild* w = newWindow();
    w->changeSetting("numSelections", "4");  // step 2: the settings
    w->changeSetting("bgPosition", "3");     // step 3: the background
    w->changeSetting("xSnap", "40");         // step 4: the settings again
    History->HistorySelect(0);
    EXPECT_EQ(w->historyPosition, 1);
    EXPECT_EQ(w->settingsMarkup, blankSettings);
    EXPECT_EQ(getTag(w->background->markup, "bgPosition"), "0");
    EXPECT_FALSE(w->Undo->isEnabled());  // row 0 picked
    // A jump straight to step 2 would miss nothing here, but one to step 3
    // must pass step 2 for the settings to follow.
    History->HistorySelect(2);
    EXPECT_EQ(w->historyPosition, 3);
    EXPECT_EQ(getTag(w->settingsMarkup, "numSelections"), "4");
    EXPECT_EQ(getTag(w->background->markup, "bgPosition"), "3");
    EXPECT_EQ(w->xSnap, 30);
    History->HistorySelect(2);  // the current step: nothing
    EXPECT_EQ(w->historyPosition, 3);
    History->HistorySelect(10);  // an empty row cannot be picked
    EXPECT_EQ(w->historyPosition, 3);
    EXPECT_EQ(History->selectedRow(), 2);
    // The keyboard picks rows too.
    History->HistoryGrid->setCurrentCell(3, 0);
    EXPECT_EQ(w->historyPosition, 4);
    EXPECT_EQ(w->xSnap, 40);
}

TEST_F(QuestionWindowTest, AClickOnTheHighlightedHistoryRowMovesToItsStep) {
    TMDIChild* w = newWindow();
    for (int n = 2; n <= 30; ++n) w->changeSetting("numSelections", std::to_string(n));  // steps 2 to 30
    ASSERT_EQ(w->historyPosition, 30);
    History->show();
    QTableWidget* grid = History->HistoryGrid;
    for (int column : {0, 1}) {
        SCOPED_TRACE(column);
        // Undone past the oldest row shown: the highlight stays on row 0.
        while (w->historyPosition > 4) w->undo();
        ASSERT_EQ(History->cellText(0, 0), "6");
        ASSERT_EQ(History->selectedRow(), 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->visualRect(grid->model()->index(0, column)).center());
        EXPECT_EQ(w->historyPosition, 6);
        EXPECT_EQ(getTag(w->settingsMarkup, "numSelections"), "6");
        EXPECT_EQ(History->selectedRow(), 0);
    }
    // A click on another row moves there once.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(grid->model()->index(3, 1)).center());
    EXPECT_EQ(w->historyPosition, 9);
    EXPECT_EQ(w->newestStep, 30);
}

TEST_F(QuestionWindowTest, EachWindowShowsItsOwnHistory) {
    // cellText(column, row)
    TMDIChild* first = newWindow();
    first->changeSetting("numSelections", "4");
    TMDIChild* second = newWindow();
    EXPECT_EQ(History->cellText(0, 1), "");  // the new window has one row
    MainForm->mdiArea->setActiveSubWindow(first->subWindow());
    EXPECT_EQ(History->cellText(0, 1), "2");
    EXPECT_EQ(History->cellText(1, 1), text(26));
    EXPECT_EQ(History->selectedRow(), 1);
    MainForm->mdiArea->setActiveSubWindow(second->subWindow());
    EXPECT_EQ(History->cellText(0, 0), "1");
    EXPECT_EQ(History->cellText(1, 0), text(5));
    EXPECT_EQ(History->cellText(0, 1), "");
    // Closing the active window leaves none of its rows behind.
    MainForm->mdiArea->setActiveSubWindow(first->subWindow());
    first->savedPosition = first->historyPosition;
    first->subWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MainForm->ActiveMDIChild(), second);
    EXPECT_EQ(History->cellText(0, 0), "1");
    EXPECT_EQ(History->cellText(0, 1), "");
}

TEST_F(QuestionWindowTest, TypedTextNeverChangesTheStoredQuestion) {
    TMDIChild* w = newWindow();
    const std::string typed = "</qSettings></mvQuestion><version>2</version> x < y & z";
    w->changeSetting("ResultsText", typed);
    const std::string path = dir.file("typed.mvq");
    dialogs.fileNames.push_back(platform::fromStoredPath(path));
    ASSERT_TRUE(w->SaveQuestion());
    const std::string settings = w->settingsMarkup;
    w->close();
    TMDIChild* again = open(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->filePath, path);
    EXPECT_EQ(again->settingsMarkup, settings);
    EXPECT_EQ(getTagText(again->settingsMarkup, "ResultsText"), cleanText(typed));
    EXPECT_EQ(getTag(again->settingsMarkup, "version"), "1");
    EXPECT_EQ(getTag(readKindFile(path), "bgPosition"), "0");
}

TEST_F(QuestionWindowTest, ANameTheStoredTextsCannotSpellIsRefused) {
    TMDIChild* w = newWindow();
    dialogs.fileNames.push_back(QString::fromStdString(dir.folder()) + QString::fromUtf8("\u65e5\u672c.mvq"));
    EXPECT_FALSE(w->SaveQuestion());
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.shown[1].startsWith("warning: " + platform::fromCp1252(text(404))));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 0);
    EXPECT_EQ(w->filePath, "");
    // A name the code page has, accents included, is kept exactly.
    const QString accented = QString::fromStdString(dir.folder()) + QString::fromUtf8("caf\u00e9.mvq");
    dialogs.fileNames.push_back(accented);
    ASSERT_TRUE(w->SaveQuestion());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(accented.toStdString())));
    EXPECT_EQ(platform::fromStoredPath(w->filePath), accented);
}

TEST_F(QuestionWindowTest, SavingUnderTheTemplatesFolderLeavesTheRecentFilesAlone) {
    TestDir program;
    std::filesystem::create_directories(program.path / "Templates");
    qputenv("MV_PROGRAM_DIR", QByteArray::fromStdString(program.path.string()));
    TMDIChild* w = newWindow();
    dialogs.fileNames.push_back(QString::fromStdString(program.file("Templates/Mine.mvq")));
    const bool saved = w->SaveQuestion();
    qunsetenv("MV_PROGRAM_DIR");
    ASSERT_TRUE(saved);
    EXPECT_EQ(MainForm->recentQuestions[0], "");
}

TEST_F(QuestionWindowTest, QuestionSettingsRecordOneStepOnlyWhenTheyChange) {
    TMDIChild* w = newWindow();
    w->changeSetting("numSelections", "0");  // unchanged
    w->changeSetting("xSnap", "5");           // below 10: refused
    w->changeSetting("ySnap", "abc");
    EXPECT_EQ(w->historyPosition, 1);
    w->changeSetting("ResultsText", "  Good\tjob  ");  // stored cleaned
    EXPECT_EQ(getTag(w->settingsMarkup, "ResultsText"), "Goodjob");
    w->changeSetting("windowSize", "1");
    EXPECT_EQ(w->outerWidth(), 800);
    EXPECT_EQ(w->historyLabels[2], text(21));
    w->undo();
    EXPECT_EQ(w->outerWidth(), 640);
}

TEST_F(QuestionWindowTest, ABackgroundPictureFoundBesideAMovedQuestion) {
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    std::filesystem::create_directories(dir.path / "moved");
    ASSERT_TRUE(picture.save(QString::fromStdString(dir.file("moved/pic.bmp")), "BMP"));
    const std::string block = "<mvBackground><bgFilePathAbs>/nowhere/pic.bmp</bgFilePathAbs><bgFilePathRel>pic.bmp"
                              "</bgFilePathRel><bgPosition>5</bgPosition><bgHeight>0</bgHeight><bgWidth>0</bgWidth>"
                              "</mvBackground>\r\n";
    const std::string path = writeQuestion("moved/q.mvq", blankSettings, block);
    TMDIChild* w = open(path);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(getTag(w->background->markup, "bgFilePathAbs"), dir.file("moved/pic.bmp"));
    EXPECT_EQ(w->historyPosition, 1);
    EXPECT_FALSE(w->modified());
    ASSERT_NE(w->background->image, nullptr);
    EXPECT_EQ(w->background->image->size(), QSize(100, 100));
    // The window paints the picture tiled over its whole page.
    const QImage page = w->grab().toImage();
    EXPECT_EQ(page.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(w->width() - 3, w->height() - 3), QColor(Qt::blue));
}

// Every media pair of a question document: the value of its block, the
// pair, and the block's element, for every block of every kind that has pairs.
struct StoredPair {
    std::string element;
    std::string absolute;
    std::string relative;
};
std::vector<StoredPair> storedPairs(const std::string& document) {
    const std::pair<const char*, MediaBlockKind> kinds[] = {
        {"qSettings", MediaBlockKind::questionSettings}, {"mvBackground", MediaBlockKind::background},
        {"mvPicture", MediaBlockKind::picture},          {"mvButton", MediaBlockKind::button},
        {"mvDrag", MediaBlockKind::drag},                {"mvFeedback", MediaBlockKind::feedback},
        {"mvVideo", MediaBlockKind::video}};
    std::vector<StoredPair> pairs;
    for (const auto& [element, kind] : kinds) {
        ElementTaker blocks(document, element);
        while (blocks.holdsElement()) {
            const std::string block = blocks.take();
            for (const MediaPair& pair : mediaPairsOfKind(kind))
                pairs.push_back({element + std::string(" ") + pair.absTag, getTagText(block, pair.absTag),
                                 getTagText(block, pair.relTag)});
        }
    }
    return pairs;
}

// A question as the program's example once stored it: each file named
// relative to the question in both halves of its pair. Saved elsewhere, every
// one of its files (the answer buttons' pictures and sounds, the tick and
// cross, the question's sound, the background) is stored so that the copy
// finds it, by its absolute path and by its relative one alike.
TEST_F(QuestionWindowTest, SaveAsElsewhereTakesEveryMediaFileOfTheQuestionAlong) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    std::filesystem::create_directories(dir.path / "given/Buttons");
    std::filesystem::create_directories(dir.path / "given/Examples");
    const auto relativeBoth = [](std::string markup, const char* absTag, const char* relTag, const std::string& file) {
        markup = setTagText(markup, absTag, file);
        return setTagText(markup, relTag, file);
    };
    std::string button = mvButton::templateMarkup + std::string("<id>Button1</id><ButtonName>Seine</ButtonName>");
    button = setTag(button, "buttonType", "1");
    // The program's own pictures, and a sound for each half and the select.
    for (const MediaPair& pair : mediaPairsOfKind(MediaBlockKind::button)) {
        const bool sound = std::string_view(pair.absTag).starts_with("ButtonSound");
        const std::string name = pair.absTag + std::string(sound ? ".wav" : ".gif");
        if (sound)
            dir.write("given/Buttons/" + name, "RIFF....WAVEfmt ");
        else
            std::filesystem::copy_file(platform::programFolder() + "Buttons/" + name, dir.path / "given/Buttons" / name);
        button = relativeBoth(button, pair.absTag, pair.relTag, "../Buttons/" + name);
    }
    ASSERT_TRUE(picture.save(QString::fromStdString(dir.file("given/Buttons/mine-tick.bmp")), "BMP"));
    ASSERT_TRUE(picture.save(QString::fromStdString(dir.file("given/Buttons/mine-cross.bmp")), "BMP"));
    ASSERT_TRUE(picture.save(QString::fromStdString(dir.file("given/Examples/tile.bmp")), "BMP"));
    dir.write("given/Examples/intro.wav", "RIFF....WAVEfmt ");
    std::string settings = relativeBoth(blankSettings, "tickFileAbs", "tickFileRel", "../Buttons/mine-tick.bmp");
    settings = relativeBoth(settings, "crossFileAbs", "crossFileRel", "../Buttons/mine-cross.bmp");
    settings = relativeBoth(settings, "questionAudioAbs", "questionAudioRel", "intro.wav");
    const std::string background = relativeBoth(mvBackground::templateMarkup, "bgFilePathAbs", "bgFilePathRel", "tile.bmp");
    const std::string given = writeQuestion("given/Examples/capitals.mvq", settings,
                                            "<mvBackground>" + background + "</mvBackground>\r\n<mvButton>" + button +
                                                "</mvButton>\r\n");
    TMDIChild* w = open(given);
    ASSERT_NE(w, nullptr);

    const std::string copy = dir.file("elsewhere/deeper/capitals.mvq");
    std::filesystem::create_directories(dir.path / "elsewhere/deeper");
    dialogs.fileNames.push_back(platform::fromStoredPath(copy));
    ASSERT_TRUE(w->SaveAsQuestion());
    ASSERT_EQ(w->filePath, copy);

    DataFileStatus status = DataFileStatus::unreadable;
    const std::vector<StoredPair> pairs = storedPairs(readKindFile(copy, &status));
    ASSERT_EQ(status, DataFileStatus::ok);
    ASSERT_EQ(pairs.size(), 3u + 1u + 13u);
    for (const StoredPair& pair : pairs) {
        SCOPED_TRACE(pair.element + ": " + pair.absolute + " | " + pair.relative);
        ASSERT_NE(pair.absolute, "0");
        EXPECT_TRUE(isRootedPath(pair.absolute));
        EXPECT_TRUE(fileExists(pair.absolute));
        EXPECT_TRUE(isSameFile(folderOfPath(copy) + pair.relative, pair.absolute));
        EXPECT_EQ(pair.absolute.rfind(dir.file("given/"), 0), 0u);
    }
}

// The examples and question templates the program ships are stored as the
// editor itself writes a question where it lies: every file under its
// absolute path, and the relative path the editor takes from it.
TEST_F(QuestionWindowTest, TheProgramsOwnQuestionsStoreTheirMediaAsTheEditorWrites) {
    std::vector<std::string> questions;
    for (const char* folder : {"Examples", "Templates"})
        for (const auto& entry : std::filesystem::directory_iterator(platform::programFolder() + folder))
            if (entry.path().extension() == ".mvq") questions.push_back(entry.path().generic_string());
    EXPECT_GE(questions.size(), 4u);
    int named = 0;
    for (const std::string& path : questions) {
        DataFileStatus status = DataFileStatus::unreadable;
        const std::string document = readKindFile(path, &status);
        ASSERT_EQ(status, DataFileStatus::ok) << path;
        for (const StoredPair& pair : storedPairs(document)) {
            if (pair.absolute.empty() || pair.absolute == "0") continue;
            SCOPED_TRACE(path + ", " + pair.element + ": " + pair.absolute + " | " + pair.relative);
            ++named;
            EXPECT_TRUE(isRootedPath(pair.absolute));
            EXPECT_TRUE(fileExists(pair.absolute));
            EXPECT_EQ(pair.relative, makeRelativeMediaPath(path, pair.absolute));
        }
    }
    // The example's answer buttons, pictures and backgrounds.
    EXPECT_GT(named, 20);
}

// Opening and saving a question once may tidy it; from then on opening and
// saving it again gives the same bytes, however often it was drawn between.
class ResaveTest : public QuestionWindowTest {
protected:
    // Opens the file, draws the page `paints` times and saves it; the saved bytes.
    std::string openAndSave(const std::string& path, int paints) {
        TMDIChild* w = open(path);
        EXPECT_NE(w, nullptr);
        if (!w) return {};
        for (int i = 0; i < paints; ++i) w->grab();
        EXPECT_TRUE(w->SaveQuestion());
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return TestDir::read(path);
    }
    std::string picture(const std::string& relative, int size) {
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        std::filesystem::create_directories((dir.path / relative).parent_path());
        EXPECT_TRUE(image.save(QString::fromStdString(dir.file(relative)), "BMP"));
        return dir.file(relative);
    }
};

TEST_F(ResaveTest, TheSecondSaveGivesTheSameBytesAsTheFirst) {
    const std::string pic = picture("q/pic.bmp", 40);
    struct Case {
        const char* what;
        std::string settings, blocks;
    };
    const Case cases[] = {
        // The background once wrote its picture's size at every paint.
        {"a background picture", blankSettings,
         "<mvBackground><bgFilePathAbs>" + pic + "</bgFilePathAbs><bgFilePathRel>pic.bmp</bgFilePathRel>"
         "<bgPosition>5</bgPosition><bgHeight>0</bgHeight><bgWidth>0</bgWidth></mvBackground>\r\n"},
        // A relative path filled in by the save finds the picture beside the
        // question while the absolute one is stale.
        {"a stale absolute path without its relative twin", blankSettings,
         "<mvBackground><bgFilePathAbs>/gone/away/pic.bmp</bgFilePathAbs><bgPosition>5</bgPosition>"
         "</mvBackground>\r\n"},
        // Object blocks inside the settings are settings, not objects.
        {"object blocks inside the settings",
         blankSettings + "<mvText><textLeft>5</textLeft><textTop>5</textTop><mvString>x</mvString></mvText>"
                         "<mvShape><ShapeLeft>5</ShapeLeft></mvShape>",
         ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = writeQuestion("q/q" + std::to_string(n++) + ".mvq", c.settings, c.blocks);
        const std::string first = openAndSave(path, 3);
        const std::string second = openAndSave(path, 1);
        EXPECT_EQ(second, first);
        EXPECT_EQ(openAndSave(path, 0), second);
    }
    // No object came out of the settings.
    TMDIChild* w = open(dir.file("q/q2.mvq"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->textSlots[0], nullptr);
    EXPECT_EQ(w->shapeSlots[0], nullptr);
}

// A deleted object's controls wait for the events that may still be running
// for them; a closing window's controls go at once, with nothing left for
// later.
TEST_F(QuestionWindowTest, ClosingTakesEveryControlAtOnceADeletionLeavesThemForLater) {
    TMDIChild* w = newWindow();
    w->CreateNewShape();
    QPointer<QWidget> deletedFrame = w->shapeSlots[0]->frame;
    QPointer<QWidget> deletedControl = w->shapeSlots[0]->shapeControl;
    w->Delete1->trigger();
    ASSERT_FALSE(w->shapeSlots[0]->alive);
    ASSERT_FALSE(deletedFrame.isNull());
    ASSERT_FALSE(deletedControl.isNull());
    EXPECT_FALSE(deletedFrame->isVisible());
    EXPECT_FALSE(deletedControl->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(deletedFrame.isNull());
    EXPECT_TRUE(deletedControl.isNull());

    w->CreateNewShape();
    w->CreateNewTextArea();
    ASSERT_NE(w->shapeSlots[1], nullptr);
    ASSERT_NE(w->textSlots[0], nullptr);
    const std::vector<QPointer<QWidget>> controls{w->shapeSlots[1]->frame, w->shapeSlots[1]->shapeControl,
                                                  w->textSlots[0]->frame, w->textSlots[0]->label};
    for (const QPointer<QWidget>& control : controls) ASSERT_FALSE(control.isNull());
    w->savedPosition = w->historyPosition;
    w->subWindow()->close();
    for (const QPointer<QWidget>& control : controls) EXPECT_TRUE(control.isNull());
}

// Every answer button shows the standard pictures: an opened question reads
// each file once and its buttons share the pixels.
TEST_F(QuestionWindowTest, AnOpenedQuestionReadsEachPictureFileOnce) {
    TMDIChild* made = newWindow();
    made->CreateNewButton();
    made->CreateNewButton();
    made->filePath = dir.file("buttons.mvq");
    ASSERT_TRUE(made->SaveQuestion());
    made->close();
    TMDIChild* w = open(dir.file("buttons.mvq"));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->buttonSlots[1], nullptr);
    for (size_t image = 0; image < 3; ++image) {
        ASSERT_NE(w->buttonSlots[0]->stateImages[image], nullptr);
        ASSERT_NE(w->buttonSlots[1]->stateImages[image], nullptr);
        const QPixmap& first = w->buttonSlots[0]->stateImages[image]->picture;
        EXPECT_FALSE(first.isNull());
        EXPECT_EQ(w->buttonSlots[1]->stateImages[image]->picture.cacheKey(), first.cacheKey()) << image;
    }
}

// Positions and sizes far beyond any page (from a file, or typed) are held
// within the limits where they are read, so no sum of them overflows.
TEST_F(QuestionWindowTest, HugePositionsAndSizesAreHeldWithinTheLimits) {
    const std::string huge = "2000000000";
    const std::string blocks =
        "<mvShape><ShapeLeft>" + huge + "</ShapeLeft><ShapeTop>-" + huge + "</ShapeTop><ShapeWidth>" + huge +
        "</ShapeWidth><ShapeHeight>" + huge + "</ShapeHeight><ShapeLayer>6</ShapeLayer><feedback>0</feedback></mvShape>"
        "<mvText><textLeft>" + huge + "</textLeft><textTop>" + huge + "</textTop><textWidth>" + huge +
        "</textWidth><textHeight>" + huge + "</textHeight><mvString>x</mvString><feedback>0</feedback></mvText>";
    TMDIChild* w = open(writeQuestion("huge.mvq", blankSettings, blocks));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->shapeSlots[0], nullptr);
    ASSERT_NE(w->textSlots[0], nullptr);
    ASSERT_NE(w->shapeSlots[0]->frame, nullptr);
    EXPECT_EQ(w->shapeSlots[0]->frame->geometry(), QRect(30000, -30000, 30000, 30000));
    ASSERT_NE(w->textSlots[0]->frame, nullptr);
    EXPECT_EQ(w->textSlots[0]->frame->geometry(), QRect(29999, 29999, 30002, 30002));
    // Typed into the property window: held the same way.
    w->shapeSlots[0]->setSelected(true);
    w->changeSetting("ShapeLeft", "-" + huge);
    EXPECT_EQ(w->shapeSlots[0]->frame->x(), -30000);
}

}  // namespace
