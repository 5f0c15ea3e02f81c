// The question's marking totals: the answer objects add their marks to one
// running score, maximum and minimum and append their report lines; the
// window then wraps its own lines around those reports to make the results
// text the author and the user read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Running totals in hundredths. 64 bits: sixty objects of the largest marks
// a mark box takes cannot overflow them.
struct MarkTotals {
    std::int64_t score = 0;
    std::int64_t maximum = 0;
    std::int64_t minimum = 0;
    std::string report;
};

// The interface texts of the three closing lines, and their numbers in the
// language file.
struct ResultsTexts {
    std::string maximum;
    std::string minimum;
    std::string score;
};
inline constexpr int maximumScoreText = 35;
inline constexpr int minimumScoreText = 36;
inline constexpr int yourScoreText = 37;

// The results text: the question's own results text (as the author typed
// it; an absent one counts as empty) and a blank line unless it is the
// empty-value placeholder, then the objects' reports, then the maximum, the
// minimum and the score with two decimals.
std::string resultsText(std::string_view questionResultsText, const MarkTotals& totals, const ResultsTexts& texts);
