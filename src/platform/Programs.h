// Starting another program as a process of its own. The editor goes through
// this interface so that a test can record what would have been started.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

class Programs {
public:
    virtual ~Programs() = default;
    // Starts `program` with `arguments` (never through a shell); false when
    // it could not be started. The started process is the one the other
    // calls are about.
    virtual bool start(const QString& program, const QStringList& arguments) = 0;
    // Whether the process last started is still running.
    virtual bool running() const = 0;
    // Asks the process last started to close; it is not waited for.
    virtual void askToClose() = 0;
};

// The programs in use: real processes unless a test installed its own.
Programs& programs();
// Installs p (not owned); nullptr restores the real processes.
void setPrograms(Programs* p);

}  // namespace platform
