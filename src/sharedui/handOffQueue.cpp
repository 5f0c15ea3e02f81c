#include "handOffQueue.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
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
    // Modal windows and popups made outside the platform's dialogs are seen
    // here: their hiding brings the entries back.
    qApp->installEventFilter(this);
}

// The window's own children may end a command while they go, after this queue.
HandOffQueue::~HandOffQueue() {
    QObject::disconnect(commandsEnded);
    if (listenedTo) listenedTo->setRefusing(nullptr);
}

void HandOffQueue::listenTo(platform::SingleInstance& instance) {
    listenedTo = &instance;
    QObject::connect(&instance, &platform::SingleInstance::received, this,
                     [this](const QByteArray& message) { receive(message); });
    instance.setRefusing([this] { return refusal(); });
}

platform::SingleInstance::Refusal HandOffQueue::refusal() const {
    using Refusal = platform::SingleInstance::Refusal;
    if (closed) return Refusal::closing;
    // A flood of entries cannot grow the queue without end.
    if (static_cast<int>(pending.size()) >= handOffEntryLimit) return Refusal::full;
    return Refusal::none;
}

void HandOffQueue::receive(const QByteArray& message) {
    // Refused by the socket already; one handed straight in has nowhere to go.
    if (refusal() != platform::SingleInstance::Refusal::none) return;
    pending.push_back(message);
    if (started) gather();
}

bool HandOffQueue::letClose() {
    if (!idle()) {
        if (!gathering()) schedule();
        return false;
    }
    closed = true;
    return true;
}

bool HandOffQueue::waitsForAnother() {
    return platform::commandUnderWay() || QGuiApplication::modalWindow() || QApplication::activePopupWidget();
}

bool HandOffQueue::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && !pending.empty() && started && !carrying && !gathering() &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
        // Looked at again from the event loop: once the window's own loop
        // has returned to the code that showed it.
        schedule();
    return QObject::eventFilter(watched, event);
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
    // Start-up is over first: it carries out what waits.
    if (!started) return;
    // The command's end, or the modal window's or popup's hiding, brings
    // the entries back.
    if (waitsForAnother()) return;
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
