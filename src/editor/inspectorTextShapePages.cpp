// The text and shape pages' own commands: text style and format, and the
// shape's pen width that decides whether its pen style applies.
#include <QComboBox>

#include "editor/ChildWin.h"
#include "editor/inspect.h"
#include "editor/inspectorShared.h"
#include "shared/Mvutils.h"

using namespace inspectorParts;

void TInspector::textStyleClick(char code, bool down) {
    if (!windowCheck()) return;
    shownWindow->toggleTextStyle(code, down);
    showPage('t');
}

void TInspector::textFormat(char code, const std::string& value) {
    if (!windowCheck() || value.empty()) return;
    shownWindow->setTextFormat(code, value);
    showPage('t');
}

void TInspector::shapePenWidthChange(int index) {
    if (!windowCheck()) return;
    commitProperty("ShapePenWidth", std::to_string(index));
    auto* penStyle = named<QComboBox>("ShapePenStyle");
    const QSignalBlocker blocker(penStyle);
    if (index != 1) {
        penStyle->setCurrentIndex(-1);
        penStyle->setEnabled(false);
    } else {
        const int style = getTagInt(keptMarkupOf('s'), "ShapePenStyle", 0);
        penStyle->setCurrentIndex(style < penStyle->count() ? style : -1);
        penStyle->setEnabled(true);
    }
}
