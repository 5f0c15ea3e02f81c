// The template questions of a set: its row of question markups (entry 0
// the spare, entries 1 to 100 the questions, without gaps up to the first
// empty one), moving, copying and deleting questions in it, the values the
// question page shows, the rows and labels each question type shows, and
// how an edit on the page is stored. Nothing here uses Qt.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "shared/setFile.h"

inline constexpr int maxSetQuestions = setQuestionEntryCount - 1;
using QuestionRow = std::array<std::string, setQuestionEntryCount>;

// The questions of the row: entries 1 onwards up to the first empty one.
int questionCount(const QuestionRow& row);
// The first empty entry from 1 to 100, or -1 when all hold a question.
int firstFreeQuestion(const QuestionRow& row);
// Moves question `from` (1 to 100) to stand right after entry `after` (0
// puts it first); the questions between move up or down by one. Returns
// the moved question's new number, or -1 (nothing moved) when `from` holds
// no question, `after` is neither 0 nor a question, or the two are equal.
int moveQuestion(QuestionRow& row, int from, int after);
// Empties question n and closes up entries 1 to 100 (entry 0 stays).
void deleteQuestionEntry(QuestionRow& row, int n);

// What the question page shows of a question.
struct QuestionPage {
    int typeIndex = 2;       // QuestionType's item, -1 for a qType outside 0 to 10
    bool disabled = false;   // qDisabled reads 1
    std::string title;
    std::array<std::string, 4> texts;           // Text1 to Text4
    int selectAnswer = 0;                       // Select0 to Select3, -1 for none
    std::array<int, 4> tf{};                    // tf1 to tf4: -1 (none), 0 or 1
    std::array<int, 4> tType{};                 // tType1 to tType4 likewise
    std::array<std::array<std::string, 5>, 4> answers;  // a10..a14 to a40..a44
};
QuestionPage questionPage(std::string_view question);

// The page and labels a question type shows, by QuestionType's item index.
struct QuestionLayout {
    int page = 0;        // OptionPages: 0 Select, 1 TF, 2 Field
    int rows = 1;        // rows 1 to `rows` are shown, the others hidden
    int titleText = 0;   // TitleLabel's text number
    int rowText = 0;     // Text1Label..Text4Label: this text, a blank and the digit
};
QuestionLayout layoutForQuestionType(int typeIndex);

// The question markup after an edit of one of the page's controls, or
// nothing for a control the page does not store. `value` is the memo's or
// edit's text (stored cleaned and inert), the item index of a radio group
// or of QuestionType as decimal text, or "1" / "0" for the check box
// qDisabled; for Select0 to Select3 it is not used.
std::optional<std::string> questionEdit(std::string_view question, std::string_view control, std::string_view value);
