// A web build that stops dead, as a crash or a power cut stops it: the
// process is killed right after its Nth step on the file system (a file or
// folder made, renamed, removed, or its mode set).
//
// Usage: webrebuild_child <start page> <program folder> <question>...
// It then reads one number per line: for each, a fresh copy of itself (a
// fork, made before any build ran in it) makes the build, killed after that
// many steps (0: never), and it answers one line: "killed <steps>" or
// "exit <code> <steps>", the code 0 when built and 1 when the build failed.
// One program serves a whole table of stops, so that each costs a fork
// rather than the start of a program. It ends when its input does.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "webrebuild.h"

namespace {

long killAfter = 0;
// Shared with the server, which reads it once the build has ended however.
long* stepsTaken = nullptr;
bool counting = false;

void stepTaken(bool happened) {
    if (!counting || !happened) return;
    ++*stepsTaken;
    if (killAfter > 0 && *stepsTaken >= killAfter) ::kill(::getpid(), SIGKILL);
}

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// A call passed on to the C library, counted when it answers 0: it has
// changed what the file system holds.
template <typename... Args>
int passedOn(const char* name, Args... args) {
    const int r = next<int (*)(Args...)>(name)(args...);
    stepTaken(r == 0);
    return r;
}

int opened(const char* name, const char* path, int flags, va_list args) {
    // As the C library reads it: a mode follows only a file to be made.
    const bool withMode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
    const mode_t mode = withMode ? static_cast<mode_t>(va_arg(args, int)) : 0;
    const int r = next<int (*)(const char*, int, ...)>(name)(path, flags, mode);
    stepTaken(r >= 0 && withMode);
    return r;
}

}  // namespace

// The calls that change what the file system holds, each passed on to the
// C library and counted once it has done its work.
extern "C" {

int rename(const char* from, const char* to) { return passedOn("rename", from, to); }
int renameat(int fromDir, const char* from, int toDir, const char* to) {
    return passedOn("renameat", fromDir, from, toDir, to);
}
int mkdir(const char* path, mode_t mode) { return passedOn("mkdir", path, mode); }
int rmdir(const char* path) { return passedOn("rmdir", path); }
int unlink(const char* path) { return passedOn("unlink", path); }
int unlinkat(int dir, const char* path, int flags) { return passedOn("unlinkat", dir, path, flags); }
int remove(const char* path) { return passedOn("remove", path); }
int chmod(const char* path, mode_t mode) { return passedOn("chmod", path, mode); }
int fchmod(int fd, mode_t mode) { return passedOn("fchmod", fd, mode); }
int fchmodat(int dir, const char* path, mode_t mode, int flags) { return passedOn("fchmodat", dir, path, mode, flags); }
int mkstemp(char* pattern) {
    const int r = next<int (*)(char*)>("mkstemp")(pattern);
    stepTaken(r >= 0);
    return r;
}
int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int r = opened("open", path, flags, args);
    va_end(args);
    return r;
}
int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int r = opened("open64", path, flags, args);
    va_end(args);
    return r;
}

}  // extern "C"

namespace {

// One line of input, without its line break; false at the end of it.
bool readLine(std::string& line) {
    line.clear();
    char c = 0;
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return !line.empty();
        if (c == '\n') return true;
        line += c;
    }
}

bool writeLine(const std::string& line) {
    const std::string text = line + "\n";
    return ::write(STDOUT_FILENO, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <start page> <program folder> <question>...\n", argv[0]);
        return 2;
    }
    const std::vector<std::string> questions(argv + 3, argv + argc);
    void* shared = ::mmap(nullptr, sizeof(long), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return 2;
    stepsTaken = static_cast<long*>(shared);
    std::string line;
    while (readLine(line)) {
        killAfter = std::atol(line.c_str());
        *stepsTaken = 0;
        const pid_t build = ::fork();
        if (build < 0) return 2;
        if (build == 0) {
            counting = true;
            const BuildOutcome outcome = buildListWebTest(argv[1], argv[2], questions);
            counting = false;
            if (!outcome.result.ok)
                std::fprintf(stderr, "not built: %d %s\n", outcome.result.messageNumber, outcome.result.path.c_str());
            std::exit(outcome.result.ok ? 0 : 1);
        }
        int status = 0;
        while (::waitpid(build, &status, 0) < 0 && errno == EINTR) {
        }
        const std::string steps = std::to_string(*stepsTaken);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            if (!writeLine("killed " + steps)) return 2;
        } else if (WIFEXITED(status)) {
            if (!writeLine("exit " + std::to_string(WEXITSTATUS(status)) + " " + steps)) return 2;
        } else if (!writeLine("signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : -1) + " " + steps)) {
            return 2;
        }
    }
    return 0;
}
