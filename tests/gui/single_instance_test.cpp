// The editor as real processes on the offscreen platform, each test with
// its own runtime and settings folders: a later start hands its document to
// the running editor and ends; a crashed editor does not block the next one,
// nor does a later start that stops half way. A running copy that ran out
// of descriptors listens again, also when later starts that send nothing
// hold its descriptors. Waits poll files and processes against a deadline.
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <signal.h>

#include "../support/FreshSettings.h"
#include "../support/HandOffSocket.h"
#include "../support/ProgramEnvironment.h"
#include "../support/WaitUntil.h"
#include "../unit/testdir.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"
#include "shared/Mvutils.h"
#include "shared/programStart.h"

namespace {

class EditorProcesses : public testing::Test {
protected:
    void SetUp() override {
        // The file-type question would wait for an answer: it was asked before.
        settings().writeBool("registryWarningNeeded", false);
        document = files.file("Handed over.mvq");
        ASSERT_EQ(writeKindFile(document, "<mvQuestion><qSettings><version>1</version></qSettings> </mvQuestion>"), 1);
    }
    void TearDown() override {
        for (auto& process : processes)
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(processDeadlineMs);
            }
    }

    platform::SettingsStore settings() {
        return platform::SettingsStore("Harvel", "HarvelMorvaneEd", QString::fromStdString(settingsDir.path.string()));
    }
    std::string iniBytes() const { return TestDir::read(settingsDir.file("HarvelMorvaneEd.ini")); }
    // The running editor records a question it opens among the recent files at once.
    std::string lastQuestion() const {
        return freshSettingsText(settingsDir.path.string(), "HarvelMorvaneEd", "RecentFiles", "lastQFile0");
    }
    bool opened(const std::string& path) const { return lastQuestion() == path; }
    QString socketPath() const { return QString::fromStdString(runtimeDir.file("mve.socket")); }

    QProcess& launch(const QStringList& arguments) {
        processes.push_back(std::make_unique<QProcess>());
        QProcess& process = *processes.back();
        process.setProcessEnvironment(programEnvironment(runtimeDir.path, settingsDir.path));
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QStringLiteral(MVE_PROGRAM), arguments);
        EXPECT_TRUE(process.waitForStarted(processDeadlineMs));
        return process;
    }
    // Started and through its start-up: it listens, and the welcome question
    // of a first run, the last thing start-up stores here, is recorded.
    QProcess& launchFirst() {
        QProcess& first = launch({});
        EXPECT_TRUE(waitUntil([&] {
            return QFileInfo::exists(socketPath()) && !lastQuestion().empty();
        }));
        return first;
    }
    // A later start: it must end by itself. It tries for five seconds at
    // most; the deadline leaves room for a busy machine to start it.
    int runSecond(const QStringList& arguments) {
        QProcess& second = launch(arguments);
        EXPECT_TRUE(second.waitForFinished(processDeadlineMs));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        return second.exitCode();
    }

    TestDir runtimeDir, settingsDir, files;
    std::string document;
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(EditorProcesses, ASecondStartHandsItsDocumentToTheFirstAndEnds) {
    QProcess& first = launchFirst();
    EXPECT_EQ(runSecond({"openShellCall", QString::fromStdString(document)}), 0);
    EXPECT_TRUE(waitUntil([&] { return opened(document); }));
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(EditorProcesses, APlainSecondStartChangesNothing) {
    QProcess& first = launchFirst();
    const std::string before = iniBytes();
    EXPECT_EQ(runSecond({}), 0);
    EXPECT_EQ(runSecond({"openShellCall"}), 0);  // one argument is a plain start too
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(iniBytes(), before);
}

TEST_F(EditorProcesses, AfterTheFirstIsKilledANewStartRunsAsTheFirst) {
    QProcess& crashed = launchFirst();
    ::kill(static_cast<pid_t>(crashed.processId()), SIGKILL);
    ASSERT_TRUE(crashed.waitForFinished(processDeadlineMs));
    // Its lock and socket are still there.
    ASSERT_TRUE(QFileInfo::exists(socketPath()));

    QProcess& next = launch({"openShellCall", QString::fromStdString(document)});
    EXPECT_TRUE(waitUntil([&] { return opened(document); }));
    EXPECT_EQ(next.state(), QProcess::Running);
    // And it is the one later starts now reach.
    const std::string other = files.file("Second.mvq");
    ASSERT_EQ(writeKindFile(other, "<mvQuestion><qSettings><version>1</version></qSettings> </mvQuestion>"), 1);
    EXPECT_EQ(runSecond({"openShellCall", QString::fromStdString(other)}), 0);
    EXPECT_TRUE(waitUntil([&] { return opened(other); }));
}

// A start that never sends, or stops inside its message, holds nothing for
// long: the editor lets it go, and later starts get through all the while.
TEST_F(EditorProcesses, LaterStartsThatStopHalfWayAreLetGo) {
    QProcess& first = launchFirst();
    const auto silent = stalledStart(socketPath(), {});
    const auto halfSent = stalledStart(socketPath(), halfAMessage());
    EXPECT_EQ(runSecond({"openShellCall", QString::fromStdString(document)}), 0);
    EXPECT_TRUE(waitUntil([&] { return opened(document); }));
    EXPECT_TRUE(silent->waitForDisconnected(processDeadlineMs));
    EXPECT_TRUE(halfSent->waitForDisconnected(processDeadlineMs));
    EXPECT_EQ(first.state(), QProcess::Running);
}

// A running copy of a program held by this test process, so that nothing
// else of a program (its painting threads) needs a descriptor while the test
// takes them all, and the later starts that reach it.
constexpr const char* laterDocument = "/handed/over.mvs";

struct RunningCopyHere {
    explicit RunningCopyHere(const char* name)
        : running(name, QString::fromStdString(runtimeDir.path.string())) {
        isFirst = running.start({}) == platform::SingleInstance::Role::first;
        QObject::connect(&running, &platform::SingleInstance::received,
                         [this](const QByteArray& message) { received << message; });
    }
    // A real later start of `program` handing over laterDocument.
    void startLater(QProcess& later, const char* program) const {
        later.setProcessEnvironment(programEnvironment(runtimeDir.path, settingsDir.path));
        later.setProcessChannelMode(QProcess::ForwardedChannels);
        later.start(QString::fromUtf8(program), {"openShellCall", laterDocument});
    }

    const TestDir runtimeDir, settingsDir;
    platform::SingleInstance running;
    bool isFirst = false;
    QList<QByteArray> received;
};

// A running copy out of descriptors cannot take a start's connection, and
// its socket stops listening; once it has descriptors again, it listens
// anew and a later start of either program reaches it. The running copy is
// this test, so that nothing else of a program (its painting threads) needs
// a descriptor while there are none.
TEST(RunningCopy, ALaterStartReachesACopyThatRanOutOfDescriptors) {
    for (const auto& [name, program] : {std::pair{"mve", MVE_PROGRAM}, {"mvs", MVS_PROGRAM}}) {
        SCOPED_TRACE(name);
        RunningCopyHere copy(name);
        ASSERT_TRUE(copy.isFirst);
        const QString socketPath = copy.running.socketPath();
        {
            // Its connection waits to be taken; taking it fails.
            const auto refused = stalledStart(socketPath, {});
            const DescriptorsSpent spent = spentBelowListening(::getpid(), socketPath);
            EXPECT_TRUE(runEventsUntil([&] { return !QFileInfo::exists(socketPath); }));
        }
        QProcess later;
        copy.startLater(later, program);
        EXPECT_TRUE(runEventsUntil([&] { return later.state() == QProcess::NotRunning; }, processDeadlineMs));
        EXPECT_EQ(later.exitCode(), 0);
        EXPECT_EQ(copy.received, QList<QByteArray>{QByteArray::fromStdString(handOffEntry(openVerb, laterDocument))});
    }
}

// Later starts that connect and then send nothing may take every
// descriptor the running copy has left: it cannot take the next connection
// and stops listening. It lets them go, and listens again, well within the
// time a later start tries for, so a later start right behind them still
// gets through, every time.
TEST(RunningCopy, ALaterStartReachesACopyWhoseDescriptorsSilentStartsHold) {
    for (const auto& [name, program] : {std::pair{"mve", MVE_PROGRAM}, {"mvs", MVS_PROGRAM}}) {
        SCOPED_TRACE(name);
        RunningCopyHere copy(name);
        ASSERT_TRUE(copy.isFirst);
        const QString socketPath = copy.running.socketPath();
        // Connected; the copy takes them once its event loop runs.
        constexpr int room = 3;
        std::vector<std::unique_ptr<QLocalSocket>> silent;
        for (int i = 0; i <= room; ++i) silent.push_back(stalledStart(socketPath, {}));
        // Started while this process still has descriptors to start it with.
        QProcess later;
        copy.startLater(later, program);
        // Its start leaves nothing open here that would free a descriptor later.
        ASSERT_TRUE(later.waitForStarted(processDeadlineMs));
        {
            const DescriptorsSpent spent(::getpid(), INT_MAX, room);
            // The silent starts take what is left; the one too many finds nothing.
            EXPECT_TRUE(runEventsUntil([&] { return !QFileInfo::exists(socketPath); }));
            // Its own end of the connection, here in this process too, has
            // closed: the copy has room again only to listen.
            const DescriptorsSpent stillSpent(::getpid(), INT_MAX, 1);
            EXPECT_TRUE(runEventsUntil([&] { return later.state() == QProcess::NotRunning; }, processDeadlineMs));
        }
        EXPECT_EQ(later.exitCode(), 0);
        EXPECT_EQ(copy.received, QList<QByteArray>{QByteArray::fromStdString(handOffEntry(openVerb, laterDocument))});
    }
}

// A running copy that cannot carry out what it would be handed (its queue
// is full, or it is closing) refuses the message: the later start is not
// told it arrived, tries again while it may, and then ends saying it failed.
TEST(RunningCopy, ALaterStartThatIsRefusedEndsSayingItFailed) {
    for (const auto& [name, program] : {std::pair{"mve", MVE_PROGRAM}, {"mvs", MVS_PROGRAM}}) {
        SCOPED_TRACE(name);
        RunningCopyHere copy(name);
        ASSERT_TRUE(copy.isFirst);
        int asked = 0;
        copy.running.setTaking([&] {
            ++asked;
            return false;
        });
        QProcess later;
        copy.startLater(later, program);
        EXPECT_TRUE(runEventsUntil([&] { return later.state() == QProcess::NotRunning; }, processDeadlineMs));
        EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(later.exitCode(), 0);
        EXPECT_GE(asked, 1);
        EXPECT_TRUE(copy.received.isEmpty());
    }
}

}  // namespace
