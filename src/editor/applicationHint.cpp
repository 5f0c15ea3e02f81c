#include "applicationHint.h"

#include <QApplication>
#include <QEvent>
#include <QStatusTipEvent>

#include "Main.h"
#include "platform/Texts.h"

namespace {

class HintWatcher final : public QObject {
public:
    explicit HintWatcher(TMainForm* form) : QObject(form), form(form) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A status tip travels up to its window; each delivery carries the
        // same text, so handling it again changes nothing.
        if (event->type() == QEvent::StatusTip) form->applicationHint(static_cast<QStatusTipEvent*>(event)->tip());
        return QObject::eventFilter(watched, event);
    }

private:
    TMainForm* form;
};

}  // namespace

void watchApplicationHints(TMainForm* form) { new HintWatcher(form); }

void TMainForm::applicationHint(const QString& hint) {
    const int n = hintNumberOf(hintTexts, platform::toCp1252(hint));
    if (n >= 0) lastAudioKey = "Hint" + std::to_string(n);
}
