// Gathering a test: reading each question of the two lists, resolving every
// media reference, and leaving the numbered question texts and the found and
// missing files in the build's export state.
#pragma once

#include "export/exportState.h"

#include <string>
#include <vector>

class ProgressReport;

struct GatherRequest {
    // Editor: "<qFile>" absolute question path "</qFile>" per item, in test
    // order. Builder: "<mvQuestion>" markup "</mvQuestion>" per item.
    std::string questionList;
    std::string preTestList;
    // "" for the editor's file lists; the builder's template folder (ending
    // in a separator) against which relative media paths are resolved.
    std::string baseFolder;
    // The program's folder, ending in a separator: its "Buttons" folder
    // holds the standard tick and cross pictures.
    std::string programFolder;
    // Optional, one per item of the question list in order: a non-empty
    // text is stored as the question's "Categories" in the gathered markup
    // (the bank carries the list's categories; no question file is written).
    std::vector<std::string> questionCategories;
};

// Returns "0" when everything was found, "mf" + the missing text when a
// question or media file is missing, "vf" + the old text when a question was
// saved by a newer version and left out. The state is always refilled.
std::string collectTestFiles(ExportState& state, const GatherRequest& request, ProgressReport* progress);

// The text with every backslash removed: the names under which packed files
// are listed in a bank.
std::string removeBackslashes(std::string_view text);
