// Interface texts on the editor's windows: a change of language, the order
// in which windows are searched for a named component, dialog texts and
// the hint that Tell Me speaks.
#include <QApplication>
#include <QComboBox>
#include <QTreeWidgetItem>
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

#include <map>
#include <memory>
#include <utility>
#include <vector>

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
#include "objects/Mvbackground.h"
#include "objects/Mvbutton.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvfield.h"
#include "objects/Mvobject.h"
#include "objects/Mvpicture.h"
#include "objects/Mvshape.h"
#include "organiser/listInspectorSetup.h"
#include "organiser/listMarkup.h"
#include "organiser/listReferences.h"
#include "organiser/mvTestInspector.h"
#include "sharedui/nodeTree.h"
#include "shared/Mvutils.h"
#include "shared/languageFile.h"

namespace {

using Settings = std::vector<std::pair<const char*, const char*>>;

// A program folder of the test's own with the language files it writes.
class LanguageFixture : public testing::Test {
protected:
    // Both folders are set in the environment before start() builds a TMainForm, so a form that
    // reads these variables finds the test's own empty settings and a program folder whose EdLang
    // directory holds only the languages the test writes.
    void SetUp() override {
        qputenv("MV_SETTINGS_DIR", QByteArray::fromStdString(settingsDir.path.string()));
        qputenv("MV_PROGRAM_DIR", QByteArray::fromStdString(programDir.path.string()));
        std::filesystem::create_directories(programDir.path / "EdLang");
    }
    // Unsaved changes are forgotten before the form is destroyed. Only MV_PROGRAM_DIR is removed
    // here; MV_SETTINGS_DIR stays set after the test.
    void TearDown() override {
        if (form) forgetUnsavedChanges(*form);
        form.reset();
        qunsetenv("MV_PROGRAM_DIR");
    }
    // Writes EdLang/<name>.mvc in the program folder. A failed write stops this helper only, since
    // an ASSERT in a void function returns from that function; the test then goes on without that
    // language.
    void language(const std::string& name, const std::string& lines) {
        ASSERT_EQ(writeKindFile(programDir.file("EdLang/" + name + ".mvc"), lines), 1);
    }
    // Each call builds a new main form on the recording device and replaces any earlier one held
    // in `form`. The reference stays valid until the next start() or TearDown.
    TMainForm& start() {
        form = std::make_unique<TMainForm>(nullptr, &device);
        return *form;
    }

    TestDir settingsDir, programDir;
    RecordingMediaDevice device;
    // Records each dialog the editor shows as a line such as "open: <title> in <folder>". It also
    // hands out the queued file names and runs the actions in whileShown; with no file name
    // queued, a file dialog counts as cancelled.
    ScriptedDialogs dialogs;
    std::unique_ptr<TMainForm> form;
};

using LanguageSwitch = LanguageFixture;

// Every caption a language sets, as the windows show it, in one line.
std::string captions(TMainForm& f, TMDIChild* open, TMDIChild* later) {
    // `open` and `later` may be the same window, as in the first check, where both question-window
    // captions come from one window.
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

// Alpha has seven lines and Beta six, and Alpha's File1 line is seventh. If Beta's lines were
// written over Alpha's and the rest kept, the entries past Beta's sixth would still read "Alpha",
// and the languageEntries check below would catch them.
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
    // The form starts in Alpha. This is asserted because every expected caption below depends on
    // it.
    TMainForm& f = start();
    ASSERT_EQ(f.currentLanguage, "Alpha");
    TMDIChild* open = f.openBlankQuestion();
    EXPECT_EQ(captions(f, open, open),
              "Alpha editor / Alpha file / Alpha new / Alpha open / Alpha history / Alpha question / "
              "Alpha file / Alpha file");

    f.LanguageSelection("Beta");
    // This window is opened only after the switch, so its File1 caption shows that new question
    // windows take the current language, not the one at start.
    TMDIChild* later = f.openBlankQuestion();
    EXPECT_EQ(captions(f, open, later),
              "Beta editor / Beta file / Beta new / Beta open / Beta history / Beta question / "
              "Beta file / Beta file");
    // Alpha's unmatched "Nowhere" line and every other Alpha value must be gone from the stored
    // entries, not just hidden behind Beta's captions.
    for (const LanguageEntry& entry : f.languageEntries)
        EXPECT_EQ(entry.value.find("Alpha"), std::string::npos) << entry.component;

    // And back again.
    f.LanguageSelection("Alpha");
    // Switching back must also reach `later`, which has never shown Alpha before.
    EXPECT_EQ(captions(f, open, later),
              "Alpha editor / Alpha file / Alpha new / Alpha open / Alpha history / Alpha question / "
              "Alpha file / Alpha file");
}

// The lists a language file fills, with how many items each has.
struct FilledList {
    const char* component;
    // The exact number of items wordsOf writes for this list, so index i of the box shows "<word>
    // <component> <i>".
    int items;
};
// With bgPosition at 6 items, the index 5 set in the test below is that list's last item.
const FilledList filledLists[] = {
    {"windowSize", 3}, {"bgPosition", 6},           {"ShapeShape", 3}, {"ShapeStyle", 7},    {"ShapePenStyle", 5},
    {"picPosition", 4}, {"FieldEditRestriction", 3}, {"buttonType", 2}, {"FeedbackStyle", 4},
};

// A language whose every word starts with `word`: the lists' items, the
// button styles' first two, and the list inspector's texts.
std::string wordsOf(const std::string& word) {
    // Each language line is "<component> <property> <value>" or "<number> <text>", ending in CRLF
    // like the files written by the other tests.
    std::string lines;
    for (const FilledList& list : filledLists) {
        lines += std::string(list.component) + " Items ";
        // Items are joined by "#", each naming its word, list and index. For windowSize in Alpha
        // this writes "Alpha windowSize 0#Alpha windowSize 1#Alpha windowSize 2#".
        for (int i = 0; i < list.items; ++i) lines += word + " " + list.component + " " + std::to_string(i) + "#";
        lines += "\r\n";
    }
    lines += "0044 " + word + " styles\r\n0045 " + word + " standard\r\n";
    lines += "0310 " + word + " missing\r\n0311 " + word + " pre-test\r\n0312 " + word + " inspector\r\n";
    // The trailing space is kept. The list inspector test expects rows such as "Alpha question 1:
    // intro", with the number right after this text.
    lines += "0322 " + word + " question \r\n";
    return lines;
}

TEST_F(LanguageSwitch, EveryListKeepsWhatItShowsAndNothingIsStored) {
    language("Alpha", wordsOf("Alpha"));
    language("Beta", wordsOf("Beta"));
    // Replaced by a function that does nothing, for the rest of the process; it is not restored at
    // the end of the test.
    mvObject::highlightWait = [](int) {};
    TMainForm& f = start();
    TMDIChild* w = f.openBlankQuestion();
    // Welcome: Medium, tiled; and an object of each kind with a list.
    w->changeSetting("windowSize", "1");
    w->changeSetting("bgPosition", "5");
    // Each creator is followed by the settings meant for the object it just made. The field's
    // setting tag is "editRestriction", while its list box is named "FieldEditRestriction".
    // ShapePenWidth has no list and is set only as part of the shape.
    const std::vector<std::pair<void (TMDIChild::*)(), Settings>> objects = {
        {&TMDIChild::CreateNewShape,
         {{"ShapeShape", "2"}, {"ShapeStyle", "3"}, {"ShapePenWidth", "1"}, {"ShapePenStyle", "2"}}},
        {&TMDIChild::CreateNewPicture, {{"picPosition", "2"}}},
        {&TMDIChild::CreateNewTextField, {{"editRestriction", "2"}}},
        {&TMDIChild::CreateNewButton, {{"buttonType", "1"}}},
        {&TMDIChild::CreateNewFeedback, {{"FeedbackStyle", "2"}}},
    };
    for (const auto& [create, settings] : objects) {
        (w->*create)();
        for (const auto& [tag, value] : settings) w->changeSetting(tag, value);
    }
    // All objects are selected, so the inspector holds the pages whose lists are checked below.
    w->SelectAll->trigger();
    // Joins the stored markup of the settings, the background and every filled slot of each kind,
    // in one fixed order. Any change a switch makes to stored data alters this string.
    const auto question = [w] {
        std::string text = w->settingsMarkup + w->background->markup;
        for (const auto* object : w->shapeSlots) text += object ? object->markup : "";
        for (const auto* object : w->pictureSlots) text += object ? object->markup : "";
        for (const auto* object : w->fieldSlots) text += object ? object->markup : "";
        for (const auto* object : w->buttonSlots) text += object ? object->markup : "";
        for (const auto* object : w->feedbackSlots) text += object ? object->markup : "";
        return text;
    };
    // Maps each named combo box in the inspector to its current index; unnamed boxes are skipped,
    // so helper boxes without a name cannot make the maps differ.
    const auto shown = [] {
        std::map<std::string, int> chosen;
        for (const QComboBox* box : Inspector->findChildren<QComboBox*>())
            if (!box->objectName().isEmpty()) chosen[box->objectName().toStdString()] = box->currentIndex();
        return chosen;
    };
    const std::map<std::string, int> before = shown();
    EXPECT_EQ(before.at("windowSize"), 1);
    EXPECT_EQ(before.at("bgPosition"), 5);
    EXPECT_EQ(before.at("ShapePenStyle"), 2);
    const std::string stored = question();
    // Together with newestStep, this shows that a language switch records no undo step.
    const int position = w->historyPosition;
    const int newest = w->newestStep;

    for (const char* name : {"Beta", "Alpha"}) {
        SCOPED_TRACE(name);
        f.LanguageSelection(name);
        EXPECT_EQ(shown(), before);
        for (const FilledList& list : filledLists) {
            const auto* box = Inspector->findChild<QComboBox*>(list.component);
            ASSERT_NE(box, nullptr);
            // For example, bgPosition at index 5 under Beta must read "Beta bgPosition 5". The
            // same index shows the same item in the new language.
            EXPECT_EQ(box->currentText().toStdString(),
                      std::string(name) + " " + list.component + " " + std::to_string(before.at(list.component)));
        }
        EXPECT_EQ(question(), stored);
        EXPECT_EQ(w->historyPosition, position);
        EXPECT_EQ(w->newestStep, newest);
    }
}

TEST_F(LanguageSwitch, TheListInspectorsRowsAndCaptionAreWrittenAgain) {
    language("Alpha", wordsOf("Alpha"));
    language("Beta", wordsOf("Beta"));
    TMainForm& f = start();
    TTest* t = installListInspector(f);
    TestDir files;
    // intro.mvq exists and gone.mvq is never written, so the first row is marked pre-test and the
    // second missing.
    const std::string intro = files.write("intro.mvq", "<mvQuestion></mvQuestion>");
    // The first reference carries mvFilePreTest 1, which gives "(Alpha pre-test)" in its row. The
    // second one points at the absent file, which gives "(Alpha missing)".
    const std::string refs = "<mvQuestionRef>" + setTag(newReference(intro), "mvFilePreTest", "1") +
                             "</mvQuestionRef><mvQuestionRef>" + newReference(files.file("gone.mvq")) +
                             "</mvQuestionRef>";
    const std::string path = files.file("course.mvl");
    // The list is the default markup from the form's texts, with only questionFiles replaced by
    // the two references.
    writeKindFile(path, "<mvTestList>" + setTag(defaultListMarkup(f.uiTexts), "questionFiles", refs) + "</mvTestList>");
    t->openListFile(path, "x");
    // Reads the text of each child under the first top-level item, followed by the window title.
    // The result holds the row words (0322, 0311, 0310) and the caption (0312) in one string.
    const auto rows = [t] {
        std::string text;
        QTreeWidgetItem* root = t->TestTree->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i) text += root->child(i)->text(0).toStdString() + " / ";
        return text + t->windowTitle().toStdString();
    };
    EXPECT_EQ(rows(), "Alpha question 1: intro (Alpha pre-test) / Alpha question 2: gone (Alpha missing) / "
                      "Alpha inspector: course");
    f.LanguageSelection("Beta");
    EXPECT_EQ(rows(), "Beta question 1: intro (Beta pre-test) / Beta question 2: gone (Beta missing) / "
                      "Beta inspector: course");
    // Rewriting the rows in the new language must not count as a change to the open list.
    EXPECT_EQ(t->lists.table[0].changeCount, 0);
    t->lists.table[0].changeCount = 0;
}

TEST_F(LanguageSwitch, TheOpenDialogTakesItsTitleAndFilterFromTheLanguage) {
    // A language filter is written as description|patterns with ";" between patterns. The form
    // turns it into Qt's "description (patterns)" form, which is checked below.
    language("Alpha", "OpenDialog Title Open a question\r\nOpenDialog Filter Questions|*.mvq;*.MVQ\r\n");
    TMainForm& f = start();
    f.FileOpen1Execute();
    ASSERT_EQ(dialogs.shown.size(), 1);
    // Only the start of the line is checked, because the folder after " in " depends on the
    // machine.
    EXPECT_TRUE(dialogs.shown[0].startsWith("open: Open a question in ")) << dialogs.shown[0].toStdString();
    EXPECT_EQ(f.OpenDialog->qtFilter(), "Questions (*.mvq *.MVQ)");
}

TEST_F(LanguageSwitch, TheSaveAsDialogOfAQuestionWindowTakesItsTextsFromTheLanguage) {
    language("Alpha", "SaveDialog Title Save as Alpha\r\nSaveDialog Filter Alpha questions|*.mvq\r\n");
    language("Beta", "SaveDialog Title Save as Beta\r\nSaveDialog Filter Beta questions|*.mvq\r\n");
    TMainForm& f = start();
    TMDIChild* w = f.openBlankQuestion();
    // Read while Alpha is current, so the later Beta filter shows that the switch reached a window
    // that was already open.
    EXPECT_EQ(w->SaveDialog->qtFilter(), "Alpha questions (*.mvq)");
    f.LanguageSelection("Beta");
    // No file name is queued in `dialogs`, so the save dialog is cancelled and SaveAsQuestion
    // reports false.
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
        // Two language files give two menu items. "Tom & Jerry" comes first, before "Zulu", in
        // both menus.
        ASSERT_EQ(menu->actions().size(), 2);
        QAction* item = menu->actions().front();
        // The "&" is doubled in the action text, so Qt shows one "&" and finds no mnemonic, which
        // the next check confirms.
        EXPECT_EQ(item->text().toStdString(), "Tom && Jerry");
        EXPECT_TRUE(QKeySequence::mnemonic(item->text()).isEmpty());
        EXPECT_TRUE(item->isChecked());
    }
    // The main window's menu switches to Zulu. Events are processed in case the trigger's handling
    // is queued.
    f.LangChoices->actions().back()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.currentLanguage, "Zulu");
    EXPECT_EQ(f.File1->title(), "Zulu file");
    // The question window's menu drives the same selection as the main menu, and switches the main
    // window's captions back.
    w->Language1->actions().front()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.currentLanguage, "Tom & Jerry");
    EXPECT_EQ(f.File1->title(), "Cartoon file");
}

TEST(FileFilters, LanguageFiltersBecomeQtFilters) {
    // From top to bottom: "|" pairs a description with its patterns and ";" becomes a space;
    // several pairs are joined by ";;"; a description that already has its patterns in brackets
    // does not get them twice; text without "|" is kept; a "|" with nothing after it gives empty
    // brackets.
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
    // Two labels carry the same name, one on each window, while the language entry spells it
    // "twin". The match ignores case, and only the inspector's label changes, because it is
    // searched before the history window.
    auto* inHistory = new QLabel("design", History);
    inHistory->setObjectName("Twin");
    auto* inInspector = new QLabel("design", Inspector);
    inInspector->setObjectName("Twin");
    // applyLanguageEntry returns true when a component took the text.
    EXPECT_TRUE(f.applyLanguageEntry({"twin", "Caption", "Found"}));
    EXPECT_EQ(inInspector->text(), "Found");
    EXPECT_EQ(inHistory->text(), "design");
}

TEST_F(LanguageWindows, AWindowAddedLaterGetsItsCaptionAndLinesAndLaterSwitches) {
    language("Alpha", "AboutBox FormCaption About Alpha\r\nVersionLabel Caption Alpha version\r\n");
    language("Beta", "AboutBox FormCaption About Beta\r\nVersionLabel Caption Beta version\r\n");
    TMainForm& f = start();
    // The dialog is a child of the form, on the stack, and is destroyed at the end of the test
    // body, before TearDown resets the form.
    QDialog about(&f);
    about.setObjectName("AboutBox");
    auto* label = new QLabel("design", &about);
    label->setObjectName("VersionLabel");
    // Registering the window applies the current language to it at once. The checks after the
    // switch show that it also takes part in later switches.
    f.addLanguageWindow(&about);
    EXPECT_EQ(about.windowTitle(), "About Alpha");
    EXPECT_EQ(label->text(), "Alpha version");
    f.LanguageSelection("Beta");
    EXPECT_EQ(about.windowTitle(), "About Beta");
    EXPECT_EQ(label->text(), "Beta version");
}

TEST(HintNumbers, TheLongPartDecides) {
    // A table of hintTextCount entries, with only 3 and 12 filled. An entry is matched on the part
    // after "|", or on the whole text when there is no "|".
    std::vector<std::string> hints(hintTextCount);
    hints[3] = "Plain hint";
    hints[12] = "New|Starts a new question";
    // Only the long part of the hint is compared. "Other|Starts a new question" still gives 12,
    // "New" matches no long part, and an empty long part, as in "New|" or "", gives -1.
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
    // The form is shown before the events are sent. lastAudioKey starts at "s3", so a change to
    // "Hint4" can only come from the tip.
    f.show();
    f.lastAudioKey = "s3";
    // The tip carries the button's own status tip, which comes from the Hint4 line. The key that
    // Tell Me speaks becomes the name of that line's property.
    QStatusTipEvent tip(f.PlayButton->statusTip());
    QApplication::sendEvent(f.PlayButton, &tip);
    EXPECT_EQ(f.lastAudioKey, "Hint4");
    // A text that matches no hint leaves the last key as it was, rather than clearing it.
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
    // Item2 is set before Item1, which shows that the choices are matched by their order in the
    // group, not by the order of the calls.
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
    // Twin lies two levels down, under First. First comes before the root's own "twin", so the
    // depth-first walk reaches the deeper one first.
    QObject* deepTwin = child(child(first, "Inner"), "Twin");  // deeper, but earlier in the walk
    child(&root, "twin");
    QObject* skipped = child(&root, "Skipped");
    child(skipped, "OnlySkipped");
    // With Skipped skipped, this "Later" is never found. Without the skip it comes before "LATER"
    // in the walk, which the check after the loop confirms.
    QObject* caseOnly = child(skipped, "Later");
    // An unnamed child. The case for "" shows that a blank name finds nothing, not this child.
    child(&root, "");
    QObject* later = child(&root, "LATER");
    // The walk visits LATER before its own child "Later", so the parent is the match for "later".
    child(later, "Later");  // under the first of its name: the parent wins

    const QList<const QObject*> skip{skipped};
    const std::pair<QString, QObject*> cases[] = {
        {"Twin", deepTwin},  {"TWIN", deepTwin},    {"First", first}, {"later", later},
        {"OnlySkipped", nullptr}, {"Root", nullptr}, {"", nullptr},   {"Missing", nullptr},
    };
    // Built once over the tree. Every case must give the expected object and the same answer as
    // findComponent given the same skip list.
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
    // The English file is read from the EdLang folder next to the test program, not from the
    // fixture's program folder. At least 100 entries make the comparison below cover the real
    // windows.
    const std::string english =
        readKindFile(QCoreApplication::applicationDirPath().toStdString() + "/EdLang/English.mvc");
    const LanguageText text = parseLanguageText(english);
    ASSERT_GT(text.entries.size(), 100u);
    TMainForm& f = start();
    QList<const QObject*> windows;
    // The main form's own index skips the MDI area and the three tool windows. Each of those
    // windows gets its own index, checked against findComponent on that window.
    windows << f.mdiArea << Inspector << History << OKBottomDlg;
    const ComponentIndex own(&f, windows), inspector(Inspector), history(History), bottom(OKBottomDlg);
    int found = 0;
    for (const LanguageEntry& entry : text.entries) {
        const QString name = QString::fromStdString(entry.component);
        EXPECT_EQ(own.find(name), findComponent(&f, name, windows)) << entry.component;
        EXPECT_EQ(inspector.find(name), findComponent(Inspector, name)) << entry.component;
        EXPECT_EQ(history.find(name), findComponent(History, name)) << entry.component;
        EXPECT_EQ(bottom.find(name), findComponent(OKBottomDlg, name)) << entry.component;
        // Counts the names found on the main form or in the inspector. More than 100 hits shows
        // that the indexes found real components, not just matching null results.
        if (own.find(name) || inspector.find(name)) ++found;
    }
    EXPECT_GT(found, 100);
}
