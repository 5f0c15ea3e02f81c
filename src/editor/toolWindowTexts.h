// The editor's small windows (About, the template chooser, progress) are made
// when they are first needed, after the language file was read; this gives a
// new one the captions of the language in use.
#pragma once

#include <QPointer>
#include <string>

class QWidget;

// Makes `window` one of the main window's windows (when there is a main
// window) and applies the language file's lines to it. Later language
// switches reach it like every other window of the editor.
void adoptToolWindow(QWidget* window);
// Interface text number n of the language in use ("" without a main window).
std::string toolWindowText(int n);

// The one window of its kind, kept in `slot`: made and adopted on first use,
// made again should it have gone with the main window it belonged to.
template <typename Window>
Window* toolWindow(QPointer<Window>& slot) {
    if (!slot) {
        slot = new Window;
        adoptToolWindow(slot);
    }
    return slot;
}
