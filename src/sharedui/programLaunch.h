// How both programs begin: one running copy per user. A later start hands
// its verb and document to that copy and ends.
#pragma once

#include <optional>

#include "shared/programStart.h"

namespace platform {
class SingleInstance;
}

// The start's command line, its document as given (not through the code
// page) made absolute here, where the working folder it was named in is known.
CommandLine startCommandLine();

// Makes this start the running copy, or hands its entry (empty for a plain
// start: come to the front) to the copy already running. Empty when this
// start goes on; else the status it ends with: 0 once handed over, 1 after
// `noAnswer` is warned when the running copy did not answer.
std::optional<int> becomeRunningCopy(platform::SingleInstance& instance, const CommandLine& commandLine,
                                     const char* noAnswer);
