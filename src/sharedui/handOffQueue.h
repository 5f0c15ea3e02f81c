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
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>

#include "platform/SingleInstance.h"
#include "shared/programStart.h"

class QWidget;

class HandOffQueue : public QObject {
public:
    using CarryOut = std::function<void(const HandOffEntry&)>;
    // `window` comes to the front for every batch; `carryOut` is given each
    // well-formed entry (a malformed one is dropped alone). Two or more
    // messages of one batch are shown together under `heading`.
    HandOffQueue(QWidget& window, CarryOut carryOut, std::function<QString()> heading);
    ~HandOffQueue() override;
    HandOffQueue(const HandOffQueue&) = delete;
    HandOffQueue& operator=(const HandOffQueue&) = delete;

    void receive(const QByteArray& message);
    // Takes the messages `instance` receives, and has it refuse those this
    // queue cannot take (see refusal).
    void listenTo(platform::SingleInstance& instance);
    // What keeps a message now from being kept and carried out: the window
    // has closed, or the queue is at its limit. None when it would be.
    platform::SingleInstance::Refusal refusal() const;
    // Asked by the window's close once nothing else keeps it open. With
    // entries waiting it answers false, and they are carried out once no
    // command is under way: the window stays. Otherwise it answers true,
    // and from then on later starts are refused.
    bool letClose();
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A command, a modal window or a popup is under way.
    static bool waitsForAnother();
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
    QPointer<platform::SingleInstance> listenedTo;
    bool started = false, scheduled = false, carrying = false, closed = false;
};
