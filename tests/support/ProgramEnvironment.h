// The environment a test starts one of the programs in as a process of its
// own: no display, and its lock, socket and settings in the test's folders.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <filesystem>

inline QProcessEnvironment programEnvironment(const std::filesystem::path& runtimeDir,
                                              const std::filesystem::path& settingsDir) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("MV_RUNTIME_DIR", QString::fromStdString(runtimeDir.string()));
    environment.insert("MV_SETTINGS_DIR", QString::fromStdString(settingsDir.string()));
    return environment;
}
