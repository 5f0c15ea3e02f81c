/*
 * Turns a list's displayRules value into grid rows and back, using a RuleWords set to show the
 * stored 0/1 flags as interface words and to read those words back as flags. Saving must use the
 * words the rows were shown in, and rewordRow keeps that true across a language change.
 * rulesAsStored reads and writes the markup with fixed words.
 */
#include "organiser/resultsRules.h"

#include "shared/Mvutils.h"

namespace resultsRules {

std::vector<RuleRow> rowsFromListMarkup(std::string_view listMarkup, const RuleWords& words) {
    std::vector<RuleRow> rows;
    std::string rules = getTag(listMarkup, "displayRules");
    // Stops after maxRules rows even when the markup holds more blocks; an empty dRule read also
    // ends the loop.
    while (static_cast<int>(rows.size()) < maxRules) {
        const std::string rule = getTag(rules, "dRule");
        if (rule.empty()) break;
        // The block just read is taken off the working copy before the next pass reads dRule
        // again.
        rules = removeTag(rules, "dRule");
        RuleRow row;
        // A missing or zero oEnabled shows as disabled and any other number as enabled; oType
        // likewise picks score for 0 and percentage otherwise.
        row[enabledColumn] = getTagInt(rule, "oEnabled", 0) != 0 ? words.enabled : words.disabled;
        row[whenColumn] = words.when;
        row[typeColumn] = getTagInt(rule, "oType", 0) != 0 ? words.percentage : words.score;
        row[inColumn] = words.in;
        row[categoryColumn] = getTagText(rule, "oCat");
        row[comparisonColumn] = getTagText(rule, "oComp");
        row[numberColumn] = getTag(rule, "oScore");
        row[messageColumn] = getTagText(rule, "oText");
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string rulesValueFromRows(std::span<const RuleRow> rows, const RuleWords& words) {
    std::string value;
    int written = 0;
    for (const RuleRow& row : rows) {
        if (isEmptyRow(row)) continue;
        // Only non-empty rows count: once 50 are written, the 51st non-empty row ends the loop, so
        // gaps between rules never use up the limit.
        if (written++ == maxRules) break;
        value += "<dRule>";
        // Enabled is stored only on an exact match with the enabled word, and type 0 only on an
        // exact match with the score word, so an unknown type word stores as percentage.
        value += "<oEnabled>" + std::string(row[enabledColumn] == words.enabled ? "1" : "0") + "</oEnabled>";
        value += "<oType>" + std::string(row[typeColumn] == words.score ? "0" : "1") + "</oType>";
        value += "<oCat>" + encodeMarkupValue(row[categoryColumn]) + "</oCat>";
        // The six signs of the comparison menu come out of this unchanged
        // ("<" stands bare, as in every list written so far); only a damaged
        // file's tag text is made inert.
        value += "<oComp>" + encodeMarkupValue(row[comparisonColumn]) + "</oComp>";
        value += "<oScore>" + storedNumber(row[numberColumn]) + "</oScore>";
        value += "<oText>" + encodeMarkupValue(row[messageColumn]) + "</oText>";
        value += "</dRule>";
    }
    return value.empty() ? "0" : value;
}

std::string rulesAsStored(std::string_view listMarkup) {
    // Any words do, as long as each is told apart from the others.
    const RuleWords words{"enabled", "disabled", "when", "percentage", "score", "in", "all", "new"};
    return rulesValueFromRows(rowsFromListMarkup(listMarkup, words), words);
}

RuleRow newRuleRow(const RuleWords& words) {
    RuleRow row;
    row[enabledColumn] = words.enabled;
    row[whenColumn] = words.when;
    row[typeColumn] = words.percentage;
    row[inColumn] = words.in;
    row[categoryColumn] = words.allCategories;
    // The comparison is a sign, not a language word, so rewordRow leaves it alone.
    row[comparisonColumn] = "<";
    row[numberColumn] = "50";
    row[messageColumn] = words.newMessage;
    return row;
}

bool isEmptyRow(const RuleRow& row) { return row[enabledColumn].empty(); }

std::string storedNumber(std::string_view cellText) {
    std::string number;
    for (const char c : cellText)
        if (c == '-' || (c >= '0' && c <= '9')) number += c;
    return number;
}

bool acceptsTypedNumber(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') continue;
        // A minus passes only at index 0; an empty text and a lone "-" are both accepted.
        if (c == '-' && i == 0) continue;
        return false;
    }
    return true;
}

namespace {

void reword(std::string& cell, const std::string& from, const std::string& to) {
    if (cell == from) cell = to;
}

}  // namespace

void rewordRow(RuleRow& row, const RuleWords& from, const RuleWords& to) {
    if (isEmptyRow(row)) return;
    row[enabledColumn] = row[enabledColumn] == from.enabled    ? to.enabled
                         : row[enabledColumn] == from.disabled ? to.disabled
                                                               : row[enabledColumn];
    row[typeColumn] = row[typeColumn] == from.percentage ? to.percentage
                      : row[typeColumn] == from.score    ? to.score
                                                         : row[typeColumn];
    reword(row[whenColumn], from.when, to.when);
    reword(row[inColumn], from.in, to.in);
    // Only the all-categories word is translated; a category name the author chose stays, as do
    // the comparison, number and message.
    reword(row[categoryColumn], from.allCategories, to.allCategories);
}

}  // namespace resultsRules
