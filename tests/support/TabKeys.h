// Tab, Shift+Tab and Ctrl+Tab pressed in a window's text boxes as the author
// presses them: each key goes to the widget that has the focus, and the
// toolkit hands it on from there.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace tabkeys {

inline QString textOf(const QWidget* box) {
    if (auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(box)) return memo->toPlainText();
    return {};
}

// The one-line and several-line boxes `window` shows now that Tab can reach.
// A grid's cell editor is left out: Tab there is the grid's (it closes the
// editor and goes to the next cell).
inline QList<QWidget*> shownBoxes(const QWidget* window) {
    const auto inGrid = [](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<const QAbstractItemView*>(p)) return true;
        return false;
    };
    QList<QWidget*> boxes;
    for (QWidget* w : window->findChildren<QWidget*>())
        if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !inGrid(w))
            boxes << w;
    return boxes;
}

inline QWidget* focused() { return QApplication::focusWidget(); }

// A key pressed and released as the keyboard gives it: to the window that
// holds the focus, which hands it to its focused widget.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(focused(), nullptr);
    QTest::keyClick(focused()->window()->windowHandle(), key, modifiers);
}
inline void type(const QString& text) {
    ASSERT_NE(focused(), nullptr);
    for (const QChar ch : text) QTest::keyClick(focused()->window()->windowHandle(), ch.toLatin1());
}

// The box gets the focus as a click in it gives it, its window active.
inline bool giveFocus(QWidget* box) {
    box->window()->activateWindow();
    QApplication::setActiveWindow(box->window());
    box->setFocus(Qt::MouseFocusReason);
    return focused() == box;
}

// The author clicks into the box on its window, types `text` over what it
// holds and tabs on.
inline void retype(QWidget* box, const QString& text) {
    QWidget* window = box->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      box->mapTo(window, box->rect().center()));
    ASSERT_EQ(focused(), box);
    press(Qt::Key_A, Qt::ControlModifier);
    type(text);
    press(Qt::Key_Tab);
}

// In each box: Tab moves the focus on and Shift+Tab back, typing nothing;
// Ctrl+Tab and Ctrl+Shift+Tab type nothing either. `reveal` shows the boxes'
// page again before each key (Ctrl+Tab may turn a window's page).
inline void expectTabLeavesEachBox(const QList<QWidget*>& boxes, const std::function<void()>& reveal = {}) {
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool leaves;
    };
    const Key keys[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, true},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, true},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, false},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (QWidget* box : boxes) {
        for (const Key& k : keys) {
            SCOPED_TRACE(box->objectName().toStdString() + ", " + k.name);
            if (reveal) reveal();
            ASSERT_TRUE(giveFocus(box));
            const QString before = textOf(box);
            press(k.key, k.modifiers);
            EXPECT_EQ(textOf(box), before);
            if (k.leaves) {
                EXPECT_NE(focused(), box);
            }
        }
    }
}

inline QStringList namesOf(const QList<QWidget*>& boxes) {
    QStringList names;
    for (const QWidget* box : boxes) names << box->objectName();
    return names;
}

}  // namespace tabkeys
