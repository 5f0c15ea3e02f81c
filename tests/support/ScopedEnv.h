// Sets an environment variable for the life of the object, then puts back
// what was there.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <string>

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value)
        : name(name), had(qEnvironmentVariableIsSet(name)), old(qgetenv(name)) {
        qputenv(name, QByteArray::fromStdString(value));
    }
    ~ScopedEnv() { had ? qputenv(name, old) : qunsetenv(name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name;
    bool had;
    QByteArray old;
};
