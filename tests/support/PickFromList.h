// A pick from a drop-down list as the author makes it with the pointer: a
// click on the box, given to its window, opens the list, and a click on the
// item in the open list picks it.
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QWindow>

#include "WaitUntil.h"

inline bool pickWithThePointer(QComboBox* box, int index) {
    QWidget* window = box->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      box->mapTo(window, box->rect().center()));
    QAbstractItemView* list = box->view();
    if (!runEventsUntil([&] { return list->isVisible(); })) return false;
    QWidget* popup = list->window();
    const QPoint item(list->viewport()->width() / 2, list->visualRect(list->model()->index(index, 0)).center().y());
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier, list->viewport()->mapTo(popup, item));
    return runEventsUntil([&] { return !list->isVisible(); });
}
