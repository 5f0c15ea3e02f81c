/*
 * Tests the checks on media files and how media paths are paired. isMediaFileValid judges a file
 * by the signed sum of its first bytes against a rule for its extension. makeRelativeMediaPath,
 * refreshRelativeTag, resolveMediaPath, resolveMediaTags and withSettledMediaPairs keep each
 * Abs/Rel tag pair of a document pointing at the same file when documents or files move. TestDir
 * gives each test a temporary folder. WorkingFolder changes the process's working folder for one
 * scope, to show that lookups never fall back on it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "shared/Mvutils.h"
#include "shared/mediaPairs.h"
#include "testdir.h"

namespace {

TEST(ByteSum, SignedBytes) {
    // Bytes are summed as signed chars: "B" and "M" give 66 + 77 = 143.
    EXPECT_EQ(byteSum("BM"), 143);
    // Each byte above 0x7F counts as negative: -1 - 40 - 1 - 32 = -74. Empty text sums to 0.
    EXPECT_EQ(byteSum(std::string("\xFF\xD8\xFF\xE0", 4)), -74);
    EXPECT_EQ(byteSum(""), 0);
}

struct MediaCase {
    const char* name;
    std::string head;
    bool valid;
};

// Prints only the case's file name, so gtest reports name the case instead of dumping its raw
// bytes.
void PrintTo(const MediaCase& c, std::ostream* os) { *os << c.name; }

class MediaFileTest : public testing::TestWithParam<MediaCase> {};

TEST_P(MediaFileTest, FirstBytesMustFitTheExtension) {
    TestDir dir;
    const auto& c = GetParam();
    // The head is the whole file, so a case with fewer bytes than its rule sums shows what happens
    // with short files.
    const std::string path = dir.write(c.name, c.head);
    EXPECT_EQ(isMediaFileValid(path), c.valid) << c.name;
}

// Extensions are matched in any case. gif accepts any content. Because the rule sums bytes, "MB"
// passes where "BM" does. wav needs RIFF, while avi and aif have rules of their own.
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
    // A file that cannot be opened is passed as valid.
    EXPECT_TRUE(isMediaFileValid(dir.file("missing.jpg")));
    std::filesystem::create_directories(dir.path / "folder.jpg");
    EXPECT_TRUE(isMediaFileValid(dir.file("folder.jpg")));
    // A folder is also passed, yet fileExists does not count it as a file.
    EXPECT_FALSE(fileExists(dir.file("folder.jpg")));
}

TEST(RelativeMediaPath, ShortestExistingTrailingPartWins) {
    TestDir dir;
    dir.write("tests/pics/cat.gif", "x");
    const std::string base = dir.file("tests/q1.mvq");
    // The base document sits in tests/. The shortest trailing part of the media path that exists
    // beside it is chosen, here "pics/cat.gif".
    EXPECT_EQ(makeRelativeMediaPath(base, dir.file("tests/pics/cat.gif")), "pics/cat.gif");
    // Windows separators are read too.
    EXPECT_EQ(makeRelativeMediaPath(base, "\\elsewhere\\pics\\cat.gif"), "pics/cat.gif");
    dir.write("tests/cat.gif", "y");
    // Once tests/cat.gif exists, the bare name is the shortest trailing part that exists, so it
    // wins, even though it is a different file from the one in pics.
    EXPECT_EQ(makeRelativeMediaPath(base, dir.file("tests/pics/cat.gif")), "cat.gif");
}

TEST(RelativeMediaPath, FallsBackToThePlainRelativePath) {
    TestDir dir;
    const std::string base = dir.file("tests/q1.mvq");
    // When no trailing part exists beside the base, the result is the plain relative path,
    // climbing with ".." where needed.
    EXPECT_EQ(makeRelativeMediaPath(base, dir.file("media/cat.gif")), "../media/cat.gif");
    EXPECT_EQ(makeRelativeMediaPath(base, dir.file("tests/sub/deep/cat.gif")), "sub/deep/cat.gif");
    // No file, and a bare name beside a rooted base, stay as they are.
    EXPECT_EQ(makeRelativeMediaPath(base, "0"), "0");
    EXPECT_EQ(makeRelativeMediaPath(base, "cat.gif"), "cat.gif");
    // An empty base: a rooted media path is kept unchanged.
    EXPECT_EQ(makeRelativeMediaPath("", "/media/cat.gif"), "/media/cat.gif");
}

// The media path is 22 folders deep. With an empty base it comes back whole, including the part
// past the twentieth level.
TEST(RelativeMediaPath, DeeperThanTwentyLevelsKeepsTheRestUnsplit) {
    std::string media;
    for (int i = 0; i < 22; ++i) media += "d" + std::to_string(i) + "/";
    media += "f.gif";
    // Relative base and media: the unsplit remainder still reaches the file name.
    EXPECT_EQ(makeRelativeMediaPath("", media), media);
}

TEST(Paths, FolderNameAndExtension) {
    // The folder keeps its trailing separator of either kind. A bare name has an empty folder.
    EXPECT_EQ(folderOfPath("C:\\a\\b.mvq"), "C:\\a\\");
    EXPECT_EQ(folderOfPath("/a/b.mvq"), "/a/");
    EXPECT_EQ(folderOfPath("b.mvq"), "");
    EXPECT_EQ(fileNameOfPath("/a\\b.MVQ"), "b.MVQ");
    // The extension is lower-cased and taken from the file name only, so "/a.d/noext" has none.
    EXPECT_EQ(lowerExtension("/a.d/b.MVQ"), ".mvq");
    EXPECT_EQ(lowerExtension("/a.d/noext"), "");
}

}  // namespace

namespace {

TEST(Paths, OneFileThroughAnyPathIsTheSameFile) {
    TestDir dir;
    dir.write("sub/a.mvs", "x");
    dir.write("b.mvs", "x");
    // A symbolic link to sub/a.mvs lets the test check that a link counts as the file it points
    // to.
    std::filesystem::create_symlink(dir.path / "sub" / "a.mvs", dir.path / "link.mvs");
    struct Case {
        std::string a, b;
        bool same;
    };
    // "." and ".." segments and links resolve to the same file, and even a path not yet written
    // matches its other spelling. Paths differing only in case are different files, and two empty
    // paths are never the same file.
    const Case cases[] = {
        {dir.file("sub/a.mvs"), dir.file("sub/a.mvs"), true},
        {dir.file("sub/a.mvs"), dir.file("sub/../sub/./a.mvs"), true},
        {dir.file("sub/a.mvs"), dir.file("link.mvs"), true},
        {dir.file("new.mvs"), dir.file("sub/../new.mvs"), true},  // not written yet
        {dir.file("sub/a.mvs"), dir.file("b.mvs"), false},
        {dir.file("b.mvs"), dir.file("B.mvs"), false},
        {"", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isSameFile(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST(RelativeMediaPath, ARefreshedTagMovesOnlyWhenItsValueChanges) {
    TestDir dir;
    dir.write("q/pic.gif", "GIF");
    const std::string base = dir.file("q/question.mvq");
    const std::string abs = dir.file("q/pic.gif");
    // Changed: the new value stands first, as every write puts it.
    const std::string stale = "<a>1</a> <picAbs>" + abs + "</picAbs><picRel>old.gif</picRel>";
    // The relative tag is out of date, so the old picRel is removed and the new one is put at the
    // very front of the text.
    EXPECT_EQ(refreshRelativeTag(stale, "picAbs", "picRel", base),
              "<picRel>pic.gif</picRel> <a>1</a> <picAbs>" + abs + "</picAbs>");
    // Unchanged: the text stays exactly as it was.
    const std::string current = "<a>1</a> <picAbs>" + abs + "</picAbs><picRel>pic.gif</picRel>";
    // When the relative value is already right, the text comes back identical, with no tag moved.
    EXPECT_EQ(refreshRelativeTag(current, "picAbs", "picRel", base), current);
    // An absolute tag of "0" gives a relative tag of "0".
    EXPECT_EQ(getTag(refreshRelativeTag("<picAbs>0</picAbs><picRel></picRel>", "picAbs", "picRel", base), "picRel"), "0");
}

}  // namespace

namespace {

// Runs the body with the working folder set to `folder`, then goes back.
class WorkingFolder {
public:
    // The previous working folder is saved before the change, so the destructor can go back to it.
    explicit WorkingFolder(const std::filesystem::path& folder) : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    // Restored when the scope ends, so later tests see the working folder they started with.
    ~WorkingFolder() { std::filesystem::current_path(previous); }

private:
    std::filesystem::path previous;
};

TEST(MediaPair, ResolvedFromTheAbsolutePathOrBesideTheDocumentOnly) {
    TestDir dir;
    const std::string moved = dir.write("moved/pic.gif", "GIF");
    const std::string here = dir.write("here/pic.gif", "GIF");
    // A pic.gif sits in the working folder. The cases where nothing is found show that lookups
    // never use it.
    dir.write("work/pic.gif", "GIF");  // in the working folder only
    std::filesystem::create_directories(dir.path / "moved/folder.gif");
    const std::string document = dir.file("moved/q.mvq");
    const WorkingFolder work(dir.path / "work");
    struct Case {
        const char* what;
        std::string abs, rel, document, found;
    };
    // An existing absolute path is returned as it is. Otherwise the file is looked for only in the
    // folder of a rooted document path, by the relative name or, when that is empty, by the
    // absolute path's file name. A folder never counts as the file.
    const Case cases[] = {
        {"the absolute file exists", here, "pic.gif", document, here},
        {"found again beside the moved document", "/gone/pic.gif", "pic.gif", document, moved},
        {"an untitled document has no folder", "/gone/pic.gif", "pic.gif", "", ""},
        {"an unrooted absolute tag is never looked up", "pic.gif", "", "", ""},
        {"an unrooted document path is no folder", "/gone/pic.gif", "pic.gif", "q.mvq", ""},
        {"no file", "0", "pic.gif", document, ""},
        {"an empty relative tag: the one a save would store", "/gone/pic.gif", "", document, moved},
        {"a folder is no file", "/gone/folder.gif", "folder.gif", document, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(resolveMediaPath(c.abs, c.rel, c.document), c.found) << c.what;

    // Found again: the absolute tag follows in place; not found, nothing changes.
    std::string markup = "<picAbs>/gone/pic.gif</picAbs><picRel>pic.gif</picRel>";
    // When the file is found again, resolveMediaTags returns it and writes it into the absolute
    // tag in place.
    EXPECT_EQ(resolveMediaTags(markup, "picAbs", "picRel", document), moved);
    EXPECT_EQ(getTag(markup, "picAbs"), moved);
    std::string untitled = "<picAbs>/gone/pic.gif</picAbs><picRel>pic.gif</picRel>";
    // Nothing found: an empty result, and the markup is left byte for byte as it was.
    EXPECT_EQ(resolveMediaTags(untitled, "picAbs", "picRel", ""), "");
    EXPECT_EQ(untitled, "<picAbs>/gone/pic.gif</picAbs><picRel>pic.gif</picRel>");
}

TEST(RelativeMediaPath, AnUntitledDocumentLooksNothingUpInTheWorkingFolder) {
    TestDir dir;
    dir.write("pic.gif", "GIF");
    const WorkingFolder work(dir.path);
    // With the working folder as a base, "pic.gif" would be found there.
    EXPECT_EQ(makeRelativeMediaPath("", "/elsewhere/pic.gif"), "/elsewhere/pic.gif");
    EXPECT_EQ(makeRelativeMediaPath("", "sub/pic.gif"), "sub/pic.gif");
}

}  // namespace

namespace {

// A relative path missing from the document (or stale) is what a save fills
// in from the absolute one: opening looks there too, so that a save never
// finds a file that opening did not, and the next open reads what it wrote.
TEST(MediaPair, AStaleAbsolutePathWithoutItsRelativeTwinIsFoundBesideTheDocument) {
    TestDir dir;
    const std::string beside = dir.write("q/pic.gif", "GIF");
    const std::string document = dir.file("q/question.mvq");
    EXPECT_EQ(resolveMediaPath("/gone/away/pic.gif", "", document), beside);
    // A stale relative name does not stop the lookup: pic.gif, the absolute path's file name, is
    // still found beside the document.
    EXPECT_EQ(resolveMediaPath("/gone/away/pic.gif", "stale.gif", document), beside);
    // Without a document there is no folder to look in, so nothing is found.
    EXPECT_EQ(resolveMediaPath("/gone/away/pic.gif", "", ""), "");
}

}  // namespace

namespace {

// The program's questions are packed as the editor would save them where
// they lie: every block of every kind settled, each where it stands.
TEST(MediaPair, APackedQuestionStoresItsFilesAsTheEditorWritesThem) {
    TestDir dir;
    const std::string tf1 = dir.write("program/Buttons/tf1.gif", "GIF");
    const std::string tick = dir.write("program/Buttons/tick.gif", "GIF");
    const std::string tile = dir.write("program/Examples/tile.gif", "GIF");
    const std::string document = dir.file("program/Examples/q.mvq");
    // Each button has a pair that resolves to a file and a pair that does not. Only the first is
    // settled.
    const auto button = [](const std::string& name) {
        return "<mvButton><tf1>../Buttons/tf1.gif</tf1><tf1r>../Buttons/tf1.gif</tf1r><tf2>../Buttons/gone.gif</tf2>"
               "<tf2r>../Buttons/gone.gif</tf2r><ButtonName>" + name + "</ButtonName></mvButton>\r\n";
    };
    const std::string given =
        "<mvQuestion><qSettings><tickFileAbs>../Buttons/tick.gif</tickFileAbs><tickFileRel>../Buttons/tick.gif"
        "</tickFileRel><crossFileAbs>0</crossFileAbs><crossFileRel>0</crossFileRel></qSettings>"
        "<mvBackground><bgFilePathAbs>tile.gif</bgFilePathAbs><bgFilePathRel>tile.gif</bgFilePathRel></mvBackground>\r\n" +
        button("Seine") + button("Lyon") + " </mvQuestion>";
    // Relative text in an absolute tag is resolved against the document's folder. The found path
    // is written into the absolute tag, and the relative twin moves to follow it after a blank.
    // Pairs whose file is gone, and "0" pairs, stay as they were.
    const std::string settled = withSettledMediaPairs(given, document);

    // The settled path keeps its ".." segments, so the test compares it with the real file through
    // isSameFile.
    const std::string found = dir.file("program/Examples/../Buttons/tf1.gif");
    const std::string settledButton = "<mvButton><tf1>" + found + "</tf1> <tf1r>../Buttons/tf1.gif</tf1r>"
                                      "<tf2>../Buttons/gone.gif</tf2><tf2r>../Buttons/gone.gif</tf2r>";
    EXPECT_EQ(settled,
              "<mvQuestion><qSettings><tickFileAbs>" + dir.file("program/Examples/../Buttons/tick.gif") +
                  "</tickFileAbs> <tickFileRel>../Buttons/tick.gif</tickFileRel><crossFileAbs>0</crossFileAbs>"
                  "<crossFileRel>0</crossFileRel></qSettings><mvBackground><bgFilePathAbs>" + tile +
                  "</bgFilePathAbs> <bgFilePathRel>tile.gif</bgFilePathRel></mvBackground>\r\n" + settledButton +
                  "<ButtonName>Seine</ButtonName></mvButton>\r\n" + settledButton +
                  "<ButtonName>Lyon</ButtonName></mvButton>\r\n </mvQuestion>");
    EXPECT_TRUE(isSameFile(found, tf1));
    EXPECT_TRUE(isSameFile(dir.file("program/Examples/../Buttons/tick.gif"), tick));
    // Settled once, a question stays as it is.
    EXPECT_EQ(withSettledMediaPairs(settled, document), settled);
}

}  // namespace
