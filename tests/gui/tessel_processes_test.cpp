// The builder as real processes on the offscreen platform, each test with
// its own runtime and settings folders: a later start hands its set to the
// running builder and ends, whatever its name holds; quick later starts are
// all taken, a running editor keeps its own later starts, and neither a
// killed builder nor later starts that stop half way block the next one.
// The running builder is seen to open a set by the system's file notices:
// it reads the set file, which the later start never does.
// Waits poll files and processes against a deadline.
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include "../support/FreshSettings.h"
#include "../support/HandOffSocket.h"
#include "../support/ProgramEnvironment.h"
#include "../support/WaitUntil.h"
#include "../unit/testdir.h"
#include "builder/setMarkup.h"
#include "builder/setQuestions.h"
#include "platform/SettingsStore.h"
#include "shared/Mvutils.h"
#include "shared/setFile.h"

namespace {

// The files of one folder that were opened, in the order the system
// reported them.
class OpenedFiles {
public:
    explicit OpenedFiles(const std::string& folder) : fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(fd, 0);
        EXPECT_GE(inotify_add_watch(fd, folder.c_str(), IN_OPEN), 0);
    }
    ~OpenedFiles() { ::close(fd); }
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;

    const std::vector<std::string>& names() {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t length; (length = ::read(fd, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0) opened.emplace_back(event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        return opened;
    }
    bool wasOpened(const std::string& name) {
        const auto& all = names();
        return std::find(all.begin(), all.end(), name) != all.end();
    }
    bool waitForOpen(const std::string& name) {
        return waitUntil([&] { return wasOpened(name); });
    }

private:
    int fd;
    std::vector<std::string> opened;
};

class TesselProcesses : public testing::Test {
protected:
    void SetUp() override {
        // No question waits for an answer at start-up: it was asked before.
        for (const char* program : {"HarvelMorvaneTL", "HarvelMorvaneEd"}) {
            platform::SettingsStore store = settings(program);
            store.writeBool("registryWarningNeeded", false);
            store.writeBool("firstLaunch", false);
        }
        std::filesystem::create_directories(sets.path / "rel");
    }
    void TearDown() override {
        for (auto& process : processes)
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(processDeadlineMs);
            }
    }

    platform::SettingsStore settings(const char* program) const {
        return platform::SettingsStore("Harvel", program, QString::fromStdString(settingsDir.path.string()));
    }
    // A set file in sets/rel.
    std::string setFile(const std::string& name) {
        std::string markup = setTagText(defaultSetMarkup(), "TestName", name);
        QuestionRow row;
        row[0] = row[1] = defaultQuestionMarkup();
        markup = setTag(markup, "questionFiles", questionFilesText(row));
        const std::string path = sets.file("rel/" + name + ".mvs");
        EXPECT_EQ(writeKindFile(path, setFileText(markup)), 1);
        return path;
    }
    // From here on the sets folder's opened files are seen: once the test
    // has written its own.
    void watchSets() { watch = std::make_unique<OpenedFiles>(sets.file("rel")); }
    QString socketPath(const char* program) const {
        return QString::fromStdString(runtimeDir.file(std::string(program) + ".socket"));
    }
    bool socketOf(const char* program) const { return QFileInfo::exists(socketPath(program)); }

    QProcess& launch(const char* program, const QStringList& arguments, const std::string& workingFolder,
                     const std::function<void()>& inChild = {}) {
        processes.push_back(std::make_unique<QProcess>());
        QProcess& process = *processes.back();
        if (inChild) process.setChildProcessModifier(inChild);
        process.setProcessEnvironment(programEnvironment(runtimeDir.path, settingsDir.path));
        process.setWorkingDirectory(QString::fromStdString(workingFolder));
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QString::fromUtf8(program), arguments);
        EXPECT_TRUE(process.waitForStarted(processDeadlineMs));
        return process;
    }
    // The first builder, started in a folder of its own, once it listens.
    QProcess& launchFirst(const QStringList& arguments = {}, const std::function<void()>& inChild = {}) {
        QProcess& first = launch(MVS_PROGRAM, arguments, home.folder(), inChild);
        EXPECT_TRUE(waitUntil([&] { return socketOf("mvs"); }));
        return first;
    }
    // A later start from the sets folder: it must end by itself. It tries for
    // five seconds at most; the deadline leaves room for a busy machine to start it.
    QProcess& startSecond(const QStringList& arguments, const char* program = MVS_PROGRAM) {
        return launch(program, arguments, sets.folder());
    }
    static int endOf(QProcess& second) {
        EXPECT_TRUE(second.waitForFinished(processDeadlineMs));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        return second.exitCode();
    }

    TestDir runtimeDir, settingsDir, sets, home;
    std::unique_ptr<OpenedFiles> watch;
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(TesselProcesses, ASecondStartFromAnotherFolderHandsItsSetToTheFirstAndEnds) {
    setFile("q");
    setFile("r");
    // A set of the same relative name where the first builder runs: opening
    // that one would be the relative path taken from the wrong folder.
    home.write("rel/q.mvs", TestDir::read(sets.file("rel/q.mvs")));
    OpenedFiles decoys(home.file("rel"));
    watchSets();

    QProcess& first = launchFirst();
    EXPECT_EQ(endOf(startSecond({"openShellCall", "rel/q.mvs"})), 0);
    EXPECT_TRUE(watch->waitForOpen("q.mvs"));
    // Handed over again it is only selected: the running builder holds it.
    EXPECT_EQ(endOf(startSecond({"openShellCall", "rel/q.mvs"})), 0);
    EXPECT_EQ(endOf(startSecond({"openShellCall", "rel/r.mvs"})), 0);
    EXPECT_TRUE(watch->waitForOpen("r.mvs"));
    EXPECT_EQ(watch->names(), (std::vector<std::string>{"q.mvs", "r.mvs"}));
    EXPECT_TRUE(decoys.names().empty());
    EXPECT_EQ(first.state(), QProcess::Running);
    // Nothing went through a file beside the program or in the runtime folder.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral(MVS_FOLDER "/filespec.pab")));
}

TEST_F(TesselProcesses, QuickLaterStartsAreAllTaken) {
    const std::vector<std::string> names = {"a", "b", "c"};
    for (const std::string& name : names) setFile(name);
    watchSets();
    QProcess& first = launchFirst();
    std::vector<QProcess*> seconds;
    for (const std::string& name : names)
        seconds.push_back(&startSecond({"openShellCall", QString::fromStdString("rel/" + name + ".mvs")}));
    for (QProcess* second : seconds) EXPECT_EQ(endOf(*second), 0);
    for (const std::string& name : names) EXPECT_TRUE(watch->waitForOpen(name + ".mvs")) << name;
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(TesselProcesses, ARunningEditorKeepsItsOwnLaterStarts) {
    const std::string question = sets.file("rel/Handed.mvq");
    ASSERT_EQ(writeKindFile(question, "<mvQuestion><qSettings><version>1</version></qSettings> </mvQuestion>"), 1);
    setFile("s");
    watchSets();
    QProcess& editor = launch(MVE_PROGRAM, {}, home.folder());
    ASSERT_TRUE(waitUntil([&] { return socketOf("mve"); }));
    QProcess& builder = launchFirst();

    EXPECT_EQ(endOf(startSecond({"openShellCall", "rel/s.mvs"})), 0);
    EXPECT_TRUE(watch->waitForOpen("s.mvs"));
    EXPECT_EQ(endOf(startSecond({"openShellCall", "rel/Handed.mvq"}, MVE_PROGRAM)), 0);
    // The editor records a question it opens among its recent files at once.
    EXPECT_TRUE(waitUntil([&] {
        return freshSettingsText(settingsDir.path.string(), "HarvelMorvaneEd", "RecentFiles", "lastQFile0") == question;
    }));
    EXPECT_EQ(editor.state(), QProcess::Running);
    EXPECT_EQ(builder.state(), QProcess::Running);
}

TEST_F(TesselProcesses, AfterTheFirstIsKilledANewStartRunsAsTheFirst) {
    const std::string set = setFile("k");
    setFile("later");
    watchSets();
    QProcess& crashed = launchFirst();
    ::kill(static_cast<pid_t>(crashed.processId()), SIGKILL);
    ASSERT_TRUE(crashed.waitForFinished(processDeadlineMs));
    // Its lock and socket are still there.
    ASSERT_TRUE(socketOf("mvs"));

    QProcess& next = launch(MVS_PROGRAM, {"openShellCall", QString::fromStdString(set)}, home.folder());
    EXPECT_TRUE(watch->waitForOpen("k.mvs"));
    EXPECT_EQ(next.state(), QProcess::Running);
    // And it is the one later starts now reach.
    EXPECT_EQ(endOf(startSecond({"openShellCall", "rel/later.mvs"})), 0);
    EXPECT_TRUE(watch->waitForOpen("later.mvs"));
}

// A set whose folder and name hold the marks of markup ("<", ">", "&") is
// handed over whole: here a file "p2>&amp;x.mvs" in a folder "tm<".
TEST_F(TesselProcesses, ASetWhoseNameHoldsMarkupMarksIsHandedOverWhole) {
    std::filesystem::create_directories(sets.path / "rel" / "tm<");
    setFile("tm</p2>&amp;x");
    OpenedFiles odd(sets.file("rel/tm<"));
    QProcess& first = launchFirst();
    EXPECT_EQ(endOf(startSecond({"openShellCall", "rel/tm</p2>&amp;x.mvs"})), 0);
    EXPECT_TRUE(odd.waitForOpen("p2>&amp;x.mvs"));
    EXPECT_EQ(first.state(), QProcess::Running);
}

// Later starts that never send, or stop inside their message, are let go,
// and a later start gets through all the while.
TEST_F(TesselProcesses, LaterStartsThatStopHalfWayAreLetGo) {
    setFile("past stalled");
    watchSets();
    QProcess& first = launchFirst();
    const auto silent = stalledStart(socketPath("mvs"), {});
    const auto halfSent = stalledStart(socketPath("mvs"), halfAMessage());
    EXPECT_EQ(endOf(startSecond({"openShellCall", "rel/past stalled.mvs"})), 0);
    EXPECT_TRUE(watch->waitForOpen("past stalled.mvs"));
    EXPECT_TRUE(silent->waitForDisconnected(processDeadlineMs));
    EXPECT_TRUE(halfSent->waitForDisconnected(processDeadlineMs));
    EXPECT_EQ(first.state(), QProcess::Running);
}

// Started under a file-size limit (ulimit -f) smaller than its settings
// file, each program passes the limit when it writes its settings (at start
// and when a document handed to it goes among the recent files): the write
// fails as on a full disk, nothing is left beside the settings, and the
// program runs on, taking the next document handed to it.
TEST_F(TesselProcesses, UnderAFileSizeLimitEachProgramRunsOn) {
    const std::string question = sets.file("rel/Handed.mvq");
    ASSERT_EQ(writeKindFile(question, "<mvQuestion><qSettings><version>1</version></qSettings> </mvQuestion>"), 1);
    setFile("s");
    watchSets();
    struct Case {
        const char* program;
        const char* name;
        const char* settingsName;
        const char* handed;
    };
    const Case cases[] = {
        {MVS_PROGRAM, "mvs", "HarvelMorvaneTL", "s.mvs"},
        {MVE_PROGRAM, "mve", "HarvelMorvaneEd", "Handed.mvq"},
    };
    constexpr rlim_t limit = 16 * 1024;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings(c.settingsName).writeString("padding", std::string(2 * limit, 'x'));
        const auto settingsEntries = std::distance(std::filesystem::directory_iterator(settingsDir.path), {});
        // As a shell gives it: the limit, and the signal at its default.
        QProcess& running = launch(c.program, {}, home.folder(), [] {
            const rlimit fileSize{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
            ::signal(SIGXFSZ, SIG_DFL);
        });
        ASSERT_TRUE(waitUntil([&] { return socketOf(c.name); }));
        const QString handed = QString::fromStdString("rel/" + std::string(c.handed));
        EXPECT_EQ(endOf(startSecond({"openShellCall", handed}, c.program)), 0);
        EXPECT_TRUE(watch->waitForOpen(c.handed));
        // Still there to take the next one.
        EXPECT_EQ(endOf(startSecond({"openShellCall", handed}, c.program)), 0);
        EXPECT_EQ(running.state(), QProcess::Running);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(settingsDir.path), {}), settingsEntries);
    }
}

}  // namespace
