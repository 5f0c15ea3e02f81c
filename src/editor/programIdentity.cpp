#include "editor/programIdentity.h"

#include <QApplication>

#include "platform/Dialogs.h"

void setEditorIdentity() {
    QApplication::setApplicationName("mve");
    // The window system appends an application display name to the caption
    // of every window, so the tool windows would no longer read "History"
    // and "QI". The program's title goes to its message boxes instead.
    platform::setProgramTitle("Morvane Editor");
}
