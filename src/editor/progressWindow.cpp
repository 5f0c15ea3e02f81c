/*
 * Returns the editor's single progress window, kept across calls.
 */
#include "editor/progressWindow.h"

#include "editor/toolWindowTexts.h"

TProgress* progressWindow() {
    // QPointer turns null by itself once the window is destroyed.
    static QPointer<TProgress> window;
    return toolWindow(window);
}
