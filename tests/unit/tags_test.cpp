/*
 * Pins down the tag helpers that store values as flat "<name>value</name>" text. getTag takes the
 * text between the first opening tag and the first closing tag after it. getTagInt parses that
 * text as a number, falling back to a default. removeTag and setTag drop an element or put one
 * first. cleanText filters typed text, and the markup-value functions encode and decode a value so
 * that it cannot end its element or add new elements.
 */
#include <gtest/gtest.h>

#include "shared/Mvutils.h"

namespace {

struct GetTagCase {
    const char* text;
    const char* name;
    const char* expected;
};

// Lets gtest name a failing parameter by its text instead of dumping the struct's raw bytes.
void PrintTo(const GetTagCase& c, std::ostream* os) { *os << c.text; }

class GetTagTest : public testing::TestWithParam<GetTagCase> {};

TEST_P(GetTagTest, FindsFirstOpeningAndFirstClosingTag) {
    const auto& c = GetParam();
    // The first closing tag ends the value, so "<a><a>1</a></a>" gives "<a>1". The search includes
    // the '>', so "<Text1>" is not found inside "<Text10>".
    EXPECT_EQ(getTag(c.text, c.name), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GetTagTest, testing::Values(
    GetTagCase{"<x>5</x> <y>7</y> ", "y", "7"},
    GetTagCase{"<x>5</x> <y>7</y> ", "z", ""},
    GetTagCase{"<x></x>", "x", ""},
    GetTagCase{"<a><a>1</a></a>", "a", "<a>1"},
    GetTagCase{"<a>only opening", "a", ""},
    GetTagCase{"only closing</a>", "a", ""},
    GetTagCase{"</a><a>1", "a", ""},                       // closing tag first
    GetTagCase{"<q><in><v>9</v></in></q>", "v", "9"},     // any depth
    GetTagCase{"<v>1</v><v>2</v>", "v", "1"},             // first occurrence
    GetTagCase{"<Text10>x</Text10><Text1>y</Text1>", "Text1", "y"},
    GetTagCase{"<A>1</A>", "a", ""}));                     // case-sensitive

struct GetTagIntCase {
    const char* value;
    int expected;
};

void PrintTo(const GetTagIntCase& c, std::ostream* os) { *os << c.value; }

class GetTagIntTest : public testing::TestWithParam<GetTagIntCase> {};

TEST_P(GetTagIntTest, ReadsLikeTheClassLibraryConversion) {
    const auto& c = GetParam();
    // The value is wrapped in an <n> element with a default of -99, so any refused value reads as
    // -99.
    EXPECT_EQ(getTagInt(std::string("<n>") + c.value + "</n>", "n", -99), c.expected) << c.value;
}

// Leading blanks are accepted but trailing ones are refused. The "$", "0x" and "x" prefixes read
// hex. "$FFFFFFFF" wraps to -1, while the decimal 2147483648, just past the int range, is refused.
INSTANTIATE_TEST_SUITE_P(Cases, GetTagIntTest, testing::Values(
    GetTagIntCase{"42", 42}, GetTagIntCase{"-7", -7}, GetTagIntCase{"+3", 3},
    GetTagIntCase{"  12", 12}, GetTagIntCase{"12 ", -99}, GetTagIntCase{"", -99},
    GetTagIntCase{" ", -99}, GetTagIntCase{"1.5", -99}, GetTagIntCase{"abc", -99},
    GetTagIntCase{"$1F", 31}, GetTagIntCase{"0x10", 16}, GetTagIntCase{"x10", 16},
    GetTagIntCase{"$FFFFFFFF", -1}, GetTagIntCase{"2147483647", 2147483647},
    GetTagIntCase{"2147483648", -99}, GetTagIntCase{"-2147483648", -2147483647 - 1},
    GetTagIntCase{"-", -99}));

TEST(GetTagInt, MissingElementGivesDefault) { EXPECT_EQ(getTagInt("<a>1</a>", "b", 6), 6); }

TEST(ParseDecimalDigits, RefusesWhatIsNoCountOrTooLargeWithoutThrowing) {
    // The largest uint64, so the first cases check that 18446744073709551615 itself is accepted
    // and one more is refused.
    constexpr std::uint64_t all = ~std::uint64_t{0};
    const struct {
        const char* text;
        std::uint64_t maximum;
        bool ok;
        std::uint64_t value;
    } cases[] = {
        {"0", all, true, 0},
        {"00000000000000000042", all, true, 42},
        {"18446744073709551615", all, true, all},
        {"18446744073709551616", all, false, 0},
        {"99999999999999999999", all, false, 0},
        {"999999999999999999999999999999", all, false, 0},
        {"100", 100, true, 100},
        {"101", 100, false, 0},
        {"9", 5, false, 0},
        {"", all, false, 0},
        {"12a", all, false, 0},
        {"-1", all, false, 0},
        {"+1", all, false, 0},
        {" 1", all, false, 0},
        {"1 ", all, false, 0},
    };
    for (const auto& c : cases) {
        // Starting at 7 lets the second check prove that a refused text leaves the output
        // untouched.
        std::uint64_t value = 7;
        EXPECT_EQ(parseDecimalDigits(c.text, c.maximum, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 7u) << c.text;
    }
}

struct RemoveTagCase {
    const char* text;
    const char* name;
    const char* expected;
};

void PrintTo(const RemoveTagCase& c, std::ostream* os) { *os << c.text; }

class RemoveTagTest : public testing::TestWithParam<RemoveTagCase> {};

TEST_P(RemoveTagTest, DropsTheFirstElementAndJoinsTheTrimmedHalves) {
    const auto& c = GetParam();
    EXPECT_EQ(removeTag(c.text, c.name), c.expected);
}

// An absent element returns the input as it is, blanks included. Otherwise the parts before and
// after the first element are trimmed and joined with no blank, so " <a>1</a> <b>2</b> " minus a
// leaves "<b>2</b>".
INSTANTIATE_TEST_SUITE_P(Cases, RemoveTagTest, testing::Values(
    RemoveTagCase{"<a>1</a> <b>2</b> <c>3</c> ", "b", "<a>1</a><c>3</c>"},
    RemoveTagCase{"  <a>1</a>  ", "z", "  <a>1</a>  "},          // untouched, not trimmed
    RemoveTagCase{" <a>1</a> <b>2</b> ", "a", "<b>2</b>"},
    RemoveTagCase{"<a>1</a><a>2</a>", "a", "<a>2</a>"},          // only the first
    RemoveTagCase{"<a>open only", "a", "<a>open only"}));

struct SetTagCase {
    const char* text;
    const char* name;
    const char* value;
    const char* expected;
};

void PrintTo(const SetTagCase& c, std::ostream* os) { *os << c.name; }

class SetTagTest : public testing::TestWithParam<SetTagCase> {};

TEST_P(SetTagTest, PutsTheElementFirst) {
    const auto& c = GetParam();
    EXPECT_EQ(setTag(c.text, c.name, c.value), c.expected);
}

// The old element is removed with the trimming removal, then "<name>value</name> " goes in front.
// In the third case, "<b>2</b> <a>1</a> " loses a, trims to "<b>2</b>" and gains "<a>3</a> "
// before it. In the last case e is absent, so " x " keeps its blanks.
INSTANTIATE_TEST_SUITE_P(Cases, SetTagTest, testing::Values(
    SetTagCase{"", "a", "1", "<a>1</a> "},
    SetTagCase{"<a>1</a> ", "b", "2", "<b>2</b> <a>1</a> "},
    SetTagCase{"<b>2</b> <a>1</a> ", "a", "3", "<a>3</a> <b>2</b>"},
    SetTagCase{" x ", "e", "", "<e></e>  x "}));

TEST(SetTag, RepeatedSetNeverDuplicates) {
    std::string t;
    // Five sets leave a single k element holding the last value.
    for (int i = 0; i < 5; ++i) t = setTag(t, "k", std::to_string(i));
    EXPECT_EQ(t, "<k>4</k> ");
    // An element set to an empty value reads back as empty, not as missing text.
    EXPECT_EQ(getTag(setTag("<z>1</z>", "e", ""), "e"), "");
}

struct CleanCase {
    std::string text;
    std::string expected;
};

void PrintTo(const CleanCase& c, std::ostream* os) { *os << c.text; }

class CleanTextTest : public testing::TestWithParam<CleanCase> {};

TEST_P(CleanTextTest, KeepsTheSetSingleBlanksTrimmed) {
    EXPECT_EQ(cleanText(GetParam().text), GetParam().expected);
}

// Tab, CR and LF are dropped rather than turned into blanks, so "a\tb" becomes "ab". Runs of
// spaces collapse to one, and the ends are trimmed.
INSTANTIATE_TEST_SUITE_P(Cases, CleanTextTest, testing::Values(
    CleanCase{"  a\tb  \r\n c  ", "ab c"},
    CleanCase{"\xA3" "5 caf\xE9", "\xA3" "5 caf"},                // pound kept as one byte, e-acute dropped
    CleanCase{"say \"hi\" ^ `x`", "say hi x"},
    CleanCase{"\t\r\n   ", ""},
    CleanCase{"<b>x</b> & ~|\\{}", "<b>x</b> & ~|\\{}"},
    CleanCase{"a    b     c", "a b c"}));

}  // namespace

namespace {

// typed is what the user enters, and stored is the encoded form kept inside the element.
struct EncodeCase {
    const char* typed;
    const char* stored;
};

void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.typed; }

class MarkupValueTest : public testing::TestWithParam<EncodeCase> {};

TEST_P(MarkupValueTest, StoresInertTextAndGivesItBackExactly) {
    const auto& c = GetParam();
    EXPECT_EQ(encodeMarkupValue(c.typed), c.stored);
    EXPECT_EQ(decodeMarkupValue(c.stored), c.typed);
    // Stored among other elements, the value neither ends its element early
    // nor adds one.
    const std::string doc = setTagText("<before>1</before><after>2</after>", "v", c.typed);
    EXPECT_EQ(getTagText(doc, "v"), c.typed);
    EXPECT_EQ(getTag(doc, "before"), "1");
    EXPECT_EQ(getTag(doc, "after"), "2");
    // No "version" element may appear, even though one typed value contains "<version>".
    EXPECT_EQ(getTag(doc, "version"), "");
}

// A "<" followed by a blank or ending the text stays as it is, while "</", "<!", "<v" and "<b"
// become "&lt;". A ">" is never encoded. An ampersand followed by a blank stays, but "&lt;" and
// "&amp;" get their ampersand encoded, so they decode back exactly.
INSTANTIATE_TEST_SUITE_P(Cases, MarkupValueTest, testing::Values(
    EncodeCase{"x < y", "x < y"},
    EncodeCase{"Tom & Jerry", "Tom & Jerry"},
    EncodeCase{"</v></mvQuestion>", "&lt;/v>&lt;/mvQuestion>"},
    EncodeCase{"<version>2</version>", "&lt;version>2&lt;/version>"},
    EncodeCase{"&lt; and &amp;", "&amp;lt; and &amp;amp;"},
    EncodeCase{"a<b", "a&lt;b"},
    EncodeCase{"<!-- x", "&lt;!-- x"},
    EncodeCase{"ends with <", "ends with <"}));

}  // namespace
