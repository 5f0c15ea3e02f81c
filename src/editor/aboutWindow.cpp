/*
 * Keeps a single About window, made on first use, and shows it either as the start-up splash or as
 * Help > About.
 */
#include "editor/aboutWindow.h"

#include <QPointer>

#include "editor/toolWindowTexts.h"

TAboutBox* aboutBox() {
    // A guarded pointer: once the window is destroyed, the next call makes a new one.
    static QPointer<TAboutBox> box;
    if (!box) {
        box = new TAboutBox({"logoE.jpg", "AboutVersion"});
        adoptToolWindow(box);
    }
    return box;
}

void showSplash() { aboutBox()->showAsSplash(); }

void closeSplash() {
    if (aboutBox()->isSplash()) aboutBox()->endSplash();
}

void showAbout() { aboutBox()->showAsAbout(); }
