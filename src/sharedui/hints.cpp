#include "sharedui/hints.h"

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QToolTip>
#include <QWidget>

namespace {

class StatusTipWatcher final : public QObject {
public:
    StatusTipWatcher(QObject* owner, std::function<void(const QString&)> hint) : QObject(owner), hint(std::move(hint)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A status tip travels up to its window; each delivery carries the
        // same text, so handling it again changes nothing.
        if (event->type() == QEvent::StatusTip) hint(static_cast<QStatusTipEvent*>(event)->tip());
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(const QString&)> hint;
};

// The application's style as it was, but for the time a hint waits.
class HintTimingStyle final : public QProxyStyle {
public:
    HintTimingStyle(const QString& base, int wakeUpMs) : QProxyStyle(base), wakeUpMs(wakeUpMs) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return wakeUpMs;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
    int wakeUpMs;
};

// Shows every hint of the application for the program's time: the times
// set on controls reach only those that were there when they were set, and
// a tab bar shows its tabs' hints for the toolkit's own time whatever it
// is given.
class HintTimer final : public QObject {
public:
    explicit HintTimer(int shownForMs) : QObject(qApp), shownForMs(shownForMs) { qApp->installEventFilter(this); }
    int shownForMs;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        auto* control = static_cast<QWidget*>(watched);
        auto* help = static_cast<QHelpEvent*>(event);
        QString hint;
        // A tab's hint is the tab's own: the pointer moved onto another tab
        // takes it away, instead of leaving it up over a tab it does not
        // belong to until the next hint is due.
        QRect area;
        if (auto* tabs = qobject_cast<QTabBar*>(control)) {
            const int tab = tabs->tabAt(help->pos());
            if (tab >= 0) {
                hint = tabs->tabToolTip(tab);
                area = tabs->tabRect(tab);
            }
        }
        if (hint.isEmpty()) hint = control->toolTip();
        // A control without a hint of its own passes the event on as before:
        // to a view that shows its items' hints, or up to its parent.
        if (hint.isEmpty()) return QObject::eventFilter(watched, event);
        showHint(help->globalPos(), hint, control, area);
        event->accept();
        return true;
    }
};

QPointer<HintTimer>& hintTimer() {
    static QPointer<HintTimer> timer;
    return timer;
}

}  // namespace

void watchStatusTips(QObject* owner, std::function<void(const QString&)> hint) {
    new StatusTipWatcher(owner, std::move(hint));
}

void showHint(const QPoint& at, const QString& hint, QWidget* control, const QRect& area) {
    // Before the program has set its times, the toolkit's own.
    QToolTip::showText(at, hint, control, area, hintTimer() ? hintTimer()->shownForMs : -1);
}

void setHintTimings(QWidget* window, int showAfterMs, int shownForMs) {
    if (auto* timing = dynamic_cast<HintTimingStyle*>(QApplication::style()))
        timing->wakeUpMs = showAfterMs;
    else
        QApplication::setStyle(new HintTimingStyle(QApplication::style()->name(), showAfterMs));
    if (hintTimer())
        hintTimer()->shownForMs = shownForMs;
    else
        hintTimer() = new HintTimer(shownForMs);
    if (!window) return;
    window->setToolTipDuration(shownForMs);
    for (QWidget* control : window->findChildren<QWidget*>()) control->setToolTipDuration(shownForMs);
}
