// Language files of both programs: numbered interface texts, hint texts and
// the lines that set captions, hints and items of named components. Each
// program reads its files by its own rules (which numbers are texts, how
// many hint texts it keeps); the lines are read the same way for both.
// Nothing here uses Qt.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Which numbered lines a program takes as its texts.
struct LanguageRules {
    // Lines numbered firstText to textCount - 1 are texts. A number below
    // firstText makes a component line; textCount or above, no line at all.
    int firstText = 0;
    int textCount = 0;
    // "Hint" + n stores hint text n for n below hintCount.
    int hintCount = 0;
    // The hint text that a hint line without a usable number fills, or -1
    // when such a line fills none (it still sets the component's hint).
    int unnumberedHint = -1;
};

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

// The language a program starts in, from the names of its language files
// (their order as listed) and the choice stored by the language menu (""
// when none): one file is used whatever its name; of more, the stored
// choice when one is named exactly so (letter case counts), else the first.
// A stored choice shorter than 2 characters counts as "English (UK)".
inline constexpr const char* defaultLanguageName = "English (UK)";
std::string chooseLanguageName(const std::vector<std::string>& names, const std::string& stored);

// Reads the text of a language file (Windows-1252 bytes). Lines end at CR,
// LF or CR LF; lines of 5 bytes or fewer are skipped; "#r#n" stands for a
// line break. A line whose first 4 bytes are a number N (of the rules'
// texts) sets text N to everything after the 5th byte; any other line is
// "component property value". A property containing "Hint" becomes "Hint",
// and "Hint" + n (below the rules' hint count) also sets hint text n; a
// "Hint" without a number sets the rules' unnumbered hint, if any.
LanguageText parseLanguageText(std::string_view text, const LanguageRules& rules);

// The language file at `path` (a data file), read by `rules`; empty when it
// is missing or does not read back as a language file, which changes no text.
std::optional<LanguageText> readLanguageFile(const std::string& path, const LanguageRules& rules);

// The items of a combo box's "Items" value: each item ends at a "#"; once
// 2 bytes or fewer remain, they are dropped ("Yes#No" gives only Yes).
std::vector<std::string> splitLanguageItems(std::string_view value);

// The long part of a hint: what follows its first "|", or the whole hint.
std::string_view longHintPart(std::string_view hint);

// The hint text that a shown hint stands for: the first i from `first` on
// whose long part equals the hint's long part, or -1 (also for a long part
// of 1 byte or none). The short part is only what flies over a control, so
// it never decides.
int hintNumberOf(const std::vector<std::string>& hintTexts, std::string_view hint, int first = 0);
