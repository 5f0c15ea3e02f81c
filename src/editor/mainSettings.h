// The options the editor keeps between runs that start-up reads and the
// commands write: advanced options, whether the editor ran before, the file
// type check, and the question windows open when it last closed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class SettingsStore;
}

// At most this many question windows come back at start-up.

// The paths of a lastQFiles value ("<f>path</f>" per window, the active one
// last), in order: at most reopenedWindowLimit entries are taken, and an
// entry shorter than 3 characters ends the list.
std::vector<std::string> questionFilesOfLastRun(std::string_view lastFiles);
// The question files to open again at a plain start: those of the stored
// lastQFiles that still exist, in order.
std::vector<std::string> lastQuestionFiles(const platform::SettingsStore& settings);

bool storedAdvancedOptions(const platform::SettingsStore& settings);
void storeAdvancedOptions(platform::SettingsStore& settings, bool shown);

// True when the editor has run before; from now on it has.
bool recordLaunch(platform::SettingsStore& settings);

// The check that question files open in the editor is made once: true
// until fileTypeChecked has been called.
bool registryWarningNeeded(const platform::SettingsStore& settings);
void fileTypeChecked(platform::SettingsStore& settings);
