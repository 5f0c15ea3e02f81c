// The data-file packer as a person runs it: the built program, on files in a
// folder whose name holds letters beyond ASCII, under the locale a desktop
// session has and under none at all (as a build or CI may run it).
#include <csignal>
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "shared/Mvutils.h"
#include "testdir.h"

namespace {

// Runs `program` with `arguments` and only `environment` (no LANG, LC_ALL or
// LC_CTYPE unless given), and waits for it to end.
int run(const char* program, const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = environment;
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runPack(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    return run(MV_PACK_PROGRAM, arguments, environment);
}

// The folder and file names, as the system shows them (UTF-8).
const std::string folderName = "Dossier \xC3\xA9t\xC3\xA9";
const std::string questionName = "q2 d\xC3\xA9" "cimal.mvq";
// The question's own text, as the editor stores it (code page 1252).
const std::string questionText = "<mvQuestion><mvString>Un d\xE9" "cimal: 0,5 \xA3</mvString></mvQuestion>";

struct LocaleCase {
    const char* name;
    std::vector<std::string> environment;
};

const LocaleCase localeCases[] = {
    {"no locale at all", {}},
    {"the C locale", {"LC_ALL=C"}},
    {"a UTF-8 locale", {"LANG=C.UTF-8"}},
};

TEST(PackTool, UnpacksAQuestionTheEditorSavedUnderAnAccentedPath) {
    initScrambler();
    for (const LocaleCase& c : localeCases) {
        SCOPED_TRACE(c.name);
        TestDir dir;
        const std::string folder = dir.folder() + folderName + "/";
        std::filesystem::create_directories(folder);
        // Saved as the editor saves: through the data-file writer, with the
        // path as the editor stores it.
        ASSERT_EQ(writeKindFile(storedPathFromOs(folder + questionName), questionText), 1);
        ASSERT_TRUE(std::filesystem::is_regular_file(folder + questionName));

        const std::string unpacked = folder + "q2 d\xC3\xA9" "cimal.txt";
        EXPECT_EQ(runPack({"unpack", folder + questionName, unpacked}, c.environment), 0);
        EXPECT_EQ(TestDir::read(unpacked), cp1252ToUtf8(questionText));
    }
}

TEST(PackTool, PacksToAnAccentedPathThatTheProgramsThenRead) {
    initScrambler();
    for (const LocaleCase& c : localeCases) {
        for (const char* verb : {"pack", "question"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + verb);
            TestDir dir;
            const std::string folder = dir.folder() + folderName + "/";
            const std::string source = dir.write(folderName + "/source \xC3\xA9t\xC3\xA9.txt", cp1252ToUtf8(questionText));
            EXPECT_EQ(runPack({verb, source, folder + questionName}, c.environment), 0);
            // Read back as the editor opens it.
            DataFileStatus status = DataFileStatus::unreadable;
            const std::string read = readKindFile(storedPathFromOs(folder + questionName), &status);
            EXPECT_EQ(status, DataFileStatus::ok);
            EXPECT_EQ(read, questionText);
        }
    }
}

TEST(PackTool, AnUnpackThatCannotBeWrittenKeepsTheOldFile) {
    initScrambler();
    TestDir dir;
    const std::string question = dir.file("q.mvq");
    ASSERT_EQ(writeKindFile(storedPathFromOs(question), "<mvQuestion><mvString>" + std::string(64 * 1024, 'x') +
                                                             "</mvString></mvQuestion>"),
              1);
    const std::string old = "the author's own notes\n";
    const std::string unpacked = dir.write("out.txt", old);
    const std::string errors = dir.file("errors.txt");
    // The disk fills up after 2 KB: the shell's file-size limit, as a user
    // sets it, with its signal as the system sends it (whatever this test
    // process was given).
    const auto given = std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(run("/bin/sh",
                  {"-c", "ulimit -f 4; exec \"$0\" unpack \"$1\" \"$2\" 2>\"$3\"", MV_PACK_PROGRAM,
                   question, unpacked, errors},
                  {}),
              1);
    std::signal(SIGXFSZ, given);
    EXPECT_EQ(TestDir::read(unpacked), old);
    EXPECT_EQ(TestDir::read(errors), "mvpack: cannot write " + unpacked + "\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.folder()), {}), 3) << "no file left beside it";
}

}  // namespace
