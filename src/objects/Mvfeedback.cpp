#include "Mvfeedback.h"

#include <vector>

#include "../platform/Colours.h"
#include "../shared/Mvutils.h"
#include "../shared/mediaPairs.h"
#include "../shared/colours.h"
#include "DesignFrame.h"
#include "QuestionHost.h"

// ---------------------------------------------------------------------------
// FeedbackPanel

namespace {

// A new box's colour, kept by a panel whose colour text cannot be read.
const QColor newBoxColour(0xFF, 0xF8, 0xDC);

}  // namespace

FeedbackPanel::FeedbackPanel(QWidget* parent) : DesignPanel(parent) {
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setColour(newBoxColour);
}

void FeedbackPanel::setBorderStyle(int style) {
    switch (style) {
    case 0:
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    case 1:
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    case 2:
        setFrameStyle(QFrame::Box | QFrame::Plain);
        break;
    case 3:
        setFrameStyle(QFrame::NoFrame | QFrame::Plain);
        break;
    default:
        break;
    }
}

void FeedbackPanel::setColour(const QColor& colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    // A single-line border is drawn in black whatever the box's colour.
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
}

QColor FeedbackPanel::colour() const { return palette().color(QPalette::Window); }

void FeedbackPanel::hovering(QPoint at) { setCursor(gestureCursor(pressZone(at.x(), at.y(), width(), height()))); }

// ---------------------------------------------------------------------------
// mvFeedback

namespace {

// History labels of the inspector's edits.
constexpr TagLabel feedbackEditLabels[] = {
    {"FeedbackLeft", 130},      {"FeedbackTop", 130},        {"FeedbackWidth", 131},
    {"FeedbackHeight", 131},    {"FeedbackLockPosition", 132}, {"FeedbackColor", 133},
    {"FeedbackName", 134},      {"FeedbackStyle", 135},      {"FeedbackCriteria", 136},
    {"FeedbackAudioAbs", 137},  {"FeedbackScoreMatch", 138}, {"FeedbackScoreMax", 139},
    {"FeedbackScoreMin", 140},
};

// A move or a resize by the mouse (or the arrow keys) has labels of its own;
// the shared editing finds them under the left and width tags.
constexpr TagLabel feedbackGestureLabels[] = {
    {"FeedbackLeft", 142},
    {"FeedbackWidth", 141},
};

constexpr EditableKind feedbackKind{
    .blockElement = "mvFeedback",
    .idWord = "Feedback",
    .nameTag = "FeedbackName",
    .nameText = 129,
    .leftTag = "FeedbackLeft",
    .topTag = "FeedbackTop",
    .widthTag = "FeedbackWidth",
    .heightTag = "FeedbackHeight",
    .lockTag = "FeedbackLockPosition",
    .lockWarning = "lock1",
    .layerTag = "",
    .page = 'y',
    .onFeedbackBoxes = false,
    .labels = feedbackGestureLabels,
    .lookTags = {},
    .defaultWidth = 20,
    .defaultHeight = 20,
    // The outline of a box stored without its size is drawn for this size.
    .frameDefaultWidth = 200,
    .frameDefaultHeight = 200,
    // The outline is the one pixel around the panel and no more: what the
    // box holds, its clips among them, lies under no part of it.
    .frameRing = 1,
};

constexpr const char* audioAbsTag = "FeedbackAudioAbs";
constexpr const char* audioRelTag = "FeedbackAudioRel";
constexpr const char* showTag = "FeedbackShow";

bool isScoreTag(const std::string& name) {
    return name == "FeedbackScoreMatch" || name == "FeedbackScoreMax" || name == "FeedbackScoreMin";
}

std::string number(int value) { return std::to_string(value); }

}  // namespace

mvFeedback::mvFeedback(QuestionHost& window, QWidget* parentWidget, int mode, int step, const std::string& text,
                       bool isSelected)
    : mvEditable(feedbackKind, window, parentWidget, mode, step, text, isSelected), page(parentWidget) {}

mvFeedback::~mvFeedback() {
    if (panel) {
        panel->disconnect();
        delete panel;
    }
}

mvFeedback* mvFeedback::createNew(QuestionHost& window, QWidget* parent, int mode, int step) {
    auto* box = new mvFeedback(window, parent, mode, step, std::string(), false);
    box->startFromTemplate(templateMarkup, false);
    // Built again as a box builds itself: its outline passes the mouse on.
    box->buildControls(mode);
    if (box->frame)
        zoomInHighlight(box->frame->x(), box->frame->y(), box->frame->width(), box->frame->height(), box->parent);
    return box;
}

std::string mvFeedback::id() const { return getTag(markup, "id"); }

FeedbackCandidate mvFeedback::markingCandidate() const { return {alive, readFeedbackCriteria(markup)}; }

void mvFeedback::buildControls(int mode) {
    // A deletion or an undo past the box's creation took it off the page;
    // the page is still where it belongs.
    if (!parent) parent = page;
    playMode = static_cast<std::uint8_t>(mode);
    if (!alive) return;
    if (!playMode && getTag(markup, showTag) == "0") {
        destroyControls();
        return;
    }
    mvEditable::buildControls(mode, -1);
    // The outline only shows the box; the panel and the objects on it keep
    // the mouse.
    if (frame) frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (playMode && soundPath != noFile) host->playSoundFile(soundPath);
    if (panel) host->placeFeedbackContents(id(), panel);
}

void mvFeedback::destroyControls() {
    destroyVisibleControl();
    retireWidget(frame);
}

void mvFeedback::buildVisibleControl() {
    resolveAudio();
    if (!panel) {
        panel = new FeedbackPanel(parent);
        forgetOnDestroy(panel);
        takeMouseFrom(panel);
    } else if (panel->parentWidget() != parent) {
        panel->setParent(parent);
    }
    panel->setGeometry(getTagCoordinate(markup, "FeedbackLeft", 0), getTagCoordinate(markup, "FeedbackTop", 0),
                       getTagCoordinate(markup, "FeedbackWidth", feedbackKind.defaultWidth),
                       getTagCoordinate(markup, "FeedbackHeight", feedbackKind.defaultHeight));
    // A colour we cannot read leaves the panel's colour as it was.
    std::uint32_t bgr = 0;
    if (colourFromText(getTag(markup, "FeedbackColor"), bgr)) panel->setColour(platform::colourFromBgr(bgr));
    panel->setBorderStyle(getTagInt(markup, "FeedbackStyle", 0));
    panel->setDesigning(!playMode);
    panel->show();
    panel->raise();
}

void mvFeedback::destroyVisibleControl() {
    // The objects' controls go before the panel they are built on.
    host->releaseFeedbackContents(id());
    retireWidget(panel);
}

QWidget* mvFeedback::visibleControl() const { return panel; }

QRect mvFeedback::frameBoundsFromTags() const {
    return QRect(getTagCoordinate(markup, "FeedbackLeft", 0) - 1, getTagCoordinate(markup, "FeedbackTop", 0) - 1,
                 getTagCoordinate(markup, "FeedbackWidth", feedbackKind.frameDefaultWidth) + 2,
                 getTagCoordinate(markup, "FeedbackHeight", feedbackKind.frameDefaultHeight) + 2);
}

QRect mvFeedback::referenceBounds() const { return panel ? panel->geometry() : QRect(); }

void mvFeedback::placeAt(int left, int top) {
    if (panel) panel->move(left, top);
    if (frame) frame->move(left - 1, top - 1);
}

void mvFeedback::applyBoundsTag(const std::string& name) {
    const bool horizontal = name == feedbackKind.leftTag || name == feedbackKind.widthTag;
    const bool position = name == feedbackKind.leftTag || name == feedbackKind.topTag;
    const int fallback = position ? 0 : horizontal ? feedbackKind.defaultWidth : feedbackKind.defaultHeight;
    const int value = getTagCoordinate(markup, name, fallback);
    // The outline lies one pixel outside the panel on every side.
    const auto apply = [&](QWidget* widget, int outside) {
        if (!widget) return;
        QRect bounds = widget->geometry();
        if (position && horizontal)
            bounds.moveLeft(value - outside);
        else if (position)
            bounds.moveTop(value - outside);
        else if (horizontal)
            bounds.setWidth(value + 2 * outside);
        else
            bounds.setHeight(value + 2 * outside);
        widget->setGeometry(bounds);
    };
    apply(panel, 0);
    apply(frame, 1);
}

QSize mvFeedback::liveSize() const { return panel ? panel->size() : QSize(); }

void mvFeedback::resizeLive(int width, int height) {
    // The panel follows the gesture at once, and the outline with it.
    if (panel) panel->resize(width, height);
    if (frame) frame->resize(width + 2, height + 2);
}

void mvFeedback::selectionChanging(bool flag) {
    if (flag && !selected) host->deselectFeedbackContents(id());
    if (frame) return;
    // A box hidden in design is selected through the feedback list: the
    // inspector shows its page all the same.
    if (flag && !selected) host->inspectorShowPage(feedbackKind.page);
    if (flag)
        refreshInspector();
    else
        host->inspectorClearPage(feedbackKind.page);
}

void mvFeedback::selectionChanged(bool) {
    if (frame && selected) host->refreshFeedbackList();
}

void mvFeedback::deleted() {
    // Kept for undo with the box, as one deletion.
    host->deleteFeedbackContents(id());
}

void mvFeedback::refreshMediaTags() {
    markup = refreshRelativeTags(markup, mediaPairsOfKind(MediaBlockKind::feedback), host->questionFilePath());
}

void mvFeedback::resolveAudio() {
    soundPath = std::string(noFile);
    const std::string found = resolveMediaTags(markup, audioAbsTag, audioRelTag, host->questionFilePath());
    if (!found.empty() && isMediaFileValid(found)) soundPath = found;
}

void mvFeedback::refreshInspector() { host->inspectorLoadPage(feedbackKind.page, markup); }

void mvFeedback::setTagUndoable(const std::string& name, const std::string& value) {
    if (value.empty() || value == getTag(markup, name)) return;
    // Showing or hiding a box in design is how the author reaches it, not a
    // change to the question.
    if (name == showTag) {
        markup = setTag(markup, name, value);
        return;
    }
    std::string label = "undefined";
    for (const TagLabel& entry : feedbackEditLabels)
        if (entry.tag == name) label = host->uiText(entry.text);
    saveSnapshot();
    host->addHistoryStep(snapshotStep, label);
    markup = setTag(markup, name, value);
}

void mvFeedback::changeSetting(const std::string& name, const std::string& value) {
    if (!selected) return;
    if (frame) {
        // The arrow keys have moved the panel; their release stores where,
        // as a step of the box's own, and the page shows it.
        const bool across = name == "arrowLeft" || name == "arrowRight";
        if (across || name == "arrowUp" || name == "arrowDown") {
            const QRect bounds = referenceBounds();
            setTagUndoable(std::string(across ? feedbackKind.leftTag : feedbackKind.topTag),
                           number(across ? bounds.x() : bounds.y()));
            refreshInspector();
        }
    }
    if (isScoreTag(name)) {
        setTagUndoable(name, feedbackScoreText(value));
        return;
    }
    // A setting the box does not hold is none of its business.
    if (getTag(markup, name).empty()) return;
    setTagUndoable(name, value);
    applySetting(name, value);
}

void mvFeedback::applySetting(const std::string& name, const std::string& value) {
    if (name == feedbackKind.leftTag || name == feedbackKind.topTag || name == feedbackKind.widthTag ||
        name == feedbackKind.heightTag) {
        applyBoundsTag(name);
        refreshInspector();
    } else if (name == feedbackKind.lockTag) {
        locked = getTagInt(markup, feedbackKind.lockTag, 0);
    } else if (name == audioAbsTag) {
        resolveAudio();
        host->refreshFeedbackList();
        refreshInspector();
    } else if (name == "FeedbackName") {
        host->refreshFeedbackList();
    } else if (name == "FeedbackColor" || name == "FeedbackStyle") {
        buildControls(playMode);
    } else if (name == showTag) {
        if (value == "1") setSelected(true);
        // Builds a shown box, takes a hidden one off the page.
        buildControls(playMode);
        host->refreshFeedbackList();
        host->inspectorShowPage(feedbackKind.page);
    }
}

bool mvFeedback::showIfCriteriaMet(std::int64_t score, std::int64_t minimum, std::int64_t maximum, bool lastResort,
                                   bool alreadyShown, bool showAll) {
    const FeedbackCandidate box = markingCandidate();
    if (!feedbackBoxShows(box.alive, box.criteria, {score, minimum, maximum}, lastResort, alreadyShown, showAll))
        return false;
    buildControls(1);
    return true;
}

void showMarkedFeedback(std::span<mvFeedback* const> boxes, const MarkedScore& marked, bool showAll) {
    std::vector<FeedbackCandidate> candidates;
    candidates.reserve(boxes.size());
    for (mvFeedback* box : boxes) {
        if (box) box->destroyControls();
        candidates.push_back(box ? box->markingCandidate() : FeedbackCandidate{});
    }
    const std::vector<bool> chosen = chooseFeedbackBoxes(candidates, marked, showAll);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (chosen[i]) boxes[i]->buildControls(1);
}
