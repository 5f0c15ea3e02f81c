// Tag markup and value texts.
#include "Mvutils.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

std::string openTag(std::string_view name) {
    std::string t;
    t.reserve(name.size() + 2);
    t += '<';
    t += name;
    t += '>';
    return t;
}

std::string closeTag(std::string_view name) {
    std::string t;
    t.reserve(name.size() + 3);
    t += "</";
    t += name;
    t += '>';
    return t;
}

// Where `what` first stands in `text`, or npos. Markup has a '<' every few
// bytes, at each of which a search led by the first character of a tag
// stops to compare; memmem skips ahead instead.
size_t findIn(std::string_view text, std::string_view what) {
    // Callers here always pass a whole tag with its brackets, so what is never empty.
    const void* found = memmem(text.data(), text.size(), what.data(), what.size());
    return found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : std::string_view::npos;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// -1 marks a byte that is no hexadecimal digit, which parseInt32 takes as a malformed number.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Besides the blank this covers tabs, line breaks and every other control byte, NUL included.
bool isTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

// Both tags are searched from the start of the whole text, not the closing one after the opening
// one. In "</a><a>x" the closing tag sits at 0, before the value's start at 3, so the result is
// "". Nested elements of one name keep the inner opening tag in the value: "<a><a>x</a></a>" reads
// "<a>x".
std::string getTag(std::string_view text, std::string_view name) {
    const std::string open = openTag(name);
    const std::string close = closeTag(name);
    const size_t p = findIn(text, open);
    if (p == std::string_view::npos) return {};
    const size_t q = findIn(text, close);
    if (q == std::string_view::npos) return {};
    const size_t start = p + open.size();
    if (q < start) return {};
    return std::string(text.substr(start, q - start));
}

std::string trimText(std::string_view text) {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && isTrimmed(text[b])) ++b;
    while (e > b && isTrimmed(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

// Skips leading blanks only, since a trailing blank is malformed. It then takes one sign and then
// one hex prefix, so "-$10" is -16 while "$-10" is refused.
bool parseInt32(std::string_view s, int& value) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < s.size() && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // A sign or prefix with no digits after it, such as "-" or "0x", is refused.
    if (i >= s.size()) return false;
    std::uint64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        const int d = hex ? hexDigit(s[i]) : (isDigit(s[i]) ? s[i] - '0' : -1);
        if (d < 0) return false;
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(d);
        // Stopping as soon as the value passes 32 bits keeps the 64-bit accumulator from wrapping
        // on a long run of digits.
        if (magnitude > 0xFFFFFFFFull) return false;
    }
    std::int64_t result;
    if (hex) {
        // A hexadecimal number is a 32-bit pattern: $FFFFFFFF is -1.
        result = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        // The 32-bit pattern is negated after it is read: "-$FFFFFFFF" gives 1. "-$80000000" reads
        // as -2147483648, negates to 2147483648 and is refused by the next check.
        if (negative) result = -result;
        if (result > std::numeric_limits<std::int32_t>::max()) return false;
    } else {
        // Decimal keeps the full signed range: "-2147483648" is accepted, "2147483648" refused.
        result = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
        if (result < std::numeric_limits<std::int32_t>::min() ||
            result > std::numeric_limits<std::int32_t>::max())
            return false;
    }
    value = static_cast<int>(result);
    return true;
}

bool parseDecimalDigits(std::string_view text, std::uint64_t maximum, std::uint64_t& value) {
    if (text.empty()) return false;
    std::uint64_t result = 0;
    for (char c : text) {
        if (!isDigit(c)) return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // The first test keeps maximum - digit from wrapping; the second is result * 10 + digit <=
        // maximum without overflow. With maximum 255 and result 25, digit 5 passes (250 / 10 = 25)
        // giving 255, and digit 6 fails (249 / 10 = 24).
        if (digit > maximum || result > (maximum - digit) / 10) return false;
        result = result * 10 + digit;
    }
    value = result;
    return true;
}

int getTagInt(std::string_view text, std::string_view name, int defaultValue) {
    int value = 0;
    // A missing tag gives "", which parseInt32 refuses, so the default applies.
    return parseInt32(getTag(text, name), value) ? value : defaultValue;
}

std::string removeTag(std::string_view text, std::string_view name) {
    const std::string open = openTag(name);
    const std::string close = closeTag(name);
    const size_t p = text.find(open);
    if (p == std::string_view::npos || text.find(close) == std::string_view::npos)
        return std::string(text);
    const std::string before = trimText(text.substr(0, p));
    // The rest is taken from just inside the opening tag, so the closing tag
    // found next is the element's own.
    std::string_view rest = text.substr(std::min(before.size() + 1, text.size()));
    const size_t q = rest.find(close);
    // When no closing tag lies after that point, rest is kept whole.
    if (q != std::string_view::npos) rest.remove_prefix(q + close.size());
    // The halves are joined with nothing between them: "x <a>1</a> y" gives "x" and "y", so the
    // result is "xy".
    return before + trimText(rest);
}

std::string tagElement(std::string_view name, std::string_view value, bool blankAfter) {
    std::string element = openTag(name);
    element += value;
    element += closeTag(name);
    if (blankAfter) element += ' ';
    return element;
}

std::string setTag(std::string_view text, std::string_view name, std::string_view value) {
    // The blank after the new element separates it from what follows: setTag("<b>2</b>", "a", "1")
    // gives "<a>1</a> <b>2</b>".
    std::string result = tagElement(name, value, true);
    result += removeTag(text, name);
    return result;
}

std::string cleanText(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    bool lastWasBlank = false;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Keeps printable ASCII except the double quote, the caret and the backquote, plus byte
        // 163; line breaks, tabs and every other byte are dropped.
        const bool keep = (u >= 32 && u <= 126 && u != 34 && u != 94 && u != 96) || u == 163;
        if (!keep) continue;
        // Deleting one blank of every adjacent pair until none is left is the
        // same as never keeping a blank right after a kept blank.
        if (c == ' ' && lastWasBlank) continue;
        // A dropped byte leaves lastWasBlank as it was, so a blank, a control byte and a blank
        // collapse to one blank.
        lastWasBlank = c == ' ';
        kept += c;
    }
    return trimText(kept);
}

int parseHundredths(std::string_view text) {
    std::string r;
    // Every byte but digits and dots is dropped; a minus counts only before anything is kept, so
    // "a-5" reads -500 and "5-" reads 500.
    for (char c : text) {
        if (isDigit(c) || c == '.')
            r += c;
        else if (c == '-' && r.empty())
            r = "-";
    }
    size_t dot = r.find('.');
    if (dot == std::string::npos) {
        r += '.';
        dot = r.size() - 1;
    }
    while (r.size() - dot - 1 < 2) r += '0';
    r.resize(dot + 3);
    r.erase(dot, 1);
    int value = 0;
    // Only plain decimal digits with an optional sign count as a number here.
    size_t i = (!r.empty() && r[0] == '-') ? 1 : 0;
    if (i >= r.size()) return 0;
    // A second dot, as in "1.2.3" (which becomes "12."), survives as a non-digit and gives 0, as
    // does a value beyond 32 bits.
    for (size_t k = i; k < r.size(); ++k)
        if (!isDigit(r[k])) return 0;
    return parseInt32(r, value) ? value : 0;
}

// Pads to at least two digits before placing the dot two from the end: 5 gives "05", then ".05",
// then "0.05"; -1234 gives "-12.34"; 100 gives "1.00".
std::string formatHundredths(std::int64_t hundredths) {
    std::string s = std::to_string(hundredths);
    bool negative = false;
    if (!s.empty() && s[0] == '-') {
        negative = true;
        s.erase(0, 1);
    }
    if (s.size() < 2) s.insert(0, "0");
    s.insert(s.size() - 2, ".");
    if (s[0] == '.') s.insert(0, "0");
    if (negative) s.insert(0, "-");
    return s;
}

std::string formatHundredthsShort(std::int64_t hundredths, int count) {
    std::string s = formatHundredths(hundredths);
    // Drops up to count trailing zeros and the dot stops the run: 1000 with count 3 gives "10."
    // and then "10", and 150 with count 2 gives "1.5".
    for (int i = 0; i < count; ++i)
        if (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string encodeMarkupValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const std::string_view rest = value.substr(i + 1);
        // Only a "<" that could start a tag is encoded, so a trailing "<" stays as typed. An "&"
        // is encoded only before "lt;" or "amp;", which lets decoding read "&amp;lt;" back as the
        // typed "&lt;".
        if (c == '<' && !rest.empty() &&
            (std::isalpha(static_cast<unsigned char>(rest[0])) || rest[0] == '/' || rest[0] == '!'))
            out += "&lt;";
        else if (c == '&' && (rest.substr(0, 3) == "lt;" || rest.substr(0, 4) == "amp;"))
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

std::string decodeMarkupValue(std::string_view stored) {
    std::string out;
    out.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        const std::string_view rest = stored.substr(i);
        // Read left to right, each escape consumes its whole length (the skip plus the loop's
        // step), so "&amp;lt;" yields "&lt;" and not "<".
        if (rest.substr(0, 4) == "&lt;") {
            out += '<';
            i += 3;
        } else if (rest.substr(0, 5) == "&amp;") {
            out += '&';
            i += 4;
        } else {
            out += stored[i];
        }
    }
    return out;
}

std::string getTagText(std::string_view text, std::string_view name) { return decodeMarkupValue(getTag(text, name)); }

std::string setTagText(std::string_view text, std::string_view name, std::string_view value) {
    return setTag(text, name, encodeMarkupValue(value));
}

std::string refreshRelativeTag(std::string_view markup, std::string_view absTag, std::string_view relTag,
                               std::string_view base) {
    // Without an absolute path there is nothing to recompute from.
    if (getTag(markup, absTag).empty()) return std::string(markup);
    // A stored path never holds a raw tag (paths are stored inert): one that
    // does comes from a damaged file and names no file we could find.
    if (getTag(markup, absTag).find('<') != std::string::npos)
        return refreshRelativeTag(setTag(markup, absTag, noFile), absTag, relTag, base);
    // The absolute path is decoded before being made relative, and the result is encoded again by
    // setTagText.
    const std::string relative = makeRelativeMediaPath(base, getTagText(markup, absTag));
    // Comparing decoded values returns the markup byte for byte as it was when nothing changed.
    if (getTagText(markup, relTag) == relative) return std::string(markup);
    return setTagText(markup, relTag, relative);
}

// Only the first byte decides, so a path beginning with a drive letter is not rooted here.
bool isRootedPath(std::string_view path) { return !path.empty() && isPathSeparator(path[0]); }

std::string resolveMediaPath(std::string_view absPath, std::string_view relPath, std::string_view documentPath) {
    // Both "" and "0" mean no file, so nothing is looked up.
    if (absPath.empty() || absPath == noFile) return {};
    if (isRootedPath(absPath) && fileExists(absPath)) return std::string(absPath);
    // A document path that is not rooted, "" for an unsaved document included, gives no folder to
    // search from.
    if (!isRootedPath(documentPath)) return {};
    const std::string folder = folderOfPath(documentPath);
    // folderOfPath keeps the final separator, so folder and relative path join directly once the
    // relative path's separators are turned to "/".
    if (!relPath.empty() && relPath != noFile && fileExists(folder + toStoredPath(relPath)))
        return folder + toStoredPath(relPath);
    // The relative path a save would store now (the stored one may be
    // missing or stale): looking there too means a save never finds a file
    // that opening did not, so the next open reads what the save wrote.
    const std::string recomputed = makeRelativeMediaPath(documentPath, absPath);
    // A recomputed path that is still rooted has no relative form and is not joined to the folder.
    if (!isRootedPath(recomputed) && fileExists(folder + recomputed)) return folder + recomputed;
    return {};
}

std::string resolveMediaTags(std::string& markup, std::string_view absTag, std::string_view relTag,
                             std::string_view documentPath) {
    const std::string absPath = getTagText(markup, absTag);
    const std::string found = resolveMediaPath(absPath, getTagText(markup, relTag), documentPath);
    // A missing file leaves the markup untouched.
    if (!found.empty() && found != absPath) markup = setTagText(markup, absTag, found);
    return found;
}

std::string refreshRelativeTags(std::string_view markup, std::span<const MediaPair> pairs, std::string_view base) {
    // Each round refreshes every pair once. The loop stops at the first round that changes
    // nothing, and after four rounds it returns the last result whether or not it settled.
    constexpr int rounds = 4;
    std::string current(markup);
    for (int round = 0; round < rounds; ++round) {
        std::string next = current;
        for (const MediaPair& pair : pairs) next = refreshRelativeTag(next, pair.absTag, pair.relTag, base);
        if (next == current) break;
        current = std::move(next);
    }
    return current;
}
