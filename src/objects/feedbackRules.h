// Which feedback boxes a marked question shows. Each box names one
// criterion on the marked score; the boxes are asked in slot order in two
// passes. The first pass shows the first box whose criterion holds (every
// such box when the question shows all matches), plus every box meant to
// show always; only when it showed nothing does the second pass show the
// boxes meant as the last resort.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Values of a box's FeedbackCriteria: when the box shows after marking.
inline constexpr int feedbackAtMaximum = 0;    // the score is the highest possible
inline constexpr int feedbackAtMinimum = 1;    // the score is the lowest possible
inline constexpr int feedbackAtScore = 2;      // the score equals FeedbackScoreMatch
inline constexpr int feedbackInRange = 3;      // between FeedbackScoreMin and -Max, either order
inline constexpr int feedbackLastResort = 4;   // only when no other box showed
inline constexpr int feedbackAlways = 5;       // whatever else shows
// Any other value: never.

// The marked totals, in hundredths.
struct MarkedScore {
    std::int64_t score = 0;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
};

// What a box's markup says about when it shows.
struct FeedbackCriteria {
    int criterion = feedbackAtMaximum;
    std::int64_t scoreMatch = 0;
    std::int64_t scoreMin = 0;
    std::int64_t scoreMax = 0;
};

// Reads FeedbackCriteria (0 when missing or no number) and the three scores
// (hundredths texts, 0 when missing or no number).
FeedbackCriteria readFeedbackCriteria(std::string_view markup);

// Whether the criterion holds for the marked totals; lastResort tells the
// second pass from the first.
bool feedbackCriterionHolds(const FeedbackCriteria& criteria, const MarkedScore& marked, bool lastResort);

// Whether a box asked in a pass shows itself. Once a box has shown in the
// pass (alreadyShown), only boxes meant to show always still show, unless
// the question shows all matches. A box that no longer exists (deleted, kept
// for undo) never shows, so it never keeps the others hidden.
bool feedbackBoxShows(bool alive, const FeedbackCriteria& criteria, const MarkedScore& marked, bool lastResort,
                      bool alreadyShown, bool showAll);

// One feedback slot as marking sees it.
struct FeedbackCandidate {
    bool alive = false;  // false also for an empty slot
    FeedbackCriteria criteria;
};

// The two passes over the boxes in slot order: true for each box to show.
std::vector<bool> chooseFeedbackBoxes(std::span<const FeedbackCandidate> boxes, const MarkedScore& marked,
                                      bool showAll);

// The question's ShowAllFeedbackMatches setting: any whole number but 0.
bool showsAllFeedbackMatches(std::string_view questionSettings);

// A typed score as a box stores it: read as hundredths, written without
// trailing zero decimals ("1.50" is kept as "1.5", "abc" as "0").
std::string feedbackScoreText(std::string_view typed);
