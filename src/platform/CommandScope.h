// A command works from start to end on the document it began with. A
// dialog it shows, or a progress window that lets its window paint, runs the
// event loop, and with it whatever else was asked of the program meanwhile
// (a later start's document). Such work asks first whether a command is
// under way and, while one is, waits until the last one has ended.
//
// A command is under way while any CommandScope lives: the Qt dialogs take
// one for each box, file dialog, form and printer dialog, the progress
// window for its job, the colour dialog and a drag for as long as they run
// their own event loop, and the commands that span dialogs take their own,
// so that the gaps between their dialogs count too.
#pragma once

#include <QMetaObject>
#include <functional>

class QObject;

namespace platform {

class CommandScope {
public:
    CommandScope();
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;
};

bool commandUnderWay();

// Calls `ended` each time the last command under way has ended, while
// `context` lives, until the connection is broken.
QMetaObject::Connection whenCommandsEnd(QObject* context, std::function<void()> ended);

}  // namespace platform
