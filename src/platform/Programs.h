// Starting other programs as processes of their own. The programs go
// through this interface so that a test can record what would have been
// started. Each program started keeps its own handle: starting the player
// never makes the tutorial count as running, and ending the tutorial never
// ends the player.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

class Programs {
public:
    virtual ~Programs() = default;
    // Starts `program` with `arguments` (never through a shell); false when
    // it could not be started. The new process becomes the one the other
    // calls mean by that program.
    virtual bool start(const QString& program, const QStringList& arguments) = 0;
    // Whether the process last started from `program` is still running.
    virtual bool running(const QString& program) const = 0;
    // Asks the process last started from `program` to close; it is not
    // waited for. Other programs' processes are left alone.
    virtual void askToClose(const QString& program) = 0;
};

// The programs in use: real processes unless a test installed its own.
Programs& programs();
// Installs p (not owned); nullptr restores the real processes.
void setPrograms(Programs* p);

}  // namespace platform
