// The markup of a question list: the text of a new list, and the limits of
// the tables that hold the open lists.
#pragma once

#include <string>
#include <vector>

inline constexpr int maxOpenLists = 50;
inline constexpr int maxQuestionRefs = 400;
inline constexpr int maxListCategories = 30;
inline constexpr int maxDisplayRules = 50;

// The interface text of a number from a table indexed by number ("" past its end).
std::string textOf(const std::vector<std::string>& texts, int number);

// The markup of a new list. Three disabled results rules are built from the
// texts 295 (the category they apply to) and 296 to 298 (their messages).
std::string defaultListMarkup(const std::vector<std::string>& texts);
