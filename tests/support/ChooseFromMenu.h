// A menu item chosen as the author chooses it with the pointer: a click on
// the menu's title in the menu bar, given to its window, opens the menu; a
// click on a submenu's item opens that one, and a click on the item chooses
// it. The path is the menu bar's item, any submenus' items, then the item.
#pragma once

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>
#include <initializer_list>

#include "WaitUntil.h"

inline bool chooseWithThePointer(QMenuBar* bar, std::initializer_list<QAction*> path) {
    QWidget* window = bar->window();
    QAction* title = *path.begin();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      bar->mapTo(window, bar->actionGeometry(title).center()));
    QMenu* open = title->menu();
    for (auto item = path.begin() + 1; item != path.end(); ++item) {
        if (!open || !runEventsUntil([&] { return open->isVisible() && open->windowHandle(); })) return false;
        QTest::mouseClick(open->windowHandle(), Qt::LeftButton, Qt::NoModifier, open->actionGeometry(*item).center());
        open = (*item)->menu();
    }
    return runEventsUntil([] { return QApplication::activePopupWidget() == nullptr; });
}
