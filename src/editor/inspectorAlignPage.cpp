// The align page's own commands: lining up the selection, and the layout
// grid shown and snapped to in every question window.
#include <QCheckBox>

#include "editor/ChildWin.h"
#include "editor/Main.h"
#include "editor/inspect.h"
#include "editor/inspectorShared.h"
#include "platform/SettingsStore.h"

using namespace inspectorParts;

void TInspector::alignCall(int code) {
    if (!windowCheck()) return;
    MainForm->ActiveMDIChild()->alignSelected(code);
}

void TInspector::showGridClick() {
    if (!windowCheck()) return;
    const bool on = named<QCheckBox>("ShowGrid")->isChecked();
    MainForm->ShowGrid = on ? 1 : 0;
    for (int i = MainForm->MDIChildCount() - 1; i >= 0; --i) {
        TMDIChild* window = MainForm->MDIChildren(i);
        if (on)
            window->drawGrid();
        else
            window->clearGrid();
    }
    MainForm->settings().writeBool("ShowGrid", on);
}

void TInspector::snapToGridClick() {
    if (!MainForm) return;
    const bool on = named<QCheckBox>("SnapToGrid")->isChecked();
    MainForm->SnapToGrid = on ? 1 : 0;
    MainForm->settings().writeBool("SnapToGrid", on);
}
