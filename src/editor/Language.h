// The editor's language files: its numbered interface texts (0 to 409), its
// hint texts (0 to 229) and the component lines it keeps for windows made
// later. The lines themselves are read by the rules both programs share.
#pragma once

#include <string_view>

#include "shared/languageFile.h"

inline constexpr int uiTextCount = 410;
inline constexpr int hintTextCount = 230;
// Component lines kept for windows that are created later.
inline constexpr int languageEntryLimit = 230;
// Language files listed from the language folder.
inline constexpr int languageNameLimit = 50;

// Every line numbered 0 to 409 is a text of the editor.
inline constexpr LanguageRules editorLanguageRules{0, uiTextCount, hintTextCount};

// A language file of the editor read by the editor's rules.
inline LanguageText parseLanguageText(std::string_view text) { return parseLanguageText(text, editorLanguageRules); }
