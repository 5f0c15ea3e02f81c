/*
 * Escapes author texts for each place they stand in a generated page. HTML text and attributes
 * share one entity loop that differs only in whether quotes are escaped. URLs are converted to
 * UTF-8 and percent-encoded, script strings get backslash and hex escapes, and ids are cut down to
 * ASCII letters and digits.
 */
#include "export/escaping.h"

#include "shared/Mvutils.h"

namespace {

// Uppercase digits indexed by a 4-bit value 0 to 15: byte 0xE9 yields 'E' from 0xE9 >> 4 and '9'
// from 0xE9 & 15.
constexpr char hexDigits[] = "0123456789ABCDEF";

// Only ASCII counts, so bytes above 127 are percent-encoded by urlPath and dropped by idText.
bool isAsciiLetterOrDigit(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

namespace {

// "&", "<" and ">" as entities, and the two quotes too when asked.
std::string htmlEscaped(std::string_view text, bool quotes) {
    std::string out;
    // Every input byte yields at least one output byte, so the input size is a lower bound.
    out.reserve(text.size());
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (quotes && c == '"')
            out += "&quot;";
        else if (quotes && c == '\'')
            out += "&#39;";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string htmlText(std::string_view text) { return htmlEscaped(text, false); }

std::string htmlAttribute(std::string_view value) { return htmlEscaped(value, true); }

std::string urlPath(std::string_view path) {
    // The Windows-1252 "é" (0xE9) becomes UTF-8 C3 A9 and so "%C3%A9"; a space becomes "%20".
    const std::string utf8 = cp1252ToUtf8(path);
    std::string out;
    out.reserve(utf8.size());
    for (char ch : utf8) {
        // Unsigned, so that c >> 4 stays within 0 to 15 for bytes above 127 instead of going
        // negative.
        const auto c = static_cast<unsigned char>(ch);
        if (isAsciiLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += ch;
        } else {
            out += '%';
            out += hexDigits[c >> 4];
            out += hexDigits[c & 15];
        }
    }
    return out;
}

std::string jsString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
        case '\\': out += "\\\\"; break;
        case '\'': out += "\\'"; break;
        case '"': out += "\\\""; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '<': out += "\\x3C"; break;
        default:
            // Other control bytes and DEL become two hex digits: a tab (9) gives "\x09". Bytes
            // above 127 pass through.
            if (c < 32 || c == 127) {
                out += "\\x";
                out += hexDigits[c >> 4];
                out += hexDigits[c & 15];
            } else {
                out += ch;
            }
        }
    }
    return out;
}

// "q-12_a" gives "q12a"; a text with no ASCII letter or digit gives an empty id.
std::string idText(std::string_view id) {
    std::string out;
    for (char c : id)
        if (isAsciiLetterOrDigit(static_cast<unsigned char>(c))) out += c;
    return out;
}
