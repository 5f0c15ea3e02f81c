// The rules of the list inspector's two builds that need no widget: the
// references a build takes, and which question windows hold unsaved changes
// to the list's questions. The suggested names, the test's name, the
// player's hand-off text and the creation dates a bank carries are the ones
// both programs share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "export/exportBuilds.h"
#include "organiser/listFile.h"
#include "shared/buildNames.h"
#include "shared/creationDates.h"

// The test's name: the list's TestName, or the list's file name with its
// extension when the list has none ("0").
inline std::string listTestName(const std::string& markup, std::string_view listPath) {
    return builtTestName(markup, listPath);
}

// The references a build walks: the list's references in order up to the
// first without a question file, each with its pre-test flag and its
// categories as "<cat>" name "</cat>" (at most 30).
std::vector<TestReference> buildReferences(const std::vector<std::string>& refs);

// An open question window as the unsaved check sees it.
struct QuestionWindowState {
    std::string path;
    bool modified = false;
};
// The windows (indexes into `windows`) holding unsaved changes to a question
// of the build, in the order they are asked about: for each reference, the
// windows from the last to the first. A window is noted once, even when the
// list refers to its question twice.
std::vector<int> unsavedQuestionWindows(const std::vector<TestReference>& references,
                                        const std::vector<QuestionWindowState>& windows);
// The names that follow the unsaved-changes question: for each noted window
// CR LF and its file name cut before ".mvq".
std::string unsavedWindowNames(const std::vector<QuestionWindowState>& windows, const std::vector<int>& noted);
// At most this many noted windows are saved when the author answers Yes.
inline constexpr int maxSavedQuestionWindows = 30;
