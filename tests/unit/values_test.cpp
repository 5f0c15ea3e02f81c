/*
 * Tests the two-way conversion between text and whole hundredths, and the printing of 64-bit
 * hundredths in full and short form. parseHundredths is lenient: it turns any text into a number,
 * giving 0 on text it can't use or on a value past int range. formatHundredths always prints two
 * decimals. formatHundredthsShort drops trailing zeros and the dot. A round trip of odd text must
 * still give well-formed output.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "shared/Mvutils.h"

namespace {

// One input text and the hundredths parseHundredths must return for it.
struct ParseCase {
    const char* text;
    int expected;
};

// Lets gtest name a failing case by its text.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.text; }

class ParseHundredthsTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseHundredthsTest, WorkedValues) { EXPECT_EQ(parseHundredths(GetParam().text), GetParam().expected) << GetParam().text; }

// "12.345" keeps two decimals and drops the third, giving 1234. Characters that aren't digits are
// passed over in some spots: "1e3" gives 1300, "3-4" gives 3400 and "1,5" gives 1500. "1.2.3"
// gives 0 but "1.23.4" gives 123. "99999999999" is past int range and gives 0, while "21474836.47"
// lands exactly on 2147483647.
INSTANTIATE_TEST_SUITE_P(Cases, ParseHundredthsTest, testing::Values(
    ParseCase{"12.345", 1234}, ParseCase{"-1.5", -150}, ParseCase{"7", 700}, ParseCase{".5", 50},
    ParseCase{"abc", 0}, ParseCase{"", 0}, ParseCase{"-", 0}, ParseCase{"1e3", 1300},
    ParseCase{"3-4", 3400}, ParseCase{"--2", -200}, ParseCase{"1,5", 1500}, ParseCase{"1.2.3", 0},
    ParseCase{"1.23.4", 123}, ParseCase{"99999999999", 0}, ParseCase{"21474836.47", 2147483647}));

// A value in hundredths, its full text, and its short text with at most two decimals.
struct FormatCase {
    std::int64_t value;
    const char* full;
    const char* shortForm;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.value; }

class FormatHundredthsTest : public testing::TestWithParam<FormatCase> {};

// The short form drops trailing zeros, and the dot with them: 150 gives "1.5", 100 gives "1" and 0
// gives "0". Values whose second decimal isn't zero match the full form.
TEST_P(FormatHundredthsTest, WorkedValues) {
    EXPECT_EQ(formatHundredths(GetParam().value), GetParam().full);
    EXPECT_EQ(formatHundredthsShort(GetParam().value, 2), GetParam().shortForm);
}

// Worked totals: 400 × 2147483647 = 858993458800 hundredths, which prints as "8589934588.00".
// -2147483648 × 3 = -6442450944 hundredths, which prints as "-64424509.44".
INSTANTIATE_TEST_SUITE_P(Cases, FormatHundredthsTest, testing::Values(
    FormatCase{1234, "12.34", "12.34"}, FormatCase{5, "0.05", "0.05"}, FormatCase{0, "0.00", "0"},
    FormatCase{100, "1.00", "1"}, FormatCase{-150, "-1.50", "-1.5"}, FormatCase{-5, "-0.05", "-0.05"},
    FormatCase{150, "1.50", "1.5"}, FormatCase{200, "2.00", "2"}, FormatCase{1000, "10.00", "10"},
    FormatCase{10, "0.10", "0.1"},
    // Totals of many marks pass the 32-bit range.
    FormatCase{400LL * 2147483647LL, "8589934588.00", "8589934588"},
    FormatCase{-2147483648LL * 3, "-64424509.44", "-64424509.44"}));

// Whatever the text parses to, even 0 or a negative value, the full form has exactly two digits
// after its dot and the short form is never empty.
TEST(Hundredths, AnyTextFormatsWithTwoDecimalsAndShortFormNeverEmpty) {
    for (const char* t : {"", "x", "-", "..", "1.2.3", "0.001", "-0", "12abc.9z9"}) {
        const std::string full = formatHundredths(parseHundredths(t));
        const size_t dot = full.find('.');
        ASSERT_NE(dot, std::string::npos) << t;
        EXPECT_EQ(full.size() - dot - 1, 2u) << t;
        EXPECT_FALSE(formatHundredthsShort(parseHundredths(t), 2).empty()) << t;
    }
}

}  // namespace
