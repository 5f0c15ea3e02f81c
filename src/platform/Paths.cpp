#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "Texts.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string playerHandOffFolder() {
    QString folder = qEnvironmentVariable("MV_DATA_DIR");
    if (folder.isEmpty()) {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        folder = (data.isEmpty() ? QDir::homePath() + "/.local/share" : data) + "/Harvel/MVX";
    }
    QDir().mkpath(folder);
    return withSlash(folder);
}

std::string userCacheFolder(const std::string& name) {
    QString base = qEnvironmentVariable("MV_CACHE_DIR");
    if (base.isEmpty()) {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        base = (cache.isEmpty() ? QDir::homePath() + "/.cache" : cache) + "/Harvel";
    }
    if (!QDir().mkpath(base)) return {};
    const std::string folder = withSlash(base) + name;
    const QByteArray path = QFile::encodeName(fromStoredPath(folder));
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return {};
    // Whatever stood there before must be our own folder: a link would
    // take the files elsewhere, and another user's folder is not ours. It
    // is opened without following a link, so the folder checked is the
    // folder whose mode is set.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat status {};
    const bool ours = ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
                      ((status.st_mode & 0777) == 0700 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    return ours ? folder + "/" : std::string();
}

}  // namespace platform
