// The list organiser inside the running editor: the main window as the
// organiser's editor. Closing the editor with lists open, the Reopen menu,
// the inspector's place between runs, the unsaved question windows a build
// asks about, and a converted set's questions opened in question windows.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "../support/BlankQuestions.h"
#include "../support/ChooseFromMenu.h"
#include "../support/EditorFixture.h"
#include "../support/FailedWebRebuild.h"
#include "../support/FileSizeLimit.h"
#include "../support/RecordingDesktopServices.h"
#include "../support/RecordingPrograms.h"
#include "../support/ScopedEnv.h"
#include "../support/SetOfEveryKind.h"
#include "../support/TabKeys.h"
#include "../support/WaitUntil.h"
#include "../support/WhileModal.h"
#include "../support/PointerClick.h"
#include "editor/fileMessages.h"
#include "editor/historyWin.h"
#include "editor/inspect.h"
#include "export/exportState.h"
#include "organiser/outputOptions.h"
#include "organiser/resultsRules.h"
#include "platform/Dialogs.h"
#include "objects/Mvbutton.h"
#include "objects/Mvfield.h"
#include "objects/Mvshape.h"
#include "organiser/listBuilds.h"
#include "organiser/listInspectorSetup.h"
#include "organiser/listMarkup.h"
#include "organiser/listReferences.h"
#include "organiser/mvTestInspector.h"
#include "organiser/setConversionCommand.h"
#include "platform/SettingsStore.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

using platform::Answer;

// The list inspector installed in the editor, as the program installs it.
class ListInspectorTest : public EditorFixture {
protected:
    bool startsWithBlankQuestion() const override { return false; }
    void SetUp() override {
        EditorFixture::SetUp();
        t = installListInspector(*form);
    }
    void TearDown() override {
        for (ListSlot& list : t->lists.table) list.changeCount = 0;
        EditorFixture::TearDown();
    }
    std::string question(const std::string& name) { return dir.write(name, "<mvQuestion></mvQuestion>"); }
    // A saved list file holding references to these question files.
    std::string listFile(const std::string& name, const std::vector<std::string>& questions) {
        std::string files;
        for (const std::string& q : questions) files += "<mvQuestionRef>" + newReference(q) + "</mvQuestionRef>";
        const std::string path = dir.file(name);
        writeKindFile(path, "<mvTestList>" + setTag(defaultListMarkup(MainForm->uiTexts), "questionFiles", files) +
                                "</mvTestList>");
        return path;
    }
    ListSlot& slot(int i) { return t->lists.table[static_cast<size_t>(i)]; }

    TTest* t = nullptr;
};

// The builds with the editor's own question windows.
class ListBuildsTest : public ListInspectorTest {
protected:
    std::string question(const std::string& name) { return writeBlankQuestion(dir, name); }
    std::vector<std::string> questions(int count) { return writeBlankQuestions(dir, count); }
    void openList(const std::string& name, const std::vector<std::string>& files) {
        t->openListFile(listFile(name, files), "x");
        ASSERT_EQ(t->lists.current, 0);
    }
    bool shownStartingWith(const QString& kind, int n) const {
        for (const QString& s : dialogs.shown)
            if (s.startsWith(kind + ": " + platform::fromCp1252(text(n)))) return true;
        return false;
    }

    RecordingDesktopServices desktop;
    RecordingPrograms programs;
    TestDir data;
    ScopedEnv dataFolder{"MV_DATA_DIR", data.folder()};
};

// A set converted with the editor as the organiser's editor.
class SetConversionInEditor : public EditorFixture {
protected:
    bool startsWithBlankQuestion() const override { return false; }
    SetConversionTarget target() {
        return {*form, "<creator>ed1</creator> <questionFiles> </questionFiles><TestName>0</TestName>",
                [this](const std::string& path) { loaded.push_back(path); }};
    }
    std::string writeSet() { return writeSetOfEveryKind(dir); }
    std::vector<std::string> loaded;
};

// The tool windows stand above the main window and its question windows by
// belonging to it, not above every window on the desktop: the program's
// own boxes and dialogs, and other programs, may come over them.
TEST_F(ListInspectorTest, ToolWindowsBelongToTheMainWindowAndStayOnTopOfNothingElse) {
    t->show();
    t->rulesEditor->showEditor();
    auto* rules = t->findChild<TOutputOptions*>();
    ASSERT_NE(rules, nullptr);
    struct Case {
        const char* name;
        QWidget* window;
        QWidget* owner;
    };
    const Case cases[] = {
        {"property window", Inspector, form.get()},
        {"History", History, form.get()},
        {"list inspector", t, form.get()},
        {"results rules editor", rules, t},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.window->show();
        EXPECT_EQ(c.window->windowType(), Qt::Tool);
        EXPECT_FALSE(c.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        ASSERT_NE(c.window->windowHandle(), nullptr);
        EXPECT_EQ(c.window->windowHandle()->transientParent(), c.owner->windowHandle());
    }
}

// A box or file dialog belongs to the window the author is in, so that it
// comes over a tool window that has the focus rather than behind it.
TEST_F(ListInspectorTest, ABoxOrFileDialogBelongsToTheToolWindowWithTheFocus) {
    t->show();
    platform::setDialogs(nullptr);  // the program's own dialogs, answered below
    // Shows a dialog the way the program does, and closes it as soon as it
    // waits for the author; gives the window it belongs to.
    const auto ownerOfShown = [](const std::function<void()>& show) {
        QWidget* owner = nullptr;
        QWindow* over = nullptr;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!shown) return;
            closer.stop();
            owner = shown->parentWidget();
            over = shown->windowHandle() ? shown->windowHandle()->transientParent() : nullptr;
            shown->reject();
        });
        closer.start(10);
        show();
        EXPECT_EQ(over, owner ? owner->windowHandle() : nullptr);
        return owner;
    };
    const std::pair<const char*, std::function<void()>> shows[] = {
        {"message", [this] { platform::dialogs().message(form.get(), "x"); }},
        {"open", [this] { platform::dialogs().openFileNames(form.get(), "Open", dir.folder().c_str(), "*"); }},
        {"save", [this] { platform::dialogs().saveFileName(form.get(), "Save", dir.folder().c_str(), "*", "mvq"); }},
    };
    for (QWidget* active : std::initializer_list<QWidget*>{t, Inspector, form.get()})
        for (const auto& [kind, show] : shows) {
            SCOPED_TRACE(std::string(kind) + " over " + active->objectName().toStdString());
            active->activateWindow();
            ASSERT_TRUE(processUntil([active] { return QApplication::activeWindow() == active; }));
            EXPECT_EQ(ownerOfShown(show), active);
        }
    platform::setDialogs(&dialogs);
}

TEST_F(ListInspectorTest, YesThenCancelKeepsTheListAndTheEditorOpen) {
    t->NewFile();
    dialogs.answers = {platform::Answer::yes};  // save? yes, then the file dialog is cancelled
    EXPECT_FALSE(t->CloseFile());
    EXPECT_EQ(t->lists.count(), 1);

    dialogs.answers = {platform::Answer::yes};
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(t->lists.count(), 1);
}

TEST_F(ListInspectorTest, ReopenMenuOpensTheRecentList) {
    const std::string path = listFile("recent.mvl", {question("a.mvq")});
    MainForm->recentLists[3] = path;
    MainForm->ListReopenCall(3);
    ASSERT_EQ(t->lists.count(), 1);
    EXPECT_EQ(slot(0).path, path);
}

// A list reopened from File > Reopen, in the main window's menu or in a
// question window's, goes first in the recent lists; every other entry
// stays once, and the menu shows each.
TEST_F(ListInspectorTest, AReopenedListGoesFirstAndEveryOtherRecentListStays) {
    for (const char* name : {"Rivers", "Lakes", "Seas"}) t->openListFile(listFile(name + std::string(".mvl"), {}), "x");
    while (t->lists.count() > 0) ASSERT_TRUE(t->CloseFile());
    struct Case {
        bool inQuestionWindow;
        const char* reopened;
        std::vector<std::string> recentAfter;
    };
    const Case cases[] = {
        {false, "Rivers", {"Rivers", "Seas", "Lakes"}},
        {true, "Seas", {"Seas", "Rivers", "Lakes"}},
        {true, "Lakes", {"Lakes", "Seas", "Rivers"}},
    };
    // The lists' part of a Reopen menu, below the questions'.
    const auto listsShown = [](QMenu* reopen) {
        QStringList captions;
        bool below = false;
        for (QAction* action : reopen->actions()) {
            if (below) captions << action->text();
            below = below || action->isSeparator();
        }
        return captions;
    };
    TMDIChild* question = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reopened);
        if (c.inQuestionWindow && !question) question = MainForm->openQuestionFile(writeBlankQuestion(dir, "Q.mvq"), false);
        ASSERT_EQ(MainForm->ActiveMDIChild(), question);
        QMenu* file = question ? question->File1 : MainForm->File1;
        QMenu* reopen = question ? question->Reopen1 : MainForm->Reopen1;
        const QList<QAction*> items = reopen->actions();
        const auto item = std::find_if(items.begin(), items.end(), [&](QAction* a) { return a->text() == c.reopened; });
        ASSERT_NE(item, items.end());
        ASSERT_TRUE(chooseWithThePointer(form->menuBar(), {file->menuAction(), reopen->menuAction(), *item}));
        ASSERT_TRUE(processUntil([&] { return t->lists.count() == 1; }));
        EXPECT_EQ(slot(0).path, dir.file(c.reopened + std::string(".mvl")));

        std::vector<std::string> recent;
        for (const std::string& path : MainForm->recentLists)
            if (!path.empty()) recent.push_back(fileNameOfPath(path));
        std::vector<std::string> expected;
        QStringList captions;
        for (const std::string& name : c.recentAfter) {
            expected.push_back(name + ".mvl");
            captions << QString::fromStdString(name);
        }
        EXPECT_EQ(recent, expected);
        EXPECT_EQ(listsShown(reopen), captions);
        ASSERT_TRUE(t->CloseFile());
    }
}

TEST_F(ListInspectorTest, ClosingTheEditorRemembersWhereTheInspectorStood) {
    t->showTestInspector();
    t->move(100, 120);
    ASSERT_TRUE(form->close());
    EXPECT_EQ(MainForm->settings().readString("TestPosition", ""), t->inspectorPosition());
    EXPECT_TRUE(MainForm->settings().readBool("ShowTestInspector", false));
}

TEST_F(ListBuildsTest, UnsavedQuestionWindowsYesNoCancel) {
    struct Case {
        Answer answer;
        bool built;
        bool savedAfter;
    };
    for (const Case& c : {Case{Answer::cancel, false, false}, Case{Answer::no, true, false}, Case{Answer::yes, true, true}}) {
        const std::vector<std::string> files = questions(2);
        openList("Maths.mvl", files);
        TMDIChild* first = MainForm->openQuestionFile(files[0], false);
        TMDIChild* second = MainForm->openQuestionFile(files[1], false);
        ASSERT_TRUE(first && second);
        first->historyPosition = first->savedPosition + 1;
        second->historyPosition = second->savedPosition + 1;
        std::filesystem::remove(dir.file("Maths.mvb"));
        dialogs.shown.clear();
        dialogs.fileNames = {QString::fromStdString(dir.file("Maths"))};
        dialogs.answers = {c.answer};
        CreateBank(*t);
        ASSERT_TRUE(shownStartingWith("yesnocancel", 398));
        EXPECT_TRUE(dialogs.shown.filter("yesnocancel: ").first().endsWith("\r\nQ1\r\nQ2"));
        EXPECT_EQ(std::filesystem::exists(dir.file("Maths.mvb")), c.built);
        EXPECT_EQ(!first->modified() && !second->modified(), c.savedAfter);
        forgetUnsavedChanges(*MainForm);
        t->lists.table[0].changeCount = 0;
        t->CloseFile();
    }
}

// Under a file-size limit, as both programs take it from their start, a
// write past it fails as on a full disk: a question's Save and both builds
// end in their messages, nothing is left beside their targets, and every
// other unsaved document stays as it was.
TEST_F(ListBuildsTest, WritesPastAFileSizeLimitFailAsOnAFullDisk) {
    const std::vector<std::string> files = questions(2);
    openList("Maths.mvl", files);
    t->show();
    TMDIChild* first = MainForm->openQuestionFile(files[0], false);
    TMDIChild* second = MainForm->openQuestionFile(files[1], false);
    ASSERT_TRUE(first && second);
    first->historyPosition = first->savedPosition + 1;
    second->historyPosition = second->savedPosition + 1;
    const std::string secondBytes = TestDir::read(files[1]);
    const auto entries = [](const std::string& folder) {
        return std::distance(std::filesystem::directory_iterator(folder), {});
    };
    const auto before = entries(dir.folder());

    dialogs.shown.clear();
    {
        const FileSizeLimit limit(64);
        ASSERT_TRUE(chooseWithThePointer(form->menuBar(), {second->File1->menuAction(), second->Save1}));
    }
    EXPECT_EQ(dialogs.shown, QStringList{"warning: " + textNamingFile(text(401), files[1])});
    EXPECT_EQ(TestDir::read(files[1]), secondBytes);
    EXPECT_EQ(entries(dir.folder()), before) << "nothing left beside the question";
    EXPECT_TRUE(first->modified());
    EXPECT_TRUE(second->modified());

    // The builds write more than the list they save first.
    const auto listSize = static_cast<rlim_t>(std::filesystem::file_size(t->lists.table[0].path));
    const std::pair<const char*, QPushButton*> builds[] = {{"web", t->CreateWebPagesButton}, {"bank", t->BuildButton}};
    for (const auto& [name, button] : builds) {
        SCOPED_TRACE(name);
        const std::string folder = dir.file(std::string(name) + "/");
        std::filesystem::create_directories(folder);
        dialogs.shown.clear();
        dialogs.fileNames = {QString::fromStdString(folder + "Maths")};
        dialogs.answers = {Answer::no};  // built without saving the question windows
        {
            const FileSizeLimit limit(listSize + 256);
            clickWithThePointer(button);
        }
        EXPECT_TRUE(shownStartingWith("message", exportMessages::writeFailed)) << dialogs.shown.join("\n").toStdString();
        EXPECT_EQ(entries(folder), 0) << "nothing left beside the " << name;
        EXPECT_TRUE(first->modified());
        EXPECT_TRUE(second->modified());
        EXPECT_EQ(t->lists.count(), 1);
    }
    forgetUnsavedChanges(*MainForm);
}

// A rebuild onto an earlier web test that fails late, at the control page,
// past a file-size limit as on a full disk: the author is told, and the
// earlier test stays exactly as it was, its start page and every file of its
// folder with their bytes, with nothing new beside them.
TEST_F(ListBuildsTest, AFailedRebuildLeavesTheEarlierWebTestAsItWas) {
    const std::vector<std::string> files = questions(2);
    openList("Maths.mvl", files);
    t->show();
    const FailedWebRebuild rebuild = rebuildPastAFileSizeLimit(dialogs, t->CreateWebPagesButton, dir.file("web/"), [&] {
        // The first question now opens a larger window: another start page.
        writeKindFile(files[0], setTag(readKindFile(files[0]), "windowSize", "1"));
    });
    ASSERT_TRUE(rebuild.builtFirst) << rebuild.said.toStdString();
    EXPECT_TRUE(shownStartingWith("message", exportMessages::writeFailed)) << rebuild.said.toStdString();
    EXPECT_TRUE(rebuild.said.contains(QString::fromStdString(rebuild.controlPage))) << rebuild.said.toStdString();
    EXPECT_EQ(rebuild.after, rebuild.before);
}

// A value still being typed into the property window belongs to the open
// question a build takes: the build offers to save its window, and the
// file it builds from holds the value.
TEST_F(ListBuildsTest, AValueStillBeingTypedIsOfferedForSavingBeforeABuild) {
    const std::vector<std::string> files = questions(1);
    openList("Maths.mvl", files);
    TMDIChild* window = MainForm->openQuestionFile(files[0], false);
    ASSERT_NE(window, nullptr);
    window->CreateNewTextField();
    ASSERT_TRUE(window->SaveQuestion());
    Inspector->Pages->setCurrentIndex(TInspector::fieldPage);
    auto* box = Inspector->findChild<QLineEdit*>("FieldMarkIfCorrect");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(tabkeys::giveFocus(box));
    tabkeys::press(Qt::Key_A, Qt::ControlModifier);
    tabkeys::type("2.5");
    dialogs.shown.clear();
    dialogs.fileNames = {QString::fromStdString(dir.file("Maths"))};
    dialogs.answers = {Answer::yes};
    clickWithThePointer(t->BuildButton);
    EXPECT_TRUE(shownStartingWith("yesnocancel", 398));
    EXPECT_EQ(getTag(getTag(readKindFile(files[0]), "mvField"), "FieldMarkIfCorrect"), "2.5");
    EXPECT_FALSE(window->modified());
    EXPECT_TRUE(std::filesystem::exists(dir.file("Maths.mvb")));
}

TEST_F(SetConversionInEditor, TheShippedStyleFillsEveryKindOfQuestion) {
    const std::string setPath = writeSet();
    ASSERT_EQ(convertSetInEditor(form.get(), setPath, target()), SetConversionOutcome::converted);
    const std::string out = dir.file("Geography/");
    EXPECT_EQ(loaded, std::vector<std::string>{out + "Geography.mvl"});
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown.back(), "message: " + platform::fromCp1252(text(385)));
    EXPECT_EQ(MainForm->lastAudioKey, "s385");

    // Every file opens as a question, with its answer objects named and marked.
    const int answerObjects[] = {2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
    for (int n = 1; n <= 11; ++n) {
        SCOPED_TRACE(n);
        TMDIChild* question = MainForm->openQuestionFile(out + "Question " + std::to_string(n) + ".mvq", false);
        ASSERT_NE(question, nullptr);
        const bool fields = n >= 8;
        int count = 0;
        for (mvButton* b : question->buttonSlots) {
            if (!b) continue;
            ++count;
            if (getTagText(b->markup, "ButtonName") == "Button 1") {
                EXPECT_EQ(getTag(b->markup, "buttonMarkIfTrueSelected"), "1");
                EXPECT_EQ(getTag(b->markup, "buttonMarkIfSelected"), "0");
                EXPECT_TRUE(fileExists(getTagText(b->markup, "s1"))) << getTagText(b->markup, "s1");
            }
        }
        for (mvField* f : question->fieldSlots) {
            if (!f) continue;
            ++count;
            if (getTagText(f->markup, "FieldName") == "Field 1") {
                EXPECT_EQ(getTagText(f->markup, "FieldAnswer1"), "Paris");
            }
        }
        EXPECT_EQ(count, answerObjects[n - 1]) << (fields ? "fields" : "buttons");
    }
    EXPECT_FALSE(dialogs.shown.join("\n").contains("warning:")) << dialogs.shown.join("\n").toStdString();
}

// How the author answers a box with keys alone.
struct BoxAnswer {
    const char* name;
    std::vector<Qt::Key> keys;
};

// The tool windows a box is raised from with keys alone.
enum class Raiser { resultsRules, propertyWindow };

void PrintTo(const BoxAnswer& answer, std::ostream* out) { *out << answer.name; }
void PrintTo(Raiser raiser, std::ostream* out) {
    *out << (raiser == Raiser::resultsRules ? "results rules" : "property window");
}

// After a box raised from a tool window, answered with keys alone, the
// keyboard is back in that window: the next keys reach it, and the question
// on the main window is left as it was.
class KeyboardAfterABox : public ListInspectorTest,
                          public testing::WithParamInterface<std::tuple<Raiser, BoxAnswer>> {};

TEST_P(KeyboardAfterABox, GoesBackToTheWindowThatRaisedIt) {
    const auto& [raiser, answer] = GetParam();
    RecordingPrograms programs;  // no tutorial: F3 says so in a box
    w = MainForm->openQuestionFile("", false);
    ASSERT_NE(w, nullptr);
    // A selected shape that Ctrl+A and the arrow keys would move on the page.
    MainForm->ShapeButton()->click();
    ASSERT_NE(w->shapeSlots[0], nullptr);
    const int steps = w->newestStep;
    const std::string shape = w->shapeSlots[0]->markup;

    QWidget* window = nullptr;
    QWidget* focus = nullptr;
    std::function<void()> raise;
    if (raiser == Raiser::resultsRules) {
        t->NewFile();
        t->show();
        t->rulesEditor->showEditor();
        auto* rules = t->findChild<TOutputOptions*>();
        ASSERT_NE(rules, nullptr);
        // The first empty row: Space there offers a new rule in a box.
        int empty = 1;
        while (empty < rules->Output->rowCount() &&
               !rules->Output->item(empty, resultsRules::enabledColumn)->text().isEmpty())
            ++empty;
        ASSERT_LT(empty, rules->Output->rowCount());
        rules->Output->setCurrentCell(empty, resultsRules::enabledColumn);
        window = rules;
        focus = rules->Output;
        raise = [] { tabkeys::press(Qt::Key_Space); };
    } else {
        Inspector->show();
        window = Inspector;
        const QList<QWidget*> boxes = tabkeys::shownBoxes(Inspector);
        ASSERT_FALSE(boxes.isEmpty());
        focus = boxes.first();
        raise = [] { tabkeys::press(Qt::Key_F3); };
    }
    ASSERT_NE(focus, nullptr);
    ASSERT_TRUE(tabkeys::giveFocus(focus));
    ASSERT_TRUE(processUntil([window] { return QApplication::activeWindow() == window; }));

    platform::setDialogs(nullptr);  // the program's own box, answered by keys below
    WhileModal author([&](QWidget* shown) {
        ASSERT_NE(qobject_cast<QMessageBox*>(shown), nullptr);
        for (const Qt::Key key : answer.keys) QTest::keyClick(shown->windowHandle(), key);
    });
    raise();
    platform::setDialogs(&dialogs);
    ASSERT_TRUE(author.acted);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    EXPECT_TRUE(processUntil([window] { return QApplication::activeWindow() == window; }))
        << "active: " << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
    EXPECT_EQ(tabkeys::focused(), focus);
    tabkeys::press(Qt::Key_A, Qt::ControlModifier);
    tabkeys::press(Qt::Key_Right);
    EXPECT_EQ(w->newestStep, steps);
    EXPECT_EQ(w->shapeSlots[0]->markup, shape);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, KeyboardAfterABox,
    testing::Combine(testing::Values(Raiser::resultsRules, Raiser::propertyWindow),
                     testing::Values(BoxAnswer{"Enter", {Qt::Key_Return}}, BoxAnswer{"Escape", {Qt::Key_Escape}},
                                     BoxAnswer{"TabSpace", {Qt::Key_Tab, Qt::Key_Space}})),
    [](const testing::TestParamInfo<std::tuple<Raiser, BoxAnswer>>& info) {
        return std::string(std::get<0>(info.param) == Raiser::resultsRules ? "ResultsRules" : "PropertyWindow") +
               std::get<1>(info.param).name;
    });

}  // namespace
