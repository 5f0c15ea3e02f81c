// The question window's page: its size and colour from the settings, the
// objects built onto it layer by layer, and the contents of feedback boxes.
#include "ChildWin.h"

#include <QLayout>
#include <QMdiSubWindow>
#include <QPainter>
#include <algorithm>
#include <type_traits>
#include <vector>

#include "editor/editorShell.h"
#include "objectTables.h"
#include "objects/DesignFrame.h"
#include "objects/Mvbackground.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvfield.h"
#include "objects/Mvpicture.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "objects/Mvvideo.h"
#include "platform/Colours.h"
#include "shared/Mvutils.h"
#include "shared/colours.h"

void TMDIChild::setOuterSize(int width, int height) {
    // The window cannot be made smaller than its design minimum.
    const int outerW = std::max(width, 620);
    const int outerH = std::max(height, 440);
    setFixedSize(outerW - 6, outerH - 25);
    if (auto* frame = subWindow()) {
        frame->adjustSize();
        // A shown window that changes size is laid out and painted whole at
        // once, not only where it stood before.
        if (QLayout* layout = frame->layout()) layout->activate();
        update();
    }
}

int TMDIChild::outerWidth() const { return width() + 6; }

int TMDIChild::outerHeight() const { return height() + 25; }

void TMDIChild::applySettings() {
    const int windowSize = getTagInt(settingsMarkup, "windowSize", 1);
    if (windowSize == 1)
        setOuterSize(800, 554);
    else if (windowSize == 2)
        setOuterSize(1024, 722);
    else
        setOuterSize(640, 434);
    // A colour the class library would not know leaves the page white
    // instead of stopping the load half-way.
    std::uint32_t bgr = 0xFFFFFF;
    if (!colourFromText(getTag(settingsMarkup, "bgColour"), bgr)) bgr = 0xFFFFFF;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::colourFromBgr(bgr));
    setPalette(pal);
    if (background) showQuestionPage(settingsMarkup + background->writeMarkup());
    loadTickCrossImages();
    // Found now rather than when the question is first tried, so that a save
    // before that still knows where the sound is.
    resolveQuestionAudio();
    xSnap = getTagInt(settingsMarkup, "xSnap", 0);
    ySnap = getTagInt(settingsMarkup, "ySnap", 0);
    // Drawn once the new size and steps are known, so it never shows the old ones.
    if (shell.gridShown()) drawGrid();
}

void TMDIChild::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!background) return;
    QPainter painter(this);
    background->paint(painter);
}

template <class Visit>
void TMDIChild::inStackingOrder(Visit&& visit) {
    for (int layer = 9; layer >= 0; --layer)
        eachOf([&](auto* object) { visit(object, layer); }, pictureSlots, shapeSlots, buttonSlots, textSlots);
    eachOf([&](auto* object) { visit(object, -1); }, dragSlots, fieldSlots, videoSlots, feedbackSlots);
}

void TMDIChild::arrangeLayers() {
    // What is built later lies on top: the background, then layers 9 down
    // to 0 (pictures, shapes, buttons, texts within a layer), then drag
    // items, answer fields and videos, then feedback boxes.
    const mvObject::SharedPictures pictures;
    std::unordered_map<const mvObject*, std::string> owners;
    eachOf([&owners](const mvObject* object) { owners.emplace(object, getTag(object->markup, "feedback")); },
           pictureSlots, shapeSlots, textSlots, videoSlots);
    const auto previousOwners = std::exchange(feedbackOwners, &owners);
    if (background) background->buildControls(static_cast<std::uint8_t>(playMode));
    inStackingOrder([&](auto* object, int layer) {
        using Kind = std::remove_pointer_t<decltype(object)>;
        if constexpr (std::is_same_v<Kind, mvButton>) {
            object->buildControls(playMode, layer);
        } else if constexpr (std::is_same_v<Kind, mvDrag> || std::is_same_v<Kind, mvField>) {
            object->buildControls(playMode);
        } else if constexpr (std::is_same_v<Kind, mvVideo>) {
            object->buildOn(playMode, "0", this);
        } else if constexpr (std::is_same_v<Kind, mvFeedback>) {
            // While the question is tried a box shows only once it is marked.
            if (playMode == 1)
                object->destroyControls();
            else
                object->buildControls(playMode);
        } else {
            object->buildOn(playMode, layer, "0", this);
        }
    });
    feedbackOwners = previousOwners;
    stackingDisturbed = false;
    // Built in stored order, the selection comes to front again: whatever
    // asked for the page to be built (a new layer, a copy made, a deletion)
    // leaves what is selected in sight.
    keepSelectionInFront();
}

std::vector<mvEditable*> TMDIChild::selectionInStackingOrder() {
    std::vector<mvEditable*> chosen;
    inStackingOrder([&chosen](mvEditable* object, int layer) {
        if (object->selected && object->frame && (layer < 0 || object->layer == layer)) chosen.push_back(object);
    });
    return chosen;
}

void TMDIChild::broughtToFront() {
    // While the page is stacked, the stacking decides.
    if (rebuildingPage()) return;
    stackingDisturbed = true;
    // Each selected object came to front when it was selected or built; a
    // later one may lie over one the stored order puts above it.
    const std::vector<mvEditable*> chosen = selectionInStackingOrder();
    const auto misplaced = [](const mvEditable* lower, const mvEditable* upper) {
        const QWidget* page = lower->frame->parentWidget();
        return page == upper->frame->parentWidget() &&
               page->children().indexOf(lower->frame) > page->children().indexOf(upper->frame);
    };
    if (std::adjacent_find(chosen.begin(), chosen.end(), misplaced) != chosen.end()) keepSelectionInFront();
}

void TMDIChild::keepSelectionInFront() {
    for (mvEditable* object : selectionInStackingOrder()) {
        object->bringToFront();
        stackingDisturbed = true;
    }
}

void TMDIChild::stackOnceShown() {
    stackingDisturbed = true;
    showStoredStacking();
}

void TMDIChild::showStoredStacking() {
    if (!stackingDisturbed) return;
    // What stays selected stays in front, in stored order.
    arrangeLayers();
    // Built again, each selected object loaded its kind's page: the page
    // shown is that of the one selected last.
    showLatestSelectedPage();
}

// ---------------------------------------------------------------------------
// Feedback boxes and their contents

void TMDIChild::placeFeedbackContents(const std::string& id, QWidget* panel) {
    // An object known to lie elsewhere is passed by; any other decides itself.
    const auto mayLieIn = [&](const mvObject* object) {
        if (!feedbackOwners) return true;
        const auto owner = feedbackOwners->find(object);
        return owner == feedbackOwners->end() || owner->second == id;
    };
    // Layers 9 down to 0: pictures, shapes, texts; then videos.
    for (int layer = 9; layer >= 0; --layer)
        eachOf([&](auto* object) {
            if (mayLieIn(object)) object->buildOn(playMode, layer, id, panel);
        }, pictureSlots, shapeSlots, textSlots);
    eachObject(videoSlots, [&](mvVideo* video) {
        if (mayLieIn(video)) video->buildOn(playMode, id, panel);
    });
}

void TMDIChild::keepFeedbackOnTop() {
    // While the page is arranged the boxes are built last, above the rest.
    if (feedbackOwners) return;
    eachObject(feedbackSlots, [](mvFeedback* box) {
        if (box->panel) box->panel->raise();
        if (box->frame) box->frame->raise();
    });
}

void TMDIChild::releaseFeedbackContents(const std::string& id) {
    eachOf([&](auto* object) {
        if (getTag(object->markup, "feedback") == id) object->destroyControls();
    }, pictureSlots, shapeSlots, textSlots, videoSlots);
}

void TMDIChild::deleteFeedbackContents(const std::string& id) {
    eachOf([&](auto* object) {
        if (getTag(object->markup, "feedback") == id) object->deleteObject();
    }, pictureSlots, shapeSlots, textSlots, videoSlots);
}

void TMDIChild::deselectFeedbackContents(const std::string& id) {
    eachOf([&](auto* object) {
        if (getTag(object->markup, "feedback") == id) object->setSelected(false);
    }, pictureSlots, shapeSlots, textSlots, videoSlots);
}

