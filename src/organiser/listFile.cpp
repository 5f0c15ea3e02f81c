#include "organiser/listFile.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "organiser/listReferences.h"
#include "organiser/resultsRules.h"
#include "shared/Mvutils.h"

namespace {

bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// setTag for the blocks that every save stores: the new element first, and
// the old one taken out as removeTag does, except that an element that stood
// between blanks leaves one blank between its neighbours. Each save stores
// the blocks one after another, so the next save finds each of them between
// the others; joining the neighbours there would change the file at every
// save after the first.
std::string setSavedBlock(std::string_view markup, std::string_view name, std::string_view value) {
    std::string result = setTag(markup, name, value);
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    const size_t at = markup.find(open);
    if (at == std::string_view::npos || markup.find(close) == std::string_view::npos) return result;
    // The same element removeTag takes out.
    const std::string before = trimText(markup.substr(0, at));
    std::string_view after = markup.substr(std::min(before.size() + 1, markup.size()));
    const size_t end = after.find(close);
    if (end == std::string_view::npos) return result;
    after.remove_prefix(end + close.size());
    const bool betweenBlanks = at > 0 && isBlank(markup[at - 1]) && !after.empty() && isBlank(after.front());
    if (betweenBlanks && !before.empty() && !trimText(after).empty())
        result.insert(open.size() + value.size() + close.size() + 1 + before.size(), " ");
    return result;
}

// The element's content replaced where it stands (the element removeTag
// would take out); the markup as it is when there is no such element.
std::string withBlockContent(std::string_view markup, std::string_view name, std::string_view content) {
    const std::string open = "<" + std::string(name) + ">";
    const size_t at = markup.find(open);
    if (at == std::string_view::npos) return std::string(markup);
    const size_t from = at + open.size();
    const size_t end = markup.find("</" + std::string(name) + ">", from);
    if (end == std::string_view::npos) return std::string(markup);
    return std::string(markup.substr(0, from)) + std::string(content) + std::string(markup.substr(end));
}

// True when the text holds something that reads as a tag: "<" before a
// letter, "/" or "!" (what encodeMarkupValue makes inert).
bool holdsTag(std::string_view text) {
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const char next = at + 1 < text.size() ? text[at + 1] : ' ';
        if (std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!') return true;
    }
    return false;
}

// Calls `element` with the name and value of each element of a text made of
// elements and blanks alone; false when the text is anything else.
template <typename Element>
bool eachElement(std::string_view text, Element element) {
    size_t at = 0;
    while (true) {
        while (at < text.size() && isBlank(text[at])) ++at;
        if (at == text.size()) return true;
        if (text[at] != '<') return false;
        const size_t nameEnd = text.find('>', at);
        if (nameEnd == std::string_view::npos) return false;
        const std::string_view name = text.substr(at + 1, nameEnd - at - 1);
        const std::string close = "</" + std::string(name) + ">";
        const size_t valueEnd = text.find(close, nameEnd + 1);
        if (valueEnd == std::string_view::npos) return false;
        if (!element(name, text.substr(nameEnd + 1, valueEnd - nameEnd - 1))) return false;
        at = valueEnd + close.size();
    }
}

bool isSoundReference(std::string_view ref) {
    std::vector<std::string_view> seen;
    return eachElement(ref, [&seen](std::string_view name, std::string_view value) {
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) return false;
        seen.push_back(name);
        if (name == "Categories")
            return eachElement(value, [](std::string_view cat, std::string_view category) {
                return cat == "cat" && !holdsTag(category);
            });
        return (name == "mvFileAbs" || name == "mvFileRel" || name == "mvFilePreTest") && !holdsTag(value);
    });
}

// setTag for one of the list's own values (its name, its details). In a
// damaged list the element found first can reach over others: its own
// closing tag is missing, and a later one of its name ends it. Taking it out
// would take them too; instead only its opening tag is made inert, and what
// it reached over stays.
std::string setListValue(std::string_view markup, std::string_view name, std::string_view value) {
    const std::string open = "<" + std::string(name) + ">";
    const size_t at = markup.find(open);
    if (at == std::string_view::npos) return setTag(markup, name, value);
    // The element removeTag takes out ends at the first closing tag after it.
    const size_t end = markup.find("</" + std::string(name) + ">", at + open.size());
    if (end == std::string_view::npos || !holdsTag(markup.substr(at + open.size(), end - at - open.size())))
        return setTag(markup, name, value);
    const std::string inert = std::string(markup.substr(0, at)) + "&lt;" + std::string(markup.substr(at + 1));
    return open + std::string(value) + "</" + std::string(name) + "> " + inert;
}

// The blocks of a list, each with what a save writes into it.
struct ListBlocks {
    std::string files;
    std::string categories;
    std::string rules;  // "" leaves the rules as they are
};

// The first block of each name made to hold its content, where it stands.
// In a damaged list, filling one block can take away another that stood in
// it, so that a later block of that name comes first; the filling goes on
// until every first block holds its content. It ends: what is filled in
// holds no block tags, so a block changes again only after one of its own
// tags was taken away.
std::string withBlockContents(std::string markup, const ListBlocks& blocks) {
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& [name, content] : {std::pair<const char*, const std::string&>{"questionFiles", blocks.files},
                                            {"mvCategories", blocks.categories},
                                            {"displayRules", blocks.rules}}) {
            if (name == std::string_view("displayRules") && content.empty()) continue;
            std::string filled = withBlockContent(markup, name, content);
            if (filled == markup) continue;
            markup = std::move(filled);
            changed = true;
        }
    }
    return markup;
}

std::string referencesBlock(const std::vector<std::string>& refs) {
    std::string block;
    for (const std::string& ref : refs) block += "<mvQuestionRef>" + ref + "</mvQuestionRef>";
    return block;
}

}  // namespace

std::vector<std::string> takeElements(std::string block, std::string_view name, int limit) {
    std::vector<std::string> values;
    while (block.size() > 5 && static_cast<int>(values.size()) < limit) {
        std::string rest = removeTag(block, name);
        // Text with no element of this name left: nothing more to take.
        if (rest == block) break;
        values.push_back(getTag(block, name));
        block = std::move(rest);
    }
    return values;
}

ListCategories readCategories(const std::string& markup) {
    ListCategories categories;
    size_t n = 0;
    for (const std::string& value : takeElements(getTag(markup, "mvCategories"), "mvCategory", 1000)) {
        std::string name = trimText(decodeMarkupValue(value));
        if (name.empty()) continue;
        categories[n++] = std::move(name);
        if (n == categories.size()) break;
    }
    return categories;
}

std::string categoriesBlock(const ListCategories& categories) {
    std::string block;
    for (const std::string& name : categories)
        if (!name.empty()) block += "<mvCategory>" + encodeMarkupValue(name) + "</mvCategory>";
    return block;
}

std::string referenceAsRead(std::string_view stored) {
    const std::string ref(stored);
    if (isSoundReference(ref)) return ref;
    std::string rebuilt = newReference(getTagText(ref, "mvFileAbs"));
    if (getTag(ref, "mvFilePreTest") == "1") rebuilt = setTag(rebuilt, "mvFilePreTest", "1");
    const std::vector<std::string> categories = referenceCategories(ref);
    if (!categories.empty()) rebuilt = setReferenceCategories(rebuilt, categories);
    return rebuilt;
}

std::string repairMovedReference(const std::string& ref, const std::string& listPath) {
    const std::string abs = getTagText(ref, "mvFileAbs");
    if (abs.empty() || fileExists(abs)) return ref;
    const std::string beside = folderOfPath(listPath) + fileNameOfPath(abs);
    if (folderOfPath(listPath).empty() || !fileExists(beside)) return ref;
    return setTagText(ref, "mvFileAbs", beside);
}

ListReading readListText(std::string_view fileText, const std::string& path) {
    ListReading reading;
    if (getTagInt(fileText, "version", 0) >= 2) {
        reading.refusal = ListRefusal::newerVersion;
        return reading;
    }
    std::string body = getTag(fileText, "mvTestList");
    if (body.size() <= 9) {
        reading.refusal = ListRefusal::damaged;
        return reading;
    }
    ListContents& list = reading.contents;
    list.path = path;
    for (std::string& ref : takeElements(getTag(body, "questionFiles"), "mvQuestionRef", maxQuestionRefs))
        // An empty reference would end the list in every later reading.
        if (!ref.empty()) list.refs.push_back(repairMovedReference(referenceAsRead(ref), path));
    list.categories = readCategories(body);
    // The blocks are made to hold just what was read from them. In a damaged
    // list a block can hold other elements (a detail, an option): they would
    // be shown, yet the next save writes each block anew without them.
    body = withBlockContents(body, {referencesBlock(list.refs), categoriesBlock(list.categories),
                                    resultsRules::rulesAsStored(body)});
    // The version is read again from what a save of the list would write:
    // a damaged file can hide a newer list behind an older version number.
    if (getTagInt(body, "version", 0) >= 2) {
        reading.refusal = ListRefusal::newerVersion;
        reading.contents = {};
        return reading;
    }
    list.markup = std::move(body);
    return reading;
}

ListReading readListFile(const std::string& path) {
    DataFileStatus status = DataFileStatus::ok;
    const std::string text = readKindFile(path, &status);
    if (status != DataFileStatus::ok) {
        ListReading refused;
        refused.refusal = status == DataFileStatus::unreadable ? ListRefusal::unreadable : ListRefusal::damaged;
        return refused;
    }
    return readListText(text, path);
}

std::string listNameOfPath(std::string_view path) {
    std::string name = fileNameOfPath(path);
    name.resize(name.size() > 4 ? name.size() - 4 : 0);
    return name;
}

std::string listPathFromChosen(std::string_view chosen) { return withExtension(chosen, ".mvl"); }

std::string suggestedListName(const std::string& markup, int slot, const std::string& untitledText) {
    const std::string name = getTagText(markup, "TestName");
    if (name != "0") return name;
    return untitledText + " " + std::to_string(slot + 1);
}

std::string storeDetails(const std::string& markup, const ListDetails& details) {
    const auto stored = [](const std::string& typed) {
        std::string clean = cleanText(typed);
        return clean.empty() ? std::string("0") : clean;
    };
    const std::pair<const char*, std::string> values[] = {
        {"TestName", stored(details.testName)},
        {"ExaminerName", stored(details.examinerName)},
        {"userEntryLabel1", stored(details.label1)},
        {"userEntryLabel2", stored(details.label2)},
        {"userEntryLabel3", stored(details.label3)},
        {"BankPassword", stored(details.bankPassword)},
        {"NumberOfQuestions", details.numberOfQuestions},
    };
    std::string m = markup;
    for (const auto& [tag, value] : values) {
        // Stored when its element reads exactly as this save would write it.
        const std::string written = encodeMarkupValue(value);
        if (getTag(m, tag) != written || m.find(std::string("<") + tag + ">") == std::string::npos)
            m = setListValue(m, tag, written);
    }
    return m;
}

std::string markupForSave(ListContents& contents, const std::optional<ListDetails>& details, const std::string& rules) {
    for (std::string& ref : contents.refs)
        // Trimmed first: blanks around a reference would move at every save.
        ref = setTagText(trimText(ref), "mvFileRel", makeRelativeMediaPath(contents.path, getTagText(ref, "mvFileAbs")));
    const std::string files = referencesBlock(contents.refs);
    const std::string categories = categoriesBlock(contents.categories);

    // The blocks take what this save writes into them where they stand, before
    // anything is looked up: a detail that an old block held goes with that
    // block, so it must not count as stored. Blanks around the whole markup
    // would move with the elements at every save; a list this program wrote
    // never has them.
    std::string markup = withBlockContents(trimText(contents.markup), {files, categories, rules});

    const std::string fileName = listNameOfPath(contents.path);
    // Unnamed is whatever the Details page would store as no name ("0").
    const auto noName = [](const std::string& name) {
        const std::string clean = cleanText(name);
        return clean.empty() || clean == "0";
    };
    const bool unnamed = noName(getTagText(markup, "TestName"));
    if (unnamed) markup = setListValue(markup, "TestName", encodeMarkupValue(fileName));
    if (details) {
        ListDetails typed = *details;
        // An unnamed test takes the file's name, unless a name was typed.
        if (unnamed && noName(typed.testName)) typed.testName = fileName;
        markup = storeDetails(markup, typed);
    }
    markup = setSavedBlock(markup, "questionFiles", files);
    markup = setSavedBlock(markup, "mvCategories", categories);
    if (!rules.empty()) markup = setSavedBlock(markup, "displayRules", rules);
    return trimText(markup);
}

std::string listFileText(const std::string& markup) { return "<mvTestList>" + markup + "</mvTestList>"; }

bool writeListFile(const std::string& path, const std::string& markup) {
    return writeKindFile(path, listFileText(markup)) == 1;
}
