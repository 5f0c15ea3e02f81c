#include "colours.h"

#include <array>
#include <cstdio>

#include "Mvutils.h"

namespace {

struct NamedColour {
    std::string_view name;
    std::uint32_t bgr;
};

// The standard colours, in the order a value is named when written: where
// two names share a value (clSilver/clLtGray, clGray/clDkGray) the first one
// listed here is the one written.
constexpr std::array<NamedColour, 22> standardColours{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},
}};

// System colours follow the desktop theme on the machine that made the
// question. Here they are pinned to the Windows default theme so that a
// question looks the same in the editor and in the web test on any machine.
// They are read, never written: a value always writes as a standard name or
// a number.
constexpr std::array<NamedColour, 25> systemColours{{
    {"clScrollBar", 0xC8C8C8},
    {"clBackground", 0x000000},
    {"clActiveCaption", 0xD1B499},
    {"clInactiveCaption", 0xDBCDBF},
    {"clMenu", 0xF0F0F0},
    {"clWindow", 0xFFFFFF},
    {"clWindowFrame", 0x646464},
    {"clMenuText", 0x000000},
    {"clWindowText", 0x000000},
    {"clCaptionText", 0x000000},
    {"clActiveBorder", 0xB4B4B4},
    {"clInactiveBorder", 0xFCF7F4},
    {"clAppWorkSpace", 0xABABAB},
    {"clHighlight", 0xD77800},
    {"clHighlightText", 0xFFFFFF},
    {"clBtnFace", 0xF0F0F0},
    {"clBtnShadow", 0xA0A0A0},
    {"clGrayText", 0x6D6D6D},
    {"clBtnText", 0x000000},
    {"clInactiveCaptionText", 0x000000},
    {"clBtnHighlight", 0xFFFFFF},
    {"cl3DDkShadow", 0x696969},
    {"cl3DLight", 0xE3E3E3},
    {"clInfoText", 0x000000},
    {"clInfoBk", 0xE1FFFF},
}};

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Colour names have always been matched without regard to letter case.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

template <size_t N>
bool findName(const std::array<NamedColour, N>& table, std::string_view text, std::uint32_t& bgr) {
    for (const NamedColour& c : table)
        if (sameName(c.name, text)) {
            bgr = c.bgr;
            return true;
        }
    return false;
}

}  // namespace

bool colourFromText(std::string_view text, std::uint32_t& bgr) {
    if (findName(standardColours, text, bgr) || findName(systemColours, text, bgr)) return true;
    int value = 0;
    if (!parseInt32(text, value) || value < 0 || value > 0xFFFFFF) return false;
    bgr = static_cast<std::uint32_t>(value);
    return true;
}

std::string colourToText(std::uint32_t bgr) {
    for (const NamedColour& c : standardColours)
        if (c.bgr == bgr) return std::string(c.name);
    char text[10];
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(bgr));
    return text;
}
