// Interface texts on the editor's windows: a change of language, the order
// in which windows are searched for a named component, dialog texts and
// the hint that Tell Me speaks.
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

#include "../support/ForgetChanges.h"
#include "../support/RecordingMediaDevice.h"
#include "../support/ScriptedDialogs.h"
#include "../unit/testdir.h"
#include "editor/ChildWin.h"
#include "editor/buttonImageChooser.h"
#include "editor/Language.h"
#include "editor/Main.h"
#include "editor/historyWin.h"
#include "editor/inspect.h"
#include "editor/languageApply.h"
#include "shared/Mvutils.h"
#include "shared/languageFile.h"

namespace {

// A program folder of the test's own with the language files it writes.
class LanguageFixture : public testing::Test {
protected:
    void SetUp() override {
        qputenv("MV_SETTINGS_DIR", QByteArray::fromStdString(settingsDir.path.string()));
        qputenv("MV_PROGRAM_DIR", QByteArray::fromStdString(programDir.path.string()));
        std::filesystem::create_directories(programDir.path / "EdLang");
    }
    void TearDown() override {
        if (form) forgetUnsavedChanges(*form);
        form.reset();
        qunsetenv("MV_PROGRAM_DIR");
    }
    void language(const std::string& name, const std::string& lines) {
        ASSERT_EQ(writeKindFile(programDir.file("EdLang/" + name + ".mvc"), lines), 1);
    }
    TMainForm& start() {
        form = std::make_unique<TMainForm>(nullptr, &device);
        return *form;
    }

    TestDir settingsDir, programDir;
    RecordingMediaDevice device;
    ScriptedDialogs dialogs;
    std::unique_ptr<TMainForm> form;
};

using LanguageSwitch = LanguageFixture;

// Every caption a language sets, as the windows show it, in one line.
std::string captions(TMainForm& f, TMDIChild* open, TMDIChild* later) {
    return QStringList{f.windowTitle(),
            f.File1->title(),
            f.FileNew1->text(),
            f.OpenDialog->title,
            History->windowTitle(),
            Inspector->Pages->tabText(0),
            open->File1->title(),
            later->File1->title()}
        .join(" / ")
        .toStdString();
}

TEST_F(LanguageSwitch, EveryCaptionChangesAndNoLineOfTheOldLanguageIsLeft) {
    // Alpha names more components than Beta, and File1 late in the file:
    // its lines outnumber Beta's, so kept lines of Alpha would lie past
    // Beta's own.
    language("Alpha",
             "MainForm FormCaption Alpha editor\r\n"
             "History FormCaption Alpha history\r\n"
             "QuestionTab Caption Alpha question\r\n"
             "OpenDialog Title Alpha open\r\n"
             "FileNew1 Caption Alpha new\r\n"
             "Nowhere Caption Alpha filler\r\n"
             "File1 Caption Alpha file\r\n");
    language("Beta",
             "File1 Caption Beta file\r\n"
             "FileNew1 Caption Beta new\r\n"
             "OpenDialog Title Beta open\r\n"
             "QuestionTab Caption Beta question\r\n"
             "History FormCaption Beta history\r\n"
             "MainForm FormCaption Beta editor\r\n");
    TMainForm& f = start();
    ASSERT_EQ(f.currentLanguage, "Alpha");
    TMDIChild* open = f.openBlankQuestion();
    EXPECT_EQ(captions(f, open, open),
              "Alpha editor / Alpha file / Alpha new / Alpha open / Alpha history / Alpha question / "
              "Alpha file / Alpha file");

    f.LanguageSelection("Beta");
    TMDIChild* later = f.openBlankQuestion();
    EXPECT_EQ(captions(f, open, later),
              "Beta editor / Beta file / Beta new / Beta open / Beta history / Beta question / "
              "Beta file / Beta file");
    for (const LanguageEntry& entry : f.languageEntries)
        EXPECT_EQ(entry.value.find("Alpha"), std::string::npos) << entry.component;

    // And back again.
    f.LanguageSelection("Alpha");
    EXPECT_EQ(captions(f, open, later),
              "Alpha editor / Alpha file / Alpha new / Alpha open / Alpha history / Alpha question / "
              "Alpha file / Alpha file");
}

TEST_F(LanguageSwitch, TheOpenDialogTakesItsTitleAndFilterFromTheLanguage) {
    language("Alpha", "OpenDialog Title Open a question\r\nOpenDialog Filter Questions|*.mvq;*.MVQ\r\n");
    TMainForm& f = start();
    f.FileOpen1Execute();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("open: Open a question in ")) << dialogs.shown[0].toStdString();
    EXPECT_EQ(f.OpenDialog->qtFilter(), "Questions (*.mvq *.MVQ)");
}

TEST_F(LanguageSwitch, TheSaveAsDialogOfAQuestionWindowTakesItsTextsFromTheLanguage) {
    language("Alpha", "SaveDialog Title Save as Alpha\r\nSaveDialog Filter Alpha questions|*.mvq\r\n");
    language("Beta", "SaveDialog Title Save as Beta\r\nSaveDialog Filter Beta questions|*.mvq\r\n");
    TMainForm& f = start();
    TMDIChild* w = f.openBlankQuestion();
    EXPECT_EQ(w->SaveDialog->qtFilter(), "Alpha questions (*.mvq)");
    f.LanguageSelection("Beta");
    EXPECT_FALSE(w->SaveAsQuestion());  // cancelled
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("save: Save as Beta in ")) << dialogs.shown[0].toStdString();
    EXPECT_EQ(w->SaveDialog->qtFilter(), "Beta questions (*.mvq)");
}

// A language's menu item reads exactly as its file is named: an "&" in the
// name is shown, not taken for a shortcut, in the main window's menu and in
// a question window's.
TEST_F(LanguageSwitch, ALanguageNameWithAnAmpersandIsShownAsItIs) {
    language("Tom & Jerry", "File1 Caption Cartoon file\r\n");
    language("Zulu", "File1 Caption Zulu file\r\n");
    TMainForm& f = start();
    TMDIChild* w = f.openBlankQuestion();
    for (QMenu* menu : {f.LangChoices, w->Language1}) {
        ASSERT_EQ(menu->actions().size(), 2);
        QAction* item = menu->actions().front();
        EXPECT_EQ(item->text().toStdString(), "Tom && Jerry");
        EXPECT_TRUE(QKeySequence::mnemonic(item->text()).isEmpty());
        EXPECT_TRUE(item->isChecked());
    }
    f.LangChoices->actions().back()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.currentLanguage, "Zulu");
    EXPECT_EQ(f.File1->title(), "Zulu file");
    w->Language1->actions().front()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.currentLanguage, "Tom & Jerry");
    EXPECT_EQ(f.File1->title(), "Cartoon file");
}

TEST(FileFilters, LanguageFiltersBecomeQtFilters) {
    const std::pair<QString, QString> cases[] = {
        {"Question files|*.mvq", "Question files (*.mvq)"},
        {"Pictures|*.gif;*.jpg|All|*.*", "Pictures (*.gif *.jpg);;All (*.*)"},
        {"Question files (*.mvq)|*.mvq", "Question files (*.mvq)"},
        {"Question files (*.mvq)", "Question files (*.mvq)"},  // already Qt's form
        {"Dangling|", "Dangling ()"},
    };
    for (const auto& [language, qt] : cases) EXPECT_EQ(qtFileFilter(language), qt) << language.toStdString();
}

using LanguageWindows = LanguageFixture;

TEST_F(LanguageWindows, ANameOnTwoWindowsReachesTheInspectorBeforeTheHistoryWindow) {
    language("Alpha", "0007 Alpha\r\n");
    TMainForm& f = start();
    auto* inHistory = new QLabel("design", History);
    inHistory->setObjectName("Twin");
    auto* inInspector = new QLabel("design", Inspector);
    inInspector->setObjectName("Twin");
    EXPECT_TRUE(f.applyLanguageEntry({"twin", "Caption", "Found"}));
    EXPECT_EQ(inInspector->text(), "Found");
    EXPECT_EQ(inHistory->text(), "design");
}

TEST_F(LanguageWindows, AWindowAddedLaterGetsItsCaptionAndLinesAndLaterSwitches) {
    language("Alpha", "AboutBox FormCaption About Alpha\r\nVersionLabel Caption Alpha version\r\n");
    language("Beta", "AboutBox FormCaption About Beta\r\nVersionLabel Caption Beta version\r\n");
    TMainForm& f = start();
    QDialog about(&f);
    about.setObjectName("AboutBox");
    auto* label = new QLabel("design", &about);
    label->setObjectName("VersionLabel");
    f.addLanguageWindow(&about);
    EXPECT_EQ(about.windowTitle(), "About Alpha");
    EXPECT_EQ(label->text(), "Alpha version");
    f.LanguageSelection("Beta");
    EXPECT_EQ(about.windowTitle(), "About Beta");
    EXPECT_EQ(label->text(), "Beta version");
}

TEST(HintNumbers, TheLongPartDecides) {
    std::vector<std::string> hints(hintTextCount);
    hints[3] = "Plain hint";
    hints[12] = "New|Starts a new question";
    const std::pair<std::string, int> cases[] = {
        {"New|Starts a new question", 12},
        {"Starts a new question", 12},  // the status bar shows only the long part
        {"Other|Starts a new question", 12},
        {"New", -1},  // the short part never decides
        {"Plain hint", 3},
        {"Tip|Plain hint", 3},
        {"x", -1},
        {"", -1},
        {"New|", -1},
    };
    for (const auto& [hint, n] : cases) EXPECT_EQ(hintNumberOf(hints, hint), n) << hint;
}

TEST_F(LanguageWindows, AHintShownOverAControlBecomesTheKeyTellMeSpeaks) {
    language("Alpha", "FileNew1 Hint12 New|Starts a new question\r\nPlayButton Hint4 Play|Tries the question\r\n");
    TMainForm& f = start();
    f.show();
    f.lastAudioKey = "s3";
    QStatusTipEvent tip(f.PlayButton->statusTip());
    QApplication::sendEvent(f.PlayButton, &tip);
    EXPECT_EQ(f.lastAudioKey, "Hint4");
    QStatusTipEvent unknown("Nothing known");
    QApplication::sendEvent(f.PlayButton, &unknown);
    EXPECT_EQ(f.lastAudioKey, "Hint4");
}

}  // namespace

// A radio group's "Item1" and "Item2" name its first and second choice; its
// "Caption" stays the group's own title.
TEST(RadioGroupTexts, ItemLinesNameTheChoicesInOrder) {
    QGroupBox group;
    auto* first = new QRadioButton(&group);
    auto* second = new QRadioButton(&group);
    setComponentText(&group, "Item2", "Off");
    setComponentText(&group, "Item1", "On");
    setComponentText(&group, "Caption", "Priority");
    EXPECT_EQ(first->text(), "On");
    EXPECT_EQ(second->text(), "Off");
    EXPECT_EQ(group.title(), "Priority");
}

// The index a pass of language lines uses finds what the walk of the tree
// finds: the first of a name in the walk's order, whatever its case, never
// the root itself nor anything under a skipped window.
TEST(ComponentIndex, FindsWhatTheTreeSearchFinds) {
    QObject root;
    root.setObjectName("Root");
    const auto child = [](QObject* parent, const char* name) {
        auto* object = new QObject(parent);
        object->setObjectName(name);
        return object;
    };
    QObject* first = child(&root, "First");
    QObject* deepTwin = child(child(first, "Inner"), "Twin");  // deeper, but earlier in the walk
    child(&root, "twin");
    QObject* skipped = child(&root, "Skipped");
    child(skipped, "OnlySkipped");
    QObject* caseOnly = child(skipped, "Later");
    child(&root, "");
    QObject* later = child(&root, "LATER");
    child(later, "Later");  // under the first of its name: the parent wins

    const QList<const QObject*> skip{skipped};
    const std::pair<QString, QObject*> cases[] = {
        {"Twin", deepTwin},  {"TWIN", deepTwin},    {"First", first}, {"later", later},
        {"OnlySkipped", nullptr}, {"Root", nullptr}, {"", nullptr},   {"Missing", nullptr},
    };
    const ComponentIndex index(&root, skip);
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(index.find(name), expected) << name.toStdString();
        EXPECT_EQ(index.find(name), findComponent(&root, name, skip)) << name.toStdString();
    }
    // Without the skip the skipped window's components are found in their turn.
    EXPECT_EQ(ComponentIndex(&root).find("later"), caseOnly);
    EXPECT_EQ(ComponentIndex(&root).find("OnlySkipped"), findComponent(&root, "OnlySkipped"));
}

// The same on the editor's own windows, for every component the English
// language file names.
TEST_F(LanguageWindows, EveryNameOfTheEnglishFileFindsWhatTheTreeSearchFinds) {
    const std::string english =
        readKindFile(QCoreApplication::applicationDirPath().toStdString() + "/EdLang/English.mvc");
    const LanguageText text = parseLanguageText(english);
    ASSERT_GT(text.entries.size(), 100u);
    TMainForm& f = start();
    QList<const QObject*> windows;
    windows << f.mdiArea << Inspector << History << OKBottomDlg;
    const ComponentIndex own(&f, windows), inspector(Inspector), history(History), bottom(OKBottomDlg);
    int found = 0;
    for (const LanguageEntry& entry : text.entries) {
        const QString name = QString::fromStdString(entry.component);
        EXPECT_EQ(own.find(name), findComponent(&f, name, windows)) << entry.component;
        EXPECT_EQ(inspector.find(name), findComponent(Inspector, name)) << entry.component;
        EXPECT_EQ(history.find(name), findComponent(History, name)) << entry.component;
        EXPECT_EQ(bottom.find(name), findComponent(OKBottomDlg, name)) << entry.component;
        if (own.find(name) || inspector.find(name)) ++found;
    }
    EXPECT_GT(found, 100);
}
