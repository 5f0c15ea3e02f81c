// What later starts hand to the running program: each message is one entry
// (a verb and a document) or, empty, only a call to come to the front.
// Entries wait while start-up runs and are then carried out from the event
// loop in the order they came. What a run of entries has to say (documents
// that cannot be opened) comes as one message, not a box per entry.
#pragma once

#include <QByteArray>
#include <QString>
#include <deque>
#include <functional>

#include "shared/programStart.h"

class QWidget;

class HandOffQueue {
public:
    using CarryOut = std::function<void(const HandOffEntry&)>;
    // `window` comes to the front for every batch; `carryOut` is given each
    // well-formed entry (a malformed one is dropped alone). Two or more
    // messages of one batch are shown together under `heading`.
    HandOffQueue(QWidget& window, CarryOut carryOut, std::function<QString()> heading);

    void receive(const QByteArray& message);
    // Start-up is over: what waits is carried out now, later entries as they come.
    void startUpDone();

private:
    void schedule();
    void carryOutPending();

    QWidget& window;
    CarryOut carryOut;
    std::function<QString()> heading;
    std::deque<QByteArray> pending;
    bool started = false, scheduled = false, carrying = false;
};
