// Results display rules without widgets: a list's rules read into grid rows
// and written back, the row of a new rule, and the number cell's characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "organiser/resultsRules.h"
#include "shared/Mvutils.h"

using namespace resultsRules;

namespace {

// The order matters: row() takes words.when and words.in from this set, and the German set below
// gives its words in the same places.
const RuleWords words{"Enabled", "Disabled", "If the", "percentage", "score", "in", "All categories",
                      "Well done!"};

std::string rule(const std::string& enabled, const std::string& type, const std::string& cat,
                 const std::string& comp, const std::string& score, const std::string& text) {
    // The six tags stand in the order in which the stored rules are written, since tests compare
    // the written value byte for byte.
    return "<dRule><oEnabled>" + enabled + "</oEnabled><oType>" + type + "</oType><oCat>" + cat +
           "</oCat><oComp>" + comp + "</oComp><oScore>" + score + "</oScore><oText>" + text + "</oText></dRule>";
}

std::string listWithRules(const std::string& rules) {
    // ShowScore after the rules lets a test see that writing the rules did not swallow the rest of
    // the list.
    return "<TestName>Maths</TestName><displayRules>" + rules + "</displayRules><ShowScore>1</ShowScore>";
}

RuleRow row(const std::string& enabled, const std::string& type, const std::string& cat, const std::string& comp,
            const std::string& number, const std::string& message) {
    // Column 0 stays empty and columns 2 and 4 always hold the fixed words. The nine columns run:
    // empty, enabled, when, type, in, category, comparison, number, message.
    return {"", enabled, words.when, type, words.in, cat, comp, number, message};
}

// The three rules a new list starts with, as stored.
const std::string defaultRules = rule("0", "1", "All categories", "<", "40", "You need more practice.") +
                                 rule("0", "1", "All categories", "<=", "70", "Not bad.") +
                                 rule("0", "1", "All categories", ">", "70", "Excellent.");

TEST(ResultsRules, DefaultRulesReadAsRowsAndWriteBackByteForByte) {
    // A stored type of 1 reads as the percentage word, and an enabled of 0 reads as the disabled
    // word.
    const auto rows = rowsFromListMarkup(listWithRules(defaultRules), words);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], row("Disabled", "percentage", "All categories", "<", "40", "You need more practice."));
    EXPECT_EQ(rows[1], row("Disabled", "percentage", "All categories", "<=", "70", "Not bad."));
    EXPECT_EQ(rows[2], row("Disabled", "percentage", "All categories", ">", "70", "Excellent."));
    EXPECT_EQ(rulesValueFromRows(rows, words), defaultRules);
}

struct FlagCase {
    const char* enabled;
    const char* type;
    const char* shownEnabled;
    const char* shownType;
    const char* storedEnabled;
    const char* storedType;
};

class RuleFlagsTest : public testing::TestWithParam<FlagCase> {};

// Any whole number but 0 reads as set; a missing or unreadable flag as not.
TEST_P(RuleFlagsTest, FlagsReadAsWordsAndStoreAsOneOrZero) {
    const FlagCase& c = GetParam();
    // An empty case string leaves that tag out of the rule entirely.
    const std::string stored = std::string("<dRule>") + c.enabled + c.type +
                               "<oCat>Algebra</oCat><oComp>=</oComp><oScore>5</oScore><oText>m</oText></dRule>";
    const auto rows = rowsFromListMarkup(listWithRules(stored), words);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][enabledColumn], c.shownEnabled);
    EXPECT_EQ(rows[0][typeColumn], c.shownType);
    const std::string value = rulesValueFromRows(rows, words);
    EXPECT_EQ(getTag(value, "oEnabled"), c.storedEnabled);
    EXPECT_EQ(getTag(value, "oType"), c.storedType);
}

// Traced: "7" is a whole number other than 0, so it shows as Enabled and stores as 1. Type "-1"
// reads as percentage and stores as 1. "yes" and "x" are unreadable, so they show as Disabled and
// score and store as 0 and 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RuleFlagsTest,
    testing::Values(FlagCase{"<oEnabled>1</oEnabled>", "<oType>1</oType>", "Enabled", "percentage", "1", "1"},
                    FlagCase{"<oEnabled>0</oEnabled>", "<oType>0</oType>", "Disabled", "score", "0", "0"},
                    FlagCase{"<oEnabled>7</oEnabled>", "<oType>-1</oType>", "Enabled", "percentage", "1", "1"},
                    FlagCase{"", "", "Disabled", "score", "0", "0"},
                    FlagCase{"<oEnabled>yes</oEnabled>", "<oType>x</oType>", "Disabled", "score", "0", "0"}));

// Saving compares with the words: a column 1 that is not the enabled word
// saves as disabled, a column 3 that is not the score word as percentage.
TEST(ResultsRules, UnknownWordsSaveAsDisabledPercentage) {
    const std::vector<RuleRow> rows{row("Aktiv", "Punkte", "Algebra", ">", "3", "m")};
    const std::string value = rulesValueFromRows(rows, words);
    EXPECT_EQ(getTag(value, "oEnabled"), "0");
    EXPECT_EQ(getTag(value, "oType"), "1");
}

TEST(ResultsRules, NoRulesIsZeroBothWays) {
    // A rules value of "0" and a list with no rules tag at all both give no rows.
    EXPECT_TRUE(rowsFromListMarkup(listWithRules("0"), words).empty());
    EXPECT_TRUE(rowsFromListMarkup("<TestName>Maths</TestName>", words).empty());
    EXPECT_EQ(rulesValueFromRows({}, words), "0");
    const std::vector<RuleRow> emptyRows(50);
    // Fifty empty rows write the same "0" as no rows at all.
    EXPECT_EQ(rulesValueFromRows(emptyRows, words), "0");
}

TEST(ResultsRules, EmptyRowsAreSkippedAndTheRestKeepTheirOrder) {
    std::vector<RuleRow> rows(3);
    rows[0] = row("Enabled", "score", "Algebra", "<", "1", "first");
    rows[2] = row("Disabled", "percentage", "All categories", "=>", "3", "third");
    const std::string value = rulesValueFromRows(rows, words);
    // The empty middle row leaves nothing behind, so the third row's rule follows the first
    // directly.
    EXPECT_EQ(value, rule("1", "0", "Algebra", "<", "1", "first") + rule("0", "1", "All categories", "=>", "3", "third"));
    const auto reread = rowsFromListMarkup(listWithRules(value), words);
    ASSERT_EQ(reread.size(), 2u);
    EXPECT_EQ(reread[0], rows[0]);
    EXPECT_EQ(reread[1], rows[2]);
}

TEST(ResultsRules, AListShowsAtMostFiftyRules) {
    std::string rules;
    for (int i = 1; i <= 60; ++i) rules += rule("1", "0", "c", ">", std::to_string(i), "m" + std::to_string(i));
    const auto rows = rowsFromListMarkup(listWithRules(rules), words);
    // Sixty stored rules are cut to the first fifty, so the last number read is 50.
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows.front()[numberColumn], "1");
    EXPECT_EQ(rows.back()[numberColumn], "50");
}

// Texts an author types may hold tags; they must come back exactly and must
// not end the rules, the rule or the list early.
TEST(ResultsRules, AuthorTextsHoldingTagsAreStoredInert) {
    const std::vector<std::string> texts{"</displayRules>", "</oText></dRule><dRule>", "x < y & <b>bold</b>",
                                         "&lt; stays &amp; as typed"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Each text goes into both the category and the message columns.
        const std::vector<RuleRow> rows{row("Enabled", "score", text, ">", "2", text),
                                        row("Disabled", "score", "Algebra", "<", "9", "second")};
        const std::string list = setTag(listWithRules("0"), "displayRules", rulesValueFromRows(rows, words));
        // ShowScore after the rules still reads 1, so no text ended the list early.
        EXPECT_EQ(getTag(list, "ShowScore"), "1");
        EXPECT_EQ(rowsFromListMarkup(list, words), rows);
    }
}

TEST(ResultsRules, NewRuleRow) {
    // A new row is enabled, of percentage, for all categories and less than 50, with the last of
    // the words, "Well done!", as its message. It does not count as an empty row.
    EXPECT_EQ(newRuleRow(words), row("Enabled", "percentage", "All categories", "<", "50", "Well done!"));
    EXPECT_FALSE(isEmptyRow(newRuleRow(words)));
    EXPECT_TRUE(isEmptyRow(RuleRow{}));
}

TEST(ResultsRules, StoredNumberKeepsDigitsAndMinus) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"50", "50"}, {"-5", "-5"}, {"12.5", "125"}, {" 4 0%", "40"}, {"", ""}, {"abc", ""}, {"5-", "5-"}};
    // storedNumber keeps only digits and minus signs, wherever they stand. So "12.5" loses its
    // point and becomes "125", " 4 0%" becomes "40", and "5-" keeps its trailing minus.
    for (const auto& [typed, stored] : cases) EXPECT_EQ(storedNumber(typed), stored) << typed;
}

TEST(ResultsRules, NumberCellAcceptsDigitsAndALeadingMinusOnly) {
    // acceptsTypedNumber is stricter: at most one minus, only in front, then digits. An empty
    // cell, a lone minus and leading zeros all pass.
    for (const char* ok : {"", "-", "0", "50", "-12", "007"}) EXPECT_TRUE(acceptsTypedNumber(ok)) << ok;
    for (const char* refused : {"12.5", "1,5", "5-", "--5", "+5", " 5", "5%", "1e3"})
        EXPECT_FALSE(acceptsTypedNumber(refused)) << refused;
}

TEST(ResultsRules, RowsShownInOneLanguageKeepTheirMeaningInAnother) {
    const RuleWords german{"An", "Aus", "Wenn", "Prozent", "Punkte", "in", "Alle Kategorien", "Gut!"};
    RuleRow enabledPercentage = row("Enabled", "percentage", "All categories", "<", "5", "Enabled");
    RuleRow disabledScore = row("Disabled", "score", "Algebra", ">", "7", "m");
    RuleRow empty{};
    // Rewording turns the enabled and type words from one set into the other's, and "All
    // categories" into "Alle Kategorien". Other categories and the message stay, even a message
    // that reads "Enabled".
    rewordRow(enabledPercentage, words, german);
    rewordRow(disabledScore, words, german);
    rewordRow(empty, words, german);
    EXPECT_EQ(enabledPercentage, (RuleRow{"", "An", "Wenn", "Prozent", "in", "Alle Kategorien", "<", "5", "Enabled"}));
    EXPECT_EQ(disabledScore, (RuleRow{"", "Aus", "Wenn", "Punkte", "in", "Algebra", ">", "7", "m"}));
    // An empty row stays empty after rewording.
    EXPECT_TRUE(isEmptyRow(empty));
    // Written with the German words, the row's "An" still stores enabled as 1.
    EXPECT_EQ(getTag(rulesValueFromRows(std::vector{enabledPercentage}, german), "oEnabled"), "1");
}

}  // namespace
