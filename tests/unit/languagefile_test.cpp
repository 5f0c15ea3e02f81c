// The language file rules of both programs, read by the one shared reader:
// the editor takes every line numbered 0 to 409 as a text and keeps 230
// hint texts; the builder takes 9 to 119 as texts, lower numbers as
// component lines, keeps 50 hint texts and files a hint line without a
// number under hint text 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/tesselLanguage.h"
#include "editor/Language.h"
#include "shared/languageFile.h"

namespace {

using Strings = std::vector<std::string>;

Strings describe(const LanguageText& parsed) {
    Strings out;
    for (const auto& [n, text] : parsed.texts) out.push_back("text " + std::to_string(n) + " = " + text);
    for (const auto& [n, text] : parsed.hints) out.push_back("hint " + std::to_string(n) + " = " + text);
    for (const auto& e : parsed.entries) out.push_back(e.component + " / " + e.property + " / " + e.value);
    return out;
}

TEST(LanguageRules, OneLineEachProgramsWay) {
    struct Case {
        std::string line;
        Strings editor, builder;
    };
    const Case cases[] = {
        {"0009 Version 1.0", {"text 9 = Version 1.0"}, {"text 9 = Version 1.0"}},
        {"0120 Last", {"text 120 = Last"}, {"text 120 = Last"}},
        {"0121 Past the table", {"text 121 = Past the table"}, {}},
        {"0409 Last", {"text 409 = Last"}, {}},
        {"0410 Past the table", {}, {}},
        // Below the builder's texts: a component line naming nothing, so
        // that a file can never change its default markups.
        {"0008 Not a text", {"text 8 = Not a text"}, {"0008 / Not / a text"}},
        {"0000 First", {"text 0 = First"}, {"0000 /  / First"}},
        {"0055 Test#r#nSet", {"text 55 = Test\r\nSet"}, {"text 55 = Test\r\nSet"}},
        {"0055Tight", {"text 55 = ight"}, {"text 55 = ight"}},  // the fifth byte is always dropped
        {"0005 ", {}, {}},                                       // 5 bytes: too short for a text
        {"TestName Hint49 Name", {"hint 49 = Name", "TestName / Hint / Name"},
         {"hint 49 = Name", "TestName / Hint / Name"}},
        {"TestName Hint50 Name", {"hint 50 = Name", "TestName / Hint / Name"}, {"TestName / Hint / Name"}},
        {"TestName Hint230 Name", {"TestName / Hint / Name"}, {"TestName / Hint / Name"}},
        // A hint without a usable number.
        {"TestName Hint Name", {"TestName / Hint / Name"}, {"hint 0 = Name", "TestName / Hint / Name"}},
        {"TestName Hintx Name", {"TestName / Hint / Name"}, {"hint 0 = Name", "TestName / Hint / Name"}},
        {"TestName Hint-3 Name", {"TestName / Hint / Name"}, {"TestName / Hint / Name"}},  // a number, out of range
        {"Label Caption Two#r#nlines", {"Label / Caption / Two\r\nlines"}, {"Label / Caption / Two\r\nlines"}},
        {"Tessel FormCaption Morvane Tessel", {"Tessel / FormCaption / Morvane Tessel"},
         {"Tessel / FormCaption / Morvane Tessel"}},
        {"QuestionType Items A#B#cd", {"QuestionType / Items / A#B#cd"}, {"QuestionType / Items / A#B#cd"}},
        {"Label  Caption x", {"Label /  / Caption x"}, {"Label /  / Caption x"}},  // two blanks: no property
        {"-001 Caption x", {"-001 / Caption / x"}, {"-001 / Caption / x"}},
        {"NoBlanksHere", {" /  / NoBlanksHere"}, {" /  / NoBlanksHere"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(parseLanguageText(c.line, editorLanguageRules)), c.editor) << "editor: " << c.line;
        EXPECT_EQ(describe(parseLanguageText(c.line, tesselLanguageRules)), c.builder) << "builder: " << c.line;
    }
}

TEST(LanguageRules, ListItemsEndAtTheirHashAndAShortLastOneIsDropped) {
    const std::pair<std::string, Strings> cases[] = {
        {"Alpha#Beta", {"Alpha", "Beta"}},
        {"A#B", {"A"}},  // a last item of one or two characters is not added
        {"A#B#cd", {"A", "B"}},
        {"A#B#cde", {"A", "B", "cde"}},
        {"#abc", {"#abc"}},  // a value that begins with "#" is one item
        {"", {}},
    };
    for (const auto& [value, items] : cases) EXPECT_EQ(splitLanguageItems(value), items) << value;
}

TEST(LanguageChoice, OneFileWhateverItsNameElseTheStoredChoiceElseTheFirst) {
    struct Case {
        Strings names;
        std::string stored;
        std::string chosen;
    };
    const Case cases[] = {
        {{}, "Deutsch", "English (UK)"},
        {{"Deutsch"}, "Français", "Deutsch"},  // one file: the stored choice is not looked at
        {{"Deutsch", "English (UK)"}, "", "English (UK)"},
        {{"Deutsch", "Español"}, "", "Deutsch"},
        {{"Deutsch", "English (UK)"}, "Deutsch", "Deutsch"},
        {{"Deutsch", "English (UK)"}, "Removed", "Deutsch"},  // a stored choice whose file is gone
        {{"Deutsch", "English (UK)"}, "deutsch", "Deutsch"},  // letter case counts
        {{"Deutsch", "English (UK)"}, "D", "English (UK)"},   // too short to be a choice
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseLanguageName(c.names, c.stored), c.chosen) << c.names.size() << " " << c.stored;
}

TEST(LanguageRules, OnlyTheBuilderSkipsHintZeroWhenItFindsAHint) {
    std::vector<std::string> hints(tesselHintCount);
    hints[0] = "Unnumbered|Shown";
    hints[7] = "Audio|Speaks every message";
    EXPECT_EQ(hintNumberOf(hints, "Shown"), 0);
    EXPECT_EQ(hintNumberOf(hints, "Shown", 1), -1);
    EXPECT_EQ(hintNumberOf(hints, "Speaks every message", 1), 7);
}

}  // namespace
