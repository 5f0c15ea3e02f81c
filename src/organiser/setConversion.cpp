#include "organiser/setConversion.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "shared/Mvutils.h"
#include "shared/setFile.h"
#include "shared/templateFilling.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* preTestFile = "Pre-Test.mvq";

std::string questionFileName(int n) { return "Question " + std::to_string(n) + ".mvq"; }

struct SetQuestion {
    int number = 0;
    std::string entry;
    bool disabled = false;
};

// The questions of a set as the builder reads them and numbers them: the
// entries after the spare one, in the order of their numbers.
std::vector<SetQuestion> setQuestions(const std::vector<std::string>& entries) {
    std::vector<SetQuestion> questions;
    for (size_t n = 1; n < entries.size() && n <= static_cast<size_t>(convertedQuestionLimit); ++n)
        questions.push_back({static_cast<int>(n), entries[n], getTagInt(entries[n], "qDisabled", 0) == 1});
    return questions;
}

class Conversion {
public:
    Conversion(const std::string& setPath, const SetConversionSetup& setup, SetConversionUser& user)
        : setPath(setPath), setup(setup), user(user) {}

    SetConversionOutcome run();

private:
    const std::string& setPath;
    const SetConversionSetup& setup;
    SetConversionUser& user;

    std::string setText;
    std::vector<std::string> entries;
    std::string templatesFolder;
    std::string outputFolder;
    std::string listName;
    std::vector<SetQuestion> questions;
    FilledTemplates filled;
    int bar = 0;

    void fail(int textNumber, const std::string& detail = {}) {
        user.tell("s" + std::to_string(textNumber),
                  detail.empty() ? user.text(textNumber) : user.text(textNumber) + " " + detail);
    }
    void moveBarTo(int position) {
        if (position > bar) user.progress().step(position - bar);
        bar = position;
    }
    std::optional<SetConversionOutcome> readSet();
    std::optional<SetConversionOutcome> fillSet();
    bool keepOrClearOutputFolder();
    const std::string* filledQuestion(int number) const;
    std::string listMarkup(const std::vector<int>& written) const;
};

std::optional<SetConversionOutcome> Conversion::readSet() {
    // Only a set file is read as one: any other file unscrambles under
    // another kind, and its folder name would be cut wrongly.
    if (dataFileKind(setPath) != 2) {
        fail(textNotASet, setPath);
        return SetConversionOutcome::setRefused;
    }
    // The builder's own reader: what the builder refuses to open (no set
    // in the file, a newer version) is refused here too.
    const SetFileReading reading = readSetFile(setPath);
    if (reading.status != SetFileStatus::ok) {
        fail(reading.status == SetFileStatus::unreadable ? textSetUnreadable : textNotASet, setPath);
        return SetConversionOutcome::setRefused;
    }
    // Questions the builder cannot show are not converted either: the
    // author is told, as the builder tells on opening the set.
    if (reading.leavesEntriesOut()) fail(textEntriesLeftOut, setPath);
    setText = reading.markup;
    entries = reading.entries;
    questions = setQuestions(reading.entries);
    return std::nullopt;
}

std::optional<SetConversionOutcome> Conversion::fillSet() {
    // The style names one folder among the styles, never a path that
    // leads elsewhere.
    const std::optional<std::string> folder = styleFolder(setup.stylesFolder, getTagText(setText, "GraphicStyle"));
    if (!folder) {
        fail(textStyleMissing);
        return SetConversionOutcome::styleMissing;
    }
    templatesFolder = *folder;
    // Every page is filled before anything is written: a template that
    // cannot be used stops the conversion while the folder is as it was.
    FillingRules rules;
    rules.fieldName = user.text(textFieldName);
    rules.unnamedTest = user.text(textUnnamedTest);
    rules.templateMissing = {textTemplateProblem, user.text(textTemplateProblem)};
    rules.templateTooNew = {textTemplateTooNew, user.text(textTemplateTooNew)};
    rules.templateMedia = true;
    FillingRequest request;
    request.templatesFolder = templatesFolder;
    request.setMarkup = setText;
    request.entries = entries;
    filled = fillTemplates(request, rules,
                           [this](const std::string& key, const std::string& message) { user.tell(key, message); });
    if (!filled.ok) return SetConversionOutcome::templateProblem;
    return std::nullopt;
}

bool Conversion::keepOrClearOutputFolder() {
    std::error_code error;
    const fs::path folder = osPath(outputFolder);
    if (!fs::exists(folder, error)) {
        fs::create_directory(folder, error);
        return true;
    }
    if (!user.askYesNo("s" + std::to_string(textOutputFolderExists), user.text(textOutputFolderExists) + "\n" +
                                                                         outputFolder + "\n" +
                                                                         user.text(textReplaceOutputs)))
        return false;
    // Only what a conversion of this set writes goes; anything else the
    // author keeps in the folder stays.
    std::vector<std::string> outputs{preTestFile, listName};
    for (int n = 1; n <= convertedQuestionLimit; ++n) outputs.push_back(questionFileName(n));
    for (const std::string& name : outputs) {
        const fs::path file = folder / osPath(name);
        const fs::file_status status = fs::symlink_status(file, error);
        if (fs::is_regular_file(status) || fs::is_symlink(status)) fs::remove(file, error);
    }
    return true;
}

const std::string* Conversion::filledQuestion(int number) const {
    for (const FilledQuestion& question : filled.questions)
        if (question.number == number) return &question.content;
    return nullptr;
}

std::string Conversion::listMarkup(const std::vector<int>& written) const {
    std::string markup = setup.defaultListMarkup;
    for (const char* option : {"allowCheating", "allowPrinting", "showResultsSummary", "allowFinishedQuestionViewing",
                               "TestName", "ExaminerName"})
        markup = setTagText(markup, option, getTagText(setText, option));
    const auto reference = [this](const std::string& name, bool preTest) {
        return "<mvQuestionRef><mvFileAbs>" + encodeMarkupValue(outputFolder + name) + "</mvFileAbs><mvFileRel>" +
               encodeMarkupValue(name) + "</mvFileRel><mvFilePreTest>" + (preTest ? "1" : "0") +
               "</mvFilePreTest></mvQuestionRef>";
    };
    std::string references = reference(preTestFile, true);
    for (int n : written) references += reference(questionFileName(n), false);
    return setTag(markup, "questionFiles", references);
}

SetConversionOutcome Conversion::run() {
    if (auto refused = readSet()) return *refused;
    // Refused before anything is asked, made or deleted: that folder holds
    // the author's own files, which the conversion would write over.
    if (!givesConversionFolder(setPath)) {
        fail(textNoFolderName, setPath);
        return SetConversionOutcome::noFolderName;
    }
    outputFolder = conversionFolderOf(setPath);
    const std::string setName = fileNameOfPath(setPath);
    listName = setName.substr(0, setName.size() - 4) + ".mvl";
    // Everything the conversion needs is there before anything is deleted.
    if (auto problem = fillSet()) return *problem;
    if (!keepOrClearOutputFolder()) return SetConversionOutcome::declined;

    ProgressReport& progress = user.progress();
    progress.begin(user.text(textConversionCaption), 100);
    progress.setText(user.text(textConvertingPreTest));
    const auto stop = [&progress](SetConversionOutcome outcome) {
        progress.end();
        return outcome;
    };

    if (!writeKindFile(outputFolder + preTestFile, "<mvQuestion>" + filled.preTest + "</mvQuestion>")) {
        fail(textTemplateProblem, templatesFolder + preTestTemplateName);
        return stop(SetConversionOutcome::writeFailed);
    }
    moveBarTo(10);

    std::vector<int> written;
    for (const SetQuestion& question : questions) {
        if (progress.cancelled()) return stop(SetConversionOutcome::cancelled);
        progress.setText(user.text(textConvertingQuestions));
        if (question.number < 20) moveBarTo(bar + 2);
        if (question.disabled) continue;
        const std::string* body = filledQuestion(question.number);
        if (!body) continue;
        if (!writeKindFile(outputFolder + questionFileName(question.number), "<mvQuestion>" + *body + "</mvQuestion>")) {
            fail(textTemplateProblem);
            return stop(SetConversionOutcome::writeFailed);
        }
        written.push_back(question.number);
    }
    if (progress.cancelled()) return stop(SetConversionOutcome::cancelled);

    progress.setText(user.text(textWritingList));
    moveBarTo(90);
    const std::string listPath = outputFolder + listName;
    if (!writeKindFile(listPath, "<mvTestList>" + listMarkup(written) + "</mvTestList>")) {
        // Never reported as converted: there is no list to open.
        fail(textTemplateProblem, listPath);
        return stop(SetConversionOutcome::writeFailed);
    }
    progress.end();
    user.loadList(listPath);
    user.tell("s" + std::to_string(textConverted), user.text(textConverted));
    return SetConversionOutcome::converted;
}

}  // namespace

std::string conversionFolderOf(const std::string& setPath) {
    return setPath.substr(0, setPath.size() >= 4 ? setPath.size() - 4 : 0) + "/";
}

bool givesConversionFolder(const std::string& setPath) {
    const std::string name = fileNameOfPath(setPath);
    const std::string folderName = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
    return !folderName.empty() && folderName != "." && folderName != "..";
}

SetConversionOutcome convertSetFile(const std::string& setPath, const SetConversionSetup& setup,
                                    SetConversionUser& user) {
    return Conversion(setPath, setup, user).run();
}
