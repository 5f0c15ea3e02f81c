/*
 * Gives every question object its shared design-time behaviour: the object's settings live as
 * tagged markup text, and the EditableKind it is built with supplies the tag names, defaults,
 * labels and inspector page. In design the object gets a DesignFrame laid over its visible
 * control; in play mode that frame is retired. A gesture runs in order: frameMouseDown picks a
 * zone and sets the cursor, frameMouseMove moves or resizes live, and commitBounds writes the four
 * bounds tags as one undo step. Every stored change goes through setTagUndoable or
 * setBoundsUndoable, which save a snapshot and add a history step on the host before the markup
 * changes. Kinds adjust the behaviour through the virtual hooks (visible control, kind settings,
 * raising, selection).
 */
#include "Mveditable.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>

#include "../platform/Texts.h"
#include "../shared/Mvutils.h"
#include "../sharedui/hints.h"
#include "DesignFrame.h"
#include "QuestionHost.h"

namespace {

// The cursor of the whole program while a gesture runs, wherever the
// pointer goes.
void setScreenCursor(Qt::CursorShape shape) {
    // Replacing the top override cursor instead of pushing another keeps this function's entries
    // on the stack to one, however often a gesture changes shape.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(shape);
    else
        QGuiApplication::setOverrideCursor(shape);
}

// Pops the whole override stack, including any cursor pushed elsewhere, so the normal cursors come
// back after any number of changes.
void resetScreenCursor() {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

std::string number(int value) { return std::to_string(value); }

}  // namespace

// The creation step and the current step start equal; the layer defaults to 6 and is read only
// when the kind has a layer tag.
mvEditable::mvEditable(const EditableKind& editableKind, QuestionHost& window, QWidget* parentWidget, int mode,
                       int step, const std::string& text, bool isSelected)
    : kind(editableKind) {
    host = &window;
    parent = parentWidget;
    markup = text;
    selected = isSelected;
    playMode = static_cast<std::uint8_t>(mode);
    currentStep = step;
    createdAtStep = step;
    snapshotStep = 0;
    locked = getTagInt(markup, kind.lockTag, 0);
    if (!kind.layerTag.empty()) layer = getTagInt(markup, kind.layerTag, 6);
}

mvEditable::~mvEditable() {
    // The window destroys the controls before it frees an object; this only
    // keeps a frame from calling into an object that is gone.
    if (frame) {
        frame->disconnect();
        delete frame;
    }
}

// The name is the kind's interface text, with " 3" appended when number is 3; a zero or negative
// number adds nothing. Lock and layer are reset whatever the template says, and building with -1
// ignores the layer filter.
void mvEditable::startFromTemplate(std::string_view templateMarkup, bool announce, int number) {
    const std::string nameTag(kind.nameTag);
    std::string name = host->uiText(kind.nameText);
    if (number > 0) name += " " + std::to_string(number);
    markup = std::string(templateMarkup) + "<id>" + makeId(kind.idWord) + "</id><" + nameTag + ">" +
             encodeMarkupValue(name) + "</" + nameTag + ">";
    locked = 0;
    layer = 6;
    buildControls(playMode, -1);
    if (announce && frame) zoomInHighlight(frame->x(), frame->y(), frame->width(), frame->height(), parent);
}

// Disconnecting first stops signals from reaching the object during the widget's last moments;
// outside teardown the widget is hidden and freed after the current event handling.
void mvEditable::retireNow(QWidget* widget) const {
    widget->disconnect();
    // A control left for later would be hidden first and then, once its
    // turn came, have every event still waiting looked through for its own:
    // for a whole page that grows with the square of its controls.
    if (host && host->tearingDown()) {
        delete widget;
        return;
    }
    widget->hide();
    widget->deleteLater();
}

// Left and top default to 0; width and height take the kind's frame defaults when their tags are
// missing.
QRect mvEditable::frameBoundsFromTags() const {
    return QRect(getTagCoordinate(markup, kind.leftTag, 0), getTagCoordinate(markup, kind.topTag, 0),
                 getTagCoordinate(markup, kind.widthTag, kind.frameDefaultWidth),
                 getTagCoordinate(markup, kind.heightTag, kind.frameDefaultHeight));
}

// With no frame this is an empty rectangle, so moves and stored positions are based at 0.
QRect mvEditable::referenceBounds() const { return frame ? frame->geometry() : QRect(); }

// Control and frame always share the same top-left corner.
void mvEditable::placeAt(int left, int top) {
    if (QWidget* control = visibleControl()) control->move(left, top);
    if (frame) frame->move(left, top);
}

// Only the edge named by the tag changes; the others keep each widget's current geometry. A name
// matching no bounds tag leaves the geometry as it was.
void mvEditable::applyBoundsTag(const std::string& name) {
    for (QWidget* widget : {visibleControl(), static_cast<QWidget*>(frame)}) {
        if (!widget) continue;
        QRect bounds = widget->geometry();
        if (name == kind.leftTag)
            bounds.moveLeft(getTagCoordinate(markup, kind.leftTag, 0));
        else if (name == kind.topTag)
            bounds.moveTop(getTagCoordinate(markup, kind.topTag, 0));
        else if (name == kind.widthTag)
            bounds.setWidth(getTagCoordinate(markup, kind.widthTag, kind.defaultWidth));
        else if (name == kind.heightTag)
            bounds.setHeight(getTagCoordinate(markup, kind.heightTag, kind.defaultHeight));
        widget->setGeometry(bounds);
    }
}

void mvEditable::raiseVisibleControls() {
    if (QWidget* control = visibleControl()) control->raise();
}

QSize mvEditable::liveSize() const { return frame ? frame->size() : QSize(); }

void mvEditable::resizeLive(int width, int height) {
    if (frame) frame->resize(width, height);
}

// The play mode is recorded even for a deleted object, but nothing is built for it. The frame is
// made once and reparented when the object moves to another parent, and setSelected(selected)
// restores its pen colour.
void mvEditable::buildControls(int mode, int onlyLayer) {
    if (!parent) return;
    if (onlyLayer >= 0 && onlyLayer != layer) return;
    playMode = static_cast<std::uint8_t>(mode);
    if (!alive) return;
    buildVisibleControl();
    if (playMode) {
        retireWidget(frame);
        return;
    }
    if (!frame) {
        frame = new DesignFrame(parent);
        forgetOnDestroy(frame);
        takeMouseFrom(frame);
        frame->setRingWidth(kind.frameRing);
    } else if (frame->parentWidget() != parent) {
        frame->setParent(parent);
    }
    frame->setGeometry(frameBoundsFromTags());
    frame->setPenVisible(false);
    frame->setPenColour(Qt::blue);
    frame->setCursor(Qt::PointingHandCursor);
    frame->show();
    frame->raise();
    setSelected(selected);
    stayUnderFeedback();
    host->broughtToFront();
}

// Objects on the page marked 'y', and objects lying on a feedback box (feedback tag not "0"),
// leave the feedback boxes' order alone.
void mvEditable::stayUnderFeedback() {
    // Feedback boxes lie above everything on the page. An object on the page
    // brought to front over a box would hide the box's objects from the
    // mouse with its outline, unseen once it is deselected.
    if (playMode || !frame || kind.page == 'y') return;
    if (kind.onFeedbackBoxes && getTag(markup, "feedback") != "0") return;
    host->keepFeedbackOnTop();
}

// Returns true only for the four arrow names; the frame's current x or y becomes one undo step, or
// none when it did not change.
bool mvEditable::storeArrowMove(const std::string& name) {
    if (!frame) return false;
    // The arrow keys have moved the controls; their release stores where.
    if (name == "arrowLeft" || name == "arrowRight")
        setTagUndoable(std::string(kind.leftTag), number(referenceBounds().x()));
    else if (name == "arrowUp" || name == "arrowDown")
        setTagUndoable(std::string(kind.topTag), number(referenceBounds().y()));
    else
        return false;
    return true;
}

// Only objects whose feedback tag equals feedbackId are rebuilt, and they are given the new parent
// first.
void mvEditable::buildOn(int mode, int onlyLayer, const std::string& feedbackId, QWidget* newParent) {
    if (!alive) return;
    if (onlyLayer >= 0 && onlyLayer != layer) return;
    if (getTag(markup, "feedback") != feedbackId) return;
    parent = newParent;
    // Building ends by showing the selection; once is enough.
    buildControls(mode, onlyLayer);
}

// Clearing the parent makes buildControls do nothing until buildOn supplies a parent again.
void mvEditable::destroyControls() {
    selected = false;
    destroyVisibleControl();
    retireWidget(frame);
    parent = nullptr;
}

// An unselected object ignores settings. Bounds tags move the widgets and reload the page, and
// lock and layer refresh their fields (a missing layer tag reads as 8 here). Look tags rebuild the
// controls, and any other tag goes to the kind's hook.
void mvEditable::changeSetting(const std::string& name, const std::string& value) {
    if (!selected) return;
    // The page shows where the arrow keys' release stored the object.
    if (storeArrowMove(name)) host->inspectorLoadPage(kind.page, markup);
    // A setting the object does not hold is none of its business.
    if (getTag(markup, name).empty()) return;
    setTagUndoable(name, value);
    if (name == kind.leftTag || name == kind.topTag || name == kind.widthTag || name == kind.heightTag) {
        applyBoundsTag(name);
        // Align moves objects through here too: the page follows, or a box
        // still showing the old place would store it again.
        host->inspectorLoadPage(kind.page, markup);
    } else if (name == kind.lockTag)
        locked = getTagInt(markup, kind.lockTag, 0);
    else if (!kind.layerTag.empty() && name == kind.layerTag)
        layer = getTagInt(markup, kind.layerTag, 8);
    else if (std::find(kind.lookTags.begin(), kind.lookTags.end(), name) != kind.lookTags.end())
        buildControls(playMode, -1);
    else
        applyKindSetting(name);
}

// Moves by one pixel and only shows the new value; the tag is stored when the key is released,
// through storeArrowMove.
void mvEditable::arrowMove(const std::string& arrowName) {
    if (playMode || !selected) return;
    if (locked == 1) {
        refuseLockedMove();
        return;
    }
    if (!frame) return;
    int dx = 0;
    int dy = 0;
    if (arrowName == "arrowLeft")
        dx = -1;
    else if (arrowName == "arrowRight")
        dx = 1;
    else if (arrowName == "arrowUp")
        dy = -1;
    else if (arrowName == "arrowDown")
        dy = 1;
    else
        return;
    const QRect bounds = referenceBounds();
    placeAt(bounds.x() + dx, bounds.y() + dy);
    if (dx)
        host->inspectorShowValue(std::string(kind.leftTag), referenceBounds().x());
    else
        host->inspectorShowValue(std::string(kind.topTag), referenceBounds().y());
}

// A deleted object writes nothing. Media tags are refreshed first, then the markup is wrapped in
// the kind's element and ended with CRLF.
std::string mvEditable::writeMarkup() {
    if (!alive) return {};
    refreshMediaTags();
    const std::string element(kind.blockElement);
    return "<" + element + ">" + markup + "</" + element + ">\r\n";
}

// A label's literal words win over its interface text; a tag with no label gives "undefined".
std::string mvEditable::labelFor(std::string_view tag) const {
    for (const TagLabel& label : kind.labels)
        if (label.tag == tag) return label.words.empty() ? host->uiText(label.text) : std::string(label.words);
    return "undefined";
}

// The snapshot is taken before the markup changes, so the history step leads back to the old
// value; an empty or unchanged value adds no step.
void mvEditable::setTagUndoable(const std::string& name, const std::string& value) {
    if (value.empty() || value == getTag(markup, name)) return;
    const std::string label = labelFor(name);
    saveSnapshot();
    host->addHistoryStep(snapshotStep, label);
    markup = setTag(markup, name, value);
}

// Four tags change as one history step. If width goes 100→120 and left 450→460, the step is
// labelled as a move; when no value differs, nothing is recorded.
void mvEditable::setBoundsUndoable(const std::string& widthTag, const std::string& width,
                                   const std::string& heightTag, const std::string& height,
                                   const std::string& leftTag, const std::string& left, const std::string& topTag,
                                   const std::string& top) {
    std::string label;
    if (width != getTag(markup, widthTag) || height != getTag(markup, heightTag))
        label = kind.mouseResizeText ? host->uiText(kind.mouseResizeText) : labelFor(kind.widthTag);
    // A move that also resized is remembered as the move.
    if (left != getTag(markup, leftTag) || top != getTag(markup, topTag))
        label = kind.mouseMoveText ? host->uiText(kind.mouseMoveText) : labelFor(kind.leftTag);
    if (label.empty()) return;
    saveSnapshot();
    host->addHistoryStep(snapshotStep, label);
    markup = setTag(markup, widthTag, width);
    markup = setTag(markup, heightTag, height);
    markup = setTag(markup, leftTag, left);
    markup = setTag(markup, topTag, top);
}

// When the step is not one this object swapped markup for, the lock, layer and page are left
// untouched; a failed base step removes the controls.
void mvEditable::gotoStep(int n) {
    const bool swaps = std::find(std::begin(undoSteps), std::end(undoSteps), n) != std::end(undoSteps);
    if (!gotoStepBase(n)) {
        destroyControls();
        return;
    }
    if (!swaps) return;
    // The lock and the layer live in the markup that came back.
    locked = getTagInt(markup, kind.lockTag, 0);
    if (!kind.layerTag.empty()) layer = getTagInt(markup, kind.layerTag, 6);
    host->inspectorLoadPage(kind.page, markup);
}

// The kind's hook runs before the pen changes. A fresh selection gets a new selection turn and
// shows the page; leaving the selection tells the host afterwards.
void mvEditable::setSelected(bool flag) {
    if (playMode || !alive) return;
    selectionChanging(flag);
    if (frame) {
        if (flag) {
            frame->setPenVisible(true);
            frame->setPenColour(Qt::red);
            bringToFront();
            if (!selected) host->inspectorShowPage(kind.page);
            host->inspectorLoadPage(kind.page, markup);
            host->enableSelectionCommands(true);
        } else {
            host->inspectorClearPage(kind.page);
            frame->setPenVisible(false);
            frame->setPenColour(Qt::blue);
        }
    }
    const bool wasSelected = selected;
    selected = flag;
    if (flag && !wasSelected) selectionTurn = host->nextSelectionTurn();
    selectionChanged(wasSelected);
    if (flag && frame) host->broughtToFront();
    // Its page was cleared, which may have turned the property window away
    // from the objects still selected.
    if (wasSelected && !flag) host->leftSelection();
}

// Used when the page must come back for an object already selected; the kind may refill parts of
// the page afterwards.
void mvEditable::showOnInspector() {
    host->inspectorShowPage(kind.page);
    host->inspectorLoadPage(kind.page, markup);
    pageShownAgain();
}

// Raising order matters: the visible controls, then the frame over them, then whatever the kind
// keeps above the frame, and the feedback boxes last.
void mvEditable::bringToFront() {
    if (!frame) return;
    raiseVisibleControls();
    frame->raise();
    raiseAboveFrame();
    stayUnderFeedback();
}

// Band selection only adds to the selection and never deselects an object outside the band.
void mvEditable::selectIfInRect(int x1, int y1, int x2, int y2) {
    if (playMode || !alive || !frame || !parent) return;
    if (kind.onFeedbackBoxes && getTag(markup, "feedback") != "0") return;
    const QRect bounds = bandBounds();
    if (!bandTouches(bounds.x(), bounds.y(), bounds.width(), bounds.height(), x1, y1, x2, y2)) return;
    setSelected(true);
    host->enableSelectionCommands(true);
}

// A selected object keeps its visible red pen when the pointer leaves.
void mvEditable::clearHover() {
    if (!selected && frame) frame->setPenVisible(false);
    clearKindHover();
}

void mvEditable::deleteIfSelected() {
    if (!playMode && selected) deleteObject();
}

// Deselecting first clears the page while the frame still exists; the step of deletion is recorded
// before the controls are destroyed.
void mvEditable::deleteObject() {
    setSelected(false);
    alive = false;
    deletedAtStep = currentStep;
    destroyControls();
    deleted();
}

// A press at (460,355) on a frame at (450,350) gives the offset (10,5).
void mvEditable::setXYoffsetPriorToDrag(int x, int y) {
    if (!alive || !selected || !frame) return;
    const QRect bounds = referenceBounds();
    dragOffsetX = x - bounds.x();
    dragOffsetY = y - bounds.y();
}

// Subtracting the offset keeps the grip point under the pointer: with offset (10,5), a pointer at
// (500,400) places the object at (490,395), and snapping then applies to that corner.
void mvEditable::mouseDrag(int x, int y, int xSnap, int ySnap) {
    if (playMode || !alive || !selected || !frame) return;
    if (locked == 1) {
        refuseLockedMove();
        return;
    }
    x -= dragOffsetX;
    y -= dragOffsetY;
    if (host->snapToGrid()) {
        x = snapToStep(x, xSnap);
        y = snapToStep(y, ySnap);
    }
    placeAt(x, y);
}

// An object that took no part still ends its gesture when the kind requests it; a participant
// stores its bounds in one step.
void mvEditable::commitBounds() {
    if (playMode || !alive) return;
    if (!selected || !frame) {
        if (commitEndsEveryGesture()) dragMode = dragIdle;
        return;
    }
    resetScreenCursor();
    const QRect bounds = referenceBounds();
    setBoundsUndoable(std::string(kind.widthTag), number(bounds.width()), std::string(kind.heightTag),
                      number(bounds.height()), std::string(kind.leftTag), number(bounds.x()),
                      std::string(kind.topTag), number(bounds.y()));
    // Rebuilding reloads the page; a kind that is not rebuilt reloads it
    // itself, so that the page follows a move made with other objects.
    if (commitRebuilds()) buildControls(playMode, -1);
    else host->inspectorLoadPage(kind.page, markup);
    dragMode = dragIdle;
}

// Shift toggles this object alone; a plain press on an unselected object deselects the others
// first, and a press on a selected one keeps the group. X and Y are relative to the frame.
void mvEditable::frameMouseDown(Qt::MouseButton button, bool shift, int X, int Y) {
    if (playMode || !frame) return;
    host->syncHistoryPosition();
    if (takePress(button, X, Y)) return;
    bool select = true;
    if (shift) {
        select = !selected;
    } else if (!selected) {
        host->deselectAll();
    }
    setSelected(select);
    if (selected) {
        host->deselectFeedback(getTag(markup, "feedback"));
        host->inspectorShowPage(kind.page);
    }
    const QRect bounds = referenceBounds();
    dragMode = zoneAt(X, Y);
    if (dragMode == dragWidth) {
        setScreenCursor(Qt::SizeHorCursor);
    } else if (dragMode == dragHeight) {
        setScreenCursor(Qt::SizeVerCursor);
    } else {
        // Adding the frame's position turns the press into parent coordinates, which the move
        // offsets are measured in.
        host->setXYoffsetPriorToDrag(X + bounds.x(), Y + bounds.y());
        setScreenCursor(Qt::DragMoveCursor);
    }
}

// A width zone becomes a move when the kind cannot resize at all; a height zone becomes a move
// unless both sizes may change.
int mvEditable::zoneAt(int X, int Y) const {
    const QRect bounds = referenceBounds();
    const int zone = pressZone(X, Y, bounds.width(), bounds.height());
    if (zone == dragWidth && kind.resizeEdges == ResizeEdges::none) return dragMoving;
    if (zone == dragHeight && kind.resizeEdges != ResizeEdges::widthAndHeight) return dragMoving;
    return zone;
}

// The hint follows the pointer even when no gesture runs; while idle, only the pen and the cursor
// change.
void mvEditable::frameMouseMove(bool, int X, int Y) {
    if (!frame) return;
    if (kind.nameAtPointer)
        showHint(frame->mapToGlobal(QPoint(X, Y)), platform::fromCp1252(getTagText(markup, kind.nameTag)), frame);
    if (dragMode == dragIdle) {
        if (host->showRollovers()) frame->setPenVisible(true);
        frame->setCursor(gestureCursor(zoneAt(X, Y)));
        return;
    }
    if (!selected) return;
    if (locked == 1) {
        refuseLockedMove();
        return;
    }
    if (dragMode == dragMoving) {
        const QRect bounds = referenceBounds();
        host->mouseDrag(X + bounds.x(), Y + bounds.y());
        host->inspectorShowValue(std::string(kind.leftTag), referenceBounds().x());
        host->inspectorShowValue(std::string(kind.topTag), referenceBounds().y());
    } else if (dragMode == dragWidth) {
        // X is relative to the frame's left edge, so it becomes the new width directly.
        const int x = host->snapToGrid() ? snapToStep(X, host->gridStepX()) : X;
        // A size below 21 pixels is never reached by the mouse.
        if (x > 20) resizeLive(x, liveSize().height());
        host->inspectorShowValue(std::string(kind.widthTag), liveSize().width());
    } else if (dragMode == dragHeight) {
        const int y = host->snapToGrid() ? snapToStep(Y, host->gridStepY()) : Y;
        if (y > 20) resizeLive(liveSize().width(), y);
        host->inspectorShowValue(std::string(kind.heightTag), liveSize().height());
    }
}

// The host's broadcast stores the gesture first; the history position is then brought up to date.
void mvEditable::frameMouseUp() {
    if (playMode) return;
    host->commitDragBroadcast();
    host->syncHistoryPosition();
    // The gesture is over, whether or not the pressed object took part in
    // it (a Shift-press may have deselected it).
    resetScreenCursor();
    dragMode = dragIdle;
}

// Refusing also deselects and stops the gesture, so further moves in the same drag return early on
// the selection check.
void mvEditable::refuseLockedMove() {
    resetScreenCursor();
    setSelected(false);
    dragMode = dragIdle;
    host->audioWarning(std::string(kind.lockWarning));
    if (frame) zoomOutHighlight(frame->x(), frame->y(), frame->width(), frame->height(), parent);
}
