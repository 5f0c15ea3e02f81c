// A click as the pointer gives it: to the window under the pointer, at the
// widget's place in it, so that the toolkit finds the widget there and routes
// press and release as it does for the author.
#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <optional>

inline void clickWithThePointer(QWidget* widget, std::optional<QPoint> at = std::nullopt,
                                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, modifiers,
                      widget->mapTo(window, at.value_or(widget->rect().center())));
}
