// The results rules editor on a list inspector of the test's own: what the
// grid shows of a list's rules, what clicks, menus and typing change, and
// what the list gets back when it is saved or left for another list.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/OrganiserFixture.h"
#include "../support/OutputOptionsFixture.h"
#include "organiser/outputOptions.h"
#include "organiser/outputOptionsHost.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

using resultsRules::RuleRow;

TEST_F(OutputOptionsTest, ShowsTheRulesOfTheListAsTheyWillBeSaved) {
    // Row 0 of the grid holds column headings, so rule n sits in grid row n+1 while rows() counts
    // it from 0; cell(4, 1) is therefore the first row after the three rules.
    EXPECT_EQ(cell(0, 3), text(181));
    EXPECT_EQ(cell(0, 8), text(185));
    EXPECT_EQ(rules->rows()[0], (RuleRow{"", text(189), text(191), text(179), text(187), "Algebra", "<", "40", "first"}));
    EXPECT_EQ(rules->rows()[1], (RuleRow{"", text(190), text(191), text(180), text(187), "All categories", ">", "7",
                                         "second"}));
    EXPECT_EQ(cell(4, 1), "");
    // Loading alone leaves the stored markup as it was and does not count as a change to list 0.
    EXPECT_EQ(saved(), threeRules);
    EXPECT_EQ(host.changes[0], 0);
}

TEST_F(OutputOptionsTest, NoRulesShowsAnEmptyGridAndSavesZero) {
    // List 1 of the fixture has no rules, so every row stays empty and saving writes "0" rather
    // than an empty string.
    host.current = 1;
    rules->loadRules(host.markups[1]);
    for (const RuleRow& row : rules->rows()) EXPECT_TRUE(resultsRules::isEmptyRow(row));
    EXPECT_EQ(saved(), "0");
}

TEST_F(OutputOptionsTest, OnlyTheCurrentListGetsTheGridsRules) {
    // rulesMarkup gives the grid's rules only for the index equal to host.current, here 0; any
    // other index, and every index once host.current is -1, gets an empty string.
    EXPECT_EQ(rules->rulesMarkup(1), "");
    host.current = -1;
    EXPECT_EQ(rules->rulesMarkup(-1), "");
    EXPECT_EQ(rules->rulesMarkup(0), "");
}

TEST_F(OutputOptionsTest, ClickingAnEmptyRowOffersANewRule) {
    struct Case {
        platform::Answer answer;
        bool added;
    };
    // The same empty row is clicked twice, first answered no, which leaves it empty, then yes,
    // which fills it with a new rule's defaults; the resets let each pass check only its own
    // prompt, sound key and change count.
    for (const Case c : {Case{platform::Answer::no, false}, Case{platform::Answer::yes, true}}) {
        dialogs.shown.clear();
        dialogs.answers = {c.answer};
        host.changes[0] = 0;
        editor.lastAudioKey.clear();
        // Grid row 5 is rows()[4], the first row after the three rules.
        click(5, 7);  // any cell of an empty row
        EXPECT_EQ(dialogs.shown, QStringList{"yesno: " + platform::fromCp1252(text(188))});
        EXPECT_EQ(editor.lastAudioKey, "s188");
        EXPECT_EQ(host.changes[0], c.added ? 1 : 0);
        if (c.added)
            EXPECT_EQ(rules->rows()[4], (RuleRow{"", text(189), text(191), text(179), text(187), text(186), "<", "50",
                                                 text(192)}));
        else
            EXPECT_TRUE(resultsRules::isEmptyRow(rules->rows()[4]));
    }
    // Only the accepted pass adds a rule, so the saved markup is the three rules with the new one
    // appended after them.
    EXPECT_EQ(saved(), threeRules + rule("1", "1", text(186), "<", "50", text(192)));
}

TEST_F(OutputOptionsTest, DeletingTheMiddleRuleSavesTheOtherTwoInOrder) {
    // Deleting grid row 2 empties rows()[1] in place and leaves the third rule in grid row 3;
    // saving skips the empty row, and reloading packs the two rules into rows 1 and 2.
    choose(2, 1, rules->DeleteRule);
    EXPECT_TRUE(resultsRules::isEmptyRow(rules->rows()[1]));
    EXPECT_EQ(cell(3, 8), "third");
    EXPECT_EQ(host.changes[0], 1);
    const std::string value = saved();
    EXPECT_EQ(value, rule("1", "1", "Algebra", "<", "40", "first") + rule("1", "0", "Geometry", "=", "3", "third"));
    // setTag replaces only the displayRules tag of list 0, so the reload reads the saved rules
    // back as a stored list would.
    rules->loadRules(setTag(host.markups[0], "displayRules", value));
    EXPECT_EQ(cell(1, 8), "first");
    EXPECT_EQ(cell(2, 8), "third");
    EXPECT_EQ(cell(3, 1), "");
}

TEST_F(OutputOptionsTest, MenusChangeTheClickedRule) {
    struct Case {
        int column;
        // Each case names a menu action by member pointer, so one loop can choose it on row 2 and
        // check what the clicked column then shows.
        QAction* TOutputOptions::*item;
        std::string shown;
    };
    const Case cases[] = {
        {1, &TOutputOptions::Disabled, text(190)},     {1, &TOutputOptions::Enabled, text(189)},
        {3, &TOutputOptions::Score, text(180)},        {3, &TOutputOptions::Percentage, text(179)},
        {6, &TOutputOptions::Equals, "="},             {6, &TOutputOptions::EqualsNot, "!="},
        {6, &TOutputOptions::Less, "<"},               {6, &TOutputOptions::LessEquals, "<="},
        {6, &TOutputOptions::Greater, ">"},            {6, &TOutputOptions::GreaterEquals, "=>"},
    };
    int changes = 0;
    for (const Case& c : cases) {
        choose(2, c.column, rules.get()->*c.item);
        EXPECT_EQ(cell(2, c.column), c.shown) << (rules.get()->*c.item)->objectName().toStdString();
        EXPECT_EQ(host.changes[0], ++changes);
        // After each pick selectedRow is back at 0, which is why the triggers below, made with no
        // clicked cell, change nothing.
        EXPECT_EQ(rules->selectedRow, 0);
    }
    // A menu item with no clicked cell changes nothing.
    rules->Score->trigger();
    rules->DeleteRule->trigger();
    EXPECT_EQ(host.changes[0], changes);
    // The second rule keeps the last pick of each column, Enabled, Percentage and =>, which save
    // as its two "1" fields and the => operator.
    EXPECT_EQ(saved(), rule("1", "1", "Algebra", "<", "40", "first") +
                           rule("1", "1", "All categories", "=>", "7", "second") +
                           rule("1", "0", "Geometry", "=", "3", "third"));
}

TEST_F(OutputOptionsTest, TheCategoryMenuOffersAllCategoriesAndTheListsCategories) {
    click(1, 5);
    // The click on column 5 pops the category menu; it is closed again so the test can go on and
    // read its actions.
    closeMenus();
    QStringList offered;
    for (QAction* item : rules->CategoryPop->actions())
        offered << (item->isSeparator() ? "-" : item->data().toString());
    // The ampersand in "Q&A" must reach the cell and the oCat tag unchanged.
    EXPECT_EQ(offered, (QStringList{platform::fromCp1252(text(186)), "-", "Algebra", "Geometry", "Q&A"}));
    rules->CategoryPop->actions().last()->trigger();
    EXPECT_EQ(cell(1, 5), "Q&A");
    EXPECT_EQ(host.changes[0], 1);
    // getTag takes the first dRule block, which is the rule in grid row 1.
    EXPECT_EQ(getTagText(getTag(saved(), "dRule"), "oCat"), "Q&A");
}

TEST_F(OutputOptionsTest, NothingChangesWhileNoListIsOpen) {
    // With host.current at -1, clicks open no prompt, menu and checkbox actions count no change,
    // and list 0 keeps the markup the fixture gave it.
    host.current = -1;
    click(5, 1);
    click(1, 3);
    closeMenus();
    rules->Score->trigger();
    rules->ShowPercentage->click();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(cell(1, 3), text(179));
    EXPECT_EQ(host.changes, (std::vector<int>{0, 0}));
    EXPECT_EQ(host.markups[0], listWith(threeRules));
}

// The number cell takes what the list will store, so the grid never shows
// a number that saving would turn into another one.
TEST_F(OutputOptionsTest, TheNumberCellTakesDigitsAndALeadingMinusOnly) {
    // Only digits are kept, plus a minus in first place: "12.5" becomes 125, "5-" loses its
    // trailing minus and "4a0%" keeps 40.
    const std::pair<const char*, const char*> cases[] = {{"12.5", "125"}, {"-5", "-5"}, {"5-", "5"}, {"4a0%", "40"}};
    for (const auto& [typed, kept] : cases) {
        click(1, 7);
        QLineEdit* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        editor->clear();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the cell takes the text once Return is handled
        EXPECT_EQ(cell(1, 7), kept) << typed;
        // The first rule's saved oScore tag must equal the cell, so grid and storage never differ.
        EXPECT_EQ(getTag(getTag(saved(), "dRule"), "oScore"), cell(1, 7)) << typed;
    }
}

// A list left for another one takes along what is still being typed, and the
// next list never gets it.
TEST_F(OutputOptionsTest, TextStillBeingTypedGoesWithItsList) {
    // The message holds closing tags and a bare "<"; reloading must give it back whole and leave
    // the third rule after it intact.
    const std::string message = "</oText></dRule></displayRules> x < y";
    click(2, 8);
    QLineEdit* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText(platform::fromCp1252(message));
    // The list inspector reads the outgoing list's rules, then shows the next.
    host.markups[0] = setTag(host.markups[0], "displayRules", rules->rulesMarkup(0));
    host.current = 1;
    rules->loadRules(host.markups[1]);
    // Committing the editor once list 1 is shown must not write the old text into list 1, whose
    // rules stay "0".
    rules->Output->commitOpenEditor();
    EXPECT_EQ(rules->rulesMarkup(1), "0");

    host.current = 0;
    rules->loadRules(host.markups[0]);
    EXPECT_EQ(cell(2, 8), message);
    EXPECT_EQ(cell(3, 8), "third");
    // ShowScore keeps its "1" because setTag replaced only the displayRules tag.
    EXPECT_EQ(getTag(host.markups[0], "ShowScore"), "1");
}

TEST_F(OutputOptionsTest, ATypedCellOpenWhenAnotherListIsShownIsDropped) {
    // Both lists have a rule without a message in row 1.
    const std::string noMessage = rule("1", "1", "Algebra", "<", "40", "");
    host.markups = {listWith(noMessage), listWith(noMessage)};
    rules->loadRules(host.markups[0]);
    click(1, 8);
    ASSERT_NE(openEditor(), nullptr);
    openEditor()->setText("typed for the first list");
    // Unlike the test above, list 0's markup is not read before the switch, so loading list 1
    // drops the typed text instead of putting it into list 1's rule, which still has no message.
    host.current = 1;
    rules->loadRules(host.markups[1]);
    EXPECT_EQ(rules->rulesMarkup(1), noMessage);
    EXPECT_EQ(cell(1, 8), "");
}

TEST_F(OutputOptionsTest, ScoreAndPercentageBoxesAreListOptions) {
    // syncOptionBoxes sets the boxes from the markup without counting a change; each click
    // afterwards writes its tag to list 0 and counts one.
    rules->syncOptionBoxes(host.markups[0]);
    EXPECT_TRUE(rules->ShowScore->isChecked());
    EXPECT_FALSE(rules->ShowPercentage->isChecked());
    EXPECT_EQ(host.changes[0], 0);

    rules->ShowScore->click();
    EXPECT_EQ(getTag(host.markups[0], "ShowScore"), "0");
    rules->ShowPercentage->click();
    EXPECT_EQ(getTag(host.markups[0], "ShowPercentage"), "1");
    EXPECT_EQ(host.changes[0], 2);

    // While host.isBusy is set a click neither writes the tag nor counts a change.
    host.isBusy = true;
    rules->ShowPercentage->click();
    EXPECT_EQ(getTag(host.markups[0], "ShowPercentage"), "1");
    EXPECT_EQ(host.changes[0], 2);
}

TEST_F(OutputOptionsTest, CaptionsComeFromTheLanguageFile) {
    EXPECT_EQ(rules->objectName(), "OutputOptions");
    EXPECT_EQ(rules->windowTitle(), "Custom Results");
    EXPECT_FALSE(rules->ResultsDisplayRulesLabel->text().isEmpty());
    EXPECT_FALSE(rules->ShowScore->text().isEmpty());
    // Operator actions show their symbol before the caption, while DeleteRule and Score carry the
    // bare caption.
    EXPECT_EQ(rules->GreaterEquals->text(), "=> " + platform::fromCp1252(text(175)));
    EXPECT_EQ(rules->DeleteRule->text(), platform::fromCp1252(text(178)));
    EXPECT_EQ(rules->Score->text(), platform::fromCp1252(text(180)));
    // Every text from 170 to 192 must be present in the language file the fixture loads.
    for (int n = 170; n <= 192; ++n) EXPECT_FALSE(text(n).empty()) << n;
}

// The rules shown keep their meaning when the interface language changes.
TEST_F(OutputOptionsTest, ALanguageChangeKeepsTheRulesShown) {
    editor.uiTexts[189] = "An";
    editor.uiTexts[190] = "Aus";
    editor.uiTexts[180] = "Punkte";
    // Cells are redrawn in the new words, yet saving gives the same markup, so the stored rules do
    // not depend on the captions shown.
    rules->applyLanguageCaptions();
    EXPECT_EQ(cell(1, 1), "An");
    EXPECT_EQ(cell(2, 3), "Punkte");
    EXPECT_EQ(saved(), threeRules);
}

// The default rules of a new list name their category with text 295; the
// grid and the player know all categories by text 186.
TEST_F(OutputOptionsTest, DefaultRulesCategoryReadsAsAllCategories) {
    // GTEST_SKIP ends the test here, so the equality is checked only for language files that have
    // text 295.
    if (text(295).empty()) GTEST_SKIP() << "text 295 is not in this language file";
    EXPECT_EQ(text(295), text(186));
}

}  // namespace
