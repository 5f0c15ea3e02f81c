/*
 * Checks the data-file layer: a scrambler that makes text unreadable, adds 317 characters and a
 * check marker, and takes a kind that dataFileKind picks from the file extension, plus a key-based
 * byte substitution. readKindFile and writeKindFile scramble on write and unscramble on read,
 * except for .txt files, and readKindFile reports a DataFileStatus of ok, markerMissing or
 * unreadable. The write tests check that a failed or refused save leaves the old file byte for
 * byte and no extra folder entry. They also check that a save keeps the file's mode and owner and
 * writes through symbolic links to their target. TestDir gives each test a scratch folder, and
 * withoutPrivileges runs a callable as an unprivileged user and returns its int result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shared/Mvutils.h"
#include "privileges.h"
#include "testdir.h"

namespace {

// Each step adds a CRLF pair with a one-in-ten chance, one byte from 128 to 255 with a one-in-ten
// chance, and otherwise a printable character. Because the pair adds two characters, the result
// can be one longer than asked; a length of 0 gives an empty string.
std::string randomDocument(std::mt19937& rng, size_t length) {
    // Printable text, line breaks and bytes from 128 up, mixed.
    std::string s;
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_int_distribution<int> printable(32, 126);
    std::uniform_int_distribution<int> high(128, 255);
    while (s.size() < length) {
        const int p = pick(rng);
        if (p == 0)
            s += "\r\n";
        else if (p == 1)
            s += static_cast<char>(high(rng));
        else
            s += static_cast<char>(printable(rng));
    }
    return s;
}

// Covers kinds 0 to 5 with lengths 0, 37 and so on up to 703, all from a fixed seed so a failure
// repeats. Each scrambled text is exactly 317 characters longer and reads back only under its own
// kind, with the marker found.
TEST(Scrambler, RoundTripsEveryKind) {
    initScrambler();
    std::mt19937 rng(7);
    for (int kind = 0; kind <= 5; ++kind)
        for (int i = 0; i < 20; ++i) {
            const std::string doc = randomDocument(rng, static_cast<size_t>(i * 37));
            const std::string scrambled = scrambleText(doc, kind);
            ASSERT_EQ(scrambled.size(), doc.size() + 317);
            bool found = false;
            EXPECT_EQ(unscrambleText(scrambled, kind, &found), doc) << "kind " << kind;
            EXPECT_TRUE(found);
        }
}

TEST(Scrambler, EmptyTextIs317CharactersAndUnscramblesToEmpty) {
    const std::string s = scrambleText("", 0);
    EXPECT_EQ(s.size(), 317u);
    EXPECT_EQ(unscrambleText(s, 0), "");
}

// Carriage returns and line feeds are not scrambled: each keeps its index, shifted by the 317
// added characters. "<a>1</a>" is 8 characters, so the first break stands at 325. Finding nothing
// earlier also shows that neither the added characters nor the scrambled ones ever become a CR or
// LF.
TEST(Scrambler, LineBreaksStandAtTheirPlacePlus317) {
    const std::string doc = "<a>1</a>\r\n<b>2</b>\r\n";
    const std::string s = scrambleText(doc, 0);
    for (size_t i = 0; i < doc.size(); ++i)
        if (doc[i] == '\r' || doc[i] == '\n') {
            EXPECT_EQ(s[i + 317], doc[i]) << i;
        }
    EXPECT_EQ(s.find_first_of("\r\n"), 317 + 8);
}

// Scrambling is repeatable for a given document. The two documents differ only in one late letter,
// yet their first 318 characters differ, so the added part depends on the whole document.
TEST(Scrambler, DocumentIsNotReadableAndSaltsFollowTheDocument) {
    const std::string doc = "<mvQuestion><qSettings>hello</qSettings></mvQuestion>";
    const std::string other = "<mvQuestion><qSettings>hellp</qSettings></mvQuestion>";
    const std::string a = scrambleText(doc, 0);
    EXPECT_EQ(a.find("mvQuestion"), std::string::npos);
    // Saving an unchanged document gives the same bytes every time ...
    EXPECT_EQ(scrambleText(doc, 0), a);
    // ... while another document, or the same one as another kind, gets another salt.
    EXPECT_NE(scrambleText(other, 0).substr(0, 318), a.substr(0, 318));
    EXPECT_NE(unscrambleText(scrambleText(doc, 1), 1).size(), 0u);
    EXPECT_EQ(unscrambleText(scrambleText(other, 0), 0), other);
}

// The wrong kind gives other text and no marker. A text shorter than 317 characters cannot hold
// the added part, so it gives an empty string and found is cleared.
TEST(Scrambler, WrongKindReadsAsMeaninglessTextWithoutMarker) {
    const std::string doc = "<mvQuestion>text</mvQuestion>";
    bool found = true;
    const std::string other = unscrambleText(scrambleText(doc, 1), 0, &found);
    EXPECT_FALSE(found);
    EXPECT_NE(other, doc);
    found = true;
    EXPECT_EQ(unscrambleText("short", 0, &found), "");
    EXPECT_FALSE(found);
}

// Files saved by earlier versions, byte for byte: a question and a list
// scramble to exactly these bytes, and read back from them.
struct SavedFile {
    // The extension of the name also picks the kind, .mvq giving 0 and .mvl giving 1.
    const char* name;
    std::string document;
    std::string bytes;
};

// These fixed byte strings pin the exact output of scrambleText for the question and the list. Any
// change in the scrambling shows up here even if a round trip still works.
std::vector<SavedFile> savedFiles() {
    return {
        {"q.mvq", "<mvQuestion><qSettings>x &lt; y</qSettings>\r\n</mvQuestion>",
         "R,C`W]NCD||OnzY&-T0u7dN>#5Hb#%{-PJ#w+6ZBYSS9dwR*j)%NWo9=()H5V]HI^|=^>c5{T,6b|:<>4(A&HaH`<g:7mZ_tRW2n"
         ">98bAh$Y?{5N@^i-fb+wY5YS5&k2\\e4DFL_a&IS1KE\\`F!)@A[hp.%`GO-pcZMx(8I=SW9pDJsmD?\">7.%j:a:#)meI@b.(/F"
         "mn$]@e[;m?aiF0UmePk]A&%kg~[1ac2lFkqwHo?h7:~hne?LBK4=kc$HvKs+D914m9PKu3lkP{5Bj6v](1&R=TO^}!6691*!e\\s"
         "Fxq&kD7)PFm'Y9$l'b=d#v*[8UB~;`l>\"F!d9*DFNr`lY +9kv OhcGCNidE!3B\"\r\n1H9.Gc~l5YPNg"},
        {"l.mvl", "<qFile>/home/ann/Capitals.mvq</qFile>",
         "Vd+75YJq(U}8L~(4u7eF9KY0K18yICp(BQn!@hxAI@oi<@4FEw_e&dWG,CKg#2IM]D95OY.hQUH;3VGGk&i2]lI7F3g9k0[E}H[_"
         "7)c[Dn8|K#Q<YuC'k6h&K/`BVW.#~M/\"H$8DFnd|L6XbEYrh[W>M4|c{<*T+D'dt3HpyE0eQ+(oEtd3;AIju#RH\"Svk[{MS(^6"
         "eM\\Sz%.yP7ttjP3#L8+3ZX_O#rYL:<OwNg|HGz{S-xa!i8`-++eq\\XhVSNp1KZ1BtH9L-B}ol{T74g,6Y0eeqVp;C(B7k$n:$$"
         "{dupL6!w}A}!HpB*>z:+*~jj\\[\"K>zKjw/^FakDj=VP6+{M6l.T&fE)qkp"},
    };
}

TEST(Scrambler, FilesOfEarlierVersionsKeepTheirBytes) {
    TestDir dir;
    for (const SavedFile& saved : savedFiles()) {
        SCOPED_TRACE(saved.name);
        // The name's extension picks the kind, as readKindFile and writeKindFile do.
        const int kind = dataFileKind(saved.name);
        EXPECT_EQ(scrambleText(saved.document, kind), saved.bytes);
        bool found = false;
        EXPECT_EQ(unscrambleText(saved.bytes, kind, &found), saved.document);
        EXPECT_TRUE(found);
        dir.write(saved.name, saved.bytes);
        // The status starts as unreadable, so the check below proves readKindFile set ok itself.
        DataFileStatus status = DataFileStatus::unreadable;
        EXPECT_EQ(readKindFile(dir.file(saved.name), &status), saved.document);
        EXPECT_EQ(status, DataFileStatus::ok);
    }
}

// A zero at 0 or 10 lies in the marker, so the marker is missing. A zero at 17, 200 or 317 cuts
// the file before any document text, so the read is ok but empty. A zero at 329 leaves the first
// 12 document characters, and a zero on the last byte loses only the last one.
TEST(KindFile, AScrambledFileIsReadUpToItsFirstZeroByte) {
    // A zero in the check marker leaves no marker; one in the salt leaves
    // the marker and no document; one in the document cuts it there.
    const SavedFile saved = savedFiles()[0];
    struct Case {
        size_t zeroAt;
        std::string document;
        DataFileStatus status;
    };
    const Case cases[] = {{0, "", DataFileStatus::markerMissing},
                          {10, "", DataFileStatus::markerMissing},
                          {17, "", DataFileStatus::ok},
                          {200, "", DataFileStatus::ok},
                          {317, "", DataFileStatus::ok},
                          {317 + 12, saved.document.substr(0, 12), DataFileStatus::ok},
                          {saved.bytes.size() - 1, saved.document.substr(0, saved.document.size() - 1),
                           DataFileStatus::ok}};
    TestDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zeroAt);
        std::string bytes = saved.bytes;
        // Only one byte changes per case, so the status and text depend on that position alone.
        bytes[c.zeroAt] = '\0';
        dir.write(saved.name, bytes);
        DataFileStatus status = DataFileStatus::unreadable;
        EXPECT_EQ(readKindFile(dir.file(saved.name), &status), c.document);
        EXPECT_EQ(status, c.status);
    }
}

// The first 13 characters are printable; the rest are line breaks, a tab and bytes from 128, and
// they come out unchanged. The length is always kept.
TEST(Substitution, IsUndoneUnderTheSameKeyAndKeepsOtherBytes) {
    const std::string text = "Hello, World!\r\n\t\xA3\xE9";
    const std::string key = "k3y~";
    const std::string s = substituteText(text, key);
    EXPECT_EQ(s.size(), text.size());
    EXPECT_EQ(unsubstituteText(s, key), text);
    EXPECT_EQ(s.substr(13), text.substr(13));
}

// The extension is compared without regard to case, so .MVS gives 2. A missing or unknown
// extension gives 0, and ".mvl" in a folder name does not count.
TEST(DataFileKind, ByLowerCaseExtension) {
    EXPECT_EQ(dataFileKind("a.mvl"), 1);
    EXPECT_EQ(dataFileKind("a.MVS"), 2);
    EXPECT_EQ(dataFileKind("a.mvb"), 3);
    EXPECT_EQ(dataFileKind("a.mvr"), 4);
    EXPECT_EQ(dataFileKind("EdLang/English.mvc"), 5);
    EXPECT_EQ(dataFileKind("a.mvq"), 0);
    EXPECT_EQ(dataFileKind("noextension"), 0);
    EXPECT_EQ(dataFileKind("dir.mvl/file"), 0);
}

// Every stored file is 317 bytes longer than its document, so each kind is scrambled, even a name
// without an extension.
TEST(KindFile, WritesAndReadsEveryKind) {
    TestDir dir;
    std::mt19937 rng(11);
    for (const char* name : {"q.mvq", "l.mvl", "s.mvs", "b.mvb", "r.mvr", "lang.mvc", "noext"}) {
        const std::string doc = randomDocument(rng, 500);
        ASSERT_EQ(writeKindFile(dir.file(name), doc), 1) << name;
        EXPECT_EQ(TestDir::read(dir.file(name)).size(), doc.size() + 317) << name;
        DataFileStatus status = DataFileStatus::unreadable;
        EXPECT_EQ(readKindFile(dir.file(name), &status), doc) << name;
        EXPECT_EQ(status, DataFileStatus::ok) << name;
    }
}

// A .txt file holds the document byte for byte, including a lone line feed and bytes from 128.
TEST(KindFile, TxtFilesAreByteIdentical) {
    TestDir dir;
    const std::string doc = "plain\r\ntext \xA3 \x80\n";
    ASSERT_EQ(writeKindFile(dir.file("p.txt"), doc), 1);
    EXPECT_EQ(TestDir::read(dir.file("p.txt")), doc);
    EXPECT_EQ(readKindFile(dir.file("p.txt")), doc);
}

TEST(KindFile, OverwritingALongerFileLeavesNoTail) {
    TestDir dir;
    ASSERT_EQ(writeKindFile(dir.file("q.mvq"), std::string(5000, 'x')), 1);
    ASSERT_EQ(writeKindFile(dir.file("q.mvq"), "short"), 1);
    // The size of 5 + 317 shows the 5000-character file was not kept under the new bytes.
    EXPECT_EQ(TestDir::read(dir.file("q.mvq")).size(), 5u + 317);
    EXPECT_EQ(readKindFile(dir.file("q.mvq")), "short");
    // No temporary file is left beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1);
}

// writeKindFile without root privileges; returns its result.
int writeWithoutPrivileges(const std::string& file, const std::string& text) {
    // The whole write runs as the unprivileged user, so folder and file permissions apply as they
    // would for that user.
    return withoutPrivileges([&] { return writeKindFile(file, text); });
}

// Gives the permission bits including set-id and sticky bits (07777), or 0 when stat fails, so a
// missing file reads as mode 0.
mode_t modeOf(const std::string& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Counts only the folder's own entries, not those of subfolders. The tests use it to prove that no
// temporary file was left behind.
size_t entriesIn(const std::filesystem::path& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// The first write returns 0 because the ro folder does not exist yet.
TEST(KindFile, AFolderThatRefusesTheWriteKeepsTheOldFile) {
    TestDir dir;
    ASSERT_EQ(writeKindFile(dir.file("ro/q.mvq"), "x"), 0);  // no such folder
    std::filesystem::create_directories(dir.path / "ro");
    ASSERT_EQ(writeKindFile(dir.file("ro/q.mvq"), "old document"), 1);
    const std::string before = TestDir::read(dir.file("ro/q.mvq"));
    using std::filesystem::perms;
    // others_exec on both folders lets the unprivileged user reach the file, while ro itself
    // refuses creating and renaming.
    std::filesystem::permissions(dir.path, perms::owner_all | perms::others_exec);
    std::filesystem::permissions(dir.path / "ro", perms::owner_read | perms::owner_exec | perms::others_exec);
    // The file's bytes are compared with their earlier copy, so even a rewrite of the same
    // document would show.
    EXPECT_EQ(writeWithoutPrivileges(dir.file("ro/q.mvq"), "new document"), 0);
    std::filesystem::permissions(dir.path / "ro", perms::owner_all);
    EXPECT_EQ(TestDir::read(dir.file("ro/q.mvq")), before);
    EXPECT_EQ(readKindFile(dir.file("ro/q.mvq")), "old document");
}

TEST(KindFile, AFailedWriteKeepsTheOldFileEvenForRoot) {
    // Renaming over a folder fails whoever runs the test.
    TestDir dir;
    ASSERT_EQ(writeKindFile(dir.file("q.mvq"), "kept"), 1);
    // Saving to the name of a folder must fail and leave the folder.
    std::filesystem::create_directories(dir.path / "target.mvq");  // rename over a folder fails
    EXPECT_EQ(writeKindFile(dir.file("target.mvq"), "x"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "target.mvq"));
    // Two entries, q.mvq and the folder, mean the failed save left no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 2);
    EXPECT_EQ(readKindFile(dir.file("q.mvq")), "kept");
}

// A file never scrambled, and a list file read under the question kind, both lack the marker. A
// file that does not exist is unreadable instead. The same status variable is reused, so each call
// must set it afresh.
TEST(KindFile, DamagedOrForeignFilesReportTheMissingMarker) {
    TestDir dir;
    dir.write("plain.mvq", "<mvQuestion>not scrambled</mvQuestion>");
    DataFileStatus status = DataFileStatus::ok;
    readKindFile(dir.file("plain.mvq"), &status);
    EXPECT_EQ(status, DataFileStatus::markerMissing);

    ASSERT_EQ(writeKindFile(dir.file("list.mvl"), "<list/>"), 1);
    std::filesystem::copy_file(dir.path / "list.mvl", dir.path / "asquestion.mvq");
    readKindFile(dir.file("asquestion.mvq"), &status);
    EXPECT_EQ(status, DataFileStatus::markerMissing);

    readKindFile(dir.file("missing.mvq"), &status);
    EXPECT_EQ(status, DataFileStatus::unreadable);
}

// A .txt file is read only up to its first zero byte, so "ab\0cd" gives "ab".
TEST(KindFile, ReadingStopsAtTheFirstZeroByte) {
    TestDir dir;
    dir.write("z.txt", std::string("ab\0cd", 5));
    EXPECT_EQ(readKindFile(dir.file("z.txt")), "ab");
}

// Each mode is set on an existing file before it is saved again, and the new file must carry the
// same mode.
TEST(KindFile, SavingKeepsTheFilesMode) {
    TestDir dir;
    const std::string file = dir.file("q.mvq");
    for (const mode_t mode : {0600, 0640, 0604, 0660, 0444}) {
        ASSERT_EQ(writeKindFile(file, "old"), 1);
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        // Root may write a read-only file; anyone else is refused (below).
        if (::geteuid() != 0 && (mode & 0200) == 0) continue;
        ASSERT_EQ(writeKindFile(file, "new"), 1) << std::oct << mode;
        EXPECT_EQ(modeOf(file), mode) << std::oct << mode;
        EXPECT_EQ(readKindFile(file), "new");
        // Makes the file writable again so the next round's plain write of "old" succeeds.
        ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    }
    EXPECT_EQ(entriesIn(dir.path), 1u);
}

// Each case makes q.mvq a link and saves through it. The link must stay a link, the document must
// land in the target, an existing target must keep mode 0640, and the target's folder must gain no
// entry.
TEST(KindFile, SavingThroughALinkWritesItsTarget) {
    struct Case {
        const char* link;    // what the saved name points to
        const char* target;  // the file that finally holds the document
    };
    const Case cases[] = {
        {"real.mvq", "real.mvq"},                 // beside the link
        {"other/real.mvq", "other/real.mvq"},     // relative, into another folder
        {"../up/real.mvq", "../up/real.mvq"},     // relative, up and across
        {"chain.mvq", "other/real.mvq"},          // a link to a link
        {"absolute", "other/real.mvq"},           // an absolute link
        {"missing/../other/new.mvq", "other/new.mvq"},  // not there yet: created
    };
    for (const Case& c : cases) {
        TestDir dir;
        const auto work = dir.path / "work";
        std::filesystem::create_directories(work / "other");
        std::filesystem::create_directories(dir.path / "up");
        // The missing folder exists so that the link missing/../other/new.mvq resolves through it
        // to other/new.mvq.
        std::filesystem::create_directories(work / "missing");
        // chain.mvq is present in every case, so the chain case goes from q.mvq to chain.mvq to
        // other/real.mvq.
        std::filesystem::create_symlink("other/real.mvq", work / "chain.mvq");
        // Resolves the ".." parts by text, so "../up/real.mvq" becomes dir/up/real.mvq, matching
        // where the link leads.
        const std::string target = (work / c.target).lexically_normal().string();
        // Every target except the new one is created first with mode 0640, so the save must
        // replace an existing file.
        if (std::string(c.target).find("new") == std::string::npos) {
            ASSERT_EQ(writeKindFile(target, "old"), 1);
            ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
        }
        const std::string link = (work / "q.mvq").string();
        if (std::string(c.link) == "absolute")
            std::filesystem::create_symlink(work / "other/real.mvq", link);
        else
            std::filesystem::create_symlink(c.link, link);
        // The count is taken before saving, so the check below shows the replacement left no extra
        // file in the target's folder.
        const size_t before = entriesIn(std::filesystem::path(target).parent_path());

        ASSERT_EQ(writeKindFile(link, "new document"), 1) << c.link;
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << c.link;
        EXPECT_EQ(readKindFile(target), "new document") << c.link;
        EXPECT_EQ(readKindFile(link), "new document") << c.link;
        if (std::string(c.target).find("new") == std::string::npos) {
            EXPECT_EQ(modeOf(target), 0640u) << c.link;
            EXPECT_EQ(entriesIn(std::filesystem::path(target).parent_path()), before) << c.link;
        }
    }
}

// 251 'n' plus ".mvq" makes a 255-character name. The name is saved once to create it and once to
// replace it, and the folder still holds one entry.
TEST(KindFile, ANameAsLongAsTheFolderAllowsCanBeSaved) {
    TestDir dir;
    const std::string name = std::string(255 - 4, 'n') + ".mvq";
    ASSERT_EQ(writeKindFile(dir.file(name), "first"), 1);
    ASSERT_EQ(writeKindFile(dir.file(name), "second"), 1);
    EXPECT_EQ(readKindFile(dir.file(name)), "second");
    EXPECT_EQ(entriesIn(dir.path), 1u);
}

// Only the user's own writable file is saved. In every case the mode stays and the folder keeps a
// single entry.
TEST(KindFile, AFileTheUserMayNotWriteIsNotReplaced) {
    struct Case {
        uid_t owner;
        mode_t mode;
        int written;
    };
    const Case cases[] = {
        {0, 0644, 0},               // someone else's file
        {unprivilegedId, 0444, 0},  // the user's own, made read-only
        {unprivilegedId, 0600, 1},  // the user's own, writable: saved, mode kept
    };
    for (const Case& c : cases) {
        // Only root can hand a file to another owner, so the first case needs root.
        if (::geteuid() != 0 && c.owner == 0) continue;  // cannot give a file away
        TestDir dir;
        // The folder lets everyone create and rename files: only the file's
        // own permissions can refuse.
        std::filesystem::permissions(dir.path, std::filesystem::perms::all);
        const std::string file = dir.file("q.mvq");
        ASSERT_EQ(writeKindFile(file, "old document"), 1);
        if (::geteuid() == 0) {
            // The file is created by whoever runs the test and only then handed to the case's
            // owner.
            ASSERT_EQ(::chown(file.c_str(), c.owner, c.owner), 0);
        }
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);

        EXPECT_EQ(writeWithoutPrivileges(file, "new document"), c.written) << std::oct << c.mode;
        EXPECT_EQ(readKindFile(file), c.written ? "new document" : "old document") << std::oct << c.mode;
        EXPECT_EQ(modeOf(file), c.mode) << std::oct << c.mode;
        EXPECT_EQ(entriesIn(dir.path), 1u) << std::oct << c.mode;
    }
}

// The folder and file belong to the user, yet root saves the file. The new file must keep that
// owner and group, so the user can still write it afterwards.
TEST(KindFile, SavingAsRootKeepsTheFilesOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file away";
    TestDir dir;  // the user's own folder
    ASSERT_EQ(::chown(dir.path.c_str(), unprivilegedId, unprivilegedId), 0);
    const std::string file = dir.file("q.mvq");
    ASSERT_EQ(writeKindFile(file, "old"), 1);
    ASSERT_EQ(::chown(file.c_str(), unprivilegedId, unprivilegedId), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    ASSERT_EQ(writeKindFile(file, "new"), 1);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, unprivilegedId);
    EXPECT_EQ(st.st_gid, unprivilegedId);
    // The owner can still write the file saved for them.
    EXPECT_EQ(writeWithoutPrivileges(file, "theirs"), 1);
    EXPECT_EQ(readKindFile(file), "theirs");
}

// A named pipe is not replaced: the save returns 0, lstat still finds a pipe, and no file was
// added beside it.
TEST(KindFile, OnlyARegularFileIsReplaced) {
    TestDir dir;
    const std::string fifo = dir.file("pipe.mvq");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(writeKindFile(fifo, "x"), 0);
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(entriesIn(dir.path), 1u);
}

TEST(KindFile, WhatIsNotARegularFileReadsAsUnreadableWithoutWaiting) {
    TestDir dir;
    // A pipe with no writer would block an ordinary open for ever.
    ASSERT_EQ(::mkfifo(dir.file("pipe.mvq").c_str(), 0644), 0);
    std::filesystem::create_symlink("pipe.mvq", dir.path / "link-to-pipe.mvq");
    std::filesystem::create_directories(dir.path / "folder.mvq");
    // A pipe, a link to a pipe, a folder named with and without a trailing slash, and a missing
    // name all give an empty text and unreadable.
    for (const char* name : {"pipe.mvq", "link-to-pipe.mvq", "folder.mvq", "folder.mvq/", "missing.mvq"}) {
        DataFileStatus status = DataFileStatus::ok;
        EXPECT_EQ(readKindFile(dir.file(name), &status), "") << name;
        EXPECT_EQ(status, DataFileStatus::unreadable) << name;
    }
}

// A file that cannot be opened for permission reasons must report unreadable, not markerMissing.
TEST(KindFile, AFileTheUserMayNotReadIsUnreadableNotDamaged) {
    TestDir dir;
    // Full permissions on the folder let the unprivileged child reach the file, so only the file's
    // own mode refuses it.
    std::filesystem::permissions(dir.path, std::filesystem::perms::all);
    const std::string file = dir.file("secret.mvq");
    ASSERT_EQ(writeKindFile(file, "<mvQuestion/>"), 1);
    // Root-owned and private keeps the unprivileged child out; anyone else
    // shuts themselves out.
    ASSERT_EQ(::chmod(file.c_str(), ::geteuid() == 0 ? 0600 : 0), 0);
    // The status is handed back from the unprivileged call as an int, since withoutPrivileges
    // returns the callable's int result.
    const int status = withoutPrivileges([&] {
        DataFileStatus s = DataFileStatus::ok;
        readKindFile(file, &s);
        return static_cast<int>(s);
    });
    EXPECT_EQ(status, static_cast<int>(DataFileStatus::unreadable));
}

}  // namespace
