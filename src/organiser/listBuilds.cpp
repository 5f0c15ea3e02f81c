#include "organiser/listBuilds.h"

#include <QFileInfo>
#include <QPushButton>

#include <algorithm>
#include <optional>
#include <random>

#include "sharedui/languageApply.h"
#include "export/buildMessages.h"
#include "export/pageWriter.h"
#include "organiser/mvTestInspector.h"
#include "organiser/organiserHost.h"
#include "platform/CommandScope.h"
#include "platform/DateNames.h"
#include "platform/PreviewServer.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Player.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "shared/progress.h"

namespace {

// Language texts of the builds.
constexpr int textListNeverSaved = 323;
constexpr int textWebFilesMissing = 326;
constexpr int textWebNewerQuestions = 327;
constexpr int textWebNewerLeftOut = 328;
constexpr int textWebInterfaceFirst = 329;   // 17 texts of the test pages
constexpr int textWebDayAndMonthFirst = 346; // 19 day and month names
constexpr int textWebBuilt = 365;
constexpr int textBankFilesMissing = 366;
constexpr int textBankNewerQuestions = 367;
constexpr int textBankNewerLeftOut = 368;
constexpr int textBankNotBuilt = 369;
constexpr int textNoPlayer = 370;
constexpr int textOpenInPlayer = 371;
constexpr int textBankPacking = 372;
constexpr int textBankWriting = 373;
constexpr int textGathering = 388;
constexpr int textWebCaption = 389;
constexpr int textWebNotBuilt = 390;
constexpr int textWebTooMany = 391;
constexpr int textWebCopying = 392;
constexpr int textStartPageFirst = 393;  // 5 texts of the start page
constexpr int textStartPageFromDisk = 258;
constexpr int textWebAddress = 263;
constexpr int textNoBrowser = 264;
constexpr int textNoPreviewServer = 265;
constexpr int textUnsavedQuestions = 398;
constexpr int textBankCaption = 399;

// The bar moves one step for each of this many first references.
constexpr int referenceSteps = 70;
constexpr int progressTotal = 100;

std::function<BuildTime()>& clockInUse() {
    static std::function<BuildTime()> clock;
    return clock;
}

std::vector<std::string> texts(const TTest& test, int first, int count) {
    std::vector<std::string> out;
    for (int n = first; n < first + count; ++n) out.push_back(test.text(n));
    return out;
}

FileDialogTexts* saveDialogTexts(TTest& test, bool web) {
    return test.findChild<FileDialogTexts*>(web ? "SaveWebDialog" : "SaveBankDialog", Qt::FindDirectChildrenOnly);
}

// The steps both builds take first: save the list, ask for the output file,
// settle the unsaved question windows, show the progress window. The chosen
// output name, or none when the build does not start.
std::optional<std::string> startBuild(TTest& test, bool web) {
    const int slot = test.lists.current;
    if (!test.lists.valid(slot)) return std::nullopt;
    if (test.lists.table[static_cast<size_t>(slot)].path.empty()) test.tell(textListNeverSaved);
    if (!test.saveList(slot)) return std::nullopt;
    const std::string& listPath = test.lists.table[static_cast<size_t>(slot)].path;
    const std::string suggestion = web ? suggestedWebTestName(listPath) : suggestedBankName(listPath);
    const std::string folder = test.editor.lastQuestionFolder();
    FileDialogTexts* dialog = saveDialogTexts(test, web);
    const QString chosen = platform::dialogs().saveFileName(&test, dialog->title, platform::fromStoredPath(folder + suggestion),
                                                            dialog->qtFilter(), web ? "htm" : "mvb");
    if (chosen.isEmpty()) return std::nullopt;
    if (!test.editor.acceptStoredPath(chosen, nullptr)) return std::nullopt;
    const std::string path = platform::toStoredPath(chosen);
    test.editor.setLastQuestionFolder(folderOfPath(path));
    if (!test.mayReplace(withExtension(path, web ? ".htm" : ".mvb"))) return std::nullopt;
    if (!checkUnsavedQuestions(test)) return std::nullopt;
    ProgressReport& progress = test.editor.progressWindow();
    progress.begin(test.text(web ? textWebCaption : textBankCaption), progressTotal);
    progress.setText(test.text(textGathering));
    return path;
}

std::string canonicalPath(const std::string& path) {
    const QString canonical = QFileInfo(platform::fromStoredPath(path)).canonicalFilePath();
    return canonical.isEmpty() ? path : platform::toStoredPath(canonical);
}

void stepPerReference(ProgressReport& progress, size_t references) {
    for (size_t i = 0; i < references && i < static_cast<size_t>(referenceSteps); ++i) progress.step();
}

// What the author is asked when gathering found missing files or newer
// questions; false stops the build.
GatherCheck gatherCheck(TTest& test, int missingText, int newerText, int newerLeftOutText) {
    return [&test, missingText, newerText, newerLeftOutText](const std::string& result) {
        const std::string list = result.size() > 2 ? result.substr(2) : std::string();
        // A warning with Yes (build without them) and Cancel.
        if (result.rfind("mf", 0) == 0)
            return test.ask(missingText, missingFilesWarning(test.text(missingText), result),
                            &platform::Dialogs::askYesCancel) == platform::Answer::yes;
        if (result.rfind("vf", 0) == 0)
            test.tell(newerText, "\r\n\r\n" + list + "\r\n" + test.text(newerLeftOutText));
        return true;
    };
}

// A problem the author has to act on, in a warning box.
void warn(TTest& test, int textNumber, const std::string& extra) {
    test.editor.audioWarning("s" + std::to_string(textNumber));
    platform::dialogs().warning(&test, platform::fromCp1252(test.text(textNumber) + extra));
}

// The test's address changes with each run of the editor, so it is shown
// with the question, where it can be copied into any browser, also when the
// desktop's browser does not start or the author says No.
void offerBuiltWebTest(TTest& test, const std::string& startPage) {
    platform::WebTestSteps steps;
    steps.noServer = [&test, &startPage] { warn(test, textNoPreviewServer, "\r\n" + startPage); };
    steps.askToOpen = [&test](const QString& address) {
        return test.confirm(textWebBuilt, test.text(textWebBuilt) + "\r\n\r\n" + test.text(textWebAddress) + "\r\n" +
                                              platform::toCp1252(address));
    };
    steps.noBrowser = [&test](const QString& address) {
        warn(test, textNoBrowser, "\r\n\r\n" + platform::toCp1252(address));
    };
    platform::offerBuiltWebTest(platform::fromStoredPath(startPage),
                                platform::fromStoredPath(resourceFolderName(startPage)), steps);
}

// A build that did not finish says why; never that it succeeded.
void reportFailure(TTest& test, const BuildResult& result, int generalText) {
    const BuildMessage message = buildFailureMessage(result, generalText);
    test.tell(message.number, message.detail);
}

void startPlayer(TTest& test, const std::string& bankPath) {
    platform::PlayerSteps steps;
    // The bank stays written.
    steps.noPlayer = [&test] { test.tell(textNoPlayer); };
    steps.askToOpen = [&test] { return test.confirm(textOpenInPlayer, test.text(textOpenInPlayer)); };
    steps.handOffNotWritten = [&test](const std::string& handOff) {
        test.tell(exportMessages::writeFailed, "\r\n" + handOff);
    };
    steps.notStarted = [&test] { test.tell(textNoPlayer); };
    platform::offerBankToPlayer(bankPath, steps);
}

}  // namespace

void setBuildClock(std::function<BuildTime()> clock) { clockInUse() = std::move(clock); }

void wireListBuilds(TTest& test) {
    new FileDialogTexts(&test, "SaveWebDialog", "Create Web Pages", "Web pages|*.htm");
    new FileDialogTexts(&test, "SaveBankDialog", "Build Question Bank", "Question banks|*.mvb");
    QObject::connect(test.CreateWebPagesButton, &QPushButton::clicked, &test, [&test] { CreateWebPages(test); });
    QObject::connect(test.BuildButton, &QPushButton::clicked, &test, [&test] { CreateBank(test); });
}

bool checkUnsavedQuestions(TTest& test) {
    if (!test.lists.valid(test.lists.current)) return false;
    // Two spellings of one file's path name the same question.
    std::vector<TestReference> references = buildReferences(test.lists.table[static_cast<size_t>(test.lists.current)].refs);
    for (TestReference& reference : references) reference.questionPath = canonicalPath(reference.questionPath);
    test.editor.storePendingQuestionEdits();
    std::vector<QuestionWindowState> states = test.editor.openQuestionWindows();
    for (QuestionWindowState& state : states) state.path = canonicalPath(state.path);
    const std::vector<int> noted = unsavedQuestionWindows(references, states);
    if (noted.empty()) return true;
    const platform::Answer answer = test.ask(textUnsavedQuestions,
                                             test.text(textUnsavedQuestions) + unsavedWindowNames(states, noted),
                                             &platform::Dialogs::askYesNoCancel);
    if (answer == platform::Answer::cancel) return false;
    if (answer == platform::Answer::no) return true;
    const size_t count = std::min(noted.size(), static_cast<size_t>(maxSavedQuestionWindows));
    // A failed save has told the author; the build must not use the old file silently.
    return test.editor.saveQuestionWindows({noted.begin(), noted.begin() + static_cast<std::ptrdiff_t>(count)});
}

void CreateWebPages(TTest& test) {
    // The list the build began with is the one built, whatever is handed over meanwhile.
    const platform::CommandScope underWay;
    const std::optional<std::string> chosen = startBuild(test, true);
    if (!chosen) return;
    const ListSlot& list = test.lists.table[static_cast<size_t>(test.lists.current)];
    const std::string startPage = withExtension(*chosen, ".htm");
    ProgressReport& progress = test.editor.progressWindow();
    std::vector<TestReference> references = buildReferences(list.refs);
    if (references.size() > static_cast<size_t>(maxWebReferences)) {
        test.tell(textWebTooMany);
        references.resize(static_cast<size_t>(maxWebReferences));
    }
    stepPerReference(progress, references.size());

    WebBuildRequest request;
    request.startPagePath = startPage;
    request.testName = listTestName(list.markup, list.path);
    request.listMarkup = list.markup;
    request.programFolder = platform::programFolder();
    request.copyLabel = test.text(textWebCopying);
    const std::vector<std::string> start = texts(test, textStartPageFirst, 5);
    request.startTexts = {start[0], start[1], start[2], start[3], start[4], test.text(textStartPageFromDisk)};
    request.textsA = texts(test, textWebInterfaceFirst, 17);
    request.textsB = texts(test, textWebDayAndMonthFirst, 19);
    std::mt19937 random{std::random_device{}()};
    const BuildOutcome outcome =
        buildWebTestFromList(references, request, &progress,
                             gatherCheck(test, textWebFilesMissing, textWebNewerQuestions, textWebNewerLeftOut),
                             writeWebTestPages, random);
    progress.end();
    if (outcome.stoppedByAuthor) return;
    if (!outcome.result.ok) {
        reportFailure(test, outcome.result, textWebNotBuilt);
        return;
    }
    offerBuiltWebTest(test, startPage);
}

void CreateBank(TTest& test) {
    const platform::CommandScope underWay;
    const std::optional<std::string> chosen = startBuild(test, false);
    if (!chosen) return;
    ListSlot& list = test.lists.table[static_cast<size_t>(test.lists.current)];
    const std::string bankPath = withExtension(*chosen, ".mvb");
    ProgressReport& progress = test.editor.progressWindow();

    // The dates reach the list file with its next save; they are no change of the author's.
    const BuildTime now = clockInUse() ? clockInUse()() : localBuildTime();
    list.markup = setTag(list.markup, "creationdate", creationDateStamp(now));
    list.markup = setTag(list.markup, "creationDisplayDate", creationDisplayDate(now, platform::localDateNames()));

    // The categories go into the gathered questions in memory: no question file is written.
    const std::vector<TestReference> references = buildReferences(list.refs);
    stepPerReference(progress, references.size());
    const BankBuildRequest request{list.markup, bankPath, platform::programFolder(), test.text(textBankPacking),
                                   test.text(textBankWriting)};
    const BuildOutcome outcome = buildBankFromList(
        references, request, &progress, gatherCheck(test, textBankFilesMissing, textBankNewerQuestions, textBankNewerLeftOut));
    progress.end();
    if (outcome.stoppedByAuthor) return;
    if (!outcome.result.ok) {
        reportFailure(test, outcome.result, textBankNotBuilt);
        return;
    }
    startPlayer(test, bankPath);
}
