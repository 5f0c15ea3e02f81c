// Waiting for another process in a test: the condition is polled until it
// holds or the deadline passes (a deadline, never a timed assertion).
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <functional>

inline constexpr int processDeadlineMs = 20000;

inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = processDeadlineMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(25);  // polling interval
    }
    return true;
}

// Waiting for what this process serves (its own servers, or its end of a
// conversation with another process): the event loop runs, and the
// condition is looked at every few milliseconds, until it holds or the
// deadline passes.
inline bool runEventsUntil(const std::function<bool()>& condition, int timeoutMs = processDeadlineMs) {
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition()) loop.quit();
    });
    look.start(20);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!condition()) loop.exec();
    return condition();
}

// The same for what this process's own event loop brings about (a window
// made active, a timer due at once): its events are handled while polling.
inline bool processUntil(const std::function<bool()>& condition, int timeoutMs = processDeadlineMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 25);
    }
    return true;
}
