#include "organiser/listFile.h"

#include "shared/Mvutils.h"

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
    std::string markup = contents.markup;
    const std::string fileName = listNameOfPath(contents.path);
    const bool unnamed = getTagText(markup, "TestName") == "0";
    if (unnamed) markup = setTagText(markup, "TestName", fileName);
    if (details) {
        ListDetails typed = *details;
        // An unnamed test takes the file's name, unless a name was typed.
        if (typed.testName.empty() && unnamed) typed.testName = fileName;
        markup = storeDetails(markup, typed);
    }
    std::string files;
    for (std::string& ref : contents.refs) {
        ref = setTagText(ref, "mvFileRel", makeRelativeMediaPath(contents.path, getTagText(ref, "mvFileAbs")));
        files += "<mvQuestionRef>" + ref + "</mvQuestionRef>";
    }
    markup = setTag(markup, "questionFiles", files);
    markup = setTag(markup, "mvCategories", categoriesBlock(contents.categories));
    if (!rules.empty()) markup = setTag(markup, "displayRules", rules);
    return markup;
}

std::string listFileText(const std::string& markup) { return "<mvTestList>" + markup + "</mvTestList>"; }

bool writeListFile(const std::string& path, const std::string& markup) {
    return writeKindFile(path, listFileText(markup)) == 1;
}
