#include "sharedui/hints.h"

#include <QApplication>
#include <QEvent>
#include <QProxyStyle>
#include <QStatusTipEvent>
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

}  // namespace

void watchStatusTips(QObject* owner, std::function<void(const QString&)> hint) {
    new StatusTipWatcher(owner, std::move(hint));
}

void setHintTimings(QWidget* window, int showAfterMs, int shownForMs) {
    if (auto* timing = dynamic_cast<HintTimingStyle*>(QApplication::style()))
        timing->wakeUpMs = showAfterMs;
    else
        QApplication::setStyle(new HintTimingStyle(QApplication::style()->name(), showAfterMs));
    if (!window) return;
    window->setToolTipDuration(shownForMs);
    for (QWidget* control : window->findChildren<QWidget*>()) control->setToolTipDuration(shownForMs);
}
