// The video: its template, the clip's size taken once the device reports it,
// Flash movies that cannot be played, failures told once per file, when the
// clip starts and stops, moving it, the double press that imports a clip,
// and undoing an import.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <QTemporaryDir>
#include <QWidget>
#include <chrono>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../support/FakeHost.h"
#include "../support/Patterns.h"
#include "../support/RecordingVideoDevices.h"
#include "objects/DesignFrame.h"
#include "objects/Mvvideo.h"
#include "platform/VideoDevice.h"
#include "shared/Mvutils.h"

namespace {

using namespace std::chrono_literals;
using Steps = std::vector<std::pair<int, std::string>>;
using Calls = std::vector<std::string>;

// Clip files for one test. An AVI file starts "RIFF", which is what the
// media check looks for; nothing else in it is read here.
class Clips {
public:
    Clips() { EXPECT_TRUE(dir.isValid()); }
    std::string file(const std::string& name, const std::string& content = "RIFF....AVI LIST") const {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

private:
    QTemporaryDir dir;
};

const std::string storedVideo =
    std::string(mvVideo::templateMarkup) + "<id>Video202401020304051</id><VideoName>Clip</VideoName>";

std::string videoWith(const std::vector<std::pair<std::string, std::string>>& tags) {
    std::string markup = storedVideo;
    for (const auto& [name, value] : tags) markup = setTagText(markup, name, value);
    return markup;
}

class VideoTest : public testing::Test {
protected:
    RecordingVideoDevices devices;
    FakeHost host;
    NoWaiting effects{&host.page};
    Clips clips;

    // A video from stored markup, built on the page and known to the host's
    // broadcasts.
    std::unique_ptr<mvVideo> video(const std::string& markup, bool selected = false, int mode = 0) {
        auto made = std::make_unique<mvVideo>(host, &host.page, mode, 0, markup, selected);
        made->buildControls(mode);
        host.objects.push_back(made.get());
        return made;
    }
    // A new video, selected as the window leaves it.
    std::unique_ptr<mvVideo> newVideo() {
        std::unique_ptr<mvVideo> made(mvVideo::createNew(host, &host.page, 0, 0));
        host.objects.push_back(made.get());
        made->setSelected(true);
        return made;
    }
    // One step back or forward, as the window moves: the objects go to the
    // step, then the page is built again. The object must know the step it
    // leaves (nextStep after the last change).
    void gotoStep(mvVideo& v, int step) {
        v.gotoStep(step);
        v.currentStep = step;
        v.buildControls(v.playMode);
    }
    // The window gives every change its own step.
    void nextStep() { host.syncHistoryPosition(); }
};

// ---------------------------------------------------------------------------
// A new video

TEST_F(VideoTest, ANewVideoIs200By200At10With10AndTheExactTemplate) {
    std::unique_ptr<mvVideo> made(mvVideo::createNew(host, &host.page, 0, 4));
    EXPECT_TRUE(matchesWhole(made->markup, "<VideoLeft>10</VideoLeft><VideoTop>10</VideoTop><VideoWidth>200</VideoWidth>"
                   "<VideoHeight>200</VideoHeight><videoFilePathAbs>0</videoFilePathAbs>"
                   "<videoFilePathRel></videoFilePathRel><videoPosition>0</videoPosition><feedback>0</feedback>"
                   "<videoAutoStart>1</videoAutoStart><videoShowControls>1</videoShowControls>"
                   "<videoStretch>0</videoStretch><xSnap>0</xSnap><ySnap>0</ySnap>"
                   "<VideoLockPosition>0</VideoLockPosition><id>Video[0-9]{14}[0-9]+</id>"
                   "<VideoName>text225</VideoName>"))
        << made->markup;
    EXPECT_EQ(made->createdAtStep, 4);
    EXPECT_EQ(made->locked, 0);
    EXPECT_TRUE(host.historySteps.empty());  // the window records the creation
    ASSERT_NE(made->panel, nullptr);
    EXPECT_EQ(made->panel->geometry(), QRect(10, 10, 200, 200));
    ASSERT_NE(made->frame, nullptr);
    EXPECT_EQ(made->frame->geometry(), QRect(0, 0, 220, 220));
    EXPECT_EQ(devices.made, 0);  // no clip yet
    // The import follows at once; an effect would only delay it.
    EXPECT_TRUE(effects.waits.empty());
    // Writing first brings the relative path up to date.
    const std::string block = made->writeMarkup();
    EXPECT_EQ(block, "<mvVideo>" + made->markup + "</mvVideo>\r\n");
    made->deleteObject();
    EXPECT_EQ(made->writeMarkup(), "");
}

// ---------------------------------------------------------------------------
// The clip's size

struct SizeCase {
    const char* name;
    const char* showControls;
    bool sizeAtOpen;  // reported while opening, else only later
    QSize panel;
    bool barShown;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class VideoSizeTest : public VideoTest, public testing::WithParamInterface<SizeCase> {};

// A 320 x 240 clip, a control bar 24 pixels high.
TEST_P(VideoSizeTest, TheClipsSizeIsStoredWhenItArrives) {
    const auto& c = GetParam();
    devices.sizeAtOpen = c.sizeAtOpen;
    const std::string clip = clips.file("clip.avi");
    auto v = video(videoWith({{"videoFilePathAbs", clip}, {"videoShowControls", c.showControls}}));
    ASSERT_NE(v->device, nullptr);
    EXPECT_EQ(devices.callsStartingWith("open"), Calls{"open 1 " + clip});
    if (!c.sizeAtOpen) {
        // Not known yet: the stored size stands until it is.
        EXPECT_EQ(getTag(v->markup, "VideoWidth"), "200");
        EXPECT_EQ(v->panel->geometry(), QRect(10, 10, 200, 200));
        devices.deliverSize();
    }
    EXPECT_EQ(getTag(v->markup, "VideoWidth"), std::to_string(c.panel.width()));
    EXPECT_EQ(getTag(v->markup, "VideoHeight"), std::to_string(c.panel.height()));
    EXPECT_EQ(v->panel->geometry(), QRect(QPoint(10, 10), c.panel));
    EXPECT_EQ(v->frame->geometry(), QRect(QPoint(0, 0), c.panel + QSize(20, 20)));
    EXPECT_EQ(v->device->widget()->geometry(), QRect(QPoint(1, 1), c.panel - QSize(2, 2)));
    EXPECT_EQ(devices.live.back()->barShown, c.barShown);
    EXPECT_TRUE(host.historySteps.empty());  // the clip's size is no edit

    // A size typed meanwhile is the author's: building the same clip again
    // (as Undo and Redo do) keeps it.
    v->setSelected(true);
    v->changeSetting("VideoWidth", "150");
    EXPECT_EQ(v->panel->width(), 150);
    v->buildControls(0);
    EXPECT_EQ(getTag(v->markup, "VideoWidth"), "150");
    EXPECT_EQ(v->panel->width(), 150);
    EXPECT_EQ(devices.made, 1);  // built again, not opened again
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoSizeTest, testing::Values(
    SizeCase{"WithControls", "1", false, QSize(322, 242 + 24), true},
    SizeCase{"WithoutControls", "0", false, QSize(322, 242), false},
    SizeCase{"ReportedWhileOpening", "1", true, QSize(322, 242 + 24), true}));

TEST_F(VideoTest, ShowingTheControlsAddsTheBarToTheHeight) {
    const std::string clip = clips.file("clip.avi");
    auto v = video(videoWith({{"videoFilePathAbs", clip}}), true);
    devices.deliverSize();
    EXPECT_EQ(getTag(v->markup, "VideoHeight"), "266");
    host.inspector.clear();
    v->changeSetting("videoShowControls", "0");
    EXPECT_EQ(host.historySteps, (Steps{{1, "Show Video Controls Change"}}));
    EXPECT_EQ(getTag(v->markup, "VideoHeight"), "242");
    EXPECT_FALSE(devices.live.back()->barShown);
    EXPECT_EQ(v->panel->height(), 242);
    EXPECT_TRUE(v->selected);
    EXPECT_EQ(host.loadedMarkup, v->markup);  // the page shows the new height
}

// ---------------------------------------------------------------------------
// Flash movies

TEST_F(VideoTest, AFlashMovieKeepsItsSettingsByteForByteAndShowsItsName) {
    const std::string movie = clips.file("intro movie.swf", "FWS\x06 and the rest of a movie");
    const std::string stored = videoWith({{"videoFilePathAbs", movie},
                                          {"VideoWidth", "320"},
                                          {"VideoHeight", "240"},
                                          {"videoShowControls", "0"},
                                          {"videoStretch", "1"}});
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        auto v = video(stored, false, mode);
        EXPECT_EQ(v->markup, stored);
        ASSERT_NE(v->panel, nullptr);
        EXPECT_EQ(v->panel->geometry(), QRect(10, 10, 320, 240));  // the size the author gave it
        EXPECT_EQ(v->panel->caption(), "intro movie.swf");
        EXPECT_EQ(v->device, nullptr);
        EXPECT_FALSE(v->openFailed);
        v->destroyControls();
        host.objects.clear();
    }
    EXPECT_EQ(devices.made, 0);
    EXPECT_TRUE(host.authorWarnings.empty());
    EXPECT_TRUE(host.warnings.empty());
}

TEST_F(VideoTest, AMissingOrDamagedClipOpensNothingAndSaysNothing) {
    const std::string cases[] = {clips.file("damaged.avi", "not a clip at all"), "/no/such/folder/clip.avi"};
    for (const std::string& clip : cases) {
        SCOPED_TRACE(clip);
        auto v = video(videoWith({{"videoFilePathAbs", clip}}));
        EXPECT_EQ(v->device, nullptr);
        EXPECT_EQ(v->panel->caption(), "");
        EXPECT_EQ(getTag(v->markup, "VideoWidth"), "200");
        host.objects.clear();
    }
    EXPECT_EQ(devices.made, 0);
    EXPECT_TRUE(host.authorWarnings.empty());
}

TEST_F(VideoTest, AClipFoundBesideAMovedQuestionIsOpenedThere) {
    const std::string clip = clips.file("clip.avi");
    host.filePath = folderOfPath(clip) + "question.mvq";
    auto v = video(videoWith({{"videoFilePathAbs", "/old/place/clip.avi"}, {"videoFilePathRel", "clip.avi"}}));
    EXPECT_EQ(getTagText(v->markup, "videoFilePathAbs"), clip);
    EXPECT_EQ(devices.callsStartingWith("open"), Calls{"open 1 " + clip});
}

// ---------------------------------------------------------------------------
// Failures

TEST_F(VideoTest, AClipThatCannotBeOpenedIsToldOnceAndNotTriedAgainUntilAnotherFile) {
    const std::string bad = clips.file("bad.avi");
    const std::string good = clips.file("good.avi");
    devices.unopenable.insert(bad);
    auto v = video(videoWith({{"videoFilePathAbs", bad}}), true);
    EXPECT_EQ(host.authorWarnings, Calls{"s226:" + bad});
    EXPECT_TRUE(v->openFailed);
    EXPECT_EQ(v->device, nullptr);
    EXPECT_TRUE(devices.live.empty());  // the device was closed again

    // Builds, moves and play mode leave it alone.
    v->buildControls(0);
    v->changeSetting("VideoLeft", "40");
    v->buildControls(1);
    v->buildControls(0);
    EXPECT_EQ(devices.callsStartingWith("open"), Calls{"open 1 " + bad});
    EXPECT_EQ(host.authorWarnings.size(), 1u);

    nextStep();
    v->changeSetting("videoFilePathAbs", good);
    EXPECT_FALSE(v->openFailed);
    ASSERT_NE(v->device, nullptr);
    EXPECT_EQ(v->deviceFile, good);
    // The failed file chosen again is another file than the one held: tried again.
    nextStep();
    v->changeSetting("videoFilePathAbs", bad);
    EXPECT_EQ(devices.callsStartingWith("open"), (Calls{"open 1 " + bad, "open 2 " + good, "open 3 " + bad}));
    EXPECT_EQ(host.authorWarnings.size(), 2u);
}

TEST_F(VideoTest, AClipThatFailsAfterOpeningIsClosedAndToldOnce) {
    const std::string clip = clips.file("clip.avi");
    auto v = video(videoWith({{"videoFilePathAbs", clip}}));
    ASSERT_EQ(devices.live.size(), 1u);
    devices.live.back()->deliverFailure();
    EXPECT_EQ(v->device, nullptr);
    EXPECT_TRUE(devices.live.empty());
    EXPECT_TRUE(v->openFailed);
    EXPECT_EQ(host.authorWarnings, Calls{"s226:" + clip});
    v->buildControls(0);
    EXPECT_EQ(devices.made, 1);
}

// A clip named but not shown (not found, not a clip, refused by the player)
// shows in design the sign a picture without its file shows, naming it;
// while the question is tried nothing shows for it.
struct MissingCase {
    const char* name;
    bool exists;
    bool valid;
    bool unopenable;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class VideoMissingTest : public VideoTest, public testing::WithParamInterface<MissingCase> {};

// What a widget draws, on white.
QImage drawnOnWhite(QWidget* widget) {
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST_P(VideoMissingTest, InDesignItShowsThePicturesMissingFileSignAndWhileTriedNothing) {
    const auto& c = GetParam();
    const std::string clip = !c.exists ? std::string("/no/such/folder/gone.avi")
                                       : clips.file("gone.avi", c.valid ? "RIFF....AVI LIST" : "not a clip");
    if (c.unopenable) devices.unopenable.insert(clip);
    auto v = video(videoWith({{"videoFilePathAbs", clip}}));
    EXPECT_EQ(v->device, nullptr);
    EXPECT_EQ(v->panel->missingClip(), clip);
    QImage sign(v->panel->size(), QImage::Format_RGB32);
    sign.fill(Qt::white);
    {
        QPainter painter(&sign);
        mvObject::drawUnreadablePicture(painter, sign.rect(), clip);
    }
    EXPECT_EQ(drawnOnWhite(v->panel), sign);

    v->buildControls(1);
    EXPECT_EQ(v->panel->missingClip(), "");
    EXPECT_NE(drawnOnWhite(v->panel), sign);
    EXPECT_TRUE(devices.callsStartingWith("play").empty());
    v->buildControls(0);
    EXPECT_EQ(drawnOnWhite(v->panel), sign);
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoMissingTest, testing::Values(
    MissingCase{"NotFound", false, false, false}, MissingCase{"NotAClip", true, false, false},
    MissingCase{"RefusedByThePlayer", true, true, true}));

TEST_F(VideoTest, AClipFoundOrNoneNamedShowsNoMissingSign) {
    auto none = video(storedVideo);
    EXPECT_EQ(none->panel->missingClip(), "");
    host.objects.clear();
    const std::string clip = clips.file("clip.avi");
    auto found = video(videoWith({{"videoFilePathAbs", clip}}));
    ASSERT_NE(found->device, nullptr);
    EXPECT_EQ(found->panel->missingClip(), "");
    // It fails later: then the sign shows.
    devices.live.back()->deliverFailure();
    EXPECT_EQ(found->panel->missingClip(), clip);
}

// ---------------------------------------------------------------------------
// Starting and stopping

struct StartCase {
    const char* showControls;
    const char* autoStart;
    bool plays;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << "controls " << c.showControls << ", autostart " << c.autoStart;
}

class VideoStartTest : public VideoTest, public testing::WithParamInterface<StartCase> {};

TEST_P(VideoStartTest, WhileTriedItStartsWhenAskedOrWithoutControlsAndInDesignItStandsAtItsStart) {
    const auto& c = GetParam();
    const std::string clip = clips.file("clip.avi");
    auto v = video(videoWith({{"videoFilePathAbs", clip},
                              {"videoShowControls", c.showControls},
                              {"videoAutoStart", c.autoStart}}),
                   false, 1);
    EXPECT_EQ(v->frame, nullptr);
    EXPECT_EQ(v->panel->cursor().shape(), Qt::ArrowCursor);
    const std::string bar = std::string("bar 1 ") + (c.showControls[0] == '1' ? "shown" : "hidden");
    Calls expected{"open 1 " + clip, bar, "seek 1"};
    if (c.plays) expected.push_back("play 1");
    EXPECT_EQ(devices.calls, expected);

    // Back to design: the same clip, rewound and standing still.
    devices.calls.clear();
    v->buildControls(0);
    EXPECT_EQ(devices.calls, (Calls{bar, "seek 1", "stop 1"}));
    EXPECT_EQ(v->panel->cursor().shape(), Qt::PointingHandCursor);
    ASSERT_NE(v->frame, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoStartTest, testing::Values(
    StartCase{"1", "1", true}, StartCase{"1", "0", false},
    // Without its controls nobody could start it.
    StartCase{"0", "0", true}, StartCase{"0", "1", true}));

TEST_F(VideoTest, TakingTheControlsAwayClosesTheClip) {
    const std::string clip = clips.file("clip.avi");
    auto v = video(videoWith({{"videoFilePathAbs", clip}}), true);
    v->deleteObject();
    EXPECT_TRUE(devices.live.empty());
    EXPECT_EQ(devices.calls.back(), "close 1");
    EXPECT_EQ(v->panel, nullptr);
    EXPECT_EQ(v->frame, nullptr);
}

// ---------------------------------------------------------------------------
// Editing

TEST_F(VideoTest, MovesAreMovesOnlyAndRecordMoveVideo) {
    auto v = video(storedVideo, true);
    // A press near the right edge moves too: there is no resizing by mouse.
    v->frameMouseDown(Qt::LeftButton, false, 215, 100);
    v->frameMouseMove(false, 235, 130);
    EXPECT_EQ(v->panel->geometry(), QRect(30, 40, 200, 200));
    EXPECT_EQ(v->frame->geometry(), QRect(20, 30, 220, 220));
    EXPECT_EQ(host.shownValues["VideoLeft"], 30);
    EXPECT_EQ(host.shownValues["VideoTop"], 40);
    v->frameMouseUp();
    EXPECT_EQ(host.historySteps, (Steps{{1, "Move Video"}}));
    EXPECT_EQ(getTag(v->markup, "VideoLeft"), "30");
    EXPECT_EQ(getTag(v->markup, "VideoTop"), "40");
    EXPECT_EQ(getTag(v->markup, "VideoWidth"), "200");

    nextStep();
    v->arrowMove("arrowUp");
    EXPECT_EQ(v->frame->geometry(), QRect(20, 29, 220, 220));
    EXPECT_EQ(host.shownValues["VideoTop"], 39);
    v->changeSetting("arrowUp", "");
    EXPECT_EQ(host.historySteps.back(), (std::pair<int, std::string>{2, "Move Video"}));
    EXPECT_EQ(getTag(v->markup, "VideoTop"), "39");

    // Locked, it refuses with its own warning.
    nextStep();
    v->changeSetting("VideoLockPosition", "1");
    EXPECT_EQ(host.historySteps.back().second, "Video Lock Change");
    v->setSelected(true);
    v->arrowMove("arrowLeft");
    EXPECT_EQ(host.warnings, Calls{"lock8"});
    EXPECT_FALSE(v->selected);
}

struct LabelCase {
    const char* tag;
    const char* value;
    const char* label;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.tag; }

class VideoLabelTest : public VideoTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(VideoLabelTest, EachChangeIsOneStepWithItsOwnWords) {
    const auto& c = GetParam();
    auto v = video(storedVideo);
    v->setTagUndoable(c.tag, c.value);
    EXPECT_EQ(host.historySteps, (Steps{{1, c.label}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoLabelTest, testing::Values(
    LabelCase{"VideoLeft", "20", "Move Video"},            LabelCase{"VideoTop", "20", "Move Video"},
    LabelCase{"VideoWidth", "20", "Resize Video"},         LabelCase{"VideoHeight", "20", "Resize Video"},
    LabelCase{"videoFilePathAbs", "/a.avi", "Import Video"},
    LabelCase{"videoShowControls", "0", "Show Video Controls Change"},
    LabelCase{"videoStretch", "1", "Video Stretch Change"},
    LabelCase{"videoAutoStart", "0", "Video Start Automatically Change"},
    LabelCase{"VideoLockPosition", "1", "Video Lock Change"}, LabelCase{"VideoName", "Intro", "undefined"}));

TEST_F(VideoTest, TheBandCatchesAVideoByItsFrameAndOnlyOnThePage) {
    auto v = video(storedVideo);
    // Inside the frame's margin, outside the panel.
    v->selectIfInRect(2, 2, 8, 8);
    EXPECT_TRUE(v->selected);

    QWidget panel;
    auto boxed = std::make_unique<mvVideo>(host, nullptr, 0, 0, videoWith({{"feedback", "Feedback7"}}), false);
    boxed->buildOn(0, "Feedback7", &panel);
    ASSERT_NE(boxed->frame, nullptr);
    EXPECT_EQ(boxed->panel->parentWidget(), &panel);
    boxed->selectIfInRect(0, 0, 1000, 1000);
    EXPECT_FALSE(boxed->selected);
    // A box builds only its own videos.
    auto other = std::make_unique<mvVideo>(host, nullptr, 0, 0, storedVideo, false);
    other->buildOn(0, "Feedback7", &panel);
    EXPECT_EQ(other->panel, nullptr);
}

// ---------------------------------------------------------------------------
// The double press

struct PressCase {
    const char* name;
    std::chrono::milliseconds gap;  // between the two presses, on the clock
    int imports;
    int gesturesStarted;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class VideoDoublePressTest : public VideoTest, public testing::WithParamInterface<PressCase> {};

// The presses follow each other at once; only the video's own clock says how
// far apart they are, so that no test waits on the time of day.
TEST_P(VideoDoublePressTest, ASecondPressSoonAfterTheFirstOpensTheImport) {
    const auto& c = GetParam();
    auto v = video(storedVideo);
    auto now = std::chrono::steady_clock::time_point{} + 1h;
    v->clock = [&now] { return now; };
    v->frameMouseDown(Qt::LeftButton, false, 50, 50);
    v->frameMouseUp();
    now += c.gap;
    v->frameMouseDown(Qt::LeftButton, false, 50, 50);
    v->frameMouseUp();
    EXPECT_EQ(host.videoImports, c.imports);
    EXPECT_EQ(static_cast<int>(host.offsets.size()), c.gesturesStarted);
    EXPECT_TRUE(v->selected);
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoDoublePressTest, testing::Values(
    PressCase{"TwoTenthsApart", 200ms, 1, 1}, PressCase{"ThreeTenthsApart", 300ms, 0, 2},
    PressCase{"JustTooLate", 260ms, 0, 2}));

TEST_F(VideoTest, PressesAMinuteApartAreTwoSinglePressesWhateverTheTimeOfDay) {
    auto v = video(storedVideo);
    auto now = std::chrono::steady_clock::time_point{} + 24h - 100ms;
    v->clock = [&now] { return now; };
    v->frameMouseDown(Qt::LeftButton, false, 50, 50);
    v->frameMouseUp();
    // Past midnight a time of day starts again from zero; this clock does not.
    now += 1min;
    v->frameMouseDown(Qt::LeftButton, false, 50, 50);
    v->frameMouseUp();
    EXPECT_EQ(host.videoImports, 0);
}

// ---------------------------------------------------------------------------
// Undo of an import

TEST_F(VideoTest, UndoOfAnImportClosesTheClipAndRedoOpensItAgain) {
    auto v = newVideo();
    const std::string created = v->markup;
    const std::string clip = clips.file("clip.avi");
    v->changeSetting("videoFilePathAbs", clip);
    EXPECT_EQ(host.historySteps, (Steps{{1, "Import Video"}}));
    devices.deliverSize();
    const std::string imported = v->markup;
    EXPECT_EQ(getTag(imported, "VideoWidth"), "322");
    nextStep();

    gotoStep(*v, 0);
    EXPECT_EQ(v->markup, created);
    EXPECT_EQ(v->device, nullptr);
    EXPECT_TRUE(devices.live.empty());
    EXPECT_EQ(v->panel->geometry(), QRect(10, 10, 200, 200));

    gotoStep(*v, 1);
    EXPECT_EQ(v->markup, imported);
    ASSERT_NE(v->device, nullptr);
    EXPECT_EQ(v->deviceFile, clip);
    devices.deliverSize();
    EXPECT_EQ(v->markup, imported);
}

TEST_F(VideoTest, UndoToAnotherClipOpensThatClipAndNeverWritesTheOthersSize) {
    auto v = newVideo();
    const std::string first = clips.file("first.avi");
    const std::string second = clips.file("second.avi");
    v->changeSetting("videoFilePathAbs", first);
    devices.deliverSize();  // 320 x 240
    const std::string withFirst = v->markup;
    nextStep();
    devices.clipSize = QSize(100, 50);
    v->changeSetting("videoFilePathAbs", second);
    devices.deliverSize();
    EXPECT_EQ(getTag(v->markup, "VideoWidth"), "102");
    nextStep();

    gotoStep(*v, 1);
    EXPECT_EQ(v->markup, withFirst);
    EXPECT_EQ(getTag(v->markup, "VideoWidth"), "322");
    EXPECT_EQ(getTag(v->markup, "VideoHeight"), "266");
    ASSERT_NE(v->device, nullptr);
    EXPECT_EQ(v->deviceFile, first);
    EXPECT_EQ(devices.callsStartingWith("open"), (Calls{"open 1 " + first, "open 2 " + second, "open 3 " + first}));
}

TEST_F(VideoTest, AFailureBelongsToTheFileItFailedFor) {
    auto v = newVideo();
    const std::string good = clips.file("good.avi");
    const std::string bad = clips.file("bad.avi");
    devices.unopenable.insert(bad);
    v->changeSetting("videoFilePathAbs", good);
    nextStep();
    v->changeSetting("videoFilePathAbs", bad);
    EXPECT_TRUE(v->openFailed);
    nextStep();

    // Undo brings back a file that plays: it is opened.
    gotoStep(*v, 1);
    EXPECT_FALSE(v->openFailed);
    ASSERT_NE(v->device, nullptr);
    EXPECT_EQ(v->deviceFile, good);
    EXPECT_EQ(devices.callsStartingWith("open"), (Calls{"open 1 " + good, "open 2 " + bad, "open 3 " + good}));
}

// ---------------------------------------------------------------------------
// The device on QtMultimedia

TEST(QtVideoDeviceTest, ItsBarHasAHeightAndHidesAndAFileThatIsNoneIsRefused) {
    QWidget page;
    std::unique_ptr<platform::VideoDevice> device = platform::makeVideoDevice(&page);
    ASSERT_NE(device->widget(), nullptr);
    EXPECT_EQ(device->widget()->parentWidget(), &page);
    EXPECT_GT(device->controlBarHeight(), 0);
    device->setControlBarVisible(false);
    device->widget()->show();
    const QList<QWidget*> inner = device->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_TRUE(std::any_of(inner.begin(), inner.end(), [](QWidget* w) { return w->isHidden(); }));
    EXPECT_FALSE(device->open("/no/such/folder/clip.avi"));
    EXPECT_FALSE(device->open(QDir::tempPath().toStdString()));  // a folder
    device->close();
    device.reset();
}

}  // namespace
