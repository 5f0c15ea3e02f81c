/*
 * Checks the exact markup from the page-writing helpers: absolute-positioned div openers, the
 * trailing-comma trimmer, and toolbar buttons built from stacked image layers. Each toolbar layer
 * is three lines: a div, an img carrying the mouse handlers, and a closing div. Only the top layer
 * starts visible. linesOf splits the output on carriage returns so each layer line can be compared
 * alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/htmlWriters.h"

namespace {

// Splits only on '\r'. Any text after the last carriage return fails the check and is dropped from
// the result.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', start)) {
        lines.push_back(text.substr(start, cr - start));
        start = cr + 1;
    }
    EXPECT_EQ(start, text.size()) << "every line ends with a carriage return";
    return lines;
}

TEST(WriteDivOpen, CoverLayerExactly) {
    std::string page = "before";
    // From the output, the arguments after page are id, z-index, left, top, width, height,
    // visibility, colour and line end. The text is appended to page, not put in its place.
    writeDivOpen("", page, "cover", "50", "0", "0", "800", "554", "hidden", "0", "\r");
    EXPECT_EQ(page,
              "before<div id=\"cover\" style=\"position: absolute; top: 0px; left: 0px; width: 800px; "
              "height: 554px; z-index: 50; visibility: hidden; \">\r");
}

struct DivCase {
    const char* id;
    const char* colour;
    const char* expected;
};

// Only the exact text "0" suppresses the id or the colour. "00" and " 0" are written unchanged,
// even the odd "# 0".
TEST(WriteDivOpen, IdAndColourLeftOutOnlyForTheTextZero) {
    const DivCase cases[] = {
        {"0", "0", "  <div style=\"position: absolute; top: 2px; left: 1px; width: 3px; height: 4px; z-index: 9; "
                   "visibility: visible; \">\n"},
        {"0", "ff0000", "  <div style=\"position: absolute; top: 2px; left: 1px; width: 3px; height: 4px; z-index: 9; "
                        "background-color: #ff0000; visibility: visible; \">\n"},
        {"00", " 0", "  <div id=\"00\" style=\"position: absolute; top: 2px; left: 1px; width: 3px; height: 4px; "
                     "z-index: 9; background-color: # 0; visibility: visible; \">\n"},
    };
    for (const auto& c : cases) {
        std::string page;
        writeDivOpen("  ", page, c.id, "9", "1", "2", "3", "4", "visible", c.colour, "\n");
        EXPECT_EQ(page, c.expected) << c.id << "/" << c.colour;
    }
}

// Blanks, including control characters, are trimmed from both ends. Then at most one trailing
// comma is removed, and the blank before it is not trimmed again.
TEST(TrimTrailingComma, Table) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"   \t\r\n", ""},
        {",", ""},
        {"1, 2, ", "1, 2"},
        {"a,,", "a,"},          // only one comma goes
        {"[1], [2], ", "[1], [2]"},
        {"a, ,", "a, "},        // the blank before the removed comma stays
        {" \x01x\x1f ", "x"},   // control characters count as blanks
        {"abc", "abc"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(trimTrailingComma(in), out) << '"' << in << '"';
}

// The leading space is kept and shows up right after onMouseDown=".
const char* helpAction =
    " window.open('Buttons/Help.htm', 'Help', 'width=500,height=340,menubar=no,scrollbars=no,status=no,resizable=no');";

// The pictures and the help page are linked in the case the web folder has
// them, so the links hold on a case-sensitive file system.
TEST(WriteToolbarButton, HelpButtonNineLines) {
    std::string page;
    // The arguments are left "2", name "Help", width "51", no extra cover layer, a press action,
    // an empty release action, empty indents for div and img, and "\r" as the line end.
    writeToolbarButton("2", page, "Help", "51", false, helpAction, "", "", "", "\r");
    const auto lines = linesOf(page);
    ASSERT_EQ(lines.size(), 9u);
    // Every image shares these handlers. Mouse over shows layer 1. Mouse out does nothing when the
    // pointer moves into another "Helpdiv" element, and otherwise hides layers 1 and 2. Mouse up
    // hides layer 2. Mouse down runs the action and then shows layer 2.
    const std::string events =
        " onMouseOver=\"Helpdiv1.style.visibility = 'visible';\" onMouseOut=\"if (String(event.relatedTarget && "
        "event.relatedTarget.parentNode && event.relatedTarget.parentNode.id).indexOf('Helpdiv') == 0) return; "
        "Helpdiv1.style.visibility = 'hidden'; "
        "if (Helpdiv2.style.visibility == 'visible') {Helpdiv2.style.visibility = 'hidden';  } \" "
        "onMouseUp=\"Helpdiv2.style.visibility = 'hidden'; \" onMouseDown=\" window.open('Buttons/Help.htm', 'Help', "
        "'width=500,height=340,menubar=no,scrollbars=no,status=no,resizable=no');Helpdiv2.style.visibility = "
        "'visible'; \" ";
    // The layers stack at z-index 1, 2 and 3, with a height fixed at 26 and the image named from
    // the button name plus the layer number.
    EXPECT_EQ(lines[0],
              "<div id=\"Helpdiv0\" style=\"position: absolute; top: 2px; left: 2px; width: 51px; height: 26px; "
              "z-index: 1; visibility: visible;\">");
    EXPECT_EQ(lines[1], "<img src=\"Buttons/Help0.gif\" width=\"51\" height=\"26\" border=\"0\" cache=\"true\"" +
                            events + ">");
    EXPECT_EQ(lines[2], "</div>");
    EXPECT_EQ(lines[3],
              "<div id=\"Helpdiv1\" style=\"position: absolute; top: 2px; left: 2px; width: 51px; height: 26px; "
              "z-index: 2; visibility: hidden;\">");
    EXPECT_EQ(lines[4], "<img src=\"Buttons/Help1.gif\" width=\"51\" height=\"26\" border=\"0\" cache=\"true\"" +
                            events + ">");
    EXPECT_EQ(lines[6],
              "<div id=\"Helpdiv2\" style=\"position: absolute; top: 2px; left: 2px; width: 51px; height: 26px; "
              "z-index: 3; visibility: hidden;\">");
    EXPECT_EQ(lines[7], "<img src=\"Buttons/Help2.gif\" width=\"51\" height=\"26\" border=\"0\" cache=\"true\"" +
                            events + ">");
    EXPECT_EQ(lines[8], "</div>");
}

TEST(WriteToolbarButton, CoverLayerIsInertAndReleaseActionStandsTwice) {
    std::string page;
    // Passing true adds a fourth layer. The two indents are applied to the div lines and the img
    // lines separately.
    writeToolbarButton("586", page, "Cheat", "52", true, "show();", "restore();", "\t", "  ", "\r");
    const auto lines = linesOf(page);
    ASSERT_EQ(lines.size(), 12u);
    // The extra layer is visible, shares z-index 3 with the pressed layer, and its image has no
    // handlers.
    EXPECT_EQ(lines[9],
              "\t<div id=\"Cheatdiv3\" style=\"position: absolute; top: 2px; left: 586px; width: 52px; height: 26px; "
              "z-index: 3; visibility: visible;\">");
    EXPECT_EQ(lines[10], "  <img src=\"Buttons/Cheat3.gif\" width=\"52\" height=\"26\" border=\"0\" cache=\"true\">");
    EXPECT_EQ(lines[11], "\t</div>");
    for (int k : {1, 4, 7}) {
        EXPECT_NE(lines[k].find("{restore();Cheatdiv2.style.visibility = 'hidden';  } "), std::string::npos);
        EXPECT_NE(lines[k].find("onMouseUp=\"restore();Cheatdiv2."), std::string::npos);
        EXPECT_NE(lines[k].find("onMouseDown=\"show();Cheatdiv2.style.visibility = 'visible'; \" >"),
                  std::string::npos);
    }
}

}  // namespace
