// The results display rules of a question list, without widgets: the
// `displayRules` value of a list's markup turned into the rows of the rule
// grid and back, the row a new rule starts as, and what a number cell takes.
//
// A rule block is "<dRule><oEnabled>e</oEnabled><oType>t</oType><oCat>category
// </oCat><oComp>comparison</oComp><oScore>number</oScore><oText>message
// </oText></dRule>"; a list without rules stores "0". The category and the
// message are author texts and are stored inert, so that a message such as
// "</displayRules>" cannot end the rules early.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace resultsRules {

// A list holds at most this many rules: rows 1 to 50 of the grid.
inline constexpr int maxRules = 50;

// The grid's columns. Column 0 is the fixed column and holds nothing.
enum Column {
    fixedColumn = 0,
    enabledColumn = 1,     // the enabled or disabled word; empty for an empty row
    whenColumn = 2,        // a fixed word
    typeColumn = 3,        // the percentage or score word
    inColumn = 4,          // a fixed word
    categoryColumn = 5,    // the all-categories word or a category name
    comparisonColumn = 6,  // "=", "!=", "<", "<=", ">", "=>"
    numberColumn = 7,
    messageColumn = 8,
    columnCount = 9,
};

using RuleRow = std::array<std::string, columnCount>;

// The words of the interface language that the grid shows: the rows hold
// them, and saving reads columns 1 and 3 back through them.
struct RuleWords {
    std::string enabled;        // text 189
    std::string disabled;       // text 190
    std::string when;           // text 191
    std::string percentage;     // text 179
    std::string score;          // text 180
    std::string in;             // text 187
    std::string allCategories;  // text 186
    std::string newMessage;     // text 192
};

// The rows of the rules in a list's markup, in order, at most maxRules.
std::vector<RuleRow> rowsFromListMarkup(std::string_view listMarkup, const RuleWords& words);

// The `displayRules` value of the rows in grid order, skipping rows whose
// column 1 is empty; "0" when no row holds a rule.
std::string rulesValueFromRows(std::span<const RuleRow> rows, const RuleWords& words);

// The `displayRules` value a list's rules are stored as again when none of
// them was changed: the rules of the markup, read and written back.
std::string rulesAsStored(std::string_view listMarkup);

// A new rule: enabled, percentage, all categories, "<", "50", the new message.
RuleRow newRuleRow(const RuleWords& words);

// An empty row (an empty column 1 marks it).
bool isEmptyRow(const RuleRow& row);

// The number as it is stored: only the characters "-0123456789" are kept.
std::string storedNumber(std::string_view cellText);

// True when a number cell may hold this text while the author types: digits,
// with at most one "-" at the very start. "12.5" is refused, so that the
// grid never shows a number other than the one the list will store.
bool acceptsTypedNumber(std::string_view text);

// Words of a row shown in one language put into another: the rows keep their
// meaning when the interface language changes while they are shown. Cells
// that hold no word of `from` are left as they are.
void rewordRow(RuleRow& row, const RuleWords& from, const RuleWords& to);

}  // namespace resultsRules
