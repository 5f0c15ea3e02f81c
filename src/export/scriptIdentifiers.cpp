/*
 * Gives each script identifier a generated name and rewrites script text with those names. A
 * ScriptNames holds names in slot order, plus a map from each non-empty plain name to its slot.
 * draw overwrites the names slot by slot from the random source. renameIdentifiers then passes
 * each identifier token through operator() to look up its given name.
 */
#include "export/scriptIdentifiers.h"

namespace {

// Caps the total number of draws, so a source that keeps repeating values still ends.
constexpr int drawLimit = 5000;

// ASCII only: any other byte, including those above 127, ends a token and is copied as is.
bool isIdentifierByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

}  // namespace

const std::array<std::string_view, scriptNameSlots>& plainScriptNames() {
    static const std::array<std::string_view, scriptNameSlots> names = {
        // The data arrays.
        "qDetailsG", "qOptionsG", "qElementsListG", "qTypesListG", "qMarksListG", "userAnswersG", "correctAnswersG",
        "questionNumberListG", "qMaxSelectionsG", "qfbackCriteriaG", "qshowAllfbs",
        // Globals and functions.
        "questionNum", "questionPos", "checkPreTest", "startTest", "restoreAnswer", "examStatus", "checkSelections",
        "sliderMouseDown", "qSliderMax", "removeSelection", "aButtonsG", "checkSlider", "sliderfinish", "selectionsG",
        "startDate", "endDate", "resultsText", "startContent", "pLength", "showHideButtons", "positionSlider",
        "randqList", "qMove", "getUserAnswers", "writeResults", "sliderMMove", "markAnswer",
        // Never written.
        "",
        "showAnswer", "sliderClick", "finishTest", "formatDate", "dragfinish", "executeDrag", "moveDrag",
        // Local variables of the functions.
        "qElements", "qUserAnswers", "qTypes", "qMarks", "qAnswers", "qMin", "qMax", "qUser", "qFeedbacks",
        "elementMin", "elementMax", "elementMarks", "elementAnswers", "qcAnswers", "correct", "correctAnswer",
        "obCAnswers", "feedbackArray", "feedbackShown", "totalMax", "totalMin", "totalUser", "textAnswerCorrect",
        "qNum", "allocatedDrags", "listOfHighestAnswers", "highestAnswer"};
    return names;
}

ScriptNames::ScriptNames(std::vector<std::string_view> plain) {
    // An empty list selects the fixed 73-name table. If a plain name appears twice, emplace keeps
    // its first slot, and both occurrences take that slot's given name.
    if (plain.empty()) plain.assign(plainScriptNames().begin(), plainScriptNames().end());
    names.reserve(plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        names.emplace_back(plain[i]);
        if (!plain[i].empty()) slotOfPlain.emplace(std::string(plain[i]), i);
    }
}

std::string ScriptNames::operator()(std::string_view plain) const {
    const auto it = slotOfPlain.find(std::string(plain));
    return it != slotOfPlain.end() ? names[it->second] : std::string(plain);
}

ScriptNames ScriptNames::draw(const RandomDraw& random, std::vector<std::string_view> plain) {
    ScriptNames result(std::move(plain));
    std::string givenSoFar;
    size_t slot = 0;
    for (int draws = 0; draws < drawLimit && slot < result.names.size(); ++draws) {
        const std::string candidate = "c" + std::to_string(random() % 1000);
        // This is a substring search over all given names joined together, so once "c12" is given,
        // "c1" is wasted too. A draw of 1234 gives "c234".
        if (givenSoFar.find(candidate) != std::string::npos) continue;
        result.names[slot++] = candidate;
        givenSoFar += candidate;
    }
    return result;
}

std::string renameIdentifiers(std::string_view text, const ScriptNames& names) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    size_t i = 0;
    while (i < text.size()) {
        if (!isIdentifierByte(text[i])) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && isIdentifierByte(text[end])) ++end;
        // A token may begin with a digit, so "12" is looked up like any other token and, not being
        // a plain name, is kept.
        const std::string_view token = text.substr(i, end - i);
        out += names(token);
        i = end;
    }
    return out;
}
