// A web build that stops dead, as a crash or a power cut stops it: the
// process is killed right after its Nth step on the file system (a file or
// folder made, renamed, removed, or its mode set), as the variable
// MV_KILL_AFTER_STEPS says. Without it the build runs whole, and the number
// of steps it took is written to the file MV_STEPS_FILE names.
//
// Usage: webrebuild_child <start page> <program folder> <question>...
// Exits 0 when built, 1 when the build failed.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "webrebuild.h"

namespace {

long killAfter = 0;
long stepsTaken = 0;
bool counting = false;

void stepTaken(bool happened) {
    if (!counting || !happened) return;
    ++stepsTaken;
    if (killAfter > 0 && stepsTaken >= killAfter) ::kill(::getpid(), SIGKILL);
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

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <start page> <program folder> <question>...\n", argv[0]);
        return 2;
    }
    if (const char* after = std::getenv("MV_KILL_AFTER_STEPS")) killAfter = std::atol(after);
    std::vector<std::string> questions(argv + 3, argv + argc);
    counting = true;
    const BuildOutcome outcome = buildListWebTest(argv[1], argv[2], questions);
    counting = false;
    if (const char* stepsFile = std::getenv("MV_STEPS_FILE")) std::ofstream(stepsFile) << stepsTaken;
    if (!outcome.result.ok)
        std::fprintf(stderr, "not built: %d %s\n", outcome.result.messageNumber, outcome.result.path.c_str());
    return outcome.result.ok ? 0 : 1;
}
