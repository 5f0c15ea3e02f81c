#include "builder/setMarkup.h"

#include "shared/Mvutils.h"
#include "shared/setFile.h"

namespace {

std::string buildSetMarkup() {
    static const char* const options[][2] = {
        {"creator", "tl1"},
        {"version", "1"},
        {"bankstatus1", "1"},
        {"bankstatus2", "1"},
        {"questionFiles", " "},
        {"ResultsSummaryPriority", "1"},
        {"GraphicStyle", "Default"},
        {"PresentInRandomOrder", "0"},
        {"isExam", "0"},
        {"allowMarking", "0"},
        {"allowCheating", "0"},
        {"ShowAnswer", "0"},
        {"showResults", "1"},
        {"showResultsSummary", "1"},
        {"ShowFeedback", "0"},
        {"allowSaving", "1"},
        {"allowPrinting", "1"},
        {"allowFinishedQuestionViewing", "1"},
        {"showBackgroundCover", "0"},
        {"creationdate", "0"},
        {"TestName", "0"},
        {"ExaminerName", "0"},
        {"shouldUserEnterDetails", "0"},
        {"userEntryLabel1", "Name"},
        {"userEntryLabel2", "Class/Department"},
        {"userEntryLabel3", "User ID"},
        {"mvCategories", ""},
        {"UseMinimumAsPercentageBaseline", "1"},
        {"VerboseResults", "1"},
    };
    std::string s;
    for (const auto& option : options) s += tagElement(option[0], option[1]);
    return s;
}

// setTag, unless the element is there with that value already: setTag
// would move it first and close up the blank before it, and the next save
// of the same set would then differ.
std::string putStored(std::string_view markup, std::string_view name, std::string_view stored) {
    const bool present = markup.find("<" + std::string(name) + ">") != std::string_view::npos;
    if (present && getTag(markup, name) == stored) return std::string(markup);
    return setTag(markup, name, stored);
}

}  // namespace

const std::string& defaultSetMarkup() {
    static const std::string markup = buildSetMarkup();
    return markup;
}

std::string setNameOfPath(std::string_view path) {
    const std::string name = fileNameOfPath(path);
    return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}

std::string savedSetMarkup(std::string_view markup, std::span<const std::string> questions, std::string_view path,
                           const BuildTime& time, const DateNames& names) {
    const std::string stamp = creationDateStamp(time);
    const std::string displayDate = encodeMarkupValue(creationDisplayDate(time, names));
    const auto write = [&](std::string saved) {
        if (getTag(saved, "TestName") == "0") saved = setTagText(saved, "TestName", setNameOfPath(path));
        saved = withQuestionFiles(saved, questions);
        saved = putStored(saved, "creationdate", stamp);
        saved = putStored(saved, "creationDisplayDate", displayDate);
        return withQuestionFiles(saved, questions);
    };
    // Writing the name or a date takes out the element it replaces; in a
    // damaged set that element can hold the question block, the name or the
    // other date, which are then written again, until nothing changes: the
    // next save of the set then writes the same markup. A set as the
    // builder writes it takes one round.
    std::string saved = write(std::string(markup));
    for (int round = 0; round < 8; ++round) {
        std::string again = write(saved);
        if (again == saved) break;
        saved = std::move(again);
    }
    return saved;
}

bool savedSetOpens(std::string_view savedMarkup) {
    return readSetText(setFileText(savedMarkup)).status == SetFileStatus::ok;
}

SetDetails setDetails(std::string_view markup) {
    SetDetails details;
    const auto name = [markup](std::string_view tag) {
        std::string value = getTagText(markup, tag);
        return value == "0" ? std::string() : value;
    };
    details.testName = name("TestName");
    details.examinerName = name("ExaminerName");
    details.allowCheating = getTagInt(markup, "allowCheating", 0) == 1;
    details.allowPrinting = getTagInt(markup, "allowPrinting", 0) == 1;
    details.allowFinishedQuestionViewing = getTagInt(markup, "allowFinishedQuestionViewing", 0) == 1;
    details.graphicStyle = getTagText(markup, "GraphicStyle");
    return details;
}

int styleItem(std::span<const std::string> styleNames, std::string_view markup) {
    const std::string style = getTagText(markup, "GraphicStyle");
    for (size_t i = 0; i < styleNames.size(); ++i)
        if (styleNames[i] == style) return static_cast<int>(i);
    return 0;
}

std::optional<std::string> detailsEdit(std::string_view markup, std::string_view control, std::string_view value) {
    if (control == "TestName" || control == "ExaminerName") return setTagText(markup, control, cleanText(value));
    if (control == "allowCheating" || control == "allowPrinting" || control == "allowFinishedQuestionViewing")
        return setTag(markup, control, value == "1" ? "1" : "0");
    if (control == "GraphicStyle") return setTagText(markup, control, value);
    return std::nullopt;
}
