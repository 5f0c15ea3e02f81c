#include "handOffQueue.h"

#include <QTimer>
#include <QWidget>
#include <utility>

#include "platform/HeldMessages.h"

HandOffQueue::HandOffQueue(QWidget& window, CarryOut carryOut, std::function<QString()> heading)
    : window(window), carryOut(std::move(carryOut)), heading(std::move(heading)) {}

void HandOffQueue::receive(const QByteArray& message) {
    // A flood of entries cannot grow the queue without end.
    if (static_cast<int>(pending.size()) >= handOffEntryLimit) return;
    pending.push_back(message);
    if (started) schedule();
}

void HandOffQueue::startUpDone() {
    started = true;
    schedule();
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
    if (carrying) return;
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
