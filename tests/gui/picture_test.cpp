// The picture: its template, how each placement mode sizes and draws its
// three images, finding its files again after a move, the graphic button it
// becomes while the question is tried, and what it stores and undoes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../support/FakeHost.h"
#include "../support/Patterns.h"
#include "objects/DesignFrame.h"
#include "objects/Mvpicture.h"
#include "shared/Mvutils.h"

// Named: the program's files are compiled as one, and each keeps its own helpers.
namespace picture_test {

using Steps = std::vector<std::pair<int, std::string>>;

const QRgb red = qRgb(255, 0, 0);
const QRgb green = qRgb(0, 255, 0);
const QRgb blue = qRgb(0, 0, 255);

// Picture and sound files for one test, in a folder of their own.
class Fixtures {
public:
    Fixtures() { EXPECT_TRUE(dir.isValid()); }
    std::string path(const std::string& relative) const {
        return dir.filePath(QString::fromStdString(relative)).toStdString();
    }
    std::string picture(const std::string& relative, int w, int h, QColor colour = Qt::red) const {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        return save(relative, image);
    }
    // 320 x 240, blue, with a red square in the top-left corner and a green
    // one in the middle, so that what is drawn tells how it was placed.
    std::string marked(const std::string& relative) const {
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QPainter painter(&image);
        painter.fillRect(0, 0, 40, 40, Qt::red);
        painter.fillRect(140, 100, 40, 40, Qt::green);
        painter.end();
        return save(relative, image);
    }
    std::string bytes(const std::string& relative, const std::string& content) const {
        makeFolder(relative);
        std::ofstream(path(relative), std::ios::binary) << content;
        return path(relative);
    }

private:
    void makeFolder(const std::string& relative) const {
        QDir().mkpath(QString::fromStdString(folderOfPath(path(relative))));
    }
    std::string save(const std::string& relative, const QImage& image) const {
        makeFolder(relative);
        const std::string file = path(relative);
        const std::string extension = lowerExtension(file);
        EXPECT_TRUE(image.save(QString::fromStdString(file), extension == ".bmp" ? "BMP" : "JPG"));
        return file;
    }
    QTemporaryDir dir;
};

const std::string storedPicture =
    std::string(mvPicture::templateMarkup) + "<id>Picture202401020304051</id><PictureName>Photo</PictureName>";

// The stored picture with some tags changed; paths are stored values.
std::string pictureWith(const std::vector<std::pair<std::string, std::string>>& tags) {
    std::string markup = storedPicture;
    for (const auto& [name, value] : tags) markup = setTagText(markup, name, value);
    return markup;
}

// What a control draws, on white.
QImage drawn(QWidget* control) {
    QImage image(control->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    control->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

class PictureTest : public testing::Test {
protected:
    FakeHost host;
    NoWaiting effects{&host.page};
    Fixtures files;

    // A picture from stored markup, built on the page and known to the
    // host's broadcasts.
    std::unique_ptr<mvPicture> picture(const std::string& markup, bool selected = false, int mode = 0) {
        auto made = std::make_unique<mvPicture>(host, &host.page, mode, 0, markup, selected);
        made->buildControls(mode, -1);
        host.objects.push_back(made.get());
        return made;
    }

    // The pointer, as the page hands it out: to the topmost visible control
    // under a point given in page coordinates.
    QWidget* under(QPoint at) { return host.page.childAt(at); }
    void send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        ASSERT_NE(target, nullptr);
        const QPointF local(target->mapFrom(&host.page, at));
        QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
    void moveOver(QPoint at) { send(under(at), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    // A press and its release, both on the control the press found (it
    // holds the mouse until the release).
    QWidget* press(QPoint at) {
        QWidget* target = under(at);
        send(target, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        return target;
    }
    void release(QWidget* target, QPoint at) { send(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
};

// ---------------------------------------------------------------------------
// A new picture

TEST_F(PictureTest, ANewPictureHasTheTemplateInItsOrderAndNoZoomIn) {
    std::unique_ptr<mvPicture> made(mvPicture::createNew(host, &host.page, 0, 4));
    EXPECT_TRUE(matchesWhole(made->markup, "<PictureLayer>6</PictureLayer><PictureLeft>10</PictureLeft><PictureTop>80</PictureTop>"
                   "<PictureWidth>200</PictureWidth><PictureHeight>200</PictureHeight>"
                   "<picFilePathAbs>0</picFilePathAbs><picFilePathRel></picFilePathRel><picPosition>9</picPosition>"
                   "<picOverFilePathAbs>0</picOverFilePathAbs><picOverFilePathRel></picOverFilePathRel>"
                   "<picDownFilePathAbs>0</picDownFilePathAbs><picDownFilePathRel></picDownFilePathRel>"
                   "<feedback>0</feedback><picAudioAbs>0</picAudioAbs><picAudioRel></picAudioRel>"
                   "<PictureLockPosition>0</PictureLockPosition>"
                   "<id>Picture[0-9]{14}[0-9]+</id><PictureName>text195</PictureName>"))
        << made->markup;
    EXPECT_EQ(made->createdAtStep, 4);
    EXPECT_EQ(made->layer, 6);
    EXPECT_EQ(made->locked, 0);
    EXPECT_TRUE(host.historySteps.empty());  // the window records the creation
    EXPECT_EQ(made->mainImage, nullptr);
    ASSERT_NE(made->frame, nullptr);
    EXPECT_EQ(made->frame->geometry(), QRect(10, 80, 200, 200));
    // The file dialog follows at once; an effect would only delay it.
    EXPECT_TRUE(effects.waits.empty());
}

TEST_F(PictureTest, ANewPictureTakesItsFilesSizeOnceThenStretchesAndUndoesExactly) {
    std::unique_ptr<mvPicture> made(mvPicture::createNew(host, &host.page, 0, 0));
    host.objects.push_back(made.get());
    made->setSelected(true);  // as the window does
    const std::string created = made->markup;
    const std::string file = files.marked("photo.bmp");

    made->changeSetting("picFilePathAbs", file);
    EXPECT_EQ(host.historySteps, (Steps{{1, "text199"}}));
    EXPECT_EQ(getTag(made->markup, "picPosition"), "2");
    EXPECT_EQ(getTag(made->markup, "PictureWidth"), "320");
    EXPECT_EQ(getTag(made->markup, "PictureHeight"), "240");
    ASSERT_NE(made->mainImage, nullptr);
    EXPECT_EQ(made->mainImage->geometry(), QRect(10, 80, 320, 240));
    EXPECT_EQ(made->frame->geometry(), QRect(10, 80, 320, 240));
    EXPECT_EQ(host.loadedMarkup, made->markup);  // the page names the new file
    const std::string withFile = made->markup;

    // From now on a new size stretches the picture.
    host.syncHistoryPosition();
    made->changeSetting("PictureWidth", "160");
    ASSERT_EQ(made->mainImage->size(), QSize(160, 240));
    const QImage image = drawn(made->mainImage);
    EXPECT_EQ(image.pixel(5, 10), red);
    EXPECT_EQ(image.pixel(80, 120), green);
    EXPECT_EQ(image.pixel(120, 60), blue);

    const std::string resized = made->markup;
    host.syncHistoryPosition();

    // Back and forth one step at a time, as the window moves.
    const std::pair<int, const std::string*> walk[] = {{1, &withFile}, {0, &created}, {1, &withFile}, {2, &resized}};
    for (const auto& [step, expected] : walk) {
        made->gotoStep(step);
        EXPECT_EQ(made->markup, *expected) << "step " << step;
        made->currentStep = step;
    }
}

// ---------------------------------------------------------------------------
// Placement

struct PlacementCase {
    const char* mode;
    QRect bounds;            // of the image and, from the tags, of the frame
    const char* storedMode;  // picPosition afterwards
    std::vector<std::pair<QPoint, QRgb>> pixels;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << "mode " << c.mode; }

class PicturePlacementTest : public PictureTest, public testing::WithParamInterface<PlacementCase> {};

// The 320 x 240 file on a picture stored at 10, 80 with 100 x 100.
TEST_P(PicturePlacementTest, SizesAndDrawsTheImage) {
    const auto& c = GetParam();
    auto p = picture(pictureWith({{"picFilePathAbs", files.marked("photo.bmp")},
                                  {"picPosition", c.mode},
                                  {"PictureWidth", "100"},
                                  {"PictureHeight", "100"}}));
    ASSERT_NE(p->mainImage, nullptr);
    EXPECT_EQ(p->mainImage->geometry(), c.bounds);
    EXPECT_EQ(p->frame->geometry(), c.bounds);
    EXPECT_EQ(getTag(p->markup, "PictureWidth"), std::to_string(c.bounds.width()));
    EXPECT_EQ(getTag(p->markup, "PictureHeight"), std::to_string(c.bounds.height()));
    EXPECT_EQ(getTag(p->markup, "picPosition"), c.storedMode);
    EXPECT_TRUE(host.historySteps.empty());
    const QImage image = drawn(p->mainImage);
    for (const auto& [at, colour] : c.pixels) EXPECT_EQ(image.pixel(at), colour) << at.x() << "," << at.y();
}

INSTANTIATE_TEST_SUITE_P(Cases, PicturePlacementTest, testing::Values(
    // Its top-left part only.
    PlacementCase{"0", QRect(10, 80, 100, 100), "0", {{{10, 10}, red}, {{60, 60}, blue}}},
    PlacementCase{"1", QRect(10, 80, 320, 240), "1", {{{10, 10}, red}, {{160, 120}, green}}},
    // All of it, squeezed.
    PlacementCase{"2", QRect(10, 80, 100, 100), "2", {{{5, 5}, red}, {{50, 50}, green}, {{90, 20}, blue}}},
    // Its middle part only.
    PlacementCase{"3", QRect(10, 80, 100, 100), "3", {{{5, 5}, blue}, {{50, 50}, green}}},
    PlacementCase{"7", QRect(10, 80, 100, 100), "7", {{{5, 5}, blue}, {{50, 50}, green}}},
    PlacementCase{"9", QRect(10, 80, 320, 240), "2", {{{10, 10}, red}, {{160, 120}, green}}}));

struct SeveralImagesCase {
    const char* name;
    const char* mode;
    std::optional<QSize> main, over, down;  // the files' sizes; none: no file
    QSize stored;                            // the size tags afterwards
    const char* storedMode;
    QSize overShown, downShown;              // sizes of those images
};

void PrintTo(const SeveralImagesCase& c, std::ostream* os) { *os << c.name; }

class PictureSeveralImagesTest : public PictureTest, public testing::WithParamInterface<SeveralImagesCase> {};

TEST_P(PictureSeveralImagesTest, TheOtherImagesFollowTheMode) {
    const auto& c = GetParam();
    std::vector<std::pair<std::string, std::string>> tags{{"picPosition", c.mode}};
    if (c.main) tags.emplace_back("picFilePathAbs", files.picture("main.bmp", c.main->width(), c.main->height()));
    if (c.over) tags.emplace_back("picOverFilePathAbs", files.picture("over.bmp", c.over->width(), c.over->height()));
    if (c.down) tags.emplace_back("picDownFilePathAbs", files.picture("down.bmp", c.down->width(), c.down->height()));
    auto p = picture(pictureWith(tags));
    EXPECT_EQ(getTag(p->markup, "PictureWidth"), std::to_string(c.stored.width()));
    EXPECT_EQ(getTag(p->markup, "PictureHeight"), std::to_string(c.stored.height()));
    EXPECT_EQ(getTag(p->markup, "picPosition"), c.storedMode);
    EXPECT_EQ(p->frame->size(), c.stored);
    if (c.main) {
        ASSERT_NE(p->mainImage, nullptr);
        EXPECT_EQ(p->mainImage->size(), *c.main);
    }
    if (c.over) {
        ASSERT_NE(p->overImage, nullptr);
        EXPECT_EQ(p->overImage->size(), c.overShown);
    }
    if (c.down) {
        ASSERT_NE(p->downImage, nullptr);
        EXPECT_EQ(p->downImage->size(), c.downShown);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureSeveralImagesTest, testing::Values(
    // Each image leaves its own size in the tags: the last one built wins.
    SeveralImagesCase{"OwnSizePressedLast", "1", QSize(100, 100), std::nullopt, QSize(120, 90), QSize(120, 90), "1",
                      {}, QSize(120, 90)},
    SeveralImagesCase{"FirstBuildRolloverStretchedToTheMainSize", "9", QSize(320, 240), QSize(100, 100),
                      std::nullopt, QSize(320, 240), "2", QSize(320, 240), {}},
    // Without the main picture the mode stays for when it is found.
    SeveralImagesCase{"FirstBuildWithoutMainCentresAtTheStoredSize", "9", std::nullopt, QSize(100, 100),
                      std::nullopt, QSize(200, 200), "9", QSize(200, 200), {}}));

// A file that exists but cannot be shown (damaged, or a kind the loader does
// not take) keeps the picture at a size the author can see and take hold of.
TEST_F(PictureTest, AFileWeCannotReadKeepsAVisibleSelectablePicture) {
    const std::string files_[] = {files.bytes("broken.bmp", "XXnot a picture"),
                                  files.bytes("broken.gif", "GIF89a and then nothing a decoder can use"),
                                  files.bytes("photo.png", "\x89PNG\r\n\x1a\n not read by the picture loader")};
    for (const std::string& file : files_) {
        SCOPED_TRACE(file);
        auto p = picture(pictureWith({{"picFilePathAbs", file}, {"picPosition", "1"}}));
        ASSERT_NE(p->mainImage, nullptr);
        EXPECT_TRUE(p->mainImage->picture.isNull());
        EXPECT_EQ(getTag(p->markup, "PictureWidth"), "200");
        EXPECT_EQ(getTag(p->markup, "PictureHeight"), "200");
        EXPECT_EQ(p->mainImage->geometry(), QRect(10, 80, 200, 200));
        ASSERT_NE(p->frame, nullptr);
        EXPECT_EQ(p->frame->geometry(), QRect(10, 80, 200, 200));
        EXPECT_EQ(under(QPoint(100, 150)), p->frame);  // within reach of the mouse
        EXPECT_NE(drawn(p->mainImage).pixel(0, 0), qRgb(255, 255, 255));  // its placeholder shows
        EXPECT_TRUE(host.authorWarnings.empty());  // read from the question: no message
        host.objects.clear();
    }
}

// A new picture given such a file tells the author at once, and keeps the
// template's size rather than taking the file's (none) and vanishing.
TEST_F(PictureTest, ChoosingAFileThatCannotBeShownTellsTheAuthor) {
    std::unique_ptr<mvPicture> made(mvPicture::createNew(host, &host.page, 0, 0));
    host.objects.push_back(made.get());
    made->setSelected(true);
    const std::string file = files.bytes("photo.png", "\x89PNG\r\n\x1a\n");
    made->changeSetting("picFilePathAbs", file);
    EXPECT_EQ(host.authorWarnings, (std::vector<std::string>{"s405:" + file}));
    EXPECT_EQ(getTag(made->markup, "PictureWidth"), "200");
    EXPECT_EQ(getTag(made->markup, "PictureHeight"), "200");
    ASSERT_NE(made->mainImage, nullptr);
    EXPECT_EQ(made->mainImage->size(), QSize(200, 200));
}

// A photograph larger than an image reader takes by default is shown whole.
// One whose pixels could never be held is judged from its header and named
// too large, not damaged; such headers are made here by giving a small
// picture's header the size of a huge one.
TEST_F(PictureTest, ALargePhotographIsShownAndOneTooLargeToHoldIsNamedSo) {
    const auto choose = [this](const std::string& file) {
        std::unique_ptr<mvPicture> made(mvPicture::createNew(host, &host.page, 0, 0));
        host.objects.push_back(made.get());
        made->setSelected(true);
        host.authorWarnings.clear();
        made->changeSetting("picFilePathAbs", file);
        host.objects.clear();
        return made;
    };
    std::string large;
    {
        QImage photograph(10000, 8000, QImage::Format_RGB32);
        photograph.fill(Qt::green);
        large = files.path("large.jpg");
        ASSERT_TRUE(photograph.save(QString::fromStdString(large), "JPG", 30));
    }
    {
        const auto made = choose(large);
        EXPECT_TRUE(host.authorWarnings.empty());
        ASSERT_NE(made->mainImage, nullptr);
        EXPECT_EQ(made->mainImage->picture.size(), QSize(10000, 8000));
        EXPECT_EQ(getTag(made->markup, "PictureWidth"), "10000");
        EXPECT_EQ(getTag(made->markup, "PictureHeight"), "8000");
    }

    // Headers of pictures far larger than that: a JPEG of 30000 x 30000
    // pixels and a BMP of 16000 x 16000 (the largest a BMP reader takes),
    // four bytes a pixel once read, 1 GB and more.
    const auto withSize = [this](const std::string& name, const char* format, int side, auto patch) {
        const std::string file = files.picture(name, 16, 16);
        QFile out(QString::fromStdString(file));
        EXPECT_TRUE(out.open(QIODevice::ReadWrite));
        QByteArray bytes = out.readAll();
        patch(bytes, side);
        out.seek(0);
        out.write(bytes);
        out.close();
        EXPECT_EQ(QImageReader(QString::fromStdString(file), format).size(), QSize(side, side)) << name;
        return file;
    };
    const std::string tooLarge[] = {
        withSize("huge.jpg", "jpeg", 30000,
                 [](QByteArray& bytes, int side) {
                     // The frame header: marker, length, precision, then height and width.
                     const qsizetype at = bytes.indexOf("\xFF\xC0");
                     ASSERT_GT(at, 0);
                     for (qsizetype i : {at + 5, at + 7}) {
                         bytes[i] = char(side >> 8);
                         bytes[i + 1] = char(side & 0xFF);
                     }
                 }),
        withSize("huge.bmp", "bmp", 16000,
                 [](QByteArray& bytes, int side) {
                     // Width and height, little-endian, in the info header.
                     for (qsizetype i : {18, 22})
                         for (int b = 0; b < 4; ++b) bytes[i + b] = char((side >> (8 * b)) & 0xFF);
                 }),
    };
    for (const std::string& file : tooLarge) {
        SCOPED_TRACE(file);
        const auto made = choose(file);
        EXPECT_EQ(host.authorWarnings, (std::vector<std::string>{"s260:" + file}));
        ASSERT_NE(made->mainImage, nullptr);
        EXPECT_TRUE(made->mainImage->picture.isNull());
        EXPECT_EQ(getTag(made->markup, "PictureWidth"), "200");
    }
}

// ---------------------------------------------------------------------------
// Media files

struct PairCase {
    const char* absTag;
    const char* relTag;
    const char* file;  // below the question's folder
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.absTag; }

class PictureRelativePathTest : public PictureTest, public testing::WithParamInterface<PairCase> {};

TEST_P(PictureRelativePathTest, AFileFoundBesideTheQuestionIsKeptWithoutAnUndoStep) {
    const auto& c = GetParam();
    host.filePath = files.path("moved/question.mvq");
    const std::string found = lowerExtension(c.file) == ".wav" ? files.bytes(std::string("moved/") + c.file, "RIFF....")
                                                               : files.picture(std::string("moved/") + c.file, 30, 20);
    auto p = picture(pictureWith({{c.absTag, std::string("/where/it/was/") + c.file}, {c.relTag, c.file}}));

    EXPECT_EQ(getTagText(p->markup, c.absTag), found);
    EXPECT_TRUE(host.historySteps.empty());
    if (std::string(c.absTag) == "picAudioAbs") {
        EXPECT_EQ(p->soundPath, found);
    } else {
        PictureImage* image = std::string(c.absTag) == "picFilePathAbs"  ? p->mainImage
                              : std::string(c.absTag) == "picOverFilePathAbs" ? p->overImage
                                                                              : p->downImage;
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->picture.size(), QSize(30, 20));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureRelativePathTest, testing::Values(
    PairCase{"picFilePathAbs", "picFilePathRel", "pics/main.jpg"},
    PairCase{"picOverFilePathAbs", "picOverFilePathRel", "over.bmp"},
    PairCase{"picDownFilePathAbs", "picDownFilePathRel", "pics/down.bmp"},
    PairCase{"picAudioAbs", "picAudioRel", "sounds/click.wav"}));

TEST_F(PictureTest, AMissingFileLeavesAnEmptyPictureWithoutAMessage) {
    host.filePath = files.path("question.mvq");
    const std::string markup = pictureWith({{"picFilePathAbs", "/where/it/was/photo.bmp"},
                                            {"picFilePathRel", "photo.bmp"},
                                            {"picPosition", "2"}});
    auto played = picture(markup, false, 1);
    EXPECT_EQ(host.page.childAt(60, 130), nullptr);  // nothing shown, nothing reacts

    auto designed = picture(markup);
    EXPECT_EQ(designed->mainImage, nullptr);
    EXPECT_NE(designed->frame, nullptr);  // still there to be selected
    EXPECT_EQ(designed->markup, markup);
    EXPECT_TRUE(host.historySteps.empty());
    EXPECT_TRUE(host.warnings.empty());

    // A file that goes away takes its image with it at the next build.
    const std::string file = files.picture("photo.bmp", 50, 50);
    auto p = picture(pictureWith({{"picFilePathAbs", file}, {"picPosition", "2"}}));
    ASSERT_NE(p->mainImage, nullptr);
    ASSERT_EQ(std::remove(file.c_str()), 0);
    p->buildControls(0, -1);
    EXPECT_EQ(p->mainImage, nullptr);
}

TEST_F(PictureTest, WritingRefreshesTheRelativePaths) {
    host.filePath = files.path("tests/question.mvq");
    auto p = picture(pictureWith({{"picFilePathAbs", files.picture("tests/pics/a.bmp", 10, 10)},
                                  {"picOverFilePathAbs", files.picture("shared/b.bmp", 10, 10)},
                                  {"picAudioAbs", files.bytes("tests/click.wav", "RIFF....")},
                                  {"picDownFilePathRel", "old/c.bmp"}}));
    const std::string block = p->writeMarkup();
    const std::string inner = block.substr(11, block.size() - 11 - 14);
    EXPECT_EQ(block, "<mvPicture>" + inner + "</mvPicture>\r\n");
    EXPECT_EQ(getTagText(inner, "picFilePathRel"), "pics/a.bmp");
    EXPECT_EQ(getTagText(inner, "picOverFilePathRel"), "../shared/b.bmp");
    EXPECT_EQ(getTagText(inner, "picAudioRel"), "click.wav");
    EXPECT_EQ(getTagText(inner, "picDownFilePathRel"), "0");  // no file
    EXPECT_TRUE(host.historySteps.empty());
}

struct FileChangeCase {
    const char* absTag;
    const char* relTag;
    PictureImage* mvPicture::*image;
    const char* label;
    bool anotherFile;  // else the file is removed ("0")
};

void PrintTo(const FileChangeCase& c, std::ostream* os) { *os << c.absTag << (c.anotherFile ? " another" : " removed"); }

class PictureFileChangeTest : public PictureTest, public testing::WithParamInterface<FileChangeCase> {};

QRgb colourOf(const PictureImage* image) { return image->picture.toImage().pixel(0, 0); }

TEST_P(PictureFileChangeTest, OneStepThatUndoesWithItsPicture) {
    const auto& c = GetParam();
    auto p = picture(pictureWith({{c.absTag, files.picture("red.bmp", 50, 50, Qt::red)},
                                  {c.relTag, "red.bmp"},
                                  {"picPosition", "2"}}),
                     true);
    const std::string before = p->markup;
    p->changeSetting(c.absTag, c.anotherFile ? files.picture("green.bmp", 50, 50, Qt::green) : "0");
    EXPECT_EQ(host.historySteps, (Steps{{1, c.label}}));
    EXPECT_EQ(host.loadedMarkup, p->markup);  // the page names the file held now
    if (c.anotherFile) {
        ASSERT_NE((*p).*c.image, nullptr);
        EXPECT_EQ(colourOf((*p).*c.image), green);
        EXPECT_EQ(getTag(p->markup, c.relTag), "red.bmp");  // until the question is written
    } else {
        EXPECT_EQ((*p).*c.image, nullptr);
        EXPECT_EQ(getTag(p->markup, c.relTag), "0");
    }
    const std::string after = p->markup;

    // The window moves the objects, then builds the page again.
    host.syncHistoryPosition();
    p->gotoStep(0);
    EXPECT_EQ(p->markup, before);
    p->buildControls(0, -1);
    ASSERT_NE((*p).*c.image, nullptr);
    EXPECT_EQ(colourOf((*p).*c.image), red);
    p->currentStep = 0;
    p->gotoStep(1);
    EXPECT_EQ(p->markup, after);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureFileChangeTest, testing::Values(
    FileChangeCase{"picFilePathAbs", "picFilePathRel", &mvPicture::mainImage, "text199", false},
    FileChangeCase{"picFilePathAbs", "picFilePathRel", &mvPicture::mainImage, "text199", true},
    FileChangeCase{"picOverFilePathAbs", "picOverFilePathRel", &mvPicture::overImage, "text200", true},
    FileChangeCase{"picDownFilePathAbs", "picDownFilePathRel", &mvPicture::downImage, "text201", false}));

TEST_F(PictureTest, APictureIsReadOnceUntilItsFileIsChosenAgain) {
    const std::string file = files.picture("photo.bmp", 50, 50, Qt::red);
    auto p = picture(pictureWith({{"picFilePathAbs", file}, {"picPosition", "2"}}), true);
    files.picture("photo.bmp", 50, 50, Qt::green);  // edited in another program
    p->buildControls(0, -1);
    EXPECT_EQ(colourOf(p->mainImage), red);
    p->changeSetting("picFilePathAbs", file);
    EXPECT_EQ(colourOf(p->mainImage), green);
    EXPECT_TRUE(host.historySteps.empty());  // the same value: nothing to undo
}

// ---------------------------------------------------------------------------
// Trying the question

TEST_F(PictureTest, InPlayModeItIsAGraphicButton) {
    const std::string sound = files.bytes("click.wav", "RIFF....");
    auto p = picture(pictureWith({{"picFilePathAbs", files.picture("main.bmp", 100, 100, Qt::red)},
                                  {"picOverFilePathAbs", files.picture("over.bmp", 100, 100, Qt::green)},
                                  {"picDownFilePathAbs", files.picture("down.bmp", 100, 100, Qt::blue)},
                                  {"picAudioAbs", sound},
                                  {"picPosition", "1"}}),
                     false, 1);
    const QPoint inside(60, 130);
    EXPECT_EQ(p->frame, nullptr);
    EXPECT_EQ(under(inside), p->mainImage);

    moveOver(inside);
    EXPECT_EQ(under(inside), p->overImage);

    QWidget* pressed = press(inside);
    EXPECT_EQ(under(inside), p->downImage);  // above the rollover
    EXPECT_TRUE(host.sounds.empty());
    release(pressed, inside);
    EXPECT_EQ(under(inside), p->overImage);
    EXPECT_EQ(host.sounds, std::vector<std::string>{sound});

    // Only the bare page takes the rollover away.
    p->clearHover();
    EXPECT_EQ(under(inside), p->mainImage);
}

struct SoundCase {
    const char* name;
    bool named;           // false: picAudioAbs holds "0"
    const char* content;  // nullptr: the named file is not there
    bool played;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class PictureClickSoundTest : public PictureTest, public testing::WithParamInterface<SoundCase> {};

TEST_P(PictureClickSoundTest, OnlyAFileThatPassesTheCheckIsPlayed) {
    const auto& c = GetParam();
    const std::string sound = c.content ? files.bytes("click.wav", c.content) : files.path("click.wav");
    auto p = picture(pictureWith({{"picFilePathAbs", files.picture("main.bmp", 100, 100)},
                                  {"picAudioAbs", c.named ? sound : std::string("0")},
                                  {"picPosition", "1"}}),
                     false, 1);
    const QPoint inside(60, 130);
    release(press(inside), inside);
    EXPECT_EQ(host.sounds, c.played ? std::vector<std::string>{sound} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureClickSoundTest, testing::Values(
    SoundCase{"Valid", true, "RIFF....", true},
    SoundCase{"FailsTheCheck", true, "JUNK....", false},
    SoundCase{"Missing", true, nullptr, false},
    // Nothing is sent, so a sound already playing goes on.
    SoundCase{"NoSound", false, "RIFF....", false}));

// ---------------------------------------------------------------------------
// Editing

TEST_F(PictureTest, InDesignTheFrameLiesOverAllThreeImagesAndTakesTheMouse) {
    auto p = picture(pictureWith({{"picFilePathAbs", files.picture("main.bmp", 100, 100)},
                                  {"picOverFilePathAbs", files.picture("over.bmp", 100, 100)},
                                  {"picDownFilePathAbs", files.picture("down.bmp", 100, 100)},
                                  {"picPosition", "1"}}));
    // Built later, so it lies above the first until that one is selected.
    auto other = picture(pictureWith({{"picFilePathAbs", files.picture("other.bmp", 100, 100)},
                                      {"picPosition", "1"}}));
    host.inspector.clear();
    p->setSelected(true);
    const QObjectList stack = host.page.children();
    const auto place = [&](QObject* widget) { return stack.indexOf(widget); };
    EXPECT_LT(place(other->frame), place(p->mainImage));
    EXPECT_LT(place(p->mainImage), place(p->overImage));
    EXPECT_LT(place(p->overImage), place(p->downImage));
    EXPECT_LT(place(p->downImage), place(p->frame));
    EXPECT_EQ(host.inspector, (std::vector<std::string>{"show p", "load p"}));

    // The images never react in design: the frame takes the pointer.
    const QPoint inside(60, 130);
    EXPECT_EQ(under(inside), p->frame);
    p->setSelected(false);
    EXPECT_EQ(host.inspector.back(), "clear p");
}

TEST_F(PictureTest, MovesAndBoundsReachAllThreeImagesAndTheFrame) {
    auto p = picture(pictureWith({{"picFilePathAbs", files.picture("main.bmp", 100, 100)},
                                  {"picOverFilePathAbs", files.picture("over.bmp", 100, 100)},
                                  {"picDownFilePathAbs", files.picture("down.bmp", 100, 100)},
                                  {"picPosition", "2"},
                                  {"PictureWidth", "100"},
                                  {"PictureHeight", "100"}}),
                     true);
    const auto bounds = [&] {
        return std::vector<QRect>{p->mainImage->geometry(), p->overImage->geometry(), p->downImage->geometry(),
                                  p->frame->geometry()};
    };
    p->arrowMove("arrowRight");
    EXPECT_EQ(bounds(), std::vector<QRect>(4, QRect(11, 80, 100, 100)));
    p->changeSetting("arrowRight", "");
    EXPECT_EQ(host.historySteps.back(), (std::pair<int, std::string>{1, "text196"}));

    p->changeSetting("PictureTop", "top");  // not a number
    EXPECT_EQ(bounds(), std::vector<QRect>(4, QRect(11, 0, 100, 100)));
    p->changeSetting("PictureWidth", "wide");
    EXPECT_EQ(bounds(), std::vector<QRect>(4, QRect(11, 0, 20, 100)));

    // A locked picture refuses with its own warning.
    p->changeSetting("PictureLockPosition", "1");
    p->arrowMove("arrowLeft");
    EXPECT_EQ(host.warnings, std::vector<std::string>{"lock5"});
    EXPECT_EQ(bounds(), std::vector<QRect>(4, QRect(11, 0, 20, 100)));
}

struct ResizeCase {
    const char* mode;
    int width;  // of the image and in the tags after the gesture
};

void PrintTo(const ResizeCase& c, std::ostream* os) { *os << "mode " << c.mode; }

class PictureMouseResizeTest : public PictureTest, public testing::WithParamInterface<ResizeCase> {};

TEST_P(PictureMouseResizeTest, TheImageTakesTheSizeAtTheCommit) {
    const auto& c = GetParam();
    auto p = picture(pictureWith({{"picFilePathAbs", files.picture("main.bmp", 100, 100)},
                                  {"picPosition", c.mode},
                                  {"PictureWidth", "100"},
                                  {"PictureHeight", "100"}}),
                     true);
    p->frameMouseDown(Qt::LeftButton, false, 95, 50);
    p->frameMouseMove(false, 60, 50);
    EXPECT_EQ(p->frame->width(), 60);
    EXPECT_EQ(p->mainImage->width(), 100);  // only the frame follows the mouse
    p->frameMouseUp();
    // The gesture is recorded even where the picture keeps its own size.
    EXPECT_EQ(host.historySteps, (Steps{{1, "text197"}}));
    EXPECT_EQ(p->mainImage->width(), c.width);
    EXPECT_EQ(getTag(p->markup, "PictureWidth"), std::to_string(c.width));
    EXPECT_EQ(p->frame->width(), c.width);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureMouseResizeTest, testing::Values(
    ResizeCase{"2", 60}, ResizeCase{"1", 100}));

struct LabelCase {
    const char* tag;
    const char* value;
    const char* label;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.tag; }

class PictureLabelTest : public PictureTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(PictureLabelTest, EachChangeIsOneLabelledStep) {
    const auto& c = GetParam();
    auto p = picture(storedPicture);
    p->setTagUndoable(c.tag, c.value);
    EXPECT_EQ(host.historySteps, (Steps{{1, c.label}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureLabelTest, testing::Values(
    LabelCase{"PictureLeft", "20", "text196"},        LabelCase{"PictureTop", "20", "text196"},
    LabelCase{"PictureWidth", "20", "text197"},       LabelCase{"PictureHeight", "20", "text197"},
    LabelCase{"PictureName", "Logo", "text198"},      LabelCase{"picFilePathAbs", "/a.bmp", "text199"},
    LabelCase{"picOverFilePathAbs", "/a.bmp", "text200"}, LabelCase{"picDownFilePathAbs", "/a.bmp", "text201"},
    LabelCase{"picPosition", "3", "text202"},         LabelCase{"picAudioAbs", "/a.wav", "text203"},
    LabelCase{"PictureLockPosition", "1", "text204"}, LabelCase{"PictureLayer", "2", "text205"},
    LabelCase{"feedback", "Feedback1", "undefined"}));

TEST_F(PictureTest, TheBandIgnoresAPictureOnAFeedbackBox) {
    QWidget panel;
    auto boxed = std::make_unique<mvPicture>(host, nullptr, 0, 0, pictureWith({{"feedback", "Feedback7"}}), false);
    boxed->buildOn(0, -1, "Feedback7", &panel);
    ASSERT_NE(boxed->frame, nullptr);
    boxed->selectIfInRect(0, 0, 1000, 1000);
    EXPECT_FALSE(boxed->selected);
}

// While a SharedPictures lives every picture file is decoded once and its
// pixels are shared; a file written again is read again, and one that gives
// no picture leaves the image as it was each time.
TEST(SharedPicturesTest, EachFileIsReadOnceWhileOneLivesAndAgainOnceItChanges) {
    Fixtures files;
    const std::string a = files.picture("a.bmp", 20, 10);
    const std::string b = files.picture("b.bmp", 30, 10);
    const std::string damaged = files.bytes("c.bmp", "BM not a picture");
    const auto read = [](const std::string& path) {
        QPixmap image;
        mvObject::loadPictureFile(image, path);
        return image;
    };
    EXPECT_NE(read(a).cacheKey(), read(a).cacheKey());
    {
        const mvObject::SharedPictures pictures;
        const QPixmap first = read(a);
        const QPixmap other = read(b);
        EXPECT_EQ(first.size(), QSize(20, 10));
        EXPECT_EQ(read(a).cacheKey(), first.cacheKey());
        EXPECT_NE(other.cacheKey(), first.cacheKey());
        for (int i = 0; i < 2; ++i) {
            QPixmap kept = first;
            mvObject::loadPictureFile(kept, damaged);
            EXPECT_EQ(kept.cacheKey(), first.cacheKey());
        }
        {
            // An inner one leaves the outer in charge, also once it is gone.
            const mvObject::SharedPictures inner;
            EXPECT_EQ(read(b).cacheKey(), other.cacheKey());
        }
        EXPECT_EQ(read(b).cacheKey(), other.cacheKey());
        files.picture("a.bmp", 40, 10);
        std::filesystem::last_write_time(a, std::filesystem::last_write_time(a) + std::chrono::seconds(2));
        EXPECT_EQ(read(a).size(), QSize(40, 10));
    }
    EXPECT_NE(read(b).cacheKey(), read(b).cacheKey());
}

}  // namespace picture_test
