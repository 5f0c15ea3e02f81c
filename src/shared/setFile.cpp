#include "shared/setFile.h"

#include <algorithm>
#include <array>
#include <map>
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

// The question block of a set markup: the first <questionFiles>, every
// whole entry it holds (each taken up to its own closing tag, whatever
// stands between entries), and the first </questionFiles> that no entry
// holds. The builder writes the entries numbered from 0 without gaps; a set
// written otherwise keeps every question it holds, so that the next save
// writes them all back: the entries numbered 1 to 100 are put in the order
// of their numbers and the gaps closed, and the other whole entries (a
// number past the last question, or one already used) follow in the order
// of the file while the set has room. The spare entry is the first
// question0, or the default question when the set has none; a later
// question0 is passed over. An empty entry
// holds no question and is passed over. What stands between entries is no
// entry and is passed over too. A block that is never closed ends where
// its entries stop standing one after the other, as the rest of the set
// follows it then.
struct QuestionBlock {
    bool found = false;
    size_t elementBegin = 0;  // its opening tag
    size_t contentBegin = 0;
    size_t contentEnd = 0;    // its closing tag, or where the entries end when it has none
    size_t elementEnd = 0;    // past its closing tag, or contentEnd
    std::vector<std::string> entries;  // the spare entry first, then the questions
    int entriesPastTheLast = 0;        // whole entries the set has no room for
    int unendedEntries = 0;            // entries whose closing tag is nowhere
};

struct ReadEntry {
    size_t number = 0;
    std::string entry;
};

// The entries of a block from `at`. Passing over text, it reads up to the
// first </questionFiles> outside an entry and says where that stands;
// otherwise it reads only the entries that stand one after the other and
// says where they end.
struct EntryScan {
    std::vector<ReadEntry> entries;
    size_t end = 0;
    bool closed = false;
    int unended = 0;
};

// Where the name of a tag that starts at `from` ends: at its ">", or where
// something no name holds ("<" or a blank) or the text ends.
size_t tagNameEnd(std::string_view markup, size_t from) {
    while (from < markup.size() && markup[from] != '>' && markup[from] != '<' && !isTrimmed(markup[from])) ++from;
    return from;
}

// Where every closing tag "</" + name + ">" stands from a place on, by its
// name (a name holds no "<" and no blank). Looking an element's end up
// here keeps a text of many elements that never end from being searched to
// its end once for each of them.
class ClosingTags {
public:
    ClosingTags(std::string_view markup, size_t from) {
        for (size_t at = markup.find("</", from); at != std::string_view::npos; at = markup.find("</", at + 2)) {
            const size_t end = tagNameEnd(markup, at + 2);
            if (end > at + 2 && end < markup.size() && markup[end] == '>')
                positions[markup.substr(at + 2, end - at - 2)].push_back(at);
        }
    }
    // The first "</" + name + ">" at or after `from`, as find would give it.
    size_t find(std::string_view name, size_t from) const {
        const auto found = positions.find(name);
        if (found == positions.end()) return std::string_view::npos;
        const auto at = std::lower_bound(found->second.begin(), found->second.end(), from);
        return at == found->second.end() ? std::string_view::npos : *at;
    }

private:
    std::map<std::string_view, std::vector<size_t>, std::less<>> positions;
};

EntryScan scanEntries(std::string_view markup, const ClosingTags& closes, size_t at, bool passOverText) {
    EntryScan scan;
    while (true) {
        size_t from = at;
        if (passOverText) {
            from = markup.find('<', at);
            if (from == std::string_view::npos) break;
            if (markup.substr(from, blockClose.size()) == blockClose) {
                scan.closed = true;
                at = from;
                break;
            }
        } else {
            while (from < markup.size() && isTrimmed(markup[from])) ++from;
        }
        const std::optional<EntryTag> tag = entryTagAt(markup, from);
        if (!tag) {
            if (!passOverText) break;
            at = from + 1;
            continue;
        }
        const size_t close = closes.find(std::string_view(tag->close).substr(2, tag->close.size() - 3), tag->inside);
        if (close == std::string_view::npos) {
            if (!passOverText) break;
            // Never ended: what follows its opening tag is read on.
            ++scan.unended;
            at = tag->inside;
            continue;
        }
        at = close + tag->close.size();
        scan.entries.push_back({tag->number, entryOfStored(markup.substr(tag->inside, close - tag->inside))});
    }
    scan.end = at;
    return scan;
}

// The first question block at or after `from`; `closes` holds the closing
// tags of the markup from there on at least.
QuestionBlock findQuestionBlock(std::string_view markup, const ClosingTags& closes, size_t from) {
    QuestionBlock block;
    std::array<std::string, setQuestionEntryCount> byNumber;
    std::vector<std::string> others;
    const size_t open = markup.find(blockOpen, from);
    if (open != std::string_view::npos) {
        block.found = true;
        block.elementBegin = open;
        block.contentBegin = open + blockOpen.size();
        EntryScan scan = scanEntries(markup, closes, block.contentBegin, true);
        if (!scan.closed) scan = scanEntries(markup, closes, block.contentBegin, false);
        for (ReadEntry& read : scan.entries) {
            if (read.entry.empty()) continue;
            // Only the first question0 is the spare; a later one is no
            // question of the set either, and is never shown or built.
            if (read.number == 0 && !byNumber[0].empty()) continue;
            if (read.number < byNumber.size() && byNumber[read.number].empty())
                byNumber[read.number] = std::move(read.entry);
            else
                others.push_back(std::move(read.entry));
        }
        block.unendedEntries = scan.unended;
        block.contentEnd = scan.end;
        block.elementEnd = scan.closed ? scan.end + blockClose.size() : scan.end;
    }
    block.entries.push_back(byNumber[0].empty() ? defaultQuestionMarkup() : std::move(byNumber[0]));
    for (size_t n = 1; n < byNumber.size(); ++n)
        if (!byNumber[n].empty()) block.entries.push_back(std::move(byNumber[n]));
    for (std::string& other : others) {
        if (block.entries.size() < static_cast<size_t>(setQuestionEntryCount))
            block.entries.push_back(std::move(other));
        else
            ++block.entriesPastTheLast;
    }
    return block;
}

QuestionBlock findQuestionBlock(std::string_view markup) {
    return findQuestionBlock(markup, ClosingTags(markup, 0), 0);
}

// The set's questions are those of its first question block, whose end is
// `from`. True when a later block holds a question (an entry besides its
// first question0): the builder never shows it, yet a save keeps it where
// it stands. The blocks share one look-up of closing tags, and the search
// ends at the first such question or at a block never closed (which reads
// on to the end), so that a text of many blocks is read once.
bool questionsInFurtherBlocks(std::string_view markup, size_t from) {
    const ClosingTags closes(markup, from);
    for (QuestionBlock further = findQuestionBlock(markup, closes, from); further.found;
         further = findQuestionBlock(markup, closes, further.elementEnd)) {
        if (further.entries.size() > 1 || further.entriesPastTheLast > 0) return true;
        if (further.contentEnd == further.elementEnd) break;  // never closed
    }
    return false;
}

// The value of the set's own element of that name: the first that stands
// in the markup itself, not inside the value of another element. An element
// never closed holds no value, and what follows its opening tag is read on.
std::optional<std::string_view> ownElement(std::string_view markup, std::string_view name) {
    const ClosingTags closes(markup, 0);
    size_t at = 0;
    while ((at = markup.find('<', at)) != std::string_view::npos) {
        const size_t nameEnd = tagNameEnd(markup, at + 1);
        if (nameEnd == markup.size()) break;
        const std::string_view tagName = markup.substr(at + 1, nameEnd - at - 1);
        if (markup[nameEnd] != '>' || tagName.empty() || tagName[0] == '/') {  // "x < y", or a closing tag of nothing
            at = nameEnd;
            continue;
        }
        const size_t closeAt = closes.find(tagName, nameEnd + 1);
        if (closeAt == std::string_view::npos) {
            at = nameEnd + 1;
            continue;
        }
        if (tagName == name) return markup.substr(nameEnd + 1, closeAt - nameEnd - 1);
        at = closeAt + tagName.size() + 3;
    }
    return std::nullopt;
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
    // The set's own version, not one that the value of another element
    // holds: a save writes that element anew, and the file would then name
    // a version that the builder turns away.
    int version = 1;
    if (const auto own = ownElement(reading.markup, "version"); own && !parseInt32(*own, version)) version = 1;
    if (version > setFileVersion) {
        reading.status = SetFileStatus::newerVersion;
        return reading;
    }
    reading.status = SetFileStatus::ok;
    reading.entries = std::move(block.entries);
    reading.entriesPastTheLast = block.entriesPastTheLast;
    reading.unendedEntries = block.unendedEntries;
    if (block.found) reading.questionsInFurtherBlocks = questionsInFurtherBlocks(markup, block.elementEnd);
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
