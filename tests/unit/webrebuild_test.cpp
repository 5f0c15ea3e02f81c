// A web rebuild stopped dead at any moment (a crash, a power cut), then run
// again, and the folders a resource folder may be: one of its own, a link to
// a folder elsewhere, a file system mounted there.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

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

// The build run by the child program, killed after `killAfter` steps on the
// file system (0: never).
ChildRun runChild(const Site& s, const std::vector<std::string>& questions, long killAfter) {
    const std::string stepsFile = s.w.dir.file("steps.txt");
    std::vector<std::string> args = {MV_REBUILD_CHILD, s.startPage, s.w.program};
    args.insert(args.end(), questions.begin(), questions.end());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("MV_KILL_AFTER_STEPS=" + std::to_string(killAfter));
    env.push_back("MV_STEPS_FILE=" + stepsFile);
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    ChildRun run;
    if (::posix_spawn(&child, MV_REBUILD_CHILD, nullptr, nullptr, argv.data(), envp.data()) != 0) return run;
    int status = 0;
    ::waitpid(child, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (!run.killed) run.steps = std::stol("0" + TestDir::read(stepsFile));
    fs::remove(stepsFile);
    return run;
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

        before.restore();
        const ChildRun whole = runChild(s, questions, 0);
        ASSERT_EQ(whole.exitCode, 0);
        ASSERT_EQ(firstDifference(s.tree(), clean), "") << "the child builds what the test builds";
        ASSERT_GT(whole.steps, 10);
        RecordProperty(earlierTest ? "rebuildSteps" : "firstBuildSteps", static_cast<int>(whole.steps));

        for (long step = 1; step <= whole.steps; ++step) {
            before.restore();
            const ChildRun stopped = runChild(s, questions, step);
            ASSERT_TRUE(stopped.killed) << "step " << step;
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

INSTANTIATE_TEST_SUITE_P(Kinds, EveryResourceFolder,
                         ::testing::Values(FolderKind::ownFolder, FolderKind::linkToAFolder, FolderKind::mountPoint),
                         [](const auto& info) { return kindName(info.param); });

}  // namespace
