// The question's results text around the answer objects' reports, and totals
// that do not overflow.
#include <gtest/gtest.h>

#include <string>

#include "objects/fieldRules.h"
#include "objects/markingRules.h"
#include "shared/Mvutils.h"

namespace {

const ResultsTexts texts{"Highest:", "Lowest:", "Score"};

TEST(ResultsText, WrapsTheReportsInTheQuestionsLines) {
    const std::string placeholder(emptyPlaceholder);
    EXPECT_EQ(resultsText(placeholder, MarkTotals{}, texts), "Highest: 0.00\r\nLowest: 0.00\r\nScore: 0.00");
    // An absent results text still leaves its blank line.
    EXPECT_EQ(resultsText("", MarkTotals{}, texts), "\r\n\r\nHighest: 0.00\r\nLowest: 0.00\r\nScore: 0.00");
    const MarkTotals totals{150, 300, -50, "Field 1\r\n\r\n"};
    EXPECT_EQ(resultsText("Well done", totals, texts),
              "Well done\r\n\r\nField 1\r\n\r\nHighest: 3.00\r\nLowest: -0.50\r\nScore: 1.50");
}

TEST(MarkTotals, SumsBeyondThirtyTwoBitsStayRight) {
    // Sixty fields whose marks are the largest a mark box reads.
    const FieldMarks marks{parseHundredths("21474836.47"), parseHundredths("-21474836.48"), 0};
    ASSERT_EQ(marks.correct, 2147483647);
    MarkTotals totals;
    for (int i = 0; i < 60; ++i) {
        const FieldOutcome outcome = fieldOutcome(true, true, marks);
        totals.score += outcome.score;
        totals.maximum += outcome.best;
        totals.minimum += outcome.worst;
    }
    EXPECT_EQ(totals.score, 60 * std::int64_t{2147483647});
    const std::string text = resultsText(std::string(emptyPlaceholder), totals, texts);
    EXPECT_EQ(text, "Highest: 1288490188.20\r\nLowest: -1288490188.80\r\nScore: 1288490188.20");
}

}  // namespace
