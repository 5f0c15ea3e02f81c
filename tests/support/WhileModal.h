// The author at a real modal window or popup: the first one a program shows
// is acted on from the event loop it runs, while it waits, as the author
// would (a test never answers it before it shows). Made while a modal
// window is up, it waits for one shown over that window: the window the
// author is at is never taken for a box it might show, however late the
// look comes on a busy machine.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

class WhileModal {
public:
    explicit WhileModal(std::function<void(QWidget*)> act)
        : under(QApplication::activeModalWidget()), act(std::move(act)) {
        QObject::connect(&look, &QTimer::timeout, [this] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown) shown = QApplication::activePopupWidget();
            if (acted || !shown || shown == under || !shown->isVisible()) return;
            acted = true;
            look.stop();
            this->act(shown);
        });
        look.start(20);
    }
    bool acted = false;

private:
    QPointer<QWidget> under;
    QTimer look;
    std::function<void(QWidget*)> act;
};

// Closes what WhileModal found as the author's Cancel or Escape would; a
// box's `button` is clicked instead when it has one.
inline void dismiss(QWidget* shown, QMessageBox::StandardButton button = QMessageBox::NoButton) {
    if (auto* box = qobject_cast<QMessageBox*>(shown); box && box->button(button)) {
        box->button(button)->click();
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(shown)) {
        dialog->reject();
        return;
    }
    shown->close();
}
