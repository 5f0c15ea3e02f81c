/*
 * These functions work on a set's row of question markups and on one question's markup. The row
 * functions keep entries 1 onwards free of gaps. Moving rebuilds the row in a fresh array,
 * deleting compacts it, and both leave entry 0 where it is. questionPage reads a question's tags
 * into the page's values, and layoutForQuestionType maps a type index to a page and its labels.
 * questionEdit writes one control's value back, storing typed text inert through setTagText.
 */
#include "builder/setQuestions.h"

#include <algorithm>

#include "builder/setTexts.h"
#include "shared/Mvutils.h"
#include "shared/templateFilling.h"

namespace {

// True for the prefix followed by exactly one character from first to last. For example, "Text1"
// matches with prefix "Text" and '1' to '4', while "Text5" and "Text12" do not.
bool isOneOf(std::string_view control, std::string_view prefix, char first, char last) {
    return control.size() == prefix.size() + 1 && control.substr(0, prefix.size()) == prefix &&
           control.back() >= first && control.back() <= last;
}

// The twenty answer edits a10..a14 to a40..a44.
bool isAnswerEdit(std::string_view control) {
    return control.size() == 3 && control[0] == 'a' && control[1] >= '1' && control[1] <= '4' && control[2] >= '0' &&
           control[2] <= '4';
}

// A radio group of two items shows -1 (none), 0 or 1.
int radioItem(std::string_view question, const std::string& tag) {
    // Values outside the range are clamped to its ends: 5 shows as item 1, and -3 shows as none.
    return std::clamp(getTagInt(question, tag, 0), -1, 1);
}

}  // namespace

int questionCount(const QuestionRow& row) {
    // Counting stops at the first empty entry, so a question standing after a gap is not counted.
    int n = 1;
    while (n <= maxSetQuestions && !row[static_cast<size_t>(n)].empty()) ++n;
    return n - 1;
}

int firstFreeQuestion(const QuestionRow& row) {
    for (int n = 1; n <= maxSetQuestions; ++n)
        if (row[static_cast<size_t>(n)].empty()) return n;
    return -1;
}

int moveQuestion(QuestionRow& row, int from, int after) {
    if (from < 1 || from > maxSetQuestions || row[static_cast<size_t>(from)].empty()) return -1;
    // The target may be 0, meaning first, but never the moved question itself.
    if (after < 0 || after > maxSetQuestions || after == from) return -1;
    if (after > 0 && row[static_cast<size_t>(after)].empty()) return -1;
    QuestionRow moved;
    size_t next = 0;
    int movedTo = -1;
    // Every entry except `from` is copied in order, and from's markup is slotted in right after
    // entry `after`. Moving 5 after 2 gives 1,2,5,3,4 with movedTo 3. Moving 2 after 4 gives
    // 1,3,4,2 with movedTo 4.
    for (int i = 0; i < setQuestionEntryCount; ++i) {
        if (i == from) continue;
        moved[next++] = std::move(row[static_cast<size_t>(i)]);
        if (i == after) {
            movedTo = static_cast<int>(next);
            moved[next++] = std::move(row[static_cast<size_t>(from)]);
        }
    }
    row = std::move(moved);
    return movedTo;
}

void deleteQuestionEntry(QuestionRow& row, int n) {
    if (n < 1 || n > maxSetQuestions) return;
    row[static_cast<size_t>(n)].clear();
    // remove_if keeps the remaining questions in order. fill then empties the entries left at the
    // end, which remove_if leaves in an unspecified state.
    const auto rest = std::remove_if(row.begin() + 1, row.end(), [](const std::string& q) { return q.empty(); });
    std::fill(rest, row.end(), std::string());
}

QuestionPage questionPage(std::string_view question) {
    QuestionPage page;
    // A missing qType reads as 2. A type that isn't known shows no item (-1).
    const int type = getTagInt(question, "qType", 2);
    page.typeIndex = isKnownQuestionType(type) ? type : -1;
    page.disabled = getTagInt(question, "qDisabled", 0) == 1;
    page.title = getTagText(question, "Title");
    const int select = getTagInt(question, "SelectAnswer", 0);
    // A SelectAnswer outside 0 to 3 shows no radio item.
    page.selectAnswer = select >= 0 && select <= 3 ? select : -1;
    for (int k = 1; k <= 4; ++k) {
        const size_t row = static_cast<size_t>(k - 1);
        const std::string digit = std::to_string(k);
        page.texts[row] = getTagText(question, "Text" + digit);
        page.tf[row] = radioItem(question, "tf" + digit);
        page.tType[row] = radioItem(question, "tType" + digit);
        for (int i = 0; i < 5; ++i) page.answers[row][static_cast<size_t>(i)] = getTagText(question, "a" + digit + std::to_string(i));
    }
    return page;
}

QuestionLayout layoutForQuestionType(int typeIndex) {
    // Indexes up to 2 show the Select page with index + 2 rows, and 3 to 6 show the TF page with 1
    // to 4 rows. Higher indexes show the Field page, so type 8 shows 2 rows. The -1 from
    // questionPage gives the Select page with 1 row.
    if (typeIndex < 3) return {0, typeIndex + 2, setTexts::question, setTexts::choice};
    if (typeIndex <= 6) return {1, typeIndex - 2, setTexts::instructions, setTexts::statement};
    return {2, typeIndex - 6, setTexts::instructions, setTexts::question};
}

std::optional<std::string> questionEdit(std::string_view question, std::string_view control, std::string_view value) {
    if (control == "Title" || isOneOf(control, "Text", '1', '4') || isAnswerEdit(control))
        return setTagText(question, control, cleanText(value));
    // The radio's number is the last character of its name and is stored as SelectAnswer, so
    // Select2 stores 2.
    if (isOneOf(control, "Select", '0', '3')) return setTag(question, "SelectAnswer", control.substr(6));
    if (isOneOf(control, "tf", '1', '4') || isOneOf(control, "tType", '1', '4')) return setTag(question, control, value);
    // QuestionType's item index is stored as given, and questionPage shows -1 for a qType it does
    // not know.
    if (control == "QuestionType") return setTag(question, "qType", value);
    if (control == "qDisabled") return setTag(question, control, value == "1" ? "1" : "0");
    return std::nullopt;
}
