// The property window's pages for answers and feedback: the drag item's
// target grid and the list of feedback boxes reach the question window,
// and the button page lists the same styles as the button itself.
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "../support/EditorFixture.h"
#include "../support/TabKeys.h"
#include "../support/WaitUntil.h"
#include "../support/PointerClick.h"
#include "editor/inspect.h"
#include "editor/ChildWin.h"
#include "editor/Main.h"
#include "editor/historyWin.h"
#include "editor/inspectorCommands.h"
#include "objects/Mvbutton.h"
#include "objects/DragControls.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvfield.h"
#include "objects/buttonRules.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

// Stands in for the question window's commands and records them.
struct RecordingWindow : InspectorCommands {
    std::vector<std::string> calls;
    void selectDragTarget(int row) override { calls.push_back("target " + std::to_string(row)); }
    void editDragTarget(int row, int column, const std::string& name, const std::string& value) override {
        calls.push_back("edit " + std::to_string(row) + " " + std::to_string(column) + " " + name + "=" + value);
    }
    void selectFeedback(const std::string& id) override { calls.push_back("feedback " + id); }
    void CreateNewFeedback() override { calls.push_back("new feedback"); }
};

class InspectorAnswerPagesTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        Inspector->windowCommands = [this] { return &window; };
    }
    void TearDown() override {
        Inspector->windowCommands = {};
        EditorFixture::TearDown();
    }
    static void clickCell(QTableWidget* table, int row, int column) {
        table->scrollToItem(table->item(row, column) ? table->item(row, column) : nullptr);
        const QRect cell = table->visualRect(table->model()->index(row, column));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }
    RecordingWindow window;
};

TEST_F(InspectorAnswerPagesTest, PickingATargetRowByMouseOrKeysReachesTheWindow) {
    QTableWidget* grid = Inspector->DragTargetGrid;
    Inspector->showPage('d');
    Inspector->loadPage('d', "<targets> 0,Box,1.00,1,1,10,10;</targets>");
    EXPECT_TRUE(window.calls.empty()) << "loading picks nothing";
    clickCell(grid, 3, 0);
    EXPECT_EQ(window.calls, std::vector<std::string>{"target 3"});
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Right);  // the same row: no new pick
    EXPECT_EQ(window.calls, (std::vector<std::string>{"target 3", "target 4"}));

    // The drag item picked a target itself: the row follows, silently.
    window.calls.clear();
    Inspector->selectTargetRow(7);
    EXPECT_EQ(grid->currentRow(), 7);
    Inspector->selectTargetRow(100);
    EXPECT_EQ(grid->currentRow(), 7);
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(InspectorAnswerPagesTest, TypingInATargetCellReachesTheWindowAsTyped) {
    QTableWidget* grid = Inspector->DragTargetGrid;
    Inspector->showPage('d');
    Inspector->loadPage('d', "<targets> 0,Box,1.00,1,1,10,10;</targets>");
    const auto typeInto = [grid](int row, int column, const char* keys) {
        grid->setCurrentCell(row, column);
        grid->editItem(grid->item(row, column));
        QLineEdit* editor = nullptr;
        for (QLineEdit* open : grid->viewport()->findChildren<QLineEdit*>())
            if (open->isVisible()) editor = open;
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, keys);
        QTest::keyClick(editor, Qt::Key_Return);  // ends the edit
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    typeInto(0, 1, "2.5");
    ASSERT_GE(window.calls.size(), 3u);
    EXPECT_EQ(window.calls.back(), "edit 0 1 Box=2.5");
    window.calls.clear();
    typeInto(0, 0, "Lid");
    EXPECT_EQ(window.calls, (std::vector<std::string>{"edit 0 0 L=L", "edit 0 0 Li=Li", "edit 0 0 Lid=Lid"}));
}

TEST_F(InspectorAnswerPagesTest, TheListShowsTwentyBoxesAndRowTwentyPicksTheTwentieth) {
    std::vector<FeedbackRow> rows;
    for (int n = 1; n <= 21; ++n) rows.push_back({"id" + std::to_string(n), "Box &lt;" + std::to_string(n), n % 2 == 0});
    Inspector->showPage('y');
    Inspector->showFeedbackList(rows, 0);
    QTableWidget* list = Inspector->FeedbackList;
    ASSERT_EQ(list->rowCount(), 20);
    EXPECT_EQ(list->item(19, 0)->text(), "Box &lt;20") << "the name shows as it was given";
    EXPECT_EQ(platform::toCp1252(list->item(19, 1)->text()), text(29));
    EXPECT_EQ(platform::toCp1252(list->item(18, 1)->text()), text(30));
    EXPECT_EQ(Inspector->feedbackRowIds[19], "id20");
    EXPECT_TRUE(window.calls.empty()) << "writing the list picks nothing";
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1);

    clickCell(list, 19, 0);
    EXPECT_EQ(window.calls, std::vector<std::string>{"feedback id20"});
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(window.calls.back(), "feedback id19");

    // With no box selected, the row of the last pick picks it again.
    window.calls.clear();
    Inspector->showFeedbackList({rows.begin(), rows.begin() + 3}, -1);
    EXPECT_TRUE(list->selectionModel()->selectedRows().empty());
    clickCell(list, 2, 1);
    clickCell(list, 5, 0);  // a row without a box
    EXPECT_EQ(window.calls, std::vector<std::string>{"feedback id3"});
}

TEST_F(InspectorAnswerPagesTest, TheNewBoxButtonAsksTheWindow) {
    Inspector->showPage('y');
    auto* create = Inspector->findChild<QPushButton*>("CreateNewFeedback");
    ASSERT_NE(create, nullptr);
    QTest::mouseClick(create, Qt::LeftButton);
    EXPECT_EQ(window.calls, std::vector<std::string>{"new feedback"});
}

TEST_F(InspectorAnswerPagesTest, ATargetNameHoldingMarkupShowsAsTyped) {
    // The drag item stores its targets text inert; the grid shows the names
    // the author typed, not their stored form.
    const std::string name = "<b>x</b> & y<z";
    Inspector->showPage('d');
    Inspector->loadPage('d', "<targets>" + encodeMarkupValue(" 2," + name + ",0.50,1,1,10,10;") + "</targets>");
    ASSERT_NE(Inspector->DragTargetGrid->item(2, 0), nullptr);
    EXPECT_EQ(platform::toCp1252(Inspector->DragTargetGrid->item(2, 0)->text()), name);
    EXPECT_EQ(Inspector->DragTargetGrid->item(2, 1)->text(), "0.5");
}

// A click of the author's on a grid cell, given to the property window.
void clickGridCell(int row, int column) {
    QTableWidget* grid = Inspector->DragTargetGrid;
    grid->scrollTo(grid->model()->index(row, column));
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mouseClick(Inspector->windowHandle(), Qt::LeftButton, Qt::NoModifier, grid->viewport()->mapTo(Inspector, at));
}

// The target grid on the real property window, with a drag item of the real
// question window: what the author types into a row is what the question
// stores.
class TargetGridTest : public EditorFixture {
protected:
    QTableWidget* grid() const { return Inspector->DragTargetGrid; }
    mvDrag* newDrag() {
        MainForm->DragCreate->trigger();
        mvDrag* drag = w->dragSlots[0];
        EXPECT_NE(drag, nullptr);
        return drag;
    }
    // A new drag item, the property window active as the author's click on
    // it makes it, with a target made by a click on each of `rows`.
    mvDrag* newDragWithTargets(std::initializer_list<int> rows) {
        Inspector->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Inspector));
        mvDrag* drag = newDrag();
        for (const int row : rows) {
            clickGridCell(row, 0);
            EXPECT_TRUE(drag && drag->targets[static_cast<size_t>(row)].inUse()) << "row " << row;
        }
        return drag;
    }
    QPoint cellCentre(int row, int column) const {
        grid()->scrollTo(grid()->model()->index(row, column));
        return grid()->visualRect(grid()->model()->index(row, column)).center();
    }
    // A double click on a cell, as the mouse gives it: press, release,
    // then the second press that the toolkit reports as a double click.
    void doubleClickCell(int row, int column) {
        const QPoint at = cellCentre(row, column);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, {}, at);
    }
    QLineEdit* openEditor() const {
        for (QLineEdit* open : grid()->viewport()->findChildren<QLineEdit*>())
            if (open->isVisible()) return open;
        return nullptr;
    }
    // Types into the cell editor that is open, all of it replaced, and ends
    // with `end` (Tab moves on to the next cell, Return ends the edit).
    void typeAndEnd(const char* keys, Qt::Key end) {
        QLineEdit* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, keys);
        QTest::keyClick(editor, end);
        // Return hands the text to the cell once the events come round.
        EXPECT_TRUE(processUntil([&] { return openEditor() != editor; }));
    }
    std::string cell(int row, int column) const {
        const QTableWidgetItem* item = grid()->item(row, column);
        return item ? platform::toCp1252(item->text()) : std::string();
    }
    // Saved, closed and opened again: the targets of its drag item as the
    // question read them back from the file.
    DragTargets savedAndReopened(const std::string& name) {
        const std::string path = dir.file(name);
        dialogs.fileNames.push_back(platform::fromStoredPath(path));
        EXPECT_TRUE(w->SaveQuestion());
        w->subWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = MainForm->openQuestionFile(path, false);
        DragTargets targets;
        if (!w || !w->dragSlots[0]) {
            ADD_FAILURE() << "the question did not open again with its drag item";
            return targets;
        }
        return w->dragSlots[0]->targets;
    }
};

TEST_F(TargetGridTest, WhatIsTypedIntoTheFirstRowOfANewItemIsATarget) {
    mvDrag* drag = newDrag();
    ASSERT_EQ(grid()->currentRow(), 0) << "the first row is highlighted";
    ASSERT_FALSE(drag->targets[0].inUse());

    // The author types straight into the highlighted row: name, Tab, mark.
    doubleClickCell(0, 0);
    typeAndEnd("Box A", Qt::Key_Tab);
    typeAndEnd("1", Qt::Key_Return);
    EXPECT_EQ(cell(0, 0), "Box A");
    EXPECT_EQ(cell(0, 1), "1");
    EXPECT_NE(drag->targetShapes[0], nullptr) << "its box shows on the page";

    // Deselected by a click on the bare page, selected again by its frame.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_FALSE(drag->selected);
    QTest::mouseClick(drag->frame, Qt::LeftButton, {}, drag->frame->rect().center());
    ASSERT_TRUE(drag->selected);
    EXPECT_EQ(cell(0, 0), "Box A");
    EXPECT_EQ(cell(0, 1), "1");

    EXPECT_EQ(formatTargets(savedAndReopened("first.mvq")), " 0,Box A,1.00,200,200,100,100;");
}

TEST_F(TargetGridTest, ANameTypedIntoARowEmptiedByDeleteIsATarget) {
    mvDrag* drag = newDrag();
    doubleClickCell(1, 0);
    doubleClickCell(2, 0);
    ASSERT_TRUE(drag->targets[1].inUse());
    ASSERT_TRUE(drag->targets[2].inUse());

    // Row 3's box picked on the page and deleted.
    TargetFrame* box = drag->targetShapes[2];
    ASSERT_NE(box, nullptr);
    const QPoint middle = box->rect().center();
    QTest::mousePress(box, Qt::LeftButton, {}, middle);
    QTest::mouseRelease(box, Qt::LeftButton, {}, middle);
    w->Delete1->trigger();
    ASSERT_FALSE(drag->targets[2].inUse());
    ASSERT_EQ(cell(2, 0), "");
    ASSERT_EQ(grid()->currentRow(), 2) << "the emptied row is still the current one";

    doubleClickCell(2, 0);
    typeAndEnd("D", Qt::Key_Return);
    EXPECT_EQ(cell(2, 0), "D");
    EXPECT_EQ(cell(2, 1), "0") << "the new target's mark shows beside its name";
    EXPECT_NE(drag->targetShapes[2], nullptr) << "its box shows on the page";

    EXPECT_EQ(formatTargets(savedAndReopened("emptied.mvq")),
              " 1," + text(111) + " 2,0,200,200,100,100;2,D,0,200,200,100,100;");
}

TEST_F(TargetGridTest, AClickOnARowWithoutATargetMakesItsTarget) {
    mvDrag* drag = newDrag();
    ASSERT_EQ(grid()->currentRow(), 0) << "the first row is highlighted";
    const int start = w->historyPosition;
    clickGridCell(0, 0);
    EXPECT_TRUE(drag->targets[0].inUse());
    EXPECT_EQ(cell(0, 0), text(111) + " 1");
    EXPECT_EQ(cell(0, 1), "0");
    EXPECT_NE(drag->targetShapes[0], nullptr) << "its box shows on the page";
    EXPECT_EQ(w->historyPosition, start + 1);
    // A row that has its target is picked, and nothing more is made.
    clickGridCell(0, 1);
    EXPECT_EQ(w->historyPosition, start + 1);
    clickGridCell(2, 0);
    EXPECT_EQ(cell(2, 0), text(111) + " 3");
    clickGridCell(2, 0);
    EXPECT_EQ(w->historyPosition, start + 2);

    EXPECT_EQ(formatTargets(savedAndReopened("clicked.mvq")),
              " 0," + text(111) + " 1,0,200,200,100,100;2," + text(111) + " 3,0,200,200,100,100;");
}

// Undo and Redo as the author gives them after renaming a target: from the
// Edit menu, or by keys on the target grid.
struct HistoryWay {
    const char* name;
    void (*undo)(TMDIChild* w);
    void (*redo)(TMDIChild* w);
};

// The author clicks the drag item, then into its grid, and presses keys there.
void keysOnTheGrid(TMDIChild* w, Qt::KeyboardModifiers modifiers, Qt::Key key) {
    mvDrag* drag = w->dragSlots[0];
    if (!drag->selected)
        QTest::mouseClick(MainForm->windowHandle(), Qt::LeftButton, {},
                          drag->frame->mapTo(MainForm, drag->frame->rect().center()));
    // A click on the property window makes it the active window, as the
    // window manager does.
    Inspector->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Inspector));
    clickGridCell(1, 0);  // the renamed target's row
    ASSERT_TRUE(Inspector->DragTargetGrid->hasFocus());
    QTest::keyClick(Inspector->windowHandle(), key, modifiers);
}

const HistoryWay historyWays[] = {
    {"EditMenu", [](TMDIChild* w) { w->Undo->trigger(); }, [](TMDIChild* w) { w->Redo->trigger(); }},
    {"CtrlZ_CtrlY", [](TMDIChild* w) { keysOnTheGrid(w, Qt::ControlModifier, Qt::Key_Z); },
     [](TMDIChild* w) { keysOnTheGrid(w, Qt::ControlModifier, Qt::Key_Y); }},
    {"CtrlZ_CtrlShiftZ", [](TMDIChild* w) { keysOnTheGrid(w, Qt::ControlModifier, Qt::Key_Z); },
     [](TMDIChild* w) { keysOnTheGrid(w, Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z); }},
};

class TargetRenameHistoryTest : public TargetGridTest, public testing::WithParamInterface<HistoryWay> {
protected:
    // The step the History window's highlighted row shows.
    static std::string currentHistoryRow() { return History->cellText(0, History->selectedRow()); }
};

TEST_P(TargetRenameHistoryTest, OneUndoTakesBackTheRenameAndOneRedoBringsItBack) {
    mvDrag* drag = newDragWithTargets({1, 2});
    ASSERT_TRUE(drag->targets[1].inUse() && drag->targets[2].inUse());
    const int beforeRename = w->historyPosition;
    const std::string targetsBefore = formatTargets(drag->targets);

    doubleClickCell(1, 0);
    typeAndEnd("Lid", Qt::Key_Return);
    ASSERT_EQ(drag->targets[1].name, "Lid");

    GetParam().undo(w);
    EXPECT_EQ(w->historyPosition, beforeRename) << "back to the step before the rename, not past it";
    EXPECT_EQ(formatTargets(drag->targets), targetsBefore);
    EXPECT_EQ(w->newestStep, beforeRename + 1);
    EXPECT_EQ(currentHistoryRow(), std::to_string(beforeRename));

    GetParam().redo(w);
    EXPECT_EQ(w->historyPosition, beforeRename + 1);
    EXPECT_EQ(drag->targets[1].name, "Lid");
    EXPECT_TRUE(drag->targets[2].inUse());
    EXPECT_EQ(currentHistoryRow(), std::to_string(beforeRename + 1));
}

// Ctrl+Z on the grid takes the drag item's selection away with its page:
// the next keys go to the question window, where Ctrl+Z undoes again and
// nothing typed changes the question.
TEST_F(TargetGridTest, AfterUndoByKeysOnTheGridTheNextKeysReachTheQuestionWindow) {
    mvDrag* drag = newDragWithTargets({1, 2});
    const int made = w->historyPosition;
    keysOnTheGrid(w, Qt::ControlModifier, Qt::Key_Z);
    ASSERT_EQ(w->historyPosition, made - 1);
    ASSERT_FALSE(drag->selected);

    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_FALSE(Inspector->isAncestorOf(focused)) << focused->objectName().toStdString();
    const std::string settings = w->settingsMarkup;
    tabkeys::type("Zed");
    tabkeys::press(Qt::Key_Tab);
    EXPECT_EQ(w->settingsMarkup, settings) << "what was typed changed the question";
    EXPECT_EQ(w->newestStep, made);
    ASSERT_NE(QGuiApplication::focusWindow(), nullptr);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->historyPosition, made - 2) << "a second Ctrl+Z undoes again";
}

// What the author does next after renaming a target, each a step of its own.
struct AfterRename {
    const char* name;
    void (*next)(TMDIChild* w, mvDrag* drag);
};

const AfterRename afterRenames[] = {
    {"AClickOnARowWithoutATarget", [](TMDIChild*, mvDrag*) { clickGridCell(3, 0); }},
    {"TheItemDraggedOnThePage",
     [](TMDIChild*, mvDrag* drag) {
         QWindow* window = MainForm->windowHandle();
         const QPoint from = drag->frame->mapTo(MainForm, QPoint(5, 5));
         QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
         QTest::mouseMove(window, from + QPoint(20, 10));
         QTest::mouseMove(window, from + QPoint(40, 20));
         QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 20));
     }},
    {"AnArrowKeyOnThePage",
     [](TMDIChild* w, mvDrag*) {
         ASSERT_TRUE(tabkeys::giveFocus(w));
         tabkeys::press(Qt::Key_Right);
     }},
};

class AfterRenameTest : public TargetGridTest, public testing::WithParamInterface<AfterRename> {};

TEST_P(AfterRenameTest, TheRenameIsAStepOfItsOwnThatUndoReachesSecond) {
    mvDrag* drag = newDragWithTargets({1});
    ASSERT_TRUE(drag->targets[1].inUse());
    const int beforeRename = w->historyPosition;
    doubleClickCell(1, 0);
    typeAndEnd("Lid", Qt::Key_Return);
    ASSERT_EQ(drag->targets[1].name, "Lid");

    GetParam().next(w, drag);
    EXPECT_EQ(w->historyPosition, beforeRename + 2) << "the rename and what came after it, a step each";
    w->Undo->trigger();
    EXPECT_EQ(w->historyPosition, beforeRename + 1);
    EXPECT_NE(drag->markup.find("Lid"), std::string::npos) << "the first Undo leaves the rename";
    w->Undo->trigger();
    EXPECT_EQ(w->historyPosition, beforeRename);
    EXPECT_EQ(drag->markup.find("Lid"), std::string::npos);
    // Redo brings back the rename alone, then what came after it.
    w->Redo->trigger();
    EXPECT_EQ(w->historyPosition, beforeRename + 1);
    EXPECT_NE(drag->markup.find("Lid"), std::string::npos);
    w->Redo->trigger();
    EXPECT_EQ(w->historyPosition, beforeRename + 2);
    EXPECT_NE(drag->markup.find("Lid"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Next, AfterRenameTest, testing::ValuesIn(afterRenames),
                         [](const testing::TestParamInfo<AfterRename>& info) { return std::string(info.param.name); });

TEST_F(TargetGridTest, UndoAndRedoKeysInAnOpenCellBelongToItsEditor) {
    mvDrag* drag = newDragWithTargets({1});
    const int position = w->historyPosition;
    doubleClickCell(1, 0);
    QLineEdit* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->hasFocus());
    for (const char letter : std::string("Lid")) QTest::keyClick(Inspector->windowHandle(), letter);
    for (const QKeyCombination keys : {Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z})
        QTest::keyClick(Inspector->windowHandle(), keys.key(), keys.keyboardModifiers());
    EXPECT_EQ(openEditor(), editor) << "the cell is still being typed";
    EXPECT_EQ(w->historyPosition, position);
    EXPECT_EQ(w->newestStep, position);
    EXPECT_TRUE(drag->selected);
}

INSTANTIATE_TEST_SUITE_P(Ways, TargetRenameHistoryTest, testing::ValuesIn(historyWays),
                         [](const testing::TestParamInfo<HistoryWay>& info) { return std::string(info.param.name); });

TEST_F(InspectorAnswerPagesTest, TheStyleListIsTheButtonsOwn) {
    // Style folders whose names sort differently as stored texts and as
    // Unicode: the list must send the index the button reads.
    TestDir program;
    for (const char* folder : {"\xC5\x92uvre", "\xC3\x84rger", "Plain", "abc", ".hidden"})
        std::filesystem::create_directories(program.path / "Buttons" / folder);
    const QByteArray kept = qgetenv("MV_PROGRAM_DIR");
    qputenv("MV_PROGRAM_DIR", QByteArray::fromStdString(program.folder()));
    Inspector->applyLanguageTexts();
    const std::vector<std::string> folders = buttonStyleFolders(platform::programFolder() + "Buttons/");
    if (kept.isEmpty()) qunsetenv("MV_PROGRAM_DIR");
    else qputenv("MV_PROGRAM_DIR", kept);

    auto* styles = Inspector->findChild<QComboBox*>("buttonStyle");
    ASSERT_NE(styles, nullptr);
    std::vector<std::string> listed;
    for (int i = 0; i < styles->count(); ++i) listed.push_back(platform::toCp1252(styles->itemText(i)));
    std::vector<std::string> expected{text(44), text(45)};
    expected.insert(expected.end(), folders.begin(), folders.end());
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(folders.size(), 3u);
}

// The property window worked by the keyboard on the real editor windows:
// fields and feedback boxes made by the author's clicks, and chosen by a
// click on the question page.
class PropertyWindowKeysTest : public EditorFixture {
protected:
    // Answer ranges and feedback boxes are advanced options.
    void SetUp() override {
        EditorFixture::SetUp();
        if (!MainForm->ShowAdvancedOptions->isChecked()) MainForm->ShowAdvancedOptions->trigger();
    }
    template <class T, size_t N>
    static T* newest(const std::array<T*, N>& table) {
        T* found = nullptr;
        for (T* object : table)
            if (object && object->alive) found = object;
        return found;
    }
    // An answer field made by the Create bar's button, at `left` on the page.
    mvField* newField(int left) {
        clickWithThePointer(MainForm->findChild<QToolButton*>("AnswerFieldButton"));
        mvField* made = newest(w->fieldSlots);
        if (made) w->changeSetting(std::string(made->kind.leftTag), std::to_string(left));
        return made;
    }
    void clickOn(const mvEditable* object) {
        const QPoint at = object->frame->mapTo(w, object->frame->rect().center());
        QWidget* under = w->childAt(at);
        clickWithThePointer(under, under->mapFrom(w, at));
    }
    static std::string stored(mvEditable* object, const char* tag) { return getTag(object->writeMarkup(), tag); }
    template <class T = QWidget>
    static T* control(const char* name) {
        return Inspector->findChild<T*>(name);
    }
    // The arrow key that goes from one button of a group to the other.
    static Qt::Key arrowTowards(const QWidget* from, const QWidget* to) {
        const QPoint d = to->mapToGlobal(to->rect().center()) - from->mapToGlobal(from->rect().center());
        if (std::abs(d.y()) > std::abs(d.x())) return d.y() < 0 ? Qt::Key_Up : Qt::Key_Down;
        return d.x() < 0 ? Qt::Key_Left : Qt::Key_Right;
    }
    // Tab from `from` until the focus comes into `group`.
    static QWidget* tabInto(QWidget* from, const QList<QWidget*>& group) {
        from->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(from->window()));
        EXPECT_TRUE(tabkeys::giveFocus(from));
        // The group is the next stop after the control drawn above it, and
        // Shift+Tab goes back there.
        tabkeys::press(Qt::Key_Tab);
        QWidget* landed = tabkeys::focused();
        EXPECT_TRUE(group.contains(landed));
        tabkeys::press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(tabkeys::focused(), from);
        tabkeys::press(Qt::Key_Tab);
        return landed;
    }
};

// An answer field's List and Range: right after its type is changed by
// keys, and on a field chosen after another's range was moved by the arrow
// keys, Tab lands on the checked button and the arrow keys move the check
// and the field's setting, one step each, as a click does.
TEST_F(PropertyWindowKeysTest, TabLandsOnTheCheckedRangeButtonAndTheArrowKeysStoreIt) {
    mvField* first = newField(20);
    mvField* second = newField(250);
    ASSERT_TRUE(first && second);
    auto* type = control<QComboBox>("FieldEditRestriction");
    QWidget* range = control("FieldRangeTrue");
    QWidget* list = control("FieldRangeFalse");
    const auto toDecimal = [&](mvField* field) {
        clickOn(field);
        Inspector->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Inspector));
        ASSERT_TRUE(tabkeys::giveFocus(type));
        tabkeys::press(Qt::Key_Down);
        ASSERT_EQ(stored(field, "editRestriction"), "1");
    };
    // Tab lands on `on`, checked; the arrow key checks and stores the other.
    const auto moveByKeys = [&](mvField* field, QWidget* on, QWidget* to, const char* value) {
        ASSERT_EQ(tabInto(type, {range, list}), on);
        EXPECT_TRUE(static_cast<QAbstractButton*>(on)->isChecked());
        const int before = w->historyPosition;
        tabkeys::press(arrowTowards(on, to));
        EXPECT_TRUE(static_cast<QAbstractButton*>(to)->isChecked());
        EXPECT_EQ(tabkeys::focused(), to);
        EXPECT_EQ(stored(field, "useRange"), value);
        EXPECT_EQ(w->historyPosition, before + 1);
    };

    toDecimal(first);
    moveByKeys(first, list, range, "1");
    w->Undo->trigger();
    EXPECT_EQ(stored(first, "useRange"), "0");
    EXPECT_TRUE(static_cast<QAbstractButton*>(list)->isChecked());
    w->Redo->trigger();
    EXPECT_EQ(stored(first, "useRange"), "1");

    toDecimal(second);
    moveByKeys(second, list, range, "1");
    clickOn(first);
    moveByKeys(first, range, list, "0");
}

// The feedback boxes' list: shown from its first row when its page comes up;
// the arrow keys pick within it, and Tab and Shift+Tab leave it for the
// page's next and previous controls (the next is the new-box button, which
// the space bar presses).
TEST_F(PropertyWindowKeysTest, TabAndShiftTabLeaveTheFeedbackListAndItShowsFromItsFirstRow) {
    Inspector->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Inspector));
    QTableWidget* list = Inspector->FeedbackList;
    QWidget* feedbackPage = Inspector->Pages->widget(TInspector::feedbackPage);
    QTabBar* tabs = Inspector->Pages->tabBar();
    clickWithThePointer(tabs, tabs->tabRect(TInspector::feedbackPage).center());
    ASSERT_TRUE(feedbackPage->isVisible());
    auto* create = control<QPushButton>("CreateNewFeedback");
    for (int i = 0; i < 4; ++i) clickWithThePointer(create);
    ASSERT_NE(w->feedbackSlots[3], nullptr);
    // Another page and back, the fourth box picked: the list shows its
    // first box at its top and the fourth whole.
    clickWithThePointer(tabs, tabs->tabRect(TInspector::questionPage).center());
    clickWithThePointer(tabs, tabs->tabRect(TInspector::feedbackPage).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_EQ(list->rowAt(0), 0);
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->model()->index(3, 0))));

    clickWithThePointer(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
    ASSERT_EQ(tabkeys::focused(), list);
    tabkeys::press(Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_TRUE(w->feedbackSlots[1]->selected);
    tabkeys::press(Qt::Key_Tab);
    EXPECT_EQ(tabkeys::focused(), create);
    tabkeys::press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(tabkeys::focused(), list);
    tabkeys::press(Qt::Key_Backtab, Qt::ShiftModifier);
    QWidget* before = tabkeys::focused();
    EXPECT_NE(before, list);
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(Inspector->isAncestorOf(before) && before->isVisible()) << before->metaObject()->className();
    tabkeys::press(Qt::Key_Tab);
    EXPECT_EQ(tabkeys::focused(), list);
    tabkeys::press(Qt::Key_Tab);
    tabkeys::press(Qt::Key_Space);
    EXPECT_NE(w->feedbackSlots[4], nullptr);
}

// Six feedback boxes, four rows shown: a pick scrolls the list only as far
// as its row needs; shown anew with no box picked (its page again, or
// another question window and back), the list shows its first box at the
// top, whatever it was scrolled to before.
TEST_F(PropertyWindowKeysTest, TheFeedbackListShownAnewShowsItsFirstBox) {
    Inspector->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Inspector, processDeadlineMs));
    QTableWidget* list = Inspector->FeedbackList;
    QTabBar* tabs = Inspector->Pages->tabBar();
    const auto showPage = [&](int page) {
        clickWithThePointer(tabs, tabs->tabRect(page).center());
        ASSERT_TRUE(runEventsUntil([&] { return Inspector->Pages->currentIndex() == page; }));
    };
    const auto anotherPageAndBack = [&] {
        showPage(TInspector::questionPage);
        showPage(TInspector::feedbackPage);
        ASSERT_TRUE(runEventsUntil([&] { return list->isVisible(); }));
    };
    const auto rowInSight = [&](int row) {
        return list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0)));
    };
    const auto nothingPicked = [&] {
        clickWithThePointer(w, QPoint(w->width() - 4, w->height() - 4));
        for (const mvFeedback* box : w->feedbackSlots) ASSERT_FALSE(box && box->alive && box->selected);
        ASSERT_EQ(list->currentRow(), -1);
    };
    showPage(TInspector::feedbackPage);
    for (int i = 0; i < 6; ++i) clickWithThePointer(control<QPushButton>("CreateNewFeedback"));
    ASSERT_NE(w->feedbackSlots[5], nullptr);
    ASSERT_EQ(list->currentRow(), 5);
    // The last box picked shows at the bottom, rows 3-6 in sight.
    EXPECT_EQ(list->rowAt(0), 2);
    EXPECT_TRUE(rowInSight(5));

    nothingPicked();
    anotherPageAndBack();
    EXPECT_TRUE(runEventsUntil([&] { return list->rowAt(0) == 0; })) << list->rowAt(0);
    EXPECT_TRUE(rowInSight(0));

    // Picked by the arrow keys, down and up: the list moves one row at a
    // time, only once the row picked is past the rows in sight.
    clickWithThePointer(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
    ASSERT_EQ(tabkeys::focused(), list);
    const int tops[] = {0, 0, 0, 1, 2};
    for (int row = 1; row <= 5; ++row) {
        tabkeys::press(Qt::Key_Down);
        ASSERT_EQ(list->currentRow(), row);
        EXPECT_TRUE(w->feedbackSlots[static_cast<size_t>(row)]->selected);
        EXPECT_EQ(list->rowAt(0), tops[row - 1]) << row;
    }
    const int topsGoingUp[] = {2, 2, 2, 1, 0};
    for (int row = 4; row >= 0; --row) {
        tabkeys::press(Qt::Key_Up);
        ASSERT_EQ(list->currentRow(), row);
        EXPECT_EQ(list->rowAt(0), topsGoingUp[4 - row]) << row;
    }
    // Shown anew with the last box still picked: that box in sight.
    for (int i = 0; i < 5; ++i) tabkeys::press(Qt::Key_Down);
    ASSERT_EQ(list->currentRow(), 5);
    anotherPageAndBack();
    EXPECT_TRUE(runEventsUntil([&] { return rowInSight(5); }));

    // Another question window and back, no box picked there or here.
    TMDIChild* other = MainForm->openQuestionFile("", false);
    ASSERT_NE(other, nullptr);
    MainForm->mdiArea->setActiveSubWindow(w->subWindow());
    ASSERT_TRUE(runEventsUntil([&] { return Inspector->shownWindow == w; }));
    showPage(TInspector::feedbackPage);
    ASSERT_EQ(list->currentRow(), -1);
    EXPECT_EQ(list->rowAt(0), 0);
    EXPECT_TRUE(rowInSight(0));
}

}  // namespace
// Tab goes through a feedback box's page in the order it is drawn, the
// criteria one stop on the checked one, and nothing without a sign of the
// focus (the box that scrolls the criteria) is a stop.
TEST_F(PropertyWindowKeysTest, TabGoesThroughTheFeedbackPageAsItIsDrawn) {
    Inspector->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Inspector));
    QTabBar* tabs = Inspector->Pages->tabBar();
    clickWithThePointer(tabs, tabs->tabRect(TInspector::feedbackPage).center());
    clickWithThePointer(control<QPushButton>("CreateNewFeedback"));
    ASSERT_NE(w->feedbackSlots[0], nullptr);
    // The last criterion checked by keys: Tab to the group, then down it.
    auto* always = control<QRadioButton>("FeedbackAlways");
    ASSERT_TRUE(tabkeys::giveFocus(Inspector->FeedbackList));
    for (int i = 0; i < 40 && !qobject_cast<QRadioButton*>(tabkeys::focused()); ++i) tabkeys::press(Qt::Key_Tab);
    for (int i = 0; i < 5; ++i) tabkeys::press(Qt::Key_Down);
    ASSERT_TRUE(always->isChecked());
    ASSERT_TRUE(tabkeys::giveFocus(Inspector->FeedbackList));
    QStringList stops;
    for (int i = 0; i < 40 && (i == 0 || tabkeys::focused() != Inspector->FeedbackList); ++i) {
        QWidget* focused = tabkeys::focused();
        EXPECT_EQ(qobject_cast<QAbstractScrollArea*>(focused) && focused != Inspector->FeedbackList, false)
            << focused->objectName().toStdString();
        stops << focused->objectName();
        tabkeys::press(Qt::Key_Tab);
    }
    EXPECT_EQ(stops.count("FeedbackAlways"), 1) << stops.join(" ").toStdString();
    // Drawn last, below the score boxes of the criteria above it.
    EXPECT_EQ(stops.mid(stops.indexOf("FeedbackScoreMatch")),
              (QStringList{"FeedbackScoreMatch", "FeedbackScoreMin", "FeedbackScoreMax", "FeedbackAlways", "qt_tabwidget_tabbar"}))
        << stops.join(" ").toStdString();
}
