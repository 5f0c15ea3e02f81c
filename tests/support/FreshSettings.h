// Reading the settings file another process writes. QSettings keeps each
// file it has read in this process and serves it again while the file's
// size and modification time look unchanged; when the other process
// replaces the file while it is being read, the old contents are kept
// under the new file's size and time and are served for good. Each read
// here goes through a copy under a name never read before.
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <string_view>

#include "platform/SettingsStore.h"

inline std::string freshSettingsText(const std::string& folder, const QString& application, std::string_view subkey,
                                     std::string_view name) {
    const QTemporaryDir copy;
    const QString source = QString::fromStdString(folder) + "/" + application + ".ini";
    if (!copy.isValid() || !QFile::copy(source, copy.filePath(application + ".ini"))) return {};
    return platform::SettingsStore("Harvel", application, copy.path()).readString(subkey, name, "");
}
