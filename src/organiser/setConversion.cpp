#include "organiser/setConversion.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "organiser/setConversionRules.h"
#include "shared/Mvutils.h"
#include "shared/setFile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* preTestTemplate = "pretest.mvq";
constexpr const char* preTestFile = "Pre-Test.mvq";

std::string questionFileName(int n) { return "Question " + std::to_string(n) + ".mvq"; }

struct SetQuestion {
    int number = 0;
    std::string entry;
    bool disabled = false;
};

// The questions of a set as the builder reads them: question1 onwards, up
// to the first missing or empty entry.
std::vector<SetQuestion> setQuestions(const std::vector<std::string>& entries) {
    std::vector<SetQuestion> questions;
    for (size_t n = 1; n < entries.size() && n <= static_cast<size_t>(convertedQuestionLimit); ++n)
        questions.push_back({static_cast<int>(n), entries[n], getTagInt(entries[n], "qDisabled", 0) == 1});
    return questions;
}

// The content of a template's <mvQuestion>, or nothing when the file is
// missing, damaged or holds no question.
std::optional<std::string> readTemplate(const std::string& path) {
    if (!fileExists(path)) return std::nullopt;
    DataFileStatus status = DataFileStatus::ok;
    const std::string text = readKindFile(path, &status);
    if (status != DataFileStatus::ok) return std::nullopt;
    std::string content = getTag(text, "mvQuestion");
    if (content.empty()) return std::nullopt;
    return content;
}

bool isFolder(const std::string& storedPath) {
    std::error_code error;
    return fs::is_directory(osPath(storedPath), error);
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
    std::string templatesFolder;
    std::string outputFolder;
    std::string listName;
    std::string preTestBody;
    std::vector<SetQuestion> questions;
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
    std::optional<SetConversionOutcome> checkTemplates();
    bool keepOrClearOutputFolder();
    std::string filledPreTest() const;
    std::string filledQuestion(const SetQuestion& question, std::string body) const;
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
    setText = reading.markup;
    questions = setQuestions(reading.entries);
    return std::nullopt;
}

std::optional<SetConversionOutcome> Conversion::checkTemplates() {
    // The style names one folder among the styles, never a path that
    // leads elsewhere.
    const std::string style = getTagText(setText, "GraphicStyle");
    templatesFolder = setup.stylesFolder + style + "/";
    if (!isStyleFolderName(style) || !isFolder(templatesFolder)) {
        fail(textStyleMissing);
        return SetConversionOutcome::styleMissing;
    }
    const std::string preTestPath = templatesFolder + preTestTemplate;
    const std::optional<std::string> preTest = readTemplate(preTestPath);
    if (!preTest) {
        fail(textTemplateProblem, preTestPath);
        return SetConversionOutcome::templateProblem;
    }
    if (getTagInt(*preTest, "version", 1) >= 2) {
        fail(textTemplateTooNew, preTestPath);
        return SetConversionOutcome::templateProblem;
    }
    preTestBody = *preTest;
    for (const SetQuestion& question : questions) {
        if (question.disabled) continue;
        const std::string path = templatesFolder + setQuestionKind(getTagInt(question.entry, "qType", 0)).templateFile;
        if (!readTemplate(path)) {
            fail(textTemplateProblem, path);
            return SetConversionOutcome::templateProblem;
        }
    }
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

std::string Conversion::filledPreTest() const {
    const std::string testName = getTagText(setText, "TestName");
    const std::string examinerName = getTagText(setText, "ExaminerName");
    std::string body = fillNamedTexts(preTestBody, {{"TestName", testName == "0" ? user.text(textUnnamedTest) : testName},
                                                    {"ExaminerName", examinerName == "0" ? "." : examinerName}});
    body = withTemplateMediaInBlocks(body, "mvBackground", backgroundMediaPairs, templatesFolder, 1);
    body = withTemplateSettingsMedia(body, questionAudioPair, templatesFolder);
    body = withTemplateMediaInBlocks(body, "mvPicture", pictureMediaPairs, templatesFolder);
    return withTemplateMediaInBlocks(body, "mvVideo", videoMediaPairs, templatesFolder);
}

std::string Conversion::filledQuestion(const SetQuestion& question, std::string body) const {
    const SetQuestionKind kind = setQuestionKind(getTagInt(question.entry, "qType", 0));
    if (kind.fields)
        body = fillFieldAnswers(body, question.entry, kind.count, user.text(textFieldName));
    else
        body = fillButtonMarks(body, question.entry, kind.count);
    body = fillNamedTexts(body, questionTexts(question.entry, kind.count));
    body = withTemplateMediaInBlocks(body, "mvBackground", backgroundMediaPairs, templatesFolder, 1);
    for (const MediaPair& pair : {questionAudioPair, tickFilePair, crossFilePair})
        body = withTemplateSettingsMedia(body, pair, templatesFolder);
    body = withTemplateMediaInBlocks(body, "mvPicture", pictureMediaPairs, templatesFolder);
    body = withTemplateMediaInBlocks(body, "mvButton", buttonMediaPairs, templatesFolder);
    body = withTemplateMediaInBlocks(body, "mvDrag", dragMediaPairs, templatesFolder);
    return withTemplateMediaInBlocks(body, "mvVideo", videoMediaPairs, templatesFolder);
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
    if (auto problem = checkTemplates()) return *problem;
    if (!keepOrClearOutputFolder()) return SetConversionOutcome::declined;

    ProgressReport& progress = user.progress();
    progress.begin(user.text(textConversionCaption), 100);
    progress.setText(user.text(textConvertingPreTest));
    const auto stop = [&progress](SetConversionOutcome outcome) {
        progress.end();
        return outcome;
    };

    if (!writeKindFile(outputFolder + preTestFile, "<mvQuestion>" + filledPreTest() + "</mvQuestion>")) {
        fail(textTemplateProblem, templatesFolder + preTestTemplate);
        return stop(SetConversionOutcome::writeFailed);
    }
    moveBarTo(10);

    std::vector<int> written;
    for (const SetQuestion& question : questions) {
        if (progress.cancelled()) return stop(SetConversionOutcome::cancelled);
        progress.setText(user.text(textConvertingQuestions));
        if (question.number < 20) moveBarTo(bar + 2);
        if (question.disabled) continue;
        const std::string path =
            templatesFolder + setQuestionKind(getTagInt(question.entry, "qType", 0)).templateFile;
        // Checked before anything was written; gone since, it stops here.
        const std::optional<std::string> body = readTemplate(path);
        if (!body) {
            fail(textTemplateProblem, path);
            return stop(SetConversionOutcome::templateProblem);
        }
        if (!writeKindFile(outputFolder + questionFileName(question.number),
                           "<mvQuestion>" + filledQuestion(question, *body) + "</mvQuestion>")) {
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
