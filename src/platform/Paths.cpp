#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "Texts.h"

namespace platform {

namespace {
std::string withSlash(const QString& folder) {
    std::string s = toStoredPath(folder);
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}
}  // namespace

std::string programFolder() {
    const QByteArray overridden = qgetenv("MV_PROGRAM_DIR");
    if (!overridden.isEmpty()) return withSlash(QString::fromLocal8Bit(overridden));
    return withSlash(QCoreApplication::applicationDirPath());
}

std::string documentsFolder() {
    // The desktop names one even where it was never made, and a dialog
    // given a folder that is not there opens in the working folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return withSlash(!documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath());
}

std::string userDataFolder() {
    QString folder = qEnvironmentVariable("MV_DATA_DIR");
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    QDir().mkpath(folder);
    return withSlash(folder);
}

}  // namespace platform
