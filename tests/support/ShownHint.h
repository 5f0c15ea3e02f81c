// The hint up over the program's windows (one the toolkit shows once the
// pointer has rested on a control, or one the program shows itself), and
// how long it stays up: the time its label was given, read from the label's
// timer, so that no test waits for a hint to go.
#pragma once

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QHelpEvent>
#include <QPoint>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

struct ShownHint {
    QString text;
    int staysMs = 0;
};

// The hint up now (an empty text when none is).
inline ShownHint shownHint() {
    ShownHint hint;
    if (!QToolTip::isVisible()) return hint;
    hint.text = QToolTip::text();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "qtooltip_label" && window->isVisible())
            for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(window))
                hint.staysMs = std::max(hint.staysMs, timer.interval);
    return hint;
}

// What the toolkit sends a control when the pointer has rested at `at`.
inline ShownHint restPointerOn(QWidget* control, QPoint at) {
    QHelpEvent rest(QEvent::ToolTip, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &rest);
    return shownHint();
}
