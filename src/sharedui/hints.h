// Hints of both programs: every hint shown in a status bar, over any of the
// program's windows, reaches the program (which finds the spoken key of a
// hint it knows), and the times a hint waits before it shows and stays.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <functional>

class QPoint;
class QWidget;

// Hands each status tip shown in the application to `hint`, for as long as
// `owner` lives.
void watchStatusTips(QObject* owner, std::function<void(const QString&)> hint);

// A control's hint shows after the pointer has rested `showAfterMs` on it
// and stays `shownForMs`: every hint of the application, on the controls
// of `window` and on every tab and window made later.
void setHintTimings(QWidget* window, int showAfterMs, int shownForMs);

// Shows `hint` at `at` (on the screen) as the hint of `control`, for as long
// as every other hint of the program stays: a hint the code shows itself
// keeps the same time as those the toolkit shows. Given an `area` of the
// control, the hint goes as soon as the pointer leaves it.
void showHint(const QPoint& at, const QString& hint, QWidget* control, const QRect& area = QRect());
