// Which feedback boxes a marked question shows, and how a box keeps the
// scores typed for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "objects/feedbackRules.h"

namespace {

// A box as stored: its criterion and scores as markup texts.
FeedbackCandidate box(const std::string& criterion, const std::string& match = "0", const std::string& low = "0",
                      const std::string& high = "0") {
    // The scores go in as typed text, so readFeedbackCriteria does the reading into hundredths
    // that the cases depend on. The match and both range ends default to 0.
    const std::string markup = "<FeedbackCriteria>" + criterion + "</FeedbackCriteria><FeedbackScoreMin>" + low +
                               "</FeedbackScoreMin><FeedbackScoreMax>" + high +
                               "</FeedbackScoreMax><FeedbackScoreMatch>" + match + "</FeedbackScoreMatch>";
    // true marks the box as alive, that is, still on the page.
    return {true, readFeedbackCriteria(markup)};
}

// The same box deleted, kept for undo.
FeedbackCandidate deleted(FeedbackCandidate candidate) {
    // Only the alive flag changes; the criterion and scores stay, so the case shows that deletion
    // alone hides the box.
    candidate.alive = false;
    return candidate;
}

struct ChoiceCase {
    const char* what;
    std::vector<FeedbackCandidate> boxes;  // in slot order
    // All three are in hundredths, so 300 is a score of 3.00.
    std::int64_t score, minimum, maximum;  // hundredths
    bool showAll;
    // Compared with chooseFeedbackBoxes' result, one character per box in slot order.
    const char* shown;  // one '1' or '0' per box
};

// Makes gtest name each case by its what text.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.what; }

class FeedbackChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(FeedbackChoiceTest, TwoPassesInSlotOrder) {
    const ChoiceCase& c = GetParam();
    // The score, minimum and maximum go in as one braced value, and the result has one flag per
    // box.
    const std::vector<bool> chosen = chooseFeedbackBoxes(c.boxes, {c.score, c.minimum, c.maximum}, c.showAll);
    std::string shown;
    for (bool one : chosen) shown += one ? '1' : '0';
    EXPECT_EQ(shown, c.shown);
}

// This is 2^32 + 150. Cut to 32 bits it would be 150 and match the box expecting 1.5; the expected
// "01" shows the full value is kept and only the maximum box shows.
constexpr std::int64_t beyond32Bits = (std::int64_t{1} << 32) + 150;

// The cases fit these criteria: 0 is the maximum score, 1 the minimum, 2 an exact match, 3 a range
// whose ends may come in either order, 4 a last resort, 5 always shown. Any other number never
// shows. A shown box in a lower slot hides later matches unless showAll is set, but it never hides
// an always box. Last resorts show only when no match and no always box shows.
INSTANTIATE_TEST_SUITE_P(Cases, FeedbackChoiceTest, testing::Values(
    ChoiceCase{"TwoAtTheMaximumShowOnlyTheLowerSlot", {box("0"), box("0")}, 300, 0, 300, false, "10"},
    ChoiceCase{"TwoAtTheMaximumBothShowWhenAllMatchesShow", {box("0"), box("0")}, 300, 0, 300, true, "11"},
    ChoiceCase{"AnAlwaysBoxInALowerSlotKeepsAMatchHidden", {box("5"), box("0")}, 300, 0, 300, false, "10"},
    ChoiceCase{"AnAlwaysBoxInAHigherSlotShowsAnyway", {box("0"), box("5")}, 300, 0, 300, false, "11"},
    ChoiceCase{"NoMatchShowsEveryLastResort", {box("0"), box("4"), box("1"), box("4")}, 100, 0, 300, false, "0101"},
    ChoiceCase{"AMatchKeepsTheLastResortHidden", {box("4"), box("1")}, 0, 0, 300, false, "01"},
    ChoiceCase{"AnAlwaysBoxKeepsTheLastResortHidden", {box("4"), box("5")}, 100, 0, 300, false, "01"},
    ChoiceCase{"AReversedRangeHoldsItsLowBound", {box("3", "0", "5", "2")}, 200, 0, 900, false, "1"},
    ChoiceCase{"AReversedRangeHoldsItsHighBound", {box("3", "0", "5", "2")}, 500, 0, 900, false, "1"},
    ChoiceCase{"JustBelowAReversedRange", {box("3", "0", "5", "2")}, 199, 0, 900, false, "0"},
    ChoiceCase{"JustAboveAReversedRange", {box("3", "0", "5", "2")}, 501, 0, 900, false, "0"},
    ChoiceCase{"AScoreMatchIsReadInHundredths", {box("2", "1.5")}, 150, 0, 900, false, "1"},
    ChoiceCase{"AScoreMatchIsExact", {box("2", "1.5")}, 149, 0, 900, false, "0"},
    ChoiceCase{"TheMinimumScore", {box("0"), box("1")}, -200, -200, 300, false, "01"},
    ChoiceCase{"ACriterionOutsideTheSixNeverShows", {box("6"), box("-1"), box("4")}, 0, 0, 300, false, "001"},
    ChoiceCase{"ACriterionThatIsNoNumberMeansTheMaximum", {box("x")}, 300, 0, 300, false, "1"},
    ChoiceCase{"AScoreBeyond32BitsIsNotCutShort", {box("2", "1.5"), box("0")}, beyond32Bits, 0, beyond32Bits, false, "01"},
    // A deleted box is kept for undo but is no longer on the page: it shows
    // nothing and keeps no other box hidden.
    ChoiceCase{"ADeletedMatchLeavesTheNextMatchShown", {deleted(box("0")), box("0")}, 300, 0, 300, false, "01"},
    ChoiceCase{"ADeletedAlwaysBoxLeavesAMatchShown", {deleted(box("5")), box("0")}, 300, 0, 300, false, "01"},
    ChoiceCase{"ADeletedMatchLeavesTheLastResortShown", {deleted(box("0")), box("4")}, 300, 0, 300, false, "01"},
    ChoiceCase{"ADeletedLastResortStaysHidden", {deleted(box("4")), box("1")}, 100, 0, 300, false, "00"},
    ChoiceCase{"NoBoxes", {}, 0, 0, 0, false, ""}
));

// The typed text, and the text feedbackScoreText should keep for it.
struct ScoreTextCase {
    const char* typed;
    const char* stored;
};

void PrintTo(const ScoreTextCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class FeedbackScoreTextTest : public testing::TestWithParam<ScoreTextCase> {};

TEST_P(FeedbackScoreTextTest, StoredWithoutTrailingZeroDecimals) {
    EXPECT_EQ(feedbackScoreText(GetParam().typed), GetParam().stored);
}

// The cases show the text cut to two decimals rather than rounded (1.555 to 1.55), trailing zeros
// dropped, and any text that is no number, the empty one too, stored as 0.
INSTANTIATE_TEST_SUITE_P(Cases, FeedbackScoreTextTest, testing::Values(
    ScoreTextCase{"1.50", "1.5"}, ScoreTextCase{"2", "2"}, ScoreTextCase{"0.10", "0.1"},
    ScoreTextCase{"1.555", "1.55"}, ScoreTextCase{"-0.25", "-0.25"}, ScoreTextCase{"abc", "0"},
    ScoreTextCase{"", "0"}
));

// Only a whole number other than 0 turns it on; a word leaves it off, and so does markup without
// the tag.
TEST(FeedbackSettings, AllMatchesShowForAnyWholeNumberButZero) {
    EXPECT_TRUE(showsAllFeedbackMatches("<ShowAllFeedbackMatches>1</ShowAllFeedbackMatches>"));
    EXPECT_TRUE(showsAllFeedbackMatches("<ShowAllFeedbackMatches>2</ShowAllFeedbackMatches>"));
    EXPECT_FALSE(showsAllFeedbackMatches("<ShowAllFeedbackMatches>0</ShowAllFeedbackMatches>"));
    EXPECT_FALSE(showsAllFeedbackMatches("<ShowAllFeedbackMatches>yes</ShowAllFeedbackMatches>"));
    EXPECT_FALSE(showsAllFeedbackMatches("<xSnap>30</xSnap>"));
}

}  // namespace
