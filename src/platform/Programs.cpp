#include "Programs.h"

#include <QProcess>

#include <csignal>
#include <sys/types.h>

namespace platform {

namespace {

// The program runs detached, so that it outlives neither more nor less than
// it wants to; it is known afterwards by its process id.
class ProcessPrograms final : public Programs {
public:
    bool start(const QString& program, const QStringList& arguments) override {
        qint64 started = 0;
        if (!QProcess::startDetached(program, arguments, QString(), &started)) return false;
        pid = started;
        return true;
    }
    bool running() const override { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }
    void askToClose() override {
        if (running()) ::kill(static_cast<pid_t>(pid), SIGTERM);
        pid = 0;
    }

private:
    qint64 pid = 0;
};

Programs* installed = nullptr;

}  // namespace

Programs& programs() {
    static ProcessPrograms real;
    return installed ? *installed : real;
}

void setPrograms(Programs* p) { installed = p; }

}  // namespace platform
