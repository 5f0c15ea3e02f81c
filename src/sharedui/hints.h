// Hints of both programs: every hint shown in a status bar, over any of the
// program's windows, reaches the program (which finds the spoken key of a
// hint it knows), and the times a hint waits before it shows and stays.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// Hands each status tip shown in the application to `hint`, for as long as
// `owner` lives.
void watchStatusTips(QObject* owner, std::function<void(const QString&)> hint);

// A control's hint shows after the pointer has rested `showAfterMs` on it
// and stays `shownForMs`: every hint of the application, on the controls
// of `window` and on every tab and window made later.
void setHintTimings(QWidget* window, int showAfterMs, int shownForMs);
