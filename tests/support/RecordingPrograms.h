// Programs that are never started: every start is recorded. Installed for
// the lifetime of the object.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/Programs.h"

class RecordingPrograms final : public platform::Programs {
public:
    RecordingPrograms() { platform::setPrograms(this); }
    ~RecordingPrograms() override { platform::setPrograms(nullptr); }
    bool start(const QString& program, const QStringList& arguments) override {
        started << program;
        lastArguments = arguments;
        isRunning = true;
        return true;
    }
    bool running() const override { return isRunning; }
    void askToClose() override {
        ++closeRequests;
        isRunning = false;
    }
    QStringList started;
    QStringList lastArguments;
    bool isRunning = false;
    int closeRequests = 0;
};
