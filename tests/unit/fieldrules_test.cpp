// An answer field's rules: the keys its box takes, how typed numbers are
// read and compared, how typed text is tidied, what each answer scores and
// shows, and the report lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "objects/fieldRules.h"
#include "shared/Mvutils.h"

namespace {

// The text that stands for a slot with no answer; answerSlotSet treats it, like the empty text, as
// not set.
const std::string unset(emptyPlaceholder);

// Every slot starts as the placeholder, then the given values are written from slot 0 on, so a
// short list leaves the later slots unset. The list must have no more values than there are slots.
FieldAnswers slotsOf(std::vector<std::string> values) {
    FieldAnswers slots;
    slots.fill(unset);
    for (size_t i = 0; i < values.size(); ++i) slots[i] = values[i];
    return slots;
}

}  // namespace

// The digits hold the value times 10^12, so 1.5 prints as 1500000000000e-12.
void PrintTo(const FieldDecimal& d, std::ostream* os) { *os << (d.negative ? "-" : "") << d.digits << "e-12"; }

namespace {

// The short mode name used in the printed key cases; any mode but decimal and whole number prints
// as text.
const char* modeName(FieldMode mode) {
    switch (mode) {
    case FieldMode::decimal:
        return "decimal";
    case FieldMode::wholeNumber:
        return "whole";
    default:
        return "text";
    }
}

// ---------------------------------------------------------------------------
// Characters and keys

TEST(FieldCharacters, EachModeTakesItsOwnSet) {
    // Mode numbers 1 and 2 pick decimal and whole number; 0 and any unknown number, such as 7,
    // give free text.
    EXPECT_EQ(fieldModeOf(0), FieldMode::freeText);
    EXPECT_EQ(fieldModeOf(1), FieldMode::decimal);
    EXPECT_EQ(fieldModeOf(2), FieldMode::wholeNumber);
    EXPECT_EQ(fieldModeOf(7), FieldMode::freeText);
    EXPECT_EQ(allowedCharacters(FieldMode::decimal), "-0123456789.");
    EXPECT_EQ(allowedCharacters(FieldMode::wholeNumber), "-0123456789");
    // The free-text set holds 89 characters. The loops check a sample inside it, including the
    // high byte 0xA3, and the quote, backslash, underscore, caret, backquote, angle brackets and
    // tab, which are all left out.
    const std::string_view text = allowedCharacters(FieldMode::freeText);
    EXPECT_EQ(text.size(), 89u);
    for (char c : std::string("aZ9 !\xA3$%&*()-+=][}{;:'@#~|/?.,")) EXPECT_NE(text.find(c), std::string_view::npos) << c;
    for (char c : std::string("\"\\_^`<>\t")) EXPECT_EQ(text.find(c), std::string_view::npos) << c;
}

struct KeyCase {
    FieldMode mode;
    const char* text;  // in the box before the key
    // The caret's position in text, counted in characters from the start.
    int caret;
    char key;
    // Whether the box takes the key.
    bool letThrough;
    // Whether the key clears the field's mark.
    bool clearsMark;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << modeName(c.mode) << " \"" << c.text << "\" caret " << c.caret << " key '" << c.key << "'";
}

class FieldKeyFilter : public testing::TestWithParam<KeyCase> {};

TEST_P(FieldKeyFilter, LetsThroughWhatTheModeTakes) {
    const KeyCase& c = GetParam();
    // Both flags are compared at once through FieldKeyResult's equality.
    EXPECT_EQ(fieldCharacterKey(c.mode, c.text, c.caret, c.key), (FieldKeyResult{c.letThrough, c.clearsMark}));
}

// A refused key clears the mark only when it belongs to the mode's own set, as a second '-' or '.'
// does. A key outside the set, such as '.' for a whole number or 'e' for a decimal, leaves the
// mark alone.
INSTANTIATE_TEST_SUITE_P(
    Keys, FieldKeyFilter,
    testing::Values(
        // A whole number takes no point at all.
        KeyCase{FieldMode::wholeNumber, "12", 2, '.', false, false},
        KeyCase{FieldMode::wholeNumber, "12", 2, '3', true, true},
        // The sign goes first and only once, in both number modes; a refused
        // sign still takes the mark away.
        KeyCase{FieldMode::wholeNumber, "", 0, '-', true, true},
        KeyCase{FieldMode::wholeNumber, "5", 0, '-', true, true},
        KeyCase{FieldMode::wholeNumber, "5", 1, '-', false, true},
        KeyCase{FieldMode::wholeNumber, "-5", 0, '-', false, true},
        KeyCase{FieldMode::decimal, "2.5", 3, '-', false, true},
        KeyCase{FieldMode::decimal, "", 0, '-', true, true},
        // A decimal takes one point.
        KeyCase{FieldMode::decimal, "1", 1, '.', true, true},
        KeyCase{FieldMode::decimal, "1.5", 3, '.', false, true},
        KeyCase{FieldMode::decimal, "1", 1, 'e', false, false},
        // Free text: "-" anywhere, any number of points; "<", ">" and the
        // other characters outside the set are refused.
        KeyCase{FieldMode::freeText, "a-b", 3, '-', true, true},
        KeyCase{FieldMode::freeText, "a.b", 3, '.', true, true},
        KeyCase{FieldMode::freeText, "x", 1, '<', false, false},
        KeyCase{FieldMode::freeText, "x", 1, '>', false, false},
        KeyCase{FieldMode::freeText, "x", 1, '_', false, false},
        KeyCase{FieldMode::freeText, "x", 1, '\xA3', true, true},
        KeyCase{FieldMode::freeText, "x", 1, '\r', false, false}));

// Backspace edits and clears the mark. Delete and any other editing key are refused and leave the
// mark alone.
TEST(FieldKeyFilter, BackspaceWorksAndDeleteDoesNothing) {
    EXPECT_EQ(fieldEditingKey(FieldEditingKey::backspace), (FieldKeyResult{true, true}));
    EXPECT_EQ(fieldEditingKey(FieldEditingKey::deleteKey), (FieldKeyResult{false, false}));
    EXPECT_EQ(fieldEditingKey(FieldEditingKey::other), (FieldKeyResult{false, false}));
}

// ---------------------------------------------------------------------------
// Numbers

TEST(FieldDecimals, TextsOfOneValueReadAlike) {
    // The digits hold the value times 10^12, so 1.5 reads as 1500000000000.
    const auto value = textToDecimal("1.5");
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, (FieldDecimal{false, "1500000000000"}));
    // Reading skips a leading blank and leading zeros, stops at a second point or a non-digit, and
    // drops digits past the twelfth decimal, so every text here equals 1.5.
    for (const char* same : {"01.50", "1.5000000000001", "1.5.0", " 1.5x", "001.5"})
        EXPECT_EQ(textToDecimal(same), value) << same;
    EXPECT_EQ(textToDecimal("1.0000000000001"), textToDecimal("1"));
    EXPECT_EQ(textToDecimal("-0.25"), (FieldDecimal{true, "250000000000"}));
    // A doubled minus reads as a single one.
    EXPECT_EQ(textToDecimal("--2"), textToDecimal("-2"));
    // Leading zeros go before the sign is looked for.
    EXPECT_EQ(textToDecimal("0-5"), textToDecimal("-5"));
    // A text without digits is 0, never negative; only an empty one is none.
    for (const char* zero : {"-", ".", "abc", "-0", "-.000"}) EXPECT_EQ(textToDecimal(zero), FieldDecimal{}) << zero;
    EXPECT_EQ(textToDecimal(""), std::nullopt);
}

TEST(FieldDecimals, AnyMagnitudeReadsAndComparesExactly) {
    // Too large for 64 bits once scaled: still a value, and still in order.
    const auto big = textToDecimal("12345678");
    ASSERT_TRUE(big);
    // 12345678 times 10^12 is twelve zeros after 12345678, twenty digits in all, and every digit
    // is kept.
    EXPECT_EQ(big->digits, "12345678000000000000");
    const auto huge = textToDecimal("-123456789012345678901234567890.5");
    ASSERT_TRUE(huge);
    EXPECT_TRUE(huge->negative);
    // Each pair is compared both ways, so expected must hold for a against b and its negation for
    // b against a. In these pairs -0 equals 0 and 7.25 is above 7.2.
    struct Order {
        const char* a;
        const char* b;
        int expected;
    };
    for (const Order& o : std::vector<Order>{{"12345678", "12345679", -1},
                                             {"99999999999999999999", "100000000000000000000", -1},
                                             {"-100000000000000000000", "-99999999999999999999", -1},
                                             {"-1", "0", -1},
                                             {"-0", "0", 0},
                                             {"7.25", "7.2", 1},
                                             {"1.0000000000001", "1", 0}}) {
        EXPECT_EQ(compareDecimals(*textToDecimal(o.a), *textToDecimal(o.b)), o.expected) << o.a << " vs " << o.b;
        EXPECT_EQ(compareDecimals(*textToDecimal(o.b), *textToDecimal(o.a)), -o.expected) << o.b << " vs " << o.a;
    }
}

// Whole numbers take the 32-bit signed range. 2147483648 is one past the top and gives none, and
// so do a lone minus, the empty text, a point and a trailing letter.
TEST(FieldWholeNumbers, ReadLikeEveryWholeNumberOfTheEditor) {
    EXPECT_EQ(textToWholeNumber("007"), 7);
    // It is written as -2147483647 - 1 because the literal 2147483648 does not fit an int, so
    // -2147483648 would not be an int expression.
    EXPECT_EQ(textToWholeNumber("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(textToWholeNumber("-2147483647"), -2147483647);
    for (const char* none : {"-", "", "1.5", "2147483648", "12a"}) EXPECT_EQ(textToWholeNumber(none), std::nullopt) << none;
}

// ---------------------------------------------------------------------------
// Matching

struct MatchCase {
    const char* what;
    FieldMode mode;
    // Whether the first two slots are read as the two ends of a range.
    bool useRange;
    std::vector<std::string> slots;
    // The text as typed; comparedAnswer tidies it before matching.
    const char* typed;
    bool matches;
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.what; }

class FieldMatching : public testing::TestWithParam<MatchCase> {};

TEST_P(FieldMatching, AcceptsWhatTheSlotsAccept) {
    const MatchCase& c = GetParam();
    // comparedAnswer tidies the typed text for its mode, then answerMatches checks it against
    // every slot.
    EXPECT_EQ(answerMatches(c.mode, c.useRange, comparedAnswer(c.mode, c.typed), slotsOf(c.slots)), c.matches);
}

// In free text the typed answer is trimmed, its runs of blanks folded and its case lowered. Slots
// are trimmed and lowered too but keep their inner blanks, so "new  york" never matches. Number
// slots are read as numbers, and the ends of a whole-number range may come in either order.
INSTANTIATE_TEST_SUITE_P(
    Answers, FieldMatching,
    testing::Values(
        MatchCase{"text: blanks and case do not count", FieldMode::freeText, false, {" new york"}, "  New   York  ", true},
        MatchCase{"text: a later slot", FieldMode::freeText, false, {"paris", unset, "Rome "}, "rome", true},
        MatchCase{"text: a slot with doubled blanks", FieldMode::freeText, false, {"new  york"}, "new york", false},
        MatchCase{"text: no slot set", FieldMode::freeText, false, {}, "x", false},
        MatchCase{"text: an empty slot", FieldMode::freeText, false, {""}, "x", false},
        MatchCase{"text: range is not read", FieldMode::freeText, true, {"a", "c"}, "b", false},
        MatchCase{"decimal: 1.5 and 1.50", FieldMode::decimal, false, {"1.50"}, "1.5", true},
        MatchCase{"decimal: 1.5 and 01.5", FieldMode::decimal, false, {"01.5"}, "1.5", true},
        MatchCase{"decimal: beyond twelve decimals", FieldMode::decimal, false, {"1"}, "1.0000000000001", true},
        MatchCase{"decimal: a lone minus is 0", FieldMode::decimal, false, {"0"}, "-", true},
        MatchCase{"decimal: a lone point is 0", FieldMode::decimal, false, {"0"}, ".", true},
        MatchCase{"decimal: large numbers", FieldMode::decimal, false, {"12345678"}, "12345678", true},
        MatchCase{"decimal: large and different", FieldMode::decimal, false, {"12345678"}, "12345679", false},
        MatchCase{"decimal: an unset slot", FieldMode::decimal, false, {unset}, "0", false},
        MatchCase{"decimal range: lower end", FieldMode::decimal, true, {"10", "5"}, "5", true},
        MatchCase{"decimal range: inside", FieldMode::decimal, true, {"10", "5"}, "7.25", true},
        MatchCase{"decimal range: upper end", FieldMode::decimal, true, {"10", "5"}, "10", true},
        MatchCase{"decimal range: just below", FieldMode::decimal, true, {"10", "5"}, "4.99", false},
        MatchCase{"decimal range: one end unset", FieldMode::decimal, true, {"10", unset}, "7", false},
        MatchCase{"decimal range: huge ends", FieldMode::decimal, true, {"-99999999999999999999", "99999999999999999999"}, "12345678", true},
        MatchCase{"whole: 007 is 7", FieldMode::wholeNumber, false, {"7"}, "007", true},
        MatchCase{"whole: a slot that is no number", FieldMode::wholeNumber, false, {"seven"}, "7", false},
        MatchCase{"whole range: ends in either order", FieldMode::wholeNumber, true, {"3", "-3"}, "-3", true},
        MatchCase{"whole range: outside", FieldMode::wholeNumber, true, {"-3", "3"}, "4", false},
        MatchCase{"whole: the sentinel is an answer too", FieldMode::wholeNumber, false, {"-2147483647"}, "-2147483647", true},
        // A lone minus is no number: it must not fall inside a range that
        // reaches the smallest whole number.
        MatchCase{"whole range: a lone minus", FieldMode::wholeNumber, true, {"-2147483648", "0"}, "-", false},
        MatchCase{"whole: a lone minus", FieldMode::wholeNumber, false, {"-2147483647"}, "-", false}));

// The table the web test's script is checked against in the browser too, so
// that a test marks the same answers in the editor and on the web.
std::vector<std::string> splitOn(const std::string& text, char separator) {
    // Splits at every separator and keeps empty parts, so "a||b" gives three parts and an empty
    // text gives one empty part.
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// MV_FIELD_MARKING_CASES is the table's path. Each row has six tab-separated columns: a label, the
// mode, 1 for a range, the slots joined by '|', the typed text and 1 for a match.
TEST(FieldMarkingTable, MarksEveryRowAsTheTableSays) {
    std::ifstream table(MV_FIELD_MARKING_CASES);
    ASSERT_TRUE(table) << MV_FIELD_MARKING_CASES;
    int rows = 0;
    for (std::string line; std::getline(table, line);) {
        // Blank lines and lines starting with '#' are skipped.
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> c = splitOn(line, '\t');
        ASSERT_EQ(c.size(), 6u) << line;
        // Any mode word but decimal or whole reads as free text.
        const FieldMode mode = c[1] == "decimal" ? FieldMode::decimal
                               : c[1] == "whole" ? FieldMode::wholeNumber
                                                 : FieldMode::freeText;
        // An empty slot column means no slot is set. splitOn would instead give one empty slot,
        // which is a different case.
        const std::vector<std::string> slots = c[3].empty() ? std::vector<std::string>{} : splitOn(c[3], '|');
        EXPECT_EQ(answerMatches(mode, c[2] == "1", comparedAnswer(mode, c[4]), slotsOf(slots)), c[5] == "1") << c[0];
        ++rows;
    }
    // More than 30 rows must be read, so a table that is emptied or mostly commented out fails.
    EXPECT_GT(rows, 30);
}

TEST(FieldAnswers, AreTidiedBeforeTheyAreComparedAndReported) {
    // normaliseAnswer trims and folds blank runs but keeps case. comparedAnswer also lowers case,
    // but only for free text; a decimal is just trimmed.
    EXPECT_EQ(normaliseAnswer("  New   York  "), "New York");
    EXPECT_EQ(comparedAnswer(FieldMode::freeText, "  New   York  "), "new york");
    EXPECT_EQ(comparedAnswer(FieldMode::decimal, " 1.5 "), "1.5");
    // lowerCaseText maps high code-page bytes as well as ASCII letters, and leaves 0xD7 as it is.
    EXPECT_EQ(lowerCaseText("\xC0\xC9\xD7\xDE\x8A\x9F Zz"), "\xE0\xE9\xD7\xFE\x9A\xFF zz");
    // A single blank counts as a set slot; only the empty text and the placeholder do not.
    EXPECT_FALSE(answerSlotSet(""));
    EXPECT_FALSE(answerSlotSet(emptyPlaceholder));
    EXPECT_TRUE(answerSlotSet(" "));
}

// ---------------------------------------------------------------------------
// Outcome, report, shown answer

struct OutcomeCase {
    const char* what;
    // The marks for a right, a wrong and an empty answer, in that order and in hundredths.
    FieldMarks marks;
    bool answered;
    bool matched;
    // The score, the highest and the lowest of the three marks, then the mark shown.
    FieldOutcome expected;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.what; }

class FieldOutcomes : public testing::TestWithParam<OutcomeCase> {};

TEST_P(FieldOutcomes, ScoreAndMark) {
    const OutcomeCase& c = GetParam();
    const FieldOutcome outcome = fieldOutcome(c.answered, c.matched, c.marks);
    EXPECT_EQ(outcome, c.expected);
}

// The cases fit a tick for an answered field whose score equals the highest mark, when that mark
// is above the lowest. With all three marks at 50 a right answer is crossed, and a wrong answer
// worth the top 100 is ticked. An empty field gets no mark, whatever it scores.
INSTANTIATE_TEST_SUITE_P(
    Marks, FieldOutcomes,
    testing::Values(OutcomeCase{"right", {100, 0, 0}, true, true, {100, 100, 0, AnswerMark::tick}},
                    OutcomeCase{"wrong", {100, 0, 0}, true, false, {0, 100, 0, AnswerMark::cross}},
                    OutcomeCase{"empty", {100, 0, 0}, false, false, {0, 100, 0, AnswerMark::none}},
                    OutcomeCase{"equal marks: right still crossed", {50, 50, 50}, true, true, {50, 50, 50, AnswerMark::cross}},
                    OutcomeCase{"penalty for a wrong answer", {200, -100, 0}, true, false, {-100, 200, -100, AnswerMark::cross}},
                    OutcomeCase{"no answer is the best", {0, -100, 100}, false, false, {100, 100, -100, AnswerMark::none}},
                    OutcomeCase{"a wrong answer that scores the best", {0, 100, 0}, true, false, {100, 100, 0, AnswerMark::tick}}));

// In order: the decimal, whole and text mode names, the nothing-typed line, and the typed and
// score prefixes.
const FieldReportTexts reportTexts{"Decimal", "Whole", "Text", "Nothing typed", "Typed", "Score"};

// Lines end in CR LF and the report ends with a blank line. An unset name drops the ": name" part
// and an unset results text drops its line, while empty texts keep both. The score in hundredths
// prints with two decimals, so -250 prints as -2.50.
TEST(FieldReport, HasTheLinesOfTheField) {
    EXPECT_EQ(fieldReport(reportTexts, FieldMode::freeText, "City", "Capitals", "new york", 100),
              "Text: City\r\nCapitals\r\nTyped: new york\r\nScore: 1.00\r\n\r\n");
    EXPECT_EQ(fieldReport(reportTexts, FieldMode::decimal, unset, unset, "", 0),
              "Decimal\r\nNothing typed\r\nScore: 0.00\r\n\r\n");
    // A field stored without a name or results text still has both lines.
    EXPECT_EQ(fieldReport(reportTexts, FieldMode::wholeNumber, "", "", "-3", -250),
              "Whole: \r\n\r\nTyped: -3\r\nScore: -2.50\r\n\r\n");
    // 5000000000 hundredths is past 32 bits and still prints in full as 50000000.00.
    EXPECT_EQ(fieldReport(reportTexts, FieldMode::decimal, "Big", unset, "1", std::int64_t{5000000000}),
              "Decimal: Big\r\nTyped: 1\r\nScore: 50000000.00\r\n\r\n");
}

// For numbers with a range, the first two slots are joined around the given word, and an unset end
// shows as the nothing text. Otherwise the first set slot is shown as stored, blanks kept. Free
// text ignores the range flag, and with no slot set the result is the empty text.
TEST(FieldShownAnswer, IsTheFirstAnswerOrTheRange) {
    const auto shown = [](FieldMode mode, bool range, std::vector<std::string> slots) {
        return fieldShownAnswer(mode, range, slotsOf(slots), "to", "(nothing)");
    };
    EXPECT_EQ(shown(FieldMode::decimal, true, {"5", "10"}), "5 to 10");
    EXPECT_EQ(shown(FieldMode::wholeNumber, true, {unset, "10"}), "(nothing) to 10");
    EXPECT_EQ(shown(FieldMode::wholeNumber, false, {"5", "10"}), "5");
    EXPECT_EQ(shown(FieldMode::freeText, true, {unset, " Paris ", "Rome"}), " Paris ");
    EXPECT_EQ(shown(FieldMode::freeText, false, {}), "");
}

}  // namespace
