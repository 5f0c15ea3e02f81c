#include <gtest/gtest.h>

#include <filesystem>

#include "shared/Mvutils.h"
#include "testdir.h"

namespace {

TEST(ByteSum, SignedBytes) {
    EXPECT_EQ(byteSum("BM"), 143);
    EXPECT_EQ(byteSum(std::string("\xFF\xD8\xFF\xE0", 4)), -74);
    EXPECT_EQ(byteSum(""), 0);
}

struct MediaCase {
    const char* name;
    std::string head;
    bool valid;
};

void PrintTo(const MediaCase& c, std::ostream* os) { *os << c.name; }

class MediaFileTest : public testing::TestWithParam<MediaCase> {};

TEST_P(MediaFileTest, FirstBytesMustFitTheExtension) {
    TestDir dir;
    const auto& c = GetParam();
    const std::string path = dir.write(c.name, c.head);
    EXPECT_EQ(isMediaFileValid(path), c.valid) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, MediaFileTest, testing::Values(
    MediaCase{"a.jpg", std::string("\xFF\xD8\xFF\xE0xx", 6), true},
    MediaCase{"camera.jpg", std::string("\xFF\xD8\xFF\xE1xx", 6), true},      // Exif
    MediaCase{"photo.JPG", std::string("\xFF\xD8\xFF\xDB", 4), true},         // extension in lower case
    MediaCase{"b.jpeg", "GIF89a", false},
    MediaCase{"c.bmp", "BMxxxx", true},
    MediaCase{"d.bmp", "MBxxxx", true},                                     // the rule sums, order free
    MediaCase{"e.bmp", "PNG", false},
    MediaCase{"f.wav", "RIFFxxxx", true},
    MediaCase{"g.wav", "RIFXxxxx", false},
    MediaCase{"h.avi", "RIFFxxxx", true},
    MediaCase{"i.aif", "FORMxxxx", true},
    MediaCase{"j.mp3", std::string("\xFF\xF3\x00", 3), true},
    MediaCase{"k.mp3", std::string("\xFF\xFB\x90", 3), true},                 // frame sync
    MediaCase{"l.mp3", "ID3\x03", true},                                    // tagged
    MediaCase{"m.mp3", "RIFF", false},
    MediaCase{"n.gif", "anything", true},
    MediaCase{"o.wav", "RI", false},                                        // shorter than the rule sums
    MediaCase{"p.bmp", "B", false}));

TEST(MediaFile, UnopenableFilesPassAndFoldersAreNoFiles) {
    TestDir dir;
    EXPECT_TRUE(isMediaFileValid(dir.file("missing.jpg")));
    std::filesystem::create_directories(dir.path / "folder.jpg");
    EXPECT_TRUE(isMediaFileValid(dir.file("folder.jpg")));
    EXPECT_FALSE(fileExists(dir.file("folder.jpg")));
}

TEST(RelativeMediaPath, ShortestExistingTrailingPartWins) {
    TestDir dir;
    dir.write("tests/pics/cat.gif", "x");
    const std::string base = dir.file("tests/q1.mvq");
    EXPECT_EQ(makeRelativeMediaPath(base, dir.file("tests/pics/cat.gif")), "pics/cat.gif");
    // Windows separators are read too.
    EXPECT_EQ(makeRelativeMediaPath(base, "\\elsewhere\\pics\\cat.gif"), "pics/cat.gif");
    dir.write("tests/cat.gif", "y");
    EXPECT_EQ(makeRelativeMediaPath(base, dir.file("tests/pics/cat.gif")), "cat.gif");
}

TEST(RelativeMediaPath, FallsBackToThePlainRelativePath) {
    TestDir dir;
    const std::string base = dir.file("tests/q1.mvq");
    EXPECT_EQ(makeRelativeMediaPath(base, dir.file("media/cat.gif")), "../media/cat.gif");
    EXPECT_EQ(makeRelativeMediaPath(base, dir.file("tests/sub/deep/cat.gif")), "sub/deep/cat.gif");
    // No file, and a bare name beside a rooted base, stay as they are.
    EXPECT_EQ(makeRelativeMediaPath(base, "0"), "0");
    EXPECT_EQ(makeRelativeMediaPath(base, "cat.gif"), "cat.gif");
    // An empty base: a rooted media path is kept unchanged.
    EXPECT_EQ(makeRelativeMediaPath("", "/media/cat.gif"), "/media/cat.gif");
}

TEST(RelativeMediaPath, DeeperThanTwentyLevelsKeepsTheRestUnsplit) {
    std::string media;
    for (int i = 0; i < 22; ++i) media += "d" + std::to_string(i) + "/";
    media += "f.gif";
    // Relative base and media: the unsplit remainder still reaches the file name.
    EXPECT_EQ(makeRelativeMediaPath("", media), media);
}

TEST(Paths, FolderNameAndExtension) {
    EXPECT_EQ(folderOfPath("C:\\a\\b.mvq"), "C:\\a\\");
    EXPECT_EQ(folderOfPath("/a/b.mvq"), "/a/");
    EXPECT_EQ(folderOfPath("b.mvq"), "");
    EXPECT_EQ(fileNameOfPath("/a\\b.MVQ"), "b.MVQ");
    EXPECT_EQ(lowerExtension("/a.d/b.MVQ"), ".mvq");
    EXPECT_EQ(lowerExtension("/a.d/noext"), "");
}

}  // namespace

namespace {

TEST(RelativeMediaPath, ARefreshedTagMovesOnlyWhenItsValueChanges) {
    TestDir dir;
    dir.write("q/pic.gif", "GIF");
    const std::string base = dir.file("q/question.mvq");
    const std::string abs = dir.file("q/pic.gif");
    // Changed: the new value stands first, as every write puts it.
    const std::string stale = "<a>1</a> <picAbs>" + abs + "</picAbs><picRel>old.gif</picRel>";
    EXPECT_EQ(refreshRelativeTag(stale, "picAbs", "picRel", base),
              "<picRel>pic.gif</picRel> <a>1</a> <picAbs>" + abs + "</picAbs>");
    // Unchanged: the text stays exactly as it was.
    const std::string current = "<a>1</a> <picAbs>" + abs + "</picAbs><picRel>pic.gif</picRel>";
    EXPECT_EQ(refreshRelativeTag(current, "picAbs", "picRel", base), current);
    EXPECT_EQ(getTag(refreshRelativeTag("<picAbs>0</picAbs><picRel></picRel>", "picAbs", "picRel", base), "picRel"), "0");
}

}  // namespace
