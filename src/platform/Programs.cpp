#include "Programs.h"

#include <QHash>
#include <QProcess>

#include <csignal>
#include <sys/types.h>

namespace platform {

namespace {

// Each program runs detached, so that it outlives neither more nor less than
// it wants to; it is known afterwards by its process id, one per program.
class ProcessPrograms final : public Programs {
public:
    bool start(const QString& program, const QStringList& arguments) override {
        qint64 started = 0;
        if (!QProcess::startDetached(program, arguments, QString(), &started)) return false;
        pids.insert(program, started);
        return true;
    }
    bool running(const QString& program) const override {
        const qint64 pid = pids.value(program, 0);
        return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
    }
    void askToClose(const QString& program) override {
        if (running(program)) ::kill(static_cast<pid_t>(pids.value(program)), SIGTERM);
        pids.remove(program);
    }

private:
    QHash<QString, qint64> pids;
};

Programs* installed = nullptr;

}  // namespace

Programs& programs() {
    static ProcessPrograms real;
    return installed ? *installed : real;
}

void setPrograms(Programs* p) { installed = p; }

}  // namespace platform
