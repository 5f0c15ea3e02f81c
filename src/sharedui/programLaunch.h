// How both programs begin: one running copy per user. A later start hands
// its verb and document to that copy and ends.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "shared/languageFile.h"
#include "shared/programStart.h"

namespace platform {
class SettingsStore;
class SingleInstance;
}

// The start's command line, its document as given (not through the code
// page) made absolute here, where the working folder it was named in is known.
CommandLine startCommandLine();

// What a later start says when the running copy did not take its entry, in
// the program's language.
struct LaterStartTexts {
    QString closing;   // the running copy refused it: it is closing
    QString full;      // the running copy refused it: too many documents wait there
    QString noAnswer;  // the running copy did not answer
};

// The numbers of those texts in a program's language files.
struct LaterStartTextNumbers {
    int closing;
    int full;
    int noAnswer;
};

// A later start has no window: it reads these texts alone, from the
// language file chosen in `settings` among those of `languageFolder` (at
// most `limit` listed). A text it cannot read is empty.
LaterStartTexts readLaterStartTexts(const platform::SettingsStore& settings, const std::string& languageFolder,
                                    int limit, const LanguageRules& rules, LaterStartTextNumbers numbers);

// True when this start was given a terminal, where what it says is read;
// one started from the desktop has none.
bool startedFromTerminal();

// Makes this start the running copy, or hands its entry (empty for a plain
// start: come to the front) to the copy already running. Empty when this
// start goes on; else the status it ends with: 0 once handed over, 1 when
// the running copy refused the entry or did not answer. Then the start says
// which, with the text `texts` gives and the document it did not hand over
// on a line of its own: on its error output, and in a box when it has no
// terminal.
std::optional<int> becomeRunningCopy(platform::SingleInstance& instance, const CommandLine& commandLine,
                                     const std::function<LaterStartTexts()>& texts,
                                     bool fromTerminal = startedFromTerminal());
