#include "Mvvideo.h"

#include <QPainter>

#include "../platform/Texts.h"
#include "../platform/VideoDevice.h"
#include "../shared/Mvutils.h"
#include "../shared/mediaPairs.h"
#include "DesignFrame.h"
#include "QuestionHost.h"

// ---------------------------------------------------------------------------
// VideoPanel

VideoPanel::VideoPanel(QWidget* parent) : DesignPanel(parent) {
    setAutoFillBackground(true);
    // The system's own colour for what lies behind everything.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Dark));
    setPalette(colours);
}

void VideoPanel::setContent(QWidget* content) {
    shown = content;
    if (shown) {
        shown->setParent(this);
        placeContent();
        shown->show();
    }
}

void VideoPanel::setCaption(const QString& caption) {
    if (text == caption) return;
    text = caption;
    update();
}

void VideoPanel::setMissingClip(const std::string& file) {
    if (missing == file) return;
    missing = file;
    // The sign lies on the page as a picture's does, with no panel behind it.
    setAutoFillBackground(missing.empty());
    update();
}

void VideoPanel::placeContent() {
    if (shown) shown->setGeometry(rect().adjusted(1, 1, -1, -1));
}

void VideoPanel::paintEvent(QPaintEvent*) {
    if (!missing.empty()) {
        QPainter painter(this);
        mvObject::drawUnreadablePicture(painter, rect(), missing);
        return;
    }
    if (text.isEmpty()) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::BrightText));
    painter.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWrapAnywhere, text);
}

void VideoPanel::resizeEvent(QResizeEvent*) { placeContent(); }

// ---------------------------------------------------------------------------
// mvVideo

namespace {

// History labels, stored as these words whatever the interface language.
constexpr TagLabel videoLabels[] = {
    {"VideoLeft", 0, "Move Video"},
    {"VideoTop", 0, "Move Video"},
    {"VideoWidth", 0, "Resize Video"},
    {"VideoHeight", 0, "Resize Video"},
    {"videoFilePathAbs", 0, "Import Video"},
    {"videoShowControls", 0, "Show Video Controls Change"},
    {"videoStretch", 0, "Video Stretch Change"},
    {"videoAutoStart", 0, "Video Start Automatically Change"},
    {"VideoLockPosition", 0, "Video Lock Change"},
};

constexpr EditableKind videoKind{
    .blockElement = "mvVideo",
    .idWord = "Video",
    .nameTag = "VideoName",
    .nameText = 225,
    .leftTag = "VideoLeft",
    .topTag = "VideoTop",
    .widthTag = "VideoWidth",
    .heightTag = "VideoHeight",
    .lockTag = "VideoLockPosition",
    .lockWarning = "lock8",
    .layerTag = "",
    .page = 'v',
    .onFeedbackBoxes = true,
    .labels = videoLabels,
    .lookTags = {},
    .defaultWidth = 200,
    .defaultHeight = 200,
    .frameDefaultWidth = 200,
    .frameDefaultHeight = 200,
    // The clip decides the size; the mouse only moves the video.
    .resizeEdges = ResizeEdges::none,
    // The frame is only the margin around the panel, so that the clip's
    // picture and play bar lie under no part of it; the panel takes the
    // mouse for the video inside it.
    .frameRing = 10,
};

constexpr MediaPair clipPair{"videoFilePathAbs", "videoFilePathRel"};

// The frame lies this far outside the panel on every side.
constexpr int frameMargin = videoKind.frameRing;
// The panel is this much larger than the clip it shows.
constexpr int panelBorder = 2;

QRect frameAround(const QRect& panelBounds) {
    return panelBounds.adjusted(-frameMargin, -frameMargin, frameMargin, frameMargin);
}

}  // namespace

mvVideo::mvVideo(QuestionHost& window, QWidget* parent, int playMode, int step, const std::string& markup,
                 bool selected)
    : mvEditable(videoKind, window, parent, playMode, step, markup, selected) {}

mvVideo::~mvVideo() {
    // The device's widget lies on the panel: the device goes first.
    device.reset();
    if (panel) {
        panel->disconnect();
        delete panel;
    }
}

mvVideo* mvVideo::createNew(QuestionHost& window, QWidget* parent, int playMode, int step) {
    auto* video = new mvVideo(window, parent, playMode, step, std::string(), false);
    video->startFromTemplate(templateMarkup, false);
    return video;
}

void mvVideo::buildControls(int mode) { mvEditable::buildControls(mode, -1); }

void mvVideo::buildOn(int mode, const std::string& feedbackId, QWidget* container) {
    mvEditable::buildOn(mode, -1, feedbackId, container);
}

QWidget* mvVideo::visibleControl() const { return panel; }

QRect mvVideo::panelBoundsFromTags() const {
    return QRect(getTagCoordinate(markup, videoKind.leftTag, 0), getTagCoordinate(markup, videoKind.topTag, 0),
                 getTagCoordinate(markup, videoKind.widthTag, videoKind.defaultWidth),
                 getTagCoordinate(markup, videoKind.heightTag, videoKind.defaultHeight));
}

QRect mvVideo::frameBoundsFromTags() const { return frameAround(panelBoundsFromTags()); }

// Gestures and the stored bounds are the panel's.
QRect mvVideo::referenceBounds() const { return panel ? panel->geometry() : QRect(); }

// The band catches the video by its frame.
QRect mvVideo::bandBounds() const { return frame ? frame->geometry() : QRect(); }

void mvVideo::placeAt(int left, int top) {
    if (panel) panel->move(left, top);
    if (frame) frame->move(left - frameMargin, top - frameMargin);
}

void mvVideo::applyBoundsTag(const std::string&) { placePanel(); }

void mvVideo::placePanel() {
    const QRect bounds = panelBoundsFromTags();
    if (panel) {
        panel->setGeometry(bounds);
        panel->placeContent();
    }
    if (frame) frame->setGeometry(frameAround(bounds));
}

bool mvVideo::controlsShown() const { return getTagInt(markup, "videoShowControls", 0) == 1; }

void mvVideo::buildVisibleControl() {
    if (!panel) {
        panel = new VideoPanel(parent);
        forgetOnDestroy(panel);
        takeMouseFrom(panel);
    } else if (panel->parentWidget() != parent) {
        panel->setParent(parent);
    }
    panel->setDesigning(!playMode);

    // Found beside a moved question, the file is remembered where it was
    // found (no undo step: finding a file again is no edit).
    const std::string clip = resolveMediaTags(markup, clipPair.absTag, clipPair.relTag, host->questionFilePath());
    const bool playable = !clip.empty() && isMediaFileValid(clip);
    // Undo and redo may bring back another file than the one playing (or
    // none): the clip playing goes, so that its size never reaches the
    // settings that came back, and the file named now is opened instead.
    if (device && (!playable || deviceFile != clip)) closeDevice();
    // A failure belongs to the file that failed.
    if (openFailed && failedFile != clip) openFailed = false;

    const bool flash = playable && lowerExtension(clip) == ".swf";
    panel->setCaption(flash ? platform::fromStoredPath(fileNameOfPath(clip)) : QString());
    // The clip's size reaches the settings when the clip is opened and when
    // the player tells it; a later build of the same clip (Undo and Redo
    // among them) keeps the size its settings hold.
    const bool opening = playable && !flash && !device && !openFailed;
    if (opening) openDevice(clip);
    if (device) {
        device->setControlBarVisible(controlsShown());
        if (opening) applyClipSize();
    }
    showWhetherClipIsMissing();
    placePanel();
    panel->show();
    panel->raise();

    if (!device) return;
    device->seekToStart();
    if (!playMode)
        device->stop();
    else if (getTagInt(markup, "videoAutoStart", 1) == 1 || !controlsShown())
        // A clip without its controls could never be started otherwise.
        device->play();
}

void mvVideo::destroyVisibleControl() {
    closeDevice();
    retireWidget(panel);
}

void mvVideo::openDevice(const std::string& file) {
    device = platform::makeVideoDevice(panel);
    deviceFile = file;
    device->setSizeHandler([this](int width, int height) { clipSizeArrived(width, height); });
    device->setFailureHandler([this] { refuseClip(); });
    panel->setContent(device->widget());
    if (!device->open(file)) refuseClip();
}

void mvVideo::closeDevice() {
    if (!device) return;
    device->close();
    device.reset();
    deviceFile.clear();
    if (panel) panel->setContent(nullptr);
}

void mvVideo::refuseClip() {
    const std::string file = deviceFile;
    closeDevice();
    openFailed = true;
    failedFile = file;
    showWhetherClipIsMissing();
    host->warnAuthor(textCannotOpen, file);
}

void mvVideo::showWhetherClipIsMissing() {
    if (!panel) return;
    // A Flash movie shows its name instead; while the question is tried
    // nothing shows for a missing clip.
    const std::string file = getTagText(markup, clipPair.absTag);
    const bool missing = !playMode && !device && panel->caption().isEmpty() && file != noFile;
    panel->setMissingClip(missing ? file : std::string());
}

void mvVideo::clipSizeArrived(int width, int height) {
    clipSize = QSize(width, height);
    clipSizeFile = deviceFile;
    applyClipSize();
    placePanel();
    if (selected) {
        host->inspectorShowValue(std::string(videoKind.widthTag), getTagInt(markup, videoKind.widthTag, 0));
        host->inspectorShowValue(std::string(videoKind.heightTag), getTagInt(markup, videoKind.heightTag, 0));
    }
}

void mvVideo::applyClipSize() {
    if (!device || !clipSize || clipSizeFile != deviceFile) return;
    const int bar = controlsShown() ? device->controlBarHeight() : 0;
    setSizeTag("VideoWidth", clipSize->width() + panelBorder);
    setSizeTag("VideoHeight", clipSize->height() + panelBorder + bar);
}

void mvVideo::setSizeTag(const char* tag, int value) {
    // Only a real change is written, so that building an unchanged video
    // again leaves its settings exactly as they were.
    const std::string text = std::to_string(value);
    if (getTag(markup, tag) != text) markup = setTag(markup, tag, text);
}

bool mvVideo::takePress(Qt::MouseButton, int, int) {
    const auto now = clock();
    if (lastClickTime && isDoubleClick(now - *lastClickTime)) {
        // The second press leaves the time of the first: a third press soon
        // after opens the import again.
        host->inspectorLoadVideoClick();
        return true;
    }
    lastClickTime = now;
    return false;
}

void mvVideo::rebuildAfresh() {
    closeDevice();
    retireWidget(panel);
    buildControls(playMode);
}

void mvVideo::applyKindSetting(const std::string& name) {
    if (name == "videoShowControls") {
        rebuildAfresh();
        setSelected(true);
    } else if (name == clipPair.absTag) {
        // Another file: whatever failed before may be tried again.
        openFailed = false;
        rebuildAfresh();
    }
}

void mvVideo::refreshMediaTags() {
    markup = refreshRelativeTags(markup, mediaPairsOfKind(MediaBlockKind::video), host->questionFilePath());
}
