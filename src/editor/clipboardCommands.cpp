// The editor's clipboard: copying, cutting, pasting and duplicating blocks of
// objects, and selecting everything on the page. The clipboard is the main
// window's text, shared by every question window, so a copy made in one
// question pastes into another.
#include <QAction>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ChildWin.h"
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
#include "objects/clipboardRules.h"
#include "shared/Mvutils.h"

namespace {

// History labels of the four commands.
constexpr int labelCopy = 31;
constexpr int labelPaste = 32;
constexpr int labelCut = 33;
constexpr int labelDuplicate = 34;

// What the feedback tag of an object on the page holds.
constexpr std::string_view onThePage = "0";

// Hands f the window's table of the kind whose blocks use this element.
template <class Window, class F>
void withTableOf(Window& window, std::string_view element, F&& f) {
    if (element == pastedButtons.element) f(window.buttonSlots);
    else if (element == pastedPictures.element) f(window.pictureSlots);
    else if (element == pastedShapes.element) f(window.shapeSlots);
    else if (element == pastedTexts.element) f(window.textSlots);
    else if (element == pastedFields.element) f(window.fieldSlots);
    else if (element == pastedDrags.element) f(window.dragSlots);
    else if (element == pastedFeedback.element) f(window.feedbackSlots);
    else if (element == pastedVideos.element) f(window.videoSlots);
}

// Where every object of a table stands, in slot order, deleted ones
// included: a copy is moved off any of them.
template <class T, size_t N>
std::vector<PagePosition> positionsIn(const std::array<T*, N>& table, const ClipboardKind& kind) {
    std::vector<PagePosition> positions;
    for (const T* object : table)
        if (object) positions.push_back(positionOf(object->markup, kind));
    return positions;
}

// Copy's part of Copy and Cut: the selected objects' blocks replace the
// clipboard, unless nothing is selected.
void copySelection(TMDIChild& window, EditorShell& shell) {
    const std::string copied = window.selectionMarkup();
    if (copied.empty()) return;
    shell.setClipboardMarkup(copied);
    window.Paste->setEnabled(true);
}

}  // namespace

// ---------------------------------------------------------------------------
// The commands. While a text is typed in place they belong to its editor;
// otherwise each is one undo step, also when nothing comes of it.

void TMDIChild::CopyClick() {
    if (textEditState() == 2) return;
    recordCommandStep(labelCopy);
    copySelection(*this, shell);
}

void TMDIChild::CutClick() {
    if (textEditState() == 2) return;
    recordCommandStep(labelCut);
    copySelection(*this, shell);
    deleteSelectedObjects();
}

void TMDIChild::PasteClick() {
    if (textEditState() == 2) return;
    recordCommandStep(labelPaste);
    insertObjectsFromMarkup(shell.clipboardMarkup(), true, true);
    deselectAll();
    // Nothing is left selected, so nothing is left to copy.
    enableSelectionCommands(false);
    arrangeLayers();
}

void TMDIChild::DuplicateClick() {
    if (textEditState() == 2) return;
    recordCommandStep(labelDuplicate);
    // The copies stay selected, and the clipboard keeps what it held.
    const std::string copied = selectionMarkup();
    if (copied.empty()) return;
    insertObjectsFromMarkup(copied, true, true);
    arrangeLayers();
    // The page the copies show on, as for a band over them.
    showLatestSelectedPage();
}

void TMDIChild::SelectAllClick() {
    if (textEditState() == 2) return;
    deselectAll();
    const auto select = [](auto* object) { object->setSelected(true); };
    eachOf(select, fieldSlots, buttonSlots, dragSlots, feedbackSlots);
    // What lies inside a feedback box goes with its box.
    const auto selectOnPage = [](auto* object) {
        if (getTag(object->markup, "feedback") == onThePage) object->setSelected(true);
    };
    eachOf(selectOnPage, textSlots, pictureSlots, shapeSlots, videoSlots);
    enableSelectionCommands(true);
}

// ---------------------------------------------------------------------------
// Blocks out and in

std::string TMDIChild::selectionMarkup() const {
    std::string blocks;
    for (const ClipboardKind* kind : copyOrder)
        withTableOf(*this, kind->element, [&blocks](auto& table) {
            for (auto* object : table)
                if (object && object->selected) blocks += object->writeMarkup();
        });
    return blocks;
}

void TMDIChild::insertObjectsFromMarkup(const std::string& markup, bool offset, bool selected) {
    // Texts, pictures and shapes go into the first selected box that shows,
    // the rest always on the page.
    mvFeedback* box = selectedShownFeedback();
    QWidget* panel = box ? box->panel : nullptr;
    const std::string targetId = panel ? box->id() : std::string(onThePage);
    deselectAll();
    for (const ClipboardKind* kind : pasteOrder)
        withTableOf(*this, kind->element, [&](auto& table) {
            using Kind = std::remove_pointer_t<typename std::remove_cvref_t<decltype(table)>::value_type>;
            for (std::string block : takeBlocks(markup, *kind)) {
                if (offset) block = shiftOffExisting(std::move(block), *kind, positionsIn(table, *kind));
                // Every copy is an object of its own: a box's contents refer
                // to it by this id.
                if (serviceObject) block = setTag(block, "id", serviceObject->makeId(kind->idWord));
                if constexpr (mayLieInFeedback<Kind>) {
                    block = setTag(block, "feedback", targetId);
                    if (panel) block = keepWithinPanel(std::move(block), *kind, panel->width(), panel->height());
                    const int slot = firstFreeSlot(table);
                    if (slot >= 0)
                        table[static_cast<size_t>(slot)] =
                            new Kind(*this, panel ? panel : this, playMode, historyPosition, block, selected);
                } else if constexpr (std::is_same_v<Kind, mvButton>) {
                    CreateButton(block, selected);
                } else if constexpr (std::is_same_v<Kind, mvField>) {
                    CreateTextField(block, selected);
                } else if constexpr (std::is_same_v<Kind, mvDrag>) {
                    CreateDrag(block, selected);
                } else {
                    CreateFeedback(block, selected);
                }
            }
        });
    refreshFeedbackList();
}
