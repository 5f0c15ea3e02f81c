/*
 * Maps a verb and a document's extension to the editor's action, and writes and reads the
 * lastQFiles record of the question windows open at the end of a run.
 */
#include "startUpRules.h"

#include "shared/Mvutils.h"
#include "shared/openFilesRecord.h"

DocumentAction documentAction(std::string_view verb, std::string_view document) {
    const std::string extension = lowerExtension(document);
    // Both tests use the lowered extension, so "Q.MVQ" counts as a question.
    const bool question = extension == ".mvq", list = extension == ".mvl";
    if (verb == openVerb) {
        if (question) return DocumentAction::openQuestion;
        if (list) return DocumentAction::openList;
    } else if (verb == printVerb) {
        if (question) return DocumentAction::printQuestion;
        if (list) return DocumentAction::printList;
    }
    return DocumentAction::nothing;
}

std::string lastQuestionFilesRecord(std::span<const std::string> paths) {
    std::string stored;
    // Walking backwards puts the first path (the active window) last; empty paths are skipped, so
    // {"a.mvq", "", "b.mvq"} is recorded as b then a.
    for (auto it = paths.rbegin(); it != paths.rend(); ++it)
        if (!it->empty()) stored += recordedPath(*it);
    return stored;
}

std::vector<std::string> lastQuestionFiles(std::string_view stored) {
    std::vector<std::string> files;
    std::string rest(stored);
    // Each pass reads the first "f" entry and then removes it from `rest`, so entries come out in
    // stored order until the limit or a short entry stops the loop.
    while (static_cast<int>(files.size()) < reopenedWindowLimit) {
        std::string file = getTagText(rest, "f");
        if (file.size() < 3) break;
        rest = removeTag(rest, "f");
        files.push_back(std::move(file));
    }
    return files;
}
