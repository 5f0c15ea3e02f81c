/*
 * Splits the text of a language file into lines and sorts each line by its 4-byte number: a text,
 * a component line (filling a hint text too when its property names a hint), or nothing.
 * parseLanguageText drives the helpers: wholeNumber reads the number, replaceLineBreaks turns
 * "#r#n" into CR LF, and takeWord peels the component and property off the rest. readLanguageFile
 * feeds it a file's content. chooseLanguageName, splitLanguageItems and hintNumberOf each work on
 * their own inputs.
 */
#include "shared/languageFile.h"

#include <algorithm>

#include "shared/Mvutils.h"

namespace {

// A whole number, or -1 when the text is not one.
int wholeNumber(std::string_view text) {
    int n = -1;
    return parseInt32(text, n) ? n : -1;
}

std::string replaceLineBreaks(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        // substr stops at the end of the line, so a "#r#n" cut short at the end is copied byte by
        // byte.
        if (line.substr(i, 4) == "#r#n") {
            out += "\r\n";
            // Together with the loop's own ++i, this skips all four bytes of the marker.
            i += 3;
        } else {
            out += line[i];
        }
    }
    return out;
}

// The text before the first blank, removed with the blank from `rest`. With
// no blank the part is empty and `rest` stays whole.
std::string takeWord(std::string& rest) {
    const size_t blank = rest.find(' ');
    if (blank == std::string::npos) return {};
    std::string word = rest.substr(0, blank);
    rest.erase(0, blank + 1);
    return word;
}

}  // namespace

LanguageText parseLanguageText(std::string_view text, const LanguageRules& rules) {
    LanguageText result;
    size_t start = 0;
    // `<=` lets a last line without a break run too; an empty text runs once, on an empty line
    // that is skipped.
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // A CR directly followed by LF counts as one break, so "a\r\nb" gives no empty line
        // between a and b.
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;

        if (line.size() <= 5) continue;
        // A line that does not start with a number gets -1, so with firstText 0 or more it is read
        // as a component line.
        const int n = wholeNumber(line.substr(0, 4));
        if (n >= rules.textCount) continue;
        // The markers are replaced before the cut at byte 5, so that cut counts bytes of the
        // replaced line.
        std::string rest = replaceLineBreaks(line);
        if (n >= rules.firstText) {
            // "0012 Open" gives text 12, "Open": the 4 digits and the byte after them are dropped.
            result.texts.emplace_back(n, rest.substr(5));
            continue;
        }
        LanguageEntry entry;
        // With no blank, component and property stay empty and the whole line is the value; with
        // one blank, only the property is empty.
        entry.component = takeWord(rest);
        entry.property = takeWord(rest);
        entry.value = std::move(rest);
        if (entry.property.find("Hint") != std::string::npos) {
            int hint = -1;
            // The number is read from byte 4 on, wherever "Hint" stands: "Hint12" gives 12.
            if (!parseInt32(std::string_view(entry.property).substr(std::min<size_t>(4, entry.property.size())), hint))
                hint = rules.unnumberedHint;
            // A hint number out of range stores no hint text, and neither does an unnumberedHint
            // of -1; the entry is still kept.
            if (hint >= 0 && hint < rules.hintCount) result.hints.emplace_back(hint, entry.value);
            // Every hint property ends up as plain "Hint"; the number survives only in `hints`.
            entry.property = "Hint";
        }
        result.entries.push_back(std::move(entry));
    }
    return result;
}

std::string chooseLanguageName(const std::vector<std::string>& names, const std::string& stored) {
    if (names.empty()) return defaultLanguageName;
    if (names.size() == 1) return names.front();
    // A stored "" or "D" looks for "English (UK)"; when no file has that name, the first name is
    // used.
    const std::string wanted = stored.size() < 2 ? std::string(defaultLanguageName) : stored;
    return std::find(names.begin(), names.end(), wanted) != names.end() ? wanted : names.front();
}

std::vector<std::string> splitLanguageItems(std::string_view value) {
    std::vector<std::string> items;
    // "Yes#No" takes "Yes" and leaves "No", 2 bytes, which ends the loop. No "#", or a leading
    // "#", makes the whole remainder one item.
    while (value.size() > 2) {
        size_t n = value.find('#');
        if (n == std::string_view::npos || n == 0) n = value.size();
        items.emplace_back(value.substr(0, n));
        // min stops the removal at the end when the item took the whole remainder.
        value.remove_prefix(std::min(n + 1, value.size()));
    }
    return items;
}

std::string_view longHintPart(std::string_view hint) {
    const size_t bar = hint.find('|');
    // "Tip|Long text" gives "Long text".
    return bar == std::string_view::npos ? hint : hint.substr(bar + 1);
}

int hintNumberOf(const std::vector<std::string>& hintTexts, std::string_view hint, int first) {
    const std::string_view wanted = longHintPart(hint);
    // "Tip|" and "Tip|x" both give -1 before any search.
    if (wanted.size() <= 1) return -1;
    // A negative `first` starts the search at 0.
    for (size_t i = static_cast<size_t>(std::max(first, 0)); i < hintTexts.size(); ++i)
        if (longHintPart(hintTexts[i]) == wanted) return static_cast<int>(i);
    return -1;
}

std::optional<LanguageText> readLanguageFile(const std::string& path, const LanguageRules& rules) {
    if (!fileExists(path)) return std::nullopt;
    DataFileStatus status = DataFileStatus::ok;
    const std::string content = readKindFile(path, &status);
    // A file that exists but does not read back ok gives nullopt, just as a missing one does.
    if (status != DataFileStatus::ok) return std::nullopt;
    return parseLanguageText(content, rules);
}
