// The names and texts both programs' builds share: the output names their
// save dialogs suggest, the test's name, the question about missing files
// and the text handed to the player. Nothing here uses Qt.
#pragma once

#include <string>
#include <string_view>

// A bank's suggested file name: the document's file name less its last four
// characters, its extension ("Quiz One.mvl" gives "Quiz One").
std::string suggestedBankName(std::string_view documentPath);
// A web test's suggested file name: the same without blanks ("QuizOne").
std::string suggestedWebTestName(std::string_view documentPath);

// A built test's name: the document's TestName, or the document's file name
// with its extension when it has none ("0", or nothing at all).
std::string builtTestName(std::string_view markup, std::string_view documentPath);

// The warning about the files gathering did not find: the first line, an
// empty line and the missing files of the result ("mf" + the list), the
// question files separated by ", " with none after the last.
std::string missingFilesWarning(std::string_view firstLine, std::string_view gatherResult);

// The player's hand-off file text: "<f>" + bank path + "</f>".
std::string playerHandOffText(std::string_view bankPath);
