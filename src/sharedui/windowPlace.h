// Where the programs put the windows they place themselves (the help, the
// tool windows, the progress, rules and About windows): wholly within the
// part of the screen that windows may use (the screen less its panels), at
// every screen size the programs accept. A window larger than that part is
// made as small as it may be first.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner for a frame of `frame` size wanted at `wanted`, moved
// as little as keeps the frame within `area`; a frame larger than the area
// starts at the area's left or top edge.
QPoint placeWithin(const QRect& area, const QPoint& wanted, const QSize& frame);

// The area windows may use on the screen at `point`, or on the window's own
// screen when none is there.
QRect availableArea(const QWidget* window, const QPoint& point);

// Puts a top-level window's frame at `wanted`, or as near to it as lies
// within the available area. Until the window manager has framed the
// window, the frame of another window of the program stands in for its own.
void placeWindow(QWidget* window, const QPoint& wanted);

// Puts a window's frame over the middle of `over` (a rectangle on the
// screen), within the available area.
void placeWindowOver(QWidget* window, const QRect& over);
