/*
 * Reads and writes the editor's kept options in the settings store under fixed keys; the list of
 * files from the last run is split by the start-up rules and filtered to the files that still
 * exist.
 */
#include "editor/mainSettings.h"

#include "editor/startUpRules.h"
#include "platform/SettingsStore.h"
#include "shared/Mvutils.h"

std::vector<std::string> questionFilesOfLastRun(std::string_view lastFiles) { return lastQuestionFiles(lastFiles); }

std::vector<std::string> lastQuestionFiles(const platform::SettingsStore& settings) {
    std::vector<std::string> existing;
    // Entries whose files are gone are dropped; the rest keep their order.
    for (std::string& path : questionFilesOfLastRun(settings.readString("lastQFiles", "")))
        if (fileExists(path)) existing.push_back(std::move(path));
    return existing;
}

bool storedAdvancedOptions(const platform::SettingsStore& settings) {
    return settings.readBool("ShowAdvancedOptions", false);
}

void storeAdvancedOptions(platform::SettingsStore& settings, bool shown) {
    settings.writeBool("ShowAdvancedOptions", shown);
}

bool recordLaunch(platform::SettingsStore& settings) {
    // Read before the write, so only the first run ever gets false.
    const bool before = settings.readBool("previousLaunches", false);
    settings.writeBool("previousLaunches", true);
    return before;
}

bool registryWarningNeeded(const platform::SettingsStore& settings) {
    return settings.readBool("registryWarningNeeded", true);
}

void fileTypeChecked(platform::SettingsStore& settings) { settings.writeBool("registryWarningNeeded", false); }
