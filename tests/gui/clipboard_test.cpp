// The question window's clipboard: Copy, Cut, Paste, Duplicate and Select
// All, each an undo step of its own, and the copies they make.
#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "../support/EditorFixture.h"
#include "../support/WaitUntil.h"
#include "editor/objectTables.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvfield.h"
#include "objects/Mvpicture.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "shared/Mvutils.h"

namespace {

class ClipboardTest : public EditorFixture {
protected:
    // Returns a reference into MainForm rather than into a window, so tests can set the clipboard
    // directly and read what the commands left there; the test with a second window shows both
    // windows use this one string.
    std::string& clipboard() { return MainForm->editorClipboard; }
    // Looks up the label of the current history step: rowOfStep maps historyPosition to a row
    // through historyRowNumbers, and that row indexes historyLabels.
    static std::string lastLabel(const TMDIChild* win) {
        return win->historyLabels[static_cast<size_t>(rowOfStep(win->historyRowNumbers, win->historyPosition))];
    }
};

// Counts only slots that hold an object that is still alive; empty slots and objects taken away by
// Cut or Undo are not counted. For example, one shape pasted twice gives 3.
template <class T, size_t N>
int count(const std::array<T*, N>& table) {
    int n = 0;
    for (const T* object : table) n += object && object->alive ? 1 : 0;
    return n;
}

// Unlike count, this takes every non-null slot whether alive or not, so each object ever placed in
// the table adds one id.
template <class T, size_t N>
void collectIds(const std::array<T*, N>& table, std::vector<std::string>& ids) {
    for (const T* object : table)
        if (object) ids.push_back(getTag(object->markup, "id"));
}

// Gives (left, top) read from the shape's markup, with -1 for a missing tag.
std::pair<int, int> shapePlace(const mvShape* shape) {
    return {getTagInt(shape->markup, "ShapeLeft", -1), getTagInt(shape->markup, "ShapeTop", -1)};
}

// One clipboard command: a name for test output, a member function called on a window, and the
// number passed to text() for the history label it should leave.
struct CommandCase {
    const char* name;
    void (TMDIChild::*command)();
    int label;
};

// googletest uses this to show the case's name instead of its raw bytes in test names and
// failures.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

// SelectAll is not listed. The same table drives both the parameterised test and the loop in the
// in-place typing test.
const CommandCase clipboardCommands[] = {
    {"Copy", &TMDIChild::CopyClick, 31},
    {"Paste", &TMDIChild::PasteClick, 32},
    {"Cut", &TMDIChild::CutClick, 33},
    {"Duplicate", &TMDIChild::DuplicateClick, 34},
};

class ClipboardCommandTest : public ClipboardTest, public testing::WithParamInterface<CommandCase> {};

// Each command must add exactly one history step with its own label and mark the question
// modified, even when it has nothing to act on.
TEST_P(ClipboardCommandTest, IsOneHistoryRowAlsoWhenNothingComesOfIt) {
    const CommandCase& c = GetParam();
    // Nothing selected, and a clipboard too short to hold an object.
    clipboard() = "unchanged";
    const int before = w->historyPosition;
    (w->*c.command)();
    EXPECT_EQ(w->historyPosition, before + 1);
    EXPECT_EQ(lastLabel(w), text(c.label));
    // "unchanged" is nine characters, under the 21 that Paste needs, so Paste finds nothing to
    // insert and the other commands have no selection to copy.
    EXPECT_EQ(clipboard(), "unchanged");
    EXPECT_TRUE(w->modified());
    EXPECT_FALSE(w->anySelected());
}

// Runs the test once for each entry of clipboardCommands.
INSTANTIATE_TEST_SUITE_P(Commands, ClipboardCommandTest, testing::ValuesIn(clipboardCommands));

}  // namespace

TEST_F(ClipboardTest, PasteIsEnabledOnlyByAClipboardLongerThanTwentyCharacters) {
    struct Case {
        size_t length;
        bool enabled;
    };
    // 20 and 21 sit on either side of the threshold: a 20-character clipboard leaves Paste
    // disabled, 21 enables it.
    for (const Case c : {Case{0, false}, Case{20, false}, Case{21, true}}) {
        SCOPED_TRACE(c.length);
        clipboard() = std::string(c.length, 'x');
        for (bool selection : {false, true}) {
            // Paste must not follow the selection flag while Copy must, so both flag values are
            // tried for each length.
            w->enableSelectionCommands(selection);
            EXPECT_EQ(w->Paste->isEnabled(), c.enabled);
            EXPECT_EQ(w->Copy->isEnabled(), selection);
        }
    }
}

TEST_F(ClipboardTest, CopyFillsTheClipboardAndEnablesPaste) {
    w->CreateNewShape();
    // The clipboard is emptied first so that Paste starts disabled, and the check after Copy shows
    // that Copy turned it on.
    clipboard().clear();
    w->enableSelectionCommands(true);
    ASSERT_FALSE(w->Paste->isEnabled());
    w->CopyClick();
    // The clipboard holds the object's markup wrapped in tags named after its type, followed by CR
    // LF.
    EXPECT_EQ(clipboard(), "<mvShape>" + w->shapeSlots[0]->markup + "</mvShape>\r\n");
    EXPECT_TRUE(w->Paste->isEnabled());
    // Copying changed nothing in the question.
    EXPECT_EQ(count(w->shapeSlots), 1);
    EXPECT_TRUE(w->shapeSlots[0]->selected);
}

// Both pastes land 10 pixels right and down from the original, not from the previous copy.
TEST_F(ClipboardTest, AShapeAtTenTenPastedTwiceLandsAtTwentyTwentyBothTimes) {
    w->CreateNewShape();
    w->changeSetting("ShapeTop", "10");
    ASSERT_EQ(shapePlace(w->shapeSlots[0]), std::make_pair(10, 10));
    w->CopyClick();
    for (size_t pasted = 1; pasted <= 2; ++pasted) {
        SCOPED_TRACE(pasted);
        const int before = w->historyPosition;
        w->PasteClick();
        EXPECT_EQ(w->historyPosition, before + 1);
        EXPECT_EQ(lastLabel(w), text(32));
        // Slot 0 holds the original, so the first paste fills slot 1 and the second fills slot 2.
        ASSERT_NE(w->shapeSlots[pasted], nullptr);
        EXPECT_EQ(shapePlace(w->shapeSlots[pasted]), std::make_pair(20, 20));
        // Paste leaves nothing selected, the copies included, and so
        // nothing to copy.
        EXPECT_FALSE(w->anySelected());
        EXPECT_FALSE(w->Copy->isEnabled());
        EXPECT_TRUE(w->Paste->isEnabled());
    }
    EXPECT_EQ(shapePlace(w->shapeSlots[0]), std::make_pair(10, 10));
    EXPECT_EQ(count(w->shapeSlots), 3);
    // Undo takes one paste away at a time.
    w->undo();
    EXPECT_FALSE(w->shapeSlots[2]->alive);
    EXPECT_TRUE(w->shapeSlots[1]->alive);
}

TEST_F(ClipboardTest, DuplicateKeepsTheCopiesSelectedAndTheClipboardUntouched) {
    w->CreateNewTextArea();
    w->CreateNewShape();
    w->SelectAllClick();
    clipboard() = "kept as it was";
    w->DuplicateClick();
    EXPECT_EQ(lastLabel(w), text(34));
    EXPECT_EQ(clipboard(), "kept as it was");
    ASSERT_NE(w->textSlots[1], nullptr);
    ASSERT_NE(w->shapeSlots[1], nullptr);
    EXPECT_TRUE(w->textSlots[1]->selected);
    EXPECT_TRUE(w->shapeSlots[1]->selected);
    EXPECT_FALSE(w->textSlots[0]->selected);
    EXPECT_FALSE(w->shapeSlots[0]->selected);
    // The copies are shown on the page, off their originals.
    EXPECT_NE(w->textSlots[1]->frame, nullptr);
    // The duplicate is placed 10 pixels to the right of its original and keeps the same text.
    EXPECT_EQ(getTagInt(w->textSlots[1]->markup, "textLeft", 0), getTagInt(w->textSlots[0]->markup, "textLeft", 0) + 10);
    EXPECT_EQ(getTag(w->textSlots[1]->markup, "mvString"), getTag(w->textSlots[0]->markup, "mvString"));
}

TEST_F(ClipboardTest, CutTakesTheSelectionAwayAndUndoBringsItBack) {
    w->CreateNewShape();
    // The text area is created last, so it is the selection and the only object Cut takes.
    w->CreateNewTextArea();
    // The markup is kept before cutting so it can be compared with the clipboard afterwards.
    const std::string textBlock = w->textSlots[0]->markup;
    w->CutClick();
    EXPECT_EQ(lastLabel(w), text(33));
    EXPECT_EQ(clipboard(), "<mvText>" + textBlock + "</mvText>\r\n");
    EXPECT_FALSE(w->textSlots[0]->alive);
    EXPECT_TRUE(w->shapeSlots[0]->alive);
    EXPECT_TRUE(w->Paste->isEnabled());
    // Nothing is selected after the cut, so Cut is disabled while Paste is enabled.
    EXPECT_FALSE(w->Cut->isEnabled());
    w->undo();
    // Undo brings back the same slot's object rather than a new copy.
    EXPECT_TRUE(w->textSlots[0]->alive);
}

TEST_F(ClipboardTest, PastedIntoAShownSelectedBoxTextsPicturesAndShapesGoInside) {
    w->CreateNewTextArea();
    w->changeSetting("textTop", "500");
    w->CreateNewPicture();  // the picture dialog is cancelled: an empty picture
    w->CreateNewShape();
    w->changeSetting("ShapeLeft", "300");
    w->CreateNewTextField();
    w->CreateNewButton();
    w->CreateNewDrag();
    w->SelectAllClick();
    w->CopyClick();
    // The box is made after Copy, so it is not among the copied objects, and as a new object it is
    // selected and shown, as the assertions require.
    w->CreateNewFeedback();
    mvFeedback* box = w->feedbackSlots[0];
    ASSERT_TRUE(box->selected);
    ASSERT_NE(box->panel, nullptr);
    // The panel is 200 by 120, which sets the limits for the positions checked below.
    ASSERT_EQ(box->panel->size(), QSize(200, 120));

    w->PasteClick();

    // Slot 1 of each table is the pasted copy, since slot 0 holds the original.
    const std::vector<mvEditable*> inside = {w->textSlots[1], w->pictureSlots[1], w->shapeSlots[1]};
    for (mvEditable* object : inside) {
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(getTag(object->markup, "feedback"), box->id());
        EXPECT_EQ(object->parent, box->panel);
    }
    // Beyond the panel's height or width: 10 pixels inside.
    EXPECT_EQ(getTagInt(w->textSlots[1]->markup, "textTop", 0), 10);
    EXPECT_EQ(getTagInt(w->textSlots[1]->markup, "textLeft", 0), 20);
    EXPECT_EQ(getTagInt(w->shapeSlots[1]->markup, "ShapeLeft", 0), 10);
    EXPECT_EQ(getTagInt(w->pictureSlots[1]->markup, "PictureTop", 0), 90);
    // Fields, buttons and drags are not moved into the box; they stay on the window.
    const std::vector<mvEditable*> onPage = {w->fieldSlots[1], w->buttonSlots[1], w->dragSlots[1]};
    for (mvEditable* object : onPage) {
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->parent, w);
    }
    EXPECT_FALSE(w->anySelected());
    // The originals stay on the page.
    EXPECT_EQ(getTag(w->textSlots[0]->markup, "feedback"), "0");
}

TEST_F(ClipboardTest, SelectAllSelectsABoxButNotTheTextInsideIt) {
    w->CreateNewTextArea();
    mvText* onPage = w->textSlots[0];
    w->CreateNewFeedback();
    // Because the new box is still selected, this text goes inside it, as the assertion checks.
    w->CreateNewTextArea();  // into the selected box
    mvText* inside = w->textSlots[1];
    ASSERT_EQ(getTag(inside->markup, "feedback"), w->feedbackSlots[0]->id());
    w->CreateNewTextField();
    // Copy and Duplicate are disabled first, so the checks below show that SelectAll enabled them.
    w->enableSelectionCommands(false);

    w->SelectAllClick();

    EXPECT_TRUE(w->feedbackSlots[0]->selected);
    EXPECT_TRUE(onPage->selected);
    EXPECT_TRUE(w->fieldSlots[0]->selected);
    // Objects inside a box are left out of Select All; only the box itself is selected.
    EXPECT_FALSE(inside->selected);
    EXPECT_TRUE(w->Copy->isEnabled());
    EXPECT_TRUE(w->Duplicate->isEnabled());
}

TEST_F(ClipboardTest, PastedObjectsGetNewUniqueIds) {
    w->CreateNewTextArea();
    w->CreateNewShape();
    w->CreateNewTextField();
    w->CreateNewButton();
    w->CreateNewDrag();
    w->CreateNewFeedback();
    w->SelectAllClick();
    w->CopyClick();
    // Pasted twice within the same second: the ids still differ.
    w->PasteClick();
    w->PasteClick();
    std::vector<std::string> ids;
    collectIds(w->textSlots, ids);
    collectIds(w->shapeSlots, ids);
    collectIds(w->fieldSlots, ids);
    collectIds(w->buttonSlots, ids);
    collectIds(w->dragSlots, ids);
    collectIds(w->feedbackSlots, ids);
    // Six kinds of object, each present as the original and two copies, give 18 ids. No picture is
    // made.
    EXPECT_EQ(ids.size(), 18u);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    // rfind with position 0 checks only that the id starts with "Feedback".
    EXPECT_EQ(w->feedbackSlots[1]->id().rfind("Feedback", 0), 0u);
}

TEST_F(ClipboardTest, CommandsWaitWhileATextIsTypedInPlace) {
    w->CreateNewTextArea();
    // Copying before the edit starts puts a text block on the clipboard, so Paste would add a text
    // if it were not held back.
    w->CopyClick();
    mvText* area = w->textSlots[0];
    area->startInPlaceEdit();
    // State 2 is the in-place typing state that the commands must wait for.
    ASSERT_EQ(w->textEditState(), 2);
    const std::string held = clipboard();
    const int before = w->historyPosition;
    for (const CommandCase& c : clipboardCommands) {
        SCOPED_TRACE(c.name);
        (w->*c.command)();
        EXPECT_EQ(w->historyPosition, before);
        EXPECT_EQ(clipboard(), held);
        EXPECT_EQ(count(w->textSlots), 1);
        EXPECT_TRUE(area->alive);
    }
    w->SelectAllClick();
    // SelectAll also leaves the typing state as it was.
    EXPECT_EQ(w->textEditState(), 2);
    // Once the typing is stored the commands work again.
    w->commitTypingInPlace();
    w->PasteClick();
    EXPECT_EQ(count(w->textSlots), 2);
}

TEST_F(ClipboardTest, WhatOneWindowCopiedPastesIntoAnother) {
    w->CreateNewShape();
    w->changeSetting("ShapeColor", "clRed");
    ASSERT_EQ(getTag(w->shapeSlots[0]->markup, "ShapeColor"), "clRed");
    w->CopyClick();
    // A second question window is opened. It shares MainForm's clipboard, so it can paste what w
    // copied.
    TMDIChild* other = MainForm->openQuestionFile("", false);
    ASSERT_NE(other, w);
    other->PasteClick();
    ASSERT_NE(other->shapeSlots[0], nullptr);
    // Nothing lies there in the other question, so the copy keeps its place.
    EXPECT_EQ(shapePlace(other->shapeSlots[0]), shapePlace(w->shapeSlots[0]));
    EXPECT_EQ(getTag(other->shapeSlots[0]->markup, "ShapeColor"), "clRed");
    // The copy gets an id of its own, even in another question.
    EXPECT_NE(getTag(other->shapeSlots[0]->markup, "id"), getTag(w->shapeSlots[0]->markup, "id"));
    EXPECT_NE(other->shapeSlots[0]->frame, nullptr);
    EXPECT_EQ(lastLabel(other), text(32));
}

// The author copies in one window and clicks the other's title bar, never
// its page: that window's Edit menu and Ctrl+V are ready at once.
TEST_F(ClipboardTest, AWindowMadeActiveByItsTitleBarPastesAtOnce) {
    TMDIChild* other = MainForm->openQuestionFile("", false);
    // The main form is made active and events are processed until it is, so that the title-bar
    // clicks below reach its sub-windows.
    form->activateWindow();
    ASSERT_TRUE(processUntil([this] { return QApplication::activeWindow() == form.get(); }));
    // Clicks halfway across the frame and halfway down the style's title-bar height, which hits
    // the title bar rather than the window's page.
    const auto clickTitleBar = [](TMDIChild* window) {
        QMdiSubWindow* frame = window->subWindow();
        const int title = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
        QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() / 2, title / 2));
    };
    clickTitleBar(w);
    ASSERT_EQ(MainForm->ActiveMDIChild(), w);
    w->CreateNewShape();
    w->CopyClick();
    ASSERT_TRUE(w->Paste->isEnabled());

    clickTitleBar(other);
    ASSERT_EQ(MainForm->ActiveMDIChild(), other);
    // Searches the menu bar's "Edit1" menu for its "Paste" action. Each window has its own Paste
    // action, and the menu bar must show the active window's one.
    QAction* paste = nullptr;
    for (QAction* menu : form->menuBar()->actions())
        if (menu->menu() && menu->menu()->objectName() == "Edit1")
            for (QAction* item : menu->menu()->actions())
                if (item->objectName() == "Paste") paste = item;
    ASSERT_EQ(paste, other->Paste) << "the menu bar shows the active window's Edit menu";
    EXPECT_TRUE(paste->isEnabled());
    // Ctrl+V goes to the focused widget, or to the main form when nothing has focus.
    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
    // The shape was pasted into the other window only, and w still holds just its original.
    EXPECT_EQ(count(other->shapeSlots), 1);
    EXPECT_EQ(count(w->shapeSlots), 1);
}

TEST_F(ClipboardTest, ATextHoldingBlockTagsPastesAsOneTextThatReadsTheSame) {
    w->CreateNewTextArea();
    // The string holds a closing text tag and a whole shape block, which must not split the
    // clipboard into a text and a separate shape.
    w->changeSetting("mvString", "x < y </mvText><mvShape>fake shape block here</mvShape>");
    const std::string typed = getTagText(w->textSlots[0]->markup, "mvString");
    ASSERT_EQ(typed, "x < y </mvText><mvShape>fake shape block here</mvShape>");
    w->CopyClick();
    w->PasteClick();
    EXPECT_EQ(count(w->textSlots), 2);
    EXPECT_EQ(count(w->shapeSlots), 0);
    ASSERT_NE(w->textSlots[1], nullptr);
    // The pasted text must read exactly as the typed one.
    EXPECT_EQ(getTagText(w->textSlots[1]->markup, "mvString"), typed);
}
