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
#include <QSemaphore>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../support/FreshSettings.h"
#include "../support/HandOffSocket.h"
#include "../support/ProgramEnvironment.h"
#include "../support/ScriptedDialogs.h"
#include "../support/WaitUntil.h"
#include "../unit/testdir.h"
#include "platform/CommandScope.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"
#include "shared/Mvutils.h"
#include "shared/programStart.h"
#include "sharedui/handOffQueue.h"
#include "sharedui/programLaunch.h"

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

// Later starts in a process of their own that connect to the socket at
// `socketPath` and then send nothing, `count` of them, for as long as this
// object lives: they hold none of this process's descriptors.
class IdleStartsElsewhere {
public:
    IdleStartsElsewhere(const QString& socketPath, int count) {
        const QByteArray path = QFile::encodeName(socketPath);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy_n(path.constData(), std::min<size_t>(path.size(), sizeof address.sun_path - 1), address.sun_path);
        int ready[2], hold[2];
        EXPECT_EQ(::pipe2(ready, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(hold, O_CLOEXEC), 0);
        holder = ::fork();
        if (holder == 0) {
            // A child of a process with threads: system calls only.
            ::close(ready[0]);
            ::close(hold[1]);
            char connected = 0;
            for (int i = 0; i < count; ++i) {
                const int end = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
                if (end >= 0 && ::connect(end, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) ++connected;
            }
            (void)!::write(ready[1], &connected, 1);
            // Until this object lets go, or the test ends.
            (void)!::read(hold[0], &connected, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        char connected = 0;
        EXPECT_EQ(::read(ready[0], &connected, 1), 1);
        made = connected;
        ::close(ready[0]);
        release = hold[1];
    }
    ~IdleStartsElsewhere() {
        ::close(release);
        ::waitpid(holder, nullptr, 0);
    }
    IdleStartsElsewhere(const IdleStartsElsewhere&) = delete;
    IdleStartsElsewhere& operator=(const IdleStartsElsewhere&) = delete;

    int made = 0;

private:
    pid_t holder = -1;
    int release = -1;
};

// A terminal for a later start, as a person who starts it from a shell
// has: the start's input is a pseudo-terminal, and what it says goes to its
// error output, which the test reads.
class Terminal {
public:
    Terminal() {
        controller = ::posix_openpt(O_RDWR | O_NOCTTY);
        EXPECT_GE(controller, 0);
        EXPECT_EQ(::grantpt(controller), 0);
        EXPECT_EQ(::unlockpt(controller), 0);
        end = ::open(::ptsname(controller), O_RDWR | O_NOCTTY);
        EXPECT_GE(end, 0);
    }
    ~Terminal() {
        ::close(end);
        ::close(controller);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    // The last `count` lines the start said on its error output (the
    // toolkit may say things of its own before).
    static std::string lastSaid(QProcess& process, int count = 1) {
        QList<QByteArray> lines = process.readAllStandardError().split('\n');
        if (lines.size() < count + 1 || !lines.back().isEmpty()) return "(no last line)";
        lines.removeLast();
        return lines.mid(lines.size() - count).join('\n').toStdString();
    }
    void give(QProcess& process) const {
        process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        const int input = end;
        process.setChildProcessModifier([input] { ::dup2(input, STDIN_FILENO); });
    }

private:
    int controller = -1, end = -1;
};

// A running copy of a program held by this test process, so that nothing
// else of a program (its painting threads) needs a descriptor while the test
// takes them all, and the later starts that reach it.
constexpr const char* laterDocument = "/handed/over.mvs";

// What a refused later start says: why, then the document it did not hand
// over, so that several refused at once can be told apart.
std::string saidOnRefusal(const char* why) { return std::string(why) + "\n" + laterDocument; }

struct RunningCopyHere {
    explicit RunningCopyHere(const char* name)
        : running(name, QString::fromStdString(runtimeDir.path.string())) {
        isFirst = running.start({}) == platform::SingleInstance::Role::first;
        QObject::connect(&running, &platform::SingleInstance::received,
                         [this](const QByteArray& message) { received << message; });
    }
    // A real later start of `program` handing over laterDocument, started
    // from `terminal` when one is given.
    void startLater(QProcess& later, const char* program, const Terminal* terminal = nullptr) const {
        later.setProcessEnvironment(programEnvironment(runtimeDir.path, settingsDir.path));
        later.setProcessChannelMode(QProcess::ForwardedChannels);
        if (terminal) terminal->give(later);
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

// What each program's later start says, as its language file words it.
struct LaterStartWords {
    const char* name;
    const char* program;
    const char* closing;
    const char* full;
    const char* noAnswer;
};
const LaterStartWords laterStarts[] = {
    {"mve", MVE_PROGRAM,
     "The running editor is closing. Start it again, or open the document again, once it has closed.",
     "The running editor has too many documents waiting to be opened. Try again once they are open.",
     "The running editor did not answer."},
    {"mvs", MVS_PROGRAM,
     "The running test builder is closing. Start it again, or open the set again, once it has closed.",
     "The running test builder has too many sets waiting to be opened. Try again once they are open.",
     "The running test builder did not answer."},
};

// A running copy here whose entries go to the programs' own hand-off queue,
// past start-up. Every message the copy reads is counted.
struct QueueHere : RunningCopyHere {
    explicit QueueHere(const char* name) : RunningCopyHere(name) {
        queue.listenTo(running);
        running.setRefusing([this] {
            ++read;
            return queue.refusal();
        });
        queue.startUpDone();
    }
    static QByteArray entry(const std::string& document) {
        return QByteArray::fromStdString(handOffEntry(openVerb, document));
    }
    bool carriedOut(const std::string& document) const {
        return std::find(carried.begin(), carried.end(), document) != carried.end();
    }
    // Everything received has been carried out, and a document handed over
    // after `document` has been too: whatever came before it has been read.
    bool settledAfter(const std::string& document) {
        if (!handOverHere(running.socketPath(), entry(document), [&] { return carriedOut(document); })) return false;
        return processUntil([&] { return queue.idle() && !queue.gathering(); });
    }

    QWidget window;
    std::vector<std::string> carried;
    HandOffQueue queue{window, [this](const HandOffEntry& e) { carried.push_back(e.document); },
                       [] { return QStringLiteral("Some documents were not opened."); }};
    int read = 0;
};

// Forty later starts in another process connect and send nothing, past
// what the running copy's descriptors allow. It takes what it can, stops
// listening, lets them go, and listens again: a later start behind them
// gets through. Every connection it took is let go once, and none stays:
// nothing of one is kept, or used, once it has gone.
TEST(RunningCopy, IdleConnectionsPastItsDescriptorsAreLetGoAndAHandOffGetsThrough) {
    for (const auto& [name, program] : {std::pair{"mve", MVE_PROGRAM}, {"mvs", MVS_PROGRAM}}) {
        SCOPED_TRACE(name);
        RunningCopyHere copy(name);
        ASSERT_TRUE(copy.isFirst);
        std::map<const QObject*, int> taken;  // how often each has gone
        const auto seeTaken = [&] {
            for (const QLocalSocket* connection : copy.running.findChildren<QLocalSocket*>())
                if (taken.emplace(connection, 0).second)
                    QObject::connect(connection, &QObject::destroyed, [&taken, connection] { ++taken[connection]; });
        };
        const auto allGone = [&] {
            seeTaken();
            return std::all_of(taken.begin(), taken.end(), [](const auto& t) { return t.second > 0; });
        };
        {
            const IdleStartsElsewhere idle(copy.running.socketPath(), 40);
            ASSERT_EQ(idle.made, 40);
            // Started while this process has descriptors to start it with;
            // it connects behind the idle ones.
            QProcess later;
            copy.startLater(later, program);
            ASSERT_TRUE(later.waitForStarted(processDeadlineMs));
            const DescriptorsSpent spent(::getpid(), INT_MAX, 4);
            EXPECT_TRUE(runEventsUntil([&] {
                seeTaken();
                return later.state() == QProcess::NotRunning;
            }));
            EXPECT_EQ(later.exitCode(), 0);
            EXPECT_EQ(copy.received,
                      QList<QByteArray>{QByteArray::fromStdString(handOffEntry(openVerb, laterDocument))});
            EXPECT_TRUE(runEventsUntil(allGone));
        }
        EXPECT_GE(taken.size(), 4u);
        for (const auto& [connection, gone] : taken) EXPECT_EQ(gone, 1);
        EXPECT_TRUE(copy.running.findChildren<QLocalSocket*>().isEmpty());
    }
}

// A running copy that cannot carry out what it would be handed (it is
// closing, or too many entries wait) refuses the message: the later start
// is not told it arrived, tries again while it may, and then ends saying
// why. Its document is never carried out, also once there is room again.
TEST(RunningCopy, ALaterStartThatIsRefusedEndsSayingWhy) {
    for (const LaterStartWords& words : laterStarts)
        for (const bool closing : {true, false}) {
            SCOPED_TRACE(std::string(words.name) + (closing ? " closing" : " full"));
            QueueHere copy(words.name);
            ASSERT_TRUE(copy.isFirst);
            std::optional<platform::CommandScope> underWay;
            QLocalSocket flood;
            if (closing) {
                ASSERT_TRUE(copy.queue.letClose());
            } else {
                // Entries wait while a command is under way, up to the limit.
                underWay.emplace();
                flood.connectToServer(copy.running.socketPath());
                ASSERT_TRUE(flood.waitForConnected(processDeadlineMs));
                for (int i = 0; i < handOffEntryLimit; ++i)
                    flood.write(framedMessage(copy.entry("q" + std::to_string(i) + ".mvq")));
                ASSERT_TRUE(runEventsUntil([&] { return flood.bytesAvailable() == handOffEntryLimit; }));
            }
            const int readBefore = copy.read;
            const Terminal terminal;
            QProcess later;
            copy.startLater(later, words.program, &terminal);
            ASSERT_TRUE(runEventsUntil([&] { return later.state() == QProcess::NotRunning; }, processDeadlineMs));
            EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(later.exitCode(), 1);
            EXPECT_EQ(Terminal::lastSaid(later, 2), saidOnRefusal(closing ? words.closing : words.full));
            EXPECT_GT(copy.read, readBefore);
            if (closing) {
                EXPECT_TRUE(copy.carried.empty());
                continue;
            }
            underWay.reset();
            ASSERT_TRUE(copy.settledAfter("after.mvq"));
            EXPECT_EQ(copy.carried.size(), static_cast<size_t>(handOffEntryLimit) + 1);
            EXPECT_FALSE(copy.carriedOut(laterDocument));
        }
}

// A later start that stopped waiting before the running copy answered ends
// saying it had no answer. What it sent is still in the copy's socket when
// the copy is free again, with room for it: it is not carried out.
TEST(RunningCopy, ALaterStartThatStoppedWaitingLeavesNothingToCarryOut) {
    for (const LaterStartWords& words : laterStarts) {
        SCOPED_TRACE(words.name);
        QueueHere copy(words.name);
        ASSERT_TRUE(copy.isFirst);
        const Terminal terminal;
        QProcess later;
        copy.startLater(later, words.program, &terminal);
        // The copy is busy, its event loop held, until the later start has ended.
        ASSERT_TRUE(later.waitForFinished(processDeadlineMs));
        EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(later.exitCode(), 1);
        EXPECT_EQ(Terminal::lastSaid(later, 2), saidOnRefusal(words.noAnswer));
        // Free again, the copy reads what the start sent, and has room for it.
        ASSERT_TRUE(runEventsUntil([&] { return copy.read == 1; }));
        ASSERT_TRUE(copy.settledAfter("after.mvq"));
        EXPECT_EQ(copy.carried, std::vector<std::string>{"after.mvq"});
    }
}

// A running copy of a program on a thread of this process, refusing every
// message as closing, so that a later start's own code can run here.
class RefusingCopyOnAThread : public QThread {
public:
    explicit RefusingCopyOnAThread(const QString& folder) : folder(folder) {
        start();
        listening.acquire();
    }
    ~RefusingCopyOnAThread() override {
        quit();
        wait();
    }

protected:
    void run() override {
        platform::SingleInstance copy("refusing", folder);
        EXPECT_EQ(copy.start({}), platform::SingleInstance::Role::first);
        copy.setRefusing([] { return platform::SingleInstance::Refusal::closing; });
        listening.release();
        exec();
    }

private:
    const QString folder;
    QSemaphore listening;
};

// A later start with no terminal, started from the desktop, says why it
// ended in a box too. (Started from a terminal, as above, it shows none: it
// would wait there for a click.)
TEST(RunningCopy, ALaterStartFromTheDesktopSaysWhyInABox) {
    const TestDir runtime;
    const QString folder = QString::fromStdString(runtime.path.string());
    const RefusingCopyOnAThread copy(folder);
    ScriptedDialogs dialogs;
    platform::SingleInstance later("refusing", folder);
    const auto texts = [] { return LaterStartTexts{"Closing.", "Too many.", "No answer."}; };
    EXPECT_EQ(becomeRunningCopy(later, parseCommandLine({std::string(openVerb), laterDocument}), texts, false), 1);
    EXPECT_EQ(dialogs.shown, QStringList{QString("warning: Closing.\n") + laterDocument});
}

}  // namespace
