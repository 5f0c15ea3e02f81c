// The builder's program shell on a program folder and settings of the
// test's own: start-up with the screen and the file-type answer given by
// the test, the steps that end it, the sets it shows, later starts' sets,
// the close query, the language files and their menu, the menu commands,
// help and the tutorial, and the keys F1, F2 and F3.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScreen>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTest>
#include <QTextBrowser>
#include <QThread>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "../support/BuilderStartFixture.h"
#include "../support/HandOffSocket.h"
#include "../support/HelpLinks.h"
#include "../support/ProgramEnvironment.h"
#include "../support/RecordingDesktopServices.h"
#include "../support/RecordingMediaDevice.h"
#include "../support/RecordingPrograms.h"
#include "../support/ScopedEnv.h"
#include "../support/ScriptedDialogs.h"
#include "../support/ShownHint.h"
#include "../support/WaitUntil.h"
#include "../support/WhileModal.h"
#include "../unit/testdir.h"
#include "builder/Tessel.h"
#include "builder/setMarkup.h"
#include "builder/setQuestions.h"
#include "builder/shellTexts.h"
#include "builder/setTexts.h"
#include "platform/CommandScope.h"
#include "platform/Paths.h"
#include "platform/Printing.h"
#include "export/bank.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "shared/programStart.h"
#include "shared/setFile.h"
#include "sharedui/aboutWindow.h"
#include "sharedui/helpViewer.h"
#include "sharedui/nodeTree.h"
#include "sharedui/startUpEnvironment.h"

namespace fs = std::filesystem;

namespace {

using platform::Answer;

// Print dialogs answered as an author would, the printer sent to a PDF file.
class PdfPrinting : public platform::PrintDialogs {
public:
    PdfPrinting() { platform::setPrintDialogs(this); }
    ~PdfPrinting() override { platform::setPrintDialogs(nullptr); }
    bool pageSetup(QWidget*, QPrinter&) override {
        ++setups;
        return true;
    }
    bool print(QWidget*, QPrinter& printer) override {
        ++prints;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return confirm;
    }
    std::string pdf;
    bool confirm = true;
    int setups = 0, prints = 0;
};

// Every file under a folder with its bytes, to see that nothing changed.
std::map<std::string, std::string> contentsOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[fs::relative(entry.path(), folder).string()] =
            entry.is_regular_file() ? TestDir::read(entry.path().string()) : std::string("<folder>");
    return files;
}

class TesselShell : public BuilderStartFixture {
public:
    platform::SettingsStore store() const {
        return platform::SettingsStore("Harvel", "HarvelMorvaneTL", QString::fromStdString(settingsDir.path.string()));
    }
    // A builder that has run before: its first-launch page and file-type
    // question are behind it.
    void ranBefore() {
        platform::SettingsStore s = store();
        s.writeBool("firstLaunch", false);
        s.writeBool("registryWarningNeeded", false);
    }
    std::optional<int> start(const CommandLine& commandLine = {}) {
        tessel = std::make_unique<TTessel>(nullptr, &device);
        return tessel->startCall(commandLine, environment);
    }
    // A start of the builder later than the first, as the program ends one.
    std::optional<int> restart(const CommandLine& commandLine = {}) {
        tessel.reset();
        closeHelpViewer();
        dialogs.shown.clear();
        return start(commandLine);
    }
    static CommandLine opening(const std::string& document, const std::string& verb = "openShellCall") {
        return {false, verb, document};
    }
    // A set file named `file` in the test's folder, its test named `name`.
    std::string setFile(const std::string& file, const std::string& name, int version = 1) {
        std::string markup = setTagText(defaultSetMarkup(), "TestName", name);
        if (version != 1) markup = setTag(markup, "version", std::to_string(version));
        QuestionRow row;
        row[0] = row[1] = defaultQuestionMarkup();
        markup = setTag(markup, "questionFiles", questionFilesText(row));
        const std::string path = files.file(file);
        EXPECT_EQ(writeKindFile(path, setFileText(markup)), 1);
        return path;
    }
    std::string text(int n) const { return tessel->text(n); }
    QString shown(int n) const { return platform::fromCp1252(text(n)); }

    // The sets on show, in slot order: each test's name, "+" when its node
    // is expanded, "*" on the current one.
    std::string setsShown() const {
        std::string out;
        for (int slot = 0; tessel->sets.inUse(slot); ++slot) {
            std::string name = getTagText(tessel->sets.slot(slot).setMarkup, "TestName");
            if (name == "0") name = "new";
            out += (out.empty() ? "" : " ") + name;
            if (QTreeWidgetItem* root = tessel->rootNode(slot); root && root->isExpanded()) out += "+";
            if (slot == tessel->sets.currentSet) out += "*";
        }
        return out.empty() ? "none" : out;
    }
    bool anyWindowShown() const {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) return true;
        return false;
    }

    TestDir files;
};

// ---------------------------------------------------------------------------
// Start-up

TEST_F(TesselShell, StartUpShowsTheSetsItShouldAndTheFirstLaunchPage) {
    struct Case {
        std::string name;
        std::function<void(TesselShell&)> prepare;
        std::function<CommandLine(TesselShell&)> commandLine;
        std::string sets;          // as setsShown() gives them
        std::string helpPage;      // the page on show afterwards
        int dialogsShown;
    };
    const auto lastFiles = [](const std::string& record) {
        return [record](TesselShell& t) {
            t.ranBefore();
            std::string stored = record;
            for (const char* name : {"A", "B", "C"}) {
                const std::string token = std::string("@") + name;
                for (size_t at; (at = stored.find(token)) != std::string::npos;)
                    stored.replace(at, token.size(), t.setFile(std::string(name) + ".mvs", std::string("Set ") + name));
            }
            t.store().writeString("lastFiles", stored);
        };
    };
    const auto plain = [](TesselShell&) { return CommandLine{}; };
    const auto commandLine = [](const char* file, const char* verb) {
        return [file, verb](TesselShell& t) {
            const std::string path = t.setFile("C.mvs", "Set C");
            const std::string named = t.files.file(file);
            if (named != path) fs::rename(path, named);
            return opening(named, verb);
        };
    };
    const Case cases[] = {
        {"nothing stored: one new set, and the start page of a first launch", [](TesselShell&) {}, plain, "new+*",
         "S08Start.htm", 0},
        {"first launch with the tutorial", [](TesselShell& t) { t.program.write("tutorial/mvTutor", "#!/bin/sh\n"); },
         plain, "new+*", "S09Start.htm", 0},
        {"a missing set, an expanded and a collapsed one",
         lastFiles("<f>/no/such/set.mvs</f><e>1</e><f>@A</f><e>1</e><f>@B</f><e>0</e>"), plain, "Set A+* Set B", "", 0},
        {"an entry shorter than 3 characters ends the list",
         lastFiles("<f>@A</f><e>0</e><f>ab</f><e>1</e><f>@B</f><e>1</e>"), plain, "Set A*", "", 0},
        {"only missing sets: one new set", lastFiles("<f>/no/such/set.mvs</f><e>1</e>"), plain, "new+*", "", 0},
        {"only newer sets: their message and no set",
         [](TesselShell& t) {
             t.ranBefore();
             t.store().writeString("lastFiles", "<f>" + t.setFile("N.mvs", "Newer", 2) + "</f><e>1</e>");
         },
         plain, "none", "", 1},
        {"a set on the command line, its extension in capitals",
         [](TesselShell& t) {
             t.ranBefore();
             t.store().writeString("lastFiles", "<f>" + t.setFile("A.mvs", "Set A") + "</f><e>1</e>");
         },
         commandLine("C.MVS", "openShellCall"), "Set C+*", "", 0},
        {"another kind of file on the command line: no set at all", [](TesselShell& t) { t.ranBefore(); },
         commandLine("C.txt", "openShellCall"), "none", "", 0},
        {"another verb: no set at all", [](TesselShell& t) { t.ranBefore(); },
         commandLine("C.mvs", "printShellCall"), "none", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(*this);
        const std::optional<int> status = start(c.commandLine(*this));
        EXPECT_FALSE(status.has_value());
        EXPECT_EQ(setsShown(), c.sets);
        EXPECT_EQ(helpPageShown(), c.helpPage);
        EXPECT_EQ(dialogs.shown.size(), static_cast<qsizetype>(c.dialogsShown)) << dialogs.shown.join(" / ").toStdString();
        EXPECT_TRUE(tessel->isVisible());
        EXPECT_FALSE(tessel->AboutBox->isSplash());
        EXPECT_FALSE(store().readBool("firstLaunch", true));
        TearDown();
        dialogs.shown.clear();
        fs::remove_all(settingsDir.path);
        fs::create_directories(settingsDir.path);
        fs::remove_all(program.path / "tutorial");
        for (const auto& file : fs::directory_iterator(files.path)) fs::remove_all(file.path());
    }
}

TEST_F(TesselShell, ANewerSetAloneGivesItsMessage) {
    ranBefore();
    const std::string newer = setFile("N.mvs", "Newer", 2);
    store().writeString("lastFiles", "<f>" + newer + "</f><e>1</e>");
    start();
    // Named, for the author did not choose it just now.
    EXPECT_EQ(dialogs.shown,
              QStringList{"message: " + shown(setTexts::newerVersion) + "\r\n" + QString::fromStdString(newer)});
}

// With no set at the end of start-up, none is current: the commands on the
// set on show are off and do nothing.
TEST_F(TesselShell, WithNoSetNoneIsCurrentAndItsCommandsAreOff) {
    ranBefore();
    start(opening(files.file("notes.txt")));
    EXPECT_EQ(tessel->sets.currentSet, -1);
    for (QAction* command : {tessel->Save1, tessel->SaveAs1, tessel->CloseMenu})
        EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    for (QWidget* control : std::initializer_list<QWidget*>{tessel->NewQuestionButton1, tessel->BuildButton,
                                                           tessel->CreateWebPagesButton, tessel->TestName})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // A set opened later brings them back.
    tessel->NewFileM->trigger();
    EXPECT_EQ(tessel->sets.currentSet, 0);
    EXPECT_TRUE(tessel->Save1->isEnabled());
}

TEST_F(TesselShell, AScreenBelow800By600AsksAndHelpsOnYes) {
    ranBefore();
    environment.screen = QSize(800, 600);
    start();
    EXPECT_TRUE(dialogs.shown.isEmpty());

    environment.screen = QSize(799, 600);
    dialogs.answers = {Answer::yes};
    EXPECT_FALSE(restart().has_value());
    EXPECT_EQ(dialogs.shown, QStringList{"yesnocancel: " + shown(shellTexts::screenTooSmall)});
    EXPECT_EQ(helpPageShown(), "F30ScreenSize.htm");

    // Without the help pages the builder says so, and goes on.
    fs::remove_all(program.path / "TLHelp");
    dialogs.answers = {Answer::yes};
    EXPECT_FALSE(restart().has_value());
    EXPECT_EQ(dialogs.shown, (QStringList{"yesnocancel: " + shown(shellTexts::screenTooSmall),
                                          "message: " + shown(shellTexts::noHelp)}));
    EXPECT_EQ(setsShown(), "new+*");
}

// A step that ends start-up ends it there: nothing more is shown, opened
// or written, later starts' sets are not opened, and the status is not 0.
TEST_F(TesselShell, AFailedStepEndsStartUpThere) {
    struct Case {
        std::string name;
        std::function<void(TesselShell&)> prepare;
        QString dialog;  // the one thing shown; its text number is read from the file
        int textNumber;
    };
    const char* noLanguage =
        "At least one language file needs to be available in the folder called TLLang. None can be found. This "
        "application will now exit.";
    const Case cases[] = {
        {"no language file", [](TesselShell& t) { fs::remove_all(t.program.path / "TLLang"); },
         QString("warning: ") + noLanguage, -1},
        {"no Buttons folder", [](TesselShell& t) { fs::remove_all(t.program.path / "Buttons"); }, "message: ",
         shellTexts::noButtonsFolder},
        {"no TesselTemplates folder", [](TesselShell& t) { fs::remove_all(t.program.path / "TesselTemplates"); },
         "message: ", shellTexts::noStylesFolder},
        {"Cancel at the screen question",
         [](TesselShell& t) {
             t.environment.screen = QSize(640, 480);
             t.dialogs.answers = {Answer::cancel};
         },
         "yesnocancel: ", shellTexts::screenTooSmall},
    };
    const std::string language = TestDir::read(program.file("TLLang/English (UK).mvc"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A later start's set, handed over while this one starts.
        const std::string handed = setFile("Handed.mvs", "Handed");
        c.prepare(*this);
        tessel = std::make_unique<TTessel>(nullptr, &device);
        tessel->receiveHandOff(QByteArray::fromStdString(handOffEntry("openShellCall", handed)));
        const std::optional<int> status = tessel->startCall({}, environment);
        QCoreApplication::processEvents();

        ASSERT_TRUE(status.has_value());
        EXPECT_NE(*status, 0);
        const QString expected = c.textNumber < 0 ? c.dialog : c.dialog + shown(c.textNumber);
        EXPECT_EQ(dialogs.shown, QStringList{expected});
        if (c.textNumber >= 0) {
            EXPECT_FALSE(text(c.textNumber).empty());
        }
        EXPECT_FALSE(anyWindowShown());
        EXPECT_EQ(setsShown(), "none");
        EXPECT_EQ(helpPageShown(), "");
        EXPECT_TRUE(fs::is_empty(settingsDir.path));

        TearDown();
        dialogs.shown.clear();
        dialogs.answers.clear();
        environment.screen = QSize(1024, 768);
        program.write("TLLang/English (UK).mvc", language);
        fs::create_directories(program.path / "Buttons");
        fs::create_directories(program.path / "TesselTemplates/Default");
    }
}

// The file-type question is asked once: its answer is stored where the
// next start reads it.
TEST_F(TesselShell, TheFileTypeQuestionIsAskedOnceAndHelpsOnYes) {
    store().writeBool("firstLaunch", false);
    environment.fileTypeRegistered = [] { return false; };
    dialogs.answers = {Answer::yes};
    start();
    EXPECT_EQ(dialogs.shown, QStringList{"yesno: " + shown(shellTexts::fileTypeMissing)});
    EXPECT_EQ(helpPageShown(), "F03Installation.htm");
    EXPECT_FALSE(store().readBool("registryWarningNeeded", true));

    restart();
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// The first launch's page opened behind the builder's window: the file-type
// question that follows it gave the focus back to the window as it closed.
TEST_F(TesselShell, TheFirstLaunchPageIsInFrontOnceStartUpIsDone) {
    struct Case {
        const char* what;
        bool registered;
        Answer answer;
        std::string page;
    };
    for (const Case& c : {Case{"no question", true, Answer::no, "S08Start.htm"},
                          Case{"the file-type question, No", false, Answer::no, "S08Start.htm"},
                          Case{"the file-type question, Yes", false, Answer::yes, "F03Installation.htm"}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(settingsDir.path);
        fs::create_directories(settingsDir.path);
        environment.fileTypeRegistered = [&c] { return c.registered; };
        dialogs.answers = {c.answer};
        // A box of the desktop's: it takes the focus over its window and,
        // once answered, gives it back to that window.
        dialogs.onShow = [](QWidget* over) {
            QDialog box(over);
            box.show();
            QApplication::processEvents();
            box.hide();
            if (over) over->activateWindow();
            QApplication::processEvents();
        };
        restart();
        ASSERT_TRUE(helpViewerWindow());
        EXPECT_EQ(helpPageShown(), c.page);
        EXPECT_TRUE(processUntil([] { return QApplication::activeWindow() == helpViewerWindow(); }))
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
        EXPECT_TRUE(tessel->isVisible());
    }
}

// With no graphic style the builder said nothing until a build blamed a
// template in a folder of no name.
TEST_F(TesselShell, NoGraphicStyleIsSaidAtStartUpNamingItsFolder) {
    ranBefore();
    fs::remove_all(program.path / "TesselTemplates/Default");
    fs::create_directories(program.path / "TesselTemplates/Abc");  // too short a name for a style
    start();
    EXPECT_EQ(dialogs.shown, QStringList{"message: " + shown(setTexts::noGraphicStyle) + "\r\n" +
                                         QString::fromStdString(program.file("TesselTemplates/"))});
    EXPECT_EQ(setsShown(), "new+*");
    EXPECT_TRUE(tessel->styleNames.empty());
}

// A set of the last run or handed over by a later start is opened without
// the author choosing it: its message says which file it was.
TEST_F(TesselShell, ADamagedSetOpenedAtStartUpIsNamed) {
    ranBefore();
    const std::string damaged = files.write("Damaged.mvs", "not a set");
    store().writeString("lastFiles", "<f>" + damaged + "</f><e>1</e>");
    start();
    EXPECT_EQ(dialogs.shown, QStringList{"message: " + shown(setTexts::notASet) + "\r\n" + QString::fromStdString(damaged)});

    restart(opening(damaged));
    EXPECT_EQ(dialogs.shown, QStringList{"message: " + shown(setTexts::notASet) + "\r\n" + QString::fromStdString(damaged)});
}

// A set whose name holds a backslash is refused, naming it, whichever way
// it comes: a stored path reads a backslash as a separator, so the set
// would be looked for under another name.
TEST_F(TesselShell, ASetNamedWithABackslashIsRefusedNamingIt) {
    ranBefore();
    const std::string named = files.file("back\\slash.mvs");
    fs::rename(setFile("set.mvs", "Set B"), named);
    const QString name = QString::fromStdString(named);
    struct Road {
        const char* name;
        std::function<void()> take;
        const char* setsAfter;
    };
    const Road roads[] = {
        {"command line", [&] { restart(opening(named)); }, "none"},
        {"Open",
         [&] {
             restart();
             dialogs.shown.clear();
             dialogs.fileNameLists.push_back({name});
             tessel->Open->trigger();
         },
         "new+*"},
        {"later start",
         [&] {
             restart();
             dialogs.shown.clear();
             tessel->receiveHandOff(QByteArray::fromStdString(handOffEntry("openShellCall", named)));
             EXPECT_TRUE(processUntil([&] { return tessel->handOffQueue().idle(); }));
         },
         "new+*"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        road.take();
        // Open shows its dialog first.
        const QStringList warnings = dialogs.shown.filter(QRegularExpression("^warning: "));
        EXPECT_EQ(warnings, QStringList{"warning: " + shown(setTexts::nameNotStorable) + "\n" + name});
        EXPECT_EQ(warnings.size(), dialogs.shown.size() - (road.name == std::string("Open") ? 1 : 0));
        EXPECT_EQ(setsShown(), road.setsAfter);
    }
}

TEST_F(TesselShell, ARegisteredFileTypeAsksNothingAndIsNotCheckedAgain) {
    store().writeBool("firstLaunch", false);
    int checks = 0;
    environment.fileTypeRegistered = [&checks] {
        ++checks;
        return true;
    };
    start();
    restart();
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(TesselShell, SettingsAndStylesAreReadAtStartUp) {
    store().writeBool("firstLaunch", false);
    store().writeBool("registryWarningNeeded", false);
    store().writeBool("playMessages", true);
    store().writeString("lastDir", files.folder());
    for (const char* style : {"Zebra", "Abc", "Apple", "Default"}) fs::create_directories(program.path / "TesselTemplates" / style);
    start();
    EXPECT_TRUE(tessel->AudioMessages->isChecked());
    EXPECT_EQ(tessel->sets.lastDir, files.folder());
    // Names of 3 characters or fewer are no styles; the rest are sorted.
    EXPECT_EQ(tessel->styleNames, (std::vector<std::string>{"Apple", "Default", "Zebra"}));
    // Without a TLSounds folder the spoken messages are off.
    EXPECT_FALSE(tessel->AudioMessages->isEnabled());
    EXPECT_FALSE(tessel->PlayLastAudioMessage->isEnabled());
    // Hints wait 2 seconds before they show, and stay 12.
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 2000);
    EXPECT_EQ(tessel->TestName->toolTipDuration(), 12000);
    ASSERT_FALSE(tessel->TestName->toolTip().isEmpty());
    EXPECT_EQ(restPointerOn(tessel->TestName, tessel->TestName->rect().center()).staysMs, 12000);

    fs::create_directories(program.path / "TLSounds");
    restart();
    EXPECT_TRUE(tessel->AudioMessages->isEnabled());
    EXPECT_TRUE(tessel->PlayLastAudioMessage->isEnabled());
}

// Records what the About window shows each time it appears, and whether it
// is on the screen when start-up asks its question.
class SplashWatch : public QObject {
public:
    explicit SplashWatch(TAboutBox* box) : box(box) { box->installEventFilter(this); }
    QStringList shows;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box && event->type() == QEvent::Show)
            shows << QString(box->isSplash() ? "splash " : "about ") + QString::number(box->height()) + ": " +
                         box->AboutVersion->text();
        return false;
    }

private:
    TAboutBox* box;
};

class QuestionsSeeTheSplash : public ScriptedDialogs {
public:
    TAboutBox* box = nullptr;
    bool splashUp = false;
    Answer askYesNoCancel(QWidget* parent, const QString& text) override {
        splashUp = splashUp || (box && box->isVisible());
        return ScriptedDialogs::askYesNoCancel(parent, text);
    }
};

TEST_F(TesselShell, TheSplashShowsTheVersionWhileStartingAndMakesWayForAQuestion) {
    ranBefore();
    QuestionsSeeTheSplash questions;
    questions.answers = {Answer::no};
    environment.screen = QSize(640, 480);
    tessel = std::make_unique<TTessel>(nullptr, &device);
    questions.box = tessel->AboutBox;
    SplashWatch watch(tessel->AboutBox);
    EXPECT_FALSE(tessel->startCall({}, environment).has_value());
    EXPECT_EQ(watch.shows, QStringList{"splash 390: " + shown(shellTexts::version)});
    EXPECT_FALSE(text(shellTexts::version).empty());
    EXPECT_EQ(questions.shown, QStringList{"yesnocancel: " + shown(shellTexts::screenTooSmall)});
    EXPECT_FALSE(questions.splashUp);
    EXPECT_EQ(tessel->AboutBox->AboutVersion->objectName(), "Version");
    EXPECT_EQ(tessel->AboutBox->Credits->text(), shown(shellTexts::credits));
    EXPECT_FALSE(tessel->AboutBox->isVisible());
    EXPECT_EQ(tessel->AboutBox->height(), 400);
    EXPECT_EQ(tessel->AboutBox->windowTitle(), "About Morvane Tessel");
}

// ---------------------------------------------------------------------------
// Later starts

TEST_F(TesselShell, EveryEntryHandedOverWhileStartingIsOpenedOnceStartUpIsDone) {
    ranBefore();
    const std::string a = setFile("A.mvs", "Set A"), b = setFile("B.mvs", "Set B");
    const auto before = contentsOf(program.path);
    tessel = std::make_unique<TTessel>(nullptr, &device);
    for (const std::string& message :
         {handOffEntry("openShellCall", a), std::string("<p1>open</p1><p2>broken</p2>"),
          handOffEntry("openShellCall", files.file("Missing.mvs")), handOffEntry("printShellCall", a),
          handOffEntry("OpenShellCall", b), handOffEntry("openShellCall", files.file("notes.txt")), std::string(),
          handOffEntry("openShellCall", b)})
        tessel->receiveHandOff(QByteArray::fromStdString(message));
    tessel->startCall({}, environment);
    EXPECT_EQ(setsShown(), "new+*");  // start-up's own set; the entries wait
    QCoreApplication::processEvents();
    // The last set handed over is the one on show.
    EXPECT_EQ(setsShown(), "new+ Set A+ Set B+*");
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // A set handed over again is selected, not opened twice.
    tessel->receiveHandOff(QByteArray::fromStdString(handOffEntry("openShellCall", a)));
    ASSERT_TRUE(processUntil([&] { return tessel->handOffQueue().idle(); }));
    EXPECT_EQ(setsShown(), "new+ Set A+* Set B+");
    // Nothing of it went through the program folder.
    EXPECT_EQ(contentsOf(program.path), before);
}

TEST_F(TesselShell, AHandedOverSetWithNoRoomLeavesTheCurrentSetSelected) {
    ranBefore();
    start();
    for (int i = 1; i < setSlotCount; ++i) tessel->newSet();
    tessel->TestTree->setCurrentItem(tessel->rootNode(3));
    tessel->rootNode(3)->setExpanded(false);
    const std::string handed = setFile("A.mvs", "Set A");
    tessel->receiveHandOff(QByteArray::fromStdString(handOffEntry("openShellCall", handed)));
    ASSERT_TRUE(processUntil([&] { return tessel->handOffQueue().idle(); }));
    EXPECT_EQ(dialogs.shown,
              QStringList{"message: " + shown(setTexts::tooManySets) + "\r\n" + QString::fromStdString(handed)});
    EXPECT_EQ(tessel->sets.currentSet, 3);
    EXPECT_TRUE(tessel->rootNode(3)->isExpanded());
    EXPECT_EQ(tessel->TestTree->currentItem(), tessel->rootNode(3));
}

// Sets handed over at once that cannot be opened stop the author once: one
// message says each reason, and a set that can be opened still is.
TEST_F(TesselShell, ABurstOfRefusedSetsGivesOneMessage) {
    ranBefore();
    start();
    dialogs.shown.clear();
    const std::string damaged = files.write("damaged.mvs", "not a set");
    for (const std::string& path :
         {damaged, files.write("damaged too.mvs", "not one either"), setFile("N.mvs", "Newer", 2),
          setFile("A.mvs", "Set A")})
        tessel->receiveHandOff(QByteArray::fromStdString(handOffEntry("openShellCall", path)));
    ASSERT_TRUE(processUntil([&] { return tessel->handOffQueue().idle(); }));
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.shown.join("\n---\n").toStdString();
    const QString message = dialogs.shown.first();
    EXPECT_TRUE(message.startsWith("message: " + shown(shellTexts::handOffRefusals) + "\n\n" +
                                   shown(setTexts::notASet)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(shown(setTexts::newerVersion))) << message.toStdString();
    EXPECT_EQ(setsShown(), "new+ Set A+*");
}

// A file manager starts one later start per file. Later starts that come
// together are carried out together: the sets they hand over that cannot be
// opened stop the author once, in one message.
TEST_F(TesselShell, RefusedSetsOfLaterStartsThatComeTogetherGiveOneMessage) {
    ranBefore();
    start();
    const TestDir runtime;
    platform::SingleInstance running("mvs", QString::fromStdString(runtime.path.string()));
    ASSERT_EQ(running.start({}), platform::SingleInstance::Role::first);
    QObject::connect(&running, &platform::SingleInstance::received, tessel.get(), &TTessel::receiveHandOff);
    dialogs.shown.clear();
    std::vector<std::string> damaged;
    std::vector<std::unique_ptr<QProcess>> laterStarts;
    // However far apart the processes start on a busy machine, they come
    // while a command is under way and are carried out together once it ends.
    std::optional<platform::CommandScope> underWay(std::in_place);
    for (int i = 1; i <= 3; ++i) {
        damaged.push_back(files.write("damaged " + std::to_string(i) + ".mvs", "not a set"));
        auto& later = *laterStarts.emplace_back(std::make_unique<QProcess>());
        later.setProcessEnvironment(programEnvironment(runtime.path, settingsDir.path));
        later.setProcessChannelMode(QProcess::ForwardedChannels);
        later.start(QStringLiteral(MVS_PROGRAM), {"openShellCall", QString::fromStdString(damaged.back())});
    }
    ASSERT_TRUE(runEventsUntil([&] {
        return std::all_of(laterStarts.begin(), laterStarts.end(),
                           [](const auto& later) { return later->state() == QProcess::NotRunning; });
    }));
    for (const auto& later : laterStarts) EXPECT_EQ(later->exitCode(), 0);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    underWay.reset();
    ASSERT_TRUE(runEventsUntil([&] { return tessel->handOffQueue().idle(); }));
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.shown.join("\n---\n").toStdString();
    const QString message = dialogs.shown.first();
    EXPECT_TRUE(message.startsWith("message: " + shown(shellTexts::handOffRefusals) + "\n\n" +
                                   shown(setTexts::notASet)))
        << message.toStdString();
    for (const std::string& path : damaged) EXPECT_TRUE(message.contains(QString::fromStdString(path))) << path;
    EXPECT_EQ(setsShown(), "new+*");
}

// Sets handed over at once past the room for 20 are named in the one
// message, so the author knows which were not opened: as many as fit in the
// box, and every one in its details.
TEST_F(TesselShell, SetsHandedOverPastTheRoomForTwentyAreNamed) {
    ranBefore();
    start();
    dialogs.shown.clear();
    constexpr size_t refusedCount = 25;
    std::vector<std::string> handed;
    for (size_t i = 1; i < setSlotCount + refusedCount; ++i)
        handed.push_back(setFile("S" + std::to_string(i) + ".mvs", "Set " + std::to_string(i)));
    for (const std::string& path : handed)
        tessel->receiveHandOff(QByteArray::fromStdString(handOffEntry("openShellCall", path)));
    ASSERT_TRUE(processUntil([&] { return tessel->handOffQueue().idle(); }));
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.shown.join("\n---\n").toStdString();
    ASSERT_EQ(dialogs.details.size(), 1);
    const QString message = dialogs.shown.first(), details = dialogs.details.first();
    EXPECT_EQ(message.count(shown(setTexts::tooManySets)), 1) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromStdString(handed[setSlotCount - 1]))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QString::fromUtf8("\n\u2026"))) << message.toStdString();
    // Start-up's own set and the first 19 handed over are open; the rest are not.
    for (size_t i = 0; i < handed.size(); ++i)
        EXPECT_EQ(details.contains(QString::fromStdString(handed[i])), i >= setSlotCount - 1) << handed[i];
}

// A command works from start to end on the set and question it began with.
// A later start's set, handed over through the builder's own socket while a
// dialog of the command waits, takes no part in it: it is opened once the
// command has ended, unsaved and unchanged.
TEST_F(TesselShell, ASetHandedOverWhileACommandAsksWaitsForTheCommand) {
    struct Case {
        const char* name;
        QString deliverAt;  // the kind of dialog during which the set comes
        std::function<void(TesselShell&)> command;
        std::function<void(TesselShell&)> check;
    };
    const auto filesUnder = [](const fs::path& folder) {
        std::string all;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) all += TestDir::read(entry.path().string());
        return all;
    };
    const Case cases[] = {
        {"Build Bank", "save: ",
         [](TesselShell& t) {
             t.dialogs.fileNames = {QString::fromStdString(t.files.file("Own bank"))};
             t.tessel->BuildButtonClick();
         },
         [](TesselShell& t) {
             const BankContents bank = readBankHeader(t.files.file("Own bank.mvb"));
             ASSERT_TRUE(bank.ok);
             EXPECT_EQ(getTag(bank.header, "testList"), t.tessel->sets.slot(0).setMarkup);
             const std::string preTest = getTag(bank.header, "preTestFileList");
             EXPECT_NE(preTest.find("<mvString>Own</mvString>"), std::string::npos);
             EXPECT_EQ(preTest.find("Handed"), std::string::npos);
         }},
        {"Create Web Pages", "save: ",
         [](TesselShell& t) {
             t.dialogs.fileNames = {QString::fromStdString(t.files.file("Own"))};
             t.tessel->CreateWebPagesCall();
         },
         [&filesUnder](TesselShell& t) {
             ASSERT_TRUE(fs::exists(t.files.file("Own.htm")));
             const std::string pages = filesUnder(t.files.path / "Ownres");
             EXPECT_NE(pages.find("Own question"), std::string::npos);
             EXPECT_EQ(pages.find("Handed"), std::string::npos);
         }},
        {"Delete", "yesno: ",
         [](TesselShell& t) {
             t.dialogs.answers = {Answer::yes};
             t.tessel->DeleteQuestion();
         },
         [](TesselShell& t) {
             EXPECT_EQ(questionCount(t.tessel->sets.slot(0).questions), 0);
             EXPECT_TRUE(t.tessel->sets.slot(0).modified());
         }},
    };
    ranBefore();
    // Build Bank and Create Web Pages fill the shipped style; the tests run
    // from the program folder that was built.
    const std::string built = QCoreApplication::applicationDirPath().toStdString() + "/";
    for (const char* folder : {"TesselTemplates", "Buttons"})
        fs::copy(built + folder, program.path / folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string own = setFile("Own.mvs", "Own"), handed = setFile("Handed.mvs", "Handed");
        const std::string handedBytes = TestDir::read(handed);
        ASSERT_FALSE(start(opening(own)).has_value());
        const TestDir runtime;
        platform::SingleInstance running("mvs", QString::fromStdString(runtime.path.string()));
        ASSERT_EQ(running.start({}), platform::SingleInstance::Role::first);
        QObject::connect(&running, &platform::SingleInstance::received, tessel.get(), &TTessel::receiveHandOff);
        // The set's own question, current and changed since its save.
        ASSERT_TRUE(tessel->sets.chooseQuestion(0, 1));
        ASSERT_TRUE(tessel->sets.questionChange("Title", "Own question"));
        dialogs.shown.clear();
        bool delivered = false;
        dialogs.onShow = [&](QWidget*) {
            if (delivered || !dialogs.shown.last().startsWith(c.deliverAt)) return;
            delivered = true;
            // Until the builder would have carried it out, were it free to.
            EXPECT_TRUE(handOverHere(running.socketPath(),
                                     QByteArray::fromStdString(handOffEntry(openVerb, handed)),
                                     [&] { return !tessel->handOffQueue().gathering(); }));
            EXPECT_EQ(setsShown(), "Own+*");
        };
        c.command(*this);
        dialogs.onShow = nullptr;
        ASSERT_TRUE(delivered);
        c.check(*this);

        // Opened as usual once the command has ended, and left as it came.
        ASSERT_TRUE(processUntil([&] { return tessel->handOffQueue().idle(); }));
        EXPECT_EQ(setsShown(), "Own+ Handed+*");
        EXPECT_FALSE(tessel->sets.slot(1).modified());
        EXPECT_EQ(questionCount(tessel->sets.slot(1).questions), 1);
        EXPECT_EQ(TestDir::read(handed), handedBytes);

        for (SetSlot& slot : tessel->sets.slots) slot.savedCount = slot.changeCount;
        TearDown();
        for (const char* name : {"Own.mvs", "Own bank.mvb", "Own.htm"}) fs::remove(files.file(name));
        fs::remove_all(files.path / "Ownres");
    }
}

// A set whose folder and name hold the marks of markup ("<", ">", "&") is
// recorded at the close and opened again, whole, at the next start: here a
// file "f>&amp;x.mvs" in a folder "tm<".
TEST_F(TesselShell, ASetWhosePathHoldsMarkupMarksIsReopenedWhole) {
    ranBefore();
    fs::create_directories(files.path / "tm<");
    start(opening(setFile("tm</f>&amp;x.mvs", "Odd")));
    EXPECT_EQ(setsShown(), "Odd+*");
    EXPECT_TRUE(tessel->close());
    restart();
    EXPECT_EQ(setsShown(), "Odd+*");
}

// ---------------------------------------------------------------------------
// Closing

// Every modified set is offered first; a Cancel keeps the builder open with
// nothing stored; a set named while the questions run is reopened next time.
TEST_F(TesselShell, TheCloseQueryAsksForEverySetBeforeAnythingIsStored) {
    ranBefore();
    start();
    tessel->TestName->setText("First");
    tessel->newSet();
    tessel->TestName->setText("Second");
    const std::string first = files.file("First.mvs");

    // Yes for the first set (saved under a name chosen now), Cancel for the second.
    dialogs.answers = {Answer::yes, Answer::cancel};
    dialogs.fileNames = {QString::fromStdString(first)};
    EXPECT_FALSE(tessel->close());
    EXPECT_TRUE(tessel->isVisible());
    EXPECT_TRUE(fileExists(first));
    EXPECT_EQ(store().typeOf({}, "lastFiles"), platform::SettingsStore::ValueType::none);
    EXPECT_EQ(store().typeOf({}, "lastDir"), platform::SettingsStore::ValueType::none);

    // No for the second: the builder closes and stores the first set, which
    // got its name while it was asked about.
    dialogs.answers = {Answer::no};
    tessel->rootNode(0)->setExpanded(false);
    EXPECT_TRUE(tessel->close());
    EXPECT_EQ(store().readString("lastFiles", ""), "<f>" + first + "</f><e>0</e>");
    EXPECT_EQ(store().readString("lastDir", ""), files.folder());

    restart();
    EXPECT_EQ(setsShown(), "First*");
}

// File > Exit asks about a changed set; a set handed over while it asks was
// told it arrived, so the builder does not end: it opens the set and keeps
// the changed one as it was. Once the builder has closed, a later start is
// refused, so that it says it failed.
TEST_F(TesselShell, ASetHandedOverWhileExitAsksKeepsTheBuilderOpen) {
    ranBefore();
    start();
    tessel->TestName->setText("Changed");
    ASSERT_TRUE(tessel->sets.slot(0).modified());
    const std::string handed = setFile("Handed.mvs", "Handed");
    const TestDir runtime;
    platform::SingleInstance running("mvs", QString::fromStdString(runtime.path.string()));
    ASSERT_EQ(running.start({}), platform::SingleInstance::Role::first);
    tessel->listenForHandOffs(running);
    const QByteArray entry = QByteArray::fromStdString(handOffEntry(openVerb, handed));
    platform::setDialogs(nullptr);
    {
        WhileModal author([&](QWidget* shown) {
            EXPECT_TRUE(handOverHere(running.socketPath(), entry, [&] { return !tessel->handOffQueue().gathering(); }));
            EXPECT_EQ(setsShown(), "Changed+*");
            dismiss(shown, QMessageBox::No);  // not saved
        });
        tessel->FileExit1->trigger();
        ASSERT_TRUE(author.acted);
    }
    ASSERT_TRUE(processUntil([&] { return tessel->handOffQueue().idle(); }));
    EXPECT_TRUE(tessel->isVisible());
    EXPECT_EQ(setsShown(), "Changed+ Handed+*");
    EXPECT_TRUE(tessel->sets.slot(0).modified());

    // Asked again, and now the builder ends.
    {
        WhileModal author([&](QWidget* shown) { dismiss(shown, QMessageBox::No); });
        tessel->FileExit1->trigger();
        EXPECT_TRUE(author.acted);
    }
    platform::setDialogs(&dialogs);
    EXPECT_FALSE(tessel->isVisible());
    EXPECT_EQ(handOverAnswer(running.socketPath(), entry), '\x15');
}

// ---------------------------------------------------------------------------
// Language files

TEST_F(TesselShell, OneLanguageFileIsUsedWhateverItsNameAndTheMenuStaysHidden) {
    ranBefore();
    store().writeString("langchoice", "English (UK)");
    fs::rename(program.path / "TLLang/English (UK).mvc", program.path / "TLLang/Cymraeg.mvc");
    start();
    EXPECT_EQ(tessel->currentLanguage, "Cymraeg");
    EXPECT_FALSE(tessel->LangChoices->menuAction()->isVisible());
    EXPECT_EQ(tessel->File->title(), "&File");
}

TEST_F(TesselShell, TheLanguageMenuOffersEveryFileAndAChoiceAppliesAndIsStored) {
    ranBefore();
    ASSERT_EQ(writeKindFile(program.file("TLLang/Tom & Jerry.mvc"),
                            "File Caption Cartoon file\r\nAboutBox FormCaption About the cartoon\r\n"
                            "QuestionType Items One#Two#Three#Four#Five#Six#Seven#Eight#Nine#Ten#Eleven#\r\n"
                            "0055 Cartoon set\r\n"),
              1);
    struct Case {
        std::string stored;
        std::string chosen;
    };
    const Case cases[] = {
        {"", "English (UK)"}, {"Tom & Jerry", "Tom & Jerry"}, {"Removed", "English (UK)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.stored.empty()) store().writeString("langchoice", "");
        else store().writeString("langchoice", c.stored);
        restart();
        EXPECT_EQ(tessel->currentLanguage, c.chosen);
        EXPECT_TRUE(tessel->LangChoices->menuAction()->isVisible());
        QStringList items, checked;
        for (QAction* item : tessel->LangChoices->actions()) {
            items << item->text();
            if (item->isChecked()) checked << item->text();
        }
        // "English (UK)" sorts before "Tom & Jerry"; an "&" is shown, no shortcut.
        EXPECT_EQ(items, (QStringList{"English (UK)", "Tom && Jerry"}));
        EXPECT_EQ(checked, QStringList{platform::fromCp1252(c.chosen).replace('&', "&&")});
        // A removed file's name stays stored until the author chooses.
        EXPECT_EQ(store().readString("langchoice", ""), c.stored);
    }

    // Chosen while a question is shown: the texts change at once, the
    // question keeps its type, and nothing of it counts as an edit.
    tessel->TestTree->setCurrentItem(tessel->questionNode(0, 1));
    tessel->QuestionType->setCurrentIndex(8);
    const int changes = tessel->sets.slot(0).changeCount;
    tessel->LangChoices->actions().back()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(tessel->currentLanguage, "Tom & Jerry");
    EXPECT_EQ(store().readString("langchoice", ""), "Tom & Jerry");
    EXPECT_EQ(tessel->File->title(), "Cartoon file");
    EXPECT_EQ(tessel->AboutBox->windowTitle(), "About the cartoon");
    EXPECT_EQ(tessel->QuestionType->currentText(), "Nine");
    EXPECT_EQ(tessel->sets.slot(0).changeCount, changes);
    QStringList checked;
    for (QAction* item : tessel->LangChoices->actions())
        if (item->isChecked()) checked << item->text();
    EXPECT_EQ(checked, QStringList{"Tom && Jerry"});
}

// Each kind of control takes the properties of its kind; a line for any
// other property changes nothing, but a push button takes it as its caption.
TEST_F(TesselShell, ALineSetsWhatItsControlsKindTakes) {
    ranBefore();
    start();
    struct Case {
        LanguageEntry line;
        std::function<QString()> seen;
        QString expected;
    };
    const Case cases[] = {
        {{"BuildButton", "Text", "Make a bank"}, [&] { return tessel->BuildButton->text(); }, "Make a bank"},
        {{"TestOptions", "Heading", "Choices"}, [&] { return tessel->TestOptions->title(); }, "Choices"},
        {{"tf1", "Heading", "Ignored"}, [&] { return tessel->tf[0]->title(); }, "Statement 1 is"},
        {{"tf1", "Item2", "Yes"}, [&] { return tessel->tf[0]->item(1)->text(); }, "Yes"},
        {{"SelectRadioGroup", "Heading", "Ignored"}, [&] { return tessel->SelectRadioGroup->title(); }, "Right answer"},
        {{"allowCheating", "Text", "Ignored"}, [&] { return tessel->allowCheating->text(); },
         "Let the learner see the right answers (cheat)"},
        {{"TestName", "Caption", "Ignored"}, [&] { return tessel->TestName->text(); }, ""},
        {{"Style", "Anything", "Look"}, [&] { return tessel->Style->text(); }, "Look"},
        {{"Save1", "Anything", "Keep"}, [&] { return tessel->Save1->text(); }, "Keep"},
        {{"BuildButton", "Hint", "Bank|Makes a bank"}, [&] { return tessel->BuildButton->text(); }, "Make a bank"},
    };
    for (const Case& c : cases) {
        tessel->applyLanguageEntry(c.line);
        EXPECT_EQ(c.seen(), c.expected) << c.line.component << " " << c.line.property;
    }
    EXPECT_EQ(tessel->BuildButton->toolTip(), "Bank");
}

// A hint shown over a control or a menu item becomes the key Tell Me
// speaks, matched by its long part: the part the status line shows.
TEST_F(TesselShell, AHintShownBecomesTheKeyTellMeSpeaks) {
    ranBefore();
    ASSERT_EQ(writeKindFile(program.file("TLLang/English (UK).mvc"),
                            "NewFileM Hint1 New Set|Starts a new set of questions\r\n"
                            "TestName Hint Unnumbered|Filed under hint 0\r\n"
                            "Save1 Hint Save|Saves the set on show\r\n"
                            "Open Hint7 Open|Saves the set on show\r\n"),
              1);
    start();
    EXPECT_EQ(tessel->hintTexts[1], "New Set|Starts a new set of questions");
    EXPECT_EQ(tessel->hintTexts[0], "Save|Saves the set on show");  // the later unnumbered hint wins
    tessel->lastAudioKey = "s3";
    QStatusTipEvent tip(tessel->NewFileM->statusTip());
    QApplication::sendEvent(tessel->menuBar(), &tip);
    EXPECT_EQ(tessel->lastAudioKey, "Hint1");
    // Hint text 0 never speaks: a hint equal to it leaves the key alone,
    // and one it shares with a numbered hint finds that one.
    QStatusTipEvent unnumbered(tessel->TestName->statusTip());
    QApplication::sendEvent(tessel->TestName, &unnumbered);
    EXPECT_EQ(tessel->lastAudioKey, "Hint1");
    QStatusTipEvent shared(tessel->Save1->statusTip());
    QApplication::sendEvent(tessel->menuBar(), &shared);
    EXPECT_EQ(tessel->lastAudioKey, "Hint7");
}

// ---------------------------------------------------------------------------
// Menus, help and keys

TEST_F(TesselShell, TheMenusHoldTheirItemsInOrder) {
    ranBefore();
    start();
    const auto names = [](QMenu* menu) {
        QStringList out;
        for (QAction* item : menu->actions()) out << (item->menu() ? item->menu()->objectName() : item->objectName());
        return out.join(" ");
    };
    EXPECT_EQ(names(tessel->File), "NewFileM N3 Open Reopen CloseMenu N5 Save1 SaveAs1 N2 PrintSetup1 Print1 N4 FileExit1");
    EXPECT_EQ(names(tessel->Options), "AudioMessages LangChoices");
    EXPECT_EQ(names(tessel->Help),
              "HelpAbout1 Help1 PlayLastAudioMessage Tutorial1 N1 DisplayMorvaneWebSite "
              "DisplayMorvaneHelpAndSupportWebPages DisplayMorvaneDownloadWebPage DisplayMorvaneFeedbackForm");
    // Each item has its caption and hint from the language file.
    for (QMenu* menu : {tessel->File, tessel->Options, tessel->Help})
        for (QAction* item : menu->actions()) {
            if (item->isSeparator()) continue;
            EXPECT_FALSE(item->text().isEmpty()) << item->objectName().toStdString();
            EXPECT_FALSE(item->statusTip().isEmpty()) << item->objectName().toStdString();
        }
}

TEST_F(TesselShell, TheGeneralCommandsActByTheItemsName) {
    ranBefore();
    fs::create_directories(program.path / "TLSounds");
    start();
    PdfPrinting printing;
    printing.pdf = files.file("window.pdf");

    // The maker's web pages, at the placeholder address of the language file.
    for (QAction* item : {tessel->DisplayMorvaneWebSite, tessel->DisplayMorvaneHelpAndSupportWebPages,
                          tessel->DisplayMorvaneFeedbackForm, tessel->DisplayMorvaneDownloadWebPage})
        item->trigger();
    EXPECT_EQ(desktop.opened, (QStringList{"http://www.morvane.example/", "http://www.morvane.example/support.html",
                                           "http://www.morvane.example/feedback.html",
                                           "http://www.morvane.example/downloads.html"}));

    tessel->AudioMessages->trigger();
    EXPECT_TRUE(store().readBool("playMessages", false));
    tessel->AudioMessages->trigger();
    EXPECT_FALSE(store().readBool("playMessages", true));

    tessel->NewFileM->trigger();
    EXPECT_EQ(setsShown(), "new+ new+*");
    tessel->CloseMenu->trigger();
    EXPECT_EQ(setsShown(), "new+*");

    tessel->PrintSetup1->trigger();
    tessel->Print1->trigger();
    EXPECT_EQ(printing.setups, 1);
    EXPECT_EQ(printing.prints, 1);
    EXPECT_TRUE(TestDir::read(printing.pdf).rfind("%PDF", 0) == 0);
    printing.confirm = false;
    fs::remove(printing.pdf);
    tessel->Print1->trigger();
    EXPECT_FALSE(fs::exists(printing.pdf));

    tessel->HelpAbout1->trigger();
    EXPECT_EQ(dialogs.shown, QStringList{"form: AboutBox"});

    // Something that is no menu item, or an item of no command, does nothing.
    QLabel stranger;
    stranger.setObjectName("NewFileM");
    tessel->GeneralCall(&stranger);
    tessel->GeneralCall(tessel->Open);
    tessel->GeneralCall(nullptr);
    EXPECT_EQ(setsShown(), "new+*");
    EXPECT_EQ(dialogs.shown.size(), 1);

    tessel->FileExit1->trigger();
    EXPECT_FALSE(tessel->isVisible());
}

TEST_F(TesselShell, HelpTopicsOpenTheStartPageAndTheirAbsenceIsSaid) {
    ranBefore();
    start();
    tessel->setAudioMessages(true);
    tessel->Help1->trigger();
    EXPECT_EQ(helpPageShown(), "LinksTL.html");
    EXPECT_EQ(helpViewerWindow()->documentTitle(), "Morvane Tessel help");
    EXPECT_EQ(helpViewerWindow()->parentWidget(), tessel.get());
    closeHelpViewer();

    fs::remove_all(program.path / "TLHelp");
    tessel->Help1->trigger();
    EXPECT_EQ(helpViewerWindow(), nullptr);
    EXPECT_EQ(dialogs.shown, QStringList{"message: " + shown(shellTexts::noHelp)});
    EXPECT_EQ(tessel->lastAudioKey, "s23");
}

// The first start's "Getting started" page, then the pages its links lead
// to: the help window's title is that of the page it shows.
TEST_F(TesselShell, TheHelpWindowsTitleFollowsThePageALinkLeadsTo) {
    ASSERT_FALSE(start().has_value());
    QTextBrowser* viewer = helpViewerWindow();
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(helpPageShown(), "S08Start.htm");
    EXPECT_EQ(viewer->windowTitle(), "Getting started with the test builder");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    struct Step {
        const char* link;
        const char* title;
    };
    for (const Step& step : {Step{"LinksTL.html", "Morvane Tessel help"}, Step{"F30ScreenSize.htm", "Screen size"},
                             Step{"LinksTL.html", "Morvane Tessel help"}}) {
        SCOPED_TRACE(step.link);
        ASSERT_TRUE(clickHelpLink(viewer, step.link));
        EXPECT_TRUE(processUntil([&] { return helpPageShown() == step.link; }));
        EXPECT_EQ(viewer->documentTitle().toStdString(), step.title);
        EXPECT_EQ(viewer->windowTitle().toStdString(), step.title);
    }
}

TEST_F(TesselShell, EveryPageTheBuilderNamesIsThere) {
    for (const char* page : {"LinksTL.html", "S08Start.htm", "S09Start.htm", "F03Installation.htm", "F30ScreenSize.htm"}) {
        ASSERT_TRUE(fileExists(program.file(std::string("TLHelp/") + page))) << page;
        ASSERT_TRUE(showHelpPage({program.file("TLHelp/"), "LinksTL.html"}, page, nullptr));
        EXPECT_EQ(helpPageShown(), page);
        EXPECT_FALSE(helpViewerWindow()->documentTitle().isEmpty()) << page;
    }
}

TEST_F(TesselShell, TheTutorialStartsOnceAndItsAbsenceIsSaid) {
    ranBefore();
    start();
    tessel->Tutorial1->trigger();
    EXPECT_EQ(dialogs.shown, QStringList{"message: " + shown(shellTexts::noTutorial)});
    EXPECT_EQ(tessel->lastAudioKey, "s24");

    program.write("tutorial/mvTutor", "#!/bin/sh\n");
    tessel->Tutorial1->trigger();
    tessel->Tutorial1->trigger();
    EXPECT_EQ(programs.started, QStringList{QString::fromStdString(tutorialProgramPath())});
    EXPECT_EQ(dialogs.shown.size(), 1);
    // It ends with the builder.
    EXPECT_TRUE(tessel->close());
    EXPECT_EQ(programs.closeRequests, 1);
}

// F1, F2 and F3 act whatever modifiers are held, over any window of the
// builder, and F2 even while Tell Me is disabled; each acts once.
TEST_F(TesselShell, TheFunctionKeysActWithAnyModifierOverAnyWindow) {
    ranBefore();
    program.write("tutorial/mvTutor", "#!/bin/sh\n");
    const std::string sound = program.write("TLSounds/s26.mp3", std::string("\xFF\xF3", 2) + "frame");
    start();
    tessel->activateWindow();
    QApplication::setActiveWindow(tessel.get());
    tessel->TestName->setFocus();
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                                  Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        closeHelpViewer();
        QTest::keyClick(tessel->TestName, Qt::Key_F1, modifiers);
        EXPECT_EQ(helpPageShown(), "LinksTL.html") << modifiers;
    }
    // Over the help viewer, F3 starts the tutorial once.
    QWidget* viewer = helpViewerWindow();
    QTest::keyClick(viewer, Qt::Key_F3, Qt::AltModifier);
    QTest::keyClick(viewer, Qt::Key_F3);
    EXPECT_EQ(programs.started.size(), 1);

    tessel->PlayLastAudioMessage->setEnabled(false);
    tessel->lastAudioKey = "s26";
    device.commands.clear();
    QTest::keyClick(tessel->TestName, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(device.commands.front(), "open " + sound);
    EXPECT_EQ(std::count(device.commands.begin(), device.commands.end(), "open " + sound), 1);
    // Other keys go on to the control.
    QTest::keyClick(tessel->TestName, Qt::Key_X);
    EXPECT_EQ(tessel->TestName->text(), "x");
}

// Nothing the builder does is written into its program folder, which may
// be read-only.
TEST_F(TesselShell, NothingIsWrittenIntoTheProgramFolder) {
    fs::create_directories(program.path / "TLSounds");
    const auto before = contentsOf(program.path);
    environment.fileTypeRegistered = [] { return false; };
    dialogs.answers = {Answer::no};
    start();
    tessel->receiveHandOff(QByteArray::fromStdString(handOffEntry("openShellCall", setFile("A.mvs", "Set A"))));
    ASSERT_TRUE(processUntil([&] { return tessel->handOffQueue().idle(); }));
    tessel->LanguageSelection("English (UK)");
    tessel->AudioMessages->trigger();
    dialogs.answers = {Answer::no};
    EXPECT_TRUE(tessel->close());
    EXPECT_EQ(contentsOf(program.path), before);
}

}  // namespace
