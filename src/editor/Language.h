// Language files: the editor's numbered interface texts, hint texts and the
// lines that set captions and hints of named components. The rules for
// reading a file live here, free of widgets; the main window applies them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr int uiTextCount = 410;
inline constexpr int hintTextCount = 230;
// Component lines kept for windows that are created later.
inline constexpr int languageEntryLimit = 230;
// Language files listed from the language folder.
inline constexpr int languageNameLimit = 50;

struct LanguageEntry {
    std::string component;
    std::string property;
    std::string value;
    bool operator==(const LanguageEntry&) const = default;
};

struct LanguageText {
    std::vector<std::pair<int, std::string>> texts;  // (number, text), in file order
    std::vector<std::pair<int, std::string>> hints;  // (hint number, text), in file order
    std::vector<LanguageEntry> entries;              // every component line, in file order
};

// Reads the text of a language file (Windows-1252 bytes). Lines end at CR,
// LF or CR LF; lines of 5 bytes or fewer and lines numbered 410 or above are
// skipped; "#r#n" stands for a line break. A line whose first 4 bytes are a
// number N (0..409) sets text N to everything after the 5th byte; any other
// line is "component property value". A property containing "Hint" becomes
// "Hint", and "Hint" + n (0..229) also sets hint text n.
LanguageText parseLanguageText(std::string_view text);

// The items of a combo box's "Items" value: each item ends at a "#"; once
// 2 bytes or fewer remain, they are dropped ("Yes#No" gives only Yes).
std::vector<std::string> splitLanguageItems(std::string_view value);

// The long part of a hint: what follows its first "|", or the whole hint.
std::string_view longHintPart(std::string_view hint);

// The hint text that a shown hint stands for: the first i whose long part
// equals the hint's long part, or -1 (also for a long part of 1 byte or
// none). The short part is only what flies over a control, so it never
// decides.
int hintNumberOf(const std::vector<std::string>& hintTexts, std::string_view hint);
