/*
 * Each escaper from export/escaping.h is checked against a table of input and expected output:
 * HTML text, HTML attribute, URL path, JavaScript string and id text. Every test feeds its rows
 * through one function and prints the input beside any failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "export/escaping.h"

namespace {

// One table row: the raw text handed to the escaper and the exact text it must return.
struct Case {
    std::string in;
    std::string out;
};

TEST(Escaping, HtmlText) {
    const Case cases[] = {
        {"Plain words 12", "Plain words 12"},
        {"x < y & y > z", "x &lt; y &amp; y &gt; z"},
        {"</div><script>", "&lt;/div&gt;&lt;script&gt;"},
        {"Tom's \"quote\"", "Tom's \"quote\""},  // quotes are harmless between tags
        {"\xA3" "5", "\xA3" "5"},                 // the code page's bytes stay
    };
    for (const auto& c : cases) EXPECT_EQ(htmlText(c.in), c.out) << c.in;
}

TEST(Escaping, HtmlAttribute) {
    const Case cases[] = {
        {"Arial", "Arial"},
        {"a\"b", "a&quot;b"},
        {"Tom's", "Tom&#39;s"},
        {"<&>", "&lt;&amp;&gt;"},
    };
    for (const auto& c : cases) EXPECT_EQ(htmlAttribute(c.in), c.out) << c.in;
}

// The cases show code-page bytes turned into UTF-8 before percent-encoding, so one byte such as
// 0xE9 becomes two escapes; the slash is kept and '%' itself becomes %25.
TEST(Escaping, UrlPath) {
    const Case cases[] = {
        {"sun.gif", "sun.gif"},
        {"Default/s1.gif", "Default/s1.gif"},
        {"my pic.gif", "my%20pic.gif"},
        {"Tom's.wav", "Tom%27s.wav"},
        {"a\"b<c>.gif", "a%22b%3Cc%3E.gif"},
        {"caf\xE9.gif", "caf%C3%A9.gif"},     // Windows-1252 e acute as UTF-8
        {"\x80.gif", "%E2%82%AC.gif"},        // the euro sign of the code page
        {"100%.gif", "100%25.gif"},
        {"a\\b#c?d.gif", "a%5Cb%23c%3Fd.gif"},
    };
    for (const auto& c : cases) EXPECT_EQ(urlPath(c.in), c.out) << c.in;
}

// Each '<' becomes \x3C so the text cannot end a script block or open a comment; the tab and the
// control byte 0x01 become \x09 and \x01.
TEST(Escaping, JsString) {
    const Case cases[] = {
        {"Paris", "Paris"},
        {"Tom's \\ test", "Tom\\'s \\\\ test"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"line1\r\nline2", "line1\\r\\nline2"},
        {"</script><!--", "\\x3C/script>\\x3C!--"},
        {std::string("tab\there\x01", 9), "tab\\x09here\\x01"},
        {"\xA3" "3.50", "\xA3" "3.50"},
    };
    for (const auto& c : cases) EXPECT_EQ(jsString(c.in), c.out) << c.in;
}

// Every character but ASCII letters and digits is dropped, so "B1'); alert(1); ('" shrinks to
// B1alert1 and an empty id stays empty.
TEST(Escaping, IdKeepsLettersAndDigitsOnly) {
    const Case cases[] = {
        {"Button20021203101010123456", "Button20021203101010123456"},
        {"B1", "B1"},
        {"B1'); alert(1); ('", "B1alert1"},
        {"x y\"z\xE9", "xyz"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(idText(c.in), c.out) << c.in;
}

}  // namespace
