// The control script and page script as the build hands them to the page
// writer: whole functions in their slots, written line by line with a
// carriage return and no indentation, the names that take generated names,
// and the interface texts filled in escaped.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "export/script/controlScript.h"

namespace {

// Splits the text at each carriage return and drops the return itself. A final return adds no
// empty last line because the loop stops once start reaches the end, so "a\rb\r" and "a\rb" both
// give {"a", "b"}. Two returns in a row give an empty line, which expectWrittenLines rejects.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        // When no return is left, end is npos, so end - start is huge and substr takes the rest of
        // the text.
        const size_t end = text.find('\r', start);
        lines.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// Every line ends with a carriage return alone and carries no indentation
// and no comment.
void expectWrittenLines(std::string_view text) {
    // This is an ASSERT because back() below needs at least one character.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), std::string_view::npos);
    EXPECT_EQ(text.back(), '\r');
    for (const std::string& line : linesOf(text)) {
        // An empty line here means two carriage returns in a row. It is asserted because front()
        // would be undefined on it.
        ASSERT_FALSE(line.empty());
        EXPECT_NE(line.front(), ' ') << line;
        EXPECT_NE(line.front(), '\t') << line;
        EXPECT_NE(line.substr(0, 2), "//") << line;
    }
}

// Slots 0 to 23 each have a fixed name, and slot 11 has none. Every function's slot and name must
// be unique, its body must open with "function name(" and end with "}\r", and it must pass the
// written-line rules.
TEST(ControlScript, HoldsEveryFunctionOfTheTableInItsSlot) {
    const std::vector<std::string> expected = {
        "startContent",    "randqList",       "checkPreTest",  "startTest",       "qMove",
        "positionSlider",  "sliderClick",     "checkSlider",   "sliderMMove",     "sliderfinish",
        "markAnswer",      "",                "checkSelections", "removeSelection", "restoreAnswer",
        "showHideButtons", "showAnswer",      "getUserAnswers", "finishTest",     "writeResults",
        "formatDate",      "dragfinish",      "executeDrag",   "moveDrag"};
    const auto& functions = controlScriptFunctions();
    std::set<int> slots;
    std::set<std::string> names;
    for (const ScriptFunction& f : functions) {
        SCOPED_TRACE(std::string(f.name));
        EXPECT_TRUE(slots.insert(f.slot).second);
        EXPECT_TRUE(names.insert(std::string(f.name)).second);
        // Slots from 24 up hold helpers with no fixed name, so only the table is checked by name.
        if (f.slot < 24) {
            EXPECT_EQ(f.name, expected[f.slot]);
        }
        // 9 is the length of "function ", so for "qMove" the first 15 characters must read
        // "function qMove(".
        EXPECT_EQ(f.body.substr(0, 9 + f.name.size() + 1), "function " + std::string(f.name) + "(");
        EXPECT_EQ(f.body.substr(f.body.size() - 2), "}\r");
        expectWrittenLines(f.body);
    }
    // Table slot 11 must stay empty, which gives 23 table functions. If helpers sit at 24, 25 and
    // 26 without a gap, the vector holds 26 functions and the highest slot is also 26, as the next
    // line requires.
    for (int slot = 0; slot < 24; ++slot) EXPECT_EQ(slots.count(slot), slot == 11 ? 0u : 1u) << slot;
    // The helpers follow the table without gaps.
    EXPECT_EQ(*slots.rbegin(), static_cast<int>(functions.size()));
}

// At least 74 names are needed because index 72 is read. A set of the names is as large as the
// list only if no name appears twice, the empty entry at 38 included.
TEST(ControlScript, NamesEveryHelperAndGlobalForRenaming) {
    const auto& identifiers = scriptIdentifiers();
    ASSERT_GT(identifiers.size(), 73u);
    EXPECT_EQ(identifiers[0], "qDetailsG");
    EXPECT_EQ(identifiers[38], "");
    EXPECT_EQ(identifiers[72], "highestAnswer");
    const std::set<std::string_view> all(identifiers.begin(), identifiers.end());
    EXPECT_EQ(all.size(), identifiers.size()) << "a name stands twice";
    for (const ScriptFunction& f : controlScriptFunctions()) EXPECT_EQ(all.count(f.name), 1u) << f.name;
    expectWrittenLines(controlScriptGlobals());
    for (const std::string& line : linesOf(controlScriptGlobals())) {
        ASSERT_EQ(line.substr(0, 4), "var ");
        // The name runs from after "var " to the first blank, '=' or ';', so "var x = 0;" and "var
        // x;" both give "x".
        const std::string name = line.substr(4, line.find_first_of(" =;", 4) - 4);
        EXPECT_EQ(all.count(name), 1u) << name;
    }
}

TEST(PageScript, HandsEachDropToTheControlScriptUnderOneName) {
    const std::string_view script = pageScript();
    expectWrittenLines(script);
    EXPECT_NE(script.find("function dragfinish()"), std::string_view::npos);
    EXPECT_NE(script.find("parent.control.dragfinish(ob1)"), std::string_view::npos);
    // The handlers stand after the three functions.
    int handlers = 0;
    const std::vector<std::string> lines = linesOf(script);
    // Walks back from the last line until a line that is exactly "}", the close of the last
    // function, and counts the "document.on" lines passed on the way.
    for (size_t i = lines.size(); i-- > 0 && lines[i] != "}";)
        if (lines[i].substr(0, 11) == "document.on") ++handlers;
    EXPECT_EQ(handlers, 5);
    EXPECT_NE(script.find("document.onmouseup = dragfinish;"), std::string_view::npos);
}

// Brackets each text so the expected output shows exactly where the escape function was applied.
std::string bracketed(std::string_view text) { return "<" + std::string(text) + ">"; }

// A marker is '@', 'A' or 'B', an index, then '@'. It becomes a[n] or b[n] passed through the
// escape function, which here leaves the apostrophe in "Tom's" alone. An index past the vector
// yields an empty string without calling the escape function ("''", not "'<>'"). Any other use of
// '@' is copied unchanged.
TEST(ScriptTexts, AreFilledEscapedAtTheirMarkers) {
    const std::vector<std::string> a = {"zero", "one", "Tom's"};
    const std::vector<std::string> b = {"Sunday"};
    struct Case {
        const char* script;
        const char* filled;
    } cases[] = {
        {"x = '@A0@';", "x = '<zero>';"},
        {"'@A1@' + '@B0@'", "'<one>' + '<Sunday>'"},
        {"'@A2@'", "'<Tom's>'"},
        {"'@A17@' '@B19@'", "'' ''"},              // no such text
        {"a@b.c @A @A1 @C1@ @@", "a@b.c @A @A1 @C1@ @@"},  // not markers
        {"@A1@@A0@", "<one><zero>"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(fillScriptTexts(c.script, a, b, bracketed), c.filled) << c.script;
}

// All function bodies are filled in one pass, so the markers of every function are checked at
// once.
TEST(ScriptTexts, EveryMarkerOfTheScriptNamesATextOfTheWriter) {
    std::string all;
    for (const ScriptFunction& f : controlScriptFunctions()) all += f.body;
    // Seventeen texts A and nineteen texts B: a marker past them would
    // silently show nothing.
    std::vector<std::string> a(17, "a"), b(19, "b");
    const std::string filled = fillScriptTexts(all, a, b, [](std::string_view t) { return "[" + std::string(t) + "]"; });
    EXPECT_EQ(filled.find("@A"), std::string::npos);
    EXPECT_EQ(filled.find("@B"), std::string::npos);
    EXPECT_NE(filled.find("[a]"), std::string::npos);
    EXPECT_NE(filled.find("[b]"), std::string::npos);
    std::vector<std::string> fewer(16, "a");
    // The two results differ only if some marker reads A16, the 17th text, so the script does use
    // the whole set of 17.
    EXPECT_NE(fillScriptTexts(all, a, b, bracketed), fillScriptTexts(all, fewer, b, bracketed)) << "A[16] is used";
}

}  // namespace
