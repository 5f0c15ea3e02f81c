#include "sharedui/radioGroups.h"

#include <QAbstractButton>
#include <QEvent>
#include <QWidget>
#include <QPointer>

namespace {

class CheckedTabStop final : public QObject {
public:
    explicit CheckedTabStop(const QList<QAbstractButton*>& group) : QObject(group.front()) {
        for (QAbstractButton* button : group) {
            buttons.push_back(button);
            connect(button, &QAbstractButton::toggled, this, [this] { settle(); });
            // A button hidden or greyed (fewer choices for this question)
            // can take no focus: the stop moves to one that can.
            button->installEventFilter(this);
        }
        settle();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::EnabledChange: settle(); break;
        default: break;
        }
        return false;
    }

private:
    void settle() {
        // The checked button, or the first when none that can take the
        // focus is checked.
        QAbstractButton* stop = nullptr;
        for (QAbstractButton* button : buttons)
            if (button && !button->isHidden() && button->isEnabled() && (!stop || button->isChecked())) {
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
