// What later starts hand to the running program: each message is one entry
// (a verb and a document) or, empty, only a call to come to the front.
// Entries wait while start-up runs and are then carried out from the event
// loop in the order they came. A file manager starts one later start per
// file, so entries that come close together are gathered first and carried
// out as one batch: what a batch has to say (documents that cannot be
// opened) comes as one message, not a box per entry. While a command is
// under way (a dialog of it waits) entries wait too, and are carried out
// once it has ended: a command keeps to the document it began with.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QString>
#include <QTimer>
#include <chrono>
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
    ~HandOffQueue();
    HandOffQueue(const HandOffQueue&) = delete;
    HandOffQueue& operator=(const HandOffQueue&) = delete;

    void receive(const QByteArray& message);
    // Start-up is over: what waits is carried out now, later entries as they come.
    void startUpDone();

    // Entries came and the queue waits for the run of them to end.
    bool gathering() const { return gatherClock.isActive(); }
    // Nothing received waits to be carried out.
    bool idle() const { return pending.empty() && !carrying; }

    // A run of entries ends once none came for `quietTime`, and after
    // `longestGathering` at the latest.
    static constexpr std::chrono::milliseconds quietTime{500};
    static constexpr std::chrono::milliseconds longestGathering{3000};

private:
    void gather();
    void schedule();
    void carryOutPending();

    QWidget& window;
    CarryOut carryOut;
    std::function<QString()> heading;
    std::deque<QByteArray> pending;
    QTimer gatherClock;
    QElapsedTimer gatheredFor;
    QMetaObject::Connection commandsEnded;
    bool started = false, scheduled = false, carrying = false;
};
