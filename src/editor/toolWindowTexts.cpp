#include "toolWindowTexts.h"

#include <QWidget>

#include "editor/Main.h"

void adoptToolWindow(QWidget* window) {
    if (!MainForm || !window) return;
    // Parented to the main window; its lines are put in place as it joins
    // the windows a language switch reaches. Reading the whole file again
    // would reset every list of the open windows to its first item.
    window->setParent(MainForm, window->windowFlags());
    MainForm->addLanguageWindow(window);
}
