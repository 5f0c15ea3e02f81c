// The layout grid's bands and the Align command's arithmetic.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "objects/layoutRules.h"

namespace {

// ---------------------------------------------------------------------------
// Grid bands

// The places as runs: "8h" eight horizontal bands, "1-" one empty place,
// "11v" eleven vertical bands. A band as wide as the window (plus its two
// outside pixels) is horizontal.
std::string runsOf(const GridPlaces& places, int windowWidth) {
    // Compresses the places into runs of one kind. An empty place is '-', a band exactly
    // windowWidth + 2 wide is 'h', and anything else is 'v'. flush writes nothing while count is
    // 0, so the first change of kind adds no run.
    std::string runs;
    char last = 0;
    int count = 0;
    const auto flush = [&] {
        if (count) runs += (runs.empty() ? "" : " ") + std::to_string(count) + last;
    };
    for (const auto& place : places) {
        const char kind = !place ? '-' : place->width == windowWidth + 2 ? 'h' : 'v';
        if (kind != last) {
            flush();
            last = kind;
            count = 0;
        }
        ++count;
    }
    flush();
    return runs;
}

struct GridCase {
    const char* name;
    int width, height, xSnap, ySnap;
    const char* runs;
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class GridBandsTest : public testing::TestWithParam<GridCase> {};

TEST_P(GridBandsTest, PlacesOfTheBands) {
    const GridCase& c = GetParam();
    EXPECT_EQ(runsOf(gridBands(c.width, c.height, c.xSnap, c.ySnap), c.width), c.runs);
}

// There are 200 places in every case, for example 8 + 1 + 11 + 180. Steps under 10 and negative
// steps draw no bands, but the single empty place between rows and columns is still kept whenever
// columns follow.
INSTANTIATE_TEST_SUITE_P(Cases, GridBandsTest, testing::Values(
    // 434 div 30 = 14, div 2 = 7, + 1; 640 div 30 = 21, div 2 = 10, + 1.
    GridCase{"SmallWindow", 640, 434, 30, 30, "8h 1- 11v 180-"},
    GridCase{"TallWindowFillsEveryPlaceWithRows", 640, 4000, 30, 10, "200h"},
    // 199 rows: the place after them is the last one, so no column fits.
    GridCase{"NoPlaceLeftForColumns", 640, 3960, 30, 10, "199h 1-"},
    // 198 rows, the empty place, then the first column only.
    GridCase{"ColumnsBeyondTheLastPlaceAreLeftOut", 640, 3940, 30, 10, "198h 1- 1v"},
    GridCase{"RowStepOfNineDrawsNoRows", 640, 434, 30, 9, "1- 11v 188-"},
    GridCase{"ColumnStepOfNineDrawsNoColumns", 640, 434, 9, 30, "8h 192-"},
    GridCase{"StepOfTenIsDrawn", 100, 100, 10, 10, "6h 1- 6v 187-"},
    GridCase{"NegativeStepsDrawNothing", 640, 434, -30, -30, "200-"},
    GridCase{"AStepLargerThanTheWindowDrawsOneBand", 640, 434, 1000, 1000, "1h 1- 1v 197-"}
));

// Rows start at y = 2k × 20 − 1, for example 39 and 399, and are 21 high and 642 wide. 434 / 20 =
// 21, halved to 10, plus 1 gives 11 rows. Columns follow the same rule with a step of 30, giving
// 11 columns in places 12 to 22.
TEST(GridBandsTest, EachBandCoversEveryOtherStepAndReachesPastTheWindow) {
    const GridPlaces places = gridBands(640, 434, 30, 20);
    // Rows: outlines at k * 20 - 1, edges one pixel outside the window.
    EXPECT_EQ(places[0], (GridBand{-1, -1, 642, 21}));
    EXPECT_EQ(places[1], (GridBand{-1, 39, 642, 21}));
    EXPECT_EQ(places[10], (GridBand{-1, 399, 642, 21}));
    EXPECT_FALSE(places[11].has_value());
    // Columns.
    EXPECT_EQ(places[12], (GridBand{-1, -1, 31, 436}));
    EXPECT_EQ(places[13], (GridBand{59, -1, 31, 436}));
    EXPECT_EQ(places[22], (GridBand{599, -1, 31, 436}));
    EXPECT_FALSE(places[23].has_value());
}

// Step + 1 would overflow, so the band size is held at INT_MAX. One row, one empty place, then one
// column.
TEST(GridBandsTest, AHugeStepFromAFileStaysInRange) {
    const GridPlaces places = gridBands(640, 434, INT_MAX, INT_MAX);
    EXPECT_EQ(places[0], (GridBand{-1, -1, 642, INT_MAX}));
    EXPECT_EQ(places[2], (GridBand{-1, -1, INT_MAX, 436}));
}

// ---------------------------------------------------------------------------
// Align

using Targets = std::vector<std::optional<int>>;

// Builds a text entry where only position, size and lock change.
AlignEntry at(int left, int top, int width, int height, bool locked = false) {
    return AlignEntry{alignText, 0, left, top, width, height, locked};
}

struct AlignCase {
    const char* name;
    int code;
    std::vector<AlignEntry> entries;
    Targets targets;
};

void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class AlignTargetsTest : public testing::TestWithParam<AlignCase> {};

TEST_P(AlignTargetsTest, NewValues) {
    const AlignCase& c = GetParam();
    // alignTargets returns one optional per entry, in the same order. An empty one means the entry
    // stays where it is.
    EXPECT_EQ(alignTargets(c.entries, c.code), c.targets);
}

const std::optional<int> none;

// Right: the right edge is max(100, 350) = 350, giving 350 − 100 = 250 and 350 − 50 = 300.
// MiddleSkips: the bottoms are 100, 500 and 350, so the middle is 250, giving 250 − 50 = 200 and
// 250 − 25 = 225. HugeBounds: the right edge 2 × INT_MAX − 1 gives INT_MAX − 1 for the first
// entry, and INT_MAX after clamping for the second.
INSTANTIATE_TEST_SUITE_P(Cases, AlignTargetsTest, testing::Values(
    AlignCase{"LeftOfThreeTexts", alignLeft, {at(40, 0, 10, 10), at(10, 5, 10, 10), at(25, 9, 10, 10)}, {10, 10, 10}},
    AlignCase{"Top", alignTop, {at(0, 40, 10, 10), at(0, -3, 10, 10)}, {-3, -3}},
    AlignCase{"Right", alignRight, {at(0, 0, 100, 10), at(300, 0, 50, 10)}, {250, 300}},
    AlignCase{"Bottom", alignBottom, {at(0, 0, 10, 100), at(0, 300, 10, 50)}, {250, 300}},
    // Bounds 0 to 350, centre 175.
    AlignCase{"CentreOfAFieldAndAPicture", alignCentre, {at(0, 0, 100, 10), at(300, 0, 50, 10)}, {125, 150}},
    // Bounds 0 to 351: 351 / 2 = 175; 101 / 2 = 50.
    AlignCase{"CentreHalvesAreTruncated", alignCentre, {at(0, 0, 101, 10), at(300, 0, 51, 10)}, {125, 150}},
    AlignCase{"Middle", alignMiddle, {at(0, 0, 10, 100), at(0, 300, 10, 50)}, {125, 150}},
    AlignCase{"MiddleSkipsAnObjectWithoutHeight", alignMiddle,
              {at(0, 0, 10, 100), at(0, 500, 10, 0), at(0, 300, 10, 50)}, {200, none, 225}},
    AlignCase{"CentreSkipsAnObjectWithoutWidth", alignCentre,
              {at(0, 0, 100, 10), at(504, 0, -4, 10), at(300, 0, 50, 10)}, {200, none, 225}},
    // An object skipped for its size still counts for the bounds.
    AlignCase{"RightCountsAnObjectWithoutWidth", alignRight, {at(400, 0, 0, 10), at(0, 0, 100, 10)}, {400, 300}},
    AlignCase{"ALockedObjectNeitherMovesNorCounts", alignLeft,
              {at(40, 0, 10, 10), at(0, 0, 10, 10, true), at(25, 0, 10, 10)}, {25, none, 25}},
    AlignCase{"OnlyLockedObjects", alignLeft, {at(40, 0, 10, 10, true), at(0, 0, 10, 10, true)}, {none, none}},
    AlignCase{"NothingSelected", alignLeft, {}, {}},
    AlignCase{"AnUnknownCodeMovesNothing", 7, {at(40, 0, 10, 10), at(0, 0, 10, 10)}, {none, none}},
    AlignCase{"CodeZeroMovesNothing", 0, {at(40, 0, 10, 10)}, {none}},
    // Left + width beyond a 32-bit number is worked out in full and the
    // result kept within range.
    AlignCase{"HugeBoundsStayInRange", alignRight, {at(INT_MAX - 1, 0, INT_MAX, 10), at(0, 0, 0, 10)},
              {INT_MAX - 1, INT_MAX}}
));

// The left edges run from 400 down to 36, so all 365 entries move to 36.
TEST(AlignTargetsTest, MoreObjectsThanEverFitAnOldWorkTableAllMove) {
    std::vector<AlignEntry> entries;
    for (int i = 0; i < 365; ++i) entries.push_back(at(400 - i, 0, 10, 10));
    const Targets targets = alignTargets(entries, alignLeft);
    ASSERT_EQ(targets.size(), 365u);
    for (const auto& t : targets) EXPECT_EQ(t, 36);
}

// Per the table, only codes 1, 3 and 5 report that they set the left tag.
TEST(AlignTargetsTest, LeftRightAndCentreSetTheLeftTag) {
    const bool setsLeft[] = {false, true, false, true, false, true, false, false};
    for (int code = 0; code <= 7; ++code) EXPECT_EQ(alignSetsLeft(code), setsLeft[code]) << code;
}

}  // namespace
