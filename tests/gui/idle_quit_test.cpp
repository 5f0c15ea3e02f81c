// Both programs as real processes on the offscreen platform with
// MV_QUIT_WHEN_IDLE set, as the start-up benchmark runs them: each ends by
// itself once its windows have painted, and prints that moment.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../support/ProgramEnvironment.h"
#include "../support/WaitUntil.h"
#include "../unit/testdir.h"
#include "platform/SettingsStore.h"

namespace {

// One run of the suite: the name that titles the instance and is printed for it, the program to
// start, and the settings name under which its stored flags are written before the start.
struct IdleQuitCase {
    const char* name;
    const char* program;
    const char* settingsName;
};

// Lets gtest print a parameter by its name in failure messages and test lists, instead of as raw
// bytes.
void PrintTo(const IdleQuitCase& c, std::ostream* out) { *out << c.name; }

class IdleQuit : public testing::TestWithParam<IdleQuitCase> {
protected:
    // Separate folders for the settings store, the runtime folder and the working directory, so
    // each run starts without state from another.
    TestDir settingsDir, runtimeDir, home;
};

TEST_P(IdleQuit, TheProgramEndsAtItsFirstIdleMomentAndPrintsIt) {
    // A start after the first: no question waits for an answer.
    platform::SettingsStore store("Harvel", GetParam().settingsName, QString::fromStdString(settingsDir.path.string()));
    // Written before the process starts, so the program finds these flags already stored when it
    // reads its settings.
    store.writeBool("registryWarningNeeded", false);
    store.writeBool("firstLaunch", false);
    store.writeBool("previousLaunches", true);

    QProcess process;
    QProcessEnvironment environment = programEnvironment(runtimeDir.path, settingsDir.path);
    environment.insert("MV_QUIT_WHEN_IDLE", "1");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(home.path.string()));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QString::fromUtf8(GetParam().program), {});
    ASSERT_TRUE(process.waitForStarted(processDeadlineMs));
    const bool ended = process.waitForFinished(processDeadlineMs);
    // On a timeout the process is killed and reaped before the assertion below fails, so no child
    // process outlives the test.
    if (!ended) {
        process.kill();
        process.waitForFinished(processDeadlineMs);
    }
    ASSERT_TRUE(ended) << GetParam().program << " did not end by itself";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    const QByteArray printed = process.readAllStandardOutput();
    // The output must read "idle " and then a number: mid(5) skips those five characters, and
    // toLongLong gives 0 for text that does not parse, so both a missing and a zero moment fail.
    EXPECT_TRUE(printed.startsWith("idle ")) << printed.toStdString();
    EXPECT_GT(printed.mid(5).trimmed().toLongLong(), 0) << printed.toStdString();
}

// The last argument names each instance after its case, as in
// Programs/IdleQuit.TheProgramEndsAtItsFirstIdleMomentAndPrintsIt/Editor.
INSTANTIATE_TEST_SUITE_P(Programs, IdleQuit,
                         testing::Values(IdleQuitCase{"Editor", MVE_PROGRAM, "HarvelMorvaneEd"},
                                         IdleQuitCase{"Builder", MVS_PROGRAM, "HarvelMorvaneTL"}),
                         [](const testing::TestParamInfo<IdleQuitCase>& info) { return std::string(info.param.name); });

}  // namespace
