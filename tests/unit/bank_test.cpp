/*
 * Checks the bank file an export writes: a block scrambled with key 3 that lists each gathered
 * file by name with its start and end byte offsets, followed by the test options, the question
 * text and an empty pre-test list, with every packed file's raw bytes following end to end. Tests
 * fill an ExportState, either by hand through stateWith or through collectTestFiles, then call
 * writeBankFile. They read the result back with readBankHeader and compare the header text, the
 * offsets and the raw bytes. Other tests give readBankHeader lengths it must refuse, or make a
 * rebuild fail part-way, and then check that the old bank stays as it was.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>

#include "export/bank.h"
#include "export/gather.h"
#include "exportfixture.h"
#include "privileges.h"
#include "shared/progress.h"

namespace {

// A state holding the given files as found, as gathering leaves it.
ExportState stateWith(std::initializer_list<std::string> files) {
    // Each file goes in marked as found. The question text is one questionFile0 element ending in
    // CR LF, which the first test expects back inside questionFileList.
    ExportState state;
    for (const std::string& f : files) state.addExportFile(true, f);
    state.questionText = "<questionFile0><mvQuestion><t>q</t></mvQuestion></questionFile0>\r\n";
    return state;
}

// Looks a file's offsets up in a header by the name the bank lists it under, which is its path
// with every backslash removed.
std::string entry(const std::string& header, const std::string& path) { return getTag(header, removeBackslashes(path)); }

// Counts every entry directly inside the folder, files and folders alike, so any file a failed
// build left behind raises the count.
size_t filesIn(const std::filesystem::path& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(Bank, HeaderOffsetsAndPackedBytesReadBack) {
    ExportWorld w;
    const std::string a = w.media("m/a.gif", std::string(100, 'a'));
    const std::string b = w.media("m/b.wav", std::string(250, 'b'));
    ExportState state = stateWith({a, b});
    const std::string bank = w.dir.file("out/test.mvb");
    std::filesystem::create_directories(w.dir.path / "out");
    RecordingProgress progress;
    bool packed = false;
    ASSERT_TRUE(writeBankFile(state, bank, "<opt>1</opt>", "Packing", "Writing", &progress, &packed).ok);
    EXPECT_TRUE(packed);
    // Offsets run on from one file to the next: a, at 100 bytes, spans 0 to 100, and b, at 250
    // bytes, spans 100 to 350.
    EXPECT_EQ(state.startOffset, (std::vector<std::int64_t>{0, 100}));
    EXPECT_EQ(state.endOffset, (std::vector<std::int64_t>{100, 350}));

    const BankContents read = readBankHeader(bank);
    ASSERT_TRUE(read.ok);
    const std::string expectedHeader = "<fileHeader><" + removeBackslashes(a) + ">0,100</" + removeBackslashes(a) + "><" +
                                       removeBackslashes(b) + ">100,350</" + removeBackslashes(b) +
                                       "></fileHeader><testList><opt>1</opt></testList><questionFileList>" +
                                       state.questionText + "</questionFileList><preTestFileList></preTestFileList>";
    EXPECT_EQ(read.header, expectedHeader);
    // The data starts right after the scrambled block, whose length is the header text plus 337
    // more bytes.
    EXPECT_EQ(read.dataStart, static_cast<std::int64_t>(expectedHeader.size() + 337));
    // The block states its length in 20 digits, zero-padded.
    const std::string bytes = TestDir::read(bank);
    // The block must be unscrambled with key 3 before it can be read. Its first 20 characters must
    // be dataStart in decimal, left-padded with zeros: a data start of 512 gives seventeen zeros
    // followed by 512.
    const std::string digits = unscrambleText(bytes.substr(0, read.dataStart), 3).substr(0, 20);
    std::string padded = std::to_string(read.dataStart);
    padded.insert(0, 20 - padded.size(), '0');
    EXPECT_EQ(digits, padded);
    // Each file's bytes lie at the data start plus its offsets.
    EXPECT_EQ(bytes.size(), static_cast<size_t>(read.dataStart + 350));
    EXPECT_EQ(bytes.substr(read.dataStart + 0, 100), std::string(100, 'a'));
    EXPECT_EQ(bytes.substr(read.dataStart + 100, 250), std::string(250, 'b'));
    // Only the first event (the packing text) and the last event (end) are checked; the events
    // between them are not.
    EXPECT_EQ(progress.events.front(), "text Packing");
    EXPECT_EQ(progress.events.back(), "end");
}

TEST(Bank, NamesLoseTheirBackslashes) {
    // Every backslash is dropped, including those between folders, while forward slashes stay, so
    // POSIX paths are listed unchanged.
    EXPECT_EQ(removeBackslashes("C:\\Media\\a.gif"), "C:Mediaa.gif");
    EXPECT_EQ(removeBackslashes("/media/a.gif"), "/media/a.gif");
}

TEST(Bank, AFileThatVanishedIsListedWithoutOffsets) {
    ExportWorld w;
    const std::string a = w.media("a.gif", "AAAA");
    const std::string gone = w.media("gone.gif", "GGGG");
    const std::string c = w.media("c.gif", "CC");
    ExportState state = stateWith({a, gone, c});
    // The file is gathered as found and only deleted afterwards, so writeBankFile first meets it
    // missing while packing.
    std::filesystem::remove(gone);
    const std::string bank = w.dir.file("t.mvb");
    ASSERT_TRUE(writeBankFile(state, bank, "", "p", "w", nullptr).ok);
    const BankContents read = readBankHeader(bank);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(entry(read.header, a), "0,4");
    // A missing file keeps its place in the header as -1,-1, and the next file starts where the
    // last packed one ended: a spans 0 to 4, c spans 4 to 6, and the data is exactly AAAACC.
    EXPECT_EQ(entry(read.header, gone), "-1,-1");
    EXPECT_EQ(entry(read.header, c), "4,6");
    EXPECT_EQ(TestDir::read(bank).substr(read.dataStart), "AAAACC");
}

TEST(Bank, ATestWithoutMediaStillPacksTheTickAndCross) {
    ExportWorld w;
    const std::string q = w.question("q.mvq", "<t>plain</t>");
    ExportState state;
    GatherRequest request;
    request.questionList = ExportWorld::fileList({q});
    request.programFolder = w.program;
    // collectTestFiles must return the text "0" here; the tick and cross then come from the
    // Buttons folder under programFolder.
    ASSERT_EQ(collectTestFiles(state, request, nullptr), "0");
    bool packed = false;
    ASSERT_TRUE(writeBankFile(state, w.dir.file("t.mvb"), "", "p", "w", nullptr, &packed).ok);
    EXPECT_TRUE(packed);
    const BankContents read = readBankHeader(w.dir.file("t.mvb"));
    EXPECT_EQ(entry(read.header, w.program + "Buttons/tick.gif"), "0,11");
    // No pre-test files were gathered, so that list is present but empty.
    EXPECT_NE(read.header.find("<preTestFileList></preTestFileList>"), std::string::npos);
}

// A picture the author gave no file ("0", as the editor stores it) packs
// nothing and is reported missing nowhere: the bank lists the standard tick
// and cross alone, beside a picture that has its file.
TEST(Bank, APictureWithoutAFilePacksNoImage) {
    ExportWorld w;
    const std::string sun = w.media("pics/sun.gif", "GIF89a-sun");
    const std::string q = w.question("q.mvq", ExportWorld::picture("0") + ExportWorld::picture(sun));
    ExportState state;
    GatherRequest request;
    request.questionList = ExportWorld::fileList({q});
    request.programFolder = w.program;
    ASSERT_EQ(collectTestFiles(state, request, nullptr), "0");
    EXPECT_TRUE(state.missingFiles.empty());
    ASSERT_TRUE(writeBankFile(state, w.dir.file("t.mvb"), "", "p", "w", nullptr).ok);
    const BankContents read = readBankHeader(w.dir.file("t.mvb"));
    ASSERT_TRUE(read.ok);
    // The tick is 11 bytes and the cross 12, so the picture's 10 bytes run from 23 to 33. The "0"
    // picture adds no entry at all.
    EXPECT_EQ(getTag(read.header, "fileHeader"),
              "<" + w.program + "Buttons/tick.gif>0,11</" + w.program + "Buttons/tick.gif><" + w.program +
                  "Buttons/cross.gif>11,23</" + w.program + "Buttons/cross.gif><" + sun + ">23,33</" + sun + ">");
    // The question stored in the bank still holds "0" as the first picture's path.
    EXPECT_EQ(getTag(getTag(read.header, "mvPicture"), "picFilePathAbs"), "0");
}

// A file whose name holds markup is listed under a safe name, and the
// question in the bank names it by that name, so the player still finds it
// by the bank's rule (the path less its backslashes) and the header keeps
// its own structure.
TEST(Bank, AFileNameHoldingMarkupCannotRewriteTheHeader) {
    ExportWorld w;
    // The media file's own name contains opening testList and TestName tags.
    const std::string crafted = w.media("m/a<testList><TestName>X.gif", "CRAFTED");
    const std::string plain = w.media("m/plain.gif", "PLAIN");
    ExportState state = stateWith({crafted, plain});
    // The question names the crafted file through encodeMarkupValue and the plain one by its bare
    // path. The checks below find each file by whatever path the stored question then holds.
    state.questionText = "<questionFile0><mvQuestion><mvPicture><picFilePathAbs>" + encodeMarkupValue(crafted) +
                         "</picFilePathAbs></mvPicture><mvPicture><picFilePathAbs>" + plain +
                         "</picFilePathAbs></mvPicture></mvQuestion></questionFile0>\r\n";
    const std::string bank = w.dir.file("t.mvb");
    ASSERT_TRUE(writeBankFile(state, bank, "<TestName>Real</TestName>", "p", "w", nullptr).ok);
    const BankContents read = readBankHeader(bank);
    ASSERT_TRUE(read.ok);
    const std::string fileHeader = getTag(read.header, "fileHeader");
    // No opening tag of either name may appear in the file list, and the only TestName in the
    // header is the one from the options.
    for (const char* markup : {"testList", "TestName"})
        EXPECT_EQ(fileHeader.find(std::string("<") + markup), std::string::npos) << fileHeader;
    EXPECT_EQ(getTag(read.header, "TestName"), "Real");
    const std::string bytes = TestDir::read(bank);
    const std::string question = getTag(read.header, "questionFile0");
    const struct {
        std::string expected;
        std::string path;
    } pictures[] = {{"CRAFTED", getTag(question, "picFilePathAbs")},
                    {"PLAIN", getTag(removeTag(question, "mvPicture"), "picFilePathAbs")}};
    for (const auto& p : pictures) {
        const std::string offsets = getTag(fileHeader, removeBackslashes(p.path));
        ASSERT_FALSE(offsets.empty()) << p.path;
        const size_t comma = offsets.find(',');
        // Offsets read as from,to: with the crafted file packed first, 0,7 gives the seven bytes
        // CRAFTED after dataStart.
        const size_t from = std::stoul(offsets.substr(0, comma)), to = std::stoul(offsets.substr(comma + 1));
        EXPECT_EQ(bytes.substr(read.dataStart + from, to - from), p.expected);
    }
    // An ordinary file keeps its path as its name.
    EXPECT_EQ(pictures[1].path, plain);
}

// A bank whose stated length is no length this file can have is refused,
// however many digits it holds.
TEST(Bank, ALengthOutOfRangeIsRefused) {
    ExportWorld w;
    const std::string header = "<fileHeader></fileHeader><testList></testList>";
    const std::string good = bankScrambledBlock(header);
    // The one length that fits is the size of a correctly built block for this header, written as
    // 20 zero-padded digits.
    const std::string fits = std::to_string(good.size()).insert(0, 20 - std::to_string(good.size()).size(), '0');
    const struct {
        const char* name;
        std::string digits;
        bool ok;
    } cases[] = {
        {"its own length", fits, true},
        {"twenty nines", "99999999999999999999", false},
        {"the largest count", "18446744073709551615", false},
        {"past the end of the file", "00000000000000100000", false},
        {"shorter than its own head", "00000000000000000001", false},
    };
    // Each case writes its digits plus the header, scrambled with key 3, as the whole file. The
    // largest case equals the biggest unsigned 64-bit value.
    for (const auto& c : cases) {
        w.dir.write("t.mvb", scrambleText(c.digits + header, 3));
        const BankContents read = readBankHeader(w.dir.file("t.mvb"));
        EXPECT_EQ(read.ok, c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(read.header, header);
        }
    }
}

// Rebuilds a bank where the build cannot finish; the old bank and the files
// beside it must come out exactly as they were.
void expectOldBankKept(int (*failingBuild)(const std::string& bank, const std::string& media)) {
    ExportWorld w;
    // The 64 KiB of media is four times the 16 KiB file-size limit in the half-way test, so that
    // build fails inside the packed data.
    const std::string media = w.media("m/big.gif", std::string(64 * 1024, 'x'));
    const std::filesystem::path folder = w.dir.path / "out";
    std::filesystem::create_directories(folder);
    const std::string bank = w.dir.file("out/test.mvb");
    w.dir.write("out/test.mvb", "the old bank");
    // The bank itself is the user's to write; only its folder is not.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(bank.c_str(), unprivilegedId, unprivilegedId), 0);
    }
    // A file named after the bank with a .tmp extension must survive untouched.
    w.dir.write("out/test.tmp", "the author's own file");
    EXPECT_NE(failingBuild(bank, media), 0);
    EXPECT_EQ(TestDir::read(bank), "the old bank");
    EXPECT_EQ(TestDir::read(w.dir.file("out/test.tmp")), "the author's own file");
    // Exactly the bank and that file remain, so the failed build left no file of its own behind.
    EXPECT_EQ(filesIn(folder), 2u);
}

TEST(Bank, AFolderThatRefusesTheBankKeepsTheOldOne) {
    expectOldBankKept([](const std::string& bank, const std::string& media) {
        return withoutPrivileges([&] {
            ExportState state = stateWith({media});
            const BuildResult r = writeBankFile(state, bank, "", "p", "w", nullptr);
            // Returns 1 when the failure is reported as writeFailed for the bank's path, 2 for any
            // other failure and 0 on success; only 0 makes the check fail.
            return r.ok ? 0 : (r.messageNumber == exportMessages::writeFailed && r.path == bank ? 1 : 2);
        });
    });
}

TEST(Bank, AWriteThatFailsHalfWayKeepsTheOldBank) {
    expectOldBankKept([](const std::string& bank, const std::string& media) {
        // The build runs in a forked child, so the file-size limit and the signal setting never
        // touch the test process.
        const pid_t child = ::fork();
        if (child == 0) {
            // The disk fills up part-way through the packed media.
            std::signal(SIGXFSZ, SIG_IGN);
            // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending
            // the process. The 16 KiB limit cuts the 64 KiB media short.
            const rlimit limit{16 * 1024, 16 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ExportState state = stateWith({media});
            // The child reports only through its exit status. It leaves by _exit, which skips exit
            // handlers and any output buffers copied from the test process.
            const BuildResult r = writeBankFile(state, bank, "", "p", "w", nullptr);
            ::_exit(r.ok ? 0 : (r.messageNumber == exportMessages::writeFailed ? 1 : 2));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal yields 98, which still counts as a failed build.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
    });
}

}  // namespace
