// The main window: language files, settings, recent files, the sound channel
// and how question windows are opened, activated and closed.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include <sys/stat.h>

#include "../support/ScopedEnv.h"
#include "../support/RecordingMediaDevice.h"
#include "../support/ScriptedDialogs.h"
#include "../unit/testdir.h"
#include "editor/ChildWin.h"
#include "editor/Language.h"
#include "editor/languageApply.h"
#include "editor/Main.h"
#include "editor/historyWin.h"
#include "editor/inspect.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

using Strings = std::vector<std::string>;

// A parse result as short lines, so that a case reads as what it sets.
Strings describe(const LanguageText& parsed) {
    // Texts come first, then hints, then component entries, each in the parser's own order, so an
    // expected list must follow that order. A line that sets both a hint and an entry yields two
    // strings.
    Strings out;
    for (const auto& [n, text] : parsed.texts) out.push_back("text " + std::to_string(n) + " = " + text);
    for (const auto& [n, text] : parsed.hints) out.push_back("hint " + std::to_string(n) + " = " + text);
    for (const auto& e : parsed.entries) out.push_back(e.component + " / " + e.property + " / " + e.value);
    return out;
}

// Each case feeds one line to parseLanguageText. A line whose first four bytes are digits sets a
// numbered text, read from the sixth byte on; the fifth byte is skipped whatever it holds, so
// "0061Tutorial" loses its T. Numbers 0 to 409 are kept and 410 upward are dropped, matching the
// 410-slot table checked at start-up. Any other line is split at its first two blanks into
// component, property and value.
TEST(LanguageText, LineRules) {
    struct Case {
        std::string line;
        Strings expected;
    };
    // The Hint cases show that "Hint" followed by a number both stores a numbered hint and keeps
    // an entry whose property has the number removed. Hint230 keeps only the entry, so 230 lies
    // outside the hint range. "#r#n" in any value becomes CR LF. A line without blanks becomes an
    // entry with empty component and property holding the whole line.
    const Case cases[] = {
        {"0061 Tutorial", {"text 61 = Tutorial"}},
        {"0061Tutorial", {"text 61 = utorial"}},  // the fifth byte is always dropped
        {"0005 One#r#nTwo", {"text 5 = One\r\nTwo"}},
        {"0000 First", {"text 0 = First"}},
        {"0409 Last", {"text 409 = Last"}},
        {"0410 Past the table", {}},
        {"9999 Past the table", {}},
        {"0005 ", {}},  // 5 bytes: too short to hold a text
        {"0005", {}},
        {"", {}},
        {"MainForm FormCaption Question editor", {"MainForm / FormCaption / Question editor"}},
        {"PlayButton Hint12 Try the question", {"hint 12 = Try the question", "PlayButton / Hint / Try the question"}},
        {"PlayButton Hint230 Out of range", {"PlayButton / Hint / Out of range"}},
        {"Label1 Caption Two#r#nlines", {"Label1 / Caption / Two\r\nlines"}},
        {"-001 Caption x", {"-001 / Caption / x"}},  // a negative number is a component name
        {"NoBlanksHere", {" /  / NoBlanksHere"}},
    };
    // The line is streamed with each failure so that a broken case names itself.
    for (const Case& c : cases) EXPECT_EQ(describe(parseLanguageText(c.line)), c.expected) << c.line;
}

// One input mixes CRLF, LF and lone CR endings, and exactly four texts come out. So each of the
// three ends a line, and a CRLF pair does not leave an empty line between.
TEST(LanguageText, LinesEndAtCrLfOrCrLf) {
    const LanguageText parsed = parseLanguageText("0001 One\r\n0002 Two\n0003 Three\r0004 Four");
    EXPECT_EQ(describe(parsed), (Strings{"text 1 = One", "text 2 = Two", "text 3 = Three", "text 4 = Four"}));
}

// splitLanguageItems splits a combo's Items value at "#". "Yes#No" keeps only "Yes" while
// "Yes#Maybe" keeps both, so an unterminated last item survives only when longer than two bytes.
// "#ab#" comes back as one unsplit item, and an empty value gives no items.
TEST(LanguageText, ComboItems) {
    struct Case {
        std::string value;
        Strings items;
    };
    const Case cases[] = {
        {"Yes#No#", {"Yes", "No"}},
        {"Yes#No", {"Yes"}},  // a last item of 2 bytes needs its "#"
        {"Yes#Maybe", {"Yes", "Maybe"}},
        {"#ab#", {"#ab#"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitLanguageItems(c.value), c.items) << c.value;
}

// parseWindowPosition reads "LEFTxTOP" and reports whether it applied. A zero or negative part, a
// missing part, a missing "x" or non-digits all give false. The outputs start at -1 so that a
// success is seen to have written both; after a failure they are not compared.
TEST(WindowPosition, BothPartsMustBeAboveZero) {
    struct Case {
        std::string text;
        std::optional<std::pair<int, int>> position;
    };
    const Case cases[] = {
        {"15x20", std::pair{15, 20}}, {"0x120", std::nullopt}, {"abc", std::nullopt},
        {"-5x10", std::nullopt},      {"15x", std::nullopt},   {"7", std::nullopt},
    };
    for (const Case& c : cases) {
        int left = -1, top = -1;
        const bool applied = parseWindowPosition(c.text, left, top);
        EXPECT_EQ(applied, c.position.has_value()) << c.text;
        if (applied) {
            EXPECT_EQ(std::pair(left, top), *c.position) << c.text;
        }
    }
}

// ---------------------------------------------------------------------------
// The settings store

class SettingsStoreTest : public testing::Test {
protected:
    // Each test gets a fresh folder, and the store is given it directly as its third argument, so
    // no environment variable is involved here.
    TestDir dir;
    platform::SettingsStore store{"Harvel", "HarvelMorvaneEd", QString::fromStdString(dir.path.string())};
};

// A value keeps the type it was written with: typeOf reports number for the int, text for the
// string and none for an absent name. In the int calls and typeOf, a leading {} means no section;
// the two-argument string and bool forms use no section either.
TEST_F(SettingsStoreTest, ValuesKeepTheirType) {
    store.writeInt({}, "Number", 7);
    store.writeBool("Flag", true);
    store.writeString("Text", "1");
    using T = platform::SettingsStore::ValueType;
    EXPECT_EQ(store.typeOf({}, "Number"), T::number);
    EXPECT_EQ(store.typeOf({}, "Text"), T::text);
    EXPECT_EQ(store.typeOf({}, "Missing"), T::none);

    EXPECT_EQ(store.readInt({}, "Number", 0), 7);
    EXPECT_TRUE(store.readBool("Flag", false));
    // A text is never read as a number, nor a number as a text.
    EXPECT_FALSE(store.readBool("Text", false));
    EXPECT_TRUE(store.readBool("Text", true));
    EXPECT_EQ(store.readInt({}, "Text", -1), -1);
    EXPECT_EQ(store.readString("Number", "default"), "default");
    EXPECT_EQ(store.readString("Missing", "default"), "default");
    EXPECT_FALSE(store.readBool("Missing", false));
}

// Two writes that differ only in case reach the same value, and the later value wins; reads in any
// case find it. The file keeps the first write's spelling, as allKeys shows with "showHistory" and
// "RecentFiles/lastQFile0".
TEST_F(SettingsStoreTest, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
    store.writeBool("showHistory", true);
    store.writeBool("ShowHistory", false);  // the same value
    store.writeString("RecentFiles", "lastQFile0", "a.mvq");
    store.writeString("recentfiles", "LASTQFILE0", "b.mvq");
    EXPECT_FALSE(store.readBool("SHOWHISTORY", true));
    EXPECT_EQ(store.readString("RECENTFILES", "lastqfile0", ""), "b.mvq");

    // A plain QSettings on the same file shows the spellings actually on disk, apart from the
    // store's own lookup.
    QSettings file(store.fileName(), QSettings::IniFormat);
    EXPECT_EQ(file.allKeys(), (QStringList{"RecentFiles/lastQFile0", "showHistory"}));
}

// Inside a Batch, a write in another case must still find a name already in the file (lastQList0)
// or one written earlier in the same batch (lastQFile0, showHistory, Other/x). The allKeys check
// after the batch allows exactly four keys, each in its first spelling, so no second spelling may
// reach the file.
TEST_F(SettingsStoreTest, ABatchFindsNamesAsTheFileAndItsOwnWritesSpellThem) {
    store.writeString("RecentFiles", "lastQList0", "a.mvl");
    {
        const platform::SettingsStore::Batch batch(store);
        store.writeString("RECENTFILES", "LastQList0", "b.mvl");
        store.writeString("recentfiles", "lastQFile0", "a.mvq");
        store.writeString("RecentFiles", "LASTQFILE0", "b.mvq");
        store.writeBool("showHistory", true);
        store.writeBool("ShowHistory", false);
        store.writeString("Other", "x", "1");
        store.writeString("OTHER", "X", "2");
        // Reads inside the batch see the batch's own writes before those writes reach the file.
        EXPECT_EQ(store.readString("RecentFiles", "lastqfile0", ""), "b.mvq");
        EXPECT_FALSE(store.readBool("SHOWHISTORY", true));
    }
    EXPECT_EQ(store.readString("recentFILES", "LASTQLIST0", ""), "b.mvl");
    EXPECT_EQ(store.readString("other", "x", ""), "2");
    QSettings file(store.fileName(), QSettings::IniFormat);
    EXPECT_EQ(file.allKeys(), (QStringList{"Other/x", "RecentFiles/lastQFile0", "RecentFiles/lastQList0", "showHistory"}));
}

TEST_F(SettingsStoreTest, TextsAreWindows1252AndReachTheFileAtOnce) {
    // The path holds a byte above 0x7F. A second store on the same folder reads it back unchanged,
    // so the value reached the file at once without a batch and survived its encoding.
    store.writeString("lastQuestionDir", "/tests/\xA3 prices/");
    platform::SettingsStore again("Harvel", "HarvelMorvaneEd", QString::fromStdString(dir.path.string()));
    EXPECT_EQ(again.readString("lastQuestionDir", ""), "/tests/\xA3 prices/");
    // An empty section name and the two-argument form reach the same value, and the name's case is
    // ignored.
    EXPECT_EQ(again.readString("", "LastQuestionDir", ""), "/tests/\xA3 prices/");
}

TEST_F(SettingsStoreTest, ABatchReachesTheFileWhenItEnds) {
    // Another reader in this process would share the store's cache: look at
    // the file itself.
    const auto onDisk = [&] {
        return TestDir::read(dir.file("HarvelMorvaneEd.ini")).find("a.mvq") != std::string::npos ? "/q/a.mvq" : "";
    };
    {
        // While the batch lives, the value is readable from the store but absent from the file.
        const platform::SettingsStore::Batch batch(store);
        store.writeString("RecentFiles", "lastQFile0", "/q/a.mvq");
        EXPECT_EQ(store.readString("RecentFiles", "lastQFile0", ""), "/q/a.mvq");
        EXPECT_EQ(onDisk(), std::string());
    }
    // Leaving the scope destroys the batch, which puts the value in the file.
    EXPECT_EQ(onDisk(), std::string("/q/a.mvq"));
}

// A store made without a folder argument takes its folder from MV_SETTINGS_DIR. The fixture's
// store, in another folder, does not see the value.
TEST_F(SettingsStoreTest, TheEnvironmentChoosesTheFolder) {
    TestDir other;
    ScopedEnv env("MV_SETTINGS_DIR", other.path.string());
    platform::SettingsStore fromEnvironment("Harvel", "HarvelMorvaneEd");
    fromEnvironment.writeBool("ShowGrid", true);
    EXPECT_TRUE(std::filesystem::exists(other.path / "HarvelMorvaneEd.ini"));
    EXPECT_FALSE(store.readBool("ShowGrid", false));
}

// The loop runs once with a named pipe and once with a directory in place of the ini file. Opening
// a pipe for reading can block, so finishing at all shows the store does not wait on it. The
// checks after the scope show the special file is still there, of the same kind, with nothing
// created beside it.
TEST(SettingsStoreFile, AFileThatIsNotRegularIsNeitherWaitedOnNorReplaced) {
    for (const bool pipe : {true, false}) {
        TestDir dir;
        const auto ini = dir.path / "HarvelMorvaneEd.ini";
        if (pipe)
            ASSERT_EQ(::mkfifo(ini.c_str(), 0644), 0);
        else
            std::filesystem::create_directories(ini);
        {
            platform::SettingsStore store("Harvel", "HarvelMorvaneEd", QString::fromStdString(dir.path.string()));
            EXPECT_EQ(store.readString("lastQuestionDir", "default"), "default") << pipe;
            // The run goes on with its settings held in memory.
            store.writeString("lastQuestionDir", "/q/");
            EXPECT_EQ(store.readString("lastQuestionDir", ""), "/q/") << pipe;
        }
        EXPECT_EQ(std::filesystem::is_fifo(ini), pipe);
        EXPECT_EQ(std::filesystem::is_directory(ini), !pipe);
        // Exactly one entry remains in the folder, the ini path itself, so no other file was left
        // beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1) << pipe;
    }
}

// ---------------------------------------------------------------------------
// The main window

// A numbered table of question paths: /q/0.mvq ... /q/29.mvq.
RecentFiles numberedPaths() {
    RecentFiles table;
    // The loop runs to table.size(), fixed by RecentFiles; the tests below rely on thirty slots.
    for (size_t i = 0; i < table.size(); ++i) table[i] = "/q/" + std::to_string(i) + ".mvq";
    return table;
}

// Fixture for TMainForm. SetUp points the settings at a private folder before any form exists,
// because the form reads its settings when constructed. TearDown marks every question window as
// saved, then destroys the form before the environment variables are restored.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override { settingsEnv.emplace("MV_SETTINGS_DIR", settingsDir.path.string()); }
    void TearDown() override {
        if (form) {
            // Nothing is left to ask about when the test ends.
            for (int i = 0; i < form->MDIChildCount(); ++i) {
                TMDIChild* child = form->MDIChildren(i);
                // Making savedPosition equal historyPosition marks a window unmodified, so closing
                // it asks nothing and needs no scripted answer.
                child->savedPosition = child->historyPosition;
            }
        }
        // The form goes first, while MV_PROGRAM_DIR and MV_SETTINGS_DIR still name the test
        // folders, and only then are the variables reset.
        form.reset();
        programEnv.reset();
        settingsEnv.reset();
    }

    TMainForm& start() {
        // The form uses the fixture's RecordingMediaDevice so that tests can read the sound
        // commands it issues.
        form = std::make_unique<TMainForm>(nullptr, &device);
        return *form;
    }
    // Runs the next start-up from a program folder of the test's own, with the
    // real language file unless the test writes its own.
    std::string useOwnProgramFolder(bool withEnglish = true) {
        // The English file is copied from the real program folder. platform::programFolder() is
        // called before MV_PROGRAM_DIR is overridden, so the copy must come before the emplace.
        if (withEnglish) {
            std::filesystem::create_directories(programDir.path / "EdLang");
            std::filesystem::copy_file(osPath(platform::programFolder() + "EdLang/English.mvc"),
                                       programDir.path / "EdLang" / "English.mvc");
        }
        programEnv.emplace("MV_PROGRAM_DIR", programDir.path.string());
        // The returned folder ends with a separator, since callers append "EdLang/..." to it
        // directly.
        return programDir.folder();
    }
    // A fresh store on the settings folder, used to see what the form wrote.
    platform::SettingsStore storeOfTest() {
        return platform::SettingsStore("Harvel", "HarvelMorvaneEd", QString::fromStdString(settingsDir.path.string()));
    }
    // A question file written by the question window itself.
    std::string savedQuestion(const std::string& name) {
        // The save dialog is scripted by queueing the file name that SaveQuestion asks for on an
        // untitled window. The window stays open afterwards.
        TMDIChild* w = form->openBlankQuestion();
        const std::string path = files.file(name);
        dialogs.fileNames.push_back(platform::fromStoredPath(path));
        EXPECT_TRUE(w->SaveQuestion());
        return path;
    }

    TestDir settingsDir, programDir, files;
    std::optional<ScopedEnv> settingsEnv, programEnv;
    RecordingMediaDevice device;
    ScriptedDialogs dialogs;
    std::unique_ptr<TMainForm> form;
};

// A pipe in place of the settings file must not stop the form from starting or opening a window.
// Destroying the form must leave the pipe in place.
TEST_F(MainWindowTest, StartsWhenItsSettingsFileIsAPipe) {
    const auto ini = settingsDir.path / "HarvelMorvaneEd.ini";
    ASSERT_EQ(::mkfifo(ini.c_str(), 0644), 0);
    TMainForm& f = start();
    EXPECT_NE(f.openBlankQuestion(), nullptr);
    form.reset();
    EXPECT_TRUE(std::filesystem::is_fifo(ini));
}

// The real English file loads with no warning shown, and the text table holds 410 slots. Texts 0,
// 1 and 409 and the out-of-table numbers -1 and 410 all come back empty.
TEST_F(MainWindowTest, TheEnglishLanguageFileIsLoadedAtStartUp) {
    TMainForm& f = start();
    EXPECT_EQ(f.languageNames, Strings{"English"});
    EXPECT_EQ(f.currentLanguage, "English");
    EXPECT_FALSE(f.LangChoices->menuAction()->isVisible());  // one language: no choice to offer
    // The texts the question windows use are all there.
    for (int n : {2, 3, 4, 5, 6, 7, 8, 15, 16, 26, 28, 31, 34, 58, 74, 80, 82, 401, 402, 403, 404})
        EXPECT_FALSE(f.uiText(n).empty()) << "text " << n;
    for (int n : {0, 1, 409, -1, 410}) EXPECT_EQ(f.uiText(n), "") << "text " << n;
    EXPECT_EQ(f.uiTexts.size(), 410u);
    EXPECT_EQ(f.FileNew1->text(), "&New Question");
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // No sound files beside the program: nothing to speak.
    EXPECT_FALSE(f.PlayLastAudioMessage->isEnabled());
}

// The test's own language file replaces English. "0007 Nameless" sets a text, MainForm's
// FormCaption sets the window title, and actions are found by object name. A Hint value is split
// at "|" into tool tip and status tip, while hint 12 keeps the whole value. "Nowhere" names no
// component and is passed over without a warning.
TEST_F(MainWindowTest, ComponentLinesReachTheMainWindowAndLaterForms) {
    const std::string folder = useOwnProgramFolder(false);
    std::filesystem::create_directories(programDir.path / "EdLang");
    // The tests treat a result of 1 from writeKindFile as a written file.
    ASSERT_EQ(writeKindFile(folder + "EdLang/Test.mvc",
                            "0007 Nameless\r\n"
                            "MainForm FormCaption Question editor\r\n"
                            "FileOpen1 Caption &Abrir\r\n"
                            "FileNew1 Hint12 New|Starts a new question\r\n"
                            "TitleLabel Caption Title:\r\n"
                            "Choices Items Yes#No#\r\n"
                            "Nowhere Caption Nothing\r\n"),
              1);
    TMainForm& f = start();
    EXPECT_EQ(f.uiText(7), "Nameless");
    EXPECT_EQ(f.windowTitle(), "Question editor");
    EXPECT_EQ(f.FileOpen1->text(), "&Abrir");
    EXPECT_EQ(f.FileNew1->toolTip(), "New");
    EXPECT_EQ(f.FileNew1->statusTip(), "Starts a new question");
    EXPECT_EQ(f.hintTexts[12], "New|Starts a new question");
    // Numbered lines are not entries, so index 2 is the third component line, FileNew1.
    EXPECT_EQ(f.languageEntries[2], (LanguageEntry{"FileNew1", "Hint", "New|Starts a new question"}));

    // A form made later gets the kept lines on its own components only.
    QWidget later;
    auto* label = new QLabel("design", &later);
    label->setObjectName("titlelabel");
    auto* combo = new QComboBox(&later);
    combo->setObjectName("Choices");
    f.applyLanguageToForm(&later);
    EXPECT_EQ(label->text(), "Title:");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "No");
    EXPECT_EQ(later.windowTitle(), "");
}

// Each case builds its own program and settings folders and its own form. With one language file
// the stored choice is ignored. With several, the choice is used only if it names an existing
// file; otherwise Alpha is taken. The one-byte name "B" is refused, and the language menu shows
// only when there is more than one file.
TEST_F(MainWindowTest, TheStoredLanguageChoiceCountsOnlyWithSeveralLanguages) {
    struct Case {
        Strings files;
        std::optional<std::string> stored;
        std::string expected;
    };
    const Case cases[] = {
        {{"Solo"}, "Other", "Solo"},
        {{"Alpha", "Beta"}, "Beta", "Beta"},
        {{"Alpha", "Beta"}, "Gone", "Alpha"},        // its file was removed
        {{"Alpha", "Beta"}, std::nullopt, "Alpha"},  // no choice yet
        {{"Alpha", "Beta"}, "B", "Alpha"},           // too short to be a name
    };
    for (const Case& c : cases) {
        TestDir program, settings;
        ScopedEnv programFolder("MV_PROGRAM_DIR", program.path.string());
        ScopedEnv settingsFolder("MV_SETTINGS_DIR", settings.path.string());
        std::filesystem::create_directories(program.path / "EdLang");
        for (const std::string& name : c.files)
            ASSERT_EQ(writeKindFile(program.file("EdLang/" + name + ".mvc"), "0007 " + name + "\r\n"), 1);
        // The choice is written through the environment's folder before the form starts and reads
        // it.
        if (c.stored) platform::SettingsStore("Harvel", "HarvelMorvaneEd").writeString("langchoice", *c.stored);
        TMainForm f(nullptr, &device);
        EXPECT_EQ(f.currentLanguage, c.expected) << c.files.size() << " " << c.stored.value_or("-");
        EXPECT_EQ(f.uiText(7), c.expected);
        EXPECT_EQ(f.LangChoices->menuAction()->isVisible(), c.files.size() > 1);
    }
}

// LanguageSelection stores the name under "langchoice" at once. It loads the new file over the
// current texts without clearing them, so text 8 and the File1 caption that only Alpha sets
// survive in the already open window. The menu ticks the chosen item and clears the other.
TEST_F(MainWindowTest, ChoosingALanguageStoresItAndLoadsItsTexts) {
    const std::string folder = useOwnProgramFolder(false);
    std::filesystem::create_directories(programDir.path / "EdLang");
    ASSERT_EQ(writeKindFile(folder + "EdLang/Alpha.mvc", "0007 Alpha\r\n0008 Only in Alpha\r\nFile1 Caption &Alpha\r\n"), 1);
    ASSERT_EQ(writeKindFile(folder + "EdLang/Beta.mvc", "0007 Beta\r\n"), 1);
    TMainForm& f = start();
    TMDIChild* w = f.openBlankQuestion();
    f.LanguageSelection("Beta");
    EXPECT_EQ(f.currentLanguage, "Beta");
    EXPECT_EQ(storeOfTest().readString("langchoice", ""), "Beta");
    EXPECT_EQ(f.uiText(7), "Beta");
    EXPECT_EQ(f.uiText(8), "Only in Alpha");  // a text the new file does not set stays
    EXPECT_EQ(w->File1->title(), "&Alpha");   // and so does a caption it does not name
    const QList<QAction*> items = f.LangChoices->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked());
}

// With no EdLang file at all, start-up shows exactly one warning and falls back to the language
// name "English (UK)".
TEST_F(MainWindowTest, NoLanguageFileIsReportedWithTheFixedMessage) {
    useOwnProgramFolder(false);
    TMainForm& f = start();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("warning: At least one language file needs to be available"));
    EXPECT_EQ(f.currentLanguage, "English (UK)");
}

// ---------------------------------------------------------------------------
// Recent files

TEST(RecentFiles, AddingMovesThePathToTheFront) {
    // The cases show the rules. Moving index 5 to the front shifts slots 0..4 down by one and
    // leaves 6..29 alone. A new path shifts everything and drops the last slot. The shift stops at
    // the first empty slot. A ".mvl" path is ignored, and an upper-case ".MVQ" extension is
    // accepted.
    const RecentFiles full = numberedPaths();
    struct Case {
        const char* name;
        RecentFiles before;
        std::string path;
        RecentFiles after;
    };
    RecentFiles fromFive = full;  // 5, 0..4, 6..29
    // Worked: i runs 5 down to 1, copying full[4]..full[0] into slots 5..1, then slot 0 takes
    // full[5]. This gives 5,0,1,2,3,4,6,...,29.
    for (size_t i = 5; i > 0; --i) fromFive[i] = full[i - 1];
    fromFive[0] = full[5];
    RecentFiles newOnFull = full;  // the new path, 0..28: 29 drops out
    // The same shift over the whole table: slot 29 takes full[28], so full[29] is lost.
    for (size_t i = 29; i > 0; --i) newOnFull[i] = full[i - 1];
    newOnFull[0] = "/q/new.mvq";
    RecentFiles capitals = newOnFull;
    capitals[0] = "/q/NEW.MVQ";
    // The empty slot 1 absorbs the shift. "/a.mvq" moves into it, "/c.mvq" takes slot 0, and
    // "/b.mvq" stays at slot 2.
    RecentFiles withGap{};  // a, "", b: the gap takes the shift
    withGap[0] = "/a.mvq";
    withGap[2] = "/b.mvq";
    RecentFiles gapFilled = withGap;
    gapFilled[1] = "/a.mvq";
    gapFilled[0] = "/c.mvq";

    const Case cases[] = {
        {"already at index 5", full, full[5], fromFive},
        {"full table", full, "/q/new.mvq", newOnFull},
        {"capital extension", full, "/q/NEW.MVQ", capitals},
        {"empty slot closes the shift", withGap, "/c.mvq", gapFilled},
        {"a list is no question", full, "/q/list.mvl", full},
    };
    for (const Case& c : cases) {
        RecentFiles table = c.before;
        addRecentPath(table, c.path);
        EXPECT_EQ(table, c.after) << c.name;
    }
}

// addRecentQuestion writes all thirty question and thirty list values even when it refuses the
// path. In Reopen, captions drop folder and extension, and each item's data holds its table index.
// Repeats are left out: slots 8 and 9 share a path, so item 8 reads "10". That leaves 28
// questions, a separator and one list, thirty items in all.
TEST_F(MainWindowTest, AddingARecentQuestionWritesAllSixtyValuesAndRebuildsReopen) {
    TMainForm& f = start();
    f.recentQuestions = numberedPaths();
    f.recentQuestions[7] = "/tests/Shapes.mvq";
    f.recentQuestions[8] = f.recentQuestions[9] = "/q/twice.mvq";  // neither copy is offered
    f.recentLists[0] = "/lists/Weekly.mvl";
    f.addRecentQuestion("/q/list.mvl");  // no question: the table stays, yet all is written

    platform::SettingsStore written = storeOfTest();
    for (size_t n = 0; n < 30; ++n) {
        EXPECT_EQ(written.readString("RecentFiles", "lastQFile" + std::to_string(n), "absent"), f.recentQuestions[n]);
        EXPECT_EQ(written.readString("RecentFiles", "lastQList" + std::to_string(n), "absent"), f.recentLists[n]);
    }
    QStringList captions;
    for (QAction* item : f.Reopen1->actions()) captions << (item->isSeparator() ? "-" : item->text());
    ASSERT_EQ(captions.size(), 30);
    EXPECT_EQ(captions[7], "Shapes");
    EXPECT_EQ(f.Reopen1->actions()[7]->data().toInt(), 7);
    EXPECT_EQ(captions[8], "10");
    EXPECT_EQ(captions.mid(27), (QStringList{"29", "-", "Weekly"}));
}

// Start-up keeps only entries stored as text that name an existing file, and drops a repeat of an
// earlier entry. The missing file, the int value and the near-miss name all come back empty.
// Reopen still ends with a separator when there are no lists.
TEST_F(MainWindowTest, StartUpReadsRecentFilesThatStillExist) {
    const std::string kept = files.write("kept.mvq", "x");
    platform::SettingsStore before = storeOfTest();
    before.writeString("RecentFiles", "lastQFile0", kept);
    before.writeString("RecentFiles", "lastQFile1", kept);  // a repeat stays empty
    before.writeString("RecentFiles", "lastQFile2", files.file("gone.mvq"));
    before.writeInt("RecentFiles", "lastQFile3", 5);  // not a text
    before.writeString("RecentFiles", "lastQFile4", kept + "x");
    TMainForm& f = start();
    EXPECT_EQ(f.recentQuestions[0], kept);
    for (size_t n = 1; n < 30; ++n) EXPECT_EQ(f.recentQuestions[n], "") << n;
    QStringList captions;
    for (QAction* item : f.Reopen1->actions()) captions << (item->isSeparator() ? "-" : item->text());
    EXPECT_EQ(captions, (QStringList{"kept", "-"}));
}

// FileReopenCall on a missing file opens nothing. It records audio key "s74" and shows text 74,
// converted from Windows-1252, as a message. The entry stays in the table.
TEST_F(MainWindowTest, ReopeningAMissingFileSaysSoAndKeepsTheEntry) {
    TMainForm& f = start();
    f.recentQuestions[3] = files.file("moved.mvq");
    f.FileReopenCall(3);
    EXPECT_EQ(f.MDIChildCount(), 0);
    EXPECT_EQ(f.lastAudioKey, "s74");
    EXPECT_EQ(dialogs.shown, QStringList{"message: " + platform::fromCp1252(f.uiText(74))});
    EXPECT_EQ(f.recentQuestions[3], files.file("moved.mvq"));
}

// ---------------------------------------------------------------------------
// Settings at start-up and at close

TEST_F(MainWindowTest, StartUpReadsOnlyValuesOfTheRightType) {
    // Start-up reads a value only when it was stored with the expected type. Booleans must be
    // bools, so the text "0" leaves PlayWarnings on and the text "1" leaves SnapToGrid at 0.
    // Folders must be text naming an existing folder; a missing folder, an int or an unset value
    // gives the documents folder.
    platform::SettingsStore before = storeOfTest();
    before.writeBool("PlayMessages", true);
    before.writeString("PlayWarnings", "0");  // a text: the default (on) stays
    before.writeBool("ShowEditRollovers", true);  // the writer's spelling
    before.writeBool("ShowGrid", true);
    before.writeString("SnapToGrid", "1");
    before.writeString("lastQuestionDir", files.folder());
    before.writeString("lastPictureDir", files.file("gone/"));
    before.writeInt({}, "lastSoundDir", 3);
    TMainForm& f = start();
    EXPECT_TRUE(f.AudioMessages->isChecked());
    EXPECT_TRUE(f.AudioWarnings->isChecked());
    EXPECT_EQ(f.showEditRollovers, 1);
    EXPECT_TRUE(f.ShowRollovers->isChecked());
    EXPECT_EQ(f.ShowGrid, 1);
    EXPECT_EQ(f.SnapToGrid, 0);
    EXPECT_EQ(f.lastQuestionDir, files.folder());
    EXPECT_EQ(f.lastPictureDir, platform::documentsFolder());
    EXPECT_EQ(f.lastSoundDir, platform::documentsFolder());
    EXPECT_EQ(f.lastVideoDir, platform::documentsFolder());
}

// Until the author has used a folder, the file dialogs start in the
// documents folder (the home folder when there is none), never in the
// folder the program was started from.
TEST_F(MainWindowTest, TheFirstSaveDialogStartsInTheDocumentsFolder) {
    // Both runs use a private HOME with its config folder inside it, so the real user's folder
    // settings do not apply. The expected start folder is HOME/Documents when that exists and HOME
    // itself when it does not.
    TestDir home;
    ScopedEnv ownHome("HOME", home.path.string());
    ScopedEnv noUserFolders("XDG_CONFIG_HOME", home.file(".config"));
    for (const bool documents : {true, false}) {
        if (documents) std::filesystem::create_directories(home.path / "Documents");
        else std::filesystem::remove_all(home.path / "Documents");
        const std::string expected = home.folder() + (documents ? "Documents/" : "");
        TMainForm& f = start();
        for (const std::string* folder : {&f.lastQuestionDir, &f.lastPictureDir, &f.lastSoundDir, &f.lastVideoDir})
            EXPECT_EQ(*folder, expected) << documents;
        TMDIChild* w = f.openBlankQuestion();
        // Dialogs shown at start-up are cleared, so the list holds only the save dialog with its
        // start folder. The save is cancelled because no file name is queued.
        dialogs.shown.clear();
        EXPECT_FALSE(w->SaveAsQuestion());  // cancelled
        EXPECT_EQ(dialogs.shown, QStringList{"save: " + w->SaveDialog->title + " in " + QString::fromStdString(expected)});
        // The form is destroyed before the next run changes Documents, since the folders are read
        // when the form is constructed.
        form.reset();
    }
}

// dialogStartPath keeps an existing folder, a file in an existing folder, and a folder given
// without its trailing separator. When the folder does not exist, or the name has none, the file
// name is moved into the documents folder. An empty path gives the documents folder alone.
TEST(DialogStartFolder, AFolderThatIsNotThereGivesTheDocumentsFolder) {
    TestDir home, place;
    ScopedEnv ownHome("HOME", home.path.string());
    ScopedEnv noUserFolders("XDG_CONFIG_HOME", home.file(".config"));
    std::filesystem::create_directories(home.path / "Documents");
    const QString documents = QString::fromStdString(home.folder()) + "Documents/";
    const QString there = QString::fromStdString(place.folder());
    struct Case {
        QString given, opens;
    };
    const Case cases[] = {
        {there, there},
        {there + "Tests.mvl", there + "Tests.mvl"},
        {there.chopped(1), there.chopped(1)},
        {there + "gone/", documents},
        {there + "gone/Tests.mvl", documents + "Tests.mvl"},
        {"Tests.mvl", documents + "Tests.mvl"},  // never the working folder
        {"", documents},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::dialogStartPath(c.given), c.opens) << c.given.toStdString();
}

// Closing stores the saved windows in lastQFiles as <f>...</f> items, skipping the untitled one,
// with the active window last: b, then a. The history position read at start-up is written back
// unchanged, and ShowHistory is stored false. lastQuestionDir comes from the folder the save
// dialogs used.
TEST_F(MainWindowTest, ClosingRecordsTheOpenQuestionsWithTheActiveOneLast) {
    storeOfTest().writeString("HistoryPosition", "15x20");
    TMainForm& f = start();
    const std::string a = savedQuestion("a.mvq");
    f.openBlankQuestion();  // untitled: not recorded
    const std::string b = savedQuestion("b.mvq");
    f.lastPictureDir = files.folder();
    // openQuestionFile on an already open path returns that window, as a later test shows, so this
    // line only makes a active again.
    f.mdiArea->setActiveSubWindow(f.openQuestionFile(a, false)->subWindow());

    EXPECT_TRUE(f.close());
    platform::SettingsStore written = storeOfTest();
    EXPECT_EQ(written.readString("lastQFiles", ""), "<f>" + b + "</f><f>" + a + "</f>");
    EXPECT_EQ(written.readString("HistoryPosition", ""), "15x20");
    EXPECT_FALSE(written.readBool("ShowHistory", true));
    EXPECT_EQ(written.readString("lastPictureDir", ""), files.folder());
    EXPECT_EQ(written.readString("lastQuestionDir", ""), files.folder());
    EXPECT_EQ(f.MDIChildCount(), 0);
}

// A modified window answered Cancel stops the close. The window stays, and lastQFiles is never
// written, so the question is asked before anything is recorded.
TEST_F(MainWindowTest, AQuestionThatRefusesToCloseKeepsTheEditorOpen) {
    TMainForm& f = start();
    TMDIChild* w = f.openBlankQuestion();
    w->savedPosition = 0;  // modified
    dialogs.answers.push_back(platform::Answer::cancel);
    EXPECT_FALSE(f.close());
    EXPECT_EQ(f.MDIChildCount(), 1);
    EXPECT_EQ(storeOfTest().typeOf({}, "lastQFiles"), platform::SettingsStore::ValueType::none);
}

// Both windows are modified; the first answers No and the second Cancel, and neither window
// closes. The No is not remembered: the next close asks both windows again and, with two Nos,
// closes them.
TEST_F(MainWindowTest, WhenOneQuestionRefusesNoneCloses) {
    TMainForm& f = start();
    TMDIChild* first = f.openBlankQuestion();
    TMDIChild* second = f.openBlankQuestion();
    first->savedPosition = second->savedPosition = 0;  // both modified
    dialogs.answers = {platform::Answer::no, platform::Answer::cancel};
    EXPECT_FALSE(f.close());
    EXPECT_EQ(f.MDIChildCount(), 2);
    // The window that said No is asked again next time.
    dialogs.shown.clear();
    dialogs.answers = {platform::Answer::no, platform::Answer::no};
    EXPECT_TRUE(f.close());
    EXPECT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(f.MDIChildCount(), 0);
}

// ---------------------------------------------------------------------------
// Sound

TEST_F(MainWindowTest, AudioKeysPlayTheirSoundFile) {
    // Each case lays out EdSounds in the program folder and starts a fresh form with its own
    // recording channel. A key plays KEY.mp3 if present, else KEY.wav. An mp3 the player refuses
    // ends the search without trying the wav. A one-character key plays nothing even when its file
    // exists.
    const std::string mp3Bytes = "ID3\x03rest";
    const std::string wavBytes = "RIFF....WAVE";
    struct Case {
        const char* name;
        std::string key;
        std::vector<std::pair<std::string, std::string>> soundFiles;
        std::string played;  // "" when nothing plays
    };
    const Case cases[] = {
        {"mp3 before wav", "s3", {{"s3.mp3", mp3Bytes}, {"s3.wav", wavBytes}}, "s3.mp3"},
        {"wav without mp3", "s3", {{"s3.wav", wavBytes}}, "s3.wav"},
        {"damaged mp3: wav not tried", "s3", {{"s3.mp3", "junk"}, {"s3.wav", wavBytes}}, ""},
        {"one-character key", "s", {{"s.mp3", mp3Bytes}}, ""},
        {"no file", "s4", {{"s3.mp3", mp3Bytes}}, ""},
    };
    const std::string folder = useOwnProgramFolder();
    for (const Case& c : cases) {
        // The sound folder is emptied between cases so that no file from an earlier case remains.
        std::filesystem::remove_all(programDir.path / "EdSounds");
        for (const auto& [file, bytes] : c.soundFiles) programDir.write("EdSounds/" + file, bytes);
        RecordingMediaDevice channel;
        TMainForm f(nullptr, &channel);
        f.playAudioKey(c.key);
        const Strings expected =
            c.played.empty() ? Strings{} : Strings{"open " + folder + "EdSounds/" + c.played, "seek 1 0", "play 1"};
        EXPECT_EQ(channel.commands, expected) << c.name;
    }
}

// playSoundFile("0") stops and closes the current sound, and does nothing when nothing plays. Each
// file opened gets the next channel number, so the second file plays on channel 2.
TEST_F(MainWindowTest, TheSoundChannelStopsOnZeroAndPlaysOneSoundAtATime) {
    TMainForm& f = start();
    f.playSoundFile("0");  // nothing plays yet
    f.playSoundFile("/media/a.wav");
    f.playSoundFile("0");
    f.playSoundFile("/media/b.wav");
    EXPECT_EQ(device.commands, (Strings{"open /media/a.wav", "seek 1 0", "play 1", "stop 1", "close 1",
                                        "open /media/b.wav", "seek 2 0", "play 2"}));
}

// With the messages option off, audioMessage still records the key but plays nothing.
// PlayLastAudioMessageExecute then plays that key regardless of the option. A warning closes the
// sound still open before opening its own. Triggering either option flips it and stores the new
// value at once.
TEST_F(MainWindowTest, AudioMessagesFollowTheirOptionAndTellMeRepeatsTheLast) {
    useOwnProgramFolder();
    programDir.write("EdSounds/s3.mp3", "ID3\x03");
    programDir.write("EdSounds/lock1.mp3", "ID3\x03");
    TMainForm& f = start();
    ASSERT_FALSE(f.AudioMessages->isChecked());  // the defaults: messages off, warnings on
    ASSERT_TRUE(f.AudioWarnings->isChecked());
    ASSERT_TRUE(f.PlayLastAudioMessage->isEnabled());
    f.audioMessage("s3");
    EXPECT_EQ(f.lastAudioKey, "s3");
    EXPECT_TRUE(device.commands.empty());
    f.PlayLastAudioMessageExecute();
    EXPECT_EQ(device.commands.size(), 3u);
    f.audioWarning("lock1");
    EXPECT_EQ(f.lastAudioKey, "lock1");
    EXPECT_EQ(device.commands.at(3), "close 1");  // the first sound gives way
    EXPECT_EQ(device.commands.back(), "play 2");

    f.AudioMessages->trigger();
    EXPECT_TRUE(storeOfTest().readBool("PlayMessages", false));
    f.AudioWarnings->trigger();
    EXPECT_FALSE(storeOfTest().readBool("PlayWarnings", true));
}

// ---------------------------------------------------------------------------
// Question windows

TEST_F(MainWindowTest, AMissingFileGivesABlankWindow) {
    // A path to no file gives a blank, untitled window rather than a failure. The window becomes
    // the active one and the only child.
    TMainForm& f = start();
    TMDIChild* w = f.openQuestionFile(files.file("nothing here.mvq"), false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->filePath, "");
    EXPECT_EQ(w->outerWidth(), 640);
    EXPECT_EQ(w->outerHeight(), 440);  // asked for 434; the window's design minimum is 440
    EXPECT_EQ(f.ActiveMDIChild(), w);
    EXPECT_EQ(f.MDIChildCount(), 1);
    EXPECT_EQ(f.MDIChildren(0), w);
}

// A window opened while the frame is on show first shows at its own size,
// so that the whole page is painted in its colour at once (a window shown
// small and then grown was painted only where it first stood).
TEST_F(MainWindowTest, ANewWindowShowsItsWholePageAtOnce) {
    // The filter records the size at the first Show event of a TMDIChild only, and returning false
    // lets every event through. The window's size at first show must already be its final size.
    // The pixel at its centre, taken from a grab of its frame, must be white.
    TMainForm& f = start();
    f.resize(1200, 900);
    f.show();
    f.openBlankQuestion();
    struct FirstShow : QObject {
        QSize size;
        bool eventFilter(QObject* object, QEvent* event) override {
            if (event->type() == QEvent::Show && size.isEmpty())
                if (auto* child = qobject_cast<TMDIChild*>(object)) size = child->size();
            return false;
        }
    } firstShow;
    qApp->installEventFilter(&firstShow);
    TMDIChild* w = f.openBlankQuestion();
    qApp->removeEventFilter(&firstShow);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(firstShow.size, QSize(634, 415));
    EXPECT_EQ(w->size(), QSize(634, 415));
    QMdiSubWindow* frame = w->subWindow();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->contentsRect().contains(w->geometry()));
    const QImage page = frame->grab().toImage();
    EXPECT_EQ(page.pixelColor(w->geometry().center()), QColor(Qt::white));
}

// New, opened and reopened question windows open whole in the part of the
// frame the tool windows leave free, each one step on from the one before
// and back at the top left when the next step would not fit.
TEST_F(MainWindowTest, QuestionWindowsOpenWholeBesideTheToolWindowsOneStepApart) {
    // Three files saved with windowSize "1" open larger than a blank window: 794x529 against
    // 634x415. Inspector stands over the viewport's right edge, and every window must lie inside
    // the viewport clear of it. The first window sits at (0,0); each later one sits 25,25 on from
    // the one before or back at (0,0). Across ten windows there must be at least three steps and
    // one restart.
    TMainForm& f = start();
    std::vector<std::string> larger;
    for (const char* name : {"opened.mvq", "reopened 1.mvq", "reopened 2.mvq"}) {
        TMDIChild* w = f.openBlankQuestion();
        w->changeSetting("windowSize", "1");
        const std::string path = files.file(name);
        dialogs.fileNames.push_back(platform::fromStoredPath(path));
        ASSERT_TRUE(w->SaveQuestion());
        // Each window is closed after saving, so only the files remain and the placement checks
        // start from an empty frame.
        w->subWindow()->close();
        larger.push_back(path);
    }
    f.resize(1200, 700);
    f.show();
    QWidget* viewport = f.mdiArea->viewport();
    // The property window stands over the frame's right side.
    Inspector->show();
    Inspector->move(viewport->mapToGlobal(QPoint(viewport->width() - Inspector->width() - 10, 10)));
    // Inspector's frame rectangle is mapped into viewport coordinates so that it compares with the
    // sub-windows' geometry.
    const QRect tool(viewport->mapFromGlobal(Inspector->frameGeometry().topLeft()), Inspector->frameGeometry().size());
    ASSERT_TRUE(viewport->rect().intersects(tool));

    f.openBlankQuestion();
    f.openQuestionFile(larger[0], false);
    f.reopenQuestionFiles("<f>" + larger[1] + "</f><f>" + larger[2] + "</f>");
    for (int i = 0; i < 6; ++i) f.openBlankQuestion();
    const QList<QMdiSubWindow*> frames = f.mdiArea->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(frames.size(), 10);
    EXPECT_EQ(frames[1]->widget()->size(), QSize(794, 529));  // the opened one at its own size
    int steps = 0, restarts = 0;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const QRect placed = frames[i]->geometry();
        EXPECT_TRUE(viewport->rect().contains(placed)) << i;
        EXPECT_FALSE(placed.intersects(tool)) << i;
        if (i == 0) {
            EXPECT_EQ(placed.topLeft(), QPoint(0, 0));
        } else if (placed.topLeft() == frames[i - 1]->pos() + QPoint(25, 25)) {
            ++steps;
        } else {
            EXPECT_EQ(placed.topLeft(), QPoint(0, 0)) << i;
            ++restarts;
        }
    }
    EXPECT_GE(steps, 3);
    EXPECT_GE(restarts, 1);
}

// A question window larger than the frame's space can be scrolled into view.
TEST_F(MainWindowTest, TheFrameScrollsToAWindowLargerThanItsSpace) {
    // Growing the window past the 700x500 frame shows both scroll bars once pending events are
    // processed.
    TMainForm& f = start();
    f.resize(700, 500);
    f.show();
    TMDIChild* w = f.openBlankQuestion();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(f.mdiArea->verticalScrollBar()->isVisible());
    w->setOuterSize(1024, 722);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.mdiArea->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(f.mdiArea->verticalScrollBar()->isVisible());
}

// The same file, named through "./", "sub/../" and a symbolic link, is found as already open. Each
// round first activates a new blank window. openQuestionFile must then return the first window,
// make it active and add no window.
TEST_F(MainWindowTest, AnOpenFileIsBroughtForwardUnderAnyOfItsNames) {
    TMainForm& f = start();
    const std::string path = savedQuestion("shared.mvq");
    std::filesystem::create_directories(files.path / "sub");
    std::filesystem::create_symlink(path, files.path / "link.mvq");
    const std::string spellings[] = {path, files.folder() + "./shared.mvq", files.folder() + "sub/../shared.mvq",
                                     files.file("link.mvq")};
    TMDIChild* first = f.MDIChildren(0);
    for (const std::string& spelling : spellings) {
        f.openBlankQuestion();  // another window is active
        const int count = f.MDIChildCount();
        EXPECT_EQ(f.openQuestionFile(spelling, false), first) << spelling;
        EXPECT_EQ(f.ActiveMDIChild(), first) << spelling;
        EXPECT_EQ(f.MDIChildCount(), count) << spelling;
    }
}

// A question window closed on its own: Cancel keeps it, and No closes it together with its MDI
// frame, leaving the other window active. The QPointer turns null only after deferred deletes are
// run, and one sub-window frame remains.
TEST_F(MainWindowTest, AQuestionWindowClosingItselfTakesItsFrame) {
    TMainForm& f = start();
    TMDIChild* kept = f.openBlankQuestion();
    QPointer<TMDIChild> closing = f.openBlankQuestion();
    ASSERT_EQ(f.MDIChildCount(), 2);
    closing->savedPosition = 0;  // modified, and the user cancels
    dialogs.answers.push_back(platform::Answer::cancel);
    EXPECT_FALSE(closing->close());
    EXPECT_EQ(f.MDIChildCount(), 2);

    dialogs.answers.push_back(platform::Answer::no);
    closing->close();
    EXPECT_EQ(f.MDIChildCount(), 1);
    EXPECT_EQ(f.ActiveMDIChild(), kept);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(f.mdiArea->findChildren<QMdiSubWindow*>().size(), 1);
}

// With no question open, the bar shows the main File, View and Help menus. An open question's File
// menu replaces the main one and Save is enabled. Closing the last question restores the main
// menus and disables Save.
TEST_F(MainWindowTest, TheMenuBarShowsTheActiveQuestionsMenus) {
    TMainForm& f = start();
    const auto menusShown = [&f] {
        QList<QMenu*> menus;
        for (QAction* a : f.menuBar()->actions()) menus << a->menu();
        return menus;
    };
    EXPECT_EQ(menusShown(), (QList<QMenu*>{f.File1, f.View1, f.Help1}));
    TMDIChild* w = f.openBlankQuestion();
    const QList<QMenu*> shown = menusShown();
    EXPECT_TRUE(shown.contains(w->File1));
    EXPECT_FALSE(shown.contains(f.File1));  // the question's File menu stands in its place
    EXPECT_TRUE(f.FileSave1->isEnabled());
    w->close();
    EXPECT_EQ(menusShown(), (QList<QMenu*>{f.File1, f.View1, f.Help1}));
    EXPECT_FALSE(f.FileSave1->isEnabled());
}

// FileOpen1Execute opens the chosen file and sets lastQuestionDir to that file's folder, replacing
// the documents folder set just before. It also puts the path at the front of the recent
// questions. A second call with no queued name is cancelled and opens nothing.
TEST_F(MainWindowTest, OpenChoosesAQuestionAndRemembersItsFolder) {
    TMainForm& f = start();
    const std::string path = savedQuestion("chosen.mvq");
    f.MDIChildren(0)->close();
    f.lastQuestionDir = platform::documentsFolder();
    dialogs.fileNames.push_back(platform::fromStoredPath(path));
    f.FileOpen1Execute();
    ASSERT_EQ(f.MDIChildCount(), 1);
    EXPECT_EQ(f.ActiveMDIChild()->filePath, path);
    EXPECT_EQ(f.lastQuestionDir, files.folder());
    EXPECT_EQ(f.recentQuestions[0], path);

    f.FileOpen1Execute();  // cancelled
    EXPECT_EQ(f.MDIChildCount(), 1);
}

// setPlayMode does nothing while no question window is open. With one open, mode 1 checks Play,
// enables Mark, Cheat and Reset, and disables the creation buttons and History's grid. Mode 0
// reverses all of that. disableQuestionControls turns off the play buttons and the creation
// buttons together.
TEST_F(MainWindowTest, ToolbarsFollowThePlayModeOfTheActiveQuestion) {
    TMainForm& f = start();
    f.setPlayMode(1);  // no question: nothing changes
    EXPECT_TRUE(f.PauseButton->isChecked());
    EXPECT_FALSE(f.MarkButton->isEnabled());

    f.openBlankQuestion();
    f.setPlayMode(1);
    EXPECT_TRUE(f.PlayButton->isChecked());
    EXPECT_FALSE(f.PauseButton->isChecked());
    EXPECT_TRUE(f.MarkButton->isEnabled() && f.CheatButton->isEnabled() && f.ResetButton->isEnabled());
    for (QToolButton* b : f.createButtons) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(History->HistoryGrid->isEnabled());

    f.setPlayMode(0);
    EXPECT_TRUE(f.PauseButton->isChecked());
    EXPECT_FALSE(f.MarkButton->isEnabled());
    for (QToolButton* b : f.createButtons) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(History->HistoryGrid->isEnabled());

    f.disableQuestionControls();
    for (QToolButton* b : {f.PlayButton, f.PauseButton, f.MarkButton}) EXPECT_FALSE(b->isEnabled());
    for (QToolButton* b : f.createButtons) EXPECT_FALSE(b->isEnabled());
}

}  // namespace
