#include "KeyboardReturn.h"

#include <QApplication>
#include <QWidget>

namespace platform {

KeyboardReturn::KeyboardReturn() : window(QApplication::activeWindow()), focus(QApplication::focusWidget()) {
    // With no window of the program active (another program in front), the
    // keyboard is not the program's to give back.
    if (window && !window->isVisible()) window = nullptr;
    if (!window || (focus && focus->window() != window)) focus = nullptr;
}

KeyboardReturn::~KeyboardReturn() {
    if (!window || !window->isVisible()) return;
    // A modal window still open (the form a box was shown over) keeps the
    // keyboard when this one belongs behind it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window && !modal->isAncestorOf(window))
        return;
    // Asked for even while the toolkit still counts the window as active:
    // the desktop may already have handed the keyboard elsewhere.
    window->raise();
    window->activateWindow();
    if (focus && focus->isVisible() && focus->isEnabled()) focus->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace platform
