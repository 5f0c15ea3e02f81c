// A process run out of descriptors, as a server meets it when too many
// clients hold connections: for the object's lifetime the process's limit
// stands where every number below is in use (or all but a few), so that
// opening or accepting anything more fails there.
#pragma once

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include <sys/resource.h>
#include <unistd.h>

// The `n`-th descriptor number (from 1) free in process `pid`: with the
// limit at it, the process can open `n - 1` more and no other.
inline int nthFreeDescriptor(qint64 pid, int n) {
    char target[8];
    for (int number = 0;; ++number) {
        const QByteArray link = QStringLiteral("/proc/%1/fd/%2").arg(pid).arg(number).toLocal8Bit();
        if (::readlink(link.constData(), target, sizeof target) < 0 && --n == 0) return number;
    }
}

class DescriptorsSpent {
public:
    // `below`: a descriptor the process still holds whose number must not
    // be had again once it closes. `room`: how many descriptors the process
    // may still open.
    explicit DescriptorsSpent(qint64 pid, int below = INT_MAX, int room = 0) : pid(static_cast<pid_t>(pid)) {
        EXPECT_EQ(::prlimit(this->pid, RLIMIT_NOFILE, nullptr, &before), 0);
        rlimit spent = before;
        spent.rlim_cur = static_cast<rlim_t>(std::min(below, nthFreeDescriptor(pid, room + 1)));
        EXPECT_EQ(::prlimit(this->pid, RLIMIT_NOFILE, &spent, nullptr), 0);
    }
    ~DescriptorsSpent() { ::prlimit(pid, RLIMIT_NOFILE, &before, nullptr); }
    DescriptorsSpent(const DescriptorsSpent&) = delete;
    DescriptorsSpent& operator=(const DescriptorsSpent&) = delete;

private:
    pid_t pid;
    rlimit before {};
};
