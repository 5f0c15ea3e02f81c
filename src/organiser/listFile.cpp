#include "organiser/listFile.h"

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
        if (!ref.empty()) list.refs.push_back(repairMovedReference(ref, path));
    list.categories = readCategories(body);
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

std::string withExtension(std::string_view chosen, std::string_view extension) {
    const std::string name = fileNameOfPath(chosen);
    const size_t dot = name.rfind('.');
    const size_t keep = dot == std::string::npos || dot == 0 ? chosen.size() : chosen.size() - (name.size() - dot);
    return std::string(chosen.substr(0, keep)) + std::string(extension);
}

std::string listPathFromChosen(std::string_view chosen) { return withExtension(chosen, ".mvl"); }

std::string suggestedListName(const std::string& markup, int slot, const std::string& untitledText) {
    const std::string name = getTagText(markup, "TestName");
    if (name != "0") return name;
    return untitledText + " " + std::to_string(slot + 1);
}

std::string storeDetails(const std::string& markup, const ListDetails& details) {
    std::string m = markup;
    const auto put = [&m](const char* tag, const std::string& value) {
        if (getTagText(m, tag) != value || m.find(std::string("<") + tag + ">") == std::string::npos)
            m = setTagText(m, tag, value);
    };
    const auto stored = [](const std::string& typed) {
        std::string clean = cleanText(typed);
        return clean.empty() ? std::string("0") : clean;
    };
    put("TestName", stored(details.testName));
    put("ExaminerName", stored(details.examinerName));
    put("userEntryLabel1", stored(details.label1));
    put("userEntryLabel2", stored(details.label2));
    put("userEntryLabel3", stored(details.label3));
    put("BankPassword", stored(details.bankPassword));
    put("NumberOfQuestions", details.numberOfQuestions);
    return m;
}

std::string markupForSave(ListContents& contents, const std::optional<ListDetails>& details, const std::string& rules) {
    std::string files;
    for (std::string& ref : contents.refs) {
        // Trimmed first: blanks around a reference would move at every save.
        ref = setTagText(trimText(ref), "mvFileRel", makeRelativeMediaPath(contents.path, getTagText(ref, "mvFileAbs")));
        files += "<mvQuestionRef>" + ref + "</mvQuestionRef>";
    }
    const std::string categories = categoriesBlock(contents.categories);

    // The blocks take what this save writes into them where they stand, before
    // anything is looked up: a detail that an old block held goes with that
    // block, so it must not count as stored.
    std::string markup = withBlockContent(contents.markup, "questionFiles", files);
    markup = withBlockContent(markup, "mvCategories", categories);
    if (!rules.empty()) markup = withBlockContent(markup, "displayRules", rules);

    const std::string fileName = listNameOfPath(contents.path);
    // Unnamed is whatever the Details page would store as no name ("0").
    const auto noName = [](const std::string& name) {
        const std::string clean = cleanText(name);
        return clean.empty() || clean == "0";
    };
    const bool unnamed = noName(getTagText(markup, "TestName"));
    if (unnamed) markup = setTagText(markup, "TestName", fileName);
    if (details) {
        ListDetails typed = *details;
        // An unnamed test takes the file's name, unless a name was typed.
        if (unnamed && noName(typed.testName)) typed.testName = fileName;
        markup = storeDetails(markup, typed);
    }
    markup = setSavedBlock(markup, "questionFiles", files);
    markup = setSavedBlock(markup, "mvCategories", categories);
    if (!rules.empty()) markup = setSavedBlock(markup, "displayRules", rules);
    return markup;
}

std::string listFileText(const std::string& markup) { return "<mvTestList>" + markup + "</mvTestList>"; }

bool writeListFile(const std::string& path, const std::string& markup) {
    return writeKindFile(path, listFileText(markup)) == 1;
}
