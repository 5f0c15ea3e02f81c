#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

#include "shared/Mvutils.h"
#include "testdir.h"

namespace {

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

TEST(Scrambler, LineBreaksStandAtTheirPlacePlus317) {
    const std::string doc = "<a>1</a>\r\n<b>2</b>\r\n";
    const std::string s = scrambleText(doc, 0);
    for (size_t i = 0; i < doc.size(); ++i)
        if (doc[i] == '\r' || doc[i] == '\n') {
            EXPECT_EQ(s[i + 317], doc[i]) << i;
        }
    EXPECT_EQ(s.find_first_of("\r\n"), 317 + 8);
}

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

TEST(Substitution, IsUndoneUnderTheSameKeyAndKeepsOtherBytes) {
    const std::string text = "Hello, World!\r\n\t\xA3\xE9";
    const std::string key = "k3y~";
    const std::string s = substituteText(text, key);
    EXPECT_EQ(s.size(), text.size());
    EXPECT_EQ(unsubstituteText(s, key), text);
    EXPECT_EQ(s.substr(13), text.substr(13));
}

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
    EXPECT_EQ(TestDir::read(dir.file("q.mvq")).size(), 5u + 317);
    EXPECT_EQ(readKindFile(dir.file("q.mvq")), "short");
    // No temporary file is left beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1);
}

// writeKindFile in a child process that has given up root, so that folder
// permissions apply to it; returns its result.
int writeWithoutPrivileges(const std::string& file, const std::string& text) {
    if (::geteuid() != 0) return writeKindFile(file, text);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
        ::_exit(writeKindFile(file, text));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST(KindFile, AFolderThatRefusesTheWriteKeepsTheOldFile) {
    TestDir dir;
    ASSERT_EQ(writeKindFile(dir.file("ro/q.mvq"), "x"), 0);  // no such folder
    std::filesystem::create_directories(dir.path / "ro");
    ASSERT_EQ(writeKindFile(dir.file("ro/q.mvq"), "old document"), 1);
    const std::string before = TestDir::read(dir.file("ro/q.mvq"));
    using std::filesystem::perms;
    std::filesystem::permissions(dir.path, perms::owner_all | perms::others_exec);
    std::filesystem::permissions(dir.path / "ro", perms::owner_read | perms::owner_exec | perms::others_exec);
    EXPECT_EQ(writeWithoutPrivileges(dir.file("ro/q.mvq"), "new document"), 0);
    std::filesystem::permissions(dir.path / "ro", perms::owner_all);
    EXPECT_EQ(TestDir::read(dir.file("ro/q.mvq")), before);
    EXPECT_EQ(readKindFile(dir.file("ro/q.mvq")), "old document");
}

TEST(KindFile, AFailedWriteKeepsTheOldFileEvenForRoot) {
    // Renaming over a folder fails whoever runs the test.
    TestDir dir;
    ASSERT_EQ(writeKindFile(dir.file("q.mvq"), "kept"), 1);
    std::filesystem::create_directories(dir.path / "target.mvq");  // rename over a folder fails
    EXPECT_EQ(writeKindFile(dir.file("target.mvq"), "x"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "target.mvq"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 2);
    EXPECT_EQ(readKindFile(dir.file("q.mvq")), "kept");
}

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

TEST(KindFile, ReadingStopsAtTheFirstZeroByte) {
    TestDir dir;
    dir.write("z.txt", std::string("ab\0cd", 5));
    EXPECT_EQ(readKindFile(dir.file("z.txt")), "ab");
}

}  // namespace
