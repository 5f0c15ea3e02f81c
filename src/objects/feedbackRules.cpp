/*
 * Reads a feedback box's criterion and scores from its markup, tests a criterion against the
 * marked totals, and runs the two passes that pick which boxes show. feedbackBoxShows joins the
 * criterion test to the pass state that chooseFeedbackBoxes carries from box to box.
 */
#include "feedbackRules.h"

#include <algorithm>

#include "../shared/Mvutils.h"

FeedbackCriteria readFeedbackCriteria(std::string_view markup) {
    FeedbackCriteria criteria;
    criteria.criterion = getTagInt(markup, "FeedbackCriteria", feedbackAtMaximum);
    criteria.scoreMatch = parseHundredths(getTag(markup, "FeedbackScoreMatch"));
    criteria.scoreMin = parseHundredths(getTag(markup, "FeedbackScoreMin"));
    criteria.scoreMax = parseHundredths(getTag(markup, "FeedbackScoreMax"));
    return criteria;
}

bool feedbackCriterionHolds(const FeedbackCriteria& criteria, const MarkedScore& marked, bool lastResort) {
    switch (criteria.criterion) {
    case feedbackAtMaximum:
        return marked.score == marked.maximum;
    case feedbackAtMinimum:
        return marked.score == marked.minimum;
    case feedbackAtScore:
        return marked.score == criteria.scoreMatch;
    case feedbackInRange: {
        // Bounds stored the wrong way round still make a range.
        const auto [low, high] = std::minmax(criteria.scoreMin, criteria.scoreMax);
        // Example: a min of 500 and a max of 200 give low 200 and high 500, so a score of 350
        // holds, and so does either end.
        return low <= marked.score && marked.score <= high;
    }
    case feedbackLastResort:
        return lastResort;
    case feedbackAlways:
        return true;
    default:
        return false;
    }
}

bool feedbackBoxShows(bool alive, const FeedbackCriteria& criteria, const MarkedScore& marked, bool lastResort,
                      bool alreadyShown, bool showAll) {
    if (!alive) return false;
    if (!showAll && alreadyShown && criteria.criterion != feedbackAlways) return false;
    return feedbackCriterionHolds(criteria, marked, lastResort);
}

std::vector<bool> chooseFeedbackBoxes(std::span<const FeedbackCandidate> boxes, const MarkedScore& marked,
                                      bool showAll) {
    std::vector<bool> shown(boxes.size(), false);
    bool anyShown = false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // anyShown goes in as alreadyShown, so an Always box that shows first hides a later
        // matching box unless showAll is set.
        shown[i] = feedbackBoxShows(boxes[i].alive, boxes[i].criteria, marked, false, anyShown, showAll);
        anyShown = anyShown || shown[i];
    }
    if (anyShown) return shown;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        shown[i] = feedbackBoxShows(boxes[i].alive, boxes[i].criteria, marked, true, false, showAll);
    return shown;
}

bool showsAllFeedbackMatches(std::string_view questionSettings) {
    return getTagInt(questionSettings, "ShowAllFeedbackMatches", 0) != 0;
}

std::string feedbackScoreText(std::string_view typed) { return formatHundredthsShort(parseHundredths(typed), 2); }
