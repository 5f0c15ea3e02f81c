#include "replacingFile.h"

#include "Mvutils.h"

#include <cerrno>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string folderPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a write finally replaces. A symbolic link is followed, through any
// chain, to the name it points at, so that the link stays a link and the
// file it shares gets the bytes. "" for a loop of links.
std::string followLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        ssize_t n = 0;
        while ((n = ::readlink(path.c_str(), target.data(), target.size())) >= 0 &&
               static_cast<size_t>(n) == target.size())
            target.resize(target.size() * 2);
        if (n <= 0) return path;  // vanished meanwhile: the rename decides
        target.resize(static_cast<size_t>(n));
        path = target.front() == '/' ? target : folderPart(path) + target;
    }
    return {};
}

bool writeAll(int fd, const char* p, size_t left) {
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool ReplacingFile::prepare(const std::string& fileName, bool throughLinks) {
    target = throughLinks ? followLinks(osPath(fileName)) : osPath(fileName);
    if (target.empty()) return false;
    struct stat old {};
    replacing = ::lstat(target.c_str(), &old) == 0 && !S_ISLNK(old.st_mode);
    // Only a regular file the user may write is replaced: the rename would
    // otherwise swap out a read-only file, a folder, a pipe or a device.
    if (replacing && (!S_ISREG(old.st_mode) || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0))
        return false;
    oldMode = old.st_mode & 0777;
    oldUid = old.st_uid;
    oldGid = old.st_gid;
    return true;
}

ReplacingFile::ReplacingFile(const std::string& fileName, bool throughLinks) {
    if (!prepare(fileName, throughLinks)) return;
    // The short name fits in any folder, however long the target's own name.
    temp = folderPart(target) + ".mvXXXXXX";
    fd = ::mkstemp(temp.data());
    good = fd >= 0;
    if (!good) temp.clear();
}

ReplacingFile::ReplacingFile(const std::string& fileName, bool throughLinks, std::string_view ownTempName) {
    if (!prepare(fileName, throughLinks)) return;
    temp = folderPart(target) + std::string(ownTempName);
    const auto create = [this] { return ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600); };
    fd = create();
    struct stat left {};
    if (fd < 0 && errno == EEXIST && ::lstat(temp.c_str(), &left) == 0 && S_ISREG(left.st_mode) &&
        ::unlink(temp.c_str()) == 0)
        fd = create();
    good = fd >= 0;
    if (!good) temp.clear();
}

ReplacingFile::~ReplacingFile() {
    if (fd >= 0) ::close(fd);
    if (!temp.empty()) ::unlink(temp.c_str());
}

bool ReplacingFile::write(std::string_view bytes) {
    if (!ok()) return false;
    good = writeAll(fd, bytes.data(), bytes.size());
    return good;
}

bool ReplacingFile::appendFile(const std::string& source, std::int64_t size) {
    if (!ok()) return false;
    const int in = ::open(osPath(source).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (in < 0 || ::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (in >= 0) ::close(in);
        sourceFailed = true;
        good = false;
        return false;
    }
    std::int64_t left = size;
    bool targetFailed = false;
    // The kernel copies without passing the bytes through us where it can.
    while (left > 0) {
        const ssize_t n = ::copy_file_range(in, nullptr, fd, nullptr, static_cast<size_t>(left), 0);
        if (n > 0) {
            left -= n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) break;  // the source is shorter than it was
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) {
            // Tell a failing source from a failing target by reading one byte.
            char probe;
            sourceFailed = ::pread(in, &probe, 1, size - left) < 0;
            ::close(in);
            good = false;
            return false;
        }
        // Across file systems the bytes pass through here. The buffer is no
        // larger than the file and never cleared first: a fresh megabyte per
        // small picture cost more than its copy.
        const size_t bufferSize = static_cast<size_t>(std::min<std::int64_t>(left, std::int64_t{1} << 20));
        const std::unique_ptr<char[]> buffer(new char[bufferSize]);
        while (left > 0) {
            const size_t wanted = static_cast<size_t>(std::min(left, static_cast<std::int64_t>(bufferSize)));
            const ssize_t r = ::read(in, buffer.get(), wanted);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            if (!writeAll(fd, buffer.get(), static_cast<size_t>(r))) {
                targetFailed = true;
                break;
            }
            left -= r;
        }
        break;
    }
    ::close(in);
    if (left > 0) {
        sourceFailed = !targetFailed;
        good = false;
    }
    return good;
}

bool ReplacingFile::commit(bool syncFirst) {
    if (!ok()) return false;
    bool done = !syncFirst || ::fsync(fd) == 0;
    if (done) {
        mode_t mode = 0;
        if (replacing) {
            // The new file stands in for the old one: same owner where we may
            // set it (a save by root leaves a user's file theirs), same mode.
            if (::fchown(fd, oldUid, oldGid) != 0) {
                [[maybe_unused]] const int groupKept = ::fchown(fd, static_cast<uid_t>(-1), oldGid);
            }
            mode = oldMode;
        } else {
            // A new file gets the usual permissions rather than mkstemp's 0600.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        done = ::fchmod(fd, mode) == 0;
    }
    if (::close(fd) != 0) done = false;
    fd = -1;
    if (done && std::rename(temp.c_str(), target.c_str()) != 0) done = false;
    if (done) temp.clear();
    good = done;
    return done;
}

bool writeWholeFile(const std::string& fileName, std::string_view bytes, bool syncFirst, bool followLinks) {
    ReplacingFile file(fileName, followLinks);
    return file.write(bytes) && file.commit(syncFirst);
}

void takeFileSizeLimitAsFailedWrite() { std::signal(SIGXFSZ, SIG_IGN); }
