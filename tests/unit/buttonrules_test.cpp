// Answer buttons without widgets: how a press and a release change the
// answer and the queue of chosen buttons, the mark presets, marking, the
// answer shown when answers are shown, and choosing a button style.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "objects/buttonRules.h"
#include "testdir.h"

namespace {

// ---------------------------------------------------------------------------
// Pressing and releasing

struct TrueFalseCase {
    // 0 means no answer, 1 true and 2 false, as the cases below use them.
    int state;
    // Whether both the press and the release fall on the true half of the button.
    bool trueHalf;
    int pressShows;  // the answer shown between press and release
    ButtonTransition release;
};

void PrintTo(const TrueFalseCase& c, std::ostream* os) {
    *os << "state " << c.state << (c.trueHalf ? ", true half" : ", false half");
}

class TrueFalseTransitionTest : public testing::TestWithParam<TrueFalseCase> {};

TEST_P(TrueFalseTransitionTest, PressAndReleaseOnAHalf) {
    const TrueFalseCase& c = GetParam();
    // Pressing the half that is already chosen shows no answer, and pressing the other half shows
    // that half. The release then commits the same value.
    EXPECT_EQ(trueFalsePressTarget(c.state, c.trueHalf), c.pressShows);
    EXPECT_EQ(trueFalseRelease(c.state, c.trueHalf), c.release);
}

// Every change to a chosen half enters the queue (again, from one half to
// the other); every change to no answer leaves it.
INSTANTIATE_TEST_SUITE_P(Cases, TrueFalseTransitionTest, testing::Values(
    TrueFalseCase{0, true, 1, {1, QueueCall::enter}},
    TrueFalseCase{0, false, 2, {2, QueueCall::enter}},
    TrueFalseCase{1, true, 0, {0, QueueCall::leave}},
    TrueFalseCase{1, false, 2, {2, QueueCall::enter}},
    TrueFalseCase{2, false, 0, {0, QueueCall::leave}},
    TrueFalseCase{2, true, 1, {1, QueueCall::enter}}));

TEST(SelectTransitionTest, AReleaseChoosesOrClears) {
    // A select button only toggles: from 0 a release chooses it and enters the queue, and from 1 a
    // release clears it and leaves the queue.
    EXPECT_EQ(selectRelease(0), (ButtonTransition{1, QueueCall::enter}));
    EXPECT_EQ(selectRelease(1), (ButtonTransition{0, QueueCall::leave}));
}

TEST(ButtonHalvesTest, TheTrueHalfEndsAtHalfWidthAndAPictureOfTwoPixelsKeepsIt) {
    // A point exactly at the half width still counts as the true half; one pixel further is the
    // false half.
    EXPECT_TRUE(onTrueHalf(48, 48));
    EXPECT_FALSE(onTrueHalf(49, 48));
    EXPECT_TRUE(onTrueHalf(0, 48));
    // The half width is the picture's width divided by two and rounded down, so 3 gives 1. A width
    // of 2 or less keeps the given default, here 50 or 31.
    EXPECT_EQ(halfWidthFor(96, 50), 48);
    EXPECT_EQ(halfWidthFor(3, 50), 1);
    EXPECT_EQ(halfWidthFor(2, 50), 50);
    EXPECT_EQ(halfWidthFor(0, 31), 31);
}

// ---------------------------------------------------------------------------
// Marks

TEST(ButtonPresetTest, EachPresetSetsItsMarks) {
    using Marks = std::vector<std::pair<std::string_view, std::string_view>>;
    // Each preset yields the mark tags it sets, in order. A menu item that is not a preset yields
    // none.
    EXPECT_EQ(buttonPresetMarks("SelectButtonMenuCorrect"),
              (Marks{{"buttonMarkIfSelected", "1"}, {"buttonMarkIfNotSelected", "0"}}));
    EXPECT_EQ(buttonPresetMarks("SelectButtonMenuWrong"),
              (Marks{{"buttonMarkIfSelected", "0"}, {"buttonMarkIfNotSelected", "0"}}));
    EXPECT_EQ(buttonPresetMarks("TFButtonMenuTrue"),
              (Marks{{"buttonMarkIfTrueSelected", "1"}, {"buttonMarkIfFalseSelected", "0"}, {"buttonMarkIfNoTFSelection", "0"}}));
    EXPECT_EQ(buttonPresetMarks("TFButtonMenuFalse"),
              (Marks{{"buttonMarkIfTrueSelected", "0"}, {"buttonMarkIfFalseSelected", "1"}, {"buttonMarkIfNoTFSelection", "0"}}));
    EXPECT_EQ(buttonPresetMarks("TFButtonMenuNoSelection"),
              (Marks{{"buttonMarkIfTrueSelected", "0"}, {"buttonMarkIfFalseSelected", "0"}, {"buttonMarkIfNoTFSelection", "0"}}));
    EXPECT_TRUE(buttonPresetMarks("AddToTest").empty());
}

TEST(ButtonMarkTest, ATypedMarkIsStoredShort) {
    // Marks keep at most two decimals, cut rather than rounded (1.239 gives 1.23), and lose
    // trailing zeros. Anything unreadable is stored as 0.
    const std::pair<const char*, const char*> cases[] = {
        {"1.50", "1.5"}, {"2.00", "2"}, {"10", "10"}, {"-0.25", "-0.25"}, {"1.239", "1.23"}, {"abc", "0"}, {"", "0"}};
    for (const auto& [typed, stored] : cases) EXPECT_EQ(normaliseMark(typed), stored) << typed;
}

struct ButtonOutcomeCase {
    const char* what;
    int type;
    int state;
    ButtonMarks marks;
    // Empty for a button type that is not marked.
    std::optional<ButtonOutcome> outcome;
    bool tick;
};

void PrintTo(const ButtonOutcomeCase& c, std::ostream* os) { *os << c.what; }

class ButtonOutcomeTest : public testing::TestWithParam<ButtonOutcomeCase> {};

TEST_P(ButtonOutcomeTest, ScoreBestWorstAndTheMark) {
    const ButtonOutcomeCase& c = GetParam();
    // The outcome holds a score, a best, a worst and a results-text number. In
    // TrueFalseNothingChosen the marks 100, -100 and 50 give best 100, worst -100 and score 50,
    // the mark for no side.
    const auto outcome = buttonOutcome(c.type, c.state, c.marks);
    ASSERT_EQ(outcome, c.outcome);
    if (outcome) {
        // In these cases a tick needs the score to reach the best, and when best equals worst the
        // result is always a cross.
        EXPECT_EQ(earnsTick(*outcome), c.tick);
    }
}

// Marks in hundredths: selected, not selected, true, false, no side.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonOutcomeTest, testing::Values(
    ButtonOutcomeCase{"SelectChosenRight", 0, 1, {100, 0, 0, 0, 0}, ButtonOutcome{100, 100, 0, 100}, true},
    ButtonOutcomeCase{"SelectLeftAloneWhereChoosingWasRight", 0, 0, {100, 0, 0, 0, 0}, ButtonOutcome{0, 100, 0, 101}, false},
    ButtonOutcomeCase{"SelectChosenWrong", 0, 1, {-50, 25, 0, 0, 0}, ButtonOutcome{-50, 25, -50, 100}, false},
    ButtonOutcomeCase{"SelectEqualMarksAlwaysCross", 0, 1, {100, 100, 0, 0, 0}, ButtonOutcome{100, 100, 100, 100}, false},
    ButtonOutcomeCase{"TrueFalseTrueRight", 1, 1, {0, 0, 100, 0, 0}, ButtonOutcome{100, 100, 0, 105}, true},
    ButtonOutcomeCase{"TrueFalseFalseWrong", 1, 2, {0, 0, 100, 0, 0}, ButtonOutcome{0, 100, 0, 106}, false},
    ButtonOutcomeCase{"TrueFalseNothingChosen", 1, 0, {0, 0, 100, -100, 50}, ButtonOutcome{50, 100, -100, 104}, false},
    ButtonOutcomeCase{"TrueFalseNoSelectionPresetCrossesEitherSide", 1, 2, {0, 0, 0, 0, 0}, ButtonOutcome{0, 0, 0, 106}, false},
    ButtonOutcomeCase{"UnknownTypeIsNotMarked", 2, 1, {100, 0, 100, 0, 0}, std::nullopt, false}));

TEST(ButtonReportTest, HeadingResultsTextAnswerAndScore) {
    const auto text = [](int n) { return "<" + std::to_string(n) + ">"; };
    // The score prints from hundredths with two decimals, so 150 prints as 1.50. Each text number
    // goes through the given function, every part ends in CR LF, and a blank line closes the
    // report.
    EXPECT_EQ(buttonReport(0, "Paris", "The capital", ButtonOutcome{150, 150, 0, 100}, text),
              "<98> Paris\r\nThe capital\r\n<100>\r\n<107> 1.50\r\n\r\n");
    // With the marker value as the name, the heading carries no name and its number changes, from
    // 98 to 99 for a select button. An empty text still leaves its blank line, while a true/false
    // button here gets no text line.
    EXPECT_EQ(buttonReport(1, "-empty45646-", "-empty45646-", ButtonOutcome{-25, 100, -25, 106}, text),
              "<103>\r\n<106>\r\n<107> -0.25\r\n\r\n");
    EXPECT_EQ(buttonReport(0, "-empty45646-", "", ButtonOutcome{0, 100, 0, 101}, text),
              "<99>\r\n\r\n<101>\r\n<107> 0.00\r\n\r\n");
}

struct ShownCase {
    const char* what;
    int type;
    ButtonMarks marks;
    int shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.what; }

class ShownAnswerTest : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownAnswerTest, TheBestAnswerIsShown) {
    const ShownCase& c = GetParam();
    // The answer with the highest mark is shown. A tie between true and false shows false, and a
    // tie with no answer shows no answer. A select button is shown chosen only when choosing beats
    // leaving it alone.
    EXPECT_EQ(shownAnswer(c.type, c.marks), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShownAnswerTest, testing::Values(
    ShownCase{"SelectWorthChoosing", 0, {100, 0, 0, 0, 0}, 1},
    ShownCase{"SelectEqualMarksNotShown", 0, {100, 100, 0, 0, 0}, 0},
    ShownCase{"SelectBetterLeftAlone", 0, {0, 100, 0, 0, 0}, 0},
    ShownCase{"TrueBest", 1, {0, 0, 100, 0, 0}, 1},
    ShownCase{"TrueBeatsFalseButNoAnswerBeatsTrue", 1, {0, 0, 100, 0, 200}, 0},
    ShownCase{"TrueAndFalseEqualShowFalse", 1, {0, 0, 100, 100, 0}, 2},
    ShownCase{"FalseBest", 1, {0, 0, 0, 100, 0}, 2},
    ShownCase{"NoAnswerBest", 1, {0, 0, 0, 100, 100}, 0},
    ShownCase{"AllZero", 1, {0, 0, 0, 0, 0}, 0},
    ShownCase{"UnknownType", 5, {100, 0, 100, 0, 0}, 0}));

// ---------------------------------------------------------------------------
// Styles

TEST(ButtonStyleTest, OnlyAnItemOfTheListIsAStyle) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},  {"1", 1},           {"2", 2},            {"3", std::nullopt}, {"-1", std::nullopt},
        {"abc", std::nullopt}, {"", std::nullopt}, {"2x", std::nullopt}, {"99999999999", std::nullopt}};
    // Only whole numbers from 0 to one less than the count pass. Trailing characters, negative
    // values and anything at or beyond the count give nothing, even values past the range of an
    // int.
    for (const auto& [value, index] : cases) EXPECT_EQ(checkedStyleIndex(value, 3), index) << value;
}

TEST(ButtonStyleTest, WhatAChosenItemStoresAndWhereItsImagesAre) {
    // The first two items store their index and later items store their own name. Only those later
    // items name a folder under Buttons.
    EXPECT_EQ(styleTagValue(0, "Custom images"), "0");
    EXPECT_EQ(styleTagValue(1, "Standard"), "1");
    EXPECT_EQ(styleTagValue(2, "Square"), "Square");
    EXPECT_EQ(styleFolderOfItem(0, "Custom images"), "");
    EXPECT_EQ(styleFolderOfItem(1, "Standard"), "");
    EXPECT_EQ(styleFolderOfItem(2, "Square"), "Square/");
    // A style image may be a GIF or a JPEG; both candidate paths come back, GIF first.
    EXPECT_EQ(styleImageFiles("/opt/mv/", "Square/", "tf3"),
              (std::array<std::string, 2>{"/opt/mv/Buttons/Square/tf3.gif", "/opt/mv/Buttons/Square/tf3.jpg"}));
    // Standard images sit directly in Buttons and only the GIF path is given.
    EXPECT_EQ(standardImageFile("/opt/mv/", "s2"), "/opt/mv/Buttons/s2.gif");
}

TEST(ButtonStyleTest, AStoredStyleIsLookedUpAfterTheFirstItem) {
    const std::vector<std::string> items{"Custom images", "Standard", "Round", "Square"};
    // The match is exact and case-sensitive: square finds nothing, and neither does the first item
    // or a value naming no item.
    EXPECT_EQ(styleFolderOfStored("Square", items), "Square/");
    EXPECT_EQ(styleFolderOfStored("Custom images", items), "");
    // "1" (the standard images) names no folder; neither does a folder gone.
    EXPECT_EQ(styleFolderOfStored("1", items), "");
    EXPECT_EQ(styleFolderOfStored("Pastel", items), "");
    EXPECT_EQ(styleFolderOfStored("square", items), "");
}

TEST(ButtonStyleTest, StyleFoldersAreTheLongerNamedFoldersByName) {
    TestDir dir;
    for (const char* folder : {"Square/", "Abc/", "Round/", "x/", "Bold Blue/", ".thumbnails/"})
        dir.write(std::string(folder) + "s1.gif", "GIF89a");
    dir.write("s1.gif", "GIF89a");
    dir.write("Long file name.gif", "GIF89a");
    // Files at the top level are ignored, as are the x, Abc and .thumbnails folders. The remaining
    // folders come back sorted by name.
    EXPECT_EQ(buttonStyleFolders(dir.folder()), (std::vector<std::string>{"Bold Blue", "Round", "Square"}));
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(buttonStyleFolders(dir.file("missing/")).empty());
}

TEST(ButtonImageKeysTest, EachTypeBuildsItsOwnKeys) {
    // A select button uses three image keys, a true/false button seven, and any other type none.
    EXPECT_EQ(imageKeysOfType(0), (std::vector<std::string_view>{"s1", "s2", "s3"}));
    EXPECT_EQ(imageKeysOfType(1), (std::vector<std::string_view>{"tf1", "tf2", "tf3", "tf4", "tf5", "tf6", "tf7"}));
    EXPECT_TRUE(imageKeysOfType(2).empty());
}

}  // namespace
