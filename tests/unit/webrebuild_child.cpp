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

}  // namespace

// The calls that change what the file system holds, each passed on to the
// C library and counted once it has done its work.
extern "C" {

int rename(const char* from, const char* to) {
    const int r = next<int (*)(const char*, const char*)>("rename")(from, to);
    stepTaken(r == 0);
    return r;
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
    const int r = next<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
    stepTaken(r == 0);
    return r;
}
int mkdir(const char* path, mode_t mode) {
    const int r = next<int (*)(const char*, mode_t)>("mkdir")(path, mode);
    stepTaken(r == 0);
    return r;
}
int rmdir(const char* path) {
    const int r = next<int (*)(const char*)>("rmdir")(path);
    stepTaken(r == 0);
    return r;
}
int unlink(const char* path) {
    const int r = next<int (*)(const char*)>("unlink")(path);
    stepTaken(r == 0);
    return r;
}
int unlinkat(int dir, const char* path, int flags) {
    const int r = next<int (*)(int, const char*, int)>("unlinkat")(dir, path, flags);
    stepTaken(r == 0);
    return r;
}
int remove(const char* path) {
    const int r = next<int (*)(const char*)>("remove")(path);
    stepTaken(r == 0);
    return r;
}
int chmod(const char* path, mode_t mode) {
    const int r = next<int (*)(const char*, mode_t)>("chmod")(path, mode);
    stepTaken(r == 0);
    return r;
}
int fchmod(int fd, mode_t mode) {
    const int r = next<int (*)(int, mode_t)>("fchmod")(fd, mode);
    stepTaken(r == 0);
    return r;
}
int fchmodat(int dir, const char* path, mode_t mode, int flags) {
    const int r = next<int (*)(int, const char*, mode_t, int)>("fchmodat")(dir, path, mode, flags);
    stepTaken(r == 0);
    return r;
}
int mkstemp(char* pattern) {
    const int r = next<int (*)(char*)>("mkstemp")(pattern);
    stepTaken(r >= 0);
    return r;
}
int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    const int r = next<int (*)(const char*, int, ...)>("open")(path, flags, mode);
    stepTaken(r >= 0 && (flags & O_CREAT));
    return r;
}
int open64(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    const int r = next<int (*)(const char*, int, ...)>("open64")(path, flags, mode);
    stepTaken(r >= 0 && (flags & O_CREAT));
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
