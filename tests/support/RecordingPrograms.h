// Programs that are never started: every start is recorded, and each
// program counts as running from its start until it is asked to close.
// Installed for the lifetime of the object.
#pragma once

#include <QSet>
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
        runningPrograms.insert(program);
        return true;
    }
    bool running(const QString& program) const override { return runningPrograms.contains(program); }
    void askToClose(const QString& program) override {
        ++closeRequests;
        closed << program;
        runningPrograms.remove(program);
    }
    QStringList started;
    QStringList lastArguments;
    QSet<QString> runningPrograms;
    int closeRequests = 0;
    QStringList closed;
};
