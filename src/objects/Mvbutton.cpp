#include "Mvbutton.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVariant>
#include <algorithm>

#include "../platform/Paths.h"
#include "../platform/Texts.h"
#include "../shared/Mvutils.h"
#include "../shared/mediaPairs.h"
#include "../sharedui/hints.h"
#include "DesignFrame.h"
#include "QuestionHost.h"
#include "buttonRules.h"

// ---------------------------------------------------------------------------
// ButtonImage

ButtonImage::ButtonImage(QWidget* parent) : QWidget(parent) {
    // The hover images show on the first move over the button, held or not.
    setMouseTracking(true);
}

void ButtonImage::paintEvent(QPaintEvent*) {
    if (picture.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}

void ButtonImage::mousePressEvent(QMouseEvent* event) { emit pressed(event->position().toPoint().x()); }

void ButtonImage::mouseMoveEvent(QMouseEvent* event) { emit moved(event->position().toPoint().x()); }

void ButtonImage::mouseReleaseEvent(QMouseEvent* event) { emit released(event->position().toPoint().x()); }

// ---------------------------------------------------------------------------
// mvButton

namespace {

constexpr TagLabel buttonLabels[] = {
    {"buttonLeft", 84},
    {"buttonTop", 84},
    {"ButtonName", 85},
    {"buttonType", 86},
    {"buttonStyle", 87},
    {"buttonMarkIfSelected", 88},
    {"buttonMarkIfNotSelected", 88},
    {"buttonMarkIfTrueSelected", 88},
    {"buttonMarkIfFalseSelected", 88},
    {"buttonMarkIfNoTFSelection", 88},
    {"buttonResultsText", 92},
    {"s1", 93},
    {"s2", 93},
    {"s3", 93},
    {"tf1", 93},
    {"tf2", 93},
    {"tf3", 93},
    {"tf4", 93},
    {"tf5", 93},
    {"tf6", 93},
    {"tf7", 93},
    {"ButtonLockPosition", 94},
    {"ButtonLayer", 95},
    {"ButtonSound1", 96},
    {"ButtonSound2", 96},
    {"ButtonSound3", 96},
};

constexpr EditableKind buttonKind{
    .blockElement = "mvButton",
    .idWord = "Button",
    .nameTag = "ButtonName",
    .nameText = 108,
    .leftTag = "buttonLeft",
    .topTag = "buttonTop",
    // Written by every build from the first picture; never typed.
    .widthTag = "buttonWidth",
    .heightTag = "buttonHeight",
    .lockTag = "ButtonLockPosition",
    .lockWarning = "lock2",
    .layerTag = "ButtonLayer",
    .page = 'b',
    .onFeedbackBoxes = false,
    .labels = buttonLabels,
    .lookTags = {},
    .defaultWidth = 100,
    .defaultHeight = 100,
    // A button without state images (an unknown type) keeps a frame the
    // author can take hold of.
    .frameDefaultWidth = 100,
    .frameDefaultHeight = 100,
};

// A move of the button by the mouse.
constexpr int textButtonDragged = 97;
// The base of a new button's name.
constexpr int textButtonName = 108;
// The first items of the style list: the author's own images, the standard ones.
constexpr int textCustomImages = 44;
constexpr int textStandardImages = 45;

constexpr MediaPair selectSound{"ButtonSound1", "ButtonSound1Rel"};
constexpr MediaPair trueSound{"ButtonSound2", "ButtonSound2Rel"};
constexpr MediaPair falseSound{"ButtonSound3", "ButtonSound3Rel"};
constexpr MediaPair allSounds[] = {selectSound, trueSound, falseSound};

// Indexes into stateImages.
constexpr std::size_t normalImage = 0;
constexpr std::size_t hoverImage = 1;    // s2, tf2
constexpr std::size_t chosenImage = 2;   // s3
constexpr std::size_t falseHover = 2;    // tf3
constexpr std::size_t trueImage = 3;     // tf4
constexpr std::size_t falseImage = 4;    // tf5
constexpr std::size_t falseHoverWhileTrue = 5;  // tf6
constexpr std::size_t trueHoverWhileFalse = 6;  // tf7

std::string relativeKey(std::string_view key) { return std::string(key) + "r"; }

// The first of a style's candidate files for an image that exists, or "".
std::string firstExistingFile(const std::array<std::string, 2>& candidates) {
    for (const std::string& candidate : candidates)
        if (fileExists(candidate)) return candidate;
    return {};
}

bool isImageKey(std::string_view name) {
    return std::find(buttonImageKeys.begin(), buttonImageKeys.end(), name) != buttonImageKeys.end();
}

bool isSoundTag(std::string_view name) {
    for (const MediaPair& sound : allSounds)
        if (name == sound.absTag) return true;
    return false;
}

void resetScreenCursor() {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

void setScreenCursor(Qt::CursorShape shape) {
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(shape);
    else
        QGuiApplication::setOverrideCursor(shape);
}

}  // namespace

mvButton::mvButton(QuestionHost& window, QWidget* parent, int playMode, int step, const std::string& markup,
                   bool selected)
    : mvEditable(buttonKind, window, parent, playMode, step, markup, selected), page(parent) {
    // A missing style counts as a style: its images are the standard ones.
    if (getTag(this->markup, "buttonStyle") != "0") takeStyleImagesWhereMissing();
}

mvButton::~mvButton() {
    for (ButtonImage* image : stateImages) {
        if (!image) continue;
        image->disconnect();
        delete image;
    }
    if (markImage) delete markImage;
}

mvButton* mvButton::createNew(QuestionHost& window, QWidget* parent, int playMode, int step, int number) {
    auto* button = new mvButton(window, parent, playMode, step, templateMarkup, false);
    button->markup += "<id>" + button->makeId(buttonKind.idWord) + "</id><ButtonName>" +
                      encodeMarkupValue(window.uiText(textButtonName) + " " + std::to_string(number)) +
                      "</ButtonName>";
    const std::string programFolder = platform::programFolder();
    for (std::string_view key : buttonImageKeys)
        button->markup = setTagText(button->markup, key, standardImageFile(programFolder, key));
    button->locked = 0;
    button->layer = 6;
    button->buildControls(playMode, -1);
    if (DesignFrame* frame = button->frame)
        zoomInHighlight(frame->x(), frame->y(), frame->width(), frame->height(), button->parent);
    return button;
}

std::vector<std::string> mvButton::styleItems() const {
    std::vector<std::string> items{host->uiText(textCustomImages), host->uiText(textStandardImages)};
    for (std::string& folder : buttonStyleFolders(platform::programFolder() + "Buttons/")) items.push_back(std::move(folder));
    return items;
}

void mvButton::takeStyleImagesWhereMissing() {
    const std::string programFolder = platform::programFolder();
    const std::string styleFolder = styleFolderOfStored(getTagText(markup, "buttonStyle"), styleItems());
    const std::string question = host->questionFilePath();
    for (std::string_view key : buttonImageKeys) {
        // An image found where the question keeps it stays the author's.
        if (!resolveMediaPath(getTagText(markup, key), getTagText(markup, relativeKey(key)), question).empty())
            continue;
        std::string image = firstExistingFile(styleImageFiles(programFolder, styleFolder, key));
        if (image.empty()) image = standardImageFile(programFolder, key);
        if (getTagText(markup, key) != image) markup = setTagText(markup, key, image);
    }
}

// ---------------------------------------------------------------------------
// Building

void mvButton::buildControls(int mode, int onlyLayer) {
    if (onlyLayer >= 0 && onlyLayer != layer) return;
    parent = page;
    playMode = static_cast<std::uint8_t>(mode);
    retireWidget(markImage);
    // Trying the question starts with no answer, on images that may still
    // show the last one.
    if (playMode) {
        state = notChosen;
        RestoreUserAnswers();
    }
    mvEditable::buildControls(mode, onlyLayer);
    adoptFrame();
}

void mvButton::destroyControls() {
    const bool wasSelected = selected;
    mvEditable::destroyControls();
    selected = wasSelected;
    parent = page;
}

void mvButton::deleted() { parent = page; }

QWidget* mvButton::visibleControl() const { return stateImages[normalImage]; }

void mvButton::destroyVisibleControl() {
    for (ButtonImage*& image : stateImages) retireWidget(image);
    retireWidget(markImage);
}

QRect mvButton::frameBoundsFromTags() const {
    const QPoint at(getTagCoordinate(markup, "buttonLeft", 0), getTagCoordinate(markup, "buttonTop", 0));
    if (const ButtonImage* first = stateImages[normalImage]) return QRect(at, first->size());
    return QRect(at, QSize(buttonKind.frameDefaultWidth, buttonKind.frameDefaultHeight));
}

void mvButton::buildVisibleControl() {
    // A picture or sound found beside the question is kept where it was
    // found, as every other kind keeps its media: the save then takes the
    // relative path from that file, so the button's files follow the
    // question to another folder.
    const std::string question = host->questionFilePath();
    for (const MediaPair& pair : mediaPairsOfKind(MediaBlockKind::button))
        resolveMediaTags(markup, pair.absTag, pair.relTag, question);
    const int type = getTagInt(markup, "buttonType", selectButton);
    // Images made for the other type serve the wrong handlers.
    if (type != buttonType) destroyVisibleControl();
    buttonType = type;
    buildImages();
}

void mvButton::buildImages() {
    const std::vector<std::string_view> keys = imageKeysOfType(buttonType);
    // Images of another type, or of more keys than this type has, go.
    for (std::size_t n = keys.size(); n < stateImages.size(); ++n) retireWidget(stateImages[n]);
    if (keys.empty()) return;
    const std::string question = host->questionFilePath();
    const std::string_view firstKey = keys.front();
    if (resolveMediaPath(getTagText(markup, firstKey), getTagText(markup, relativeKey(firstKey)), question).empty()) {
        const std::string standard = standardImageFile(platform::programFolder(), firstKey);
        if (getTagText(markup, firstKey) != standard) markup = setTagText(markup, firstKey, standard);
    }
    const QPoint at(getTagCoordinate(markup, "buttonLeft", 0), getTagCoordinate(markup, "buttonTop", 0));
    const bool select = buttonType == selectButton;
    QSize size;
    for (std::size_t n = 0; n < keys.size(); ++n) {
        ButtonImage*& image = stateImages[n];
        if (!image) {
            image = new ButtonImage(parent);
            forgetOnDestroy(image);
            // A change of type takes the images away, so they always serve
            // the type they were made for.
            if (select) {
                QObject::connect(image, &ButtonImage::pressed, image, [this] { selectMouseDown(); });
                QObject::connect(image, &ButtonImage::moved, image, [this] { selectMouseMove(); });
                QObject::connect(image, &ButtonImage::released, image, [this] { selectMouseUp(); });
            } else {
                QObject::connect(image, &ButtonImage::pressed, image, [this](int x) { tfMouseDown(x); });
                QObject::connect(image, &ButtonImage::moved, image, [this](int x) { tfMouseMove(x); });
                QObject::connect(image, &ButtonImage::released, image, [this](int x) { tfMouseUp(x); });
            }
        } else if (image->parentWidget() != parent) {
            image->setParent(parent);
        }
        // Loaded again at every build, so a file that went away takes its
        // picture with it.
        image->picture = QPixmap();
        const std::string file =
            resolveMediaPath(getTagText(markup, keys[n]), getTagText(markup, relativeKey(keys[n])), question);
        if (!file.empty()) loadPictureFile(image->picture, file);
        if (n == 0) {
            size = image->picture.size();
            // Only a real change is written, so that building an unchanged
            // button again leaves its markup as it was.
            const std::string width = std::to_string(size.width());
            const std::string height = std::to_string(size.height());
            if (getTag(markup, "buttonWidth") != width) markup = setTag(markup, "buttonWidth", width);
            if (getTag(markup, "buttonHeight") != height) markup = setTag(markup, "buttonHeight", height);
        }
        image->setGeometry(QRect(at, size));
        image->setCursor(Qt::PointingHandCursor);
        // The first image is never hidden while the question is tried: it
        // takes every press, move and release over the button, and the images
        // above it let the pointer through. A press may hide the image the
        // pointer is on (it shows what its release will choose), and the
        // toolkit gives the release to the control that took the press: were
        // that one hidden, the release would reach no one and the answer
        // would stay as it was.
        image->setAttribute(Qt::WA_TransparentForMouseEvents, n != normalImage);
        image->hide();
        image->raise();
        image->update();
    }
    stateImages[normalImage]->show();
    if (!select) halfWidth = halfWidthFor(size.width(), halfWidth);
}

void mvButton::adoptFrame() {
    if (!frame) return;
    frame->setToolTip(platform::fromCp1252(getTagText(markup, "ButtonName")));
    if (frame->property("answerButton").toBool()) return;
    frame->setProperty("answerButton", true);
    // Connected after the family's handlers, so these run once they are done.
    QObject::connect(frame, &DesignFrame::pressed, frame,
                     [this](Qt::MouseButton button, bool, int x, int y) { framePressed(button, x, y); });
    QObject::connect(frame, &DesignFrame::moved, frame, [this](bool, int x, int y) { frameMoved(x, y); });
}

void mvButton::framePressed(Qt::MouseButton button, int X, int Y) {
    if (playMode || !frame) return;
    if (button == Qt::RightButton) {
        // The presets menu instead of a move.
        dragMode = dragIdle;
        resetScreenCursor();
        host->popUpButtonMenu(buttonType, frame->mapToGlobal(QPoint(X, Y)));
        return;
    }
    // A button has no sizing edges: wherever it is pressed, it moves.
    if (dragMode == dragWidth || dragMode == dragHeight) {
        dragMode = dragMoving;
        host->setXYoffsetPriorToDrag(X + frame->x(), Y + frame->y());
        setScreenCursor(Qt::DragMoveCursor);
    }
}

void mvButton::frameMoved(int X, int Y) {
    if (!frame) return;
    frame->setCursor(Qt::PointingHandCursor);
    const QString name = frame->toolTip();
    // At the point the move reached, as the other objects show their names.
    if (!name.isEmpty()) showHint(frame->mapToGlobal(QPoint(X, Y)), name, frame);
}

void mvButton::placeAt(int left, int top) {
    for (ButtonImage* image : stateImages)
        if (image) image->move(left, top);
    if (frame) frame->move(left, top);
}

void mvButton::applyBoundsTag(const std::string& name) {
    if (name != buttonKind.leftTag && name != buttonKind.topTag) return;
    placeAt(getTagCoordinate(markup, "buttonLeft", 0), getTagCoordinate(markup, "buttonTop", 0));
}

void mvButton::raiseVisibleControls() {
    if (stateImages[normalImage]) stateImages[normalImage]->raise();
}

void mvButton::refreshMediaTags() {
    markup = refreshRelativeTags(markup, mediaPairsOfKind(MediaBlockKind::button), host->questionFilePath());
}

// ---------------------------------------------------------------------------
// Editing

void mvButton::changeSetting(const std::string& name, const std::string& value) {
    if (!selected) return;
    if (name == "buttonPop") {
        applyPreset(value);
    } else if (isButtonMarkTag(name)) {
        setTagUndoable(name, normaliseMark(value));
    } else if (name == "buttonStyle") {
        chooseStyle(value);
    } else {
        mvEditable::changeSetting(name, value);
    }
}

void mvButton::setTagsUndoable(const std::vector<std::pair<std::string, std::string>>& tags) {
    bool saved = false;
    for (const auto& [name, value] : tags) {
        if (value.empty() || value == getTag(markup, name)) continue;
        // One snapshot, taken before the first change: a second one at the
        // same step would replace it with a markup already half changed, and
        // undo would stop there.
        if (!saved) saveSnapshot();
        saved = true;
        std::string label = "undefined";
        for (const TagLabel& entry : buttonLabels)
            if (entry.tag == name) label = host->uiText(entry.text);
        host->addHistoryStep(snapshotStep, label);
        markup = setTag(markup, name, value);
    }
}

void mvButton::applyPreset(const std::string& presetName) {
    const auto marks = buttonPresetMarks(presetName);
    if (marks.empty()) return;
    std::vector<std::pair<std::string, std::string>> tags;
    for (const auto& [tag, mark] : marks) tags.emplace_back(tag, mark);
    setTagsUndoable(tags);
    host->inspectorLoadPage('b', markup);
}

void mvButton::chooseStyle(const std::string& value) {
    const std::vector<std::string> items = styleItems();
    // Only an item of the list is a style: anything else stores nothing.
    const std::optional<int> index = checkedStyleIndex(decodeMarkupValue(value), static_cast<int>(items.size()));
    if (!index) return;
    const std::string& item = items[static_cast<std::size_t>(*index)];
    std::vector<std::pair<std::string, std::string>> tags{
        {"buttonStyle", encodeMarkupValue(styleTagValue(*index, item))}};
    if (*index > 0) {
        const std::string programFolder = platform::programFolder();
        const std::string folder = styleFolderOfItem(*index, item);
        // A key the style has no picture for keeps the one it had.
        for (std::string_view key : buttonImageKeys) {
            const std::string image = firstExistingFile(styleImageFiles(programFolder, folder, key));
            if (!image.empty()) tags.emplace_back(key, encodeMarkupValue(image));
        }
    }
    setTagsUndoable(tags);
    destroyControls();
    buildControls(playMode, -1);
}

void mvButton::applyKindSetting(const std::string& name) {
    if (name == "ButtonName") {
        if (frame) frame->setToolTip(platform::fromCp1252(getTagText(markup, "ButtonName")));
    } else if (name == "buttonType") {
        destroyControls();
        buildControls(playMode, -1);
    } else if (isImageKey(name)) {
        // A removed picture leaves no relative path to be found again by;
        // part of the step the removal recorded.
        if (getTagText(markup, name) == noFile) markup = setTag(markup, relativeKey(name), std::string(noFile));
        destroyControls();
        buildControls(playMode, -1);
    } else if (isSoundTag(name)) {
        buildControls(playMode, -1);
    }
}

void mvButton::setBoundsUndoable(const std::string& widthTag, const std::string& width, const std::string& heightTag,
                                 const std::string& height, const std::string& leftTag, const std::string& left,
                                 const std::string& topTag, const std::string& top) {
    if (left == getTag(markup, leftTag) && top == getTag(markup, topTag)) return;
    saveSnapshot();
    host->addHistoryStep(snapshotStep, host->uiText(textButtonDragged));
    markup = setTag(markup, widthTag, width);
    markup = setTag(markup, heightTag, height);
    markup = setTag(markup, leftTag, left);
    markup = setTag(markup, topTag, top);
}

void mvButton::commitBounds() {
    if (playMode || !alive || !selected || !frame) return;
    dragMode = dragIdle;
    resetScreenCursor();
    const QRect bounds = frame->geometry();
    setBoundsUndoable("buttonWidth", std::to_string(bounds.width()), "buttonHeight", std::to_string(bounds.height()),
                      "buttonLeft", std::to_string(bounds.x()), "buttonTop", std::to_string(bounds.y()));
    buildControls(playMode, -1);
}

void mvButton::gotoStep(int n) {
    const bool swaps = std::find(std::begin(undoSteps), std::end(undoSteps), n) != std::end(undoSteps);
    mvEditable::gotoStep(n);
    parent = page;
    // The window's rebuild of the page makes the controls of the markup
    // swapped in.
    if (alive && swaps) destroyControls();
}

// ---------------------------------------------------------------------------
// Trying the question

void mvButton::setImageShown(std::size_t index, bool shown) {
    if (index < stateImages.size() && stateImages[index]) stateImages[index]->setVisible(shown);
}

void mvButton::playSound(const char* tag, const char* relTag) {
    const std::string file = resolveMediaPath(getTagText(markup, tag), getTagText(markup, relTag), host->questionFilePath());
    if (!file.empty() && isMediaFileValid(file)) host->playSoundFile(file);
}

void mvButton::clearKindHover() {
    if (!playMode) return;
    setImageShown(hoverImage, false);
    if (buttonType != trueFalseButton) return;
    setImageShown(falseHover, false);
    setImageShown(falseHoverWhileTrue, false);
    setImageShown(trueHoverWhileFalse, false);
}

void mvButton::selectMouseMove() {
    if (!playMode) return;
    // It stays until the pointer crosses the bare page (clearHover).
    setImageShown(hoverImage, true);
}

void mvButton::selectMouseDown() {
    if (!playMode) return;
    if (state == notChosen && stateImages[chosenImage]) {
        setImageShown(chosenImage, true);
        playSound(selectSound.absTag, selectSound.relTag);
    }
    retireWidget(markImage);
}

void mvButton::selectMouseUp() {
    if (!playMode) return;
    const ButtonTransition next = selectRelease(state);
    state = next.state;
    if (next.call == QueueCall::leave) {
        host->unqueueButtonSelection(this);
        setImageShown(chosenImage, false);
    } else {
        // The window may reset the button chosen longest ago.
        host->queueButtonSelection(this);
    }
}

void mvButton::tfMouseMove(int x) {
    if (!playMode) return;
    setImageShown(hoverImage, true);
    if (!onTrueHalf(x, halfWidth)) {
        setImageShown(falseHover, true);
        if (state == trueChosen) setImageShown(falseHoverWhileTrue, true);
        setImageShown(trueHoverWhileFalse, false);
    } else {
        setImageShown(falseHover, false);
        setImageShown(falseHoverWhileTrue, false);
        if (state == falseChosen) setImageShown(trueHoverWhileFalse, true);
    }
}

void mvButton::tfMouseDown(int x) {
    if (!playMode) return;
    retireWidget(markImage);
    // The press shows what its release will choose; the state changes then.
    const int target = trueFalsePressTarget(state, onTrueHalf(x, halfWidth));
    setImageShown(trueImage, target == trueChosen);
    setImageShown(falseImage, target == falseChosen);
    setImageShown(falseHoverWhileTrue, false);
    setImageShown(trueHoverWhileFalse, false);
    if (target == trueChosen) playSound(trueSound.absTag, trueSound.relTag);
    if (target == falseChosen) playSound(falseSound.absTag, falseSound.relTag);
}

void mvButton::tfMouseUp(int x) {
    if (!playMode) return;
    const ButtonTransition next = trueFalseRelease(state, onTrueHalf(x, halfWidth));
    state = next.state;
    if (next.call == QueueCall::leave)
        host->unqueueButtonSelection(this);
    else
        host->queueButtonSelection(this);
    setImageShown(trueImage, state == trueChosen);
    setImageShown(falseImage, state == falseChosen);
    setImageShown(falseHoverWhileTrue, false);
    setImageShown(trueHoverWhileFalse, false);
}

void mvButton::MarkAnswer(std::int64_t& score, std::int64_t& maximum, std::int64_t& minimum, std::string& report) {
    if (!playMode || !stateImages[normalImage]) return;
    const std::optional<ButtonOutcome> outcome = buttonOutcome(buttonType, state, readButtonMarks(markup));
    if (!outcome) return;
    maximum += outcome->best;
    minimum += outcome->worst;
    score += outcome->score;
    report += buttonReport(buttonType, getTagText(markup, "ButtonName"), getTagText(markup, "buttonResultsText"),
                           *outcome, [this](int n) { return host->uiText(n); });
    // A button left unchosen gets no mark.
    if (state == notChosen) return;
    if (!markImage) {
        markImage = new ButtonImage(parent);
        forgetOnDestroy(markImage);
        // It lies over the button's corner: a press there is the button's.
        markImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    markImage->picture = earnsTick(*outcome) ? host->tickPicture() : host->crossPicture();
    const QRect first = stateImages[normalImage]->geometry();
    const QSize size = markImage->picture.size();
    markImage->setGeometry(first.x() + first.width() - 15, first.y() + first.height() + 5 - size.height(),
                           size.width(), size.height());
    markImage->show();
    markImage->raise();
    markImage->update();
}

void mvButton::ShowAnswers() {
    if (!playMode) return;
    for (std::size_t n = hoverImage; n < stateImages.size(); ++n) setImageShown(n, false);
    const int answer = shownAnswer(buttonType, readButtonMarks(markup));
    if (buttonType == selectButton) {
        setImageShown(chosenImage, answer == chosen);
    } else if (buttonType == trueFalseButton) {
        setImageShown(trueImage, answer == trueChosen);
        setImageShown(falseImage, answer == falseChosen);
    }
}

void mvButton::RestoreUserAnswers() {
    if (buttonType == selectButton) {
        setImageShown(chosenImage, state != notChosen);
    } else if (buttonType == trueFalseButton) {
        if (state != notChosen && state != trueChosen && state != falseChosen) return;
        setImageShown(trueImage, state == trueChosen);
        setImageShown(falseImage, state == falseChosen);
        setImageShown(falseHoverWhileTrue, false);
        setImageShown(trueHoverWhileFalse, false);
    }
}

void mvButton::ResetQuestion() {
    if (!playMode) return;
    state = notChosen;
    for (std::size_t n = hoverImage; n < stateImages.size(); ++n) setImageShown(n, false);
    retireWidget(markImage);
}
