#include "Mvdrag.h"

#include <QGuiApplication>
#include <QLabel>
#include <QThread>
#include <algorithm>
#include <optional>

#include "../platform/Texts.h"
#include "../shared/Mvutils.h"
#include "../shared/mediaPairs.h"
#include "DesignFrame.h"
#include "DragControls.h"
#include "QuestionHost.h"

namespace {

constexpr TagLabel dragLabels[] = {
    {"DragLeft", 112},          {"DragTop", 112},           {"DragWidth", 113},
    {"DragHeight", 113},        {"DragName", 114},          {"dragFilePathAbs", 115},
    {"dragOverFilePathAbs", 116}, {"dragDownFilePathAbs", 117}, {"targets", 118},
    {"DragResultsText", 119},   {"DragMarkIfNotSelected", 120}, {"dragCanIntersect", 121},
    {"DragLockPosition", 122},
};

constexpr EditableKind dragKind{
    .blockElement = "mvDrag",
    .idWord = "Drag",
    .nameTag = "DragName",
    .nameText = 110,
    .leftTag = "DragLeft",
    .topTag = "DragTop",
    .widthTag = "DragWidth",
    .heightTag = "DragHeight",
    .lockTag = "DragLockPosition",
    .lockWarning = "lock3",
    // DragLayer is stored but stacks nothing: drag items lie over every
    // layered object, so no layer filter applies to them.
    .layerTag = "",
    .page = 'd',
    .onFeedbackBoxes = false,
    .labels = dragLabels,
    .lookTags = {},
    // A button item stored without its size is not drawn; its frame still
    // gives the author something to take hold of.
    .defaultWidth = 0,
    .defaultHeight = 0,
    .frameDefaultWidth = 200,
    .frameDefaultHeight = 200,
    .nameAtPointer = true,
};

// Interface texts.
constexpr int textItemName = 110;
constexpr int textTargetName = 111;
constexpr int textReportItem = 123;
constexpr int textReportNotPlaced = 124;
constexpr int textReportPlacedOn = 125;
constexpr int textReportScore = 107;

constexpr MediaPair itemPair{"dragFilePathAbs", "dragFilePathRel"};
constexpr MediaPair overPair{"dragOverFilePathAbs", "dragOverFilePathRel"};
constexpr MediaPair downPair{"dragDownFilePathAbs", "dragDownFilePathRel"};
constexpr MediaPair allPairs[] = {itemPair, overPair, downPair};

const QColor targetGreen(0, 0x80, 0);

// The cursor of the whole program while a gesture runs (none: the default).
void setGestureCursor(std::optional<Qt::CursorShape> shape) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    if (shape) QGuiApplication::setOverrideCursor(*shape);
}

Qt::CursorShape cursorOfZone(int zone) {
    if (zone == dragWidth) return Qt::SizeHorCursor;
    if (zone == dragHeight) return Qt::SizeVerCursor;
    return Qt::PointingHandCursor;
}

}  // namespace

std::function<void(int)> mvDrag::glideWait = [](int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
};

QRect rectOfBox(const DragBox& box) { return QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom)); }

bool dragItemOverlaps(const mvDrag& other, const QRect& bounds) {
    const DragPiece* control = other.itemControl();
    if (!control) return false;
    return boxesOverlap(boxOf(control->x(), control->y(), control->width(), control->height()),
                        DragBox{bounds.left(), bounds.top(), bounds.right(), bounds.bottom()});
}

mvDrag::mvDrag(QuestionHost& window, QWidget* parent, int playMode, int step, const std::string& markup, bool selected)
    : mvEditable(dragKind, window, parent, playMode, step, markup, selected), page(parent) {
    layer = getTagInt(markup, "DragLayer", 6);
}

mvDrag::~mvDrag() {
    // The window destroys the controls first; this only keeps a control from
    // calling into an item that is gone.
    for (QWidget* widget : {static_cast<QWidget*>(itemImage), static_cast<QWidget*>(itemButton),
                            static_cast<QWidget*>(overImage), static_cast<QWidget*>(downImage),
                            static_cast<QWidget*>(markImage)}) {
        if (!widget) continue;
        widget->disconnect();
        delete widget;
    }
    for (TargetFrame* shape : targetShapes) {
        if (!shape) continue;
        shape->disconnect();
        delete shape;
    }
}

mvDrag* mvDrag::createNew(QuestionHost& window, QWidget* parent, int playMode, int step, int number) {
    auto* item = new mvDrag(window, parent, playMode, step, std::string(), false);
    item->markup = std::string(templateMarkup) + "<id>" + item->makeId(dragKind.idWord) + "</id><DragName>" +
                   encodeMarkupValue(window.uiText(textItemName) + " " + std::to_string(number)) + "</DragName>";
    item->locked = 0;
    item->layer = 6;
    item->buildControls(playMode);
    if (DesignFrame* frame = item->frame)
        zoomInHighlight(frame->x(), frame->y(), frame->width(), frame->height(), item->parent);
    return item;
}

DragPiece* mvDrag::itemControl() const { return itemImage ? itemImage : itemButton; }

QWidget* mvDrag::visibleControl() const { return itemControl(); }

QPoint mvDrag::home() const {
    return {getTagCoordinate(markup, "DragLeft", 0), getTagCoordinate(markup, "DragTop", 0)};
}

bool mvDrag::mayOverlapOthers() const { return getTag(markup, "dragCanIntersect") != "0"; }

bool mvDrag::overlapsOther(const DragBox& box) { return host->dragOverlapsOther(this, rectOfBox(box)); }

// ---------------------------------------------------------------------------
// Building

void mvDrag::buildControls(int mode) {
    // Taking the controls away forgets the parent; a redo or an undone
    // deletion builds the item where it always lies.
    parent = page;
    mvEditable::buildControls(mode, -1);
}

void mvDrag::connectPiece(DragPiece* piece) {
    QObject::connect(piece, &DragPiece::pressed, piece, [this](int x, int y) { itemMouseDown(x, y); });
    QObject::connect(piece, &DragPiece::moved, piece, [this](int x, int y) { itemMouseMove(x, y); });
    QObject::connect(piece, &DragPiece::released, piece, [this] { itemMouseUp(); });
}

void mvDrag::setSizeTags(int width, int height) {
    // Only a real change is written, so that building an unchanged item
    // again leaves its markup exactly as it was.
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    if (getTag(markup, "DragWidth") != w) markup = setTag(markup, "DragWidth", w);
    if (getTag(markup, "DragHeight") != h) markup = setTag(markup, "DragHeight", h);
}

void mvDrag::buildPicture(DragPiece*& piece, const char* absTag) {
    const std::string file = getTagText(markup, absTag);
    // Undo and redo bring back another file without choosing it.
    if (piece && piece->file != file) retireWidget(piece);
    if (!piece) {
        piece = new DragPiece(parent, false);
        forgetOnDestroy(piece);
        piece->file = file;
        loadPictureFile(piece->picture, file);
        connectPiece(piece);
    } else if (piece->parentWidget() != parent) {
        piece->setParent(parent);
    }
    // A file we could not read keeps the stored size, so that the item
    // stays in sight and within reach of the mouse.
    const bool readable = !piece->picture.isNull();
    const QSize size = readable ? piece->picture.size()
                                : QSize(getTagCoordinate(markup, "DragWidth", 0), getTagCoordinate(markup, "DragHeight", 0));
    piece->setGeometry(QRect(home(), size));
    piece->show();
    piece->raise();
    // The last picture built leaves its size in the tags.
    if (readable) setSizeTags(size.width(), size.height());
}

void mvDrag::buildButton() {
    if (!itemButton) {
        itemButton = new DragPiece(parent, true);
        forgetOnDestroy(itemButton);
        connectPiece(itemButton);
    } else if (itemButton->parentWidget() != parent) {
        itemButton->setParent(parent);
    }
    itemButton->setGeometry(QRect(home(), QSize(getTagCoordinate(markup, "DragWidth", dragKind.defaultWidth),
                                                 getTagCoordinate(markup, "DragHeight", dragKind.defaultHeight))));
    showName();
    itemButton->show();
    itemButton->raise();
}

void mvDrag::buildVisibleControl() {
    clearMark();
    if (targetsDirty) writeTargets();
    if (getTagText(markup, itemPair.absTag) != noFile) {
        retireWidget(itemButton);
        bool found[std::size(allPairs)];
        for (size_t i = 0; i < std::size(allPairs); ++i)
            found[i] = !resolveMediaTags(markup, allPairs[i].absTag, allPairs[i].relTag, host->questionFilePath()).empty();
        // Built item, pointer-over, held-down: the last one found leaves its
        // size in the tags, and the held-down picture lies on top.
        for (size_t i = 0; i < std::size(allPairs); ++i) {
            DragPiece*& piece = *pictures()[i];
            if (!found[i]) {
                retireWidget(piece);
                continue;
            }
            buildPicture(piece, allPairs[i].absTag);
            if (i > 0) piece->hide();
        }
    } else {
        retireWidget(itemImage);
        buildButton();
        retireWidget(overImage);
        retireWidget(downImage);
    }
    showTargets(false);
    readTargets(getTagText(markup, "targets"), targets);
    if (playMode) {
        // Every build for trying the question starts with nothing placed.
        dragging = false;
        score = 0;
        droppedTarget = -1;
    }
}

void mvDrag::destroyVisibleControl() {
    retireWidget(itemImage);
    retireWidget(itemButton);
    retireWidget(overImage);
    retireWidget(downImage);
    clearMark();
    showTargets(false);
}

void mvDrag::placeAt(int left, int top) {
    for (QWidget* widget : {static_cast<QWidget*>(frame), static_cast<QWidget*>(itemButton),
                            static_cast<QWidget*>(itemImage), static_cast<QWidget*>(overImage),
                            static_cast<QWidget*>(downImage)})
        if (widget) widget->move(left, top);
}

void mvDrag::applyBoundsTag(const std::string& name) {
    const QPoint at = home();
    if (name == dragKind.leftTag || name == dragKind.topTag) {
        for (QWidget* widget : {static_cast<QWidget*>(frame), static_cast<QWidget*>(itemButton),
                                static_cast<QWidget*>(itemImage), static_cast<QWidget*>(overImage),
                                static_cast<QWidget*>(downImage)}) {
            if (!widget) continue;
            if (name == dragKind.leftTag)
                widget->move(at.x(), widget->y());
            else
                widget->move(widget->x(), at.y());
        }
        return;
    }
    // Pictures keep their own size; the next build writes it back.
    for (QWidget* widget : {static_cast<QWidget*>(frame), static_cast<QWidget*>(itemButton)}) {
        if (!widget) continue;
        if (name == dragKind.widthTag)
            widget->resize(getTagCoordinate(markup, dragKind.widthTag, dragKind.defaultWidth), widget->height());
        else
            widget->resize(widget->width(), getTagCoordinate(markup, dragKind.heightTag, dragKind.defaultHeight));
    }
}

void mvDrag::changeSetting(const std::string& name, const std::string& value) {
    if (!selected) return;
    if (name == "DragMarkIfNotSelected") {
        setTagUndoable(name, formatHundredthsShort(parseHundredths(value), 2));
        return;
    }
    mvEditable::changeSetting(name, value);
}

void mvDrag::showName() {
    const QString name = platform::fromCp1252(getTagText(markup, "DragName"));
    if (itemButton) itemButton->setCaption(name);
    if (frame) frame->setToolTip(name);
}

std::array<DragPiece**, 3> mvDrag::pictures() { return {&itemImage, &overImage, &downImage}; }

void mvDrag::applyKindSetting(const std::string& name) {
    if (name == "DragName") {
        showName();
        return;
    }
    // The results text, the overlap setting, the layer are stored only.
    for (size_t i = 0; i < std::size(allPairs); ++i) {
        if (name != allPairs[i].absTag) continue;
        DragPiece*& piece = *pictures()[i];
        // A removed file leaves no relative path behind to be found again.
        if (getTagText(markup, name) == noFile) markup = setTag(markup, allPairs[i].relTag, std::string(noFile));
        // The build re-applies the selection, which loads the page again: it
        // names the file now held, or none.
        retireWidget(piece);
        buildControls(playMode);
        if (piece && piece->picture.isNull()) host->warnAuthor(pictureRefusalText(piece->file), piece->file);
        return;
    }
}

void mvDrag::gotoStep(int n) {
    // A grid edit that was never written belongs to the markup being left;
    // writing it now would record a step in the middle of the undo, and
    // from slots about to be emptied.
    targetsDirty = false;
    mvEditable::gotoStep(n);
    targets = DragTargets{};
    showTargets(false);
}

void mvDrag::deleteIfSelected() {
    if (!playMode && selected && selectedTarget >= 0 && selectedTarget < dragTargetCount) {
        // The Delete (or Cut) command has recorded its step already: taking
        // the target away is that step's change, not one of its own.
        saveSnapshotForCommandStep();
        targets[static_cast<size_t>(selectedTarget)] = DragTarget{};
        markup = setTag(markup, "targets", targetsText());
        targetsDirty = false;
        showTargets(selected);
        selectedTarget = -1;
        host->enableSelectionCommands(true);
        return;
    }
    mvEditable::deleteIfSelected();
}

void mvDrag::raiseVisibleControls() {
    for (DragPiece* piece : {itemButton, itemImage, overImage, downImage})
        if (piece) piece->raise();
}

void mvDrag::selectionChanging(bool flag) {
    // Every design build ends here, so the hint always names the item.
    showName();
    if (flag) return;
    if (targetsDirty) writeTargets();
    showTargets(false);
}

void mvDrag::raiseAboveFrame() {
    // Selecting shows the targets over the item's frame, each one within
    // reach; newly selected, the grid starts at the first target's row.
    if (!selected) host->inspectorSelectTarget(0);
    showTargets(true);
}

void mvDrag::pageShownAgain() {
    // The grid's row is the item's chosen target; without one it stays
    // where it is (on the row of a target just deleted, say).
    if (selectedTarget >= 0) host->inspectorSelectTarget(selectedTarget);
}

void mvDrag::clearKindHover() {
    if (overImage) overImage->hide();
}

void mvDrag::refreshMediaTags() {
    if (targetsDirty) writeTargets();
    markup = refreshRelativeTags(markup, mediaPairsOfKind(MediaBlockKind::drag), host->questionFilePath());
}

// ---------------------------------------------------------------------------
// Targets

void mvDrag::showTargets(bool show) {
    for (TargetFrame*& shape : targetShapes) retireWidget(shape);
    if (!show) {
        selectedTarget = -1;
        return;
    }
    if (!parent) return;
    for (int slot = 0; slot < dragTargetCount; ++slot) {
        const DragTarget& target = targets[static_cast<size_t>(slot)];
        if (!target.inUse()) continue;
        TargetFrame*& shape = targetShapes[static_cast<size_t>(slot)];
        shape = new TargetFrame(parent);
        forgetOnDestroy(shape);
        shape->setGeometry(target.left, target.top, target.width, target.height);
        QObject::connect(shape, &DesignFrame::pressed, shape,
                         [this, slot](Qt::MouseButton, bool, int x, int y) { targetMouseDown(slot, x, y); });
        QObject::connect(shape, &DesignFrame::moved, shape, [this, slot](bool, int x, int y) { targetMouseMove(slot, x, y); });
        QObject::connect(shape, &DesignFrame::released, shape, [this, slot] { targetMouseUp(slot); });
        shape->show();
        shape->raise();
    }
}

void mvDrag::paintTargetPens(int redSlot) {
    for (int slot = 0; slot < dragTargetCount; ++slot)
        if (TargetFrame* shape = targetShapes[static_cast<size_t>(slot)])
            shape->setPenColour(slot == redSlot ? QColor(Qt::red) : targetGreen);
    if (frame) frame->setPenColour(targetGreen);
}

void mvDrag::flashTarget(int slot) {
    TargetFrame* shape = targetShapes[static_cast<size_t>(slot)];
    if (!shape) return;
    zoomInHighlight(shape->x(), shape->y(), shape->width(), shape->height(), parent);
    shape->setPenColour(Qt::red);
}

void mvDrag::selectTarget(int slot) {
    if (playMode || !selected || slot < 0 || slot >= dragTargetCount) return;
    const int previous = selectedTarget;
    paintTargetPens(-1);
    selectedTarget = slot;
    DragTarget& target = targets[static_cast<size_t>(slot)];
    if (!target.inUse()) {
        makeTarget(slot);
        host->inspectorLoadPage(dragKind.page, markup);
    }
    if (slot != previous) flashTarget(slot);
}

void mvDrag::makeTarget(int slot) {
    // A name or mark typed into another row just before is a step of its
    // own, so that Undo of the new target leaves it.
    commitTargetEdits();
    targets[static_cast<size_t>(slot)] =
        DragTarget{host->uiText(textTargetName) + " " + std::to_string(slot + 1), "0", 200, 200, 100, 100};
    writeTargets();
    showTargets(true);
}

void mvDrag::setTargetCell(int slot, int column, const std::string& name, const std::string& text) {
    if (playMode || !selected || slot < 0 || slot >= dragTargetCount) return;
    DragTarget& target = targets[static_cast<size_t>(slot)];
    // A row the grid shows empty while it is current (the first row of a
    // newly selected item, a row whose target was deleted) was never picked
    // as a new target: what is typed there would be kept by a slot that is
    // never stored, while the grid went on showing it. The target is made
    // first, as picking the row makes it, and the typing then edits it.
    const bool made = !target.inUse();
    if (made) {
        makeTarget(slot);
        paintTargetPens(-1);
        flashTarget(slot);
        // The cell being typed in keeps its editor; the other one shows
        // what the new target holds.
        if (column == 0)
            host->inspectorShowTargetCell(slot, 1, formatHundredthsShort(parseHundredths(target.mark), 2));
        else
            host->inspectorShowTargetCell(slot, 0, target.name);
    }
    selectedTarget = slot;
    // The name cell of an empty row is blank: a mark typed there keeps the
    // new target's own name.
    if (column == 0 || !made) target.name = cleanText(targetNameForStorage(name));
    if (column == 1) target.mark = formatHundredths(parseHundredths(text));
    targetsDirty = true;
}

std::string mvDrag::targetsText() const {
    // Stored inert: a name is author text and must never read as markup.
    return encodeMarkupValue(formatTargets(targets));
}

void mvDrag::writeTargets() {
    setTagUndoable("targets", targetsText());
    host->syncHistoryPosition();
    targetsDirty = false;
}

void mvDrag::commitTargetEdits() {
    if (targetsDirty) writeTargets();
}

void mvDrag::targetMouseDown(int slot, int x, int y) {
    TargetFrame* shape = targetShapes[static_cast<size_t>(slot)];
    if (playMode || !shape) return;
    host->syncHistoryPosition();
    paintTargetPens(slot);
    selectedTarget = slot;
    host->inspectorShowPage(dragKind.page);
    host->inspectorSelectTarget(slot);
    targetDragMode = pressZone(x, y, shape->width(), shape->height());
    if (targetDragMode == dragMoving) {
        targetPressX = x;
        targetPressY = y;
        setGestureCursor(Qt::DragMoveCursor);
    } else {
        setGestureCursor(cursorOfZone(targetDragMode));
    }
}

void mvDrag::targetMouseMove(int slot, int x, int y) {
    TargetFrame* shape = targetShapes[static_cast<size_t>(slot)];
    if (!shape) return;
    switch (targetDragMode) {
    case dragIdle:
        shape->setCursor(cursorOfZone(pressZone(x, y, shape->width(), shape->height())));
        break;
    case dragMoving:
        shape->move(shape->x() + x - targetPressX, shape->y() + y - targetPressY);
        break;
    case dragWidth:
        if (x > 5) shape->resize(x, shape->height());
        break;
    case dragHeight:
        if (y > 5) shape->resize(shape->width(), y);
        break;
    }
}

void mvDrag::targetMouseUp(int slot) {
    targetDragMode = dragIdle;
    setGestureCursor(std::nullopt);
    TargetFrame* shape = targetShapes[static_cast<size_t>(slot)];
    if (!shape) return;
    DragTarget& target = targets[static_cast<size_t>(slot)];
    target.left = std::clamp(shape->x(), -coordinateLimit, coordinateLimit);
    target.top = std::clamp(shape->y(), -coordinateLimit, coordinateLimit);
    target.width = std::clamp(shape->width(), 0, coordinateLimit);
    target.height = std::clamp(shape->height(), 0, coordinateLimit);
    writeTargets();
}

// ---------------------------------------------------------------------------
// Trying the question

void mvDrag::itemMouseDown(int x, int y) {
    // In design the frame lies over the item and takes the mouse; a piece
    // reaching past the frame must not start an answer there.
    if (!playMode) return;
    setGestureCursor(Qt::DragMoveCursor);
    if (itemImage) {
        itemImage->raise();
        if (overImage) overImage->raise();
        if (downImage) {
            downImage->show();
            downImage->raise();
        }
    } else if (itemButton) {
        itemButton->raise();
    }
    dragging = true;
    dragOffsetX = x;
    dragOffsetY = y;
    clearMark();
}

void mvDrag::itemMouseMove(int x, int y) {
    if (overImage) overImage->show();
    DragPiece* control = itemControl();
    if (!dragging || !control) return;
    const QPoint to(control->x() + x - dragOffsetX, control->y() + y - dragOffsetY);
    control->move(to);
    if (overImage) overImage->move(to);
    if (downImage) downImage->move(to);
}

void mvDrag::itemMouseUp() {
    if (!playMode) return;
    setGestureCursor(std::nullopt);
    if (downImage) downImage->hide();
    dragging = false;
    DragPiece* control = itemControl();
    if (!control) return;
    const DragBox item = boxOf(control->x(), control->y(), control->width(), control->height());
    const DragPlacement placement =
        dropOutcome(targets, item, mayOverlapOthers(), [this](const DragBox& box) { return overlapsOther(box); });
    if (!placement.home()) {
        placeOn(placement);
        score = parseHundredths(targets[static_cast<size_t>(placement.slot)].mark);
        droppedTarget = placement.slot;
        return;
    }
    droppedTarget = -1;
    score = 0;
    glideTo(home().x(), home().y());
    host->unqueueDragPlacement(this);
}

void mvDrag::placeOn(const DragPlacement& placement) {
    glideTo(placement.at.left, placement.at.top);
    // The queue may send the item placed longest ago home.
    host->queueDragPlacement(this);
}

void mvDrag::glideTo(int x, int y) {
    DragPiece* control = itemControl();
    if (!control) return;
    if (overImage) overImage->hide();
    if (downImage) downImage->hide();
    QWidget* surface = control->parentWidget();
    for (const DragPosition& at : glidePath({control->x(), control->y()}, {x, y})) {
        const QRect left = control->geometry();
        control->move(at.left, at.top);
        // Shown at once, the place it left included: the glide holds the
        // event loop until it ends.
        if (surface)
            surface->repaint(left.united(control->geometry()));
        else
            control->repaint();
        if (glideWait) glideWait(glideStepMs);
    }
    if (overImage) overImage->move(x, y);
    if (downImage) downImage->move(x, y);
}

void mvDrag::clearMark() { retireWidget(markImage); }

void mvDrag::MarkAnswer(std::int64_t& totalScore, std::int64_t& maximum, std::int64_t& minimum, std::string& report) {
    DragPiece* control = itemControl();
    if (!playMode || !control) return;
    const int notPlaced = parseHundredths(getTag(markup, "DragMarkIfNotSelected"));
    const bool placed = droppedTarget >= 0 && droppedTarget < dragTargetCount;
    const DragMarking marking = markDrag(targets, placed ? droppedTarget : -1, score, notPlaced);
    totalScore += marking.score;
    maximum += marking.maximum;
    minimum += marking.minimum;
    const DragReportTexts texts{host->uiText(textReportItem), host->uiText(textReportNotPlaced),
                                host->uiText(textReportPlacedOn), host->uiText(textReportScore)};
    report += dragReport(texts, getTagText(markup, "DragName"), getTagText(markup, "DragResultsText"), placed,
                         placed ? targets[static_cast<size_t>(droppedTarget)].name : std::string(), marking.score);
    if (!placed) return;
    if (!markImage) {
        markImage = new QLabel(parent);
        forgetOnDestroy(markImage);
        // The sign never stands in the way of picking the item up again.
        markImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    const QPixmap& sign = marking.mark == DragMark::tick ? host->tickPicture() : host->crossPicture();
    markImage->setPixmap(sign);
    markImage->setGeometry(control->x() + control->width() - 20, control->y(), sign.width(), sign.height());
    markImage->show();
    markImage->raise();
}

void mvDrag::ShowAnswers() {
    DragPiece* control = itemControl();
    if (!playMode || !control) return;
    const DragPlacement placement =
        answerPlacement(targets, control->width(), control->height(),
                        parseHundredths(getTag(markup, "DragMarkIfNotSelected")), mayOverlapOthers(),
                        [this](const DragBox& box) { return overlapsOther(box); });
    if (placement.home())
        glideTo(home().x(), home().y());
    else
        placeOn(placement);
}

void mvDrag::RestoreUserAnswers() {
    DragPiece* control = itemControl();
    if (!control || droppedTarget < 0 || droppedTarget >= dragTargetCount) {
        glideTo(home().x(), home().y());
        return;
    }
    const DragTarget& target = targets[static_cast<size_t>(droppedTarget)];
    placeOn({droppedTarget, centredOn(target, control->width(), control->height())});
}

void mvDrag::ResetQuestion() {
    droppedTarget = -1;
    score = 0;
    glideTo(home().x(), home().y());
    clearMark();
}
