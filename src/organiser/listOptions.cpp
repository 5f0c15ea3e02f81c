/*
 * Small functions over list markup, each reading or rewriting one option element through
 * getTagInt, getTagText or setTag and returning the new markup, so the caller's string is only
 * replaced when it assigns the result. Options are stored as "1" or "0".
 */
#include "organiser/listOptions.h"

#include "shared/Mvutils.h"

// Only the value 1 counts as ticked; the default passed is 0, so an absent element reads as
// unticked.
bool optionTicked(std::string_view markup, std::string_view tag) { return getTagInt(markup, tag, 0) == 1; }

std::string setOption(const std::string& markup, std::string_view tag, bool ticked) {
    return setTag(markup, tag, ticked ? "1" : "0");
}

std::string setAllowCheating(const std::string& markup, bool ticked) {
    // Only ticking clears the other option; unticking leaves it as stored.
    const std::string m = ticked ? setOption(markup, "ShowAnswer", false) : markup;
    return setOption(m, "allowCheating", ticked);
}

std::string setShowAnswer(const std::string& markup, bool ticked) {
    const std::string m = ticked ? setOption(markup, "allowCheating", false) : markup;
    return setOption(m, "ShowAnswer", ticked);
}

bool priorityChoiceEnabled(std::string_view markup) {
    return optionTicked(markup, "showResults") && optionTicked(markup, "showResultsSummary");
}

bool numberOfQuestionsKeyAccepted(char32_t typed, bool isDeleteKey) {
    return isDeleteKey || (typed >= U'0' && typed <= U'9');
}

std::string detailShown(const std::string& markup, std::string_view tag) {
    const std::string value = getTagText(markup, tag);
    // "0" is the stored value for an unset detail, so the edit shows it as empty.
    return value == "0" ? std::string() : value;
}
