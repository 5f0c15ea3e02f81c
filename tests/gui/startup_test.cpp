// The editor's start-up sequence on a program folder and settings of the
// test's own: the fatal folder checks, the screen check, the question
// windows of the last run, the first run, a print start, the file-type
// question, what later starts hand over, what every road in says about a
// document it cannot open, and the windows as start-up leaves them (the
// list inspector's Questions menu and advanced controls, the grid boxes,
// the hints).
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <utility>

#include "../support/HandOffSocket.h"
#include "../support/ScopedEnv.h"
#include "../support/ForgetChanges.h"
#include "../support/RecordingMediaDevice.h"
#include "../support/ScriptedDialogs.h"
#include "../support/ShownHint.h"
#include "../support/TypeIntoSaveDialog.h"
#include "../support/WaitUntil.h"
#include "../support/WhileModal.h"
#include "../unit/testdir.h"
#include "editor/ChildWin.h"
#include "editor/Main.h"
#include "editor/inspect.h"
#include "editor/startUp.h"
#include "editor/startUpRules.h"
#include "export/bank.h"
#include "objects/DesignFrame.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfield.h"
#include "organiser/listBuilds.h"
#include "organiser/listInspectorSetup.h"
#include "organiser/listMarkup.h"
#include "organiser/listReferences.h"
#include "organiser/mvTestInspector.h"
#include "platform/Paths.h"
#include "platform/Printing.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "sharedui/hints.h"

namespace {

using platform::Answer;

// Records the print dialogs and answers Cancel, so nothing waits.
class CancelledPrinting : public platform::PrintDialogs {
public:
    CancelledPrinting() { platform::setPrintDialogs(this); }
    ~CancelledPrinting() override { platform::setPrintDialogs(nullptr); }
    bool pageSetup(QWidget*, QPrinter&) override { return false; }
    bool print(QWidget*, QPrinter&) override {
        ++asked;
        return false;
    }
    int asked = 0;
};

const std::string blankQuestion = "<mvQuestion><qSettings><version>1</version></qSettings> </mvQuestion>";

class StartUpTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string built = platform::programFolder();
        std::filesystem::create_directories(programDir.path / "EdLang");
        std::filesystem::copy_file(osPath(built + "EdLang/English.mvc"), programDir.path / "EdLang/English.mvc");
        std::filesystem::create_directories(programDir.path / "Buttons");
        std::filesystem::create_directories(programDir.path / "Templates");
        std::filesystem::create_directories(programDir.path / "Examples");
        programEnv.emplace("MV_PROGRAM_DIR", programDir.path.string());
        settingsEnv.emplace("MV_SETTINGS_DIR", settingsDir.path.string());
        environment.screen = QSize(1024, 768);
        environment.fileTypeRegistered = [] { return true; };
    }
    void TearDown() override {
        if (form) forgetUnsavedChanges(*form);
        form.reset();
    }

    platform::SettingsStore store() {
        return platform::SettingsStore("Harvel", "HarvelMorvaneEd", QString::fromStdString(settingsDir.path.string()));
    }
    std::optional<int> start(const CommandLine& commandLine = {}) {
        form = std::make_unique<TMainForm>(nullptr, &device, TMainForm::StartUp::byStartCall);
        return form->startCall(commandLine, environment);
    }
    // Made and started as the program makes and starts it: the list
    // inspector joins the main window before start-up runs.
    std::optional<int> startAsTheProgram(const CommandLine& commandLine = {}) {
        makeAsTheProgram();
        return form->startCall(commandLine, environment);
    }
    void makeAsTheProgram() {
        form = std::make_unique<TMainForm>(nullptr, &device, TMainForm::StartUp::byStartCall);
        listInspector = installListInspector(*form);
    }
    std::string question(const std::string& name) {
        const std::string path = files.file(name);
        EXPECT_EQ(writeKindFile(path, blankQuestion), 1);
        return path;
    }
    // A list file named `testName`, holding the one question.
    std::string listFile(const std::string& name, const std::string& testName, const std::string& question) {
        const std::string markup = setTagText(defaultListMarkup(form->uiTexts), "TestName", testName);
        const std::string path = files.file(name);
        EXPECT_EQ(writeKindFile(path, "<mvTestList>" +
                                          setTag(markup, "questionFiles",
                                                 "<mvQuestionRef>" + newReference(question) + "</mvQuestionRef>") +
                                          "</mvTestList>"),
                  1);
        return path;
    }
    // The question files open, in the order they were opened, and whether
    // the list inspector stands shown on its first page with the one list
    // `list` open.
    std::vector<std::string> openQuestionFiles() const {
        std::vector<std::string> paths = openFiles();
        std::erase(paths, std::string());
        return paths;
    }
    bool listShown(const std::string& list) const {
        return listInspector && listInspector->isVisible() && listInspector->TestPages->currentIndex() == 0 &&
               listInspector->lists.count() == 1 && listInspector->lists.table[0].path == list;
    }
    // The question windows' files in the order they were opened.
    std::vector<std::string> openFiles() const {
        std::vector<std::string> paths;
        for (QMdiSubWindow* frame : form->mdiArea->subWindowList(QMdiArea::CreationOrder))
            if (auto* child = qobject_cast<TMDIChild*>(frame->widget())) paths.push_back(child->filePath);
        return paths;
    }
    bool nothingWritten() const { return std::filesystem::is_empty(settingsDir.path); }
    bool anyWindowShown() const {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) return true;
        return false;
    }
    std::string text(int n) const { return form->uiText(n); }

    TestDir programDir, settingsDir, files;
    std::optional<ScopedEnv> programEnv, settingsEnv;
    RecordingMediaDevice device;
    ScriptedDialogs dialogs;
    StartUpEnvironment environment;
    std::unique_ptr<TMainForm> form;
    TTest* listInspector = nullptr;
};

TEST_F(StartUpTest, AMissingProgramFolderEndsStartUpThereWithOneWarning) {
    for (const auto& [folder, textNumber] : {std::pair{"Buttons", 63}, {"Templates", 64}}) {
        std::filesystem::remove_all(programDir.path / folder);
        const std::optional<int> status = start();
        ASSERT_TRUE(status.has_value()) << folder;
        EXPECT_NE(*status, 0);
        ASSERT_FALSE(text(textNumber).empty());
        EXPECT_EQ(dialogs.shown, QStringList{"warning: " + platform::fromCp1252(text(textNumber))}) << folder;
        EXPECT_FALSE(anyWindowShown()) << folder;
        EXPECT_EQ(form->MDIChildCount(), 0);
        EXPECT_TRUE(nothingWritten()) << folder;
        TearDown();
        dialogs.shown.clear();
        std::filesystem::create_directories(programDir.path / folder);
    }
}

TEST_F(StartUpTest, TheScreenCheck) {
    struct Case {
        QSize screen;
        std::optional<Answer> answer;  // none: nothing is asked
        bool runs;
    };
    const Case cases[] = {
        {{800, 600}, std::nullopt, true},
        {{800, 599}, Answer::no, true},
        {{799, 600}, Answer::yes, true},
        {{800, 599}, Answer::cancel, false},
    };
    for (const Case& c : cases) {
        TestDir settings;
        ScopedEnv ownSettings("MV_SETTINGS_DIR", settings.path.string());
        dialogs.shown.clear();
        if (c.answer) dialogs.answers.push_back(*c.answer);
        environment.screen = c.screen;
        const std::optional<int> status = start();
        const QString asked = "yesnocancel: " + platform::fromCp1252(text(69));
        EXPECT_EQ(dialogs.shown.contains(asked), c.answer.has_value()) << c.screen.width() << "x" << c.screen.height();
        EXPECT_EQ(!status.has_value(), c.runs);
        if (!c.runs) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(dialogs.shown, QStringList{asked});
            EXPECT_TRUE(std::filesystem::is_empty(settings.path));
            EXPECT_FALSE(anyWindowShown());
        }
        TearDown();
    }
}

TEST_F(StartUpTest, TheLastRunsWindowsReopenInOrderWithTheLastActive) {
    const std::string a = question("A.mvq"), b = question("B.mvq"), c = question("C.mvq"), d = question("D.mvq");
    {
        auto s = store();
        s.writeBool("previousLaunches", true);
        s.writeString("lastQFiles", "<f>" + a + "</f><f>" + b + "</f><f>" + c + "</f><f>x</f><f>" + d + "</f>");
    }
    EXPECT_FALSE(start().has_value());
    EXPECT_EQ(openFiles(), (std::vector<std::string>{a, b, c}));
    ASSERT_NE(form->ActiveMDIChild(), nullptr);
    EXPECT_EQ(form->ActiveMDIChild()->filePath, c);
}

TEST_F(StartUpTest, TheFirstRunOpensTheWelcomeQuestionLaterRunsABlankOne) {
    const std::string welcome = programDir.file("Examples/Welcome.mvq");
    ASSERT_EQ(writeKindFile(welcome, blankQuestion), 1);
    EXPECT_FALSE(start().has_value());
    EXPECT_EQ(openFiles(), std::vector<std::string>{welcome});
    EXPECT_TRUE(store().readBool("previousLaunches", false));
    TearDown();

    EXPECT_FALSE(start().has_value());
    EXPECT_EQ(openFiles(), std::vector<std::string>{""});
}

// Start-up writes its settings together, but they are in the file itself
// (not only in this process's copy) by the time the editor is up.
TEST_F(StartUpTest, WhatStartUpWritesIsInTheFileOnceItIsUp) {
    const std::string welcome = programDir.file("Examples/Welcome.mvq");
    ASSERT_EQ(writeKindFile(welcome, blankQuestion), 1);
    ASSERT_FALSE(start().has_value());
    std::ifstream file(settingsDir.path / "HarvelMorvaneEd.ini");
    const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* line : {"previousLaunches=number:1", "lastQFile1=text:"})
        EXPECT_NE(stored.find(line), std::string::npos) << line << " in:\n" << stored;
}

TEST_F(StartUpTest, TheBlankQuestionIsNeverAFileOfTheWorkingFolder) {
    store().writeBool("previousLaunches", true);
    // A question file named as the untitled caption with its number.
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(files.path.string())));
    form = std::make_unique<TMainForm>(nullptr, &device, TMainForm::StartUp::byStartCall);
    for (const std::string& name : {text(65) + " 1", text(7) + " 1", std::string(" 1")})
        ASSERT_EQ(writeKindFile(files.file(name), blankQuestion), 1);
    const bool running = !form->startCall({}, environment).has_value();
    QDir::setCurrent(working);
    EXPECT_TRUE(running);
    EXPECT_EQ(openFiles(), std::vector<std::string>{""});
    // The tutorial's title is the language's text, known once start-up has read it.
    EXPECT_EQ(form->tutorialTitle, text(61));
    EXPECT_FALSE(form->tutorialTitle.empty());
}

TEST_F(StartUpTest, APrintStartPrintsEndsAndLeavesTheStoredSessionAlone) {
    const std::string q = question("Printed.mvq"), kept = question("Kept.mvq");
    {
        auto s = store();
        s.writeBool("previousLaunches", true);
        s.writeString("lastQFiles", "<f>" + kept + "</f>");
        s.writeString("InspectorPosition", "15x20");
        s.writeString("lastQuestionDir", files.folder());
    }
    CancelledPrinting printing;
    const std::optional<int> status = start({false, std::string(printVerb), q});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(printing.asked, 1);
    EXPECT_FALSE(form->isVisible());
    auto s = store();
    EXPECT_EQ(s.readString("lastQFiles", ""), "<f>" + kept + "</f>");
    EXPECT_EQ(s.readString("InspectorPosition", ""), "15x20");
    EXPECT_EQ(s.readString("lastQuestionDir", ""), files.folder());
}

TEST_F(StartUpTest, TheFileTypeQuestionIsAskedOnce) {
    struct Case {
        bool registered;
        Answer answer;
    };
    for (const Case& c : {Case{false, Answer::no}, Case{false, Answer::yes}, Case{true, Answer::no}}) {
        TestDir settings;
        ScopedEnv ownSettings("MV_SETTINGS_DIR", settings.path.string());
        environment.fileTypeRegistered = [&] { return c.registered; };
        dialogs.shown.clear();
        dialogs.answers = {c.answer};
        ASSERT_FALSE(start().has_value());
        const QString question = "yesno: " + platform::fromCp1252(text(60));
        EXPECT_EQ(dialogs.shown.count(question), c.registered ? 0 : 1);
        EXPECT_FALSE(platform::SettingsStore("Harvel", "HarvelMorvaneEd", QString::fromStdString(settings.path.string()))
                         .readBool("registryWarningNeeded", true));
        TearDown();
        dialogs.shown.clear();
        ASSERT_FALSE(start().has_value());
        EXPECT_EQ(dialogs.shown.count(question), 0);
        TearDown();
    }
}

TEST_F(StartUpTest, HandedOverEntriesWaitForStartUpAndEachStandsAlone) {
    store().writeBool("previousLaunches", true);
    const std::string a = question("A.mvq"), b = question("B.mvq");
    form = std::make_unique<TMainForm>(nullptr, &device, TMainForm::StartUp::byStartCall);
    const auto hand = [&](const std::string& message) { form->receiveHandOff(QByteArray::fromStdString(message)); };
    hand(handOffEntry(openVerb, a));
    hand(handOffEntry("open", b));                          // malformed: dropped alone
    hand(handOffEntry(openVerb, files.file("Gone.mvq")));  // no such file: skipped
    hand("");                                               // a plain start: only to the front
    hand(handOffEntry(openVerb, b));
    QApplication::processEvents();
    EXPECT_EQ(form->MDIChildCount(), 0);  // nothing before start-up

    ASSERT_FALSE(form->startCall({}, environment).has_value());
    QApplication::processEvents();
    EXPECT_EQ(openFiles(), (std::vector<std::string>{"", a, b}));
    EXPECT_EQ(form->ActiveMDIChild()->filePath, b);
}

TEST_F(StartUpTest, AHandedOverPrintClosesOnlyTheWindowItOpened) {
    store().writeBool("previousLaunches", true);
    const std::string a = question("A.mvq"), b = question("B.mvq");
    ASSERT_FALSE(start().has_value());
    form->openQuestionFile(a, false);
    CancelledPrinting printing;
    form->receiveHandOff(QByteArray::fromStdString(handOffEntry(printVerb, a)));
    form->receiveHandOff(QByteArray::fromStdString(handOffEntry(printVerb, b)));
    EXPECT_TRUE(processUntil([&] { return form->handOffQueue().idle(); }));
    EXPECT_EQ(printing.asked, 2);
    EXPECT_EQ(openFiles(), (std::vector<std::string>{"", a}));
}

// A document no road can open is named with the reason, the same on every
// road in, and nothing else happens: start-up runs on and the next entry of
// a later start is still carried out.
TEST_F(StartUpTest, EveryRoadInSaysWhyADocumentCannotBeOpened) {
    store().writeBool("previousLaunches", true);
    struct Road {
        const char* name;
        const char* extension;
        std::function<void(const QString&)> take;
    };
    TTest* lists = nullptr;
    std::optional<int> status;
    const Road roads[] = {
        {"command line", ".mvq",
         [&](const QString& name) {
             form = std::make_unique<TMainForm>(nullptr, &device, TMainForm::StartUp::byStartCall);
             status = form->startCall({false, std::string(openVerb), name.toStdString()}, environment);
         }},
        {"later start", ".mvq",
         [&](const QString& name) {
             form->receiveHandOff(QByteArray::fromStdString(handOffEntry(openVerb, name.toStdString())));
             EXPECT_TRUE(processUntil([&] { return form->handOffQueue().idle(); }));
         }},
        {"Open", ".mvq",
         [&](const QString& name) {
             dialogs.fileNameLists.push_back({name});
             form->FileOpen1Execute();
         }},
        {"list inspector's Open", ".mvl",
         [&](const QString& name) {
             dialogs.fileNameLists.push_back({name});
             lists->OpenTest();
         }},
        {"set conversion", ".mvs",
         [&](const QString& name) {
             dialogs.fileNames.push_back(name);
             lists->ConvertTesselFile1();
         }},
    };
    struct Case {
        const char* what;
        QString base;
        int textNumber;
    };
    const QString folder = QString::fromStdString(files.folder());
    const Case cases[] = {
        {"a name the stored texts cannot spell", folder + QString::fromUtf8("\u65e5\u672c"), 404},
        // A stored path reads a backslash as a separator: it would name
        // another file, and the question would open empty.
        {"a name holding a backslash", folder + "back\\slash", 404},
        {"a folder", folder + "folder", 407},
        {"a file that is not there", folder + "gone", 267},
    };
    for (const Case& c : cases) {
        for (const Road& road : roads) {
            const QString name = c.base + road.extension;
            const std::filesystem::path made(name.toStdString());
            if (c.textNumber == 404) std::ofstream(made) << "made";
            if (c.textNumber == 407) std::filesystem::create_directories(made);
            const bool commandLine = road.name == std::string("command line");
            if (commandLine) {
                TearDown();
            } else if (!lists) {
                TearDown();
                ASSERT_FALSE(start().has_value());
                lists = installListInspector(*form);
            }
            const int windows = form ? form->MDIChildCount() : 0;
            dialogs.shown.clear();
            road.take(name);
            QStringList warnings;
            for (const QString& shown : dialogs.shown)
                if (shown.startsWith("warning: ")) warnings << shown;
            ASSERT_FALSE(text(c.textNumber).empty());
            EXPECT_EQ(warnings, QStringList{"warning: " + platform::fromCp1252(text(c.textNumber)) + "\n" + name})
                << c.what << " by the " << road.name;
            EXPECT_EQ(form->MDIChildCount(), windows) << c.what << " by the " << road.name;
            if (commandLine) {
                EXPECT_FALSE(status.has_value()) << c.what;
            }
            if (c.textNumber == 404) std::filesystem::remove(made);
        }
        TearDown();
        lists = nullptr;
    }

    // A document of a kind a start cannot take is named as Open names it;
    // what later starts hand over at once is said at once, in one box.
    ASSERT_FALSE(start().has_value());
    const std::string notes = files.write("notes.txt", "notes"), question = this->question("Q.mvq");
    dialogs.shown.clear();
    form->receiveHandOff(QByteArray::fromStdString(handOffEntry(openVerb, notes)));
    form->receiveHandOff(QByteArray::fromStdString(handOffEntry(openVerb, files.file("gone.mvq"))));
    form->receiveHandOff(QByteArray::fromStdString(handOffEntry(openVerb, question)));
    EXPECT_TRUE(processUntil([&] { return form->handOffQueue().idle(); }));
    EXPECT_EQ(dialogs.shown, QStringList{"warning: " + platform::fromCp1252(text(268)) + "\n\n" +
                                         platform::fromCp1252(text(406)) + "\n" + QString::fromStdString(notes) +
                                         "\n\n" + platform::fromCp1252(text(267)) + "\n" +
                                         QString::fromStdString(files.file("gone.mvq"))});
    ASSERT_NE(form->ActiveMDIChild(), nullptr);
    EXPECT_EQ(form->ActiveMDIChild()->filePath, question);
}

// Many documents handed over at once that cannot be opened (a file
// manager's selection, or a flood of later starts) stop the author once:
// one box names the reason once with the documents under it, as many as
// fit, and every document that can be opened still is.
TEST_F(StartUpTest, ABurstOfRefusedEntriesGivesOneMessage) {
    store().writeBool("previousLaunches", true);
    ASSERT_FALSE(start().has_value());
    const std::string a = question("A.mvq"), b = question("B.mvq");
    std::vector<std::string> gone;
    for (int i = 0; i < 30; ++i) gone.push_back(files.file("gone" + std::to_string(i) + ".mvq"));
    const auto hand = [&](const std::string& path) {
        form->receiveHandOff(QByteArray::fromStdString(handOffEntry(openVerb, path)));
    };
    dialogs.shown.clear();
    hand(a);
    for (const std::string& path : gone) hand(path);
    hand(b);
    ASSERT_TRUE(processUntil([&] { return form->handOffQueue().idle(); }));
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.shown.join("\n---\n").toStdString();
    const QString shown = dialogs.shown.first();
    EXPECT_TRUE(shown.startsWith("warning: " + platform::fromCp1252(text(268)) + "\n\n" +
                                 platform::fromCp1252(text(267)) + "\n" + QString::fromStdString(gone[0]) + "\n"))
        << shown.toStdString();
    EXPECT_EQ(shown.count(platform::fromCp1252(text(267))), 1);
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8("\n\u2026"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QString::fromStdString(gone.back())));
    EXPECT_EQ(openFiles(), (std::vector<std::string>{"", a, b}));  // start-up's own blank question first
}

// The windows as start-up leaves them, made as the program makes them.

// The captions of the list inspector's Questions menu past its two commands.
QStringList offeredQuestions(const TTest& lists) {
    QStringList offered;
    for (const QAction* item : lists.QuestionsMenu->actions())
        if (!item->isSeparator() && item->objectName().isEmpty()) offered << item->text();
    return offered;
}

QAction* questionsMenuItem(const TTest& lists, const QString& caption) {
    for (QAction* item : lists.QuestionsMenu->actions())
        if (item->text() == caption) return item;
    return nullptr;
}

TEST_F(StartUpTest, TheQuestionsMenuOffersEachOpenQuestionTheListDoesNotHold) {
    store().writeBool("previousLaunches", true);
    ASSERT_FALSE(startAsTheProgram().has_value());
    ASSERT_NE(listInspector, nullptr);
    TMDIChild* blank = form->ActiveMDIChild();
    ASSERT_NE(blank, nullptr);
    listInspector->NewFile();
    const QString add = platform::fromCp1252(text(308)) + " ";
    EXPECT_EQ(offeredQuestions(*listInspector), QStringList{});

    // A question opened while the list is current.
    const std::string capitals = question("Capitals.mvq");
    dialogs.fileNameLists.push_back({QString::fromStdString(capitals)});
    form->FileOpen1Execute();
    ASSERT_EQ(form->ActiveMDIChild()->filePath, capitals);
    EXPECT_EQ(offeredQuestions(*listInspector), QStringList{add + "Capitals"});

    // The start's blank question saved under a name of its own.
    form->mdiArea->setActiveSubWindow(blank->subWindow());
    dialogs.fileNames.push_back(QString::fromStdString(files.file("Rivers.mvq")));
    form->FileSaveAs1->trigger();
    ASSERT_EQ(blank->filePath, files.file("Rivers.mvq"));
    EXPECT_EQ(offeredQuestions(*listInspector), (QStringList{add + "Rivers", add + "Capitals"}));

    // Once added, a question is offered no more, and nothing asks whether
    // to add it again.
    QAction* addCapitals = questionsMenuItem(*listInspector, add + "Capitals");
    ASSERT_NE(addCapitals, nullptr);
    dialogs.shown.clear();
    addCapitals->trigger();
    QApplication::processEvents();
    const References& refs = listInspector->lists.table[0].refs;
    EXPECT_EQ(std::count_if(refs.begin(), refs.end(),
                            [&](const std::string& ref) { return getTagText(ref, "mvFileAbs") == capitals; }),
              1);
    EXPECT_EQ(offeredQuestions(*listInspector), QStringList{add + "Rivers"});
    EXPECT_EQ(dialogs.shown, QStringList{});
}

TEST_F(StartUpTest, ShowAdvancedOptionsReachesTheListInspector) {
    ASSERT_FALSE(startAsTheProgram().has_value());  // a first start: advanced options off
    ASSERT_NE(listInspector, nullptr);
    const char* const advancedControls[] = {"SelectCategoriesLabel",  "SelectedCategories", "BankPasswordLabel",
                                            "BankPassword",           "OutputOptionsButton", "ShowFeedback",
                                            "UseMinimumAsPercentageBaseline", "VerboseResults"};
    QTabWidget* listPages = listInspector->TestPages;
    QTabWidget* propertyPages = Inspector->Pages;
    const int categoriesTab = listPages->indexOf(listInspector->findChild<QWidget*>("CategoriesPage"));
    const int questionsTab = listPages->indexOf(listInspector->findChild<QWidget*>("ListPage"));
    ASSERT_GE(categoriesTab, 0);
    ASSERT_GE(questionsTab, 0);
    const auto expectShown = [&](bool shown, const char* when) {
        for (const char* name : advancedControls) {
            const QWidget* control = listInspector->findChild<QWidget*>(name);
            ASSERT_NE(control, nullptr) << name;
            EXPECT_EQ(!control->isHidden(), shown) << name << " " << when;
        }
        EXPECT_EQ(listPages->isTabVisible(categoriesTab), shown) << when;
    };
    expectShown(false, "at a first start");

    // Options > Show Advanced Options, with other pages in front of both windows.
    for (const bool shown : {true, false}) {
        listPages->setCurrentIndex(listPages->indexOf(listInspector->findChild<QWidget*>("ResultsPage")));
        propertyPages->setCurrentIndex(TInspector::alignPage);
        form->ShowAdvancedOptions->trigger();
        ASSERT_EQ(form->advancedOptions, shown);
        const char* when = shown ? "shown" : "hidden again";
        expectShown(shown, when);
        EXPECT_EQ(listPages->currentIndex(), questionsTab) << when;
        EXPECT_EQ(propertyPages->currentIndex(), TInspector::questionPage) << when;
    }
}

TEST_F(StartUpTest, TheGridBoxesShowTheStoredGridOptions) {
    {
        auto s = store();
        s.writeBool("previousLaunches", true);
        s.writeBool("ShowGrid", true);
        s.writeBool("SnapToGrid", true);
    }
    ASSERT_FALSE(startAsTheProgram().has_value());
    ASSERT_NE(form->ActiveMDIChild(), nullptr);
    auto* showGrid = Inspector->findChild<QCheckBox*>("ShowGrid");
    auto* snapToGrid = Inspector->findChild<QCheckBox*>("SnapToGrid");
    ASSERT_TRUE(showGrid && snapToGrid);
    EXPECT_TRUE(showGrid->isChecked());
    EXPECT_TRUE(snapToGrid->isChecked());
    EXPECT_TRUE(form->gridShown());
    EXPECT_TRUE(form->snappingToGrid());

    // The author's first click on each box turns its option off.
    Inspector->Pages->setCurrentIndex(TInspector::alignPage);
    showGrid->click();
    snapToGrid->click();
    EXPECT_FALSE(showGrid->isChecked());
    EXPECT_FALSE(snapToGrid->isChecked());
    EXPECT_FALSE(form->gridShown());
    EXPECT_FALSE(form->snappingToGrid());
    EXPECT_FALSE(form->settings().readBool("ShowGrid", true));
    EXPECT_FALSE(form->settings().readBool("SnapToGrid", true));
}

// The hint time reaches every hint: the property window's tabs (a tab bar
// shows its tabs' hints itself) and the controls of a window opened later.
TEST_F(StartUpTest, EveryHintOfTheEditorStaysSevenSeconds) {
    store().writeBool("previousLaunches", true);
    ASSERT_FALSE(startAsTheProgram().has_value());
    QTabBar* tabs = Inspector->Pages->tabBar();
    int tab = 0;
    while (tab < tabs->count() && tabs->tabToolTip(tab).isEmpty()) ++tab;
    ASSERT_LT(tab, tabs->count()) << "a tab with a hint";
    const ShownHint onTab = restPointerOn(tabs, tabs->tabRect(tab).center());
    EXPECT_EQ(onTab.text, tabs->tabToolTip(tab));
    EXPECT_EQ(onTab.staysMs, 7000);

    TMDIChild* later = form->openBlankQuestion();
    ASSERT_NE(later, nullptr);
    later->CreateNewButton();
    QWidget* button = later->buttonSlots[0] ? later->buttonSlots[0]->frame : nullptr;
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->toolTip().isEmpty());
    const ShownHint onButton = restPointerOn(button, button->rect().center());
    EXPECT_EQ(onButton.text, button->toolTip());
    EXPECT_EQ(onButton.staysMs, 7000);
}

// The page's answer buttons, answer fields and drag items show their names
// themselves as soon as the pointer moves over them in design: those hints
// stay as long as every other hint.
TEST_F(StartUpTest, TheHintsOfThePagesObjectsStaySevenSecondsToo) {
    // The shipped button pictures, which give a button its size.
    const std::filesystem::path shipped = QCoreApplication::applicationDirPath().toStdString() + "/Buttons";
    for (const auto& picture : std::filesystem::directory_iterator(shipped))
        if (picture.is_regular_file())
            std::filesystem::copy_file(picture.path(), programDir.path / "Buttons" / picture.path().filename());
    store().writeBool("previousLaunches", true);
    ASSERT_FALSE(startAsTheProgram().has_value());
    struct Case {
        const char* what;
        std::function<QWidget*(TMDIChild&)> create;
        const char* leftTag;
        const char* topTag;
    };
    const Case cases[] = {
        {"answer button", [](TMDIChild& page) {
             page.CreateNewButton();
             return page.buttonSlots[0] ? static_cast<QWidget*>(page.buttonSlots[0]->frame) : nullptr;
         }, "buttonLeft", "buttonTop"},
        {"answer field", [](TMDIChild& page) {
             page.CreateNewTextField();
             return page.fieldSlots[0] ? static_cast<QWidget*>(page.fieldSlots[0]->frame) : nullptr;
         }, "FieldLeft", "FieldTop"},
        {"drag item", [](TMDIChild& page) {
             page.CreateNewDrag();
             return page.dragSlots[0] ? static_cast<QWidget*>(page.dragSlots[0]->frame) : nullptr;
         }, "DragLeft", "DragTop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMDIChild* page = form->openBlankQuestion();
        ASSERT_NE(page, nullptr);
        QWidget* object = c.create(*page);
        ASSERT_NE(object, nullptr);
        // Near the page's corner, which the smallest screen still shows.
        page->changeSetting(c.leftTag, "40");
        page->changeSetting(c.topTag, "40");
        page->deselectAll();
        QToolTip::hideText();
        ASSERT_TRUE(processUntil([] { return !QToolTip::isVisible(); }));
        // The pointer moved onto the object and over it, through the main
        // window.
        const QPoint at = object->mapTo(form.get(), object->rect().center());
        ASSERT_EQ(form->childAt(at), object);
        QTest::mouseMove(form->windowHandle(), at - QPoint(3, 3));
        QTest::mouseMove(form->windowHandle(), at);
        const ShownHint hint = shownHint();
        EXPECT_FALSE(hint.text.isEmpty());
        EXPECT_EQ(hint.staysMs, 7000);
        page->close();
    }
}

// A tab's hint belongs to its tab: the pointer moved onto another tab takes
// it away, with nothing else due that could (the hints here wait and stay
// far longer than the test).
TEST_F(StartUpTest, ATabsHintGoesWhenThePointerMovesOntoAnotherTab) {
    store().writeBool("previousLaunches", true);
    ASSERT_FALSE(startAsTheProgram().has_value());
    setHintTimings(nullptr, 600000, 600000);
    QTabBar* tabs = Inspector->Pages->tabBar();
    ASSERT_TRUE(tabs->isVisible());
    int tab = 0;
    while (tab < tabs->count() && tabs->tabToolTip(tab).isEmpty()) ++tab;
    ASSERT_LT(tab, tabs->count()) << "a tab with a hint";
    const int other = tab + 1 < tabs->count() ? tab + 1 : tab - 1;
    ASSERT_GE(other, 0);
    QWindow* window = tabs->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    // The pointer moved onto a tab and over it.
    const auto pointerTo = [&](int n) {
        const QPoint at = tabs->mapTo(tabs->window(), tabs->tabRect(n).center());
        QTest::mouseMove(window, at - QPoint(2, 0));
        QTest::mouseMove(window, at);
    };
    pointerTo(tab);
    ASSERT_EQ(restPointerOn(tabs, tabs->tabRect(tab).center()).text, tabs->tabToolTip(tab));
    pointerTo(other);
    EXPECT_TRUE(processUntil([&] { return shownHint().text != tabs->tabToolTip(tab); }));
}

TEST_F(StartUpTest, StartUpInstallsTheHintHandlerAndTheHintTimes) {
    store().writeBool("previousLaunches", true);
    ASSERT_FALSE(startAsTheProgram().has_value());
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 2000);
    TMDIChild* question = form->ActiveMDIChild();
    ASSERT_NE(question, nullptr);
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             form->PlayButton, Inspector->findChild<QCheckBox*>("ShowGrid"), listInspector->TestName, question})
        EXPECT_EQ(control->toolTipDuration(), 7000) << control->objectName().toStdString();

    // A hint the language file numbers becomes the key Tell Me speaks.
    const QString tip = form->PlayButton->statusTip();
    ASSERT_FALSE(tip.isEmpty());
    form->hintTexts[5] = "Play|" + platform::toCp1252(tip);
    form->lastAudioKey.clear();
    QStatusTipEvent hovered(tip);
    QApplication::sendEvent(form->PlayButton, &hovered);
    EXPECT_EQ(form->lastAudioKey, "Hint5");
}

// A list build works from start to end on the list it began with. A list a
// later start hands over through the editor's own socket while the build
// asks for its file name takes no part in it: it is opened once the build
// has ended, unchanged.
TEST_F(StartUpTest, AListHandedOverWhileABuildAsksWaitsForTheBuild) {
    store().writeBool("previousLaunches", true);
    ASSERT_FALSE(start().has_value());
    TTest* lists = installListInspector(*form);
    const std::string own = listFile("Own.mvl", "Own", question("Q1.mvq"));
    const std::string handed = listFile("Handed.mvl", "Handed", question("Q2.mvq"));
    const std::string handedBytes = TestDir::read(handed);
    lists->openListFile(own, "x");
    ASSERT_EQ(lists->lists.current, 0);
    const TestDir runtime;
    platform::SingleInstance running("mve", QString::fromStdString(runtime.path.string()));
    ASSERT_EQ(running.start({}), platform::SingleInstance::Role::first);
    QObject::connect(&running, &platform::SingleInstance::received, form.get(), &TMainForm::receiveHandOff);

    dialogs.fileNames = {QString::fromStdString(files.file("Own bank"))};
    dialogs.answers = {Answer::yes};  // built without the program folder's pictures, which are not there
    bool delivered = false;
    dialogs.onShow = [&](QWidget*) {
        if (delivered || !dialogs.shown.last().startsWith("save: ")) return;
        delivered = true;
        // Until the editor would have carried it out, were it free to.
        EXPECT_TRUE(handOverHere(running.socketPath(), QByteArray::fromStdString(handOffEntry(openVerb, handed)),
                                 [&] { return !form->handOffQueue().gathering(); }));
        EXPECT_EQ(lists->lists.count(), 1);
    };
    CreateBank(*lists);
    dialogs.onShow = nullptr;
    ASSERT_TRUE(delivered);
    const BankContents bank = readBankHeader(files.file("Own bank.mvb"));
    ASSERT_TRUE(bank.ok) << dialogs.shown.join("\n---\n").toStdString();
    EXPECT_EQ(getTagText(getTag(bank.header, "testList"), "TestName"), "Own");

    ASSERT_TRUE(processUntil([&] { return form->handOffQueue().idle(); }));
    ASSERT_EQ(lists->lists.count(), 2);
    EXPECT_EQ(lists->lists.current, 1);
    const ListSlot& opened = lists->lists.table[1];
    EXPECT_EQ(opened.path, handed);
    EXPECT_EQ(opened.changeCount, 0);
    // The build's dates went into its own list alone.
    const std::string written = getTag(defaultListMarkup(form->uiTexts), "creationdate");
    EXPECT_NE(getTag(lists->lists.table[0].markup, "creationdate"), written);
    EXPECT_EQ(getTag(opened.markup, "creationdate"), written);
    EXPECT_EQ(TestDir::read(handed), handedBytes);
}

// Two questions and a list typed into the toolkit's own Open dialog, in
// any order: the questions open in that order and the list inspector shows
// the list on its first page, though the dialog's filter shows questions
// only.
TEST_F(StartUpTest, OpenTakesAListTypedBesideQuestionsInAnyOrder) {
    store().writeBool("previousLaunches", true);
    ASSERT_FALSE(startAsTheProgram().has_value());
    const std::string q1 = question("q1.mvq"), q2 = question("q2.mvq");
    const std::string list = listFile("t4.mvl", "T4", q1);
    form->lastQuestionDir = files.folder();
    for (const char* typed :
         {R"("t4.mvl" "q1.mvq" "q2.mvq")", R"("q1.mvq" "t4.mvl" "q2.mvq")", R"("q1.mvq" "q2.mvq" "t4.mvl")"}) {
        SCOPED_TRACE(typed);
        form->mdiArea->closeAllSubWindows();
        ASSERT_TRUE(listInspector->CloseFile());
        listInspector->hide();
        platform::setDialogs(nullptr);
        WhileModal author([&](QWidget* shown) {
            auto* nameBox = shown->findChild<QLineEdit*>("fileNameEdit");
            auto* folder = shown->findChild<QFileSystemModel*>();
            EXPECT_TRUE(nameBox && folder);
            if (!nameBox || !folder) return dismiss(shown);
            // Typed once the dialog shows the folder's questions, as the
            // author sees them.
            const QModelIndex shownFolder = folder->index(QString::fromStdString(files.path.string()));
            EXPECT_TRUE(processUntil([&] { return folder->rowCount(shownFolder) >= 2; }));
            // Typed into the name box as the author does, with the focus
            // there: a box without it takes the names of the files its
            // typing picks in the list instead.
            shown->activateWindow();
            QWindow* dialogWindow = shown->windowHandle();
            QTest::mouseClick(dialogWindow, Qt::LeftButton, Qt::NoModifier,
                              nameBox->mapTo(shown, nameBox->rect().center()));
            EXPECT_TRUE(processUntil([&] { return nameBox->hasFocus(); }));
            for (const char* key = typed; *key; ++key) QTest::keyClick(dialogWindow, *key);
            {
                // A box the dialog might show to refuse a name is answered.
                WhileModal refused([](QWidget* box) {
                    ADD_FAILURE() << "the dialog refused the names";
                    dismiss(box);
                });
                QTest::keyClick(dialogWindow, Qt::Key_Return);
            }
            if (shown->isVisible()) {
                ADD_FAILURE() << "the dialog took no files: " << nameBox->text().toStdString();
                dismiss(shown);
            }
        });
        form->FileOpen1->trigger();
        platform::setDialogs(&dialogs);
        ASSERT_TRUE(author.acted);
        EXPECT_EQ(openQuestionFiles(), (std::vector<std::string>{q1, q2}));
        EXPECT_TRUE(listShown(list));
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join("\n").toStdString();
    }
}

// A name holding a double quote, typed into the save dialog of a question
// window or of the list inspector, is the name written, in the folder
// typed or shown, its extension added when it has none; one that cannot be
// stored is refused naming it. No other file is written.
TEST_F(StartUpTest, SaveAsWritesANameHoldingAQuoteAsTyped) {
    store().writeBool("previousLaunches", true);
    ASSERT_FALSE(startAsTheProgram().has_value());
    const QString refusal = platform::fromCp1252(form->uiText(404));
    const auto startIn = [this](const std::string& folder) { form->lastQuestionDir = folder; };
    {
        SCOPED_TRACE("question");
        TMDIChild* window = form->openQuestionFile("", false);
        ASSERT_NE(window, nullptr);
        const TestDir questions;
        saveUnderNamesHoldingAQuote(dialogs, questions, ".mvq", startIn, [&] { window->SaveAs1->trigger(); }, refusal);
    }
    {
        SCOPED_TRACE("list");
        ASSERT_NE(listInspector, nullptr);
        listInspector->NewFile();
        const TestDir lists;
        saveUnderNamesHoldingAQuote(dialogs, lists, ".mvl", startIn, [&] { listInspector->SaveListAs->trigger(); },
                                    refusal);
    }
}

// A name holding a double quote, typed into the save dialog of a question
// window or of the list inspector, stays the name saved whatever the author
// then does in the dialog's list: the folder gone into holds it, a file
// picked instead is the one replaced.
TEST_F(StartUpTest, SaveAsKeepsANameHoldingAQuoteThroughTheList) {
    store().writeBool("previousLaunches", true);
    ASSERT_FALSE(startAsTheProgram().has_value());
    const auto startIn = [this](const std::string& folder) { form->lastQuestionDir = folder; };
    {
        SCOPED_TRACE("question");
        TMDIChild* window = form->openQuestionFile("", false);
        ASSERT_NE(window, nullptr);
        const TestDir questions;
        saveAfterWorkingTheList(dialogs, questions, ".mvq", startIn, [&] { window->SaveAs1->trigger(); });
    }
    {
        SCOPED_TRACE("list");
        ASSERT_NE(listInspector, nullptr);
        listInspector->NewFile();
        const TestDir lists;
        saveAfterWorkingTheList(dialogs, lists, ".mvl", startIn, [&] { listInspector->SaveListAs->trigger(); });
    }
}

// A pick in the toolkit's own Open dialog is taken as the list shows it,
// whatever the name box can spell: a question whose name holds quotes
// opens by a click and Open, by a double-click, picked with Ctrl beside
// another, and picked after a name typed; a folder picked after a file,
// then Open, goes into the folder.
TEST_F(StartUpTest, OpenTakesWhatIsPickedInTheListWhateverItsName) {
    store().writeBool("previousLaunches", true);
    ASSERT_FALSE(startAsTheProgram().has_value());
    const char* quotedName = R"(say "hi".mvq)";
    const std::string quoted = question(quotedName), other = question("other.mvq"), inner = files.file("inner");
    std::filesystem::create_directories(inner);
    struct Pick {
        const char* name;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    struct Case {
        const char* how;
        const char* typed;  // into the name box before the picks
        std::vector<Pick> picks;
        bool doubleClickLast;             // else the Open button after the picks
        std::vector<std::string> opened;  // none: the dialog stays, in the folder
    };
    const Case cases[] = {
        {"a click and Open", "", {{quotedName}}, false, {quoted}},
        {"a double-click", "", {{quotedName}}, true, {quoted}},
        {"picked with Ctrl beside another", "", {{"other.mvq"}, {quotedName, Qt::ControlModifier}}, false,
         {other, quoted}},
        {"picked after a name typed", R"("other.mvq")", {{quotedName}}, false, {quoted}},
        {"a folder picked after a file", "", {{quotedName}, {"inner"}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        form->mdiArea->closeAllSubWindows();
        form->lastQuestionDir = files.folder();
        QString folderShown;
        platform::setDialogs(nullptr);
        WhileModal author([&](QWidget* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            auto* folder = shown->findChild<QFileSystemModel*>();
            auto* nameBox = shown->findChild<QLineEdit*>("fileNameEdit");
            auto* buttons = shown->findChild<QDialogButtonBox*>("buttonBox");
            // The view the dialog shows: its list, or its table of details.
            QAbstractItemView* view = nullptr;
            for (auto* each : shown->findChildren<QAbstractItemView*>())
                if ((each->objectName() == "listView" || each->objectName() == "treeView") && each->isVisible())
                    view = each;
            EXPECT_TRUE(dialog && folder && nameBox && buttons && view);
            if (!dialog || !folder || !nameBox || !buttons || !view) return dismiss(shown);
            const QModelIndex shownFolder = folder->index(QString::fromStdString(files.path.string()));
            EXPECT_TRUE(processUntil([&] { return folder->rowCount(shownFolder) >= 3; }));
            shown->activateWindow();
            QWindow* window = shown->windowHandle();
            const auto click = [&](QWidget* on, const QRect& area, Qt::KeyboardModifiers modifiers, bool twice) {
                const QPoint at = on->mapTo(shown, area.center());
                if (twice) QTest::mouseDClick(window, Qt::LeftButton, modifiers, at);
                else QTest::mouseClick(window, Qt::LeftButton, modifiers, at);
            };
            if (*c.typed) {
                click(nameBox, nameBox->rect(), Qt::NoModifier, false);
                EXPECT_TRUE(processUntil([&] { return nameBox->hasFocus(); }));
                for (const char* key = c.typed; *key; ++key) QTest::keyClick(window, *key);
            }
            for (size_t i = 0; i < c.picks.size(); ++i) {
                const Pick& pick = c.picks[i];
                const QModelIndex item = folder->index(QString::fromStdString(files.file(pick.name)));
                EXPECT_TRUE(processUntil([&] { return view->viewport()->rect().contains(view->visualRect(item)); }));
                const bool last = i + 1 == c.picks.size();
                // A box the dialog might show to refuse the pick is answered.
                WhileModal refused([](QWidget* box) {
                    ADD_FAILURE() << "the dialog refused the pick";
                    dismiss(box);
                });
                click(view->viewport(), view->visualRect(item), pick.modifiers, last && c.doubleClickLast);
                if (last && !c.doubleClickLast) {
                    QPushButton* open = buttons->button(QDialogButtonBox::Open);
                    EXPECT_TRUE(open && open->isEnabled());
                    if (open) click(open, open->rect(), Qt::NoModifier, false);
                }
            }
            if (c.opened.empty()) {
                folderShown = dialog->directory().absolutePath();
                return dismiss(shown);
            }
            if (shown->isVisible()) {
                ADD_FAILURE() << "the dialog took no files: " << nameBox->text().toStdString();
                dismiss(shown);
            }
        });
        form->FileOpen1->trigger();
        platform::setDialogs(&dialogs);
        ASSERT_TRUE(author.acted);
        EXPECT_EQ(openQuestionFiles(), c.opened);
        if (c.opened.empty()) {
            EXPECT_EQ(folderShown, QString::fromStdString(inner));
        }
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join("\n").toStdString();
    }
}

// A file manager starts the editor once per chosen file. Whether the
// editor runs already or the first of those starts starts it, the
// questions open and the list inspector shows the list, whatever the
// order.
TEST_F(StartUpTest, AListHandedOverWithQuestionsIsOpenAndShown) {
    store().writeBool("previousLaunches", true);
    const std::string q1 = question("q1.mvq"), q2 = question("q2.mvq");
    const std::vector<std::vector<std::string>> orders{{"t4.mvl", "q1.mvq", "q2.mvq"},
                                                       {"q1.mvq", "t4.mvl", "q2.mvq"},
                                                       {"q1.mvq", "q2.mvq", "t4.mvl"}};
    for (const bool running : {true, false})
        for (const std::vector<std::string>& order : orders) {
            SCOPED_TRACE((running ? "running: " : "first start: ") + order[0] + " " + order[1] + " " + order[2]);
            makeAsTheProgram();
            const std::string list = listFile("t4.mvl", "T4", q1);
            CommandLine first;
            if (running) {
                ASSERT_FALSE(form->startCall({}, environment).has_value());
            } else {
                first = parseCommandLine({std::string(openVerb), files.file(order[0])});
            }
            for (size_t i = running ? 0 : 1; i < order.size(); ++i)
                form->receiveHandOff(QByteArray::fromStdString(handOffEntry(openVerb, files.file(order[i]))));
            if (!running) {
                ASSERT_FALSE(form->startCall(first, environment).has_value());
            }
            ASSERT_TRUE(processUntil([&] { return form->handOffQueue().idle(); }));
            EXPECT_EQ(openQuestionFiles(), (std::vector<std::string>{q1, q2}));
            EXPECT_TRUE(listShown(list));
            TearDown();
        }
}

// What later starts hand over while a real dialog of the editor waits. The
// editor listens on a socket of the test's own, as the program does.
class HandedOverWhileWaiting : public StartUpTest {
protected:
    void listen() {
        ASSERT_EQ(running.start({}), platform::SingleInstance::Role::first);
        form->listenForHandOffs(running);
    }
    // Hands `document` over through the socket, as a later start does, and
    // runs the event loop until the editor would have carried it out, were
    // it free to.
    void handOver(const std::string& document) {
        EXPECT_TRUE(handOverHere(running.socketPath(), QByteArray::fromStdString(handOffEntry(openVerb, document)),
                                 [&] { return !form->handOffQueue().gathering(); }));
    }
    // The editor started as it is after its first run, listening, with the
    // author's own question open and active.
    void startWithOwnQuestion() {
        store().writeBool("previousLaunches", true);
        ASSERT_FALSE(start().has_value());
        listen();
        ownWindow = form->openQuestionFile(own, false);
        ASSERT_NE(ownWindow, nullptr);
    }
    TMDIChild* windowOf(const std::string& path) const {
        for (int i = 0; i < form->MDIChildCount(); ++i)
            if (form->MDIChildren(i)->filePath == path) return form->MDIChildren(i);
        return nullptr;
    }

    const TestDir runtime;
    platform::SingleInstance running{"mve", QString::fromStdString(runtime.path.string())};
    const std::string own = question("Own.mvq"), handed = question("Handed.mvq");
    TMDIChild* ownWindow = nullptr;
};

// A start-up box that has ended, and the splash's pass of the event loop
// after it, let no handed-over document in: it waits for start-up to be
// done. Here start-up ends the editor, for want of a language file.
TEST_F(HandedOverWhileWaiting, ADocumentHandedOverDuringAStartUpBoxWaitsForStartUp) {
    std::filesystem::remove_all(programDir.path / "EdLang");
    form = std::make_unique<TMainForm>(nullptr, &device, TMainForm::StartUp::byStartCall);
    listen();
    platform::setDialogs(nullptr);
    WhileModal author([&](QWidget* shown) {
        handOver(handed);
        dismiss(shown, QMessageBox::Ok);
    });
    const std::optional<int> status = form->startCall({}, environment);
    platform::setDialogs(&dialogs);
    ASSERT_TRUE(author.acted);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(openFiles().empty());
}

// The colour goes to the question whose property it is: a question handed
// over while the colour dialog waits is opened afterwards, unchanged.
TEST_F(HandedOverWhileWaiting, AQuestionHandedOverWhileTheColourDialogWaitsTakesNoColour) {
    ASSERT_NO_FATAL_FAILURE(startWithOwnQuestion());
    ASSERT_EQ(Inspector->shownWindow, ownWindow);
    setColourPicker({});  // the real colour dialog
    auto* colour = Inspector->findChild<QPushButton*>("bgColour");
    ASSERT_NE(colour, nullptr);
    WhileModal author([&](QWidget* shown) {
        handOver(handed);
        EXPECT_EQ(openFiles(), (std::vector<std::string>{"", own}));
        auto* dialog = qobject_cast<QColorDialog*>(shown);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return dismiss(shown);
        dialog->setCurrentColor(QColor(0, 0, 255));
        dialog->accept();
    });
    colour->click();
    ASSERT_TRUE(author.acted);
    EXPECT_EQ(getTag(ownWindow->settingsMarkup, "bgColour"), "clBlue");
    EXPECT_TRUE(ownWindow->modified());

    ASSERT_TRUE(processUntil([&] { return form->handOffQueue().idle(); }));
    ASSERT_EQ(openFiles(), (std::vector<std::string>{"", own, handed}));
    const TMDIChild* handedWindow = windowOf(handed);
    ASSERT_NE(handedWindow, nullptr);
    EXPECT_FALSE(handedWindow->modified());
    EXPECT_NE(getTag(handedWindow->settingsMarkup, "bgColour"), "clBlue");
}

// Cheat shows the answers for a while and then passes over the input that
// came meanwhile, running the event loop: a question handed over then opens
// once the author's own answers are back.
TEST_F(HandedOverWhileWaiting, AQuestionHandedOverWhileCheatShowsTheAnswersOpensAfterIt) {
    ASSERT_NO_FATAL_FAILURE(startWithOwnQuestion());
    ownWindow->PlayClick();
    const std::function<void(int)> savedWait = std::exchange(TMDIChild::cheatWait, [&](int) {
        handOver(handed);
        EXPECT_EQ(openFiles(), (std::vector<std::string>{"", own}));
    });
    ownWindow->Cheat1->trigger();
    TMDIChild::cheatWait = savedWait;
    EXPECT_EQ(openFiles(), (std::vector<std::string>{"", own}));
    ASSERT_TRUE(processUntil([&] { return form->handOffQueue().idle(); }));
    EXPECT_EQ(openFiles(), (std::vector<std::string>{"", own, handed}));
}

// File > Exit asks about a changed question; a question handed over while
// it asks was told it arrived, so the editor does not end: it opens the
// question and keeps the changed one as it was. Once the editor has
// closed, a later start is refused, so that it says it failed.
TEST_F(HandedOverWhileWaiting, AQuestionHandedOverWhileExitAsksKeepsTheEditorOpen) {
    ASSERT_NO_FATAL_FAILURE(startWithOwnQuestion());
    ownWindow->changeSetting("bgColour", "clBlue");
    ASSERT_TRUE(ownWindow->modified());
    platform::setDialogs(nullptr);
    {
        WhileModal author([&](QWidget* shown) {
            handOver(handed);
            dismiss(shown, QMessageBox::No);  // not saved
        });
        form->FileExit1->trigger();
        ASSERT_TRUE(author.acted);
    }
    ASSERT_TRUE(processUntil([&] { return form->handOffQueue().idle(); }));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(openFiles(), (std::vector<std::string>{"", own, handed}));
    EXPECT_TRUE(ownWindow->modified());

    // Asked again, and now the editor ends.
    {
        WhileModal author([&](QWidget* shown) { dismiss(shown, QMessageBox::No); });
        form->FileExit1->trigger();
        EXPECT_TRUE(author.acted);
    }
    platform::setDialogs(&dialogs);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(handOverAnswer(running.socketPath(), QByteArray::fromStdString(handOffEntry(openVerb, handed))), '\x15');
}

}  // namespace
