/*
 * Exercises the question objects through their public members: the undo snapshot ring of mvObject,
 * the lock setting of the editable kinds, id making, the highlight animations, picture loading
 * with its fallback path, and the background's placement, painting, settings and saved block. Each
 * test builds objects against a FakeHost, which plays the window: it answers id queries and
 * collects history steps, warnings and shown pages for the checks. Fixtures writes real picture
 * and byte files into a temporary folder so the loaders read from disk. Parameterised suites list
 * their cases as tables, and each case type has a PrintTo so failures show the case name.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../support/FakeHost.h"
#include "../support/Patterns.h"
#include "objects/DesignFrame.h"
#include "objects/Mvbackground.h"
#include "objects/Mvobject.h"
#include "objects/Mvpicture.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "objects/QuestionHost.h"
#include "shared/Mvutils.h"

// Named: the program's files are compiled as one, and each keeps its own helpers.
namespace objects_test {

// A folder of fixture files for one test.
class Fixtures {
public:
    // A temporary folder can fail to be made; the check records that as a failure, but the test
    // goes on and its later file checks fail too.
    Fixtures() { EXPECT_TRUE(dir.isValid()); }
    // The trailing slash lets the result serve directly as the base folder that
    // loadPictureWithFallback joins to a relative path.
    std::string folder() const { return dir.path().toStdString() + "/"; }
    std::string path(const std::string& relative) const { return dir.filePath(QString::fromStdString(relative)).toStdString(); }
    // Parent folders are made first so that nested names such as "moved/pics/bg.bmp" can be saved,
    // since QImage::save does not make folders. The picture is one solid colour in the given
    // format, and its full path is returned.
    std::string picture(const std::string& relative, int w, int h, const char* format, QColor colour = Qt::red) const {
        QDir().mkpath(QString::fromStdString(folderOfPath(path(relative))));
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(colour);
        EXPECT_TRUE(picture.save(QString::fromStdString(path(relative)), format));
        return path(relative);
    }
    // Binary mode keeps the content byte for byte. It is used for files that must exist on disk
    // but fail to decode.
    std::string bytes(const std::string& relative, const std::string& content) const {
        std::ofstream(path(relative), std::ios::binary) << content;
        return path(relative);
    }

private:
    // QTemporaryDir deletes the folder and everything in it when the Fixtures object goes, so each
    // test starts without files left by another.
    QTemporaryDir dir;
};

// Copies the fixed array into a vector so that a whole ring can be compared in one EXPECT_EQ and
// printed when it differs.
std::vector<int> ringSteps(const mvObject& object) { return {std::begin(object.undoSteps), std::end(object.undoSteps)}; }

// ---------------------------------------------------------------------------
// Snapshot ring

struct SnapshotCase {
    const char* name;
    std::vector<std::pair<int, int>> filled;  // slot, step
    // The object's step when saveSnapshot is called.
    int currentStep;
    // The slot that saveSnapshot must write, or must keep when it already holds the current step.
    int expectedSlot;
    // What the slot holds afterwards: the markup now, or "old<slot>" when
    // it already held the state of the current step and keeps it.
    std::string expectedText = "<a>now</a>";
};

// Without this, gtest prints the case as raw bytes in failure messages and test names.
void PrintTo(const SnapshotCase& c, std::ostream* os) { *os << c.name; }

// All 25 slots holding `step`, except the listed slots.
std::vector<std::pair<int, int>> fullRing(int step, const std::vector<std::pair<int, int>>& except) {
    // Every slot first gets `step`, then the listed slots are overwritten; fullRing(20, {{0, 15}})
    // gives slot 0 step 15 and slots 1 to 24 step 20. Listed slots must be below ringSize.
    std::vector<std::pair<int, int>> ring;
    for (int slot = 0; slot < mvObject::ringSize; ++slot) ring.emplace_back(slot, step);
    for (const auto& [slot, other] : except) ring[slot].second = other;
    return ring;
}

class SaveSnapshotTest : public testing::TestWithParam<SnapshotCase> {};

// Each filled slot is tagged with the text "old<slot>", so the checks can tell whether the chosen
// slot was overwritten or kept.
TEST_P(SaveSnapshotTest, PicksTheSlot) {
    const auto& c = GetParam();
    mvObject object;
    for (const auto& [slot, step] : c.filled) {
        object.undoSteps[slot] = step;
        object.undoTexts[slot] = "old" + std::to_string(slot);
    }
    object.currentStep = c.currentStep;
    object.markup = "<a>now</a>";
    object.saveSnapshot();

    // In every case the step after the snapshot is the current step plus one, for example 3 gives
    // 4.
    EXPECT_EQ(object.snapshotStep, c.currentStep + 1);
    EXPECT_EQ(object.undoSteps[c.expectedSlot], c.currentStep);
    EXPECT_EQ(object.undoTexts[c.expectedSlot], c.expectedText);
    // Only the slots the case filled are compared; the expected slot may change.
    for (const auto& [slot, step] : c.filled) {  // nothing else is touched
        if (slot != c.expectedSlot) {
            EXPECT_EQ(object.undoSteps[slot], step) << "slot " << slot;
        }
    }
}

// Traces: EmptySlotsAreTheOldest holds steps 2 and 1 in slots 0 and 1, so the empty slot 2 beats
// step 1. With steps 3 in slots 4 and 5 the lower slot 4 is kept unchanged. In the full ring, slot
// 7 (step 10) is the lowest and is overwritten. Equal lowest steps in slots 3 and 9 go to slot 3.
// When every slot is above the current step 10 and none equals it, slot 24 is used.
INSTANTIATE_TEST_SUITE_P(Cases, SaveSnapshotTest, testing::Values(
    SnapshotCase{"EmptyRing", {}, 3, 0},
    SnapshotCase{"EmptySlotsAreTheOldest", {{0, 2}, {1, 1}}, 3, 2},
    SnapshotCase{"SlotOfTheCurrentStepKeepsTheFirstSnapshot", {{0, 1}, {4, 3}, {5, 3}, {6, 2}}, 3, 4, "old4"},
    SnapshotCase{"FullRingOverwritesTheOldest", fullRing(20, {{0, 15}, {7, 10}, {9, 30}}), 25, 7},
    SnapshotCase{"EqualOldestTakesTheLowestSlot", fullRing(8, {{3, 1}, {9, 1}}), 10, 3},
    SnapshotCase{"AllAtOrAboveAndNoneEqualTakesSlot24", fullRing(12, {{0, 11}}), 10, 24}));

// Twenty-six saves into twenty-five slots: only step 0, the oldest, is pushed out, and every
// slot's text still matches its own step.
TEST(SnapshotRing, TwentySixSnapshotsKeepTheNewestTwentyFive) {
    mvObject object;
    for (int step = 0; step <= 25; ++step) {
        object.currentStep = step;
        object.markup = "m" + std::to_string(step);
        object.saveSnapshot();
    }
    // A multiset is used because the slot each step ends up in depends on the eviction order; only
    // the set of steps is checked.
    std::multiset<int> steps(std::begin(object.undoSteps), std::end(object.undoSteps));
    std::multiset<int> expected;
    for (int step = 1; step <= 25; ++step) expected.insert(step);
    EXPECT_EQ(steps, expected);
    for (int slot = 0; slot < mvObject::ringSize; ++slot)
        EXPECT_EQ(object.undoTexts[slot], "m" + std::to_string(object.undoSteps[slot]));
}

// The second save in step 4 finds a slot for step 4 already filled and keeps it, so undoing step 4
// brings back the state before the first change, not the one between the two changes.
TEST(SnapshotRing, TwoChangesInOneStepUndoToTheStateBeforeTheFirst) {
    mvObject object;
    object.createdAtStep = 0;
    object.currentStep = 4;
    object.markup = "<v>before</v>";
    object.saveSnapshot();
    object.markup = "<v>between</v>";
    object.saveSnapshot();  // the same step: the window has not moved on
    object.markup = "<v>after</v>";
    EXPECT_EQ(object.snapshotStep, 5);

    // gotoStepBase does not advance currentStep here, so the test sets it as the window would
    // before each move.
    object.currentStep = 5;
    ASSERT_TRUE(object.gotoStepBase(4));
    EXPECT_EQ(object.markup, "<v>before</v>");
    object.currentStep = 4;
    // Going forward again yields "after", which is the markup at the moment of the undo, swapped
    // into the ring by the first move.
    ASSERT_TRUE(object.gotoStepBase(5));
    EXPECT_EQ(object.markup, "<v>after</v>");
}

struct TruncateCase {
    const char* name;
    // Runs the case on an mvBackground instead of a plain mvObject.
    bool background;
    // Whether the object is selected when the redo steps are dropped.
    bool selected;
    std::vector<int> kept;  // ring steps left, slot by slot from slot 0
};

void PrintTo(const TruncateCase& c, std::ostream* os) { *os << c.name; }

class TruncateRedoTest : public testing::TestWithParam<TruncateCase> {};

// Slots 0 to 3 hold steps 2 to 5, and the current step is 3. Steps after the current one are given
// up. The slot of step 3 survives only for a selected object or a background. Emptied slots must
// hold -1 with empty text, and the pending deletion is cleared.
TEST_P(TruncateRedoTest, DropsTheStepsGivenUp) {
    const auto& c = GetParam();
    FakeHost host;
    mvBackground background(host, 0);
    mvObject plain;
    // The base reference lets the same checks run on both objects.
    mvObject& object = c.background ? static_cast<mvObject&>(background) : plain;
    const int steps[] = {2, 3, 4, 5};
    for (int i = 0; i < 4; ++i) {
        object.undoSteps[i] = steps[i];
        object.undoTexts[i] = "t" + std::to_string(steps[i]);
    }
    object.createdAtStep = 0;
    object.currentStep = 3;
    object.selected = c.selected;
    // Step 4 is after the current step 3, so the deletion lies in the redo part that truncateRedo
    // gives up.
    object.deletedAtStep = 4;  // an undone deletion

    // The call goes through the concrete variable, so the background case reaches mvBackground's
    // own truncateRedo.
    if (c.background)
        background.truncateRedo();
    else
        plain.truncateRedo();

    std::vector<int> kept = c.kept;
    // Slots the case does not keep are expected to read -1.
    kept.resize(mvObject::ringSize, -1);
    EXPECT_EQ(ringSteps(object), kept);
    for (int slot = 0; slot < mvObject::ringSize; ++slot) {
        if (object.undoSteps[slot] < 0) {
            EXPECT_EQ(object.undoTexts[slot], "");
        }
    }
    EXPECT_EQ(object.deletedAtStep, mvObject::neverDeleted);
    EXPECT_FALSE(object.abandoned());
}

INSTANTIATE_TEST_SUITE_P(Cases, TruncateRedoTest, testing::Values(
    TruncateCase{"SelectedKeepsItsCurrentStepSlot", false, true, {2, 3}},
    TruncateCase{"UnselectedDropsIt", false, false, {2}},
    TruncateCase{"BackgroundKeepsItsCurrentStepSlot", true, false, {2, 3}}));

// Here the deletion step 3 is at or before the current step 4, so it stays part of the history and
// the object is not abandoned.
TEST(SnapshotRing, TruncateRedoKeepsTheDeletionStepOfADeletedObject) {
    mvObject object;
    object.createdAtStep = 1;
    object.alive = false;
    object.deletedAtStep = 3;
    object.currentStep = 4;
    object.truncateRedo();
    EXPECT_EQ(object.deletedAtStep, 3);
    EXPECT_FALSE(object.abandoned());
}

struct GotoCase {
    const char* name;
    // Step passed to gotoStepBase.
    int target;
    // Whether the object exists at that step; the result, alive and the selection are all expected
    // to follow it.
    bool exists;
    const char* markup;  // after the move
};

void PrintTo(const GotoCase& c, std::ostream* os) { *os << c.name; }

class GotoStepTest : public testing::TestWithParam<GotoCase> {};

// The object lives from step 3 up to its deletion at 8, sits at step 6, and has one snapshot for
// step 5 in slot 2. For a step where it does not exist, the object is also deselected and its
// markup is left as it was.
TEST_P(GotoStepTest, FindsTheStateOfTheStep) {
    const auto& c = GetParam();
    mvObject object;
    object.createdAtStep = 3;
    object.deletedAtStep = 8;
    object.currentStep = 6;
    object.selected = true;
    object.markup = "<v>6</v>";
    object.undoSteps[2] = 5;
    object.undoTexts[2] = "<v>5</v>";

    EXPECT_EQ(object.gotoStepBase(c.target), c.exists);
    EXPECT_EQ(object.alive, c.exists);
    if (!c.exists) {
        EXPECT_FALSE(object.selected);
    }
    EXPECT_EQ(object.markup, c.markup);
}

// Step 8 itself counts as deleted, and step 3 has no snapshot, so the present markup stands. Only
// step 5 changes the markup.
INSTANTIATE_TEST_SUITE_P(Cases, GotoStepTest, testing::Values(
    GotoCase{"BeforeCreation", 2, false, "<v>6</v>"},
    GotoCase{"AtTheDeletionStep", 8, false, "<v>6</v>"},
    GotoCase{"AtCreation", 3, true, "<v>6</v>"},          // no slot: the markup stands
    GotoCase{"StepWithASnapshot", 5, true, "<v>5</v>"}));

// Moving to step 5 puts step 6's markup into slot 2 under step 6. Moving back to 6 swaps it out
// again, leaving slot 2 with step 5 as at the start.
TEST(SnapshotRing, GotoStepSwapsSoTheStepLeftCanBeReached) {
    mvObject object;
    object.createdAtStep = 0;
    object.currentStep = 6;
    object.markup = "<v>6</v>";
    object.undoSteps[2] = 5;
    object.undoTexts[2] = "<v>5</v>";

    ASSERT_TRUE(object.gotoStepBase(5));
    EXPECT_EQ(object.undoSteps[2], 6);
    EXPECT_EQ(object.undoTexts[2], "<v>6</v>");
    object.currentStep = 5;
    ASSERT_TRUE(object.gotoStepBase(6));
    EXPECT_EQ(object.markup, "<v>6</v>");
    EXPECT_EQ(object.undoSteps[2], 5);
}

// Undoing the creation and then truncating at step 4 marks the object abandoned, because it was
// created at 5, after the step being recorded. The new step 5 is a different command, so the
// object must stay gone there and at 6.
TEST(SnapshotRing, AnObjectWhoseCreationWasUndoneNeverReturnsAfterANewStep) {
    mvObject object;
    object.createdAtStep = 5;
    object.currentStep = 5;
    // Undo the creation, then record another command at the same step number.
    ASSERT_FALSE(object.gotoStepBase(4));
    object.currentStep = 4;
    object.truncateRedo();
    EXPECT_TRUE(object.abandoned());
    object.currentStep = 5;
    EXPECT_FALSE(object.gotoStepBase(5));
    EXPECT_FALSE(object.gotoStepBase(6));
    EXPECT_FALSE(object.alive);

    // An object made at the step being recorded stays.
    mvObject fresh;
    fresh.createdAtStep = 4;
    fresh.currentStep = 4;
    fresh.truncateRedo();
    EXPECT_FALSE(fresh.abandoned());
}

// ---------------------------------------------------------------------------
// Undo in the editing family

struct LockUndoCase {
    const char* name;
    // Builds one object of a kind against the given host; the caller still calls buildControls.
    std::function<std::unique_ptr<mvEditable>(FakeHost&)> make;  // selected, not yet built
    // The setting tag that locks the position for that kind.
    const char* lockTag;
};

void PrintTo(const LockUndoCase& c, std::ostream* os) { *os << c.name; }

class LockUndoTest : public testing::TestWithParam<LockUndoCase> {};

// A move the arrow keys make: true when the object moved, false when it refused.
bool arrowMoves(FakeHost& host, mvEditable& object) {
    const size_t warnings = host.warnings.size();
    object.setSelected(true);
    const int before = object.frame->x();
    object.arrowMove("arrowRight");
    const bool moved = object.frame && object.frame->x() == before + 1;
    EXPECT_EQ(host.warnings.size() == warnings, moved);
    if (moved) object.arrowMove("arrowLeft");
    return moved;
}

// Locking through changeSetting is step 1. After undoing to 0 and rebuilding, the lock must read 0
// and arrows move. After redoing to 1 it must read 1 again and arrows are refused, so the lock is
// taken from the restored markup and not from a cached field.
TEST_P(LockUndoTest, UndoAndRedoOfTheLockReadItAgain) {
    FakeHost host;
    NoWaiting effects;
    const auto object = GetParam().make(host);
    host.objects.push_back(object.get());
    object->buildControls(0, -1);
    object->changeSetting(GetParam().lockTag, "1");  // step 1
    ASSERT_EQ(object->locked, 1);
    host.syncHistoryPosition();

    object->gotoStep(0);
    object->buildControls(0, -1);  // the window rebuilds the page after a move
    object->currentStep = 0;
    EXPECT_EQ(object->locked, 0);
    EXPECT_TRUE(arrowMoves(host, *object));

    object->gotoStep(1);
    object->buildControls(0, -1);
    object->currentStep = 1;
    EXPECT_EQ(object->locked, 1);
    EXPECT_FALSE(arrowMoves(host, *object));
}

// Each kind starts from its template markup with an id appended, so the three cases differ only in
// class and lock tag.
INSTANTIATE_TEST_SUITE_P(Kinds, LockUndoTest, testing::Values(
    LockUndoCase{"Text", [](FakeHost& host) -> std::unique_ptr<mvEditable> {
        return std::make_unique<mvText>(host, &host.page, 0, 0, mvText::templateMarkup("Hello") + "<id>Text1</id>", true);
    }, "TextLockPosition"},
    LockUndoCase{"Shape", [](FakeHost& host) -> std::unique_ptr<mvEditable> {
        return std::make_unique<mvShape>(host, &host.page, 0, 0, std::string(mvShape::templateMarkup) + "<id>Shape1</id>", true);
    }, "ShapeLockPosition"},
    LockUndoCase{"Picture", [](FakeHost& host) -> std::unique_ptr<mvEditable> {
        return std::make_unique<mvPicture>(host, &host.page, 0, 0, std::string(mvPicture::templateMarkup) + "<id>Picture1</id>", true);
    }, "PictureLockPosition"}));

// ---------------------------------------------------------------------------
// Ids

TEST(MakeId, KindWordLocalTimeAndNumber) {
    // The time is read before and after makeId so that a second boundary during the call still
    // matches one of the two.
    mvObject object;
    const QString before = QDateTime::currentDateTime().toString("yyyyMMddhhmmss");
    const std::string id = object.makeId("Shape");
    const QString after = QDateTime::currentDateTime().toString("yyyyMMddhhmmss");

    // The number has no leading zeros, except a lone 0, and at most six digits; the next check
    // caps it at 999998.
    const auto parts = wholeMatchGroups(id, "Shape([0-9]{14})(0|[1-9][0-9]{0,5})");
    ASSERT_TRUE(parts) << id;
    const QString time = QString::fromStdString((*parts)[1]);
    EXPECT_TRUE(time == before || time == after) << id;
    EXPECT_LE(std::stoi((*parts)[2]), 999998);
}

TEST(MakeId, UniqueWithinTheWindowForManyIdsInTheSameSecond) {
    // Five thousand draws from 999,999 numbers almost surely collide, so
    // uniqueness must come from asking the window.
    FakeHost host;
    mvObject object;
    object.host = &host;
    // insert returns false in .second for a duplicate, so any repeated id fails at the draw that
    // repeats it.
    for (int i = 0; i < 5000; ++i) {
        const std::string id = object.makeId("Text");
        EXPECT_TRUE(host.ids.insert(id).second) << id;
    }
}

TEST(MakeId, DrawsAgainWhileTheWindowHasTheId) {
    class BusyHost : public FakeHost {
    public:
        // The first answers report the id as in use whatever it is, forcing makeId to draw again.
        bool idInUse(const std::string& id) const override { return FakeHost::idInUse(id) || idQueries < 4; }
    } host;
    mvObject object;
    object.host = &host;
    object.makeId("Drag");
    // Four queries means makeId kept asking while the window said busy and stopped at the first
    // free answer.
    EXPECT_EQ(host.idQueries, 4);
}

// ---------------------------------------------------------------------------
// Attention effects

TEST(Highlight, ZoomInShrinksToOnePixelOutsideThenBlinks) {
    // For bounds (100, 50, 40, 20) the first frame starts 30 pixels outside each side, at (70, 20,
    // 100, 80). Each of the 30 frames moves in one pixel per side, ending at (99, 49, 42, 22), one
    // pixel outside, with middle value 2 and a wait of 10. Three blinks follow, alternating middle
    // values 4 and 1 with a wait of 40.
    const auto frames = zoomInFrames(100, 50, 40, 20);
    ASSERT_EQ(frames.size(), 36u);
    EXPECT_EQ(frames.front(), (HighlightFrame{QRect(70, 20, 100, 80), 2, 10}));
    EXPECT_EQ(frames[29], (HighlightFrame{QRect(99, 49, 42, 22), 2, 10}));
    for (int i = 0; i < 30; ++i) EXPECT_EQ(frames[i].bounds, QRect(70 + i, 20 + i, 100 - 2 * i, 80 - 2 * i));
    for (int blink = 0; blink < 3; ++blink) {
        EXPECT_EQ(frames[30 + 2 * blink], (HighlightFrame{QRect(99, 49, 42, 22), 4, 40}));
        EXPECT_EQ(frames[31 + 2 * blink], (HighlightFrame{QRect(99, 49, 42, 22), 1, 40}));
    }
}

TEST(Highlight, ZoomOutBlinksOnTheBoundsThenGrows) {
    // The reverse order: three blinks on the exact bounds first, then 30 frames growing one pixel
    // per side from the bounds with middle value 1 and a wait of 10. The last frame, i = 29, gives
    // (71, 21, 98, 78).
    const auto frames = zoomOutFrames(100, 50, 40, 20);
    ASSERT_EQ(frames.size(), 36u);
    for (int blink = 0; blink < 3; ++blink) {
        EXPECT_EQ(frames[2 * blink], (HighlightFrame{QRect(100, 50, 40, 20), 4, 40}));
        EXPECT_EQ(frames[2 * blink + 1], (HighlightFrame{QRect(100, 50, 40, 20), 1, 40}));
    }
    for (int i = 0; i < 30; ++i) EXPECT_EQ(frames[6 + i], (HighlightFrame{QRect(100 - i, 50 - i, 40 + 2 * i, 20 + 2 * i), 1, 10}));
    EXPECT_EQ(frames.back().bounds, QRect(71, 21, 98, 78));
}

struct EffectCase {
    const char* name;
    bool zoomIn;
    // Colour expected on the outline's left edge.
    QColor colour;
};

void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

class HighlightEffectTest : public testing::TestWithParam<EffectCase> {};

// The wait hook is called once per frame with that frame's wait. At each call the page must hold
// exactly one child, the outline, whose geometry is recorded. Afterwards no child may be left.
TEST_P(HighlightEffectTest, DrawsEachFrameOnATemporaryOutline) {
    const auto& c = GetParam();
    QWidget page;
    page.resize(400, 300);
    NoWaiting noWaiting;
    std::vector<QRect> shown;
    QColor edge;
    mvObject::highlightWait = [&](int ms) {
        noWaiting.waits.push_back(ms);
        const auto outlines = page.findChildren<QWidget*>();
        // An ASSERT inside the lambda only returns from the lambda, so a failure here still lets
        // the effect run on.
        ASSERT_EQ(outlines.size(), 1);
        shown.push_back(outlines.front()->geometry());
        // Column 0 is the outline's edge; the colour is sampled on the first frame only.
        if (shown.size() == 1) edge = outlines.front()->grab().toImage().pixelColor(0, 10);
    };
    if (c.zoomIn)
        mvObject::zoomInHighlight(100, 50, 40, 20, &page);
    else
        mvObject::zoomOutHighlight(100, 50, 40, 20, &page);

    const auto frames = c.zoomIn ? zoomInFrames(100, 50, 40, 20) : zoomOutFrames(100, 50, 40, 20);
    std::vector<QRect> expectedBounds;
    std::vector<int> expectedWaits;
    for (const auto& frame : frames) {
        expectedBounds.push_back(frame.bounds);
        expectedWaits.push_back(frame.waitMs);
    }
    EXPECT_EQ(shown, expectedBounds);
    EXPECT_EQ(noWaiting.waits, expectedWaits);
    EXPECT_EQ(edge, c.colour);
    EXPECT_TRUE(page.findChildren<QWidget*>().isEmpty());  // the outline is gone
}

INSTANTIATE_TEST_SUITE_P(Cases, HighlightEffectTest, testing::Values(
    EffectCase{"ZoomInIsRed", true, QColor(Qt::red)},
    EffectCase{"ZoomOutIsBlue", false, QColor(Qt::blue)}));

// ---------------------------------------------------------------------------
// Picture loaders

// The smallest GIF: one white pixel. Qt reads GIF but does not write it.
const std::string onePixelGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00"
    ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 43);

struct FallbackCase {
    const char* name;
    const char* absPath;  // relative to the fixture folder; "" for a path that does not exist
    // Empty means no relative path is passed.
    const char* relPath;  // below the fixture folder
    // Return value of the loader: 1 when a file was found at either path, 0 when neither exists,
    // whether or not anything decoded.
    int result;
    // Stays 7 x 7 unless a picture was actually decoded into it.
    QSize size;           // of the image afterwards; it starts 7 x 7
};

void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class LoadPictureTest : public testing::TestWithParam<FallbackCase> {};

// Every case sees the same set of files: readable pictures, a PNG, a bitmap whose bytes are not a
// bitmap, a GIF that cannot be decoded, and a folder named like a bitmap.
TEST_P(LoadPictureTest, LoadsWhatExistsAndPassesTheChecks) {
    const auto& c = GetParam();
    Fixtures files;
    files.picture("pic.bmp", 3, 2, "BMP");
    files.picture("PIC2.BMP", 5, 4, "BMP");
    files.picture("photo.jpg", 6, 3, "JPG");
    files.picture("photo.jpeg", 2, 6, "JPG");
    files.bytes("dot.gif", onePixelGif);
    files.picture("pic.png", 8, 8, "PNG");
    files.bytes("fake.bmp", "XX not a bitmap");
    files.bytes("broken.gif", "GIF89a and then nothing a decoder can use");
    // A directory with a picture extension tests that only a regular file counts as found.
    QDir().mkpath(QString::fromStdString(files.path("folder.bmp")));

    QPixmap image(7, 7);
    // An empty absPath becomes a path inside a folder that does not exist, so the absolute lookup
    // fails.
    const std::string absPath = *c.absPath ? files.path(c.absPath) : files.path("gone/missing.bmp");
    EXPECT_EQ(mvObject::loadPictureWithFallback(image, absPath, files.folder(), c.relPath), c.result);
    EXPECT_EQ(image.size(), c.size);
}

// The result only says whether a file was found. pic.png, fake.bmp and broken.gif all return 1 but
// leave the image at 7 x 7. folder.bmp falls through to the relative pic.bmp. Only when neither
// path names a file is the result 0.
INSTANTIATE_TEST_SUITE_P(Cases, LoadPictureTest, testing::Values(
    FallbackCase{"Bitmap", "pic.bmp", "", 1, QSize(3, 2)},
    FallbackCase{"UpperCaseExtension", "PIC2.BMP", "", 1, QSize(5, 4)},
    FallbackCase{"Jpeg", "photo.jpg", "", 1, QSize(6, 3)},
    FallbackCase{"JpegLongExtension", "photo.jpeg", "", 1, QSize(2, 6)},
    FallbackCase{"Gif", "dot.gif", "", 1, QSize(1, 1)},
    FallbackCase{"AbsolutePathWinsOverRelative", "pic.bmp", "photo.jpg", 1, QSize(3, 2)},
    FallbackCase{"MissingAbsoluteFallsBackToRelative", "", "photo.jpg", 1, QSize(6, 3)},
    FallbackCase{"AFolderIsNoFile", "folder.bmp", "pic.bmp", 1, QSize(3, 2)},
    FallbackCase{"UnsupportedExtensionExistsButLoadsNothing", "pic.png", "", 1, QSize(7, 7)},
    FallbackCase{"FailsTheMediaCheck", "fake.bmp", "", 1, QSize(7, 7)},
    FallbackCase{"UndecodableLeavesTheImageAlone", "broken.gif", "", 1, QSize(7, 7)},
    FallbackCase{"NeitherExists", "", "nothing.bmp", 0, QSize(7, 7)}));

// ---------------------------------------------------------------------------
// Background

const std::string backgroundTemplate =
    "<bgFilePathAbs>0</bgFilePathAbs><bgFilePathRel></bgFilePathRel><bgPosition>0</bgPosition>"
    "<bgHeight>0</bgHeight><bgWidth>0</bgWidth>";

// A new background starts alive at the given step, with no deletion, no image and the template
// markup, placed on the host's page.
TEST(Background, NewBackgroundHasTheTemplate) {
    FakeHost host;
    mvBackground background(host, 3);
    EXPECT_EQ(background.markup, backgroundTemplate);
    EXPECT_TRUE(background.alive);
    EXPECT_EQ(background.createdAtStep, 3);
    EXPECT_EQ(background.currentStep, 3);
    EXPECT_EQ(background.deletedAtStep, mvObject::neverDeleted);
    EXPECT_EQ(background.image, nullptr);
    EXPECT_EQ(background.form, &host.page);
    EXPECT_EQ(background.parent, &host.page);
}

struct PlacementCase {
    const char* name;
    int placement, w, h, clientWidth, clientHeight;
    std::vector<QPoint> positions;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class PlacementTest : public testing::TestWithParam<PlacementCase> {};

// Returns the top left points where the picture is drawn, in the order checked.
TEST_P(PlacementTest, PlacesThePicture) {
    const auto& c = GetParam();
    EXPECT_EQ(backgroundTilePositions(c.placement, c.w, c.h, c.clientWidth, c.clientHeight), c.positions);
}

// Client 634 x 409 with a 100 x 50 picture: right is 634 - 100 = 534, bottom is 409 - 50 = 359.
// Centred gives (634 - 100) / 2 = 267 and (409 - 51) / 2 = 179, and 9 centres too. Wider: (634 -
// 701) / 2 = -33.5 gives -33, and -0.5 gives 0. Tiling 300 x 200 puts columns 0, 300, 600 and rows
// 0, 200, 400, column by column.
INSTANTIATE_TEST_SUITE_P(Cases, PlacementTest, testing::Values(
    PlacementCase{"TopLeft", 1, 100, 50, 634, 409, {{0, 0}}},
    PlacementCase{"TopRight", 2, 100, 50, 634, 409, {{534, 0}}},
    PlacementCase{"BottomLeft", 3, 100, 50, 634, 409, {{0, 359}}},
    PlacementCase{"BottomRight", 4, 100, 50, 634, 409, {{534, 359}}},
    PlacementCase{"Centred", 0, 100, 51, 634, 409, {{267, 179}}},
    PlacementCase{"AnyOtherValueCentres", 9, 100, 51, 634, 409, {{267, 179}}},
    PlacementCase{"WiderThanTheClientRoundsTowardZero", 0, 701, 410, 634, 409, {{-33, 0}}},
    PlacementCase{"TilingStopsWithThePartTileAtTheEdge", 5, 300, 200, 634, 409,
                  {{0, 0}, {0, 200}, {0, 400}, {300, 0}, {300, 200}, {300, 400}, {600, 0}, {600, 200}, {600, 400}}}));

// The outer sizes less 6 and 25 give clients 634 x 409 and 634 x 415. Both take columns 0 to 600
// and rows 0 to 400, since 500 is past either height: 7 x 5 = 35 tiles.
TEST(Background, TilingAHundredPixelPictureGivesSevenColumnsAndFiveRows) {
    for (const QSize outer : {QSize(640, 434), QSize(640, 440)}) {
        const auto tiles = backgroundTilePositions(5, 100, 100, outer.width() - 6, outer.height() - 25);
        std::set<int> columns, rows;
        for (const QPoint& p : tiles) {
            columns.insert(p.x());
            rows.insert(p.y());
        }
        EXPECT_EQ(tiles.size(), 35u) << outer.height();
        EXPECT_EQ(columns, (std::set<int>{0, 100, 200, 300, 400, 500, 600}));
        EXPECT_EQ(rows, (std::set<int>{0, 100, 200, 300, 400}));
    }
}

struct PaintCase {
    const char* name;
    const char* placement;
    std::vector<QPoint> corners;  // where the picture's top left pixel lands
};

void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }

// A 100 x 80 tile on a 634 x 409 client: x from 0 to 600 and y from 0 to 400 in steps of 80, 7 x 6
// = 42 corners.
std::vector<QPoint> tileCorners() {
    std::vector<QPoint> corners;
    for (int x = 0; x <= 600; x += 100)
        for (int y = 0; y <= 400; y += 80) corners.emplace_back(x, y);
    return corners;
}

class BackgroundPaintTest : public testing::TestWithParam<PaintCase> {};

// The tile is blue with one green pixel at its top left, so each green pixel on the white canvas
// marks exactly one drawn tile. Building also writes the picture's size into bgWidth and bgHeight.
TEST_P(BackgroundPaintTest, DrawsInTheClientAreaOfItsOwnWindow) {
    const auto& c = GetParam();
    FakeHost host;  // 640 x 434: client 634 x 409
    Fixtures files;
    QImage tile(100, 80, QImage::Format_RGB32);
    tile.fill(Qt::blue);
    tile.setPixel(0, 0, qRgb(0, 255, 0));
    ASSERT_TRUE(tile.save(QString::fromStdString(files.path("tile.bmp")), "BMP"));

    mvBackground background(host, 0);
    background.markup = setTag(background.markup, "bgFilePathAbs", files.path("tile.bmp"));
    background.markup = setTag(background.markup, "bgPosition", c.placement);
    background.buildControls(0);
    ASSERT_NE(background.image, nullptr);

    QImage canvas(634, 409, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    background.paint(painter);
    painter.end();

    // Counting over the whole canvas also catches tiles drawn where no corner is expected.
    int marked = 0;
    for (int x = 0; x < canvas.width(); ++x)
        for (int y = 0; y < canvas.height(); ++y) marked += canvas.pixel(x, y) == qRgb(0, 255, 0);
    EXPECT_EQ(marked, static_cast<int>(c.corners.size()));
    for (const QPoint& at : c.corners) EXPECT_EQ(canvas.pixel(at), qRgb(0, 255, 0)) << at.x() << "," << at.y();
    EXPECT_EQ(getTag(background.markup, "bgWidth"), "100");
    EXPECT_EQ(getTag(background.markup, "bgHeight"), "80");
}

// Bottom right is (634 - 100, 409 - 80) = (534, 329). Centred is 267 and (409 - 80) / 2 = 164.5,
// which gives 164.
INSTANTIATE_TEST_SUITE_P(Cases, BackgroundPaintTest, testing::Values(
    PaintCase{"Tiled", "5", tileCorners()},
    PaintCase{"BottomRight", "4", {{534, 329}}},
    PaintCase{"Centred", "0", {{267, 164}}}));

// With no picture, bgWidth and bgHeight keep their template zeros and the canvas stays white.
TEST(Background, WithoutAPicturePaintDrawsAndRecordsNothing) {
    FakeHost host;
    mvBackground background(host, 0);
    background.buildControls(0);
    QImage canvas(50, 50, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    background.paint(painter);
    painter.end();
    EXPECT_EQ(background.markup, backgroundTemplate);
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(255, 255, 255));
}

// The absolute path is stale, and the relative one resolves against the question's own folder.
// Building rewrites the absolute tag to the picture found without adding a history step. The page
// is shown once with the settings and the markup from before that rewrite.
TEST(Background, AMovedQuestionFindsItsPictureThroughTheRelativePath) {
    FakeHost host;
    Fixtures files;
    host.filePath = files.path("moved/question.mvq");
    const std::string picture = files.picture("moved/pics/bg.bmp", 100, 100, "BMP");

    mvBackground background(host, 0);
    background.markup = setTag(background.markup, "bgFilePathAbs", "/old/place/pics/bg.bmp");
    background.markup = setTag(background.markup, "bgFilePathRel", "pics/bg.bmp");
    background.markup = setTag(background.markup, "bgPosition", "4");
    const std::string before = background.markup;
    background.buildControls(0);

    EXPECT_EQ(host.questionPages, std::vector<std::string>{host.settings + before});
    EXPECT_EQ(getTag(background.markup, "bgFilePathAbs"), picture);
    EXPECT_TRUE(host.historySteps.empty());
    EXPECT_EQ(background.placement, 4);
    ASSERT_NE(background.image, nullptr);
    EXPECT_EQ(background.image->size(), QSize(100, 100));
    // Saving keeps the pair: the relative path is recomputed from the question.
    EXPECT_EQ(getTag(background.writeMarkup(), "bgFilePathRel"), "pics/bg.bmp");
}

// With neither path leading to a file, the markup is left exactly as it was and no image is made.
TEST(Background, APictureFoundNowhereLeavesTheTagsAlone) {
    FakeHost host;
    Fixtures files;
    host.filePath = files.path("question.mvq");
    mvBackground background(host, 0);
    background.markup = setTag(background.markup, "bgFilePathAbs", "/old/place/bg.bmp");
    background.markup = setTag(background.markup, "bgFilePathRel", "bg.bmp");
    const std::string before = background.markup;
    background.buildControls(0);
    EXPECT_EQ(background.markup, before);
    EXPECT_EQ(background.image, nullptr);
}

struct SettingCase {
    const char* name;
    const char* tag;
    const char* value;
    // History entries expected from the change, each as the step it is recorded at and its label.
    std::vector<std::pair<int, std::string>> steps;
};

void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }

class BackgroundSettingTest : public testing::TestWithParam<SettingCase> {};

// The background is made at step 2, so a real change saves the template into slot 0 under step 2
// and records one history step at 3. When nothing changes, neither the markup nor the history
// moves.
TEST_P(BackgroundSettingTest, OneUndoStepPerRealChange) {
    const auto& c = GetParam();
    FakeHost host;
    mvBackground background(host, 2);
    background.changeSetting(c.tag, c.value);

    EXPECT_EQ(host.historySteps, c.steps);
    if (c.steps.empty()) {
        EXPECT_EQ(background.markup, backgroundTemplate);
    } else {
        EXPECT_EQ(getTag(background.markup, c.tag), c.value);
        EXPECT_EQ(background.undoSteps[0], 2);
        EXPECT_EQ(background.undoTexts[0], backgroundTemplate);
    }
}

// Setting bgPosition to its current value "0" is no change. An empty value, a tag whose template
// value is empty and an unknown tag leave everything untouched. bgWidth is set but recorded with
// the label "undefined".
INSTANTIATE_TEST_SUITE_P(Cases, BackgroundSettingTest, testing::Values(
    SettingCase{"Placement", "bgPosition", "5", {{3, "text82"}}},
    SettingCase{"Picture", "bgFilePathAbs", "/pics/x.bmp", {{3, "text80"}}},
    SettingCase{"OtherTagIsUndefined", "bgWidth", "7", {{3, "undefined"}}},
    SettingCase{"SameValue", "bgPosition", "0", {}},
    SettingCase{"EmptyValue", "bgFilePathAbs", "", {}},
    SettingCase{"TagWithoutAValueIsNeverSet", "bgFilePathRel", "x.bmp", {}},
    SettingCase{"UnknownTag", "bgColour", "1", {}}));

// "0" is the template's value for no picture. Setting it records one step, drops the image, and
// rebuilds, so the page is shown a second time.
TEST(Background, RemovingThePictureIsOneStepAndLeavesNoPicture) {
    FakeHost host;
    Fixtures files;
    mvBackground background(host, 0);
    background.markup = setTag(background.markup, "bgFilePathAbs", files.picture("bg.bmp", 10, 10, "BMP"));
    background.buildControls(0);
    ASSERT_NE(background.image, nullptr);

    background.changeSetting("bgFilePathAbs", "0");
    EXPECT_EQ(host.historySteps, (std::vector<std::pair<int, std::string>>{{1, "text80"}}));
    EXPECT_EQ(background.image, nullptr);
    EXPECT_EQ(host.questionPages.size(), 2u);  // the rebuild showed the page again
}

// The relative path comes first, followed by a space, and the block ends with CR LF. The relative
// tag reads 0 here although the template holds it empty. A background that is not alive writes
// nothing.
TEST(Background, WrittenBlockWithoutPicture) {
    FakeHost host;
    mvBackground background(host, 0);
    EXPECT_EQ(background.writeMarkup(),
              "<mvBackground><bgFilePathRel>0</bgFilePathRel> <bgFilePathAbs>0</bgFilePathAbs>"
              "<bgPosition>0</bgPosition><bgHeight>0</bgHeight><bgWidth>0</bgWidth></mvBackground>\r\n");
    background.alive = false;
    EXPECT_EQ(background.writeMarkup(), "");
}

// The change at step 0 saves the template under step 0, so undoing to 0 restores it while the
// background stays alive, and redoing to 1 brings back the changed markup.
TEST(Background, GotoStepSwapsAndBack) {
    FakeHost host;
    mvBackground background(host, 0);
    background.changeSetting("bgPosition", "5");
    const std::string changed = background.markup;
    background.currentStep = 1;  // the window's new position

    background.gotoStep(0);
    EXPECT_EQ(background.markup, backgroundTemplate);
    EXPECT_TRUE(background.alive);
    background.currentStep = 0;
    background.gotoStep(1);
    EXPECT_EQ(background.markup, changed);
}

}  // namespace objects_test
