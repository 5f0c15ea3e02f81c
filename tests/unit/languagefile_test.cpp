// The language file rules the builder reads its files by: numbers 9 to 119
// are its texts, lower numbers make component lines, 50 hint texts. (The
// editor's rules are tested with the editor.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(LanguageRules, TheBuilderTakesTextsNineTo119AndFiftyHints) {
    const LanguageRules builder{9, 120, 50};
    struct Case {
        std::string line;
        Strings expected;
    };
    const Case cases[] = {
        {"0009 Version 1.0", {"text 9 = Version 1.0"}},
        {"0119 Last", {"text 119 = Last"}},
        {"0120 Past the table", {}},
        {"0008 Not a text", {"0008 / Not / a text"}},  // below the texts: a component line naming nothing
        {"0000 First", {"0000 /  / First"}},
        {"0055 Test#r#nSet", {"text 55 = Test\r\nSet"}},
        {"TestName Hint49 Name", {"hint 49 = Name", "TestName / Hint / Name"}},
        {"TestName Hint50 Name", {"TestName / Hint / Name"}},
        {"Tessel FormCaption Morvane Tessel", {"Tessel / FormCaption / Morvane Tessel"}},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(parseLanguageText(c.line, builder)), c.expected) << c.line;
}

}  // namespace
