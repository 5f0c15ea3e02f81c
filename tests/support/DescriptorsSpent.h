// A process run out of descriptors, as a server meets it when too many
// clients hold connections: for the object's lifetime the process's limit
// stands where every number below is in use, so that opening or accepting
// anything fails there.
#pragma once

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include <sys/resource.h>
#include <unistd.h>

// The lowest descriptor number free in process `pid`.
inline int lowestFreeDescriptor(qint64 pid) {
    int lowest = 0;
    char target[8];
    for (;; ++lowest) {
        const QByteArray link = QStringLiteral("/proc/%1/fd/%2").arg(pid).arg(lowest).toLocal8Bit();
        if (::readlink(link.constData(), target, sizeof target) < 0) return lowest;
    }
}

class DescriptorsSpent {
public:
    // `below`: a descriptor the process still holds whose number must not
    // be had again once it closes.
    explicit DescriptorsSpent(qint64 pid, int below = INT_MAX) : pid(static_cast<pid_t>(pid)) {
        EXPECT_EQ(::prlimit(this->pid, RLIMIT_NOFILE, nullptr, &before), 0);
        rlimit spent = before;
        spent.rlim_cur = static_cast<rlim_t>(std::min(below, lowestFreeDescriptor(pid)));
        EXPECT_EQ(::prlimit(this->pid, RLIMIT_NOFILE, &spent, nullptr), 0);
    }
    ~DescriptorsSpent() { ::prlimit(pid, RLIMIT_NOFILE, &before, nullptr); }
    DescriptorsSpent(const DescriptorsSpent&) = delete;
    DescriptorsSpent& operator=(const DescriptorsSpent&) = delete;

private:
    pid_t pid;
    rlimit before {};
};
