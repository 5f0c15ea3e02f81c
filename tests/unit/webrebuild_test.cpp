// A web rebuild stopped dead at any moment (a crash, a power cut), then run
// again, and the folders a resource folder may be: one of its own, a link to
// a folder elsewhere, a file system mounted there.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../support/FileSizeLimit.h"
#include "exportfixture.h"
#include "scratchmount.h"
#include "testdir.h"
#include "webrebuild.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Every entry under a folder (through the folder itself when it is a link),
// with its bytes and its mode.
std::map<std::string, std::string> treeOf(const fs::path& root) {
    std::map<std::string, std::string> tree = filesUnder(root);
    for (auto& [name, what] : tree) {
        const fs::file_status status = fs::symlink_status(root / name);
        if (!fs::is_symlink(status))
            what += " (mode " + std::to_string(static_cast<unsigned>(status.permissions() & fs::perms::all)) + ")";
    }
    return tree;
}

// The first difference of two trees, for a message.
std::string firstDifference(const std::map<std::string, std::string>& got,
                            const std::map<std::string, std::string>& expected) {
    for (const auto& [name, what] : expected) {
        const auto found = got.find(name);
        if (found == got.end()) return "missing: " + name;
        if (found->second != what) return "differs: " + name + ": " + found->second.substr(0, 80);
    }
    for (const auto& [name, what] : got)
        if (!expected.count(name)) return "left over: " + name + ": " + what.substr(0, 80);
    return "";
}

enum class FolderKind { ownFolder, linkToAFolder, mountPoint };

std::string kindName(FolderKind kind) {
    switch (kind) {
    case FolderKind::ownFolder: return "OwnFolder";
    case FolderKind::linkToAFolder: return "LinkToAFolder";
    case FolderKind::mountPoint: return "MountPoint";
    }
    return "";
}

// A test's site: the start page's folder with a file of the author's, and
// the resource folder as the kind asks.
struct Site {
    ExportWorld w;
    std::string site = w.dir.file("site/");
    std::string startPage = site + "My Quiz.htm";
    std::string res = site + "MyQuizres/";
    std::string elsewhere = w.dir.file("elsewhere/tests/");
    FolderKind kind;
    std::string sun, moon, star, styled;
    std::unique_ptr<ScratchMount> mount;

    explicit Site(FolderKind folderKind) : kind(folderKind) {
        w.addStandardFiles();
        fs::create_directories(site);
        w.dir.write("site/mine.txt", "the author's page");
        if (kind == FolderKind::linkToAFolder) {
            fs::create_directories(elsewhere);
            fs::create_directory_symlink(elsewhere, res.substr(0, res.size() - 1));
        } else if (kind == FolderKind::mountPoint) {
            fs::create_directories(res);
            mount = std::make_unique<ScratchMount>(res);
        }
        sun = w.media("pics/sun.gif", "the first sun");
        moon = w.media("pics/moon.gif", "moon");
        // A style's picture keeps its subfolder in the test.
        styled = w.media("program/Buttons/Square/s1.gif", "square s1");
        star = w.dir.file("pics/star.gif");
    }
    ~Site() {
        // Emptied before the mount goes, as the folder it stands on goes next.
        if (mount && mount->mounted())
            for (const auto& entry : fs::directory_iterator(res)) fs::remove_all(entry.path());
    }
    std::vector<std::string> firstQuestions() const {
        return {w.question("q1.mvq", ExportWorld::picture(sun) + ExportWorld::picture(moon) + ExportWorld::picture(styled)),
                w.question("q2.mvq", "<t>a page</t>")};
    }
    // The questions changed: a new sun, no moon and no style picture, a star.
    std::vector<std::string> changedQuestions() const {
        w.media("pics/sun.gif", "the second sun, longer than the first");
        w.media("pics/star.gif", "star");
        return {w.question("q1.mvq", ExportWorld::picture(sun) + ExportWorld::picture(star))};
    }
    std::map<std::string, std::string> tree() const {
        std::map<std::string, std::string> both = treeOf(site);
        if (fs::exists(res))
            for (auto& [name, what] : treeOf(res)) both["(resource folder) " + name] = what;
        return both;
    }
};

// Keeps a site as it stands and puts it back so: the start page's folder,
// and the resource folder's content (the folder itself, a link or a mount
// point, stays).
class SiteCopy {
public:
    SiteCopy(const Site& s, const fs::path& keep)
        : site(s), kept(keep), resourceFolderStood(fs::exists(fs::symlink_status(resourceFolder()))) {
        fs::remove_all(kept);
        fs::create_directories(kept / "site");
        fs::create_directories(kept / "res");
        copyContent(s.site, kept / "site", resourceName());
        if (resourceFolderStood) copyContent(s.res, kept / "res", "");
    }
    void restore() const {
        clear(site.site, resourceName());
        if (!resourceFolderStood) {
            fs::remove_all(resourceFolder());
        } else {
            clear(site.res, "");
            copyContent(kept / "res", site.res, "");
        }
        copyContent(kept / "site", site.site, "");
    }

private:
    fs::path resourceFolder() const { return fs::path(site.res).parent_path(); }
    std::string resourceName() const { return resourceFolder().filename().string(); }
    static void copyContent(const fs::path& from, const fs::path& to, const std::string& except) {
        for (const auto& entry : fs::directory_iterator(from)) {
            if (entry.path().filename() == except) continue;
            fs::copy(entry.path(), to / entry.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        }
    }
    static void clear(const fs::path& folder, const std::string& except) {
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename() != except) fs::remove_all(entry.path());
    }
    const Site& site;
    fs::path kept;
    bool resourceFolderStood;
};

struct ChildRun {
    bool killed = false;
    int exitCode = -1;
    long steps = 0;
};

// The child program, serving the builds of one list of questions: each run
// is a build of its own, killed after `killAfter` steps on the file system
// (0: never).
class BuildChild {
public:
    BuildChild(const Site& s, const std::vector<std::string>& questions) {
        // A child that died is reported by the failed run, not by the
        // signal a write to its closed input would end this program with.
        std::signal(SIGPIPE, SIG_IGN);
        std::vector<std::string> args = {MV_REBUILD_CHILD, s.startPage, s.w.program};
        args.insert(args.end(), questions.begin(), questions.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int toChild[2], fromChild[2];
        if (::pipe2(toChild, O_CLOEXEC) != 0) return;
        if (::pipe2(fromChild, O_CLOEXEC) != 0) {
            ::close(toChild[0]);
            ::close(toChild[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        ::posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        if (::posix_spawn(&child, MV_REBUILD_CHILD, &actions, nullptr, argv.data(), environ) != 0) child = 0;
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        input = toChild[1];
        output = ::fdopen(fromChild[0], "r");
    }
    ~BuildChild() {
        if (input >= 0) ::close(input);
        if (output) std::fclose(output);
        if (child > 0) ::waitpid(child, nullptr, 0);
    }
    BuildChild(const BuildChild&) = delete;
    BuildChild& operator=(const BuildChild&) = delete;

    ChildRun run(long killAfter) {
        ChildRun run;
        const std::string line = std::to_string(killAfter) + "\n";
        if (child <= 0 || !output || ::write(input, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return run;
        char answer[64] = {};
        if (!std::fgets(answer, sizeof answer, output)) return run;
        char how[16] = {};
        int code = -1;
        long steps = 0;
        if (std::sscanf(answer, "killed %ld", &steps) == 1) {
            run.killed = true;
        } else if (std::sscanf(answer, "%15s %d %ld", how, &code, &steps) == 3 && std::string(how) == "exit") {
            run.exitCode = code;
        }
        run.steps = steps;
        return run;
    }

private:
    pid_t child = 0;
    int input = -1;
    std::FILE* output = nullptr;
};

// The steps after which a build is stopped: every one, but under the
// sanitizers, which make each build and each program started many times
// slower, every third one from the first, and the last. The full build's
// run of the same table stops at every step.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MV_UNDER_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(MV_UNDER_ADDRESS_SANITIZER)
constexpr long stopEvery = 3;
#else
constexpr long stopEvery = 1;
#endif

std::vector<long> stepsToStopAt(long steps) {
    std::vector<long> stops;
    for (long step = 1; step <= steps; step += stopEvery) stops.push_back(step);
    if (!stops.empty() && stops.back() != steps) stops.push_back(steps);
    return stops;
}

class EveryResourceFolder : public ::testing::TestWithParam<FolderKind> {
protected:
    void SetUp() override {
        site = std::make_unique<Site>(GetParam());
        if (site->mount && !site->mount->mounted()) GTEST_SKIP() << site->mount->whyNot();
    }
    std::unique_ptr<Site> site;
};

// However a rebuild (or a first build) was stopped, the next build succeeds
// and leaves exactly what a build never stopped leaves: the test's files and
// its manifest in the resource folder, the start page beside it, the author's
// files kept, and nothing else of ours in either place.
TEST_P(EveryResourceFolder, ABuildStoppedAtAnyStepIsSetRightByTheNext) {
    Site& s = *site;
    for (const bool earlierTest : {true, false}) {
        SCOPED_TRACE(earlierTest ? "a rebuild" : "a first build");
        if (earlierTest) {
            ASSERT_TRUE(buildListWebTest(s.startPage, s.w.program, s.firstQuestions()).result.ok);
            s.w.dir.write("site/MyQuizres/notes.txt", "the author's notes");
            fs::permissions(s.res + "q0.htm", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        }
        const std::vector<std::string> questions = s.changedQuestions();
        const SiteCopy before(s, s.w.dir.path / "before");

        ASSERT_TRUE(buildListWebTest(s.startPage, s.w.program, questions).result.ok);
        const auto clean = s.tree();
        ASSERT_TRUE(clean.count("(resource folder) .mvexport-manifest"));
        if (earlierTest) {
            ASSERT_EQ(clean.at("(resource folder) notes.txt").substr(0, 18), "the author's notes");
            ASSERT_FALSE(clean.count("(resource folder) Square")) << "the style picture's folder goes with it";
        }

        BuildChild child(s, questions);
        before.restore();
        const ChildRun whole = child.run(0);
        ASSERT_EQ(whole.exitCode, 0);
        ASSERT_EQ(firstDifference(s.tree(), clean), "") << "the child builds what the test builds";
        ASSERT_GT(whole.steps, 10);
        RecordProperty(earlierTest ? "rebuildSteps" : "firstBuildSteps", static_cast<int>(whole.steps));
        RecordProperty(earlierTest ? "rebuildStopsTried" : "firstBuildStopsTried",
                       static_cast<int>(stepsToStopAt(whole.steps).size()));

        for (const long step : stepsToStopAt(whole.steps)) {
            before.restore();
            const ChildRun stopped = child.run(step);
            ASSERT_TRUE(stopped.killed) << "step " << step;
            ASSERT_EQ(stopped.steps, step);
            const BuildOutcome next = buildListWebTest(s.startPage, s.w.program, questions);
            ASSERT_TRUE(next.result.ok) << "stopped after step " << step << " of " << whole.steps << ", then "
                                        << next.result.messageNumber << " " << next.result.path;
            ASSERT_EQ(firstDifference(s.tree(), clean), "")
                << "stopped after step " << step << " of " << whole.steps;
        }
        // The next round starts from no test at all: a resource folder of
        // its own is made by the build.
        for (const auto& entry : fs::directory_iterator(s.res)) fs::remove_all(entry.path());
        if (s.kind == FolderKind::ownFolder) fs::remove(s.res);
        fs::remove(s.startPage);
    }
}

// Under a mask that keeps new files to their owner, the pages a rebuild
// replaces keep their modes (a web server reading them as another user still
// can), the start page and the manifest too; a file new to the test gets the
// usual mode.
TEST_P(EveryResourceFolder, ARebuildKeepsTheModesOfTheFilesItReplaces) {
    Site& s = *site;
    ASSERT_TRUE(buildListWebTest(s.startPage, s.w.program, s.firstQuestions()).result.ok);
    fs::permissions(s.res + "q0.htm", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const auto modeOf = [](const std::string& path) {
        return static_cast<unsigned>(fs::status(path).permissions() & fs::perms::all);
    };
    const std::map<std::string, unsigned> kept = {
        {s.res + "q0.htm", 0640u},           {s.res + "frame.htm", 0644u}, {s.res + "control.htm", 0644u},
        {s.res + "Buttons/owl.gif", 0644u},  {s.res + "sun.gif", 0644u},   {s.res + ".mvexport-manifest", 0644u},
        {s.startPage, 0644u}};
    for (const auto& [path, mode] : kept) ASSERT_EQ(modeOf(path), mode) << path;
    const mode_t mask = ::umask(077);
    const BuildResult rebuilt = buildListWebTest(s.startPage, s.w.program, s.changedQuestions()).result;
    ::umask(mask);
    ASSERT_TRUE(rebuilt.ok) << rebuilt.path;
    for (const auto& [path, mode] : kept) EXPECT_EQ(modeOf(path), mode) << path;
    EXPECT_EQ(TestDir::read(s.res + "sun.gif"), "the second sun, longer than the first");
    EXPECT_EQ(modeOf(s.res + "star.gif"), 0600u);
}

// A rebuild that fails while it runs, early or while its files are put in
// place, leaves the earlier test exactly as it was, wherever its folder is.
TEST_P(EveryResourceFolder, AFailingRebuildLeavesTheEarlierTestAsItWas) {
    Site& s = *site;
    ASSERT_TRUE(buildListWebTest(s.startPage, s.w.program, s.firstQuestions()).result.ok);
    s.w.dir.write("site/MyQuizres/notes.txt", "the author's notes");
    fs::permissions(s.res + "q0.htm", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::vector<std::string> questions = s.changedQuestions();
    const struct {
        const char* name;
        rlim_t sizeLimit;  // 0: none
        const char* authorsFolder;  // in the resource folder, where a new file goes
        std::string failedAt;
    } cases[] = {
        {"past a file-size limit", 4096, nullptr, ""},
        {"a folder of the author's where the new picture goes", 0, "star.gif/", s.res + "star.gif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.authorsFolder) s.w.dir.write("site/MyQuizres/" + std::string(c.authorsFolder) + "mine.txt", "mine");
        const auto before = s.tree();
        BuildResult r;
        if (c.sizeLimit) {
            const FileSizeLimit limit(c.sizeLimit);
            r = buildListWebTest(s.startPage, s.w.program, questions).result;
        } else {
            r = buildListWebTest(s.startPage, s.w.program, questions).result;
        }
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.messageNumber, exportMessages::writeFailed);
        if (c.failedAt.empty()) EXPECT_TRUE(r.path == s.startPage || r.path.rfind(s.res, 0) == 0) << r.path;
        else EXPECT_EQ(r.path, c.failedAt);
        EXPECT_EQ(firstDifference(s.tree(), before), "");
        if (c.authorsFolder) fs::remove_all(s.res + c.authorsFolder);
    }
}

// A picture several times larger than what one read of a copy takes, and
// no whole number of them, arrives byte for byte: in a mounted resource
// folder its bytes pass through the program rather than the kernel's copy.
TEST_P(EveryResourceFolder, APictureLargerThanOneReadArrivesWhole) {
    Site& s = *site;
    std::string bytes(5 * 1024 * 1024 / 2 + 7, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
    const std::string big = s.w.media("pics/big.gif", bytes);
    ASSERT_TRUE(buildListWebTest(s.startPage, s.w.program, {s.w.question("q1.mvq", ExportWorld::picture(big))}).result.ok);
    const std::string copied = TestDir::read(s.res + "big.gif");
    ASSERT_EQ(copied.size(), bytes.size());
    EXPECT_TRUE(copied == bytes);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryResourceFolder,
                         ::testing::Values(FolderKind::ownFolder, FolderKind::linkToAFolder, FolderKind::mountPoint),
                         [](const auto& info) { return kindName(info.param); });

}  // namespace
