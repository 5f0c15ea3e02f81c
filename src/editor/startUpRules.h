// The rules of the editor's start-up that need no widget: what a verb does
// with a document, and the question windows of the last run. The command
// line, the hand-off entries and the screen check are both programs'.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/programStart.h"

// The editor's second verb; any other verb is carried but does nothing.
inline constexpr std::string_view printVerb = "printShellCall";

// More question windows than this are not reopened at start-up.
inline constexpr int reopenedWindowLimit = 20;

// What a document asks for, by its verb and its extension in any case.
enum class DocumentAction { nothing, openQuestion, printQuestion, openList, printList };
DocumentAction documentAction(std::string_view verb, std::string_view document);

// The lastQFiles text of the question windows open at the end of a run,
// `paths` in window order with the active one first: "<f>" + path + "</f>"
// per window that has a file (the path kept whole, as every record of open
// documents keeps it), the active one last so that it opens last.
std::string lastQuestionFilesRecord(std::span<const std::string> paths);
// The question files named by a stored lastQFiles text: at most
// `reopenedWindowLimit`, in order, ending at the first entry shorter than 3
// characters.
std::vector<std::string> lastQuestionFiles(std::string_view stored);
