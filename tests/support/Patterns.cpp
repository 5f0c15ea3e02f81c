/*
 * Regular-expression helpers for test checks, each compiling `pattern` afresh with std::regex's
 * default ECMAScript grammar. matchesWhole and wholeMatchGroups need the whole text to match,
 * while matchedGroups collects from every match found anywhere in it. replaceAll substitutes every
 * match.
 */
#include "Patterns.h"

#include <regex>

bool matchesWhole(const std::string& text, const std::string& pattern) {
    return std::regex_match(text, std::regex(pattern));
}

std::optional<std::vector<std::string>> wholeMatchGroups(const std::string& text, const std::string& pattern) {
    std::smatch parts;
    // Entry 0 is the whole match, so it always equals `text`; an optional group that took no part
    // comes back as an empty string.
    if (!std::regex_match(text, parts, std::regex(pattern))) return std::nullopt;
    std::vector<std::string> groups;
    for (const auto& part : parts) groups.push_back(part.str());
    return groups;
}

std::vector<std::string> matchedGroups(const std::string& text, const std::string& pattern) {
    const std::regex expression(pattern);
    std::vector<std::string> groups;
    // Group 0 is skipped and unmatched groups are dropped, so positions need not line up with
    // group numbers: "(a)|(b)" on "ab" gives {"a", "b"}.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it)
        for (size_t g = 1; g < it->size(); ++g)
            if ((*it)[g].matched) groups.push_back((*it)[g].str());
    return groups;
}

std::string replaceAll(const std::string& text, const std::string& pattern, const std::string& replacement) {
    // The replacement uses ECMAScript format, so "$1" inserts the first group.
    return std::regex_replace(text, std::regex(pattern), replacement);
}
