// The drag item's rules: the targets text read and written, touching spans,
// settling centred on a target, the glide, where a drop ends, which target
// shows the answer, and the marking with its report.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "objects/dragRules.h"

namespace {

// Builds a target from name, mark, left, top, width and height, in that order.
DragTarget target(const char* name, const char* mark, int left, int top, int width, int height) {
    return {name, mark, left, top, width, height};
}

// Starts from empty slots and puts each target in the slot paired with it.
DragTargets targetsOf(const std::vector<std::pair<int, DragTarget>>& used) {
    DragTargets slots{};
    for (const auto& [slot, t] : used) slots[static_cast<size_t>(slot)] = t;
    return slots;
}

// Reports every box as free, so no drop is refused for overlapping another item.
const OverlapTest nothingElse = [](const DragBox&) { return false; };

// ---------------------------------------------------------------------------
// The targets text

TEST(DragTargetsText, WritesTheSlotsInUseInSlotOrderAfterOneBlank) {
    // Slot 7 has all-zero bounds and is left out of the text. Entries follow in slot order as
    // "slot,name,mark,left,top,width,height;" after one leading blank, and with no slot in use
    // only the blank remains.
    const DragTargets slots = targetsOf({{3, target("Lid", "0.50", 10, 20, 30, 40)},
                                         {0, target("Box", "1.00", 200, 200, 100, 100)},
                                         {7, target("Gone", "9", 0, 0, 0, 0)}});
    EXPECT_EQ(formatTargets(slots), " 0,Box,1.00,200,200,100,100;3,Lid,0.50,10,20,30,40;");
    EXPECT_EQ(formatTargets(DragTargets{}), " ");
}

// Each case names the slot to check and the target expected there after reading the text.
struct ReadCase {
    const char* what;
    const char* text;
    int slot;
    DragTarget expected;
};

// Lets the test output name each case by its what text.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

class DragTargetsRead : public testing::TestWithParam<ReadCase> {};

// Reads into empty slots and checks only the named slot.
TEST_P(DragTargetsRead, FillsTheNamedSlot) {
    const ReadCase& c = GetParam();
    DragTargets slots{};
    readTargets(c.text, slots);
    EXPECT_EQ(slots[static_cast<size_t>(c.slot)], c.expected);
}

// The out-of-range case checks slot 99, the highest, so neither 100 nor -1 is folded into range.
// The huge bounds are clamped to 30000 and -30000.
INSTANTIATE_TEST_SUITE_P(
    Entries, DragTargetsRead,
    testing::Values(
        ReadCase{"a full entry", " 0,Box,1.00,200,200,100,100;", 0, target("Box", "1.00", 200, 200, 100, 100)},
        ReadCase{"a later entry of the same slot wins", " 2,A,1,1,1,1,1;2,B,2,2,2,2,2;", 2, target("B", "2", 2, 2, 2, 2)},
        ReadCase{"missing bounds read 0, 0, 100, 40", " 5,Lid,0.5;", 5, target("Lid", "0.5", 0, 0, 100, 40)},
        ReadCase{"malformed bounds read their defaults", " 5,Lid,1,x,y,w,h;", 5, target("Lid", "1", 0, 0, 100, 40)},
        ReadCase{"a slot that is no number is slot 0", "abc,Top,1,1,2,3,4;", 0, target("Top", "1", 1, 2, 3, 4)},
        ReadCase{"a slot out of range is skipped", " 100,Far,1,1,1,1,1;-1,Near,1,1,1,1,1;", 99, DragTarget{}},
        ReadCase{"a text after the last ';' is ignored", " 1,A,1,1,1,1,1;4,B,1,1,1,1,1", 4, DragTarget{}},
        ReadCase{"huge bounds are held within the page's limit", " 1,A,1,2147483647,-2147483648,99999,1;", 1,
                 target("A", "1", 30000, -30000, 30000, 1)}));

// Reading changes only the slots the text names, and a blank or empty text changes none.
TEST(DragTargetsText, SlotsTheTextDoesNotNameKeepWhatTheyHeld) {
    DragTargets slots = targetsOf({{9, target("Kept", "1", 1, 1, 1, 1)}});
    readTargets(" 0,Box,1,2,3,4,5;", slots);
    EXPECT_EQ(slots[9], target("Kept", "1", 1, 1, 1, 1));
    DragTargets none{};
    readTargets(" ", none);
    readTargets("", none);
    EXPECT_EQ(none, DragTargets{});
}

TEST(DragTargetsText, SeparatorsInANameNeverReachTheTargetsAfterIt) {
    // Left alone, "a;b" would end the first entry early and "c,d" would shift
    // every field; the second target would be read from the debris.
    const DragTargets slots = targetsOf({{0, target("a;b", "1.00", 1, 2, 3, 4)},
                                         {1, target("c,d", "2.00", 5, 6, 7, 8)},
                                         {2, target("Plain", "3.00", 9, 10, 11, 12)}});
    const std::string text = formatTargets(slots);
    // The ';' and ',' in a name are dropped when it is written, so "a;b" comes back as "ab" and
    // the later entries read as they were.
    EXPECT_EQ(text, " 0,ab,1.00,1,2,3,4;1,cd,2.00,5,6,7,8;2,Plain,3.00,9,10,11,12;");
    DragTargets back{};
    readTargets(text, back);
    EXPECT_EQ(back[0], target("ab", "1.00", 1, 2, 3, 4));
    EXPECT_EQ(back[1], target("cd", "2.00", 5, 6, 7, 8));
    EXPECT_EQ(back[2], target("Plain", "3.00", 9, 10, 11, 12));
}

// ---------------------------------------------------------------------------
// Overlap, centring and the glide

struct SpanCase {
    int a1, a2, b1, b2;
    bool touch;
};

// Each span may be given in either order, and both ends count. So 0..10 and 10..20 touch, while
// 0..10 and 11..20 do not.
TEST(DragOverlap, SpansTouchingCountEdgesIncluded) {
    const SpanCase cases[] = {
        {0, 10, 10, 20, true},   // ends meet
        {0, 10, 11, 20, false},  // one pixel apart
        {5, 6, 0, 20, true},     // inside
        {0, 20, 5, 6, true},     // around
        {20, 10, 12, 15, true},  // given in reverse order, around
        {15, 25, 20, 10, true},  // the reference reversed
        {30, 40, 20, 10, false},
    };
    for (const SpanCase& c : cases)
        EXPECT_EQ(spansTouch(c.a1, c.a2, c.b1, c.b2), c.touch) << c.a1 << ".." << c.a2 << " / " << c.b1 << ".." << c.b2;
}

// boxOf takes left, top, width and height, so boxOf(150, 150, 10, 10) starts exactly on the 150
// edge of the 100..150 box. Moving it one pixel on either axis loses the contact.
TEST(DragOverlap, BoxesOverlapOnlyWhenBothAxesTouch) {
    const DragBox box = boxOf(100, 100, 50, 50);
    EXPECT_TRUE(boxesOverlap(boxOf(150, 150, 10, 10), box));  // corners meet
    EXPECT_FALSE(boxesOverlap(boxOf(151, 100, 10, 10), box));
    EXPECT_FALSE(boxesOverlap(boxOf(100, 151, 10, 10), box));
    EXPECT_TRUE(boxesOverlap(boxOf(0, 0, 500, 500), box));
}

// Position is target left + width / 2 - item width / 2, and the same for the top, each division in
// integers. For 200, 100 and 30 that gives 200 + 50 - 15 = 235.
TEST(DragOverlap, CentringTruncatesEachHalfTowardZero) {
    EXPECT_EQ(centredOn(target("", "", 200, 200, 100, 100), 30, 20), (DragPosition{235, 240}));
    // 101 / 2 = 50 and 31 / 2 = 15 give 35; 11 / 2 = 5 and 5 / 2 = 2 give 3.
    EXPECT_EQ(centredOn(target("", "", 0, 0, 101, 11), 31, 5), (DragPosition{35, 3}));
    // -5 / 2 truncates to -2, so the left is -10 - 2 - 5 = -17; the top is -10 + 10 - 10 = -10.
    EXPECT_EQ(centredOn(target("", "", -10, -10, -5, 20), 10, 20), (DragPosition{-17, -10}));
}

// The top moves 100 and the left 3, so the top advances one pixel per step. The left adds 3/100 of
// the step count, truncated, and the path holds the start plus 100 steps.
TEST(DragGlide, TheLongerAxisMovesOnePixelAStep) {
    const std::vector<DragPosition> path = glidePath({10, 10}, {13, 110});
    ASSERT_EQ(path.size(), 101u);
    EXPECT_EQ(path[0], (DragPosition{10, 10}));
    EXPECT_EQ(path[33], (DragPosition{10, 43}));  // 33 * 0.03 is still below 1
    EXPECT_EQ(path[34], (DragPosition{11, 44}));
    EXPECT_EQ(path.back(), (DragPosition{13, 110}));
    for (size_t i = 1; i < path.size(); ++i) EXPECT_EQ(path[i].top - path[i - 1].top, 1);
}

// The top falls 100 and the left 50, so each step takes 0.5 off the left. Step 1 truncates -0.5 to
// 0 and step 2 reaches -1.
TEST(DragGlide, GoesTheWayOfBothAxes) {
    const std::vector<DragPosition> path = glidePath({100, 100}, {50, 0});
    ASSERT_EQ(path.size(), 101u);
    EXPECT_EQ(path[1], (DragPosition{100, 99}));
    EXPECT_EQ(path[2], (DragPosition{99, 98}));
    EXPECT_EQ(path.back(), (DragPosition{50, 0}));
}

// When one axis does not move there is no glide, only the start and the end. No move at all gives
// the start alone.
TEST(DragGlide, AMoveAlongOneAxisJumps) {
    EXPECT_EQ(glidePath({10, 10}, {300, 10}), (std::vector<DragPosition>{{10, 10}, {300, 10}}));
    EXPECT_EQ(glidePath({10, 10}, {10, -300}), (std::vector<DragPosition>{{10, 10}, {10, -300}}));
    EXPECT_EQ(glidePath({10, 10}, {10, 10}), (std::vector<DragPosition>{{10, 10}}));
}

// The left moves 60000 and the top 59000, so path[1999] is -30000 + 1999 on the left and -30000 +
// 1965 on the top, since 1999 * 59000 / 60000 truncates to 1965. Entry 2000 jumps to the end.
TEST(DragGlide, ALongGlideEndsWithAJumpAfter2000Steps) {
    const std::vector<DragPosition> path = glidePath({-30000, -30000}, {30000, 29000});
    ASSERT_EQ(path.size(), 2001u);
    EXPECT_EQ(path[1999], (DragPosition{-28001, -28035}));
    EXPECT_EQ(path.back(), (DragPosition{30000, 29000}));
}

// ---------------------------------------------------------------------------
// Drops and answers

TEST(DragDrop, TheFirstOverlappedTargetTakesTheItemCentred) {
    // dropOutcome takes the targets, the dropped item's box, whether overlap is allowed and the
    // occupancy test. The box 160..180 by 160..170 touches slots 2 and 3, and slot 2 centres it at
    // 100 + 50 - 10 = 140 and 100 + 50 - 5 = 145. Slot 4 lies too far away to be touched.
    const DragTargets targets = targetsOf({{4, target("Far", "1", 0, 0, 10, 10)},
                                           {2, target("Low", "1", 100, 100, 100, 100)},
                                           {3, target("High", "1", 150, 150, 100, 100)}});
    // Overlapping both targets 2 and 3: the lower slot wins.
    EXPECT_EQ(dropOutcome(targets, boxOf(160, 160, 20, 10), false, nothingElse), (DragPlacement{2, {140, 145}}));
    // Only touching target 3's far edge.
    EXPECT_EQ(dropOutcome(targets, boxOf(250, 250, 20, 10), false, nothingElse), (DragPlacement{3, {190, 195}}));
    // Nothing is touched, or there are no targets, so the item goes home.
    EXPECT_TRUE(dropOutcome(targets, boxOf(300, 300, 20, 10), false, nothingElse).home());
    EXPECT_TRUE(dropOutcome(DragTargets{}, boxOf(0, 0, 20, 10), false, nothingElse).home());
}

TEST(DragDrop, WithoutOverlapAllowedAnOccupiedFirstTargetSendsTheItemHome) {
    const DragTargets targets = targetsOf({{0, target("Taken", "1", 100, 100, 100, 100)},
                                           {1, target("Free", "1", 100, 100, 300, 300)}});
    std::vector<DragBox> asked;
    // Reports any box left of 200 as occupied. Target 0's centred box starts at 140 and is taken,
    // while target 1's would start at 240 and be free.
    const OverlapTest occupiedFirst = [&](const DragBox& box) {
        asked.push_back(box);
        return box.left < 200;
    };
    // Only the first touched target is checked for room, so its being taken sends the item home
    // even though target 1 is free.
    EXPECT_TRUE(dropOutcome(targets, boxOf(120, 120, 20, 10), false, occupiedFirst).home());
    // No later target was tried.
    EXPECT_EQ(asked, (std::vector<DragBox>{{140, 145, 160, 155}}));
    // Allowed to overlap: nobody is asked.
    asked.clear();
    EXPECT_EQ(dropOutcome(targets, boxOf(120, 120, 20, 10), true, occupiedFirst), (DragPlacement{0, {140, 145}}));
    EXPECT_TRUE(asked.empty());
}

// The marks "2" and "2.00" count as equal, so slots 1, 5 and 8 tie as best in slot order.
TEST(DragAnswers, TheLowestEqualBestTargetThatFitsShowsTheAnswer) {
    const DragTargets targets = targetsOf({{0, target("Poor", "0.5", 0, 0, 100, 100)},
                                           {1, target("BestTaken", "2", 200, 0, 100, 100)},
                                           {2, target("Good", "1", 400, 0, 100, 100)},
                                           {5, target("BestFree", "2.00", 600, 0, 100, 100)},
                                           {8, target("BestToo", "2", 800, 0, 100, 100)}});
    EXPECT_EQ(bestTargets(targets, 0), (std::vector<int>{1, 5, 8}));
    const OverlapTest slotOneTaken = [](const DragBox& box) { return box.left < 300; };
    // Slot 1's centred box starts at 240 and is taken, so the next best, slot 5, takes the item at
    // 600 + 50 - 10 = 640 and 0 + 50 - 5 = 45. With overlap allowed, slot 1 is used anyway.
    EXPECT_EQ(answerPlacement(targets, 20, 10, 0, false, slotOneTaken), (DragPlacement{5, {640, 45}}));
    EXPECT_EQ(answerPlacement(targets, 20, 10, 0, true, slotOneTaken), (DragPlacement{1, {240, 45}}));
    const OverlapTest allTaken = [](const DragBox&) { return true; };
    EXPECT_TRUE(answerPlacement(targets, 20, 10, 0, false, allTaken).home());
}

TEST(DragAnswers, NoTargetBetterThanLeavingTheItemKeepsItHome) {
    const DragTargets targets = targetsOf({{0, target("Same", "1", 0, 0, 100, 100)},
                                           {1, target("Worse", "0", 200, 0, 100, 100)}});
    // The mark 1 counts as 100, which only equals the not-placed score, and only a higher score
    // makes a target best.
    EXPECT_TRUE(bestTargets(targets, 100).empty());
    EXPECT_TRUE(answerPlacement(targets, 20, 10, 100, true, nothingElse).home());
    EXPECT_TRUE(answerPlacement(DragTargets{}, 20, 10, 0, true, nothingElse).home());
}

// ---------------------------------------------------------------------------
// Marking

struct MarkCase {
    const char* what;
    int dropped;
    int droppedScore;
    int notPlaced;
    DragMarking expected;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.what; }

class DragMarkingTest : public testing::TestWithParam<MarkCase> {};

// markDrag takes the dropped slot, or -1, with its score and the not-placed score. It returns the
// score, the best, the worst and the mark. Best and worst span the used targets' marks times 100
// and the not-placed score, and unused slot 4 with mark 99 takes no part.
TEST_P(DragMarkingTest, ScoresBestAndWorst) {
    const MarkCase& c = GetParam();
    const DragTargets targets = targetsOf({{0, target("Right", "2", 0, 0, 10, 10)},
                                           {3, target("Wrong", "-0.5", 0, 0, 10, 10)},
                                           {4, target("Unused", "99", 0, 0, 0, 0)}});
    // A tick needs the score to equal the best; anything else placed gets a cross, and an item not
    // placed gets no mark.
    EXPECT_EQ(markDrag(targets, c.dropped, c.droppedScore, c.notPlaced), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DragMarkingTest,
    testing::Values(MarkCase{"on the best target: tick", 0, 200, 0, {200, 200, -50, DragMark::tick}},
                    MarkCase{"on a worse target: cross", 3, -50, 0, {-50, 200, -50, DragMark::cross}},
                    MarkCase{"not placed: the not-placed mark, no sign", -1, 0, 25, {25, 200, -50, DragMark::none}},
                    MarkCase{"the not-placed mark can be the best", -1, 0, 300, {300, 300, -50, DragMark::none}}));

TEST(DragMarkingRule, EqualBestAndWorstIsAlwaysACross) {
    const DragTargets targets = targetsOf({{0, target("Only", "1", 0, 0, 10, 10)}});
    // The one target scores 100, the same as not placing the item, so best equals worst and the
    // placed item gets a cross.
    EXPECT_EQ(markDrag(targets, 0, 100, 100), (DragMarking{100, 100, 100, DragMark::cross}));
    // No target in use: the not-placed mark is score, best and worst alike.
    EXPECT_EQ(markDrag(DragTargets{}, -1, 0, 150), (DragMarking{150, 150, 150, DragMark::none}));
}

// Scores are hundredths shown with two decimals, so 150 reads 1.50 and -25 reads -0.25. Every line
// ends with a CRLF, and one more follows at the end.
TEST(DragMarkingRule, TheReportNamesTheItemItsTargetAndItsScore) {
    const DragReportTexts texts{"Drag item", "Not placed.", "Placed on", "Score:"};
    EXPECT_EQ(dragReport(texts, "Cat", "Cats sit on mats.", true, "Mat", 150),
              "Drag item: Cat\r\nCats sit on mats.\r\nPlaced on Mat\r\nScore: 1.50\r\n\r\n");
    // With this name and text and the item not placed, the report shows neither the name nor the
    // text, and the target name is not used.
    EXPECT_EQ(dragReport(texts, "-empty45646-", "-empty45646-", false, "ignored", -25),
              "Drag item\r\nNot placed.\r\nScore: -0.25\r\n\r\n");
}

}  // namespace
