/*
 * Applies an answer field's rules without any widget. It filters typed characters by mode, reads
 * typed and stored numbers into comparable values, and tidies and lowers typed answers. It then
 * matches an answer against the stored slots, turns the match into a score and a mark, and builds
 * the report and shown-answer texts. Decimals become FieldDecimal digit strings scaled by 10^12,
 * so numbers of any magnitude compare exactly, by length and then by digits; whole numbers go
 * through parseInt32.
 */
#include "fieldRules.h"

#include <algorithm>

#include "../shared/Mvutils.h"

namespace {

constexpr std::string_view decimalCharacters = "-0123456789.";
constexpr std::string_view wholeNumberCharacters = "-0123456789";
constexpr std::string_view freeTextCharacters =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ !\xA3$%&*()-+=][}{;:'@#~|/?.,";

// textToDecimal cuts off every decimal after the twelfth, so two answers that differ only there
// compare equal.
constexpr int keptDecimals = 12;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Removes leading "0" characters one at a time, at most 19, never the last
// character of a text that is just "0".
void dropLeadingZeros(std::string& text) {
    for (int i = 0; i < 19 && text.size() > 1 && text[0] == '0'; ++i) text.erase(0, 1);
}

}  // namespace

FieldMode fieldModeOf(int editRestriction) {
    switch (editRestriction) {
    case 1:
        return FieldMode::decimal;
    case 2:
        return FieldMode::wholeNumber;
    default:
        return FieldMode::freeText;
    }
}

std::string_view allowedCharacters(FieldMode mode) {
    switch (mode) {
    case FieldMode::decimal:
        return decimalCharacters;
    case FieldMode::wholeNumber:
        return wholeNumberCharacters;
    default:
        return freeTextCharacters;
    }
}

FieldKeyResult fieldCharacterKey(FieldMode mode, std::string_view text, int caret, char c) {
    // A character outside the mode's set returns both flags false: the key neither goes through
    // nor clears the mark.
    if (allowedCharacters(mode).find(c) == std::string_view::npos) return {};
    FieldKeyResult result{true, true};
    // A second point is blocked, but result was built with clearsMark set, so the key still clears
    // the mark.
    if (c == '.' && mode == FieldMode::decimal && text.find('.') != std::string_view::npos) result.letThrough = false;
    // A number takes its sign once, in front.
    if (c == '-' && mode != FieldMode::freeText && (caret != 0 || text.find('-') != std::string_view::npos))
        result.letThrough = false;
    return result;
}

FieldKeyResult fieldEditingKey(FieldEditingKey key) {
    if (key == FieldEditingKey::backspace) return {true, true};
    return {};
}

int compareDecimals(const FieldDecimal& a, const FieldDecimal& b) {
    // Zero is never negative, so a difference in sign alone settles the order.
    if (a.negative != b.negative) return a.negative ? -1 : 1;
    int magnitude = 0;
    // Digits carry no leading zeros and share the same twelve-decimal scale, so the longer string
    // is the larger number: 12 (14 digits) is above 1.5 (13 digits). Strings of equal length
    // compare as text.
    if (a.digits.size() != b.digits.size())
        magnitude = a.digits.size() < b.digits.size() ? -1 : 1;
    else if (a.digits != b.digits)
        magnitude = a.digits < b.digits ? -1 : 1;
    return a.negative ? -magnitude : magnitude;
}

std::optional<FieldDecimal> textToDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string rest(text);
    // Leading zeros go first, so that "0-5" reads as -5.
    dropLeadingZeros(rest);
    std::string kept;
    bool point = false;
    // Trace for "1-2.3.4": the "-" comes after a digit and the second "." after the first, so both
    // are skipped and kept is "12.34".
    for (char c : rest) {
        if (isDigit(c)) {
            kept += c;
        } else if (c == '-' && kept.empty()) {
            kept += c;
        } else if (c == '.' && !point) {
            point = true;
            kept += c;
        }
    }
    FieldDecimal value;
    value.negative = !kept.empty() && kept[0] == '-';
    if (value.negative) kept.erase(0, 1);
    // With no point, one is added so that the scaling below treats the whole text as the integer
    // part; "." alone or "-" alone ends up as zero.
    if (!point) kept += '.';
    const std::size_t dot = kept.find('.');
    // Trace for "3.5": padding gives "3.5000000000000", resizing keeps twelve decimals after the
    // dot, and removing the dot leaves "3500000000000".
    kept.append(keptDecimals, '0');
    // Twelve decimals, truncated: 1.0000000000001 is 1.
    kept.resize(dot + 1 + keptDecimals);
    kept.erase(dot, 1);
    const std::size_t first = kept.find_first_not_of('0');
    value.digits = first == std::string::npos ? "0" : kept.substr(first);
    // A text such as "-0" or "-0.0" would otherwise be a negative zero, which compareDecimals
    // would rank below zero.
    if (value.digits == "0") value.negative = false;
    return value;
}

std::optional<int> textToWholeNumber(std::string_view text) {
    int value = 0;
    if (!parseInt32(text, value)) return std::nullopt;
    return value;
}

std::string normaliseAnswer(std::string_view typed) {
    const std::string trimmed = trimText(typed);
    std::string answer;
    answer.reserve(trimmed.size());
    for (char c : trimmed)
        if (c != ' ' || answer.empty() || answer.back() != ' ') answer += c;
    return answer;
}

std::string lowerCaseText(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
            c = static_cast<char>(u + 0x20);
        else if (u == 0x8A || u == 0x8C || u == 0x8E)  // S, OE and Z with a caron or ligature
            c = static_cast<char>(u + 0x10);
        else if (u == 0x9F)  // Y with diaeresis
            c = static_cast<char>(0xFF);
    }
    return lower;
}

std::string comparedAnswer(FieldMode mode, std::string_view typed) {
    std::string answer = normaliseAnswer(typed);
    if (mode == FieldMode::freeText) answer = lowerCaseText(answer);
    return answer;
}

bool answerSlotSet(std::string_view slot) { return !slot.empty() && slot != emptyPlaceholder; }

namespace {

template <class Value, class Read>
bool numberMatches(const Value& answer, bool useRange, const FieldAnswers& answers, Read read,
                   int (*compare)(const Value&, const Value&)) {
    if (useRange) {
        // Range mode uses only the first two slots; if either is unset, nothing matches, rather
        // than the range being open.
        if (!answerSlotSet(answers[0]) || !answerSlotSet(answers[1])) return false;
        const auto a = read(answers[0]);
        const auto b = read(answers[1]);
        if (!a || !b) return false;
        // Both orders are tried, so the ends "10" and "2" accept 5: 10 is at or above 5, and 5 is
        // at or above 2.
        const bool fromA = compare(*a, answer) >= 0 && compare(answer, *b) >= 0;
        const bool fromB = compare(*b, answer) >= 0 && compare(answer, *a) >= 0;
        return fromA || fromB;
    }
    for (const std::string& slot : answers) {
        if (!answerSlotSet(slot)) continue;
        const auto value = read(slot);
        if (value && compare(*value, answer) == 0) return true;
    }
    return false;
}

int compareWhole(const int& a, const int& b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

bool answerMatches(FieldMode mode, bool useRange, std::string_view answer, const FieldAnswers& answers) {
    switch (mode) {
    case FieldMode::decimal: {
        const auto value = textToDecimal(answer);
        // textToDecimal fails only on empty text, so an answer such as "abc" reads as 0 and can
        // match a stored 0.
        return value && numberMatches(*value, useRange, answers, textToDecimal, compareDecimals);
    }
    case FieldMode::wholeNumber: {
        // An answer that is no number (a lone "-") matches nothing, not even
        // a range that reaches the smallest number there is.
        const auto value = textToWholeNumber(answer);
        return value && numberMatches(*value, useRange, answers, textToWholeNumber, compareWhole);
    }
    default: {
        // Every answer the author typed passed the typing filter before it
        // was stored (its accented letters are gone), so the student's
        // answer is compared after the same filter. Lower case turns no
        // dropped character into a kept one, nor a kept one into a dropped
        // one, so filtering the lowered answer is filtering the typed one.
        // An accepted answer stored by another writer may still hold what
        // the filter drops, so the answer as typed is compared too.
        const std::string filtered = cleanText(answer);
        for (const std::string& slot : answers) {
            if (!answerSlotSet(slot)) continue;
            const std::string accepted = lowerCaseText(trimText(slot));
            if (accepted == answer || (!filtered.empty() && accepted == filtered)) return true;
        }
        return false;
    }
    }
}

FieldOutcome fieldOutcome(bool answered, bool matched, const FieldMarks& marks) {
    FieldOutcome outcome;
    // best and worst span all three marks whether or not the field was answered, so every field
    // adds to the maximum and the minimum.
    outcome.best = std::max({marks.correct, marks.incorrect, marks.notAnswered});
    outcome.worst = std::min({marks.correct, marks.incorrect, marks.notAnswered});
    if (!answered) {
        // An unanswered field keeps the mark none, so it shows neither a tick nor a cross.
        outcome.score = marks.notAnswered;
        return outcome;
    }
    outcome.score = matched ? marks.correct : marks.incorrect;
    // Example: with correct 100, incorrect 0 and not answered 0, a match gets a tick. If all three
    // are 50, even a match gets a cross, and if incorrect were 200, a wrong answer would get the
    // tick.
    outcome.mark = outcome.score == outcome.best && outcome.best != outcome.worst ? AnswerMark::tick : AnswerMark::cross;
    return outcome;
}

std::string fieldReport(const FieldReportTexts& texts, FieldMode mode, std::string_view name,
                        std::string_view resultsText, std::string_view answer, std::int64_t score) {
    std::string report;
    switch (mode) {
    case FieldMode::decimal:
        report += texts.decimalHeading;
        break;
    case FieldMode::wholeNumber:
        report += texts.wholeNumberHeading;
        break;
    default:
        report += texts.freeTextHeading;
        break;
    }
    if (name != emptyPlaceholder) {
        report += ": ";
        report += name;
    }
    report += "\r\n";
    if (resultsText != emptyPlaceholder) {
        report += resultsText;
        report += "\r\n";
    }
    if (answer.empty()) {
        report += texts.noAnswer;
    } else {
        report += texts.answer;
        report += ": ";
        report += answer;
    }
    report += "\r\n";
    // The score line ends in a second CR LF, which gives the blank line that separates one field's
    // report from the next.
    report += texts.score + ": " + formatHundredths(score) + "\r\n\r\n";
    return report;
}

std::string fieldShownAnswer(FieldMode mode, bool useRange, const FieldAnswers& answers, std::string_view toWord,
                             std::string_view nothingWord) {
    if (mode != FieldMode::freeText && useRange) {
        auto end = [&](const std::string& slot) {
            return slot == emptyPlaceholder ? std::string(nothingWord) : slot;
        };
        return end(answers[0]) + " " + std::string(toWord) + " " + end(answers[1]);
    }
    for (const std::string& slot : answers)
        if (slot != emptyPlaceholder) return slot;
    return {};
}
