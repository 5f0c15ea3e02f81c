// The language files of a program's language folder and the Language menu
// that offers them, the same for both programs.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "shared/languageFile.h"

class QMenu;
class QObject;

// The names (without ".mvc") of the files in `folder` whose extension is
// ".mvc" in any case, sorted by name, at most `limit`.
std::vector<std::string> languageFileNames(const std::string& folder, int limit);

// The texts numbered `numbers` of the language a program starts in, read
// without a window: the files of `folder` (at most `limit` listed) and the
// choice the Language menu stored. A text the file does not hold, or a
// language file that cannot be read, gives an empty text.
std::vector<std::string> startLanguageTexts(const std::string& folder, int limit, const std::string& storedChoice,
                                            const LanguageRules& rules, const std::vector<int>& numbers);

// A name shown as a menu item's caption exactly as it is: an "&" in it
// marks no shortcut.
QString literalMenuCaption(const std::string& name);

// Adds one checkable item per name, in order, the current one checked.
// Choosing an item calls `choose` with its name from the event loop, since
// a choice may rebuild the very menu whose item is still signalling.
void fillLanguageMenu(QMenu* menu, const std::vector<std::string>& names, const std::string& current,
                      QObject* receiver, const std::function<void(const std::string&)>& choose);
