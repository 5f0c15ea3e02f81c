// Editing the page of a question window: creating shapes, the window's
// changeSetting, selection by mouse and rubber band, dragging, arrow keys,
// deletion, and undo of it all. Mouse and keys are real events on the
// offscreen window.
#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../support/EditorFixture.h"
#include "../support/HoursApart.h"
#include "editor/ChildWin.h"
#include "editor/Main.h"
#include "editor/historyWin.h"
#include "objects/DesignFrame.h"
#include "objects/DragControls.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvfield.h"
#include "objects/Mvobject.h"
#include "objects/Mvpicture.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "objects/Mvvideo.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

class EditingTest : public EditorFixture {
protected:
    int rows() const {
        int n = 0;
        for (const auto& number : w->historyRowNumbers) n += number.empty() ? 0 : 1;
        return n;
    }
    mvShape* newShape(int left, int top) {
        w->CreateNewShape();
        mvShape* shape = selectedShape();
        w->changeSetting("ShapeLeft", std::to_string(left));
        w->changeSetting("ShapeTop", std::to_string(top));
        return shape;
    }
    mvShape* selectedShape() const {
        for (mvShape* s : w->shapeSlots)
            if (s && s->selected) return s;
        return nullptr;
    }
    int count() const {
        int n = 0;
        for (mvShape* s : w->shapeSlots) n += s && s->alive ? 1 : 0;
        return n;
    }
    static int tag(const mvShape* s, const char* name) { return getTagInt(s->markup, name, -1); }

};

TEST_F(EditingTest, ANewShapeIsOneStepSelectedAlone) {
    mvShape* first = newShape(10, 10);
    w->CreateNewShape();
    mvShape* second = w->shapeSlots[1];
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->selected);
    EXPECT_FALSE(first->selected);
    EXPECT_EQ(w->historyLabels[static_cast<size_t>(rows() - 1)], text(11));
    EXPECT_TRUE(w->Copy->isEnabled());
    EXPECT_FALSE(w->Paste->isEnabled());
    EXPECT_NE(getTag(first->markup, "id"), getTag(second->markup, "id"));
}

TEST_F(EditingTest, ASixtyFirstShapeRecordsAStepAndAddsNothing) {
    for (int i = 0; i < 60; ++i) w->CreateNewShape();
    ASSERT_EQ(count(), 60);
    mvShape* selected = selectedShape();
    const int before = w->historyPosition;
    w->CreateNewShape();
    EXPECT_EQ(w->historyPosition, before + 1);
    EXPECT_EQ(count(), 60);
    EXPECT_EQ(selectedShape(), selected);
    EXPECT_EQ(w->historyLabels[static_cast<size_t>(rows() - 1)], text(11));
    EXPECT_TRUE(w->Cut->isEnabled());
}

TEST_F(EditingTest, AFreedSlotIsTakenAgain) {
    w->CreateNewShape();  // slot 0, step 2
    w->DeleteObjects();   // step 3
    ASSERT_FALSE(w->shapeSlots[0]->alive);
    for (int i = 0; i < 26; ++i) w->changeSetting("numSelections", std::to_string(i + 1));
    ASSERT_NE(w->shapeSlots[0], nullptr) << "kept while 26 steps or fewer lie after its deletion";
    w->changeSetting("numSelections", "99");
    EXPECT_EQ(w->shapeSlots[0], nullptr);
    w->CreateNewShape();
    ASSERT_NE(w->shapeSlots[0], nullptr);
    EXPECT_TRUE(w->shapeSlots[0]->alive);
}

TEST_F(EditingTest, UndoOfACreateHidesTheShapeAndRedoShowsIt) {
    mvShape* shape = newShape(40, 50);
    const int created = shape->createdAtStep;
    while (w->historyPosition >= created) w->undo();
    EXPECT_FALSE(shape->alive);
    EXPECT_EQ(shape->frame, nullptr);
    while (w->historyPosition < w->newestStep) w->redo();
    EXPECT_TRUE(shape->alive);
    ASSERT_NE(shape->frame, nullptr);
    EXPECT_EQ(shape->frame->geometry().topLeft(), QPoint(40, 50));
    // A new step after undoing the creation retires the shape for good.
    while (w->historyPosition >= created) w->undo();
    w->changeSetting("numSelections", "3");
    EXPECT_EQ(count(), 0);
    w->undo();
    w->redo();
    EXPECT_EQ(count(), 0);
}

TEST_F(EditingTest, AShapeWhoseCreationWasUndoneNeverComesBack) {
    w->CreateNewShape();
    w->undo();
    w->CreateNewShape();  // the same step number, another branch
    w->changeSetting("numSelections", "2");
    w->undo();
    EXPECT_EQ(count(), 1);
    w->undo();
    w->redo();
    EXPECT_EQ(count(), 1);
}

TEST_F(EditingTest, ACommandOverTheSavedStepCountsAsModified) {
    w->CreateNewShape();
    w->CreateNewShape();
    dialogs.fileNames.push_back(QString::fromStdString(dir.file("saved.mvq")));
    ASSERT_TRUE(w->SaveQuestion());
    w->undo();
    w->CreateNewShape();  // the saved step's number, another branch
    EXPECT_TRUE(w->modified());
    w->undo();
    w->shapeSlots[0]->setSelected(true);
    w->DeleteObjects();
    EXPECT_TRUE(w->modified());
}

TEST_F(EditingTest, SaveAndLoadKeepEveryShapeAndItsOrder) {
    for (int i = 0; i < 3; ++i) newShape(10 + 30 * i, 20 + i);
    w->changeSetting("ShapeColor", "clRed");  // the selected, last one
    w->deselectAll();
    w->shapeSlots[0]->setSelected(true);
    w->DeleteObjects();
    const std::string path = dir.file("shapes.mvq");
    dialogs.fileNames.push_back(platform::fromStoredPath(path));
    ASSERT_TRUE(w->SaveQuestion());
    const std::string second = w->shapeSlots[1]->markup;
    const std::string third = w->shapeSlots[2]->markup;
    w->close();
    TMDIChild* again = MainForm->openQuestionFile(path, false);
    ASSERT_NE(again, nullptr);
    // The deleted shape is not saved; the others keep their order and take
    // the lowest slots.
    ASSERT_NE(again->shapeSlots[0], nullptr);
    ASSERT_NE(again->shapeSlots[1], nullptr);
    EXPECT_EQ(again->shapeSlots[2], nullptr);
    EXPECT_EQ(again->shapeSlots[0]->markup, second);
    EXPECT_EQ(again->shapeSlots[1]->markup, third);
    ASSERT_NE(again->shapeSlots[1]->frame, nullptr);
    EXPECT_EQ(again->shapeSlots[1]->frame->geometry(), QRect(70, 22, 100, 100));
}

TEST_F(EditingTest, WindowChangeSettingCleansComparesAndOffers) {
    mvShape* shape = newShape(10, 10);
    const int before = w->historyPosition;
    w->changeSetting("ySnap", "5");
    EXPECT_EQ(w->historyPosition, before);
    w->changeSetting("ySnap", "10");
    EXPECT_EQ(w->historyPosition, before + 1);
    EXPECT_EQ(w->historyLabels[static_cast<size_t>(rows() - 1)], text(23));
    EXPECT_EQ(w->ySnap, 10);
    // Cleaned before it is compared: the same name again is no change.
    w->changeSetting("ShapeName", "My \"shape\"\r\n");
    EXPECT_EQ(getTag(shape->markup, "ShapeName"), "My shape");
    const int named = w->historyPosition;
    w->changeSetting("ShapeName", "My shape\"");
    EXPECT_EQ(w->historyPosition, named);
    // A tag the shape does not have is never added.
    w->changeSetting("TextLayer", "3");
    EXPECT_EQ(getTag(shape->markup, "TextLayer"), "");
    EXPECT_EQ(w->historyPosition, named);
    // Typed markup stays inert.
    w->changeSetting("ShapeName", "</mvShape><mvShape>");
    EXPECT_EQ(getTagText(shape->markup, "ShapeName"), "</mvShape><mvShape>");
    EXPECT_EQ(getTag(w->shapeSlots[0]->markup, "ShapeLayer"), "6");
}

TEST_F(EditingTest, ALayerChangeRebuildsThePageInStackingOrder) {
    mvShape* lower = newShape(10, 10);
    mvShape* upper = newShape(20, 20);
    // Layer 0 lies on top of layer 9, whatever the slot order.
    w->changeSetting("ShapeLayer", "0");  // upper is selected
    w->deselectAll();
    lower->setSelected(true);
    w->changeSetting("ShapeLayer", "9");
    // Selected, it stays in front; deselected, it lies where layer 9 puts it.
    w->deselectAll();
    const QObjectList& children = w->children();
    EXPECT_LT(children.indexOf(lower->frame), children.indexOf(upper->frame));
    EXPECT_EQ(lower->layer, 9);
    // Not a number: 8 when changed, 6 when read back from the markup.
    lower->setSelected(true);
    w->changeSetting("ShapeLayer", "top");
    EXPECT_EQ(lower->layer, 8);
}

TEST_F(EditingTest, DraggingTwoSelectedShapesMovesBothAsOneStep) {
    MainForm->SnapToGrid = 1;
    w->changeSetting("xSnap", "30");
    w->changeSetting("ySnap", "30");
    mvShape* a = newShape(30, 30);
    mvShape* b = newShape(95, 160);
    a->setSelected(true);
    ASSERT_TRUE(a->selected && b->selected);
    const int rowsBefore = rows();
    const int stepBefore = w->historyPosition;
    QWidget* frame = a->frame;
    // Pressed at (50, 50) of the window, moved to (114, 105).
    QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseMove(frame, QPoint(84, 75));
    QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, frame->mapFromParent(QPoint(114, 105)));
    EXPECT_EQ(w->historyPosition, stepBefore + 1);
    EXPECT_EQ(rows(), rowsBefore + 1);
    // Each follows the pointer by its own offset and snaps on its own.
    EXPECT_EQ(tag(a, "ShapeLeft"), 90);
    EXPECT_EQ(tag(a, "ShapeTop"), 60);
    EXPECT_EQ(tag(b, "ShapeLeft"), 150);
    EXPECT_EQ(tag(b, "ShapeTop"), 210);
    EXPECT_EQ(w->historyLabels[static_cast<size_t>(rows() - 1)], text(211));
    w->undo();
    EXPECT_EQ(tag(a, "ShapeLeft"), 30);
    EXPECT_EQ(tag(b, "ShapeLeft"), 95);
}

TEST_F(EditingTest, ALockedShapeRefusesTheDragTheOthersMove) {
    mvShape* locked = newShape(30, 30);
    w->changeSetting("ShapeLockPosition", "1");
    mvShape* free = newShape(200, 30);
    locked->setSelected(true);
    QTest::mousePress(free->frame, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseMove(free->frame, QPoint(30, 40));
    QTest::mouseRelease(free->frame, Qt::LeftButton, Qt::NoModifier, free->frame->mapFromParent(QPoint(230, 70)));
    EXPECT_FALSE(locked->selected);
    EXPECT_EQ(MainForm->lastAudioKey, "lock6");
    EXPECT_EQ(tag(locked, "ShapeLeft"), 30);
    EXPECT_EQ(tag(free, "ShapeLeft"), 210);
}

TEST_F(EditingTest, AnArrowKeyHeldDownMovesOnePixelPerPressAndRecordsOneStep) {
    mvShape* shape = newShape(50, 50);
    const int stepBefore = w->historyPosition;
    w->setFocus();
    const auto send = [this](QEvent::Type type, bool repeat) {
        QKeyEvent event(type, Qt::Key_Right, Qt::NoModifier, QString(), repeat);
        QCoreApplication::sendEvent(w, &event);
    };
    send(QEvent::KeyPress, false);
    send(QEvent::KeyRelease, true);
    send(QEvent::KeyPress, true);
    send(QEvent::KeyRelease, true);
    send(QEvent::KeyPress, true);
    EXPECT_EQ(shape->frame->x(), 53);
    EXPECT_EQ(tag(shape, "ShapeLeft"), 50);  // stored only at the release
    send(QEvent::KeyRelease, false);
    EXPECT_EQ(tag(shape, "ShapeLeft"), 53);
    EXPECT_EQ(w->historyPosition, stepBefore + 1);
    EXPECT_EQ(w->historyLabels[static_cast<size_t>(rows() - 1)], text(211));
}

// A rubber band dragged on the bare page from one corner to the other, by
// the pointer on the editor's own window, so that the toolkit finds the
// page under each press, move and release.
struct BandCase {
    const char* name;
    QPoint from;
    QPoint to;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

// Every way round the same rectangle, (50, 50) to (250, 180).
const BandCase bandCases[] = {
    {"DownAndRight", {50, 50}, {250, 180}},
    {"UpAndLeft", {250, 180}, {50, 50}},
    {"UpAndRight", {50, 180}, {250, 50}},
    {"DownAndLeft", {250, 50}, {50, 180}},
};

class RubberBandTest : public EditingTest, public testing::WithParamInterface<BandCase> {
protected:
    mvShape* shapeAt(QRect bounds) {
        mvShape* shape = newShape(bounds.x(), bounds.y());
        w->changeSetting("ShapeWidth", std::to_string(bounds.width()));
        w->changeSetting("ShapeHeight", std::to_string(bounds.height()));
        return shape;
    }
    // A point of the question page as the editor's window has it.
    QPoint onScreen(QPoint page) const { return w->mapTo(form.get(), page); }
    // The rectangle between two corners, whichever they are.
    static QRect spanning(QPoint a, QPoint b) {
        return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()), std::abs(a.y() - b.y())};
    }
};

TEST_P(RubberBandTest, ShowsWhileDraggedAndSelectsWhatItOverlaps) {
    const BandCase& band = GetParam();
    // One shape wholly inside the band, one reaching out of it, one far off;
    // every corner of the band lies on the bare page.
    mvShape* inside = shapeAt({80, 70, 60, 60});
    mvShape* across = shapeAt({150, 160, 60, 60});
    mvShape* outside = shapeAt({400, 300, 60, 60});
    w->deselectAll();
    QWindow* window = form->windowHandle();
    ASSERT_NE(window, nullptr);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, onScreen(band.from));
    ASSERT_NE(w->selectionBand, nullptr) << "the press fell on the bare page";
    // Half-way, and at the far corner, the band spans the origin and the pointer.
    const QPoint halfWay = (band.from + band.to) / 2;
    QTest::mouseMove(window, onScreen(halfWay));
    ASSERT_NE(w->selectionBand, nullptr);
    EXPECT_TRUE(w->selectionBand->isVisible());
    EXPECT_EQ(w->selectionBand->geometry(), spanning(band.from, halfWay));
    QTest::mouseMove(window, onScreen(band.to));
    ASSERT_NE(w->selectionBand, nullptr);
    EXPECT_TRUE(w->selectionBand->isVisible());
    EXPECT_EQ(w->selectionBand->geometry(), QRect(50, 50, 200, 130));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, onScreen(band.to));
    EXPECT_EQ(w->selectionBand, nullptr);
    EXPECT_TRUE(inside->selected);
    EXPECT_TRUE(across->selected);
    EXPECT_FALSE(outside->selected);
    EXPECT_TRUE(w->Copy->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Directions, RubberBandTest, testing::ValuesIn(bandCases),
                         [](const testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

TEST_F(EditingTest, DeleteIsOneStepAndUndoBringsTheShapesBack) {
    mvShape* a = newShape(10, 10);
    mvShape* b = newShape(200, 10);
    a->setSelected(true);
    const int before = w->historyPosition;
    QTest::keyClick(w, Qt::Key_Backspace);
    EXPECT_EQ(w->historyPosition, before + 1);
    EXPECT_EQ(w->historyLabels[static_cast<size_t>(rows() - 1)], text(28));
    EXPECT_FALSE(a->alive);
    EXPECT_FALSE(b->alive);
    EXPECT_FALSE(w->Copy->isEnabled());
    w->DeleteObjects();  // nothing selected: no step
    EXPECT_EQ(w->historyPosition, before + 1);
    w->undo();
    EXPECT_TRUE(a->alive);
    EXPECT_TRUE(b->alive);
    EXPECT_NE(a->frame, nullptr);
}

// Undo and Redo of every command that makes or takes away an object, for
// every kind: what comes back stands where it stood, shows, and takes a
// click of the pointer on the editor's window.
struct KindCase {
    const char* name;
    void (TMDIChild::*create)();
    std::vector<mvEditable*> (*objects)(const TMDIChild&);
    bool withTargets;  // a drag item given a target before the command
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

template <auto Table>
std::vector<mvEditable*> objectsOf(const TMDIChild& window) {
    std::vector<mvEditable*> found;
    for (auto* object : window.*Table)
        if (object) found.push_back(object);
    return found;
}

const KindCase undoKinds[] = {
    {"TextArea", &TMDIChild::CreateNewTextArea, objectsOf<&TMDIChild::textSlots>, false},
    {"Shape", &TMDIChild::CreateNewShape, objectsOf<&TMDIChild::shapeSlots>, false},
    {"Picture", &TMDIChild::CreateNewPicture, objectsOf<&TMDIChild::pictureSlots>, false},
    {"AnswerField", &TMDIChild::CreateNewTextField, objectsOf<&TMDIChild::fieldSlots>, false},
    {"Button", &TMDIChild::CreateNewButton, objectsOf<&TMDIChild::buttonSlots>, false},
    {"Video", &TMDIChild::CreateNewVideo, objectsOf<&TMDIChild::videoSlots>, false},
    {"DragItem", &TMDIChild::CreateNewDrag, objectsOf<&TMDIChild::dragSlots>, false},
    {"DragItemWithATarget", &TMDIChild::CreateNewDrag, objectsOf<&TMDIChild::dragSlots>, true},
    {"FeedbackBox", &TMDIChild::CreateNewFeedback, objectsOf<&TMDIChild::feedbackSlots>, false},
};

enum class Undone { creation, deletion, paste, duplicate };

const std::pair<Undone, const char*> undoneCommands[] = {
    {Undone::creation, "Creation"}, {Undone::deletion, "Deletion"}, {Undone::paste, "Paste"},
    {Undone::duplicate, "Duplicate"},
};

class UndoRedoTest
    : public EditingTest,
      public testing::WithParamInterface<std::tuple<KindCase, std::pair<Undone, const char*>>> {
protected:
    const KindCase& kind() const { return std::get<0>(GetParam()); }
    std::vector<mvEditable*> objects() const { return kind().objects(*w); }

    // The pointer pressed and released on the editor's window at a point of
    // the question page.
    void clickAt(QPoint page) {
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(form.get(), page));
    }
    // Shown at `place`, and a click there selects it.
    void expectOnThePage(mvEditable* object, const QRect& place) {
        ASSERT_TRUE(object->alive);
        ASSERT_NE(object->frame, nullptr);
        EXPECT_TRUE(object->frame->isVisible());
        EXPECT_EQ(object->frame->geometry(), place);
        if (auto* item = dynamic_cast<mvDrag*>(object)) {
            ASSERT_NE(item->itemControl(), nullptr) << "the item itself shows, not only its frame";
            EXPECT_TRUE(item->itemControl()->isVisible());
            EXPECT_EQ(item->itemControl()->pos(), place.topLeft());
        }
        w->deselectAll();
        // Each click stands alone, however soon after the last it comes: a
        // second press on a video or a text soon after opens its import or
        // its typing instead.
        if (auto* video = dynamic_cast<mvVideo*>(object)) video->clock = hoursApart();
        if (auto* text = dynamic_cast<mvText*>(object)) text->clock = hoursApart();
        clickAt(place.center());
        EXPECT_TRUE(object->selected) << "a click where it stands selects it";
        if (auto* item = dynamic_cast<mvDrag*>(object); item && kind().withTargets) {
            ASSERT_NE(item->targetShapes[0], nullptr) << "selected, it shows its target";
            EXPECT_EQ(item->targetShapes[0]->geometry(), QRect(200, 200, 100, 100));
        }
    }
    static void expectGone(const mvEditable* object) {
        EXPECT_FALSE(object->alive);
        EXPECT_EQ(object->frame, nullptr);
    }
    mvEditable* theCopy(const mvEditable* original) const {
        for (mvEditable* object : objects())
            if (object != original && object->alive) return object;
        return nullptr;
    }
};

TEST_P(UndoRedoTest, WhatComesBackShowsAtItsPlaceAndTakesAClick) {
    const Undone command = std::get<1>(GetParam()).first;
    const std::string picture = dir.file("picture.bmp");
    QImage pixels(40, 30, QImage::Format_RGB32);
    pixels.fill(Qt::darkCyan);
    ASSERT_TRUE(pixels.save(QString::fromStdString(picture)));
    dialogs.fileNames.push_back(QString::fromStdString(picture));  // the new picture's file

    (w->*kind().create)();
    ASSERT_EQ(objects().size(), 1u);
    mvEditable* made = objects().front();
    ASSERT_TRUE(made->selected);
    if (kind().withTargets) {
        auto* item = dynamic_cast<mvDrag*>(made);
        ASSERT_NE(item, nullptr);
        item->selectTarget(0);  // the target grid's first row: a new target
        ASSERT_NE(getTagText(item->markup, "targets"), " ");
    }
    ASSERT_NE(made->frame, nullptr);
    const QRect place = made->frame->geometry();
    expectOnThePage(made, place);
    if (HasFatalFailure()) return;

    switch (command) {
    case Undone::creation:
        while (w->historyPosition >= made->createdAtStep) w->Undo->trigger();
        expectGone(made);
        clickAt(place.center());
        EXPECT_FALSE(w->anySelected());
        while (w->historyPosition < w->newestStep) w->Redo->trigger();
        expectOnThePage(made, place);
        break;
    case Undone::deletion:
        w->Delete1->trigger();
        expectGone(made);
        w->Undo->trigger();
        expectOnThePage(made, place);
        w->Redo->trigger();
        expectGone(made);
        w->Undo->trigger();
        expectOnThePage(made, place);
        break;
    case Undone::paste:
    case Undone::duplicate: {
        if (command == Undone::paste) {
            w->Copy->trigger();
            w->Paste->trigger();
        } else {
            w->Duplicate->trigger();
        }
        mvEditable* copy = theCopy(made);
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy->frame, nullptr);
        const QRect copyPlace = copy->frame->geometry();
        w->Undo->trigger();
        expectGone(copy);
        EXPECT_TRUE(made->alive);
        w->Redo->trigger();
        expectOnThePage(copy, copyPlace);
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, UndoRedoTest, testing::Combine(testing::ValuesIn(undoKinds), testing::ValuesIn(undoneCommands)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).second;
    });

TEST_F(EditingTest, DeletingADragTargetIsOneStepOfTheHistory) {
    w->CreateNewDrag();
    auto* item = w->dragSlots[0];
    ASSERT_NE(item, nullptr);
    item->selectTarget(0);  // two new targets from the target grid's rows
    item->selectTarget(1);
    const std::string bothTargets = getTagText(item->markup, "targets");
    ASSERT_NE(bothTargets.find(";1,"), std::string::npos);
    const int before = w->historyPosition;
    const int rowsBefore = rows();
    w->Delete1->trigger();
    EXPECT_EQ(w->historyPosition, before + 1);
    EXPECT_EQ(w->newestStep, before + 1);
    ASSERT_EQ(rows(), rowsBefore + 1);
    EXPECT_TRUE(item->alive) << "only the selected target goes";
    const std::string oneTarget = getTagText(item->markup, "targets");
    EXPECT_EQ(oneTarget, bothTargets.substr(0, bothTargets.find(";1,") + 1));

    // The History window: the Delete row is the last, and going back to the
    // row before it brings the target back.
    History->show();
    QTableWidget* grid = History->HistoryGrid;
    const int deleteRow = rowsBefore;
    EXPECT_EQ(History->cellText(0, deleteRow), std::to_string(before + 1));
    EXPECT_EQ(History->cellText(1, deleteRow), text(28));
    EXPECT_EQ(History->cellText(0, deleteRow + 1), "");
    // A click given to the History window, which the toolkit routes to the row.
    const auto pick = [grid](int row) {
        const QPoint inGrid = grid->visualRect(grid->model()->index(row, 0)).center();
        QTest::mouseClick(History->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          grid->viewport()->mapTo(History, inGrid));
    };
    pick(deleteRow - 1);
    EXPECT_EQ(w->historyPosition, before);
    EXPECT_EQ(getTagText(item->markup, "targets"), bothTargets);
    pick(deleteRow);
    EXPECT_EQ(w->historyPosition, before + 1);
    EXPECT_EQ(getTagText(item->markup, "targets"), oneTarget);
    w->Undo->trigger();
    EXPECT_EQ(getTagText(item->markup, "targets"), bothTargets);
    w->Redo->trigger();
    EXPECT_EQ(getTagText(item->markup, "targets"), oneTarget);
}

TEST_F(EditingTest, ANameTypedIntoTheTargetGridIsAStepBeforeTheCommandThatFollows) {
    w->CreateNewDrag();
    auto* item = w->dragSlots[0];
    ASSERT_NE(item, nullptr);
    item->selectTarget(0);
    w->editDragTarget(0, 0, "Mat", "");  // typed, not yet stored
    const int before = w->historyPosition;
    w->Delete1->trigger();  // the target being edited
    EXPECT_EQ(w->historyPosition, before + 2);
    EXPECT_EQ(History->cellText(1, rows() - 2), text(118));
    EXPECT_EQ(History->cellText(1, rows() - 1), text(28));
    EXPECT_EQ(getTagText(item->markup, "targets"), " ");
    w->Undo->trigger();
    EXPECT_NE(getTagText(item->markup, "targets").find(",Mat,"), std::string::npos) << "the typing is kept";
}

TEST_F(EditingTest, TheToolbarAndMenuCreateShapesInTheActiveWindow) {
    TMDIChild* other = MainForm->openQuestionFile("", false);
    ASSERT_EQ(MainForm->ActiveMDIChild(), other);
    MainForm->ShapeButton()->click();
    EXPECT_NE(other->shapeSlots[0], nullptr);
    EXPECT_EQ(w->shapeSlots[0], nullptr);
    MainForm->mdiArea->setActiveSubWindow(w->subWindow());
    w->NewShape1->trigger();
    EXPECT_NE(w->shapeSlots[0], nullptr);
}

}  // namespace
