// The list inspector over a recording editor: opening, saving and closing
// lists, the tree's reordering and copying, and the option pages.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <functional>

#include "../support/ChooseFromMenu.h"
#include "../support/FileSizeLimit.h"
#include "../support/ListInspectorFixture.h"
#include "../support/TabKeys.h"
#include "../support/OrganiserFixture.h"
#include "../support/PointerClick.h"
#include "organiser/listInspectorSetup.h"
#include "organiser/listReferences.h"
#include "sharedui/nodeTree.h"
#include "organiser/mvTestInspector.h"
#include "organiser/outputOptions.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

// Records what the inspector asks of the rules editor.
class RecordingRulesEditor : public RulesEditorLink {
public:
    // asked holds the slot of each rulesMarkup call, in order; rules is the markup returned for
    // every slot.
    std::vector<int> asked;
    std::string rules;
    void loadRules(const std::string&) override {}
    void clearRules() override {}
    // Each call is recorded before the preset markup is returned, whichever slot is asked for.
    std::string rulesMarkup(int slot) override {
        asked.push_back(slot);
        return rules;
    }
    void syncOptionBoxes(const std::string&) override {}
    void applyLanguageCaptions() override {}
    void showEditor() override {}
};

// Each option control is looked up by an object name equal to its markup tag: 15 check boxes and 7
// line edits.
TEST_F(ListInspectorTest, EveryOptionControlIsNamedAfterItsTag) {
    for (const char* tag : {"PresentInRandomOrder", "isExam", "allowMarking", "allowCheating", "ShowAnswer", "showResults",
                            "showResultsSummary", "ShowFeedback", "allowSaving", "allowPrinting",
                            "allowFinishedQuestionViewing", "showBackgroundCover", "shouldUserEnterDetails",
                            "UseMinimumAsPercentageBaseline", "VerboseResults"})
        EXPECT_NE(t->findChild<QCheckBox*>(tag), nullptr) << tag;
    for (const char* tag : {"TestName", "ExaminerName", "userEntryLabel1", "userEntryLabel2", "userEntryLabel3",
                            "BankPassword", "NumberOfQuestions"})
        EXPECT_NE(t->findChild<QLineEdit*>(tag), nullptr) << tag;
}

// On every page of an open list, Tab leaves each box for the next control
// and types nothing; Ctrl+Tab types into none.
TEST_F(ListInspectorTest, TabLeavesEveryBoxAndCtrlTabTypesIntoNone) {
    // listFile writes a list with the given questions and returns its path.
    t->openListFile(listFile("list.mvl", {question("a.mvq")}), "x");
    t->show();
    QTabWidget* pages = t->TestPages;
    QStringList tested;
    for (int page = 0; page < pages->count(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        // The helper is also given a way to bring this page forward again.
        const auto reveal = [pages, page] { pages->setCurrentIndex(page); };
        reveal();
        const QList<QWidget*> boxes = tabkeys::shownBoxes(t);
        // The names of the boxes tested on every page are gathered for the check after the loop.
        tested << tabkeys::namesOf(boxes);
        tabkeys::expectTabLeavesEachBox(boxes, reveal);
    }
    // These three boxes must be among those tested, so a page holding them was not skipped.
    for (const char* name : {"TestName", "ExaminerName", "NumberOfQuestions"})
        EXPECT_TRUE(tested.contains(name)) << name;
}

TEST_F(ListInspectorTest, RefusedListsTakeNoSlotAndSayWhy) {
    const std::string good = listFile("good.mvl", {question("a.mvq")});
    t->openListFile(good, "x");
    // The first file is a list with version 2; the second is plain text.
    writeKindFile(dir.file("newer.mvl"), "<mvTestList><version>2</version><questionFiles> </questionFiles></mvTestList>");
    dir.write("foreign.mvl", "just some text that is not a list");
    const struct {
        const char* name;
        int textNumber;
    } cases[] = {{"newer.mvl", 303}, {"foreign.mvl", 294}};
    for (const auto& c : cases) {
        dialogs.shown.clear();
        t->openListFile(dir.file(c.name), "x");
        // A refused file takes no slot, so only the good list stays open.
        EXPECT_EQ(t->lists.count(), 1) << c.name;
        ASSERT_FALSE(dialogs.shown.isEmpty()) << c.name;
        // The message names the file it refused.
        EXPECT_EQ(dialogs.shown.back(), "message: " + message(c.textNumber) + "\n" + QString::fromStdString(dir.file(c.name)))
            << c.name;
    }
    // The good list is still current after both refusals.
    EXPECT_EQ(t->lists.current, 0);
}

TEST_F(ListInspectorTest, AListAlreadyOpenIsOnlySelectedAndKeepsItsChanges) {
    const std::string first = listFile("first.mvl", {question("a.mvq")});
    const std::string second = listFile("second.mvl", {question("b.mvq")});
    t->openListFile(first, "x");
    // One unsaved change to the first list.
    t->isExam->click();
    t->openListFile(second, "x");
    // Opening the first list again only selects slot 0; the file is not read again. The unsaved
    // change survives in the count, the markup and the box.
    t->openListFile(first, "x");
    EXPECT_EQ(t->lists.count(), 2);
    EXPECT_EQ(t->lists.current, 0);
    EXPECT_EQ(slot(0).changeCount, 1);
    EXPECT_EQ(getTag(slot(0).markup, "isExam"), "1");
    EXPECT_TRUE(t->isExam->isChecked());
}

TEST_F(ListInspectorTest, SavingNamesTheTestAfterTheFileAndMakesItAListFile) {
    t->NewFile();
    // A new list starts with one change, since it has never been saved.
    ASSERT_EQ(slot(0).changeCount, 1);
    dialogs.fileNames = {QString::fromStdString(dir.file("Maths Test.mvl"))};
    // saveList returns true when the file was written.
    ASSERT_TRUE(t->saveList(0));
    // The TestName tag takes the file's name without its extension, space included.
    EXPECT_EQ(getTag(readKindFile(dir.file("Maths Test.mvl")), "TestName"), "Maths Test");
    EXPECT_EQ(t->TestName->text(), "Maths Test");
    EXPECT_EQ(t->rootNode(0)->text(0), "Maths Test");
    EXPECT_EQ(slot(0).changeCount, 0);
    // The saved file heads the editor's recent lists.
    EXPECT_EQ(editor.recentLists[0], dir.file("Maths Test.mvl"));

    t->NewFile();
    // A name ending in .txt is saved with .mvl in its place, and no .txt file is written.
    dialogs.fileNames = {QString::fromStdString(dir.file("quiz.txt"))};
    t->SaveTestAs();
    EXPECT_EQ(slot(1).path, dir.file("quiz.mvl"));
    EXPECT_TRUE(fileExists(dir.file("quiz.mvl")));
    EXPECT_FALSE(fileExists(dir.file("quiz.txt")));
}

TEST_F(ListInspectorTest, AFailedSaveIsReportedAndTheListStaysModified) {
    const std::string path = listFile("kept.mvl", {question("a.mvq")});
    t->openListFile(path, "x");
    const std::string before = TestDir::read(path);
    t->isExam->click();
    // The list's file has become a folder: nothing can be written there.
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    // Recent lists are emptied, so the check at the end shows that a failed save adds nothing.
    editor.recentLists.fill("");
    dialogs.shown.clear();
    EXPECT_FALSE(t->saveList(0));
    // The unsaved change is still counted.
    EXPECT_EQ(slot(0).changeCount, 1);
    ASSERT_FALSE(dialogs.shown.isEmpty());
    // The failure is reported with text 293.
    EXPECT_TRUE(dialogs.shown.back().startsWith("message: " + message(293)));
    EXPECT_EQ(editor.recentLists[0], "");
}

// Lists > Save Question List As onto another list's file asks first, as
// every other save does; No keeps that file byte for byte and the list its
// own name and changes, Yes replaces it.
TEST_F(ListInspectorTest, SaveAsOntoAnotherListsFileAsksFirst) {
    // The window is shown so the menu can be chosen with the pointer.
    t->show();
    // No comes first, so Yes is tested on fresh files afterwards.
    for (const platform::Answer answer : {platform::Answer::no, platform::Answer::yes}) {
        const bool replaced = answer == platform::Answer::yes;
        SCOPED_TRACE(replaced ? "yes" : "no");
        // Both files are written afresh on each pass, so Yes on an earlier pass cannot affect this
        // one.
        const std::string other = listFile("other.mvl", {question("b.mvq")});
        const std::string otherBytes = TestDir::read(other);
        const std::string own = listFile("own.mvl", {question("a.mvq")});
        t->openListFile(own, "x");
        // One unsaved change (isExam on) that only a replacing save writes.
        t->isExam->click();
        dialogs.shown.clear();
        // Typed without its extension: the question is about the file written.
        dialogs.fileNames = {QString::fromStdString(dir.file("other"))};
        dialogs.answers = {answer};
        // The menu is opened and Save Question List As chosen with real pointer clicks.
        ASSERT_TRUE(chooseWithThePointer(t->menuBar, {t->ListsMenu->menuAction(), t->SaveListAs}));
        // Exactly two dialogs: the save dialog and then the overwrite question.
        ASSERT_EQ(dialogs.shown.size(), 2);
        // The question uses text 403, a line break and the full path with the .mvl extension
        // added.
        EXPECT_EQ(dialogs.shown[1], "yesno: " + message(403) + "\r\n" + QString::fromStdString(other));
        // lastAudioKey is set to "s403", the same number as the question's text.
        EXPECT_EQ(editor.lastAudioKey, "s403");
        EXPECT_EQ(slot(0).path, replaced ? other : own);
        EXPECT_EQ(slot(0).changeCount, replaced ? 0 : 1);
        EXPECT_EQ(TestDir::read(other) == otherBytes, !replaced);
        // After Yes the other file holds this list's isExam value, 1; after No it still holds its
        // own 0.
        EXPECT_EQ(getTag(readKindFile(other), "isExam"), replaced ? "1" : "0");
        // The count is zeroed so CloseFile closes without asking, and the next pass opens its list
        // into slot 0.
        slot(0).changeCount = 0;
        ASSERT_TRUE(t->CloseFile());
    }
}

// A Save As that cannot be written leaves the list as it was: its caption
// and root, the file the next Save writes, and the open lists remembered at
// exit are the earlier ones, so that the next start opens the list again.
TEST_F(ListInspectorTest, AFailedSaveAsKeepsTheListsEarlierName) {
    t->show();
    const std::string own = listFile("Rivers.mvl", {question("a.mvq")});
    // A plain file named "blocked" sits where the first case's target needs a folder.
    dir.write("blocked", "a file where a folder was expected");
    struct Case {
        const char* fault;
        std::string target;
        // A file-size limit for the save; 256 makes the write fail partway, as on a full disk.
        rlim_t limit;
    };
    const Case cases[] = {
        {"a folder that cannot be made", dir.file("blocked/Lakes.mvl"), RLIM_INFINITY},
        {"a full disk", dir.file("Lakes.mvl"), 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        t->openListFile(own, "x");
        const QString caption = t->windowTitle();
        t->isExam->click();
        editor.recentLists.fill("");
        dialogs.shown.clear();
        dialogs.fileNames = {QString::fromStdString(c.target)};
        {
            const FileSizeLimit limit(c.limit);
            ASSERT_TRUE(chooseWithThePointer(t->menuBar, {t->ListsMenu->menuAction(), t->SaveListAs}));
        }
        ASSERT_FALSE(dialogs.shown.isEmpty());
        // The message uses text 293, a line break and the target path.
        EXPECT_EQ(dialogs.shown.back(), "message: " + message(293) + "\n" + QString::fromStdString(c.target));
        EXPECT_FALSE(std::filesystem::exists(c.target));
        // Three entries remain (Rivers.mvl, a.mvq and blocked), so no partial or temporary file
        // was left.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.folder()), {}), 3) << "nothing left beside it";
        EXPECT_EQ(slot(0).path, own);
        EXPECT_EQ(t->windowTitle(), caption);
        EXPECT_EQ(t->rootNode(0)->text(0), "Rivers");
        EXPECT_EQ(slot(0).changeCount, 1);
        // The failed Save As added nothing to the recent lists.
        EXPECT_EQ(editor.recentLists[0], "");

        // Closing the editor asks about the changes and remembers the list's
        // own file.
        dialogs.shown.clear();
        // No to the question about the unsaved changes, so closing does not save.
        dialogs.answers = {platform::Answer::no};
        ASSERT_TRUE(t->saveOpenListsState());
        // The question is text 300 followed by the list's name and a question mark.
        EXPECT_EQ(dialogs.shown, QStringList{"yesno: " + message(300) + " Rivers?"});
        // <f> holds the list's own path; <e> is 1 because its root is expanded, as the next test's
        // collapsed root shows with 0.
        EXPECT_EQ(editor.rememberedLists, "<f>" + own + "</f><e>1</e>");

        // The next Save writes the list's own file.
        ASSERT_TRUE(chooseWithThePointer(t->menuBar, {t->ListsMenu->menuAction(), t->SaveList}));
        EXPECT_EQ(slot(0).changeCount, 0);
        // Save wrote the list's own file, with isExam set.
        EXPECT_EQ(getTag(readKindFile(own), "isExam"), "1");
        // isExam is turned off and saved again, so the file is back to 0 and the next case starts
        // from the same file.
        t->isExam->click();
        ASSERT_TRUE(chooseWithThePointer(t->menuBar, {t->ListsMenu->menuAction(), t->SaveList}));

        // The next start opens it.
        t = installListInspector(editor);
        t->reopenLastLists(editor.rememberedLists);
        ASSERT_EQ(t->lists.count(), 1);
        EXPECT_EQ(slot(0).path, own);
        t->show();
        // Closed so the next case opens the list into slot 0 of this inspector.
        ASSERT_TRUE(t->CloseFile());
    }
}

TEST_F(ListInspectorTest, ClosingTheFirstOfThreeListsMovesTheOthersUp) {
    const std::string a = question("a.mvq"), b = question("b.mvq"), c = question("c.mvq");
    // Three lists with one question each, in slots 0, 1 and 2.
    for (const auto& [name, q] : {std::pair{"one.mvl", a}, {"two.mvl", b}, {"three.mvl", c}})
        t->openListFile(listFile(name, {q}), "x");
    // Selecting list 0's root makes it the list that CloseFile closes.
    t->TestTree->setCurrentItem(t->rootNode(0));
    ASSERT_TRUE(t->CloseFile());
    ASSERT_EQ(t->lists.count(), 2);
    EXPECT_EQ(files(0), std::vector<std::string>{"b.mvq"});
    EXPECT_EQ(files(1), std::vector<std::string>{"c.mvq"});
    // The list that moved into slot 0 becomes current.
    EXPECT_EQ(t->lists.current, 0);
    EXPECT_EQ(t->TestTree->topLevelItemCount(), 2);
    // A question node is labelled with text 322, its 1-based place and the file name without its
    // extension.
    EXPECT_EQ(t->rootNode(0)->child(0)->text(0).toStdString(), text(322) + "1: b");
}

TEST_F(ListInspectorTest, OpenListsAreRememberedAndReopened) {
    const std::string one = listFile("one.mvl", {question("a.mvq")});
    const std::string two = listFile("two.mvl", {question("b.mvq")});
    t->openListFile(one, "x");
    t->openListFile(two, "x");
    // The untitled list has no file, so it is left out of the remembered string.
    t->NewFile();  // never saved: not remembered
    // The second root is collapsed, so its entry carries <e>0</e>.
    t->rootNode(1)->setExpanded(false);
    // No to the question about the untitled list's changes.
    dialogs.answers = {platform::Answer::no};
    ASSERT_TRUE(t->saveOpenListsState());
    const std::string stored = editor.rememberedLists;
    // One <f>/<e> pair per saved list, in slot order.
    EXPECT_EQ(stored, "<f>" + one + "</f><e>1</e><f>" + two + "</f><e>0</e>");

    // A missing first list does not stop the others.
    auto fresh = installListInspector(editor);
    // The missing list is skipped and takes no slot; the two remembered lists follow it.
    fresh->reopenLastLists("<f>" + dir.file("gone.mvl") + "</f><e>1</e>" + stored);
    ASSERT_EQ(fresh->lists.count(), 2);
    EXPECT_TRUE(fresh->rootNode(0)->isExpanded());
    EXPECT_FALSE(fresh->rootNode(1)->isExpanded());
    EXPECT_EQ(fresh->rootNode(1)->data(0, NodeTree::imageRole).toInt(), 0);
    // The rest of the fixture works on the reopened inspector.
    t = fresh;
}

TEST_F(ListInspectorTest, DraggingReordersWithinAListAndCopiesToAnother) {
    const std::string a = question("a.mvq"), b = question("b.mvq"), c = question("c.mvq");
    t->openListFile(listFile("one.mvl", {a, b, c}), "x");
    // The second list starts empty.
    t->openListFile(listFile("two.mvl", {}), "x");
    t->TestTree->setCurrentItem(t->questionNode(0, 2));
    // c is dropped on a and placed after it, giving a, c, b.
    t->TestTreeDragNodeEvent(t->questionNode(0, 2), t->questionNode(0, 0));
    EXPECT_EQ(files(0), (std::vector<std::string>{"a.mvq", "c.mvq", "b.mvq"}));
    // The current question follows c to place 1.
    EXPECT_EQ(t->currentQuestion, 1);
    // A question dropped on its own list's root moves to the top: b goes first.
    t->TestTreeDragNodeEvent(t->questionNode(0, 2), t->rootNode(0));
    EXPECT_EQ(files(0), (std::vector<std::string>{"b.mvq", "a.mvq", "c.mvq"}));
    // Each move counts as one change.
    EXPECT_EQ(slot(0).changeCount, 2);

    // Yes answers the question the drop onto another list asks.
    dialogs.answers = {platform::Answer::yes};
    // Dropping b on the other list's root copies it: list 0 keeps all three questions.
    t->TestTreeDragNodeEvent(t->questionNode(0, 0), t->rootNode(1));
    EXPECT_EQ(files(1), std::vector<std::string>{"b.mvq"});
    EXPECT_EQ(files(0).size(), 3u);
    // The list the question was copied into becomes current.
    EXPECT_EQ(t->lists.current, 1);
    EXPECT_EQ(t->rootNode(1)->childCount(), 1);
    EXPECT_EQ(slot(1).changeCount, 2);
}

TEST_F(ListInspectorTest, ExamModeGreysItsBoxesAndKeepsTheirValues) {
    t->NewFile();
    // allowMarking is turned on before exam mode.
    t->allowMarking->click();
    t->isExam->click();
    // In exam mode these five boxes are greyed.
    for (QCheckBox* box : {t->allowMarking, t->allowCheating, t->ShowAnswer, t->showBackgroundCover, t->ShowFeedback})
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    // Greying leaves the stored values alone: allowMarking keeps the 1 set above, and ShowFeedback
    // holds 1 without a click.
    EXPECT_EQ(getTag(slot(0).markup, "allowMarking"), "1");
    EXPECT_EQ(getTag(slot(0).markup, "ShowFeedback"), "1");
    // Leaving exam mode enables the boxes again and shows their kept values.
    t->isExam->click();
    EXPECT_TRUE(t->allowMarking->isEnabled());
    EXPECT_TRUE(t->allowMarking->isChecked());
    EXPECT_FALSE(t->ShowAnswer->isChecked());

    // A click on ShowAnswer while allowCheating is off leaves it unchecked. Turning allowCheating
    // on afterwards does not check it either, and the markup agrees.
    t->ShowAnswer->click();
    t->allowCheating->click();
    EXPECT_FALSE(t->ShowAnswer->isChecked());
    EXPECT_EQ(getTag(slot(0).markup, "ShowAnswer"), "0");
    EXPECT_EQ(getTag(slot(0).markup, "allowCheating"), "1");
}

TEST_F(ListInspectorTest, ThePreTestBoxShowsNothingWhileNoQuestionIsSelected) {
    const std::string first = question("first.mvq");
    const std::string path = listFile("course.mvl", {first, question("second.mvq")});
    // The first question is a pre-test one.
    writeKindFile(path, "<mvTestList>" +
                            setTag(defaultListMarkup(editor.uiTexts), "questionFiles",
                                   "<mvQuestionRef>" + setTag(newReference(first), "mvFilePreTest", "1") +
                                       "</mvQuestionRef><mvQuestionRef>" + newReference(dir.file("second.mvq")) +
                                       "</mvQuestionRef>") +
                            "</mvTestList>");
    t->openListFile(path, "x");
    t->show();
    // Clicks go to the tree's viewport at each node's centre, so the tree itself handles the
    // selection.
    QTreeWidget* tree = t->TestTree;
    QTreeWidgetItem* root = tree->topLevelItem(0);
    const auto click = [tree](QTreeWidgetItem* node) {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(node).center());
    };
    click(root->child(0));
    ASSERT_TRUE(t->qIsPreTest->isEnabled());
    ASSERT_TRUE(t->qIsPreTest->isChecked());
    // With the root selected, no question is selected, so the box is greyed and unchecked.
    click(root);
    EXPECT_EQ(tree->currentItem(), root);
    EXPECT_FALSE(t->qIsPreTest->isEnabled());
    EXPECT_FALSE(t->qIsPreTest->isChecked());
    // The question keeps its flag, and the list is unchanged.
    click(root->child(0));
    EXPECT_TRUE(t->qIsPreTest->isChecked());
    // Showing an empty box for the root wrote nothing to the first question's reference.
    EXPECT_EQ(getTag(slot(0).refs[0], "mvFilePreTest"), "1");
    EXPECT_EQ(slot(0).changeCount, 0);
}

// Every way the author can move or drop the highlight in the tree, with
// real clicks and keys routed by the toolkit from the window: the pre-test
// box and the category ticks show the question left selected, or nothing
// and greyed when none is, and a click on the box changes only that
// question.
TEST_F(ListInspectorTest, ThePreTestBoxAndCategoriesFollowEveryWayTheSelectionGoes) {
    const std::string categories = "<mvCategory>Algebra</mvCategory><mvCategory>Geometry</mvCategory>";
    // An empty category string leaves the reference without categories.
    const auto reference = [this](const char* name, bool preTest, const char* category) {
        std::string ref = setTag(newReference(question(name)), "mvFilePreTest", preTest ? "1" : "0");
        if (*category) ref = setReferenceCategories(ref, {category});
        return "<mvQuestionRef>" + ref + "</mvQuestionRef>";
    };
    // Both the references and the list's two categories are set on a default list.
    const auto writeList = [&](const char* name, const std::string& refs) {
        const std::string path = dir.file(name);
        writeKindFile(path, "<mvTestList>" +
                                setTag(setTag(defaultListMarkup(editor.uiTexts), "questionFiles", refs),
                                       "mvCategories", categories) +
                                "</mvTestList>");
        return path;
    };
    // Course: a pre-test page in Algebra, then a test question; Other: one
    // test question in Geometry.
    t->openListFile(writeList("course.mvl", reference("first.mvq", true, "Algebra") +
                                                reference("second.mvq", false, "")),
                    "x");
    // The second list is opened into slot 1.
    t->openListFile(writeList("other.mvl", reference("third.mvq", false, "Geometry")), "x");
    t->show();
    t->activateWindow();
    // The window must be active, because clicks and keys are sent through the window and routed by
    // the toolkit.
    ASSERT_TRUE(QTest::qWaitForWindowActive(t));
    QWindow* window = t->windowHandle();
    QTreeWidget* tree = t->TestTree;
    // Maps a point in the tree's viewport into the inspector's coordinates, which are the window's
    // since the inspector is the top-level widget.
    const auto pointOf = [&](const QPoint& inViewport) { return tree->viewport()->mapTo(t, inViewport); };
    const auto click = [&](QTreeWidgetItem* node, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTest::mouseClick(window, Qt::LeftButton, keys, pointOf(tree->visualItemRect(node).center()));
    };
    // Clicks 40 pixels below the last node, halfway across. First it checks that this point is
    // inside the viewport and on no node.
    const auto clickEmptySpace = [&] {
        const QTreeWidgetItem* last = t->questionNode(1, 0);
        const QPoint below(tree->viewport()->width() / 2, tree->visualItemRect(last).bottom() + 40);
        ASSERT_LT(below.y(), tree->viewport()->height());
        ASSERT_EQ(tree->itemAt(below), nullptr);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, pointOf(below));
    };
    const auto key = [&](Qt::Key k) { QTest::keyClick(window, k); };
    // place -2 matches no root (-1) and no question, so none can never be taken for a selection.
    const std::pair<int, int> none{-1, -2};
    struct Way {
        const char* name;
        std::function<void()> act;
        std::pair<int, int> selected;  // slot and place (-1: the list's root), or none
    };
    // The starting point is list 0's pre-test page. From there, Down reaches its second question,
    // Up and Home its root, End the last node (list 1's question), and a Ctrl click on the
    // selected question clears the selection.
    const Way ways[] = {
        {"click on the empty part of the tree", clickEmptySpace, none},
        {"click on the list's root", [&] { click(t->rootNode(0)); }, {0, -1}},
        {"click on another list's root", [&] { click(t->rootNode(1)); }, {1, -1}},
        {"click on another list's question", [&] { click(t->questionNode(1, 0)); }, {1, 0}},
        {"Ctrl and a click on the selected question", [&] { click(t->questionNode(0, 0), Qt::ControlModifier); }, none},
        {"Down", [&] { key(Qt::Key_Down); }, {0, 1}},
        {"Up", [&] { key(Qt::Key_Up); }, {0, -1}},
        {"Home", [&] { key(Qt::Key_Home); }, {0, -1}},
        {"End", [&] { key(Qt::Key_End); }, {1, 0}},
        {"the empty part, then the same question again",
         [&] {
             clickEmptySpace();
             click(t->questionNode(0, 0));
         },
         {0, 0}},
        {"the empty part, then Down",
         [&] {
             clickEmptySpace();
             key(Qt::Key_Down);
         },
         {0, 1}},
    };
    // Both lists' references are joined, list 0 first, so a change in either list is seen.
    const auto refsOf = [&] {
        std::vector<std::string> refs;
        for (int i = 0; i < 2; ++i) refs.insert(refs.end(), slot(i).refs.begin(), slot(i).refs.end());
        return refs;
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Each way starts from the pre-test page selected by a click.
        click(t->questionNode(0, 0));
        ASSERT_TRUE(t->qIsPreTest->isChecked());
        // The tree keeps focus after the click, so the key ways act on it.
        ASSERT_TRUE(tree->hasFocus());
        way.act();

        const QList<QTreeWidgetItem*> selected = tree->selectedItems();
        const auto [list, place] = way.selected;
        if (way.selected == none) {
            EXPECT_TRUE(selected.isEmpty());
        } else {
            ASSERT_EQ(selected.size(), 1);
            EXPECT_EQ(selected.front(), place < 0 ? t->rootNode(list) : t->questionNode(list, place));
        }
        // Only a question node has a place of 0 or more; a root and none do not.
        const bool question = place >= 0;
        const std::string ref = question ? slot(list).refs[static_cast<size_t>(place)] : std::string();
        EXPECT_EQ(t->qIsPreTest->isEnabled(), question);
        // The box is checked only when the selected question's reference holds "1".
        EXPECT_EQ(t->qIsPreTest->isChecked(), question && getTag(ref, "mvFilePreTest") == "1");
        EXPECT_EQ(t->SelectedCategories->isEnabled(), question);
        const std::vector<std::string> inQuestion = question ? referenceCategories(ref) : std::vector<std::string>{};
        // Each category tick must match the selected question's categories; with no question
        // selected, every tick is off.
        for (int i = 0; i < t->SelectedCategories->count(); ++i) {
            const QListWidgetItem* item = t->SelectedCategories->item(i);
            const bool belongs = std::find(inQuestion.begin(), inQuestion.end(),
                                           platform::toCp1252(item->text())) != inQuestion.end();
            EXPECT_EQ(item->checkState() == Qt::Checked, belongs) << item->text().toStdString();
        }

        // A click on the box changes the question shown selected, and only that.
        std::vector<std::string> expected = refsOf();
        // Total changes over both lists before the click.
        const int count = slot(0).changeCount + slot(1).changeCount;
        if (question) {
            // Index into the joined references: list 1's places follow list 0's two references, so
            // list 1 place 0 is index 2.
            const size_t at = static_cast<size_t>(list == 0 ? place : static_cast<int>(slot(0).refs.size()) + place);
            // The click should flip only that question's flag, between "0" and "1".
            expected[at] = setTag(expected[at], "mvFilePreTest", getTag(ref, "mvFilePreTest") == "1" ? "0" : "1");
        }
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          t->qIsPreTest->mapTo(t, t->qIsPreTest->rect().center()));
        EXPECT_EQ(refsOf(), expected);
        // A click counts as one change only when a question is selected; on a greyed box it
        // changes nothing.
        EXPECT_EQ(slot(0).changeCount + slot(1).changeCount, count + (question ? 1 : 0));
        // Back as it was for the next way.
        if (question)
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                              t->qIsPreTest->mapTo(t, t->qIsPreTest->rect().center()));
        // The pre-test page must hold its flag again before the next way starts.
        ASSERT_EQ(getTag(slot(0).refs[0], "mvFilePreTest"), "1");
    }
}

TEST_F(ListInspectorTest, EditsOfTheDetailsAndRulesSurviveASwitchToAnotherList) {
    auto rules = std::make_unique<RecordingRulesEditor>();
    RecordingRulesEditor* recorder = rules.get();
    // The inspector now owns the recorder; the raw pointer stays usable while t lives.
    t->rulesEditor = std::move(rules);
    t->openListFile(listFile("one.mvl", {question("a.mvq")}), "x");
    t->openListFile(listFile("two.mvl", {question("b.mvq")}), "x");
    t->TestTree->setCurrentItem(t->rootNode(0));
    // Asks made while the lists were being opened are dropped.
    recorder->asked.clear();
    recorder->rules = "<dRule><oEnabled>1</oEnabled><oText>edited</oText></dRule>";
    // The name holds the closing tag of its own markup tag.
    t->ExaminerName->setText("Ms </ExaminerName> Smith");
    t->TestTree->setCurrentItem(t->rootNode(1));
    // Leaving list 0 asks the rules editor once, for slot 0 only.
    EXPECT_EQ(recorder->asked, std::vector<int>{0});
    // Read back with getTagText exactly as typed, closing tag included.
    EXPECT_EQ(getTagText(slot(0).markup, "ExaminerName"), "Ms </ExaminerName> Smith");
    EXPECT_EQ(getTag(slot(0).markup, "displayRules"), recorder->rules);
    // The box shows list 1's empty name.
    EXPECT_EQ(t->ExaminerName->text(), "");
    t->TestTree->setCurrentItem(t->rootNode(0));
    // Returning to list 0 shows its stored name again.
    EXPECT_EQ(t->ExaminerName->text(), "Ms </ExaminerName> Smith");
}

// The program's own rules window: it shows the current list's rules, and a
// rule deleted there is gone from the list after a save.
TEST_F(ListInspectorTest, TheInstalledRulesWindowShowsAndSavesTheCurrentListsRules) {
    // Finds the rules window among the top-level widgets; if there is more than one, the last
    // found is used.
    TOutputOptions* rules = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TOutputOptions*>(top)) rules = found;
    ASSERT_NE(rules, nullptr);
    const std::string path = listFile("rules.mvl", {question("a.mvq")});
    t->openListFile(path, "x");
    // Rows 1 to 3 hold the three rules of a new list.
    ASSERT_EQ(rules->rows().size(), 50u);
    EXPECT_FALSE(resultsRules::isEmptyRow(rules->rows()[2]));
    EXPECT_TRUE(resultsRules::isEmptyRow(rules->rows()[3]));
    // Selects the third rule's row so DeleteRuleClick removes it.
    rules->selectedRow = 2;
    rules->selectedColumn = 1;
    rules->DeleteRuleClick();
    t->SaveTest();
    const std::string saved = getTag(getTag(readKindFile(path), "mvTestList"), "displayRules");
    std::size_t count = 0;
    // Counts <dRule> elements the same way as questionsInBank: three rules minus the deleted one
    // leaves 2.
    for (std::size_t at = saved.find("<dRule>"); at != std::string::npos; at = saved.find("<dRule>", at + 1)) ++count;
    EXPECT_EQ(count, 2u);
}

// The rules window as the list inspector's Results page opens it, worked by
// the keyboard alone: arrows to a cell; typing on a number opens it with
// what is typed, Enter and F2 open a cell for typing, and Space on a
// "Disabled" word opens the menu a click opens, whose keys switch it. What
// was typed and chosen is saved with the list and shows when it is opened
// again.
TEST_F(ListInspectorTest, TheRulesGridIsWorkedByKeysAloneAndItsRulesAreSaved) {
    using namespace resultsRules;
    const std::string path = listFile("keys.mvl", {question("a.mvq")});
    t->openListFile(path, "x");
    t->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t));
    // Brings forward the page that holds the rules button before clicking it.
    t->TestPages->setCurrentWidget(t->OutputOptionsButton->parentWidget());
    clickWithThePointer(t->OutputOptionsButton);
    // Here the rules window is found as a child of the inspector.
    TOutputOptions* rules = t->findChild<TOutputOptions*>();
    ASSERT_NE(rules, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rules));
    // The grid takes focus, so the keys below go to it.
    ASSERT_TRUE(tabkeys::giveFocus(rules->Output));
    // Moves with arrow keys, at most 40 presses on each axis so a cell that cannot be reached
    // stops the loop, then checks it arrived.
    const auto goTo = [rules](int row, int column) {
        QTableWidget* grid = rules->Output;
        for (int step = 0; step < 40 && grid->currentRow() != row; ++step)
            tabkeys::press(grid->currentRow() < row ? Qt::Key_Down : Qt::Key_Up);
        for (int step = 0; step < 40 && grid->currentColumn() != column; ++step)
            tabkeys::press(grid->currentColumn() < column ? Qt::Key_Right : Qt::Key_Left);
        ASSERT_EQ(grid->currentRow(), row);
        ASSERT_EQ(grid->currentColumn(), column);
    };
    // Types and presses Enter, then waits until the cell is no longer being edited.
    const auto typeAndEnter = [rules](const QString& typed) {
        tabkeys::type(typed);
        tabkeys::press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([rules] { return !rules->Output->editing(); }));
    };
    // Text 190 is the word row 1 shows before anything is chosen.
    const std::string disabled = text(190);
    ASSERT_EQ(platform::toCp1252(rules->Output->item(1, enabledColumn)->text()), disabled);

    struct Typed {
        const char* how;
        int row, column;
        Qt::Key opens;  // none: the typing itself opens the cell
        QString typed;
        std::string shown;
    };
    // Typing on a number replaces it with "55". Enter opens the cell and End puts the caret after
    // its "70", so "6" gives "706". F2 and End append "!" to the message.
    const Typed typedCells[] = {
        {"typing", 1, numberColumn, Qt::Key_unknown, "55", "55"},
        {"Enter", 2, numberColumn, Qt::Key_Return, "6", "706"},
        {"F2", 3, messageColumn, Qt::Key_F2, "!", platform::toCp1252(rules->Output->item(3, messageColumn)->text()) + "!"},
    };
    for (const Typed& c : typedCells) {
        SCOPED_TRACE(c.how);
        goTo(c.row, c.column);
        // Enter and F2 must open the cell for editing; End then moves the caret to the end of its
        // text.
        if (c.opens != Qt::Key_unknown) {
            tabkeys::press(c.opens);
            ASSERT_TRUE(rules->Output->editing());
            tabkeys::press(Qt::Key_End);
        }
        typeAndEnter(c.typed);
        EXPECT_EQ(platform::toCp1252(rules->Output->item(c.row, c.column)->text()), c.shown);
    }
    // Space opens the enabled word's menu at its first item, Enabled.
    goTo(1, enabledColumn);
    // Space opens the word's menu; Return picks its first item, text 189.
    tabkeys::press(Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_EQ(platform::toCp1252(rules->Output->item(1, enabledColumn)->text()), text(189));

    // Saved, closed through the CloseList action, and opened again from the file.
    t->SaveTest();
    t->CloseList->trigger();
    t->openListFile(path, "x");
    // rows() counts from 0 while the grid shows rules from row 1, so grid row 1 is reopened[0].
    const std::vector<RuleRow> reopened = rules->rows();
    EXPECT_EQ(reopened[0][enabledColumn], text(189));
    EXPECT_EQ(reopened[0][numberColumn], "55");
    // The second rule keeps the disabled word, since only the first was switched.
    EXPECT_EQ(reopened[1][enabledColumn], disabled);
    EXPECT_EQ(reopened[1][numberColumn], "706");
    EXPECT_EQ(reopened[2][messageColumn], typedCells[2].shown);
}

}  // namespace
