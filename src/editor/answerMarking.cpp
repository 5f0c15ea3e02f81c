// Marking a question that is being tried: every answer object adds its mark
// to the totals, the results text is made from them, and the feedback boxes
// the score calls for are shown.
#include "ChildWin.h"
#include "objectTables.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvfield.h"
#include "objects/feedbackRules.h"

MarkTotals TMDIChild::markAnswers() {
    MarkTotals totals;
    const auto mark = [&totals](auto* object) {
        object->MarkAnswer(totals.score, totals.maximum, totals.minimum, totals.report);
    };
    // Answer fields, buttons, drag items: the report lists them in this order.
    eachOf(mark, fieldSlots, buttonSlots, dragSlots);
    lastResults = resultsText(getTagText(settingsMarkup, "ResultsText"), totals,
                              {uiText(maximumScoreText), uiText(minimumScoreText), uiText(yourScoreText)});
    return totals;
}

void TMDIChild::showFeedbackFor(const MarkTotals& totals) {
    showMarkedFeedback(feedbackSlots, {totals.score, totals.minimum, totals.maximum},
                       showsAllFeedbackMatches(settingsMarkup));
}
