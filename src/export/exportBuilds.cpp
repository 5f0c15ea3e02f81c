#include "export/exportBuilds.h"

#include <algorithm>

#include "export/bank.h"
#include "export/examOptions.h"
#include "export/gather.h"
#include "shared/Mvutils.h"
#include "shared/progress.h"

namespace {

// The gathering lists of the first `limit` references.
GatherRequest gatherRequestFor(const std::vector<TestReference>& references, size_t limit, bool withCategories,
                               const std::string& programFolder) {
    GatherRequest request;
    request.programFolder = programFolder;
    for (size_t i = 0; i < references.size() && i < limit; ++i) {
        const TestReference& ref = references[i];
        const std::string item = "<qFile>" + encodeMarkupValue(ref.questionPath) + "</qFile>";
        if (ref.preTest) {
            request.preTestList += item;
        } else {
            request.questionList += item;
            request.questionCategories.push_back(withCategories ? ref.categories : std::string());
        }
    }
    return request;
}

// Gathers and asks the caller about problems; false when the build stops.
bool gatherAndCheck(ExportState& state, const GatherRequest& request, ProgressReport* progress,
                    const GatherCheck& check, BuildOutcome& outcome) {
    outcome.gatherResult = collectTestFiles(state, request, progress);
    if (outcome.gatherResult != "0" && check && !check(outcome.gatherResult)) {
        outcome.stoppedByAuthor = true;
        outcome.result = BuildResult::failure(0, {});
        if (progress) progress->end();
        return false;
    }
    return true;
}

// A list whose test questions were all missing (a renamed folder, say) would
// give a bank without a question, or a web test refused as if the list held
// only pre-test pages; it is refused for what it is before anything is
// written.
bool noQuestionFound(const std::vector<TestReference>& references, size_t limit, const ExportState& state,
                     BuildOutcome& outcome) {
    const auto read = references.begin() + static_cast<std::ptrdiff_t>(std::min(references.size(), limit));
    const bool refersToQuestion =
        std::any_of(references.begin(), read, [](const TestReference& reference) { return !reference.preTest; });
    if (!refersToQuestion || !state.questionText.empty()) return false;
    outcome.result = BuildResult::failure(listBuildMessages::noQuestionFound, {});
    return true;
}

}  // namespace

BuildOutcome buildBankFromList(const std::vector<TestReference>& references, const BankBuildRequest& request,
                               ProgressReport* progress, const GatherCheck& check) {
    BuildOutcome outcome;
    outcome.truncated = references.size() > static_cast<size_t>(maxBankReferences);
    ExportState state;
    if (!gatherAndCheck(state, gatherRequestFor(references, maxBankReferences, true, request.programFolder), progress,
                        check, outcome))
        return outcome;
    if (noQuestionFound(references, maxBankReferences, state, outcome)) {
        if (progress) progress->end();
        return outcome;
    }
    outcome.result = writeBankFile(state, request.bankPath, request.listMarkup, request.packLabel, request.writeLabel,
                                   progress, &outcome.packedAny);
    return outcome;
}

BuildOutcome buildWebTestFromList(const std::vector<TestReference>& references, const WebBuildRequest& request,
                                  ProgressReport* progress, const GatherCheck& check, const PageWriter& pageWriter,
                                  std::mt19937& random) {
    BuildOutcome outcome;
    outcome.truncated = references.size() > static_cast<size_t>(maxWebReferences);
    ExportState state;
    if (!gatherAndCheck(state, gatherRequestFor(references, maxWebReferences, false, request.programFolder), progress,
                        check, outcome))
        return outcome;
    if (noQuestionFound(references, maxWebReferences, state, outcome)) {
        if (progress) progress->end();
        return outcome;
    }
    // The test works as the list inspector shows the list: in exam mode the
    // greyed answer options count as off. The bank carries the list as stored.
    WebBuildRequest asShown = request;
    asShown.listMarkup = optionsInForce(request.listMarkup);
    outcome.result = buildWebTest(state, asShown, progress, pageWriter, random);
    return outcome;
}
