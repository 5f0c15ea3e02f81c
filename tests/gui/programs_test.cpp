// Programs started as processes of their own, each with its own handle.
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <filesystem>

#include "../unit/testdir.h"
#include "platform/Programs.h"

namespace fs = std::filesystem;

namespace {

// A program that runs until it is asked to close, with a note beside itself
// once it listens for that and another once it was asked.
QString closableProgram(const TestDir& dir, const std::string& name) {
    const std::string path = dir.write(name, "#!/bin/sh\n"
                                             "trap 'kill $child; echo closed > \"$0.closed\"; exit 0' TERM\n"
                                             "sleep 30 & child=$!\n"
                                             "echo started > \"$0.started\"\n"
                                             "wait\n");
    fs::permissions(path, fs::perms::owner_all);
    return QString::fromStdString(path);
}

// Waits (a short while at most) for a file to be there.
bool appears(const std::string& path) {
    QElapsedTimer waited;
    waited.start();
    while (!fs::exists(path)) {
        if (waited.elapsed() > 5000) return false;
        QThread::msleep(20);
    }
    return true;
}

// A later program (the player after the tutorial) took the only handle:
// the tutorial then counted as running for good, and ending it ended the
// player instead.
TEST(Programs, EachProgramKeepsItsOwnProcess) {
    TestDir dir;
    const QString tutorial = closableProgram(dir, "tutorial");
    const QString player = closableProgram(dir, "player");
    platform::Programs& programs = platform::programs();
    EXPECT_FALSE(programs.running(tutorial));
    ASSERT_TRUE(programs.start(tutorial, {}));
    ASSERT_TRUE(programs.start(player, {}));
    EXPECT_TRUE(programs.running(tutorial));
    EXPECT_TRUE(programs.running(player));
    // Both wait for the request before either is asked.
    ASSERT_TRUE(appears(dir.file("tutorial.started")));
    ASSERT_TRUE(appears(dir.file("player.started")));

    programs.askToClose(tutorial);
    EXPECT_TRUE(appears(dir.file("tutorial.closed")));
    EXPECT_FALSE(programs.running(tutorial));
    EXPECT_TRUE(programs.running(player));
    EXPECT_FALSE(fs::exists(dir.file("player.closed")));
    programs.askToClose(player);
    EXPECT_TRUE(appears(dir.file("player.closed")));
}

}  // namespace
