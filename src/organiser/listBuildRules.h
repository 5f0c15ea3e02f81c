// The rules of the list inspector's two builds that need no widget: the
// names the save dialogs suggest, the test's name, the references a build
// takes, and which question windows hold unsaved changes to the list's
// questions. The creation dates a bank carries are the shared ones.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "export/exportBuilds.h"
#include "organiser/listFile.h"
#include "shared/creationDates.h"

// The web test's suggested file name: the list's file name without its
// extension and without blanks ("Quiz One.mvl" gives "QuizOne").
std::string suggestedWebTestName(std::string_view listPath);
// The bank's suggested file name: the list's file name without its
// extension ("Quiz One.mvl" gives "Quiz One").
std::string suggestedBankName(std::string_view listPath);

// The test's name: the list's TestName, or the list's file name with its
// extension when the list has none ("0").
std::string listTestName(const std::string& markup, std::string_view listPath);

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

// The player's hand-off file text: "<f>" + bank path + "</f>".
std::string playerHandOffText(std::string_view bankPath);
