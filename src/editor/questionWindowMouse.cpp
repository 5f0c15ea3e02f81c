// The question window under the keys and the mouse: arrow moves, the
// rubber band on the bare page, selecting, dragging and deleting objects.
#include "ChildWin.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <algorithm>
#include <cstdlib>

#include "editor/editorShell.h"
#include "objectTables.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvfield.h"
#include "objects/Mvpicture.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "objects/Mvvideo.h"
#include "platform/Dialogs.h"
#include "platform/Texts.h"

namespace {

// The dotted red rectangle drawn while the author drags out a selection.
class SelectionBand final : public QWidget {
public:
    explicit SelectionBand(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(Qt::red, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

const char* arrowName(int key) {
    switch (key) {
        case Qt::Key_Left: return "arrowLeft";
        case Qt::Key_Up: return "arrowUp";
        case Qt::Key_Right: return "arrowRight";
        case Qt::Key_Down: return "arrowDown";
        default: return nullptr;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Keys

int TMDIChild::textEditState() const {
    for (const mvText* text : textSlots)
        if (text && text->editState() != 0) return text->editState();
    return 0;
}

bool TMDIChild::shapeKeyDown(int key, Qt::KeyboardModifiers shift) {
    const int editState = textEditState();
    if (editState == 2) return false;  // the key belongs to the text being edited
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        focusNextChild();
        key = 0;
    }
    if (playMode == 1) return key == 0;
    if (const char* arrow = arrowName(key)) {
        arrowMoveBroadcast(arrow);
        return true;
    }
    if (shift & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) return false;
    if (key == Qt::Key_Backspace) {
        DeleteObjects();
        return true;
    }
    if (editState == 1) {
        audioWarning("s27");
        platform::dialogs().message(this, platform::fromCp1252(uiText(27)));
        return true;
    }
    return key == 0;
}

void TMDIChild::shapeKeyUp(int key) {
    if (playMode == 1) return;
    // Each release stores the new position of every moved object as one step.
    if (const char* arrow = arrowName(key)) {
        changeSetting(arrow, "");
        selectionMoveStored();
    }
}

void TMDIChild::arrowMoveBroadcast(const std::string& arrow) {
    // A target name or mark still being typed into the grid came first: it
    // is a step of its own, before the move's.
    storeTargetGridEdits();
    selectionMoving = true;
    // Pictures, shapes, videos, buttons, texts, answer fields, drag items,
    // feedback boxes.
    eachOf([&](auto* object) { object->arrowMove(arrow); }, pictureSlots, shapeSlots, videoSlots, buttonSlots,
           textSlots, fieldSlots, dragSlots, feedbackSlots);
}

void TMDIChild::keyPressEvent(QKeyEvent* event) {
    if (shapeKeyDown(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void TMDIChild::keyReleaseEvent(QKeyEvent* event) {
    // A key held down repeats its press, not its release.
    if (event->isAutoRepeat()) return;
    shapeKeyUp(event->key());
    QWidget::keyReleaseEvent(event);
}

// ---------------------------------------------------------------------------
// The rubber band on the bare page

void TMDIChild::fMouseDown(Qt::MouseButton button, int x, int y) {
    if (playMode == 1 || button != Qt::LeftButton) return;
    deselectAll();
    enableSelectionCommands(false);
    if (!selectionBand) selectionBand = new SelectionBand(this);
    bandOriginX = x;
    bandOriginY = y;
    selectionBand->setGeometry(x, y, 1, 1);
    selectionBand->show();
    selectionBand->raise();
    inspectorShowPage('q');
}

void TMDIChild::fMouseMove(int x, int y) {
    // The band spans its origin and the pointer whichever way it is dragged.
    if (selectionBand)
        selectionBand->setGeometry(std::min(x, bandOriginX), std::min(y, bandOriginY), std::abs(x - bandOriginX),
                                   std::abs(y - bandOriginY));
    // Pictures, shapes, videos, buttons, texts, answer fields, drag items,
    // feedback boxes.
    eachOf([](auto* object) { object->clearHover(); }, pictureSlots, shapeSlots, videoSlots, buttonSlots, textSlots,
           fieldSlots, dragSlots, feedbackSlots);
}

void TMDIChild::fMouseUp(int x, int y) {
    if (!selectionBand) return;
    delete selectionBand;
    selectionBand = nullptr;
    // Each object takes the band's corners in either order, so a band
    // dragged any way selects what it overlaps. Pictures, shapes, videos,
    // buttons, texts, answer fields, drag items, feedback boxes.
    eachOf([&](auto* object) { object->selectIfInRect(bandOriginX, bandOriginY, x, y); }, pictureSlots, shapeSlots,
           videoSlots, buttonSlots, textSlots, fieldSlots, dragSlots, feedbackSlots);
}

void TMDIChild::mousePressEvent(QMouseEvent* event) {
    setFocus();
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton && playMode == 0 && WinPop) {
        WinPop->popup(event->globalPosition().toPoint());
        return;
    }
    fMouseDown(event->button(), at.x(), at.y());
}

void TMDIChild::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    fMouseMove(at.x(), at.y());
}

void TMDIChild::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    fMouseUp(at.x(), at.y());
}

// ---------------------------------------------------------------------------
// Selection, dragging and deletion

void TMDIChild::clearSelection() {
    const QScopedValueRollback sweeping(sweepingSelection, true);
    // Pictures, shapes, videos, buttons, texts, answer fields, drag items,
    // feedback boxes.
    eachOf([](auto* object) { object->setSelected(false); }, pictureSlots, shapeSlots, videoSlots, buttonSlots,
           textSlots, fieldSlots, dragSlots, feedbackSlots);
}

void TMDIChild::deselectAll() {
    clearSelection();
    // Once for the whole sweep.
    showStoredStacking();
    refreshFeedbackList();
}

void TMDIChild::enableSelectionCommands(bool flag) {
    for (QAction* a : {Cut, Copy, Duplicate}) a->setEnabled(flag);
    enablePaste();
}

void TMDIChild::enablePaste() { Paste->setEnabled(shell.clipboardMarkup().size() > 20); }

void TMDIChild::setXYoffsetPriorToDrag(int x, int y) {
    // Answer fields, texts, pictures, shapes, videos, buttons, drag items,
    // feedback boxes.
    eachOf([&](auto* object) { object->setXYoffsetPriorToDrag(x, y); }, fieldSlots, textSlots, pictureSlots,
           shapeSlots, videoSlots, buttonSlots, dragSlots, feedbackSlots);
}

void TMDIChild::mouseDrag(int x, int y) {
    selectionMoving = true;
    // Pictures, shapes, feedback boxes, videos, buttons, texts, answer
    // fields, drag items.
    eachOf([&](auto* object) { object->mouseDrag(x, y, xSnap, ySnap); }, pictureSlots, shapeSlots, feedbackSlots,
           videoSlots, buttonSlots, textSlots, fieldSlots, dragSlots);
}

void TMDIChild::commitDragBroadcast() {
    storeTargetGridEdits();
    // Pictures, shapes, videos, buttons, texts, answer fields, drag items,
    // feedback boxes: the History row keeps the label of the last to commit.
    eachOf([](auto* object) { object->commitBounds(); }, pictureSlots, shapeSlots, videoSlots, buttonSlots, textSlots,
           fieldSlots, dragSlots, feedbackSlots);
    selectionMoveStored();
}

bool TMDIChild::anySelected() const {
    return anyOf([](const auto* object) { return object->selected && object->alive; }, pictureSlots, shapeSlots,
                 videoSlots, buttonSlots, textSlots, fieldSlots, dragSlots, feedbackSlots);
}

std::uint64_t TMDIChild::nextSelectionTurn() { return ++selectionTurns; }

void TMDIChild::leftSelection() {
    // Deselecting everything ends with no object's page and restacks the
    // page once, at the sweep's end; a page built again selects nothing anew.
    if (sweepingSelection || rebuildingPage()) return;
    // What came to front while selected goes back to its place, so that an
    // object it covered shows and takes the mouse again, however it left
    // the selection (a Shift-click, a lock refusing a move, a feedback box
    // taking the selection from its contents). While the objects still
    // selected follow a move not yet stored, building the page would put
    // them back where they were: the move's end restacks.
    if (selectionMoving)
        restackOnceMoved = true;
    else
        showStoredStacking();
    showLatestSelectedPage();
}

void TMDIChild::selectionMoveStored() {
    selectionMoving = false;
    if (std::exchange(restackOnceMoved, false)) showStoredStacking();
}

void TMDIChild::showLatestSelectedPage() {
    // The order of the rubber band, so that among objects selected at one
    // turn (copies made selected) the page is the one a band over them
    // shows: pictures, shapes, videos, buttons, texts, answer fields, drag
    // items, feedback boxes.
    mvEditable* latest = nullptr;
    eachOf([&latest](mvEditable* object) {
        if (object->selected && object->alive && (!latest || object->selectionTurn >= latest->selectionTurn))
            latest = object;
    }, pictureSlots, shapeSlots, videoSlots, buttonSlots, textSlots, fieldSlots, dragSlots, feedbackSlots);
    if (latest) latest->showOnInspector();
}

void TMDIChild::DeleteObjects() {
    // While a text is typed in place, Delete belongs to its editor.
    if (textEditState() == 2 || !anySelected()) return;
    recordCommandStep(28);
    deleteSelectedObjects();
}

void TMDIChild::deleteSelectedObjects() {
    enableSelectionCommands(false);
    {
        const QScopedValueRollback sweeping(sweepingSelection, true);
        // Answer fields, texts, pictures, shapes, feedback boxes, videos,
        // buttons, drag items.
        eachOf([](auto* object) { object->deleteIfSelected(); }, fieldSlots, textSlots, pictureSlots, shapeSlots,
               feedbackSlots, videoSlots, buttonSlots, dragSlots);
    }
    refreshFeedbackList();
    arrangeLayers();
    // A drag item that gave up its chosen target stays selected.
    showLatestSelectedPage();
}
