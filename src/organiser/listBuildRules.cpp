/*
 * Turns a list's stored references into the references a build walks, then matches them against
 * the open question windows to find the modified ones, and writes those windows' names for the
 * unsaved-changes question. The output of buildReferences feeds unsavedQuestionWindows, whose
 * indexes feed unsavedWindowNames, so both calls must be given the same windows vector.
 */
#include "organiser/listBuildRules.h"

#include <algorithm>

#include "organiser/listFile.h"
#include "organiser/listMarkup.h"
#include "shared/Mvutils.h"

std::vector<TestReference> buildReferences(const std::vector<std::string>& refs) {
    std::vector<TestReference> references;
    for (const std::string& ref : refs) {
        TestReference reference;
        reference.questionPath = getTagText(ref, "mvFileAbs");
        // A reference without a question file ends the walk: that reference and all later ones are
        // dropped, not skipped.
        if (reference.questionPath.empty()) break;
        reference.preTest = getTag(ref, "mvFilePreTest") == "1";
        // The names stay as stored (inert), so the question's markup takes them as they are.
        for (const std::string& name : takeElements(getTag(ref, "Categories"), "cat", maxListCategories))
            reference.categories += "<cat>" + name + "</cat>";
        references.push_back(std::move(reference));
    }
    return references;
}

std::vector<int> unsavedQuestionWindows(const std::vector<TestReference>& references,
                                        const std::vector<QuestionWindowState>& windows) {
    std::vector<int> noted;
    for (const TestReference& reference : references)
        for (int i = static_cast<int>(windows.size()) - 1; i >= 0; --i) {
            const QuestionWindowState& window = windows[static_cast<size_t>(i)];
            if (!window.modified || window.path != reference.questionPath) continue;
            // The linear search notes each index once. With references A, A and window 2 modified
            // on A, the result is {2}, not {2, 2}.
            if (std::find(noted.begin(), noted.end(), i) == noted.end()) noted.push_back(i);
        }
    return noted;
}

std::string unsavedWindowNames(const std::vector<QuestionWindowState>& windows, const std::vector<int>& noted) {
    std::string names;
    for (int i : noted) {
        std::string name = fileNameOfPath(windows[static_cast<size_t>(i)].path);
        // The cut is at the first ".mvq" found, so "a.mvq.bak" becomes "a".
        const size_t extension = name.find(".mvq");
        if (extension != std::string::npos) name.erase(extension);
        names += "\r\n" + name;
    }
    return names;
}
