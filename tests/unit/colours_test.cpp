/*
 * Checks the conversion between colour text and a 24-bit number in blue-green-red order.
 * colourFromText accepts a cl name in any letter case, hex after 0x or $, or a decimal number. On
 * failure it returns false and leaves its output as it was; values over 24 bits, negative values,
 * # notation and bad digits all fail. colourToText writes a standard name where one exists and
 * otherwise writes $ followed by eight uppercase hex digits. Every written value must read back to
 * the same number.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "shared/colours.h"

namespace {

struct ReadCase {
    const char* text;
    bool ok;
    std::uint32_t bgr;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ColourFromTextTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ColourFromTextTest, ReadsNamesAndNumbers) {
    const auto& c = GetParam();
    std::uint32_t bgr = 0x12345678;  // left alone on failure
    EXPECT_EQ(colourFromText(c.text, bgr), c.ok);
    EXPECT_EQ(bgr, c.ok ? c.bgr : 0x12345678u);
}

// Decimal 255 and $ff both give pure red, the same value as clRed, because red is the low byte.
INSTANTIATE_TEST_SUITE_P(Cases, ColourFromTextTest, testing::Values(
    ReadCase{"clWhite", true, 0xFFFFFF},
    ReadCase{"clMaroon", true, 0x000080},        // blue-green-red order: red is the low byte
    ReadCase{"clNavy", true, 0x800000},
    ReadCase{"clMoneyGreen", true, 0xC0DCC0},
    ReadCase{"clLtGray", true, 0xC0C0C0},
    ReadCase{"clDkGray", true, 0x808080},
    ReadCase{"CLRED", true, 0x0000FF},           // names ignore letter case
    ReadCase{"clWindowText", true, 0x000000},
    ReadCase{"clBtnFace", true, 0xF0F0F0},
    ReadCase{"clHighlight", true, 0xD77800},
    ReadCase{"0x00A09E5F", true, 0xA09E5F},      // as templates write it
    ReadCase{"$00C0DCC0", true, 0xC0DCC0},       // as the inspector writes it
    ReadCase{"$ff", true, 0x0000FF},
    ReadCase{"255", true, 0x0000FF},
    ReadCase{"0", true, 0x000000},
    ReadCase{"", false, 0},
    ReadCase{"clNoSuchColour", false, 0},
    ReadCase{"red", false, 0},
    ReadCase{"#FF0000", false, 0},
    ReadCase{"$01000000", false, 0},             // more than 24 bits
    ReadCase{"$FFFFFFFF", false, 0},
    ReadCase{"-1", false, 0},
    ReadCase{"0x12G", false, 0}));

struct WriteCase {
    std::uint32_t bgr;
    const char* text;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.text; }

class ColourToTextTest : public testing::TestWithParam<WriteCase> {};

TEST_P(ColourToTextTest, NamesStandardColoursElseWritesHex) {
    const auto& c = GetParam();
    EXPECT_EQ(colourToText(c.bgr), c.text);
    std::uint32_t back = 0;
    // Writing a colour and then reading it must return the same number for every case, including
    // the hex-only ones.
    ASSERT_TRUE(colourFromText(colourToText(c.bgr), back));
    EXPECT_EQ(back, c.bgr);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColourToTextTest, testing::Values(
    WriteCase{0xFFFFFF, "clWhite"},
    WriteCase{0x000000, "clBlack"},
    WriteCase{0x0000FF, "clRed"},
    WriteCase{0xFF0000, "clBlue"},
    WriteCase{0xC0C0C0, "clSilver"},            // shared with clLtGray: the first name wins
    WriteCase{0x808080, "clGray"},
    WriteCase{0xA4A0A0, "clMedGray"},
    WriteCase{0xF0F0F0, "$00F0F0F0"},           // system colours are never written by name
    WriteCase{0xA09E5F, "$00A09E5F"},
    WriteCase{0x00000A, "$0000000A"}));

}  // namespace
