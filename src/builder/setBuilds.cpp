/*
 * Prepares the builds of the current set. It finds the folder of the set's graphic style and
 * refuses a set without questions or style. It sets the rules for filling the templates, fills
 * them for the whole set or for one question, and hands the filled pieces to the gathering of test
 * files. Messages reach the author through SetUser, and a failure at the style or the filling
 * gives templateFileProblem. A preview turns on marking, cheating and the preview flag in a copy
 * of the set's markup.
 */
#include "builder/setBuilds.h"

#include "builder/setCaptions.h"
#include "builder/setTexts.h"
#include "export/gather.h"
#include "export/pageWriter.h"
#include "shared/Mvutils.h"

// Each export or page message number beside the set text that belongs to it.
const std::array<std::pair<int, int>, 4> builderExportTexts{{
    {exportMessages::writeFailed, setTexts::fileNotWritten},
    {exportMessages::foreignFolder, setTexts::foreignWebFolder},
    {exportMessages::readFailed, setTexts::fileNotRead},
    {pageMessages::noTestQuestion, setTexts::noTestQuestion},
}};

std::string stylesFolder(const SetBuildSetup& setup) { return setup.programFolder + "TesselTemplates/"; }

std::optional<std::string> setTemplatesFolder(const SetBuildSetup& setup, std::string_view setMarkup) {
    const std::string styles = stylesFolder(setup);
    // The style named by the set's GraphicStyle tag, when styleFolder finds it among the styles;
    // otherwise the first listed style.
    if (auto folder = styleFolder(styles, getTagText(setMarkup, "GraphicStyle"))) return *folder;
    if (setup.styleNames.empty()) return std::nullopt;
    // Taken as it is, without a further look: a missing template then says
    // which folder was looked in.
    return styles + setup.styleNames.front() + "/";
}

namespace {

// The set's style folder; nothing, said with the folder looked in, when no
// style is installed.
std::optional<std::string> templatesFolderOrSay(const SetBuildSetup& setup, std::string_view setMarkup,
                                                SetUser& user) {
    std::optional<std::string> folder = setTemplatesFolder(setup, setMarkup);
    if (!folder) tellText(user, setTexts::noGraphicStyle, stylesFolder(setup));
    return folder;
}

}  // namespace

bool refuseUnbuildableSet(const OpenSets& sets, const SetBuildSetup& setup, SetUser& user) {
    // No current set counts as refused, with nothing said.
    if (!sets.hasCurrentSet()) return true;
    const SetSlot& set = sets.slot(sets.currentSet);
    if (questionCount(set.questions) == 0) {
        tellText(user, setTexts::setWithoutQuestions);
        return true;
    }
    // Refused when no style folder is found; the author has already been told which folder was
    // looked in.
    return !templatesFolderOrSay(setup, set.setMarkup, user);
}

FillingRules builderFillingRules(const SetUser& user, bool web) {
    FillingRules rules;
    rules.fieldName = templateFieldName;
    rules.unnamedTest = unnamedTestName;
    rules.templateMissing = {setTexts::templateMissing, user.text(setTexts::templateMissing)};
    rules.templateTooNew = {setTexts::templateTooNew, user.text(setTexts::templateTooNew)};
    // A type no style has a template for is the set file's fault, not the style's.
    rules.unknownQuestionType = FillingMessage{setTexts::unknownQuestionType, user.text(setTexts::unknownQuestionType)};
    rules.questionName = [](int n, std::string_view entry) { return questionNodeCaption(n, entry); };
    // Only web builds are limited to webQuestionLimit questions, with that text for any question
    // past the limit.
    if (web) {
        rules.lastQuestion = webQuestionLimit;
        rules.pastLastQuestion = {setTexts::webQuestionLimit, user.text(setTexts::webQuestionLimit)};
    }
    // The gathering finds the templates' media from the style's folder, so
    // the filling leaves their paths as the templates give them.
    rules.templateMedia = false;
    return rules;
}

std::string buildQuestions(const OpenSets& sets, int question, bool web, const SetBuildSetup& setup, SetUser& user,
                           ExportState& state, ProgressReport* progress) {
    // Without a current set the result is empty; a missing style or a failed filling returns
    // templateFileProblem instead.
    if (!sets.hasCurrentSet()) return {};
    const SetSlot& set = sets.slot(sets.currentSet);
    const std::optional<std::string> templatesFolder = templatesFolderOrSay(setup, set.setMarkup, user);
    if (!templatesFolder) return templateFileProblem;
    const FillingRules rules = builderFillingRules(user, web);
    FillingRequest request;
    request.templatesFolder = *templatesFolder;
    request.setMarkup = set.setMarkup;
    request.entries = set.questions;
    // Question 0 also asks for the pre-test, and the number goes on as onlyQuestion whatever it
    // is.
    request.preTest = question == 0;
    request.onlyQuestion = question;
    const FilledTemplates filled =
        fillTemplates(request, rules, [&user](const std::string& key, const std::string& message) {
            user.tell(key, message);
        });
    if (!filled.ok) return templateFileProblem;
    GatherRequest gather;
    gather.baseFolder = request.templatesFolder;
    gather.programFolder = setup.programFolder;
    // Each filled piece is wrapped in mvQuestion tags: the pre-test alone in its own list, and the
    // questions one after another in the question list.
    if (request.preTest) gather.preTestList = "<mvQuestion>" + filled.preTest + "</mvQuestion>";
    for (const FilledQuestion& filledQuestion : filled.questions)
        gather.questionList += "<mvQuestion>" + filledQuestion.content + "</mvQuestion>";
    // The gathering looks in the style's folder and the program folder, and its result becomes the
    // build's result.
    return collectTestFiles(state, gather, progress);
}

std::string previewMarkup(std::string_view setMarkup) {
    // Marking, cheating and questionPreview are each set to 1 in turn, every call building on the
    // markup the one before returned.
    std::string markup = setTag(setMarkup, "allowMarking", "1");
    markup = setTag(markup, "allowCheating", "1");
    return setTag(markup, "questionPreview", "1");
}
