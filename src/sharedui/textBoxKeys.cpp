#include "textBoxKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPlainTextEdit>

namespace {

// A several-line box types the tab of Ctrl+Tab even when Tab moves the
// focus; ignored here, the key goes on to the box's parents instead.
class ControlTabPassesOn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (tab && (key->modifiers() & Qt::ControlModifier)) {
                key->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void leaveBoxOnTab(QPlainTextEdit* box) {
    box->setTabChangesFocus(true);
    box->installEventFilter(new ControlTabPassesOn(box));
}
