// The main window's commands beyond one question: the Help and Options
// menus with their keys (from the tool windows too), the web pages,
// advanced options, Show All Toolbars, New Question through the template
// chooser, Open with several files and where new question windows go.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>

#include "../support/EditorFixture.h"
#include "../support/RecordingDesktopServices.h"
#include "editor/advancedOptions.h"
#include "editor/historyWin.h"
#include "editor/inspect.h"
#include "editor/shellCommands.h"
#include "editor/shellWindows.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

using Strings = std::vector<std::string>;

// The organiser's calls, recorded.
struct RecordingLists : QuestionListService {
    // Each override appends one fixed text, with the path and mode where there are any, so a test
    // compares the organiser's calls and their order as one list of strings.
    Strings calls;
    void NewFile() override { calls.push_back("new list"); }
    void openListFile(const std::string& path, const std::string& mode) override {
        calls.push_back("open list " + path + " " + mode);
    }
    void convertTesselFile(const std::string& path) override { calls.push_back("convert " + path); }
    void showTestInspector() override { calls.push_back("show"); }
    void positionTestInspector() override { calls.push_back("position"); }
    void setAdvancedOptionsVisible(bool shown) override { calls.push_back(shown ? "advanced" : "plain"); }
};

// A chooser that answers New Question as the author would, for the life of
// the object.
struct ScriptedChooser {
    // The lambda holds a pointer to this object, so each time the chooser is asked, shown counts
    // up here, and the same answer comes back every time.
    explicit ScriptedChooser(TemplateChoice answer) {
        setTemplateChooser([this, answer](QWidget*) {
            ++shown;
            return answer;
        });
    }
    // Setting an empty chooser ends the scripted answer with the object's scope, so a later test
    // or loop case meets no answer left over from this one.
    ~ScriptedChooser() { setTemplateChooser({}); }
    int shown = 0;
};

class ShellCommandsTest : public EditorFixture {
protected:
    // Looks the action up by object name among the main window's children; a name that matches
    // nothing gives a null pointer.
    QAction* action(const char* name) const { return MainForm->findChild<QAction*>(name); }
    // A separator reads "-", so a menu's layout, gaps included, compares as one list of names.
    Strings actionNames(const QMenu* menu) const {
        Strings names;
        for (const QAction* a : menu->actions()) names.push_back(a->isSeparator() ? "-" : a->objectName().toStdString());
        return names;
    }
    // Puts a fresh recorder in place of the main window's organiser service; the main window owns
    // it through the unique pointer, and the returned reference stays good only while the main
    // window keeps it.
    RecordingLists& recordLists() {
        auto lists = std::make_unique<RecordingLists>();
        RecordingLists& recorded = *lists;
        MainForm->questionList = std::move(lists);
        return recorded;
    }
    // Whether a main-window control of the advanced options shows: a
    // toolbar's button through its toolbar's action.
    static bool shows(QObject* control) {
        // An action shows by its own visibility; a widget on a toolbar shows through the action
        // the toolbar holds for it, and any other widget by isHidden, which does not depend on its
        // window being on screen. The control must be an action or a widget.
        if (auto* a = qobject_cast<QAction*>(control)) return a->isVisible();
        auto* widget = qobject_cast<QWidget*>(control);
        if (auto* bar = qobject_cast<QToolBar*>(widget->parentWidget()))
            for (QAction* a : bar->actions())
                if (bar->widgetForAction(a) == widget) return a->isVisible();
        return !widget->isHidden();
    }
    bool tabShown(const char* name) const {
        QTabWidget* pages = Inspector->Pages;
        return pages->isTabVisible(pages->indexOf(Inspector->findChild<QWidget*>(name)));
    }
    // The question is saved with three selections, so a window opened from this file reads "3"
    // where a blank question reads "0". The path is queued as the save dialog's answer, and the
    // window is closed so it does not add to the window count.
    std::string savedQuestion(const std::string& path) {
        TMDIChild* child = MainForm->openBlankQuestion();
        child->changeSetting("numSelections", "3");
        dialogs.fileNames.push_back(platform::fromStoredPath(path));
        EXPECT_TRUE(child->SaveQuestion());
        child->subWindow()->close();
        return path;
    }
};

class NoWindowTest : public ShellCommandsTest {
protected:
    // With no blank question at the start, window counts in these tests begin at zero.
    bool startsWithBlankQuestion() const override { return false; }
};

}  // namespace

// ---------------------------------------------------------------------------
// Menus and keys

TEST_F(ShellCommandsTest, TheCommandsHaveTheirNamesAndKeys) {
    struct Case {
        const char* name;
        const char* keys;
    };
    // An empty key text gives an empty QKeySequence, so those commands must have no shortcut at
    // all.
    const Case cases[] = {
        {"FileNew1", "Ctrl+N"},          {"FileOpen1", "Ctrl+O"},
        {"Help", "F1"},                  {"PlayLastAudioMessage", "F2"},
        {"HelpTutorial", "F3"},          {"VideoCreate", "Ctrl+6"},
        {"DragCreate", "Ctrl+7"},        {"HelpAbout1", ""},
        {"ShowAllToolbars", ""},         {"ShowAdvancedOptions", ""},
        {"ShowTestInspector", ""},       {"NewTest1", ""},
        {"DisplayMorvaneWebSite", ""},   {"DisplayMorvaneHelpAndSupportWebPages", ""},
        {"DisplayMorvaneFeedbackForm", ""}, {"DisplayMorvaneDownloadWebPage", ""},
    };
    for (const Case& c : cases) {
        QAction* a = action(c.name);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->shortcut(), QKeySequence(c.keys)) << c.name;
        // Every caption comes from the language file, not from the code.
        EXPECT_FALSE(a->text().isEmpty()) << c.name;
        // A caption equal to the object name means no language text was found for it.
        EXPECT_NE(a->text(), QString(c.name)) << c.name;
    }
    // Help, Tell Me and the tutorial answer their keys over every window.
    for (const char* name : {"Help", "PlayLastAudioMessage", "HelpTutorial"})
        EXPECT_EQ(action(name)->shortcutContext(), Qt::ApplicationShortcut) << name;
}

// The keys of the question window in front and of the main window work
// while a tool window has the focus; a key without Ctrl stays with the box.
TEST_F(ShellCommandsTest, TheWindowKeysWorkFromTheToolWindows) {
    // Saving under a name first means the later Ctrl+S saves without asking for one.
    const std::string path = dir.file("keys.mvq");
    dialogs.fileNames.push_back(platform::fromStoredPath(path));
    ASSERT_TRUE(w->SaveQuestion());
    w->CreateNewTextArea();
    // The new text area is a history step after the save, so the question now has changes to save.
    ASSERT_NE(w->savedPosition, w->historyPosition);
    Inspector->show();
    QApplication::setActiveWindow(Inspector);
    auto* box = Inspector->findChild<QLineEdit*>("textWidth");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);
    const QString width = box->text();
    QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
    // Ctrl+S pressed in the inspector's box saved the front question: the saved step caught up and
    // the file now holds the text area, while the box kept its text.
    EXPECT_EQ(w->savedPosition, w->historyPosition);
    EXPECT_NE(readKindFile(path).find("<mvText>"), std::string::npos);
    EXPECT_EQ(box->text(), width);

    // Del takes a digit out of the box; the text area stays.
    const int steps = w->historyPosition;
    box->setCursorPosition(0);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), width.mid(1));
    EXPECT_EQ(w->historyPosition, steps);

    // The keys follow the question window in front, also from a tool window
    // where no control has the focus: an untitled question asks for a name.
    TMDIChild* other = MainForm->openBlankQuestion();
    // The new blank question is in front, so the keys below must go to it and not to the saved
    // one.
    ASSERT_EQ(MainForm->ActiveMDIChild(), other);
    History->show();
    QApplication::setActiveWindow(History);
    History->HistoryGrid->clearFocus();
    // With nothing focused in the history window, the key reaches the application only as a
    // shortcut.
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    dialogs.shown.clear();
    QTest::keyClick(History, Qt::Key_S, Qt::ControlModifier);
    // Exactly one dialog appears, the save dialog, because the front question has never been
    // named.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("save: ")) << dialogs.shown[0].toStdString();

    // And the main window's own: Ctrl+N asks for a template.
    ScriptedChooser chooser({TemplateChoice::Kind::cancelled, {}, {}});
    QTest::keyClick(History, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(chooser.shown, 1);
}

// The question window's menus are the main window's own commands, found by
// name: the same actions, so one key and one checked state serve both.
TEST_F(ShellCommandsTest, TheQuestionWindowsMenusHoldTheMainWindowsCommands) {
    // The expected Help menu in order, separators as "-".
    const Strings help = {"Help",
                          "HelpTutorial",
                          "PlayLastAudioMessage",
                          "-",
                          "DisplayMorvaneWebSite",
                          "DisplayMorvaneHelpAndSupportWebPages",
                          "DisplayMorvaneFeedbackForm",
                          "DisplayMorvaneDownloadWebPage",
                          "-",
                          "HelpAbout1"};
    EXPECT_EQ(actionNames(MainForm->Help1), help);
    EXPECT_EQ(actionNames(w->findChild<QMenu*>("Help1")), help);
    for (const char* name : {"Help", "HelpAbout1", "DisplayMorvaneWebSite"})
        EXPECT_TRUE(w->findChild<QMenu*>("Help1")->actions().contains(action(name))) << name;

    // The question window's menu named View1 and the main window's must both hold each of these
    // actions.
    const QMenu* options = w->findChild<QMenu*>("View1");
    for (const char* name : {"ShowTestInspector", "ShowAdvancedOptions", "ShowRollovers", "ShowAllToolbars",
                             "AudioMessages", "AudioWarnings"}) {
        EXPECT_TRUE(options->actions().contains(action(name))) << name;
        EXPECT_TRUE(MainForm->View1->actions().contains(action(name))) << name;
    }
    EXPECT_TRUE(MainForm->File1->actions().contains(action("NewTest1")));
}

TEST_F(ShellCommandsTest, TheWebPageItemsOpenTheirAddressesInTheBrowser) {
    RecordingDesktopServices desktop;
    const std::pair<const char*, int> pages[] = {{"DisplayMorvaneWebSite", 70},
                                                 {"DisplayMorvaneHelpAndSupportWebPages", 71},
                                                 {"DisplayMorvaneFeedbackForm", 72},
                                                 {"DisplayMorvaneDownloadWebPage", 73}};
    QStringList expected;
    for (const auto& [name, n] : pages) {
        ASSERT_FALSE(text(n).empty()) << n;
        action(name)->trigger();
        expected << "http://" + platform::fromCp1252(text(n));
    }
    // The recorder must hold the four addresses in the order their actions were triggered.
    EXPECT_EQ(desktop.opened, expected);
}

// Only a web address reaches the desktop: whatever a language file holds,
// no file, program or other kind of address is opened.
TEST(WebPages, OnlyWellFormedWebAddressesAreHandedOn) {
    RecordingDesktopServices desktop;
    // Each case pairs a language text with what should reach the desktop; an empty second value
    // means nothing is opened and openWebPage returns false. Spaces round an address are dropped,
    // as in the second case.
    const std::pair<QString, QString> cases[] = {
        {"www.example.com/help/", "http://www.example.com/help/"},
        {"  www.example.com  ", "http://www.example.com"},
        {"", ""},
        {"   ", ""},
        {"/etc/passwd", ""},           // no host
        {"exa mple.com", ""},          // not an address
        {"%zz.example.com", ""},       // a broken escape
    };
    for (const auto& [address, opened] : cases) {
        // Cleared for each case, so the recorder holds only this case's address.
        desktop.opened.clear();
        EXPECT_EQ(platform::openWebPage(address), !opened.isEmpty()) << address.toStdString();
        EXPECT_EQ(desktop.opened, opened.isEmpty() ? QStringList() : QStringList{opened}) << address.toStdString();
    }
}

// ---------------------------------------------------------------------------
// Show All Toolbars

TEST_F(ShellCommandsTest, ShowAllToolbarsBringsBackTheToolbarsAndTheToolWindows) {
    // The recorder shows which organiser call Show All Toolbars makes.
    auto& lists = recordLists();
    const QStringList bars = {"FileToolBar", "PauseAndPlay", "PMark", "Create"};
    for (const QString& name : bars) MainForm->findChild<QToolBar*>(name)->hide();
    Inspector->hide();
    // Both tool windows are moved away first, so the positions checked below must come from the
    // command.
    Inspector->move(5, 5);
    History->move(7, 7);

    action("ShowAllToolbars")->trigger();

    for (const QString& name : bars) EXPECT_TRUE(MainForm->findChild<QToolBar*>(name)->isVisible()) << name.toStdString();
    EXPECT_TRUE(Inspector->isVisible());
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    // Positions are measured from the available width and top: on an available area 1920 wide with
    // its top at 0, the inspector goes to (1720, 20) and the history window to (1540, 20).
    EXPECT_EQ(Inspector->pos(), QPoint(desktop.width() - 200, desktop.top() + 20));
    EXPECT_EQ(History->pos(), QPoint(desktop.width() - 380, desktop.top() + 20));
    // The organiser is only asked to place its inspector, not to show it.
    EXPECT_EQ(lists.calls, Strings{"position"});
}

// ---------------------------------------------------------------------------
// Advanced options

TEST_F(ShellCommandsTest, EveryAdvancedControlExists) {
    // Main window controls are looked up as QObject because some of them are actions rather than
    // widgets.
    for (const std::string& name : advanced::mainWindowControls())
        EXPECT_NE(MainForm->findChild<QObject*>(QString::fromStdString(name)), nullptr) << name;
    for (const std::string& name : advanced::inspectorControls())
        EXPECT_NE(Inspector->findChild<QWidget*>(QString::fromStdString(name)), nullptr) << name;
    for (const std::string& name : advanced::inspectorTabs())
        EXPECT_GE(Inspector->Pages->indexOf(Inspector->findChild<QWidget*>(QString::fromStdString(name))), 0) << name;
}

TEST_F(ShellCommandsTest, AdvancedOptionsShowAndHideTheirControlsAndAreStored) {
    auto& lists = recordLists();
    // Checks every place the option reaches: the main window's flag, the checked action, each
    // advanced control and page, the picture label's text and the stored setting.
    const auto check = [&](bool shown) {
        EXPECT_EQ(MainForm->advancedOptions, shown);
        EXPECT_EQ(action("ShowAdvancedOptions")->isChecked(), shown);
        for (const std::string& name : advanced::mainWindowControls())
            EXPECT_EQ(shows(MainForm->findChild<QObject*>(QString::fromStdString(name))), shown) << name;
        for (const std::string& name : advanced::inspectorControls())
            EXPECT_EQ(!Inspector->findChild<QWidget*>(QString::fromStdString(name))->isHidden(), shown) << name;
        for (const std::string& name : advanced::inspectorTabs()) EXPECT_EQ(tabShown(name.c_str()), shown) << name;
        // The controls every author needs stay.
        for (const char* name : {"windowSize", "bgColour", "textName", "PictureFileNamePanel", "FieldMarkIfCorrect"})
            EXPECT_FALSE(Inspector->findChild<QWidget*>(name)->isHidden()) << name;
        for (const char* name : {"QuestionTab", "TextTab", "PictureTab", "FieldTab", "ButtonTab", "AlignTab"})
            EXPECT_TRUE(tabShown(name)) << name;
        EXPECT_EQ(Inspector->findChild<QLabel*>("PictureNormalLabel")->text(),
                  platform::fromCp1252(text(shown ? 67 : 68)));
        platform::SettingsStore stored("Harvel", "HarvelMorvaneEd");
        // The setting must be stored as a number, and reading it with the opposite default makes a
        // missing value fail the check.
        EXPECT_EQ(stored.typeOf({}, "ShowAdvancedOptions"), platform::SettingsStore::ValueType::number);
        EXPECT_EQ(stored.readBool("ShowAdvancedOptions", !shown), shown);
    };
    // A first start shows only the plain controls.
    EXPECT_FALSE(MainForm->advancedOptions);
    // Turning the option on tells the organiser once, with "advanced".
    action("ShowAdvancedOptions")->trigger();
    check(true);
    EXPECT_EQ(lists.calls, Strings{"advanced"});
    // The advanced commands work again.
    action("VideoCreate")->trigger();
    action("DragCreate")->trigger();
    EXPECT_EQ(w->historyPosition, 3);
    action("ShowAdvancedOptions")->trigger();
    // Turning it off again hides the same controls and pages and stores false.
    check(false);
}

TEST_F(ShellCommandsTest, AdvancedOptionsComeBackAtTheNextStart) {
    action("ShowAdvancedOptions")->trigger();
    // The main window is built again, and the stored option is read back at the new start.
    TearDown();
    SetUp();
    EXPECT_TRUE(MainForm->advancedOptions);
    EXPECT_TRUE(action("ShowAdvancedOptions")->isChecked());
    EXPECT_TRUE(shows(MainForm->findChild<QObject*>("DragButton")));
    EXPECT_TRUE(tabShown("FeedbackTab"));
    EXPECT_EQ(Inspector->findChild<QLabel*>("PictureNormalLabel")->text(), platform::fromCp1252(text(67)));
}

// While a question is tried only its results page shows; the advanced pages
// come back as the options say when it is edited again.
TEST_F(ShellCommandsTest, AdvancedPagesFollowTheOptionsOnlyWhileEditing) {
    // While the question is tried, turning the option on leaves the advanced pages hidden.
    w->PlayClick();
    action("ShowAdvancedOptions")->trigger();
    for (const char* name : {"VideoTab", "FeedbackTab", "DragTab"}) EXPECT_FALSE(tabShown(name)) << name;
    EXPECT_TRUE(tabShown("ResultsTab"));
    // Back to editing, the pages follow the option, which is now on.
    w->PauseClick();
    for (const char* name : {"VideoTab", "FeedbackTab", "DragTab"}) EXPECT_TRUE(tabShown(name)) << name;

    w->PlayClick();
    // Turned off while trying; the pages stay hidden when editing resumes.
    action("ShowAdvancedOptions")->trigger();
    EXPECT_TRUE(tabShown("ResultsTab"));
    w->PauseClick();
    for (const char* name : {"VideoTab", "FeedbackTab", "DragTab"}) EXPECT_FALSE(tabShown(name)) << name;
    EXPECT_TRUE(tabShown("QuestionTab"));
}

TEST_F(ShellCommandsTest, AHiddenPageInFrontLeavesTheQuestionPageInFront) {
    action("ShowAdvancedOptions")->trigger();
    // The feedback page is in front when the option hides it.
    Inspector->Pages->setCurrentWidget(Inspector->findChild<QWidget*>("FeedbackTab"));
    action("ShowAdvancedOptions")->trigger();
    // The question page takes its place rather than any other page left visible.
    EXPECT_EQ(Inspector->Pages->currentWidget()->objectName(), "QuestionTab");
}

// ---------------------------------------------------------------------------
// New Question

TEST_F(NoWindowTest, NewQuestionOpensWhatTheChooserNames) {
    // The program folder is pointed at a fresh folder through MV_PROGRAM_DIR, so its Templates
    // folder holds only the template saved here.
    TestDir program;
    std::filesystem::create_directories(program.path / "Templates");
    qputenv("MV_PROGRAM_DIR", QByteArray::fromStdString(program.path.string()));
    const std::string templatePath = savedQuestion(program.file("Templates/Multiple Choice.mvq"));
    const std::string before = TestDir::read(templatePath);
    ASSERT_FALSE(before.empty());
    // The working folder holds a question whose name a blank question could
    // be given; a blank question never opens a file.
    const std::string stray = savedQuestion(dir.file("Untitled 1.mvq"));
    const auto oldWorkingFolder = std::filesystem::current_path();
    // The working folder is changed for the cases below and put back afterwards.
    std::filesystem::current_path(dir.path);
    using Kind = TemplateChoice::Kind;
    struct Case {
        TemplateChoice choice;
        bool opens;
        std::string numSelections;
    };
    // A blank question reads "0" selections and the template reads "3". A name that is not a file,
    // or that is not a plain name, opens nothing even though "../Templates/Multiple Choice" points
    // at the real template.
    const Case cases[] = {
        {{Kind::cancelled, {}, {}}, false, ""},
        {{Kind::cancelled, "Multiple Choice", {}}, false, ""},  // cancelled with a row selected
        {{Kind::blank, {}, {}}, true, "0"},
        {{Kind::blank, "Untitled 1", {}}, true, "0"},           // the first row, whatever it reads
        {{Kind::named, "Multiple Choice", {}}, true, "3"},
        {{Kind::named, "Gone", {}}, false, ""},                 // went after it was listed
        {{Kind::named, "../Templates/Multiple Choice", {}}, false, ""},
        {{Kind::named, "", {}}, false, ""},
    };
    for (const Case& c : cases) {
        // A fresh chooser for each case, so shown counts this case's question only.
        ScriptedChooser chooser(c.choice);
        const int before = MainForm->MDIChildCount();
        action("FileNew1")->trigger();
        EXPECT_EQ(chooser.shown, 1);
        ASSERT_EQ(MainForm->MDIChildCount(), before + (c.opens ? 1 : 0)) << c.choice.name;
        if (!c.opens) continue;
        TMDIChild* opened = MainForm->ActiveMDIChild();
        // A window opened from a template has no file path, so saving it asks for a name and never
        // writes over the template.
        EXPECT_EQ(opened->filePath, "") << c.choice.name;  // untitled
        EXPECT_EQ(getTag(opened->settingsMarkup, "numSelections"), c.numSelections) << c.choice.name;
    }
    // The working folder and MV_PROGRAM_DIR are put back before the checks, so a failure below
    // does not leave them changed.
    std::filesystem::current_path(oldWorkingFolder);
    qunsetenv("MV_PROGRAM_DIR");
    // The template's bytes are unchanged after being opened several times.
    EXPECT_EQ(TestDir::read(templatePath), before);
    // The stray file was the last question saved, so it must still head the recent files.
    EXPECT_EQ(MainForm->recentQuestions[0], stray);  // the template never joined the recent files
}

TEST(TemplateFiles, OnlyPlainNamesNameATemplate) {
    const std::string templates = platform::programFolder() + "Templates/";
    // A name is joined to the program folder's Templates folder with ".mvq" added; "c.x" keeps its
    // dot and gains ".mvq".
    EXPECT_EQ(templateFilePath("Multiple Choice"), templates + "Multiple Choice.mvq");
    EXPECT_EQ(templateFilePath("c.x"), templates + "c.x.mvq");
    // Empty names, dot names, either slash and absolute paths all give an empty path.
    for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b", "/etc/x"}) EXPECT_EQ(templateFilePath(name), "") << name;
}

// ---------------------------------------------------------------------------
// Open

TEST_F(NoWindowTest, OpenTakesSeveralFilesInTheDialogsOrder) {
    // The chosen files mix a question list, a set with an upper-case extension, a text file the
    // editor cannot use and two questions in different folders.
    auto& lists = recordLists();
    const std::string first = savedQuestion(dir.file("first.mvq"));
    TestDir other;
    const std::string second = savedQuestion(other.file("second.mvq"));
    const std::string list = dir.write("tests.mvl", "list");
    const std::string set = dir.write("builder.MVS", "set");
    const std::string notes = dir.write("notes.txt", "notes");
    dialogs.shown.clear();
    dialogs.fileNameLists.push_back({platform::fromStoredPath(list), platform::fromStoredPath(first),
                                     platform::fromStoredPath(set), platform::fromStoredPath(notes),
                                     platform::fromStoredPath(second)});
    // The dialog returns all five files at once in the order queued.
    action("FileOpen1")->trigger();

    // Only the two questions become question windows; the last one opened is child 0.
    ASSERT_EQ(MainForm->MDIChildCount(), 2);
    EXPECT_EQ(MainForm->MDIChildren(0)->filePath, second);  // the last one opened is in front
    EXPECT_EQ(MainForm->MDIChildren(1)->filePath, first);
    // The list opens with mode "x" and the set is converted in the dialog's order, and the
    // inspector is shown once after them.
    EXPECT_EQ(lists.calls, (Strings{"open list " + list + " x", "convert " + set, "show"}));
    // The folder remembered is that of the first chosen file, the list, though it is not a
    // question.
    EXPECT_EQ(MainForm->lastQuestionDir, dir.folder());  // the first chosen file's folder
    // The file the editor cannot use is named; the others open all the same.
    ASSERT_EQ(dialogs.shown.size(), 2);
    // The second dialog shown is the warning: language text 406, a line break and the unusable
    // file's path.
    EXPECT_EQ(dialogs.shown[1], "warning: " + platform::fromCp1252(text(406)) + "\n" + platform::fromStoredPath(notes));
}

TEST_F(NoWindowTest, OpenCancelledChangesNothing) {
    auto& lists = recordLists();
    const std::string folder = MainForm->lastQuestionDir;
    // An empty list of names is the dialog's answer when cancelled.
    dialogs.fileNameLists.push_back({});
    action("FileOpen1")->trigger();
    EXPECT_EQ(MainForm->MDIChildCount(), 0);
    EXPECT_TRUE(lists.calls.empty());
    // Cancelling keeps the remembered folder.
    EXPECT_EQ(MainForm->lastQuestionDir, folder);
}

// ---------------------------------------------------------------------------
// Where question windows open

TEST(QuestionWindowPlaces, ToolWindowsTakeTheSideTheyStandAt) {
    // The frame is 1000 by 700. A tool window at the right ends the space at its left edge: 800,
    // or 560 for the leftmost of two. One at the left starts it at its right edge, -10 + 200 =
    // 190, leaving 810. One outside the frame, or one covering it all, leaves the whole frame.
    const QRect frame(0, 0, 1000, 700);
    struct Case {
        const char* what;
        std::vector<QRect> tools;
        QRect space;
    };
    const Case cases[] = {
        {"no tool window", {}, frame},
        {"one at the right", {QRect(800, 20, 196, 534)}, QRect(0, 0, 800, 700)},
        {"two overlapping at the right", {QRect(800, 20, 196, 534), QRect(560, 20, 430, 620)}, QRect(0, 0, 560, 700)},
        {"one at the left", {QRect(-10, 300, 200, 100)}, QRect(190, 0, 810, 700)},
        {"one beside the frame", {QRect(1010, 0, 196, 534)}, frame},
        {"one over all of it", {QRect(-5, -5, 1010, 710)}, frame},
    };
    for (const Case& c : cases) EXPECT_EQ(visibleFrameSpace(frame, c.tools), c.space) << c.what;
}

TEST(QuestionWindowPlaces, EachOpensWholeOneStepOnFromTheOneBefore) {
    // The space starts at x 10 and reaches x 910 and y 700. Each window opens 25 right and down
    // from the one before; from (10, 250) it would end at 275 + 440 = 715, past the bottom, and
    // from (260, 0) at 285 + 640 = 925, past the right, so both start again at (10, 0). From (235,
    // 235) it ends at exactly (900, 700) and fits.
    const QRect space(10, 0, 900, 700);
    const QSize size(640, 440);
    struct Case {
        const char* what;
        std::optional<QPoint> previous;
        QSize size;
        QPoint place;
    };
    const Case cases[] = {
        {"the first", std::nullopt, size, QPoint(10, 0)},
        {"the next", QPoint(10, 0), size, QPoint(35, 25)},
        {"one moved by the author", QPoint(100, 40), size, QPoint(125, 65)},
        {"one that would reach past the bottom", QPoint(10, 250), size, QPoint(10, 0)},
        {"one that would reach past the right", QPoint(260, 0), size, QPoint(10, 0)},
        {"one just fitting", QPoint(235, 235), size, QPoint(260, 260)},
        {"one larger than the space", QPoint(10, 0), QSize(1024, 722), QPoint(10, 0)},
    };
    // A window larger than the space always starts at the space's top left.
    for (const Case& c : cases) EXPECT_EQ(questionWindowPlace(space, c.size, c.previous), c.place) << c.what;
}
