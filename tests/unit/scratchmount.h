// A file system of its own mounted on a folder for the life of the object,
// in a mount namespace of the test process's own, so that nothing of it is
// seen outside the test and it goes when the test does. Only root may
// mount: mounted() tells whether it could.
#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

class ScratchMount {
public:
    explicit ScratchMount(std::string folder) : where(std::move(folder)) {
        static const bool ownNamespace =
            ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        if (!ownNamespace) {
            why = std::string("no mount namespace of the test's own: ") + std::strerror(errno);
            return;
        }
        if (::mount("tmpfs", where.c_str(), "tmpfs", 0, "size=64m,mode=0755") != 0) {
            why = std::string("could not mount on ") + where + ": " + std::strerror(errno);
            return;
        }
        isMounted = true;
    }
    ~ScratchMount() {
        if (isMounted) ::umount2(where.c_str(), MNT_DETACH);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool mounted() const { return isMounted; }
    const std::string& whyNot() const { return why; }

private:
    std::string where;
    std::string why;
    bool isMounted = false;
};
