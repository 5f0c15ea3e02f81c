#include "sharedui/radioGroups.h"

#include <QAbstractButton>
#include <QWidget>
#include <QPointer>

namespace {

class CheckedTabStop final : public QObject {
public:
    explicit CheckedTabStop(const QList<QAbstractButton*>& group) : QObject(group.front()) {
        for (QAbstractButton* button : group) {
            buttons.push_back(button);
            connect(button, &QAbstractButton::toggled, this, [this] { settle(); });
        }
        settle();
    }

private:
    void settle() {
        QAbstractButton* stop = nullptr;
        for (QAbstractButton* button : buttons)
            if (button && (!stop || button->isChecked())) {
                stop = button;
                if (button->isChecked()) break;
            }
        if (!stop) return;
        bool focusInGroup = false;
        for (QAbstractButton* button : buttons) {
            if (!button) continue;
            const Qt::FocusPolicy policy = button->focusPolicy();
            button->setFocusPolicy(button == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                  : Qt::FocusPolicy(policy & ~Qt::TabFocus));
            // The window's own focus, which it gets back when it is active again.
            focusInGroup = focusInGroup || button->window()->focusWidget() == button;
        }
        if (focusInGroup && stop->window()->focusWidget() != stop) stop->setFocus(Qt::OtherFocusReason);
    }

    QList<QPointer<QAbstractButton>> buttons;
};

}  // namespace

void keepTabOnCheckedButton(const QList<QAbstractButton*>& group) {
    if (!group.isEmpty()) new CheckedTabStop(group);
}
