/*
 * Counts the CommandScope objects alive in one static counter. When a destructor brings the count
 * back to zero, one shared signal object emits ended, and whenCommandsEnd connects callers to that
 * signal.
 */
#include "CommandScope.h"

#include <QObject>

namespace platform {
namespace {

class CommandsEnded final : public QObject {
    Q_OBJECT

Q_SIGNALS:
    void ended();
};

int& depth() {
    static int commands = 0;
    return commands;
}

CommandsEnded& notice() {
    static CommandsEnded ended;
    return ended;
}

}  // namespace

CommandScope::CommandScope() { ++depth(); }

CommandScope::~CommandScope() {
    // Nested scopes emit nothing; only the last one to end does.
    if (--depth() == 0) Q_EMIT notice().ended();
}

bool commandUnderWay() { return depth() > 0; }

QMetaObject::Connection whenCommandsEnd(QObject* context, std::function<void()> ended) {
    return QObject::connect(&notice(), &CommandsEnded::ended, context, std::move(ended));
}

}  // namespace platform

#include "CommandScope.moc"
