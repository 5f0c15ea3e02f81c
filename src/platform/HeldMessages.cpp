#include "HeldMessages.h"

#include <utility>

namespace platform {

HeldMessages::HeldMessages() : shown(dialogs()) { setDialogs(this); }

HeldMessages::~HeldMessages() { putBack(); }

void HeldMessages::putBack() {
    if (!standingIn) return;
    standingIn = false;
    setDialogs(&shown);
}

void HeldMessages::message(QWidget*, const QString& text) { held << text; }

void HeldMessages::warning(QWidget*, const QString& text) {
    held << text;
    anyWarning = true;
}

void HeldMessages::showHeld(QWidget* parent, const QString& heading) {
    // Put back first: what the box lets run while it waits shows its own.
    putBack();
    const QStringList messages = std::exchange(held, {});
    const bool warn = std::exchange(anyWarning, false);
    if (messages.isEmpty()) return;
    QString text;
    // Everything, when the box has no room for it all.
    QString whole;
    if (messages.size() == 1) {
        text = messages.first();
    } else {
        // A message's first line is its reason, the lines after it what it
        // was given for (a file's name).
        QString lastReason;
        int lines = 0;
        bool cut = false;
        for (const QString& message : messages) {
            const qsizetype lineEnd = message.indexOf(QLatin1Char('\n'));
            const QString reason = message.left(lineEnd);
            const QString detail = lineEnd < 0 ? QString() : message.mid(lineEnd + 1);
            const bool newReason = reason != lastReason;
            if (!newReason && detail.isEmpty()) continue;
            if (!cut && lines >= listedLines) {
                text = heading + whole + QStringLiteral("\n\u2026");
                cut = true;
            }
            if (newReason) {
                whole += QStringLiteral("\n\n") + reason;
                lastReason = reason;
                ++lines;
            }
            if (!detail.isEmpty()) {
                whole += QLatin1Char('\n') + detail;
                ++lines;
            }
        }
        if (!cut) {
            text = heading + whole;
            whole.clear();
        }
    }
    if (!whole.isEmpty())
        shown.messageWithDetails(parent, text, whole.trimmed(), warn);
    else if (warn)
        shown.warning(parent, text);
    else
        shown.message(parent, text);
}

}  // namespace platform
