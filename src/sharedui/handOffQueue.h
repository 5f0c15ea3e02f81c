// What later starts hand to the running program: each message is one entry
// (a verb and a document) or, empty, only a call to come to the front.
// Entries wait while start-up runs and are then carried out from the event
// loop in the order they came.
#pragma once

#include <QByteArray>
#include <deque>
#include <functional>

#include "shared/programStart.h"

class QWidget;

class HandOffQueue {
public:
    using CarryOut = std::function<void(const HandOffEntry&)>;
    // `window` comes to the front for every batch; `carryOut` is given each
    // well-formed entry (a malformed one is dropped alone).
    HandOffQueue(QWidget& window, CarryOut carryOut);

    void receive(const QByteArray& message);
    // Start-up is over: what waits is carried out now, later entries as they come.
    void startUpDone();

private:
    void schedule();
    void carryOutPending();

    QWidget& window;
    CarryOut carryOut;
    std::deque<QByteArray> pending;
    bool started = false, scheduled = false, carrying = false;
};
