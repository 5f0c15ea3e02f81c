#include "startUpRules.h"

#include "shared/Mvutils.h"

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) return {};
    return {false, arguments[0], arguments[1]};
}

std::string handOffEntry(std::string_view verb, std::string_view document) {
    return "<p1>" + std::string(verb) + "</p1><p2>" + std::string(document) + "</p2>";
}

bool parseHandOffEntry(std::string_view message, HandOffEntry& entry) {
    entry.verb = getTag(message, "p1");
    entry.document = getTag(message, "p2");
    return entry.verb.size() >= 10 && entry.document.size() >= 5;
}

DocumentAction documentAction(std::string_view verb, std::string_view document) {
    const std::string extension = lowerExtension(document);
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

std::vector<std::string> lastQuestionFiles(std::string_view stored) {
    std::vector<std::string> files;
    std::string rest(stored);
    while (static_cast<int>(files.size()) < reopenedWindowLimit) {
        std::string file = getTag(rest, "f");
        if (file.size() < 3) break;
        rest = removeTag(rest, "f");
        files.push_back(std::move(file));
    }
    return files;
}

bool screenTooSmall(int width, int height) { return height < 600 || width < 800; }
