// The question window's services to its answer objects while the question
// is tried: the limit on answers chosen at once and the drag overlap test.
#include <QRect>

#include "ChildWin.h"
#include "objects/selectionQueue.h"
#include "shared/Mvutils.h"

namespace {

int selectionLimit(const std::string& settings) { return getTagInt(settings, "numSelections", 0); }

}  // namespace

void TMDIChild::queueButtonSelection(mvButton* button) {
    // The answer button that no longer fits is reset once buttons exist.
    queueSelection(buttonSelectionQueue, button, selectionLimit(settingsMarkup));
}

void TMDIChild::unqueueButtonSelection(mvButton* button) { unqueueSelection(buttonSelectionQueue, button); }

void TMDIChild::queueDragPlacement(mvDrag* item) {
    queueSelection(dragPlacementQueue, item, selectionLimit(settingsMarkup));
}

void TMDIChild::unqueueDragPlacement(mvDrag* item) { unqueueSelection(dragPlacementQueue, item); }

bool TMDIChild::dragOverlapsOther(const mvDrag*, const QRect&) { return false; }
