// The rules of an answer field that need no widget: which characters its
// answer mode takes, which keys go through to its box, how numbers typed as
// answers are read and compared, how a typed answer is tidied before it is
// compared, what a field scores and shows, and the lines it adds to the
// marking report. The field applies them to its controls; tests call them
// directly.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How a field reads its answers, from its editRestriction value: 1 decimal
// number, 2 whole number, anything else free text.
enum class FieldMode { freeText, decimal, wholeNumber };
FieldMode fieldModeOf(int editRestriction);

// The characters a field's box takes in each mode ("£" is the code-page byte
// 0xA3). Free text has no double quote, backslash, underscore, caret,
// backquote, "<" or ">".
std::string_view allowedCharacters(FieldMode mode);

// What a key does to the field's box: whether it goes through, and whether
// it takes the tick or cross away (every key of the mode's characters does,
// whether or not it goes through).
struct FieldKeyResult {
    bool letThrough = false;
    bool clearsMark = false;
    bool operator==(const FieldKeyResult&) const = default;
};
// A typed character, with the box's text and the caret (the start of the
// selection when there is one). In a number field "-" goes in only at the
// start and only once, and a decimal takes one ".".
FieldKeyResult fieldCharacterKey(FieldMode mode, std::string_view text, int caret, char c);
// Keys that type no character: Backspace works; Delete and the rest change
// nothing.
enum class FieldEditingKey { backspace, deleteKey, other };
FieldKeyResult fieldEditingKey(FieldEditingKey key);

// A decimal number as value x 10^12, truncated after twelve decimals, of any
// magnitude: its sign and its digits without leading zeros ("0" for zero,
// which is never negative).
struct FieldDecimal {
    bool negative = false;
    std::string digits = "0";
    bool operator==(const FieldDecimal&) const = default;
};
// -1, 0 or 1 as a is below, equal to or above b.
int compareDecimals(const FieldDecimal& a, const FieldDecimal& b);
// Reads a typed or stored decimal: digits, a "-" before any of them and the
// first "." count, everything else is skipped; a text without digits is 0.
// Only an empty text has no value.
std::optional<FieldDecimal> textToDecimal(std::string_view text);
// A whole number as the editor reads one (decimal, or hexadecimal after "$",
// "x" or "0x", within 32 bits); no value when the text is none.
std::optional<int> textToWholeNumber(std::string_view text);

// Leading and trailing blanks go and every run of blanks inside becomes one.
std::string normaliseAnswer(std::string_view typed);
// Lower case by the code page: "A"-"Z" and the accented capitals.
std::string lowerCaseText(std::string_view text);
// The answer as it is compared and reported: normalised and, for free text,
// in lower case.
std::string comparedAnswer(FieldMode mode, std::string_view typed);

// A field holds up to twenty accepted answers; in range mode the first two
// are the ends of the range.
inline constexpr int fieldAnswerSlots = 20;
using FieldAnswers = std::array<std::string, fieldAnswerSlots>;
// A slot that is empty or holds the empty-value placeholder accepts nothing.
bool answerSlotSet(std::string_view slot);
// Whether the compared answer (not empty) is one the answers accept. Free text
// compares with each slot trimmed and in lower case, both as typed and after
// the filter every typed value passes (cleanText); an answer the filter
// empties matches only as typed. Numbers compare by value,
// and in range mode lie between the two ends, either way round, ends
// included. A range with an end unset or unreadable accepts nothing.
bool answerMatches(FieldMode mode, bool useRange, std::string_view answer, const FieldAnswers& answers);

// The three marks of a field, in hundredths.
struct FieldMarks {
    std::int64_t correct = 0;
    std::int64_t incorrect = 0;
    std::int64_t notAnswered = 0;
};
// What shows beside a marked field.
enum class AnswerMark { none, tick, cross };
struct FieldOutcome {
    std::int64_t score = 0;
    std::int64_t best = 0;   // added to the maximum
    std::int64_t worst = 0;  // added to the minimum
    AnswerMark mark = AnswerMark::none;
    bool operator==(const FieldOutcome&) const = default;
};
// An empty answer scores the not-answered mark and shows nothing; an answer
// scores the correct or the incorrect mark and shows a tick only when it
// got the best mark and the marks differ at all.
FieldOutcome fieldOutcome(bool answered, bool matched, const FieldMarks& marks);

// The interface texts of a field's report.
struct FieldReportTexts {
    std::string decimalHeading;
    std::string wholeNumberHeading;
    std::string freeTextHeading;
    std::string noAnswer;
    std::string answer;
    std::string score;
};
// The numbers of those texts in the language file, in the order above.
inline constexpr int fieldReportTextNumbers[] = {159, 158, 160, 161, 162, 163};
// One field's lines of the marking report: its heading (with ": " and its
// name unless the name is the empty-value placeholder), its results text
// unless that is the placeholder, the answer as compared or the no-answer
// line, and its score; each line ends in CR LF, and a blank line follows.
std::string fieldReport(const FieldReportTexts& texts, FieldMode mode, std::string_view name,
                        std::string_view resultsText, std::string_view answer, std::int64_t score);

// What the box shows when the answers are shown: for a number range
// "A1 <to> A2", an end holding the placeholder shown as the nothing text;
// else the first slot that is not the placeholder, as stored, or nothing.
std::string fieldShownAnswer(FieldMode mode, bool useRange, const FieldAnswers& answers, std::string_view toWord,
                             std::string_view nothingWord);
// The language-file numbers of the two words above.
inline constexpr int rangeToWordText = 248;
inline constexpr int rangeEndUnsetText = 249;
