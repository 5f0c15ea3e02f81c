#include "toolWindowTexts.h"

#include <QWidget>

#include "editor/Main.h"

void adoptToolWindow(QWidget* window) {
    if (!MainForm || !window) return;
    // Parented to the main window, its components are found by name as the
    // main window's own are; reading the file again puts every line in place.
    window->setParent(MainForm, window->windowFlags());
    MainForm->addLanguageWindow(window);
    MainForm->loadLanguageFile();
}
