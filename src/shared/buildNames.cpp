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
    const std::string_view list = gatherResult.size() > 2 ? gatherResult.substr(2) : std::string_view();
    return std::string(firstLine) + "\r\n\r\n" + std::string(list);
}

std::string playerHandOffText(std::string_view bankPath) { return "<f>" + std::string(bankPath) + "</f>"; }
