/*
 * Pure helpers for the answer buttons: which picture keys a button type uses, how a press or
 * release changes a button's state and its place in the answer queue, how the marks are read from
 * markup and turned into a score, tick and report, which answer the buttons show as the right one,
 * and where the button style pictures live. No function keeps state. Marking runs readButtonMarks,
 * then buttonOutcome, then earnsTick and buttonReport on the outcome it returns.
 */
#include "buttonRules.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "../shared/Mvutils.h"

// A select button takes the first three keys and a true/false button the rest; any other type gets
// an empty list.
std::vector<std::string_view> imageKeysOfType(int type) {
    if (type == selectButton) return {buttonImageKeys.begin(), buttonImageKeys.begin() + 3};
    if (type == trueFalseButton) return {buttonImageKeys.begin() + 3, buttonImageKeys.end()};
    return {};
}

// Any state other than notChosen counts as chosen, so a second release clears the button and takes
// it out of the queue.
ButtonTransition selectRelease(int state) {
    if (state != notChosen) return {notChosen, QueueCall::leave};
    return {chosen, QueueCall::enter};
}

// A press exactly on the middle column counts as the true half.
bool onTrueHalf(int x, int halfWidth) { return x <= halfWidth; }

// Releasing on the half already chosen clears the button; otherwise that half is chosen. For
// example, state trueChosen released on the false half gives {falseChosen, enter}.
ButtonTransition trueFalseRelease(int state, bool trueHalf) {
    const int half = trueHalf ? trueChosen : falseChosen;
    if (state == half) return {notChosen, QueueCall::leave};
    return {half, QueueCall::enter};
}

// Gives the same state as trueFalseRelease, without the queue call, so the press can show where a
// release would go.
int trueFalsePressTarget(int state, bool trueHalf) {
    const int half = trueHalf ? trueChosen : falseChosen;
    return state == half ? notChosen : half;
}

// A picture 2 pixels wide or less keeps the previous half; a width of 81 gives 40.
int halfWidthFor(int pictureWidth, int previous) { return pictureWidth > 2 ? pictureWidth / 2 : previous; }

ButtonMarks readButtonMarks(std::string_view markup) {
    ButtonMarks marks;
    marks.ifSelected = parseHundredths(getTag(markup, "buttonMarkIfSelected"));
    marks.ifNotSelected = parseHundredths(getTag(markup, "buttonMarkIfNotSelected"));
    marks.ifTrue = parseHundredths(getTag(markup, "buttonMarkIfTrueSelected"));
    marks.ifFalse = parseHundredths(getTag(markup, "buttonMarkIfFalseSelected"));
    marks.ifNoSelection = parseHundredths(getTag(markup, "buttonMarkIfNoTFSelection"));
    return marks;
}

bool isButtonMarkTag(std::string_view tag) {
    return std::find(buttonMarkTags.begin(), buttonMarkTags.end(), tag) != buttonMarkTags.end();
}

// Takes the typed mark through hundredths and back to text with at most 2 decimals, so every
// stored mark has one form.
std::string normaliseMark(std::string_view typed) { return formatHundredthsShort(parseHundredths(typed), 2); }

// An unknown preset name gives no marks, so nothing is changed.
std::vector<std::pair<std::string_view, std::string_view>> buttonPresetMarks(std::string_view presetName) {
    if (presetName == "SelectButtonMenuCorrect")
        return {{"buttonMarkIfSelected", "1"}, {"buttonMarkIfNotSelected", "0"}};
    if (presetName == "SelectButtonMenuWrong")
        return {{"buttonMarkIfSelected", "0"}, {"buttonMarkIfNotSelected", "0"}};
    if (presetName == "TFButtonMenuTrue")
        return {{"buttonMarkIfTrueSelected", "1"}, {"buttonMarkIfFalseSelected", "0"}, {"buttonMarkIfNoTFSelection", "0"}};
    if (presetName == "TFButtonMenuFalse")
        return {{"buttonMarkIfTrueSelected", "0"}, {"buttonMarkIfFalseSelected", "1"}, {"buttonMarkIfNoTFSelection", "0"}};
    if (presetName == "TFButtonMenuNoSelection")
        return {{"buttonMarkIfTrueSelected", "0"}, {"buttonMarkIfFalseSelected", "0"}, {"buttonMarkIfNoTFSelection", "0"}};
    return {};
}

namespace {

// Interface texts of the marking report.
constexpr int textSelectHeading = 98;
constexpr int textSelectUnnamed = 99;
constexpr int textChosen = 100;
constexpr int textNotChosen = 101;
constexpr int textTrueFalseHeading = 102;
constexpr int textTrueFalseUnnamed = 103;
constexpr int textNoSide = 104;
constexpr int textTrueSide = 105;
constexpr int textFalseSide = 106;
constexpr int textScore = 107;

}  // namespace

// Best and worst are the highest and lowest marks the type can give; the score is the mark of the
// current state. Other types give nullopt.
std::optional<ButtonOutcome> buttonOutcome(int type, int state, const ButtonMarks& marks) {
    ButtonOutcome outcome;
    if (type == selectButton) {
        outcome.best = std::max(marks.ifSelected, marks.ifNotSelected);
        outcome.worst = std::min(marks.ifSelected, marks.ifNotSelected);
        const bool isChosen = state == chosen;
        outcome.score = isChosen ? marks.ifSelected : marks.ifNotSelected;
        outcome.stateText = isChosen ? textChosen : textNotChosen;
        return outcome;
    }
    if (type == trueFalseButton) {
        outcome.best = std::max({marks.ifTrue, marks.ifFalse, marks.ifNoSelection});
        outcome.worst = std::min({marks.ifTrue, marks.ifFalse, marks.ifNoSelection});
        if (state == notChosen) {
            outcome.score = marks.ifNoSelection;
            outcome.stateText = textNoSide;
        } else if (state == trueChosen) {
            outcome.score = marks.ifTrue;
            outcome.stateText = textTrueSide;
        } else {
            outcome.score = marks.ifFalse;
            outcome.stateText = textFalseSide;
        }
        return outcome;
    }
    return std::nullopt;
}

// A tick needs the top mark and marks that differ: a select button marked 1 whether chosen or not
// never earns one.
bool earnsTick(const ButtonOutcome& outcome) { return outcome.score == outcome.best && outcome.best != outcome.worst; }

// The text argument maps an interface text number to its words. Each line ends in CR LF, and a
// blank line follows the score so that reports can be joined one after another.
std::string buttonReport(int type, std::string_view name, std::string_view resultsText, const ButtonOutcome& outcome,
                         const std::function<std::string(int)>& text) {
    const bool select = type == selectButton;
    std::string report;
    if (name != emptyPlaceholder)
        report += text(select ? textSelectHeading : textTrueFalseHeading) + " " + std::string(name) + "\r\n";
    else
        report += text(select ? textSelectUnnamed : textTrueFalseUnnamed) + "\r\n";
    if (resultsText != emptyPlaceholder) report += std::string(resultsText) + "\r\n";
    report += text(outcome.stateText) + "\r\n";
    report += text(textScore) + " " + formatHundredths(outcome.score) + "\r\n\r\n";
    return report;
}

// For example, marks of 1 for true, 0 for false and 0 for no answer show trueChosen. If the true
// mark is beaten by the no-answer mark, notChosen shows. A select button with equal marks shows
// notChosen.
int shownAnswer(int type, const ButtonMarks& marks) {
    if (type == selectButton) return marks.ifSelected > marks.ifNotSelected ? chosen : notChosen;
    if (type != trueFalseButton) return notChosen;
    if (marks.ifTrue > marks.ifFalse) return marks.ifTrue < marks.ifNoSelection ? notChosen : trueChosen;
    // Equal true and false marks show false, when false beats no answer.
    if (marks.ifFalse > marks.ifNoSelection) return falseChosen;
    return notChosen;
}

std::vector<std::string> buttonStyleFolders(const std::string& buttonsFolder) {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be read gives an empty list, and an entry whose kind cannot be read is
    // skipped.
    std::filesystem::directory_iterator entries(osPath(buttonsFolder), error);
    if (error) return names;
    for (const auto& entry : entries) {
        std::error_code kindError;
        if (!entry.is_directory(kindError)) continue;
        std::string name = utf8ToCp1252(entry.path().filename().string());
        // Short names are left out, as they always were, and so are hidden
        // folders, which the style list never shows.
        if (name.size() > 3 && name.front() != '.') names.push_back(std::move(name));
    }
    // The names are sorted before the cut, so the first 100 in order are kept.
    std::sort(names.begin(), names.end());
    constexpr std::size_t mostFolders = 100;
    if (names.size() > mostFolders) names.resize(mostFolders);
    return names;
}

// Fails on text that is not a number, or on a number outside 0 to itemCount − 1.
std::optional<int> checkedStyleIndex(std::string_view value, int itemCount) {
    int index = 0;
    if (!parseInt32(value, index)) return std::nullopt;
    if (index < 0 || index >= itemCount) return std::nullopt;
    return index;
}

// Items 0 and 1 are stored as their index and later items as their text, so index 1 gives "1" and
// index 3 "Blue" gives "Blue".
std::string styleTagValue(int index, std::string_view itemText) {
    return index > 1 ? std::string(itemText) : std::to_string(index);
}

std::string styleFolderOfItem(int index, std::string_view itemText) {
    return index > 1 ? std::string(itemText) + "/" : std::string();
}

// The search starts at item 1, so item 0 never names a folder.
std::string styleFolderOfStored(std::string_view style, const std::vector<std::string>& items) {
    for (std::size_t i = 1; i < items.size(); ++i)
        if (items[i] == style) return std::string(style) + "/";
    return {};
}

// The .gif file comes before the .jpg file. styleFolder is either empty or ends in '/', as
// styleFolderOfItem and styleFolderOfStored return it.
std::array<std::string, 2> styleImageFiles(std::string_view programFolder, std::string_view styleFolder,
                                           std::string_view key) {
    const std::string stem = std::string(programFolder) + "Buttons/" + std::string(styleFolder) + std::string(key);
    return {stem + ".gif", stem + ".jpg"};
}

std::string standardImageFile(std::string_view programFolder, std::string_view key) {
    return std::string(programFolder) + "Buttons/" + std::string(key) + ".gif";
}
