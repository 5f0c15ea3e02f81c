#include "shared/buildNames.h"

#include <algorithm>

#include "shared/Mvutils.h"

std::string suggestedBankName(std::string_view documentPath) {
    std::string name = fileNameOfPath(documentPath);
    name.resize(name.size() > 4 ? name.size() - 4 : 0);
    return name;
}

std::string suggestedWebTestName(std::string_view documentPath) {
    std::string name = suggestedBankName(documentPath);
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return name;
}

std::string builtTestName(std::string_view markup, std::string_view documentPath) {
    const std::string name = getTagText(markup, "TestName");
    if (name.empty() || name == "0") return fileNameOfPath(documentPath);
    return name;
}

std::string missingFilesWarning(std::string_view firstLine, std::string_view gatherResult) {
    std::string list(gatherResult.size() > 2 ? gatherResult.substr(2) : std::string_view());
    // Gathering follows each missing question file with ", " and puts the
    // missing media files after it, each on a line of its own; the last
    // question's separator has nothing after it to separate.
    const size_t questionsEnd = std::min(list.find("\r\n"), list.size());
    if (questionsEnd >= 2 && list.compare(questionsEnd - 2, 2, ", ") == 0) list.erase(questionsEnd - 2, 2);
    return std::string(firstLine) + "\r\n\r\n" + list;
}

std::string playerHandOffText(std::string_view bankPath) { return "<f>" + std::string(bankPath) + "</f>"; }
