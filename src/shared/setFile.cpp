#include "shared/setFile.h"

#include <optional>

#include "shared/Mvutils.h"

namespace {

constexpr std::string_view blockOpen = "<questionFiles>";
constexpr std::string_view blockClose = "</questionFiles>";
constexpr std::string_view inertOpen = "<mvInert>";
constexpr std::string_view inertClose = "</mvInert>";

std::string entryOpen(size_t n) { return "<question" + std::to_string(n) + ">"; }
std::string entryClose(size_t n) { return "</question" + std::to_string(n) + ">"; }

bool isDigitIn(char c, char first, char last) { return c >= first && c <= last; }

// The elements of a template question: qType, qDisabled, Title, Text1 to
// Text6, qEnabled, SelectAnswer, tf1 to tf6, tType1 to tType6 and the
// answers a10 to a69.
bool isQuestionElementName(std::string_view name) {
    if (name == "qType" || name == "qDisabled" || name == "Title" || name == "qEnabled" || name == "SelectAnswer")
        return true;
    for (std::string_view numbered : {"Text", "tf", "tType"})
        if (name.size() == numbered.size() + 1 && name.substr(0, numbered.size()) == numbered &&
            isDigitIn(name.back(), '1', '6'))
            return true;
    return name.size() == 3 && name[0] == 'a' && isDigitIn(name[1], '1', '6') && isDigitIn(name[2], '0', '9');
}

// True when every tag in the entry, opening or closing, is one of a
// template question's elements: such an entry holds no text that a reader
// of the set could take for the end of an entry, of the question block or
// of the set, nor for an element of the set.
bool storesAsItIs(std::string_view entry) {
    for (size_t i = entry.find('<'); i != std::string_view::npos; i = entry.find('<', i + 1)) {
        if (i + 1 >= entry.size()) break;
        const char next = entry[i + 1];
        const bool letter = (next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z');
        if (!letter && next != '/' && next != '!') continue;  // "x < y" is text
        const size_t nameStart = i + (next == '/' ? 2 : 1);
        const size_t end = entry.find('>', nameStart);
        if (end == std::string_view::npos || !isQuestionElementName(entry.substr(nameStart, end - nameStart)))
            return false;
    }
    return true;
}

std::string storedEntry(const std::string& entry) {
    if (storesAsItIs(entry)) return entry;
    return std::string(inertOpen) + encodeMarkupValue(entry) + std::string(inertClose);
}

// The inside of a text that is one element from its opening tag to its
// closing tag, whatever the inside holds; nothing for any other text.
std::optional<std::string_view> insideOf(std::string_view text, std::string_view open, std::string_view close) {
    if (text.size() < open.size() + close.size() || text.substr(0, open.size()) != open ||
        text.substr(text.size() - close.size()) != close)
        return std::nullopt;
    return text.substr(open.size(), text.size() - open.size() - close.size());
}

std::string entryOfStored(std::string_view stored) {
    if (const auto inert = insideOf(stored, inertOpen, inertClose)) return decodeMarkupValue(*inert);
    return std::string(stored);
}

// The question block of a set markup: the first <questionFiles>, the entries
// standing one after the other at its start (each taken whole, up to its own
// closing tag), and the first </questionFiles> after them.
struct QuestionBlock {
    bool found = false;
    size_t elementBegin = 0;  // its opening tag
    size_t contentBegin = 0;
    size_t contentEnd = 0;    // its closing tag, or where the entries end when it has none
    size_t elementEnd = 0;    // past its closing tag, or contentEnd
    std::vector<std::string> entries;
};

QuestionBlock findQuestionBlock(std::string_view markup) {
    QuestionBlock block;
    const size_t open = markup.find(blockOpen);
    if (open == std::string_view::npos) return block;
    block.found = true;
    block.elementBegin = open;
    block.contentBegin = open + blockOpen.size();
    size_t at = block.contentBegin;
    for (size_t n = 0; n < static_cast<size_t>(setQuestionEntryCount); ++n) {
        size_t from = at;
        while (from < markup.size() && isTrimmed(markup[from])) ++from;
        const std::string entryStart = entryOpen(n);
        if (markup.substr(from, entryStart.size()) != entryStart) break;
        const size_t inside = from + entryStart.size();
        const std::string entryEnd = entryClose(n);
        const size_t close = markup.find(entryEnd, inside);
        if (close == std::string_view::npos) break;
        std::string entry = entryOfStored(markup.substr(inside, close - inside));
        if (entry.empty()) break;
        block.entries.push_back(std::move(entry));
        at = close + entryEnd.size();
    }
    const size_t close = markup.find(blockClose, at);
    block.contentEnd = close == std::string_view::npos ? at : close;
    block.elementEnd = close == std::string_view::npos ? at : close + blockClose.size();
    return block;
}

// The inside of <mvTessel>: all between the two tags when the file is that
// element alone, as a set file is, so that no text inside can end it early.
std::string setMarkupOf(std::string_view fileText) {
    const std::string element = trimText(fileText);
    if (const auto inside = insideOf(element, "<mvTessel>", "</mvTessel>"))
        return std::string(*inside);
    return getTag(fileText, "mvTessel");
}

}  // namespace

SetFileReading readSetText(std::string_view fileText) {
    SetFileReading reading;
    const std::string markup = setMarkupOf(fileText);
    if (markup.empty()) {
        reading.status = SetFileStatus::notASet;
        return reading;
    }
    QuestionBlock block = findQuestionBlock(markup);
    reading.markup = block.found ? markup.substr(0, block.contentBegin) + questionFilesText(block.entries) +
                                       std::string(blockClose) + markup.substr(block.elementEnd)
                                 : markup;
    if (getTagInt(reading.markup, "version", 1) > setFileVersion) {
        reading.status = SetFileStatus::newerVersion;
        return reading;
    }
    reading.status = SetFileStatus::ok;
    reading.entries = std::move(block.entries);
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
    for (size_t n = 0; n < entries.size() && !entries[n].empty(); ++n)
        text += entryOpen(n) + storedEntry(entries[n]) + entryClose(n);
    return text;
}

std::string withQuestionFiles(std::string_view markup, std::span<const std::string> entries) {
    const std::string text = questionFilesText(entries);
    const QuestionBlock block = findQuestionBlock(markup);
    if (block.found && block.contentEnd < block.elementEnd &&
        markup.substr(block.contentBegin, block.contentEnd - block.contentBegin) == text)
        return std::string(markup);
    const std::string rest = block.found ? trimText(markup.substr(0, block.elementBegin)) +
                                               trimText(markup.substr(block.elementEnd))
                                         : std::string(markup);
    return std::string(blockOpen) + text + std::string(blockClose) + " " + rest;
}

std::string setFileText(std::string_view markup) { return "<mvTessel>" + std::string(markup) + "</mvTessel>"; }
