// The two builds of a question list from start to end, for the list
// inspector's commands: gather the referenced questions, let the caller
// decide on missing or newer files, then write the bank or the web test.
// Messages and dialogs stay with the caller; the builds only report.
#pragma once

#include "export/webFolder.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

class ProgressReport;

// A reference of the list as the builds use it.
struct TestReference {
    std::string questionPath;  // absolute
    bool preTest = false;
    // "<cat>" name "</cat>" per category of the reference (bank builds).
    std::string categories;
};

// A web test takes at most this many references, pre-test pages included;
// a bank at most this many.
inline constexpr int maxWebReferences = 30;
inline constexpr int maxBankReferences = 400;

// Language texts of the failures the list builds report.
namespace listBuildMessages {
// The list names test questions, but none of them was found: nothing is written.
inline constexpr int noQuestionFound = 261;
}  // namespace listBuildMessages

// Called when gathering reports missing files ("mf" + list) or newer
// questions ("vf" + list); true goes on with the build.
using GatherCheck = std::function<bool(const std::string& gatherResult)>;

struct BuildOutcome {
    BuildResult result;
    // What gathering returned ("0", "mf..." or "vf...").
    std::string gatherResult;
    // References past the build's limit were left out.
    bool truncated = false;
    // The author stopped the build when asked about the gathering.
    bool stoppedByAuthor = false;
    // A bank build packed at least one media file.
    bool packedAny = false;
};

struct BankBuildRequest {
    std::string listMarkup;
    std::string bankPath;
    std::string programFolder;
    std::string packLabel;
    std::string writeLabel;
};

BuildOutcome buildBankFromList(const std::vector<TestReference>& references, const BankBuildRequest& request,
                               ProgressReport* progress, const GatherCheck& check);

BuildOutcome buildWebTestFromList(const std::vector<TestReference>& references, const WebBuildRequest& request,
                                  ProgressReport* progress, const GatherCheck& check, const PageWriter& pageWriter,
                                  std::mt19937& random);
