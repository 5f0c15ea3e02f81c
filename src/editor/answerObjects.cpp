// Making the answer objects and feedback boxes of a question: the commands
// that add a new one as an undo step, and the builders that bring one back
// from a stored block.
#include "ChildWin.h"
#include "objectTables.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvfield.h"

namespace {

// A stored block shorter than this cannot hold the object's settings.
constexpr size_t minimumObjectBlock = 40;

}  // namespace

void TMDIChild::CreateNewTextField() { newObjectCommand(fieldSlots, 8); }

void TMDIChild::CreateNewButton() { newObjectCommand(buttonSlots, 14); }

void TMDIChild::CreateNewDrag() { newObjectCommand(dragSlots, 15); }

void TMDIChild::CreateNewFeedback() {
    newObjectCommand(feedbackSlots, 12);
    refreshFeedbackList();
}

void TMDIChild::CreateTextField(const std::string& markup, bool selected) {
    buildFromMarkup(fieldSlots, markup, selected, minimumObjectBlock);
}

void TMDIChild::CreateButton(const std::string& markup, bool selected) {
    // A button with no mark for being chosen could never be marked.
    if (getTag(markup, "buttonMarkIfSelected").empty()) return;
    buildFromMarkup(buttonSlots, markup, selected, minimumObjectBlock);
}

void TMDIChild::CreateDrag(const std::string& markup, bool selected) {
    buildFromMarkup(dragSlots, markup, selected, minimumObjectBlock);
}

void TMDIChild::CreateFeedback(const std::string& markup, bool selected) {
    buildFromMarkup(feedbackSlots, markup, selected, minimumObjectBlock);
}

mvFeedback* TMDIChild::selectedShownFeedback() const {
    for (mvFeedback* box : feedbackSlots)
        if (box && box->alive && box->selected && getTag(box->markup, "FeedbackShow") != "0") return box;
    return nullptr;
}
