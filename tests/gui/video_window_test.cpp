// The question window with videos: making them with the import that
// follows, the limit of five, videos inside feedback boxes, the layer
// rebuild, the window's broadcasts, the file, and the main window's Video
// button and action.
#include <QAction>
#include <QTest>
#include <QWindow>
#include <QLineEdit>
#include <QDeadlineTimer>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QMenuBar>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../support/ChooseFromMenu.h"
#include "../support/EditorFixture.h"
#include "../support/RecordingVideoDevices.h"
#include "../support/TabKeys.h"
#include "../support/WaitUntil.h"
#include "../support/WhileModal.h"
#include "editor/fileNameLabel.h"
#include "editor/inspect.h"
#include "objects/DesignFrame.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvshape.h"
#include "objects/ShapeControl.h"
#include "objects/Mvtext.h"
#include "objects/Mvvideo.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

class VideoWindowTest : public EditorFixture {
protected:
    RecordingVideoDevices devices;

    std::string clip(const std::string& name) const { return dir.write(name, "RIFF....AVI LIST"); }
    int videos() const {
        return static_cast<int>(std::count_if(w->videoSlots.begin(), w->videoSlots.end(),
                                              [](const mvVideo* v) { return v && v->alive; }));
    }
    int imports() const {
        return static_cast<int>(std::count_if(dialogs.shown.begin(), dialogs.shown.end(), [](const QString& s) {
            return s.startsWith("open: Import Video...");
        }));
    }
    std::string label(int step) const {
        return w->historyLabels[static_cast<size_t>(rowOfStep(w->historyRowNumbers, step))];
    }
    // A video made with the Video command, its clip imported and its size
    // come.
    mvVideo* importedVideo() {
        dialogs.fileNames.push_back(platform::fromStoredPath(clip("clip.avi")));
        w->CreateNewVideo();
        mvVideo* video = w->videoSlots[0];
        if (video) devices.deliverSize();
        return video;
    }
    // The stacking order of the window's own controls, bottom first.
    int place(QObject* control) const { return static_cast<int>(w->children().indexOf(control)); }
};

TEST_F(VideoWindowTest, ANewVideoIsOneStepSelectedAloneAndTheImportFollows) {
    w->CreateNewShape();
    const int before = w->historyPosition;
    const std::string file = clip("clip.avi");
    dialogs.fileNames.push_back(platform::fromStoredPath(file));
    const QString startFolder = platform::fromStoredPath(MainForm->lastVideoDir);
    w->CreateNewVideo();

    mvVideo* video = w->videoSlots[0];
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(label(before + 1), text(13));
    EXPECT_EQ(dialogs.shown.back(), "open: Import Video... in " + startFolder);
    EXPECT_EQ(MainForm->lastVideoDir, dir.folder());
    // The chosen clip is a step of its own.
    EXPECT_EQ(w->historyPosition, before + 2);
    EXPECT_EQ(label(before + 2), "Import Video");
    EXPECT_EQ(getTagText(video->markup, "videoFilePathAbs"), file);
    EXPECT_EQ(devices.callsStartingWith("open"), std::vector<std::string>{"open 1 " + file});
    EXPECT_TRUE(video->selected);
    EXPECT_FALSE(w->shapeSlots[0]->selected);
    // The inspector's page shows the video.
    EXPECT_EQ(Inspector->findChild<QLineEdit*>("VideoLeft")->text(), "10");
    EXPECT_EQ(Inspector->findChild<FileNameLabel*>("VideoFileName")->text(), "clip.avi");
    EXPECT_EQ(w->helpPageForSelection(), "F71VideoLinks.htm");

    // The size arrives later and is shown.
    devices.deliverSize();
    EXPECT_EQ(Inspector->findChild<QLineEdit*>("VideoWidth")->text(), "322");

    w->undo();
    EXPECT_EQ(getTagText(video->markup, "videoFilePathAbs"), "0");
    EXPECT_TRUE(devices.live.empty());
    w->undo();
    EXPECT_FALSE(video->alive);
    EXPECT_EQ(video->panel, nullptr);
}

TEST_F(VideoWindowTest, ASixthVideoOpensNoImportAndChangesNoVideo) {
    for (int i = 0; i < 5; ++i) w->CreateNewVideo();  // each import cancelled
    ASSERT_EQ(videos(), 5);
    ASSERT_EQ(imports(), 5);
    w->videoSlots[2]->setSelected(true);
    const std::string before = w->videoSlots[2]->markup;
    const int step = w->historyPosition;
    dialogs.fileNames.push_back(platform::fromStoredPath(clip("clip.avi")));

    w->CreateNewVideo();
    EXPECT_EQ(videos(), 5);
    EXPECT_EQ(imports(), 5);
    EXPECT_EQ(w->videoSlots[2]->markup, before);
    EXPECT_EQ(devices.made, 0);
    // The command's step stays, as for every full table.
    EXPECT_EQ(w->historyPosition, step + 1);
    EXPECT_EQ(label(step + 1), text(13));
}

TEST_F(VideoWindowTest, AVideoInAFeedbackBoxIsBuiltWhenTheBoxShows) {
    w->CreateNewFeedback();
    mvFeedback* box = w->feedbackSlots[0];
    dialogs.fileNames.push_back(platform::fromStoredPath(clip("clip.avi")));
    w->CreateNewVideo();
    mvVideo* video = w->videoSlots[0];
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(getTag(video->markup, "feedback"), box->id());
    ASSERT_NE(video->panel, nullptr);
    EXPECT_EQ(video->panel->parentWidget(), box->panel);

    // Hidden in design, the box takes its video with it.
    w->selectFeedback(box->id());
    w->changeSetting("FeedbackShow", "0");
    EXPECT_EQ(video->panel, nullptr);
    EXPECT_TRUE(devices.live.empty());
    w->changeSetting("FeedbackShow", "1");
    ASSERT_NE(video->panel, nullptr);
    EXPECT_EQ(video->panel->parentWidget(), box->panel);

    // While the question is tried the box shows only once marked, and its
    // video starts then.
    w->playMode = 1;
    w->arrangeLayers();
    EXPECT_EQ(video->panel, nullptr);
    EXPECT_TRUE(devices.live.empty());
    devices.calls.clear();
    box->buildControls(1);
    ASSERT_NE(video->panel, nullptr);
    EXPECT_EQ(video->panel->parentWidget(), box->panel);
    EXPECT_EQ(devices.calls.back(), "play " + std::to_string(devices.made));
    w->playMode = 0;
    w->arrangeLayers();
    EXPECT_EQ(devices.calls.back(), "stop " + std::to_string(devices.made));
}

TEST_F(VideoWindowTest, DeletingABoxDeletesItsVideoAndUndoBringsBoth) {
    w->CreateNewFeedback();
    mvFeedback* box = w->feedbackSlots[0];
    w->CreateNewVideo();
    mvVideo* video = w->videoSlots[0];
    w->selectFeedback(box->id());
    w->DeleteObjects();
    EXPECT_FALSE(box->alive);
    EXPECT_FALSE(video->alive);
    EXPECT_EQ(video->panel, nullptr);
    w->undo();
    EXPECT_TRUE(video->alive);
    ASSERT_NE(video->panel, nullptr);
    EXPECT_EQ(video->panel->parentWidget(), box->panel);
}

TEST_F(VideoWindowTest, VideosLieOverEveryLayeredObject) {
    w->CreateNewVideo();
    w->CreateNewShape();
    w->CreateNewTextArea();
    w->arrangeLayers();
    mvVideo* video = w->videoSlots[0];
    EXPECT_GT(place(video->panel), place(w->shapeSlots[0]->shapeControl));
    EXPECT_GT(place(video->panel), place(w->textSlots[0]->label));
}

// The design frame lies over the clip's panel and would hide the clip and
// take its clicks if it were whole: in design the page is the clip's inside
// the panel and the frame's only in the margin around it, and the mouse
// moves the video from either, through selecting, moving, Undo and Redo.
TEST_F(VideoWindowTest, InDesignTheClipShowsInsideItsFrameAndTakesTheMouseThere) {
    mvVideo* video = importedVideo();
    ASSERT_NE(video, nullptr);
    w->deselectAll();
    const auto expectClipInSight = [&](const char* when) {
        ASSERT_NE(video->panel, nullptr) << when;
        ASSERT_NE(video->frame, nullptr) << when;
        const QRect panel = video->panel->geometry();
        for (const QPoint at : {panel.center(), panel.topLeft() + QPoint(1, 1), panel.bottomRight()}) {
            const QWidget* shown = w->childAt(at);
            EXPECT_TRUE(shown == video->panel || video->panel->isAncestorOf(shown))
                << when << ": the page at " << at.x() << "," << at.y() << " is not the clip's";
        }
        for (const QPoint at : {panel.topLeft() - QPoint(5, 5), panel.bottomRight() + QPoint(10, 10)})
            EXPECT_EQ(w->childAt(at), video->frame) << when << ": the margin at " << at.x() << "," << at.y();
    };
    expectClipInSight("built");

    // Dragged by the clip itself: selected and moved, one step.
    const QPoint from = video->panel->geometry().center();
    const QPoint to = from + QPoint(30, 20);
    QWindow* window = form->windowHandle();
    const auto onWindow = [&](QPoint page) { return w->mapTo(form.get(), page); };
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, onWindow(from));
    QTest::mouseMove(window, onWindow((from + to) / 2));
    QTest::mouseMove(window, onWindow(to));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, onWindow(to));
    EXPECT_TRUE(video->selected);
    EXPECT_EQ(getTag(video->markup, "VideoLeft"), "40");
    EXPECT_EQ(getTag(video->markup, "VideoTop"), "30");
    EXPECT_EQ(label(w->historyPosition), "Move Video");
    expectClipInSight("moved");

    w->undo();
    EXPECT_EQ(getTag(video->markup, "VideoLeft"), "10");
    expectClipInSight("undone");
    w->redo();
    EXPECT_EQ(getTag(video->markup, "VideoLeft"), "40");
    expectClipInSight("redone");
    w->deselectAll();
    EXPECT_FALSE(video->selected);
    expectClipInSight("deselected");
}

TEST_F(VideoWindowTest, TheWindowsBroadcastsReachVideos) {
    w->CreateNewVideo();
    mvVideo* video = w->videoSlots[0];
    w->CreateNewShape();  // 10, 100, 100 x 100
    mvShape* shape = w->shapeSlots[0];

    // The band selects both; one drag moves both as one step.
    w->fMouseDown(Qt::LeftButton, 1, 1);
    w->fMouseUp(300, 300);
    ASSERT_TRUE(video->selected && shape->selected);
    const int step = w->historyPosition;
    w->syncHistoryPosition();
    w->setXYoffsetPriorToDrag(50, 50);
    w->mouseDrag(70, 80);
    w->commitDragBroadcast();
    EXPECT_EQ(w->historyPosition, step + 1);
    EXPECT_EQ(getTag(video->markup, "VideoLeft"), "30");
    EXPECT_EQ(getTag(video->markup, "VideoTop"), "40");
    EXPECT_EQ(getTag(shape->markup, "ShapeLeft"), "30");

    // Arrow keys, then a setting offered to every object.
    w->shapeKeyDown(Qt::Key_Right, Qt::NoModifier);
    w->shapeKeyUp(Qt::Key_Right);
    EXPECT_EQ(getTag(video->markup, "VideoLeft"), "31");
    w->changeSetting("videoAutoStart", "0");
    EXPECT_EQ(getTag(video->markup, "videoAutoStart"), "0");
    EXPECT_EQ(label(w->historyPosition), "Video Start Automatically Change");

    w->deselectAll();
    EXPECT_FALSE(video->selected);
    video->setSelected(true);
    w->DeleteObjects();
    EXPECT_FALSE(video->alive);
    EXPECT_TRUE(shape->alive);
    w->undo();
    EXPECT_TRUE(video->alive);
    EXPECT_EQ(getTag(video->markup, "videoAutoStart"), "0");
}

TEST_F(VideoWindowTest, SavingAndOpeningKeepEveryVideo) {
    const std::string first = clip("first.avi");
    dialogs.fileNames.push_back(platform::fromStoredPath(first));
    w->CreateNewVideo();
    devices.deliverSize();
    w->CreateNewFeedback();
    w->CreateNewVideo();  // into the box, no clip
    w->CreateNewButton();
    const std::string path = dir.file("videos.mvq");
    dialogs.fileNames.push_back(platform::fromStoredPath(path));
    ASSERT_TRUE(w->SaveQuestion());
    const std::string saved = readKindFile(path);
    // Videos are written after the feedback boxes and before the buttons.
    const size_t box = saved.find("<mvFeedback>");
    const size_t video = saved.find("<mvVideo>");
    const size_t button = saved.find("<mvButton>");
    ASSERT_NE(video, std::string::npos);
    EXPECT_LT(box, video);
    EXPECT_LT(video, button);
    const std::string markups[] = {w->videoSlots[0]->markup, w->videoSlots[1]->markup};
    w->close();

    TMDIChild* again = MainForm->openQuestionFile(path, false);
    ASSERT_NE(again, nullptr);
    w = again;
    ASSERT_EQ(videos(), 2);
    EXPECT_EQ(again->videoSlots[0]->markup, markups[0]);
    EXPECT_EQ(again->videoSlots[1]->markup, markups[1]);
    EXPECT_EQ(again->videoSlots[1]->panel->parentWidget(), again->feedbackSlots[0]->panel);
    EXPECT_EQ(again->videoSlots[0]->deviceFile, first);
    ASSERT_TRUE(again->SaveQuestion());
    EXPECT_EQ(readKindFile(path), saved);
}

TEST_F(VideoWindowTest, AVideoBlockOfTwentyCharactersIsBuiltAndAShorterOneIsNot) {
    const std::string twenty = "<VideoLeft>5</VideoL";
    ASSERT_EQ(twenty.size(), 20u);
    w->CreateVideo(twenty.substr(0, 19), false);
    EXPECT_EQ(w->videoSlots[0], nullptr);
    w->CreateVideo(twenty, false);
    EXPECT_NE(w->videoSlots[0], nullptr);
}

TEST_F(VideoWindowTest, TheVideoButtonAndCtrl6MakeAVideoInTheActiveWindow) {
    // Videos are among the advanced options.
    MainForm->setAdvancedOptionsVisible(true);
    QToolButton* button = MainForm->createButtons[5];
    EXPECT_TRUE(button->isVisibleTo(MainForm));
    EXPECT_EQ(button->text(), "Video");
    button->click();
    EXPECT_EQ(videos(), 1);
    auto* action = MainForm->findChild<QAction*>("VideoCreate");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), QKeySequence("Ctrl+6"));
    EXPECT_EQ(action->text(), "Video...");
    action->trigger();
    EXPECT_EQ(videos(), 2);
    EXPECT_EQ(imports(), 2);
}

// Undo and Redo as the author gives them: from the Edit menu with the
// pointer, or by their keys on the main window.
struct HistoryWay {
    const char* name;
    void (*undo)(TMainForm* form, TMDIChild* w);
    void (*redo)(TMainForm* form, TMDIChild* w);
};

void PrintTo(const HistoryWay& way, std::ostream* os) { *os << way.name; }

void fromEditMenu(TMainForm* form, QAction* item) {
    for (QAction* title : form->menuBar()->actions()) {
        if (title->menu() && title->menu()->objectName() == "Edit1") {
            ASSERT_TRUE(chooseWithThePointer(form->menuBar(), {title, item}));
        }
    }
}

void byKeys(TMainForm* form, Qt::KeyboardModifiers modifiers) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form, processDeadlineMs));
    QTest::keyClick(form->windowHandle(), Qt::Key_Z, modifiers);
}

const HistoryWay historyWays[] = {
    {"EditMenu", [](TMainForm* form, TMDIChild* w) { fromEditMenu(form, w->Undo); },
     [](TMainForm* form, TMDIChild* w) { fromEditMenu(form, w->Redo); }},
    {"CtrlZ_CtrlShiftZ", [](TMainForm* form, TMDIChild*) { byKeys(form, Qt::ControlModifier); },
     [](TMainForm* form, TMDIChild*) { byKeys(form, Qt::ControlModifier | Qt::ShiftModifier); }},
};

class VideoSizeHistoryTest : public VideoWindowTest, public testing::WithParamInterface<HistoryWay> {};

// The clip gives the video its size when it opens; a width typed over it is
// the author's, and Undo and Redo take it back and give it again.
TEST_P(VideoSizeHistoryTest, UndoAndRedoOfATypedWidth) {
    mvVideo* video = importedVideo();
    ASSERT_NE(video, nullptr);
    ASSERT_EQ(getTag(video->markup, "VideoWidth"), "322");
    ASSERT_TRUE(video->selected);

    auto* width = Inspector->findChild<QLineEdit*>("VideoWidth");
    ASSERT_NE(width, nullptr);
    ASSERT_TRUE(tabkeys::giveFocus(width));
    tabkeys::press(Qt::Key_A, Qt::ControlModifier);
    tabkeys::type("250");
    tabkeys::press(Qt::Key_Return);
    ASSERT_EQ(getTag(video->markup, "VideoWidth"), "250");
    const int resized = w->historyPosition;
    ASSERT_EQ(label(resized), "Resize Video");
    EXPECT_EQ(video->panel->width(), 250);

    GetParam().undo(form.get(), w);
    EXPECT_EQ(w->historyPosition, resized - 1);
    EXPECT_EQ(getTag(video->markup, "VideoWidth"), "322");
    ASSERT_NE(video->panel, nullptr);
    EXPECT_EQ(video->panel->width(), 322);

    GetParam().redo(form.get(), w);
    EXPECT_EQ(w->historyPosition, resized);
    EXPECT_EQ(getTag(video->markup, "VideoWidth"), "250");
    ASSERT_NE(video->panel, nullptr);
    EXPECT_EQ(video->panel->width(), 250);
    ASSERT_NE(video->frame, nullptr);
    EXPECT_EQ(video->frame->width(), 270);
}

INSTANTIATE_TEST_SUITE_P(Ways, VideoSizeHistoryTest, testing::ValuesIn(historyWays),
                         [](const testing::TestParamInfo<HistoryWay>& info) { return std::string(info.param.name); });

}  // namespace

TEST_F(VideoWindowTest, VideosAreCopiedPastedSelectedAndAlignedWithTheOtherKinds) {
    w->CreateNewVideo();  // the import cancelled: an empty video at 10,10
    w->CreateNewShape();
    w->changeSetting("ShapeLeft", "40");
    w->SelectAllClick();
    ASSERT_TRUE(w->videoSlots[0]->selected);
    ASSERT_TRUE(w->shapeSlots[0]->selected);

    w->alignSelected(1);
    EXPECT_EQ(getTagInt(w->shapeSlots[0]->markup, "ShapeLeft", 0), 10);
    EXPECT_EQ(getTagInt(w->videoSlots[0]->markup, "VideoLeft", 0), 10);

    w->CopyClick();
    EXPECT_NE(MainForm->editorClipboard.find("<mvVideo>"), std::string::npos);
    w->PasteClick();
    ASSERT_NE(w->videoSlots[1], nullptr);
    EXPECT_EQ(getTagInt(w->videoSlots[1]->markup, "VideoLeft", 0), 20);
    EXPECT_EQ(getTagInt(w->videoSlots[1]->markup, "VideoTop", 0), 20);
    EXPECT_NE(getTag(w->videoSlots[1]->markup, "id"), getTag(w->videoSlots[0]->markup, "id"));
    EXPECT_NE(w->videoSlots[1]->panel, nullptr);
}

// ---------------------------------------------------------------------------
// Questions opened with the real player: what lies over a clip, and whether
// it shows its picture.

namespace {

const char* const questionSettings =
    "<qSettings><version>1</version><ResultsText>-empty45646-</ResultsText><windowSize>1</windowSize>"
    "<bgColour>clWhite</bgColour><gridColour>clGray</gridColour><numSelections>0</numSelections>"
    "<tickFileAbs>0</tickFileAbs><tickFileRel>0</tickFileRel><crossFileAbs>0</crossFileAbs>"
    "<crossFileRel>0</crossFileRel><questionAudioAbs>0</questionAudioAbs><questionAudioRel></questionAudioRel>"
    "<xSnap>30</xSnap><ySnap>30</ySnap><ShowAllFeedbackMatches>0</ShowAllFeedbackMatches></qSettings>";

// Where a stored object stands, under its kind's own tag names.
std::string placeTags(const char* kind, QRect place) {
    const std::string k = kind;
    const auto tag = [](const std::string& name, int value) {
        return "<" + name + ">" + std::to_string(value) + "</" + name + ">";
    };
    return tag(k + "Left", place.left()) + tag(k + "Top", place.top()) + tag(k + "Width", place.width()) +
           tag(k + "Height", place.height());
}

std::string textBlock(QRect place) {
    return "<mvText><TextLayer>6</TextLayer>" + placeTags("text", place) +
           "<bgColour>clWhite</bgColour><scrollbars>0</scrollbars><TextLockPosition>0</TextLockPosition>"
           "<feedback>0</feedback><TextIsSubtitle>0</TextIsSubtitle><mvString>Across</mvString> "
           "<mvAlignment>0</mvAlignment> <mvBold>0</mvBold><mvItalic>0</mvItalic> <mvUnderline>0</mvUnderline> "
           "<mvFontName>Verdana</mvFontName> <mvFontSize>12</mvFontSize> <mvFontColour>0x00603010</mvFontColour>"
           "<id>Text20261214100001</id><textName>T1</textName></mvText>";
}

std::string shapeBlock(QRect place) {
    return "<mvShape><ShapeLayer>6</ShapeLayer>" + placeTags("Shape", place) +
           "<ShapeShape>0</ShapeShape><ShapePenWidth>1</ShapePenWidth><ShapePenColour>clMaroon"
           "</ShapePenColour><ShapePenStyle>0</ShapePenStyle><ShapeColor>0x00A09E5F</ShapeColor><ShapeStyle>0"
           "</ShapeStyle><ShapeTransparent>0</ShapeTransparent><ShapeLockPosition>0</ShapeLockPosition>"
           "<feedback>0</feedback><id>Shape20261214100002</id><ShapeName>S2</ShapeName></mvShape>";
}

std::string videoBlock(const std::string& file, int left, int top, const std::string& box, const std::string& id) {
    return "<mvVideo>" + placeTags("Video", {left, top, 200, 200}) + "<videoFilePathAbs>" + file +
           "</videoFilePathAbs><videoFilePathRel>" + fileNameOfPath(file) +
           "</videoFilePathRel><videoPosition>0</videoPosition><feedback>" + box +
           "</feedback><videoAutoStart>0</videoAutoStart><videoShowControls>1</videoShowControls>"
           "<videoStretch>0</videoStretch><xSnap>0</xSnap><ySnap>0</ySnap><VideoLockPosition>0</VideoLockPosition>"
           "<id>" + id + "</id><VideoName>" + id + "</VideoName></mvVideo>";
}

const char* const boxId = "Feedback20261214109999";

std::string feedbackBlock() {
    return "<mvFeedback>" + placeTags("Feedback", {30, 300, 500, 280}) +
           "<FeedbackStyle>0</FeedbackStyle><FeedbackShow>1</FeedbackShow>"
           "<FeedbackColor>0x00DCF8FF</FeedbackColor><FeedbackLockPosition>0</FeedbackLockPosition>"
           "<FeedbackCriteria>0</FeedbackCriteria><FeedbackScoreMin>0</FeedbackScoreMin>"
           "<FeedbackScoreMax>0</FeedbackScoreMax><FeedbackScoreMatch>0</FeedbackScoreMatch>"
           "<FeedbackAudioAbs>0</FeedbackAudioAbs><FeedbackAudioRel></FeedbackAudioRel><id>" +
           boxId + "</id><FeedbackName>Box</FeedbackName></mvFeedback>";
}

// The colours of the test clips' pictures.
bool red(QColor seen) { return seen.red() > 200 && seen.green() < 60 && seen.blue() < 60; }
bool green(QColor seen) { return seen.green() > 100 && seen.red() < 60 && seen.blue() < 60; }

// An editor whose clips play on the real player, the question opened as a
// file is opened.
class OpenedClipTest : public EditorFixture {
protected:
    bool startsWithBlankQuestion() const override { return false; }

    // A copy of one of the test clips beside the question.
    std::string clipFile(const std::string& name) const {
        const std::string path = dir.file(name);
        std::filesystem::copy_file(MV_TEST_MEDIA_DIR "/" + name, path);
        return path;
    }
    std::string redClip() const { return clipFile("red-h264.mp4"); }
    TMDIChild* open(const std::string& blocks) {
        const std::string path = dir.file("clips.mvq");
        EXPECT_EQ(writeKindFile(path, "<mvQuestion>" + std::string(questionSettings) + blocks + " </mvQuestion>"), 1);
        return MainForm->openQuestionFile(path, false);
    }
    // The middle of the clip's picture, above its control bar.
    static QPoint pictureMiddle(mvVideo* video) {
        QWidget* clip = video->device->widget();
        return {clip->width() / 2, (clip->height() - video->device->controlBarHeight()) / 2};
    }
    // The picture as the author sees it in the window, with whatever lies
    // over it.
    bool shows(mvVideo* video, bool (*colour)(QColor)) const {
        if (!video->device) return false;
        QWidget* clip = video->device->widget();
        const QPoint at = clip->mapTo(form.get(), pictureMiddle(video));
        return colour(form->grab(QRect(at, QSize(1, 1))).toImage().pixelColor(0, 0));
    }
    // What the pointer finds at the middle of the clip's picture belongs to
    // the video: its panel, its picture, or the ring of its frame.
    ::testing::AssertionResult liesOnTop(mvVideo* video) const {
        QWidget* clip = video->device->widget();
        const QPoint at = form->mapFromGlobal(clip->mapToGlobal(pictureMiddle(video)));
        QWidget* found = form->childAt(at);
        const auto within = [found](QWidget* owner) {
            return owner && (found == owner || owner->isAncestorOf(found));
        };
        if (within(video->panel) || within(video->frame)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "found " << (found ? found->metaObject()->className() : "nothing")
                                             << " " << (found ? found->objectName().toStdString() : "");
    }
};

// A page holding a red clip, and where the clip stands on it.
struct ClipPage {
    const char* name;
    std::string (*blocks)(const std::string& clip);
};

void PrintTo(const ClipPage& page, std::ostream* os) { *os << page.name; }

const ClipPage clipPages[] = {
    // The first clip of the question, crossed by a text and a shape.
    {"FirstClipCrossed",
     [](const std::string& clip) {
         return textBlock({10, 100, 400, 40}) + shapeBlock({100, 20, 30, 250}) +
                videoBlock(clip, 30, 40, "0", "Video20261214100011");
     }},
    {"ClipInAFeedbackBox",
     [](const std::string& clip) { return feedbackBlock() + videoBlock(clip, 10, 10, boxId, "Video20261214100013"); }},
};

class OpenedClipPageTest : public OpenedClipTest, public testing::WithParamInterface<ClipPage> {};

TEST_P(OpenedClipPageTest, TheClipLiesOnTopAndShowsItsFirstPicture) {
    TMDIChild* opened = open(GetParam().blocks(redClip()));
    ASSERT_NE(opened, nullptr);
    mvVideo* video = opened->videoSlots[0];
    ASSERT_NE(video, nullptr);
    ASSERT_NE(video->device, nullptr);
    EXPECT_TRUE(processUntil([this, video] { return shows(video, red); }, 60000)) << "the clip's first picture shows";
    EXPECT_TRUE(liesOnTop(video));
}

INSTANTIATE_TEST_SUITE_P(Pages, OpenedClipPageTest, testing::ValuesIn(clipPages),
                         [](const testing::TestParamInfo<ClipPage>& info) { return std::string(info.param.name); });

// Not a wait: this is the program's thread held up, as on a loaded
// machine, for longer than the player waits for it to take a picture (a
// third of a second).
void holdUpThisThread() {
    const QDeadlineTimer held(2000);
    while (!held.hasExpired()) {
    }
}

// What keeps the program's thread from the player just as a clip has
// loaded and is brought to stand at its first picture.
struct HeldLoad {
    const char* name;
    const char* clip;
    bool (*colour)(QColor);
    void (*hold)();
};

void PrintTo(const HeldLoad& load, std::ostream* os) { *os << load.name; }

// A box opened then, slow to come up (as a first showing on a loaded
// machine is), and closed by the author as soon as it shows.
void boxShown() {
    QMessageBox box(QMessageBox::Information, "Box", "Shown while a clip loads");
    WhileModal author([](QWidget* shown) { dismiss(shown); });
    holdUpThisThread();
    box.exec();
}

const HeldLoad heldLoads[] = {
    {"H264HeldUp", "red-h264.mp4", red, holdUpThisThread},
    {"WebmHeldUp", "green-vp9.webm", green, holdUpThisThread},
    {"H264UnderABox", "red-h264.mp4", red, boxShown},
    {"WebmUnderABox", "green-vp9.webm", green, boxShown},
};

class HeldLoadTest : public OpenedClipTest, public testing::WithParamInterface<HeldLoad> {};

TEST_P(HeldLoadTest, TheClipStillShowsItsFirstPictureAndStandsThere) {
    TMDIChild* opened = open(videoBlock(clipFile(GetParam().clip), 30, 40, "0", "Video20261214100021"));
    ASSERT_NE(opened, nullptr);
    mvVideo* video = opened->videoSlots[0];
    ASSERT_NE(video, nullptr);
    ASSERT_NE(video->device, nullptr);
    auto* player = video->device->widget()->findChild<QMediaPlayer*>();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->mediaStatus(), QMediaPlayer::LoadingMedia) << "the clip loaded before it could be held up";
    // Queued after the device's own, so that the hold comes once the device
    // has asked for the first picture.
    bool held = false;
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player, [&held](QMediaPlayer::MediaStatus status) {
        if (status != QMediaPlayer::LoadedMedia || std::exchange(held, true)) return;
        GetParam().hold();
    }, Qt::QueuedConnection);

    EXPECT_TRUE(processUntil([&] { return shows(video, GetParam().colour); }, 60000)) << "the first picture shows";
    EXPECT_TRUE(held);
    EXPECT_EQ(player->playbackState(), QMediaPlayer::PausedState);
    EXPECT_EQ(player->position(), 0);
}

INSTANTIATE_TEST_SUITE_P(Loads, HeldLoadTest, testing::ValuesIn(heldLoads),
                         [](const testing::TestParamInfo<HeldLoad>& info) { return std::string(info.param.name); });

}  // namespace
