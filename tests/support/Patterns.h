// Regular expressions for the tests, compiled in one file: each file that
// includes the standard <regex> pays seconds of build time for it.
// Patterns are ECMAScript, as std::regex takes them by default.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The text matches the pattern as a whole.
bool matchesWhole(const std::string& text, const std::string& pattern);
// The groups of a whole match, [0] the whole text; nothing when it does not match.
std::optional<std::vector<std::string>> wholeMatchGroups(const std::string& text, const std::string& pattern);
// Every group that took part in a match, match by match, in order ([0] left out).
std::vector<std::string> matchedGroups(const std::string& text, const std::string& pattern);
// The text with every match of the pattern replaced.
std::string replaceAll(const std::string& text, const std::string& pattern, const std::string& replacement);
