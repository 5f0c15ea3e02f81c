// The rules that tie a list's options together, on its markup.
#pragma once

#include <string>
#include <string_view>

// examLockedOptions: the answer options exam mode greys out.
#include "export/examOptions.h"

bool optionTicked(std::string_view markup, std::string_view tag);
std::string setOption(const std::string& markup, std::string_view tag, bool ticked);
// Cheating and showing the answer exclude each other: ticking one stores the
// other as "0".
std::string setAllowCheating(const std::string& markup, bool ticked);
std::string setShowAnswer(const std::string& markup, bool ticked);
// The summary priority radios only count when both results options are on.
bool priorityChoiceEnabled(std::string_view markup);
// Typing into the number of questions: only digits and Delete change it.
bool numberOfQuestionsKeyAccepted(char32_t typed, bool isDeleteKey);
// A Details value as its edit shows it: "0" means not set.
std::string detailShown(const std::string& markup, std::string_view tag);
