#include "shared/setFile.h"

#include "shared/Mvutils.h"

SetFileReading readSetText(std::string_view fileText) {
    SetFileReading reading;
    reading.markup = getTag(fileText, "mvTessel");
    if (reading.markup.empty()) {
        reading.status = SetFileStatus::notASet;
        return reading;
    }
    if (getTagInt(reading.markup, "version", 1) > setFileVersion) {
        reading.status = SetFileStatus::newerVersion;
        return reading;
    }
    reading.status = SetFileStatus::ok;
    for (int n = 0; n < setQuestionEntryCount; ++n) {
        // Looked up in the whole markup, like every element of a set.
        std::string entry = getTag(reading.markup, "question" + std::to_string(n));
        if (entry.empty()) break;
        reading.entries.push_back(std::move(entry));
    }
    return reading;
}

SetFileReading readSetFile(const std::string& path) {
    DataFileStatus status = DataFileStatus::ok;
    const std::string text = readKindFile(path, &status);
    if (status != DataFileStatus::ok) {
        SetFileReading refused;
        refused.status = status == DataFileStatus::unreadable ? SetFileStatus::unreadable : SetFileStatus::notASet;
        return refused;
    }
    return readSetText(text);
}

std::string questionFilesText(std::span<const std::string> entries) {
    std::string text;
    for (size_t n = 0; n < entries.size() && !entries[n].empty(); ++n) {
        const std::string number = std::to_string(n);
        text += "<question" + number + ">" + entries[n] + "</question" + number + ">";
    }
    return text;
}

std::string setFileText(std::string_view markup) { return "<mvTessel>" + std::string(markup) + "</mvTessel>"; }
