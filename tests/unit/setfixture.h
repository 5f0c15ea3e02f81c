// A builder window as the set commands see it: texts "T" + number, every
// message and question recorded as "key text", the answers and the dialogs'
// choices queued by the test. And a fixed clock for the save dates.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "builder/setSlots.h"

class FakeSetUser : public SetUser {
public:
    std::vector<std::string> told;    // "s19 T19"
    std::vector<std::string> asked;   // "s25 T25"
    std::deque<bool> yesNo;           // answers of askYesNo; Yes when none is queued
    std::deque<SetAnswer> yesNoCancel;  // Cancel when none is queued
    std::vector<std::string> filesToOpen;
    std::deque<std::string> fileToSave;  // "" (Cancel) when none is queued
    std::vector<std::string> saveDialogs;  // "folder|proposed name"
    std::vector<std::string> openDialogs;  // the folder

    std::string text(int number) const override { return "T" + std::to_string(number); }
    void tell(const std::string& key, const std::string& message) override { told.push_back(key + " " + message); }
    bool askYesNo(const std::string& key, const std::string& question) override {
        asked.push_back(key + " " + question);
        if (yesNo.empty()) return true;
        const bool answer = yesNo.front();
        yesNo.pop_front();
        return answer;
    }
    SetAnswer askYesNoCancel(const std::string& key, const std::string& question) override {
        asked.push_back(key + " " + question);
        if (yesNoCancel.empty()) return SetAnswer::cancel;
        const SetAnswer answer = yesNoCancel.front();
        yesNoCancel.pop_front();
        return answer;
    }
    std::vector<std::string> chooseFilesToOpen(const std::string& folder) override {
        openDialogs.push_back(folder);
        return filesToOpen;
    }
    std::string chooseFileToSave(const std::string& folder, const std::string& proposedName) override {
        saveDialogs.push_back(folder + "|" + proposedName);
        if (fileToSave.empty()) return {};
        std::string chosen = fileToSave.front();
        fileToSave.pop_front();
        return chosen;
    }
};

inline BuildTime fixedSaveTime() { return BuildTime{2024, 3, 5, 14, 30, 7, 2}; }

// A table of open sets whose saves are stamped by the fixed clock.
inline OpenSets testSets() {
    OpenSets sets;
    sets.clock = fixedSaveTime;
    sets.lastDir = "/start/";
    return sets;
}
