// The question window's services to its answer objects: the limit on
// answers chosen at once, the drag overlap test, the drag page's target
// grid, and the list of feedback boxes.
#include <QRect>
#include <QSignalBlocker>
#include <QTableWidget>

#include "ChildWin.h"
#include "editor/propertyPages.h"
#include "objectTables.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfeedback.h"
#include "objects/selectionQueue.h"
#include "shared/Mvutils.h"

namespace {

int selectionLimit(const std::string& settings) { return getTagInt(settings, "numSelections", 0); }

}  // namespace

void TMDIChild::queueButtonSelection(mvButton* button) {
    // The button chosen longest ago no longer fits and goes back to unchosen.
    if (mvButton* pushedOut = queueSelection(buttonSelectionQueue, button, selectionLimit(settingsMarkup)))
        pushedOut->ResetQuestion();
}

void TMDIChild::unqueueButtonSelection(mvButton* button) { unqueueSelection(buttonSelectionQueue, button); }

void TMDIChild::queueDragPlacement(mvDrag* item) {
    // The item placed longest ago no longer fits and goes home.
    if (mvDrag* pushedOut = queueSelection(dragPlacementQueue, item, selectionLimit(settingsMarkup)))
        pushedOut->ResetQuestion();
}

void TMDIChild::unqueueDragPlacement(mvDrag* item) { unqueueSelection(dragPlacementQueue, item); }

bool TMDIChild::dragOverlapsOther(const mvDrag* asking, const QRect& bounds) {
    for (const mvDrag* other : dragSlots)
        if (other && other != asking && dragItemOverlaps(*other, bounds)) return true;
    return false;
}

void TMDIChild::selectDragTarget(int row) {
    eachObject(dragSlots, [row](mvDrag* item) { item->selectTarget(row); });
}

void TMDIChild::editDragTarget(int row, int column, const std::string& name, const std::string& value) {
    eachObject(dragSlots, [&](mvDrag* item) { item->setTargetCell(row, column, name, value); });
}

void TMDIChild::inspectorSelectTarget(int slot) {
    // The item chose the target itself: the grid only follows.
    properties.selectTargetRow(slot);
}

void TMDIChild::inspectorShowTargetCell(int slot, int column, const std::string& text) {
    properties.showTargetCell(slot, column, text);
}

// ---------------------------------------------------------------------------
// The feedback list

void TMDIChild::refreshFeedbackList() {
    std::vector<FeedbackRow> rows;
    int selectedRow = -1;
    for (const mvFeedback* box : feedbackSlots) {
        if (!box || !box->alive) continue;
        // The row of the last selected box is the one chosen.
        if (box->selected) selectedRow = static_cast<int>(rows.size());
        rows.push_back({box->id(), getTagText(box->markup, "FeedbackName"), getTag(box->markup, "FeedbackShow") == "1"});
    }
    properties.showFeedbackList(rows, selectedRow);
}

void TMDIChild::selectFeedback(const std::string& id) {
    // A hidden box is selected too, so that it can be shown again.
    for (mvFeedback* box : feedbackSlots)
        if (box && box->alive && box->id() == id) {
            deselectAll();
            box->setSelected(true);
            enableSelectionCommands(true);
            refreshFeedbackList();
            return;
        }
}

void TMDIChild::deselectFeedback(const std::string& id) {
    // Objects on the page name no box.
    if (id.empty() || id == "0") return;
    eachObject(feedbackSlots, [&id](mvFeedback* box) {
        if (box->id() == id) box->setSelected(false);
    });
}
