// The align page's own commands: lining up the selection, and the layout
// grid shown and snapped to in every question window.
#include <QCheckBox>

#include "editor/ChildWin.h"
#include "editor/inspect.h"
#include "editor/inspectorShared.h"
#include "editor/propertyWindowShell.h"

using namespace inspectorParts;

void TInspector::alignCall(int code) {
    if (!windowCheck()) return;
    shell->activeQuestion()->alignSelected(code);
}

void TInspector::showGridOptions() {
    if (!shell) return;
    // Only the boxes: the options themselves are already the editor's.
    named<QCheckBox>("ShowGrid")->setChecked(shell->gridShown());
    named<QCheckBox>("SnapToGrid")->setChecked(shell->snappingToGrid());
}

void TInspector::showGridClick() {
    if (!windowCheck()) return;
    const bool on = named<QCheckBox>("ShowGrid")->isChecked();
    shell->setGridShown(on);
}

void TInspector::snapToGridClick() {
    if (!shell) return;
    const bool on = named<QCheckBox>("SnapToGrid")->isChecked();
    shell->setSnapToGrid(on);
}
