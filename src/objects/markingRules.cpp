/*
 * Builds the results text shown after marking by joining the question's own text, the reports the
 * objects appended to the totals, and the maximum, minimum and score lines.
 */
#include "markingRules.h"

#include "../shared/Mvutils.h"

std::string resultsText(std::string_view questionResultsText, const MarkTotals& totals, const ResultsTexts& texts) {
    std::string text;
    if (questionResultsText != emptyPlaceholder) {
        text += questionResultsText;
        text += "\r\n\r\n";
    }
    text += totals.report;
    text += texts.maximum + " " + formatHundredths(totals.maximum) + "\r\n";
    text += texts.minimum + " " + formatHundredths(totals.minimum) + "\r\n";
    text += texts.score + ": " + formatHundredths(totals.score);
    return text;
}
