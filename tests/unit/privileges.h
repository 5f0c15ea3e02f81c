// Running part of a test as an ordinary user, so that file and folder
// permissions apply even when the tests run as root.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

inline constexpr uid_t unprivilegedId = 65534;

// Runs `work` in a child process that has given up root; returns what `work`
// returned (0 to 97).
template <typename Work>
int withoutPrivileges(Work work) {
    if (::geteuid() != 0) return work();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(unprivilegedId) != 0 || ::setuid(unprivilegedId) != 0) ::_exit(99);
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}
