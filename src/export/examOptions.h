// Exam mode on a list's options: a test set as an exam gives no answers away.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The answer options exam mode turns off. The list keeps their ticks, so
// that leaving exam mode brings them back as they were.
inline constexpr std::array<const char*, 5> examLockedOptions{"allowMarking", "allowCheating", "ShowAnswer",
                                                               "showBackgroundCover", "ShowFeedback"};

// The list's markup as a test built from it takes its options: in exam mode
// every exam-locked option is off, whatever its tick; otherwise the markup
// as it stands.
std::string optionsInForce(std::string_view listMarkup);
