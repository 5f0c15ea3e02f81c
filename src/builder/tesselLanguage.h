// The builder's language files: its numbered interface texts (9 to 120;
// lower numbers make component lines), its 50 hint texts, of which a hint
// line without a number fills the first, and its language folder. The lines
// themselves are read by the rules both programs share. Nothing here uses Qt.
#pragma once

#include "shared/languageFile.h"

// The builder's texts s0 to s120: s0 and s1 are the default markups, s9 to
// s120 come from the language file.
inline constexpr int tesselTextCount = 121;
inline constexpr int tesselHintCount = 50;
// Language files listed from TLLang.
inline constexpr int tesselLanguageLimit = 100;

inline constexpr LanguageRules tesselLanguageRules{9, tesselTextCount, tesselHintCount, 0};
