#include "KeyboardReturn.h"

#include "DesktopKeyboard.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

// How long a window given the keyboard back may take to become active:
// the desktop answers within a moment, or has refused.
constexpr int activationWaitMs = 1000;

}  // namespace

KeyboardReturn::KeyboardReturn() : window(QApplication::activeWindow()), focus(QApplication::focusWidget()) {
    // With no window of the program active (another program in front), the
    // keyboard is not the program's to give back.
    if (window && !window->isVisible()) window = nullptr;
    if (!window || (focus && focus->window() != window)) focus = nullptr;
}

void KeyboardReturn::noteWhereTheKeyboardIs() { takenByAnotherProgram = keyboardIsWithAnotherProgram(); }

KeyboardReturn::~KeyboardReturn() {
    // Taken from another program, the keyboard would carry what the author
    // types there into the program; nor is the program's input held for an
    // activation the desktop would refuse.
    if (!window || !window->isVisible() || takenByAnotherProgram) return;
    // A modal window still open (the form a box was shown over) keeps the
    // keyboard when this one belongs behind it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window && !modal->isAncestorOf(window))
        return;
    // Asked for even while the toolkit still counts the window as active:
    // the desktop may already have handed the keyboard elsewhere.
    window->raise();
    window->activateWindow();
    if (focus && focus->isVisible() && focus->isEnabled()) focus->setFocus(Qt::ActiveWindowFocusReason);
    // The desktop makes the window active a moment later. Until it has, the
    // program goes on as if the box had not closed yet: a box or dialog
    // that follows at once would otherwise find the window it went back to
    // not yet active (or the main window, to which the desktop handed the
    // keyboard as the box went), and give the keyboard to that one when it
    // closes. What the author types meanwhile waits for the window.
    if (QApplication::activeWindow() == window) return;
    // A window the toolkit took for active though the desktop never made it
    // so (the box or progress window just gone) keeps the toolkit from
    // asking the desktop at all; the desktop, holding the keyboard in the
    // window already, has nothing to report.
    if (QWindow* shown = window->windowHandle()) settleKeyboardIn(shown);
    QEventLoop activation;
    const QPointer<QWidget> awaited = window;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &activation, [&activation, awaited] {
        if (!awaited || QApplication::activeWindow() == awaited) activation.quit();
    });
    QTimer::singleShot(activationWaitMs, &activation, &QEventLoop::quit);
    activation.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace platform
