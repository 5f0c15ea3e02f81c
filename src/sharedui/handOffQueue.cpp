#include "handOffQueue.h"

#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/CommandScope.h"
#include "platform/HeldMessages.h"

HandOffQueue::HandOffQueue(QWidget& window, CarryOut carryOut, std::function<QString()> heading)
    : window(window), carryOut(std::move(carryOut)), heading(std::move(heading)) {
    gatherClock.setSingleShot(true);
    QObject::connect(&gatherClock, &QTimer::timeout, &window, [this] { carryOutPending(); });
    // What waited for a command is carried out once it has ended.
    commandsEnded = platform::whenCommandsEnd(&window, [this] {
        if (!gathering()) schedule();
    });
}

// The window's own children may end a command while they go, after this queue.
HandOffQueue::~HandOffQueue() { QObject::disconnect(commandsEnded); }

void HandOffQueue::receive(const QByteArray& message) {
    // A flood of entries cannot grow the queue without end.
    if (static_cast<int>(pending.size()) >= handOffEntryLimit) return;
    pending.push_back(message);
    if (started) gather();
}

void HandOffQueue::startUpDone() {
    started = true;
    // What came during start-up came together.
    schedule();
}

void HandOffQueue::gather() {
    if (!gatherClock.isActive()) gatheredFor.start();
    const auto left = longestGathering - std::chrono::milliseconds(gatheredFor.elapsed());
    gatherClock.start(std::clamp(left, std::chrono::milliseconds(0), quietTime));
}

void HandOffQueue::schedule() {
    if (pending.empty() || scheduled) return;
    scheduled = true;
    // Carried out from the event loop, never inside the socket's reading.
    QTimer::singleShot(0, &window, [this] {
        scheduled = false;
        carryOutPending();
    });
}

void HandOffQueue::carryOutPending() {
    // Entries that arrive while a dialog of an earlier one waits join the loop below.
    if (carrying || pending.empty()) return;
    // The command's end brings the entries back.
    if (platform::commandUnderWay()) return;
    carrying = true;
    if (window.isMinimized()) window.showNormal();
    window.raise();
    window.activateWindow();
    while (!pending.empty()) {
        platform::HeldMessages held;
        while (!pending.empty()) {
            const std::string message = pending.front().toStdString();
            pending.pop_front();
            HandOffEntry entry;
            if (parseHandOffEntry(message, entry)) carryOut(entry);
        }
        // Entries that come while this box waits are the next batch.
        held.showHeld(&window, heading());
    }
    carrying = false;
}
