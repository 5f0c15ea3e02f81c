// The feedback box: its template and how it stores, its panel and outline,
// showing and hiding it in design, its edits and their History labels, the
// objects it holds, and how marking shows it while the question is tried.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../support/FakeHost.h"
#include "../support/Patterns.h"
#include "objects/DesignFrame.h"
#include "objects/ShapeControl.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "shared/Mvutils.h"

namespace {

using Steps = std::vector<std::pair<int, std::string>>;

// Every box built from storedBox carries this id, and the feedbackCalls checks expect it after
// "place ", "release ", "delete " or "deselect ".
const std::string boxId = "Feedback202401020304051";
const std::string storedBox = std::string(mvFeedback::templateMarkup) + "<id>" + boxId +
                              "</id><FeedbackName>Well done</FeedbackName>";

// Applies setTagText once for each pair, in order, starting from storedBox; an empty list returns
// storedBox as it is.
std::string boxWith(const std::vector<std::pair<std::string, std::string>>& tags) {
    std::string markup = storedBox;
    for (const auto& [name, value] : tags) markup = setTagText(markup, name, value);
    return markup;
}

// A window that, like the question window, builds the objects whose feedback
// tag names a box on that box's panel, and releases, deletes and deselects
// them with it.
class BoxHost : public FakeHost {
public:
    // The objects the four broadcasts below walk over. The pointers are raw, so each object must
    // outlive any box call that reaches this host.
    std::vector<mvEditable*> contents;
    // Passed on as the first argument of buildOn. The marking test sets it to 1 so that the
    // objects are built as they are while the question is tried.
    int mode = 0;  // the window's play mode

    // Calls the FakeHost version first. Then every object in contents is built on the given panel
    // with the box's id, whatever its feedback tag holds.
    void placeFeedbackContents(const std::string& id, QWidget* panel) override {
        FakeHost::placeFeedbackContents(id, panel);
        for (mvEditable* object : contents) object->buildOn(mode, -1, id, panel);
    }
    // Only objects whose feedback tag equals the id lose their controls.
    // HidingTheBoxReleasesWhatItHolds checks this through a null label and a null shapeControl.
    void releaseFeedbackContents(const std::string& id) override {
        FakeHost::releaseFeedbackContents(id);
        for (mvEditable* object : contents)
            if (getTag(object->markup, "feedback") == id) object->destroyControls();
    }
    // Marks each object tagged with this id as deleted. The deletion test checks this through
    // alive being false on both the text and the shape.
    void deleteFeedbackContents(const std::string& id) override {
        FakeHost::deleteFeedbackContents(id);
        for (mvEditable* object : contents)
            if (getTag(object->markup, "feedback") == id) object->deleteObject();
    }
    // Selecting a box sends this broadcast, so objects on its panel lose their selection while the
    // box has it.
    void deselectFeedbackContents(const std::string& id) override {
        FakeHost::deselectFeedbackContents(id);
        for (mvEditable* object : contents)
            if (getTag(object->markup, "feedback") == id) object->setSelected(false);
    }
};

// Each test gets a fresh host, page and temporary folder, so files and broadcasts from one test
// never reach the next.
class FeedbackTest : public testing::Test {
protected:
    BoxHost host;
    // Records the effects asked for on the page, such as the zoom-in on a new box, in waits and
    // shown so tests can check them.
    NoWaiting effects{&host.page};
    // QTemporaryDir removes the folder and the files written by file() when the fixture is
    // destroyed.
    QTemporaryDir dir;

    FeedbackTest() { host.page.resize(640, 434); }

    // A box from stored markup, built on the page as the window's layer
    // rebuild does, and known to the host's broadcasts.
    std::unique_ptr<mvFeedback> box(const std::string& markup, bool selected = false, int mode = 0) {
        // The test owns the box through the unique_ptr, while host.objects gets only a raw
        // pointer. Each test therefore keeps the box alive for as long as the host may call it.
        auto made = std::make_unique<mvFeedback>(host, &host.page, mode, 0, markup, selected);
        // Building the controls here is what places the box's contents through the host, as the
        // place checks in the contents tests expect.
        made->buildControls(mode);
        host.objects.push_back(made.get());
        return made;
    }
    // Writes the bytes in binary mode, so they are stored exactly as given, and returns the full
    // path inside the temporary folder.
    std::string file(const std::string& name, const std::string& content) {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // A press and a release on whatever control lies under the point.
    QWidget* click(QPoint at) {
        // If no child lies under the point, nothing is sent and nullptr comes back.
        QWidget* target = host.page.childAt(at);
        if (!target) return nullptr;
        // The event is given in the hit widget's own coordinates, and its global point comes from
        // mapToGlobal on the same local point.
        const QPointF local(target->mapFrom(&host.page, at));
        QMouseEvent press(QEvent::MouseButtonPress, local, target->mapToGlobal(local), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        // The release carries NoButton as the buttons still held, as after a real release of the
        // left button.
        QMouseEvent release(QEvent::MouseButtonRelease, local, target->mapToGlobal(local), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
        // Returns the widget that took both events, so a test can check which control, panel or
        // outline had the press.
        return target;
    }
};

// ---------------------------------------------------------------------------
// A new box and what it stores

TEST_F(FeedbackTest, ANewBoxHasTheTemplateInItsOrderAndZoomsIn) {
    // The 3 becomes createdAtStep, which is checked below.
    std::unique_ptr<mvFeedback> made(mvFeedback::createNew(host, &host.page, 0, 3));
    // matchesWhole matches the whole markup against a pattern, so the id may be any run of digits
    // while every template tag must appear in this exact order.
    EXPECT_TRUE(matchesWhole(made->markup, "<FeedbackLeft>10</FeedbackLeft><FeedbackTop>100</FeedbackTop><FeedbackWidth>200</FeedbackWidth>"
                   "<FeedbackHeight>120</FeedbackHeight><FeedbackStyle>0</FeedbackStyle>"
                   "<FeedbackShow>1</FeedbackShow><FeedbackColor>0x00DCF8FF</FeedbackColor>"
                   "<FeedbackLockPosition>0</FeedbackLockPosition><FeedbackCriteria>0</FeedbackCriteria>"
                   "<FeedbackScoreMin>0</FeedbackScoreMin><FeedbackScoreMax>0</FeedbackScoreMax>"
                   "<FeedbackScoreMatch>0</FeedbackScoreMatch><FeedbackAudioAbs>0</FeedbackAudioAbs>"
                   "<FeedbackAudioRel></FeedbackAudioRel>"
                   "<id>Feedback[0-9]{14}[0-9]+</id><FeedbackName>text129</FeedbackName>"))
        << made->markup;
    EXPECT_EQ(made->createdAtStep, 3);
    EXPECT_FALSE(made->selected);
    EXPECT_TRUE(host.historySteps.empty());  // the window records the creation
    ASSERT_NE(made->panel, nullptr);
    // The rect follows the Left, Top, Width and Height tags of the template: 10, 100, 200 and 120.
    EXPECT_EQ(made->panel->geometry(), QRect(10, 100, 200, 120));
    // The stored 0x00DCF8FF gives red 0xFF, green 0xF8 and blue 0xDC, so the lowest byte is read
    // as red.
    EXPECT_EQ(made->panel->colour(), QColor(0xFF, 0xF8, 0xDC));
    EXPECT_EQ(made->panel->frameShape(), QFrame::Panel);
    EXPECT_EQ(made->panel->frameShadow(), QFrame::Raised);
    ASSERT_NE(made->frame, nullptr);
    // The outline lies one pixel outside the panel on every side: (10,100,200,120) becomes
    // (9,99,202,122).
    EXPECT_EQ(made->frame->geometry(), QRect(9, 99, 202, 122));
    // An AudioAbs of 0 leaves soundPath as "0".
    EXPECT_EQ(made->soundPath, "0");
    EXPECT_FALSE(effects.waits.empty());
    made->destroyControls();
}

TEST_F(FeedbackTest, TheBlockReadsBackAndSavesAgainByteForByte) {
    // Setting a question path lets writeMarkup store the sound relative to the question's folder,
    // as checked below.
    host.filePath = file("question.mvq", "");
    const std::string sound = file("well done.wav", "RIFF....");
    // What an author types is stored inert, as the window hands it on.
    std::unique_ptr<mvFeedback> first = box(boxWith({{"FeedbackAudioAbs", sound}}), true);
    // The name is stored in encoded form, so closing tags inside it cannot end the block early.
    // The decode below gives back the typed text.
    first->changeSetting("FeedbackName", encodeMarkupValue("Done</FeedbackName></mvFeedback></mvQuestion>"));
    first->changeSetting("FeedbackScoreMax", "2.50");

    const std::string block = first->writeMarkup();
    // "<mvFeedback>" is 12 characters long.
    ASSERT_EQ(block.substr(0, 12), "<mvFeedback>");
    // The 15 characters are the 13 of "</mvFeedback>" plus the CRLF that ends the block.
    ASSERT_EQ(block.substr(block.size() - 15), "</mvFeedback>\r\n");
    // The sound lies in the question's folder, so its relative path is the bare file name.
    EXPECT_EQ(getTagText(block, "FeedbackAudioRel"), "well done.wav");
    const std::string inner = getTag(block, "mvFeedback");
    EXPECT_EQ(inner, first->markup);
    EXPECT_EQ(decodeMarkupValue(getTag(inner, "FeedbackName")), "Done</FeedbackName></mvFeedback></mvQuestion>");

    // Built from the element's content, as the window passes it on.
    std::unique_ptr<mvFeedback> again = box(inner);
    EXPECT_EQ(again->markup, inner);  // building it changes nothing
    EXPECT_EQ(again->writeMarkup(), block);
    EXPECT_EQ(again->soundPath, sound);
    // "2.50" is kept to two places and written as "2.5".
    EXPECT_EQ(getTag(again->markup, "FeedbackScoreMax"), "2.5");
    first->destroyControls();
    again->destroyControls();
}

TEST_F(FeedbackTest, ADeletedBoxWritesNothing) {
    std::unique_ptr<mvFeedback> made = box(storedBox, true);
    // The box is selected, so it is deleted.
    made->deleteIfSelected();
    EXPECT_EQ(made->writeMarkup(), "");
}

// ---------------------------------------------------------------------------
// The panel

struct StyleCase {
    const char* style;
    QFrame::Shape shape;
    QFrame::Shadow shadow;
};

// Names each case by its style, so a failing case is easy to find in the gtest output.
void PrintTo(const StyleCase& c, std::ostream* os) { *os << "style " << c.style; }

class FeedbackStyleTest : public FeedbackTest, public testing::WithParamInterface<StyleCase> {};

TEST_P(FeedbackStyleTest, TheStyleChoosesBevelAndBorder) {
    // From a lowered bevel, so that a style left alone shows.
    std::unique_ptr<mvFeedback> made = box(boxWith({{"FeedbackStyle", "1"}}), true);
    // The box starts at style 1, a sunken panel.
    made->changeSetting("FeedbackStyle", GetParam().style);
    ASSERT_NE(made->panel, nullptr);
    EXPECT_EQ(made->panel->frameShape(), GetParam().shape);
    EXPECT_EQ(made->panel->frameShadow(), GetParam().shadow);
    made->destroyControls();
}

// Styles 0 to 3 each have their own look. Style 7 lies outside that range and expects the same
// sunken panel the box started with.
INSTANTIATE_TEST_SUITE_P(Cases, FeedbackStyleTest, testing::Values(
    StyleCase{"0", QFrame::Panel, QFrame::Raised}, StyleCase{"1", QFrame::Panel, QFrame::Sunken},
    StyleCase{"2", QFrame::Box, QFrame::Plain}, StyleCase{"3", QFrame::NoFrame, QFrame::Plain},
    StyleCase{"7", QFrame::Panel, QFrame::Sunken}));

TEST_F(FeedbackTest, AColourThatCannotBeReadKeepsThePanelsColour) {
    // clRed is taken as a named colour and gives pure red.
    std::unique_ptr<mvFeedback> made = box(boxWith({{"FeedbackColor", "clRed"}}), true);
    EXPECT_EQ(made->panel->colour(), QColor(255, 0, 0));
    // 0x0000FF00 has zero in its lowest, red, byte and 0xFF in the next, green, byte.
    made->changeSetting("FeedbackColor", "0x0000FF00");
    EXPECT_EQ(made->panel->colour(), QColor(0, 255, 0));
    // A text that cannot be read as a colour changes nothing shown, so the panel stays green.
    made->changeSetting("FeedbackColor", "greenish");
    EXPECT_EQ(made->panel->colour(), QColor(0, 255, 0));
    made->destroyControls();
}

TEST_F(FeedbackTest, ThePanelTakesTheMouseAndTheOutlinePassesItOn) {
    std::unique_ptr<mvFeedback> made = box(storedBox);
    // Inside the outline, just beside the panel's edge: the panel, not the
    // outline over it, has the press.
    EXPECT_EQ(click(QPoint(11, 101)), made->panel);
    EXPECT_TRUE(made->selected);
    // The single press on an unselected box gives one commit.
    EXPECT_EQ(host.commits, 1);
    made->destroyControls();
}

// ---------------------------------------------------------------------------
// Edits and their History labels

struct LabelCase {
    const char* tag;
    const char* value;
    const char* label;  // "" for no step
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.tag << " = " << c.value; }

class FeedbackLabelTest : public FeedbackTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(FeedbackLabelTest, OneLabelledStepPerEdit) {
    std::unique_ptr<mvFeedback> made = box(storedBox, true);
    made->changeSetting(GetParam().tag, GetParam().value);
    EXPECT_EQ(getTag(made->markup, GetParam().tag), GetParam().value);
    // An empty label means the edit must record no step; otherwise exactly one step, numbered 1,
    // with that label.
    const Steps expected = *GetParam().label ? Steps{{1, GetParam().label}} : Steps{};
    EXPECT_EQ(host.historySteps, expected);
    made->destroyControls();
}

// Left and Top share text130, and Width and Height share text131. Changing the id records a step
// labelled "undefined".
INSTANTIATE_TEST_SUITE_P(Cases, FeedbackLabelTest, testing::Values(
    LabelCase{"FeedbackLeft", "30", "text130"}, LabelCase{"FeedbackTop", "40", "text130"},
    LabelCase{"FeedbackWidth", "300", "text131"}, LabelCase{"FeedbackHeight", "90", "text131"},
    LabelCase{"FeedbackLockPosition", "1", "text132"}, LabelCase{"FeedbackColor", "clRed", "text133"},
    LabelCase{"FeedbackName", "Try again", "text134"}, LabelCase{"FeedbackStyle", "2", "text135"},
    LabelCase{"FeedbackCriteria", "3", "text136"}, LabelCase{"FeedbackAudioAbs", "/none.wav", "text137"},
    LabelCase{"FeedbackScoreMatch", "1.5", "text138"}, LabelCase{"FeedbackScoreMax", "2", "text139"},
    LabelCase{"FeedbackScoreMin", "-1", "text140"},
    // Showing and hiding the box is how the author reaches it, not an edit.
    LabelCase{"FeedbackShow", "0", ""},
    LabelCase{"id", "Feedback2", "undefined"}));

TEST_F(FeedbackTest, ScoresAreStoredAsHundredthsEvenWhenTheBoxLackedThem) {
    // Starts from a box with no FeedbackScoreMax tag at all.
    std::unique_ptr<mvFeedback> made = box(removeTag(storedBox, "FeedbackScoreMax"), true);
    // The tag is added even though the box lacked it, and "1.50" is stored as "1.5".
    made->changeSetting("FeedbackScoreMax", "1.50");
    EXPECT_EQ(getTag(made->markup, "FeedbackScoreMax"), "1.5");
    // "abc" cannot be read as a number and is stored as 0.
    made->changeSetting("FeedbackScoreMin", "abc");
    EXPECT_EQ(getTag(made->markup, "FeedbackScoreMin"), "0");  // it was "0": no step
    // Only the ScoreMax edit recorded a step, numbered 1 with label text139.
    EXPECT_EQ(host.historySteps, (Steps{{1, "text139"}}));
    made->destroyControls();
}

TEST_F(FeedbackTest, OnlyASelectedBoxTakesAnEditAndNeverAddsATag) {
    std::unique_ptr<mvFeedback> made = box(storedBox);
    // The box is not selected, so both edits are ignored, the score edit included.
    made->changeSetting("FeedbackLeft", "50");
    made->changeSetting("FeedbackScoreMax", "3");
    EXPECT_EQ(made->markup, storedBox);
    made->setSelected(true);
    // ShapeLeft is not one of the box's tags, so even a selected box adds nothing.
    made->changeSetting("ShapeLeft", "50");
    EXPECT_EQ(made->markup, storedBox);
    EXPECT_TRUE(host.historySteps.empty());
    made->destroyControls();
}

TEST_F(FeedbackTest, PositionAndSizeEditsMoveThePanelAndItsOutline) {
    std::unique_ptr<mvFeedback> made = box(storedBox, true);
    // Left 30 and Height 60 give a panel of (30,100,200,60) and an outline of (29,99,202,62).
    made->changeSetting("FeedbackLeft", "30");
    made->changeSetting("FeedbackHeight", "60");
    EXPECT_EQ(made->panel->geometry(), QRect(30, 100, 200, 60));
    EXPECT_EQ(made->frame->geometry(), QRect(29, 99, 202, 62));
    // The lock value is read into locked, which arrowMove and the mouse gestures test.
    made->changeSetting("FeedbackLockPosition", "1");
    EXPECT_EQ(made->locked, 1);
    made->destroyControls();
}

TEST_F(FeedbackTest, NamingOrGivingASoundRefreshesTheFeedbackList) {
    const std::string sound = file("yes.wav", "RIFF....");
    std::unique_ptr<mvFeedback> made = box(storedBox, true);
    const int before = host.feedbackListRefreshes;
    // A rename refreshes the feedback list once, and a new sound refreshes it once more.
    made->changeSetting("FeedbackName", "Try again");
    EXPECT_EQ(host.feedbackListRefreshes, before + 1);
    made->changeSetting("FeedbackAudioAbs", sound);
    EXPECT_EQ(host.feedbackListRefreshes, before + 2);
    EXPECT_EQ(made->soundPath, sound);
    // After the sound edit, the host holds the box's current markup.
    EXPECT_EQ(host.loadedMarkup, made->markup);
    // Designing plays nothing.
    EXPECT_TRUE(host.sounds.empty());
    made->destroyControls();
}

// ---------------------------------------------------------------------------
// Mouse, keys and selection

TEST_F(FeedbackTest, AMoveAndAResizeByTheMouseHaveTheirOwnLabels) {
    // The box starts unselected, so the press on it also selects it.
    std::unique_ptr<mvFeedback> made = box(storedBox);
    made->frameMouseDown(Qt::LeftButton, false, 50, 50);
    // A drag from (50,50) to (60,70) moves the panel by (10,20), from (10,100) to (20,120), and
    // the outline with it.
    made->frameMouseMove(false, 60, 70);
    EXPECT_EQ(made->panel->pos(), QPoint(20, 120));
    EXPECT_EQ(made->frame->pos(), QPoint(19, 119));
    made->frameMouseUp();

    // Syncs the host's History position, so the resize is recorded as step 2.
    host.syncHistoryPosition();
    // With the panel now at x 20 and 200 wide, the point 195 lies within the right edge's grip.
    made->frameMouseDown(Qt::LeftButton, false, 195, 50);  // the right edge
    // Dragging to x 150 leaves a width of 150. The height stays 120, and the outline stays two
    // pixels larger each way.
    made->frameMouseMove(false, 150, 50);
    // Panel and outline follow the gesture at once.
    EXPECT_EQ(made->panel->size(), QSize(150, 120));
    EXPECT_EQ(made->frame->size(), QSize(152, 122));
    made->frameMouseUp();

    // The move is recorded as step 1 with text142, and the resize as step 2 with text141. Each
    // step is stored only on mouse up.
    EXPECT_EQ(host.historySteps, (Steps{{1, "text142"}, {2, "text141"}}));
    EXPECT_EQ(getTag(made->markup, "FeedbackLeft"), "20");
    EXPECT_EQ(getTag(made->markup, "FeedbackWidth"), "150");
    made->destroyControls();
}

TEST_F(FeedbackTest, ArrowKeysMoveThePanelAndTheReleaseStoresIt) {
    std::unique_ptr<mvFeedback> made = box(storedBox, true);
    // Each arrow moves the panel one pixel, so (10,100) becomes (11,99).
    made->arrowMove("arrowRight");
    made->arrowMove("arrowUp");
    EXPECT_EQ(made->panel->pos(), QPoint(11, 99));
    EXPECT_EQ(made->frame->pos(), QPoint(10, 98));
    // While the keys are down, only the inspector shows the new top.
    EXPECT_EQ(host.shownValues["FeedbackTop"], 99);
    // The "arrowRight" setting stands for the key's release. It writes the position into the
    // markup as one step labelled text130.
    made->changeSetting("arrowRight", "");
    EXPECT_EQ(getTag(made->markup, "FeedbackLeft"), "11");
    EXPECT_EQ(host.historySteps, (Steps{{1, "text130"}}));
    made->destroyControls();
}

TEST_F(FeedbackTest, ALockedBoxRefusesToMove) {
    std::unique_ptr<mvFeedback> made = box(boxWith({{"FeedbackLockPosition", "1"}}), true);
    // A locked box stays put, loses its selection and warns with lock1.
    made->arrowMove("arrowLeft");
    EXPECT_EQ(made->panel->pos(), QPoint(10, 100));
    EXPECT_FALSE(made->selected);
    EXPECT_EQ(host.warnings, std::vector<std::string>{"lock1"});
    made->destroyControls();
}

TEST_F(FeedbackTest, SelectingTheBoxDeselectsWhatItHoldsAndMarksItsRowInTheList) {
    std::unique_ptr<mvFeedback> made = box(storedBox);
    const int before = host.feedbackListRefreshes;
    host.feedbackCalls.clear();
    // A press and release on an unselected box selects it through the mouse path.
    made->frameMouseDown(Qt::LeftButton, false, 50, 50);
    made->frameMouseUp();
    EXPECT_TRUE(made->selected);
    EXPECT_EQ(made->frame->penColour(), QColor(Qt::red));
    // Selecting the box deselects what it holds, through the host's broadcast for its id.
    EXPECT_EQ(host.feedbackCalls, std::vector<std::string>{"deselect " + boxId});
    EXPECT_GT(host.feedbackListRefreshes, before);
    EXPECT_EQ(host.inspector.front(), "clear y");  // deselectAll
    EXPECT_NE(std::find(host.inspector.begin(), host.inspector.end(), "show y"), host.inspector.end());
    made->destroyControls();
}

// The band is a selection rectangle dragged over the page.
TEST_F(FeedbackTest, TheBandCatchesOnlyAShownBox) {
    std::unique_ptr<mvFeedback> shown = box(storedBox);
    std::unique_ptr<mvFeedback> hidden = box(boxWith({{"FeedbackShow", "0"}}));
    // The rect (0,0,20,110) overlaps the panel, which starts at (10,100). The hidden box has the
    // same bounds but is never caught.
    for (mvFeedback* one : {shown.get(), hidden.get()}) one->selectIfInRect(0, 0, 20, 110);
    EXPECT_TRUE(shown->selected);
    EXPECT_FALSE(hidden->selected);
    shown->destroyControls();
}

// ---------------------------------------------------------------------------
// Shown and hidden in design

TEST_F(FeedbackTest, AHiddenBoxHasNoControlsButItsPageFollowsItsSelection) {
    // A box stored as hidden builds no panel or outline, and it releases its contents at build
    // time.
    std::unique_ptr<mvFeedback> made = box(boxWith({{"FeedbackShow", "0"}}));
    EXPECT_EQ(made->panel, nullptr);
    EXPECT_EQ(made->frame, nullptr);
    EXPECT_EQ(host.feedbackCalls, std::vector<std::string>{"release " + boxId});
    made->setSelected(true);  // picked in the feedback list
    EXPECT_TRUE(made->selected);
    // A hidden box can still be selected from the list, and the inspector shows and loads it.
    EXPECT_EQ(host.inspector, (std::vector<std::string>{"show y", "load y"}));
    made->setSelected(false);
    EXPECT_EQ(host.inspector.back(), "clear y");
}

TEST_F(FeedbackTest, HidingAndShowingAgainKeepsTheBoxSelectedAndRecordsNoStep) {
    std::unique_ptr<mvFeedback> made = box(storedBox, true);
    // Hiding a selected box removes its controls but keeps its selection.
    made->changeSetting("FeedbackShow", "0");
    EXPECT_EQ(made->panel, nullptr);
    EXPECT_EQ(made->frame, nullptr);
    EXPECT_TRUE(made->selected);
    made->changeSetting("FeedbackShow", "1");
    ASSERT_NE(made->panel, nullptr);
    // When it is rebuilt, the outline is drawn red again because the box is still selected.
    EXPECT_EQ(made->frame->penColour(), QColor(Qt::red));
    EXPECT_EQ(host.inspector.back(), "show y");
    EXPECT_TRUE(host.historySteps.empty());
    made->destroyControls();
}

TEST_F(FeedbackTest, UndoKeepsAShowChangeUntilItGoesBackPastIt) {
    std::unique_ptr<mvFeedback> made = box(storedBox, true);
    made->changeSetting("FeedbackName", "One");     // step 1
    host.syncHistoryPosition();
    made->changeSetting("FeedbackShow", "0");       // no step
    made->changeSetting("FeedbackName", "Two");     // step 2
    host.syncHistoryPosition();
    ASSERT_EQ(host.position, 2);

    // After each gotoStep the test sets currentStep itself, as the window does after moving every
    // object.
    made->gotoStep(1);
    made->currentStep = 1;
    EXPECT_EQ(getTag(made->markup, "FeedbackName"), "One");
    // At step 1 the name is "One", and the hiding, which came after step 1 but recorded no step,
    // is kept.
    EXPECT_EQ(getTag(made->markup, "FeedbackShow"), "0");
    made->gotoStep(0);
    made->currentStep = 0;
    // Going back to step 0, before the hiding, shows the box again.
    EXPECT_EQ(getTag(made->markup, "FeedbackShow"), "1");
    made->destroyControls();
}

// ---------------------------------------------------------------------------
// The objects a box holds

class FeedbackContentsTest : public FeedbackTest {
protected:
    std::unique_ptr<mvText> text;
    std::unique_ptr<mvShape> shape;

    // Both objects are made without a parent widget and carry the box's id in their feedback tag.
    // The box's place broadcast then builds them on its panel.
    FeedbackContentsTest() {
        text = std::make_unique<mvText>(
            host, nullptr, 0, 0,
            setTag(mvText::templateMarkup("Well done!") + "<id>Text1</id><textName>T</textName>", "feedback", boxId),
            false);
        shape = std::make_unique<mvShape>(
            host, nullptr, 0, 0,
            setTag(setTag(setTag(std::string(mvShape::templateMarkup) + "<id>Shape1</id><ShapeName>S</ShapeName>",
                                 "feedback", boxId),
                          "ShapeTop", "40"),
                   "ShapeHeight", "20"),
            false);
        // Hands both objects to BoxHost, so the broadcasts for boxId reach them.
        host.contents = {text.get(), shape.get()};
    }
    // Their controls were built on the box's panel through the host, so they are destroyed here
    // before the objects go.
    ~FeedbackContentsTest() override {
        text->destroyControls();
        shape->destroyControls();
    }
};

TEST_F(FeedbackContentsTest, TheBoxBuildsItsTextAndShapeOnItsPanelAndTheyMoveWithIt) {
    std::unique_ptr<mvFeedback> made = box(storedBox);
    // Building the box sends a single place broadcast for its id.
    EXPECT_EQ(host.feedbackCalls, std::vector<std::string>{"place " + boxId});
    ASSERT_NE(text->label, nullptr);
    ASSERT_NE(shape->shapeControl, nullptr);
    EXPECT_EQ(text->label->parentWidget(), made->panel);
    EXPECT_EQ(shape->shapeControl->parentWidget(), made->panel);
    // The shape's stored top of 40 below the panel's top of 100 puts it at y 140 on the page.
    EXPECT_EQ(shape->shapeControl->mapTo(&host.page, QPoint(0, 0)), QPoint(20, 140));

    // Dragging the box by (10,20) carries the shape with its panel, from (20,140) to (30,160).
    made->frameMouseDown(Qt::LeftButton, false, 150, 5);
    made->frameMouseMove(false, 160, 25);
    made->frameMouseUp();
    EXPECT_EQ(shape->shapeControl->mapTo(&host.page, QPoint(0, 0)), QPoint(30, 160));

    // A press on the text inside reaches the text, not the box.
    EXPECT_EQ(click(text->label->mapTo(&host.page, QPoint(20, 20))), text->frame);
    EXPECT_TRUE(text->selected);
}

TEST_F(FeedbackContentsTest, DeletingTheBoxDeletesWhatItHoldsAndUndoBringsAllBack) {
    std::unique_ptr<mvFeedback> made = box(storedBox, true);
    host.objects.push_back(text.get());
    host.objects.push_back(shape.get());
    // The window recorded the deletion as step 1, and the sync makes that the current position.
    host.position = 1;  // the window recorded the deletion
    host.syncHistoryPosition();
    host.feedbackCalls.clear();

    made->deleteIfSelected();
    EXPECT_FALSE(made->alive);
    EXPECT_EQ(made->panel, nullptr);
    // The contents are first released and then deleted, in that order, both for boxId.
    EXPECT_EQ(host.feedbackCalls, (std::vector<std::string>{"release " + boxId, "delete " + boxId}));
    EXPECT_FALSE(text->alive);
    EXPECT_FALSE(shape->alive);
    EXPECT_EQ(text->label, nullptr);

    // Undo: every object reaches step 0, then the window builds the page.
    for (mvEditable* object : host.objects) object->gotoStep(0);
    made->currentStep = 0;
    // The box is built first. Its place broadcast then builds the revived text on the new panel.
    made->buildControls(0);
    ASSERT_NE(made->panel, nullptr);
    EXPECT_EQ(made->panel->parentWidget(), &host.page);
    ASSERT_NE(text->label, nullptr);
    EXPECT_EQ(text->label->parentWidget(), made->panel);
}

TEST_F(FeedbackContentsTest, HidingTheBoxReleasesWhatItHolds) {
    std::unique_ptr<mvFeedback> made = box(storedBox, true);
    // Hiding also sends release, so the text's label and the shape's control are gone.
    made->changeSetting("FeedbackShow", "0");
    EXPECT_EQ(host.feedbackCalls.back(), "release " + boxId);
    EXPECT_EQ(text->label, nullptr);
    EXPECT_EQ(shape->shapeControl, nullptr);
}

// ---------------------------------------------------------------------------
// While the question is tried

TEST_F(FeedbackContentsTest, MarkingShowsAMatchingBoxWithItsSoundAndObjectsAndResetHidesIt) {
    // Contents built during this test are built in play mode.
    host.mode = 1;
    const std::string sound = file("cheer.wav", "RIFF....");
    // Hidden in design: that does not matter while the question is tried.
    std::unique_ptr<mvFeedback> made =
        box(boxWith({{"FeedbackAudioAbs", sound}, {"FeedbackShow", "0"}, {"FeedbackCriteria", "2"},
                     {"FeedbackScoreMatch", "1.5"}}),
            false, 1);
    // The box is destroyed so it starts hidden, as every box does when the question is tried.
    made->destroyControls();  // the window hides every box for play
    // Clearing both lists leaves only what the marking causes to be checked.
    host.sounds.clear();
    host.feedbackCalls.clear();

    // With criteria 2 and a stored match of 1.5, a first argument of 100 does not show the box,
    // while 150 does.
    EXPECT_FALSE(made->showIfCriteriaMet(100, 0, 300, false, false, false));
    EXPECT_EQ(made->panel, nullptr);
    EXPECT_TRUE(made->showIfCriteriaMet(150, 0, 300, false, false, false));
    ASSERT_NE(made->panel, nullptr);
    // While the question is tried, neither the box nor its text has a design outline.
    EXPECT_EQ(made->frame, nullptr);
    // Showing the box plays its sound once and places its contents.
    EXPECT_EQ(host.sounds, std::vector<std::string>{sound});
    EXPECT_EQ(host.feedbackCalls, std::vector<std::string>{"place " + boxId});
    ASSERT_NE(text->label, nullptr);
    EXPECT_EQ(text->frame, nullptr);

    // A press on a shown box does nothing while the question is tried.
    EXPECT_EQ(click(QPoint(200, 210)), made->panel);
    EXPECT_FALSE(made->selected);

    // Reset hides the box and releases its contents again.
    made->destroyControls();  // Reset
    EXPECT_EQ(made->panel, nullptr);
    EXPECT_EQ(text->label, nullptr);
    EXPECT_EQ(host.feedbackCalls.back(), "release " + boxId);
}

TEST_F(FeedbackTest, ASoundFoundOnlyBesideTheQuestionIsPlayedAndAnUnfitOneIsNot) {
    // The question's path gives the folder in which the relative sound path is looked for.
    host.filePath = file("q.mvq", "");
    file("cheer.wav", "RIFF....");
    const std::string unfit = file("bad.wav", "JUNK....");
    std::unique_ptr<mvFeedback> moved =
        box(boxWith({{"FeedbackAudioAbs", "/gone/cheer.wav"}, {"FeedbackAudioRel", "cheer.wav"}}), false, 1);
    // The absolute path is rewritten to the file found beside the question.
    EXPECT_EQ(getTagText(moved->markup, "FeedbackAudioAbs"), folderOfPath(host.filePath) + "cheer.wav");
    std::unique_ptr<mvFeedback> bad = box(boxWith({{"FeedbackAudioAbs", unfit}}), false, 1);
    // bad.wav differs from cheer.wav only in its content, yet it leaves soundPath at "0".
    EXPECT_EQ(bad->soundPath, "0");
    // Building a shown box in play mode plays its sound. Only the relocated file was played.
    EXPECT_EQ(host.sounds, std::vector<std::string>{folderOfPath(host.filePath) + "cheer.wav"});
    moved->destroyControls();
    bad->destroyControls();
}

TEST_F(FeedbackTest, ADeletedBoxIsNeverShownAndNeverKeepsAnotherHidden) {
    std::unique_ptr<mvFeedback> gone = box(storedBox, true);
    std::unique_ptr<mvFeedback> kept = box(boxWith({{"id", "Feedback2"}}));
    gone->deleteIfSelected();
    for (mvFeedback* one : {gone.get(), kept.get()}) {
        // Sets the play mode directly and hides each box, as the window does before marking.
        one->playMode = 1;
        one->destroyControls();
    }

    // Even a full score of 300 out of 300 does not show a deleted box.
    EXPECT_FALSE(gone->showIfCriteriaMet(300, 0, 300, false, false, false));
    // The null slot is skipped. The deleted box ahead of kept does not stop kept from showing.
    mvFeedback* const boxSlots[] = {gone.get(), nullptr, kept.get()};
    showMarkedFeedback(boxSlots, {300, 0, 300}, false);
    EXPECT_EQ(gone->panel, nullptr);
    EXPECT_NE(kept->panel, nullptr);
    kept->destroyControls();
}

TEST_F(FeedbackTest, MarkingHidesTheBoxesShownBeforeAndPlaysTheChosenInSlotOrder) {
    const std::string first = file("first.wav", "RIFF....");
    const std::string second = file("second.wav", "RIFF....");
    std::unique_ptr<mvFeedback> top = box(boxWith({{"FeedbackAudioAbs", first}, {"FeedbackCriteria", "0"}}), false, 1);
    std::unique_ptr<mvFeedback> always =
        box(boxWith({{"id", "Feedback2"}, {"FeedbackAudioAbs", second}, {"FeedbackCriteria", "5"}}), false, 1);
    std::unique_ptr<mvFeedback> lastResort = box(boxWith({{"id", "Feedback3"}, {"FeedbackCriteria", "4"}}), false, 1);
    mvFeedback* const boxSlots[] = {top.get(), always.get(), lastResort.get()};
    host.sounds.clear();

    // At 300 out of 300, the boxes with criteria 0 and 5 are shown while the criteria 4 box stays
    // hidden. Their sounds play in slot order.
    showMarkedFeedback(boxSlots, {300, 0, 300}, false);
    EXPECT_NE(top->panel, nullptr);
    EXPECT_NE(always->panel, nullptr);
    EXPECT_EQ(lastResort->panel, nullptr);
    EXPECT_EQ(host.sounds, (std::vector<std::string>{first, second}));

    // At 100 out of 300, the criteria 0 box is hidden again, while the criteria 5 box stays shown.
    showMarkedFeedback(boxSlots, {100, 0, 300}, false);
    EXPECT_EQ(top->panel, nullptr);
    EXPECT_NE(always->panel, nullptr);
    for (mvFeedback* one : boxSlots) one->destroyControls();
}

}  // namespace
