#include "shared/setFile.h"

#include <algorithm>
#include <array>
#include <optional>

#include "shared/Mvutils.h"

namespace {

constexpr std::string_view blockOpen = "<questionFiles>";
constexpr std::string_view blockClose = "</questionFiles>";
constexpr std::string_view inertOpen = "<mvInert>";
constexpr std::string_view inertClose = "</mvInert>";

constexpr std::string_view entryTagStart = "<question";

std::string entryOpen(size_t n) { return std::string(entryTagStart) + std::to_string(n) + ">"; }
std::string entryClose(size_t n) { return "</question" + std::to_string(n) + ">"; }

bool isDigitIn(char c, char first, char last) { return c >= first && c <= last; }

std::string buildQuestionMarkup() {
    std::string s = tagElement("qType", "2", true) + tagElement("qDisabled", "0", true) + tagElement("Title", " ");
    for (int j = 1; j <= 6; ++j) s += tagElement("Text" + std::to_string(j), " ", j == 6);
    s += tagElement("qEnabled", "1", true) + tagElement("SelectAnswer", " ");
    for (int j = 1; j <= 6; ++j) s += tagElement("tf" + std::to_string(j), "1", true);
    for (int j = 1; j <= 6; ++j) {
        s += tagElement("tType" + std::to_string(j), " ");
        for (int i = 0; i <= 9; ++i)
            s += tagElement("a" + std::to_string(j) + std::to_string(i), " ", i == 9 && j % 2 == 1);
    }
    return s;
}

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

// The opening tag of an entry: "<question" + decimal digits + ">". Its
// number reads as setQuestionEntryCount for any number past the last
// entry; its closing tag repeats the digits as they are written.
struct EntryTag {
    size_t number = 0;
    std::string close;
    size_t inside = 0;  // past the opening tag
};

std::optional<EntryTag> entryTagAt(std::string_view markup, size_t at) {
    if (markup.substr(at, entryTagStart.size()) != entryTagStart) return std::nullopt;
    const size_t digits = at + entryTagStart.size();
    size_t end = digits;
    EntryTag tag;
    for (; end < markup.size() && isDigitIn(markup[end], '0', '9'); ++end)
        tag.number = std::min(tag.number * 10 + static_cast<size_t>(markup[end] - '0'),
                              static_cast<size_t>(setQuestionEntryCount));
    if (end == digits || end >= markup.size() || markup[end] != '>') return std::nullopt;
    tag.close = "</question" + std::string(markup.substr(digits, end - digits)) + ">";
    tag.inside = end + 1;
    return tag;
}

// The question block of a set markup: the first <questionFiles>, the entries
// standing one after the other at its start (each taken whole, up to its own
// closing tag), and the first </questionFiles> after them. The builder
// writes the entries numbered from 0 without gaps; a set written otherwise
// keeps every question it holds: the entries are put in the order of their
// numbers and the gaps closed, so that the next save writes them all back.
// An entry numbered past the last question, an empty one (no question) and
// the later of two with one number are passed over; the spare entry is the
// default question when the set has none.
struct QuestionBlock {
    bool found = false;
    size_t elementBegin = 0;  // its opening tag
    size_t contentBegin = 0;
    size_t contentEnd = 0;    // its closing tag, or where the entries end when it has none
    size_t elementEnd = 0;    // past its closing tag, or contentEnd
    std::vector<std::string> entries;  // the spare entry first, then the questions
};

QuestionBlock findQuestionBlock(std::string_view markup) {
    QuestionBlock block;
    std::array<std::string, setQuestionEntryCount> byNumber;
    const size_t open = markup.find(blockOpen);
    if (open != std::string_view::npos) {
        block.found = true;
        block.elementBegin = open;
        block.contentBegin = open + blockOpen.size();
        size_t at = block.contentBegin;
        while (true) {
            size_t from = at;
            while (from < markup.size() && isTrimmed(markup[from])) ++from;
            const std::optional<EntryTag> tag = entryTagAt(markup, from);
            if (!tag) break;
            const size_t close = markup.find(tag->close, tag->inside);
            if (close == std::string_view::npos) break;
            at = close + tag->close.size();
            if (tag->number < byNumber.size() && byNumber[tag->number].empty())
                byNumber[tag->number] = entryOfStored(markup.substr(tag->inside, close - tag->inside));
        }
        const size_t close = markup.find(blockClose, at);
        block.contentEnd = close == std::string_view::npos ? at : close;
        block.elementEnd = close == std::string_view::npos ? at : close + blockClose.size();
    }
    block.entries.push_back(byNumber[0].empty() ? defaultQuestionMarkup() : std::move(byNumber[0]));
    for (size_t n = 1; n < byNumber.size(); ++n)
        if (!byNumber[n].empty()) block.entries.push_back(std::move(byNumber[n]));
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

const std::string& defaultQuestionMarkup() {
    static const std::string markup = buildQuestionMarkup();
    return markup;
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
