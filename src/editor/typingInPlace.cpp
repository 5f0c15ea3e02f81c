// The question window's side of typing in place: what an open editor holds
// is stored before anything reads the question.
#include "ChildWin.h"
#include "objects/Mvtext.h"

void TMDIChild::commitTypingInPlace() {
    // The typing records its step from the position the window stands at.
    syncHistoryPosition();
    for (mvText* text : textSlots)
        if (text) text->commitInPlaceEdit();
}
