// Every open question window counts as saved, so that closing the editor at
// the end of a test asks nothing.
#pragma once

#include "editor/ChildWin.h"
#include "editor/Main.h"

inline void forgetUnsavedChanges(TMainForm& form) {
    for (int i = 0; i < form.MDIChildCount(); ++i) {
        TMDIChild* child = form.MDIChildren(i);
        child->savedPosition = child->historyPosition;
    }
}
