// The builds of the builder's window: Preview shows the question on the
// page in the player, Build writes a question bank, Create Web Pages a web
// test. Each fills the style's templates with the current set, hands the
// filled questions to the export core, tells the author the outcome and
// starts the player or offers the built test. A build keeps to the set it
// began with: a set handed over while one of its dialogs waits is opened
// once it has ended.
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#include "builder/Tessel.h"
#include "builder/setTexts.h"
#include "export/bank.h"
#include "export/pageWriter.h"
#include "platform/CommandScope.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Player.h"
#include "platform/PreviewServer.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "shared/buildNames.h"
#include "shared/progress.h"
#include "sharedui/languageApply.h"
#include "sharedui/progressWindow.h"

namespace {

constexpr int progressSteps = 100;
// Where the builds' progress stands between their steps.
constexpr int bankWritingPosition = 70;
constexpr int webFolderPosition = 20;
constexpr int testPagesPosition = 65;

// The folder of the preview bank in the user's cache folder, and its name.
constexpr const char* previewFolderName = "mvTessel";
constexpr const char* previewBankName = "singleq.mvb";

std::string key(int number) { return "s" + std::to_string(number); }

// Removes an earlier preview bank, never what a link points at and never a
// folder.
void removeOldFile(const std::string& path) {
    std::error_code error;
    const std::filesystem::path file(osPath(path));
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    if (std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status))
        std::filesystem::remove(file, error);
}

}  // namespace

SetBuildSetup TTessel::buildSetup() const { return {platform::programFolder(), styleNames}; }

ProgressReport& TTessel::buildProgress() {
    if (progressReport) return *progressReport;
    // The progress window both programs show, one for the builder's window.
    if (!progressWindow) progressWindow = new TProgress(this);
    return *progressWindow;
}

std::string TTessel::chooseOutputFile(const FileDialogTexts& dialog, const std::string& proposedName,
                                      const std::string& extension) {
    const QString chosen = platform::dialogs().saveFileName(this, dialog.title,
                                                            platform::fromStoredPath(sets.lastDir + proposedName),
                                                            dialog.qtFilter(), QString::fromStdString(extension.substr(1)));
    if (chosen.isEmpty() || !acceptStoredPath(chosen)) return {};
    const std::string path = platform::toStoredPath(chosen);
    // The dialog never asks: the name is asked about once its extension is
    // settled, so a file replaced is the file named.
    const std::string target = withExtension(path, extension);
    if (fileExists(target) && !askYesNo(key(setTexts::replaceFile), text(setTexts::replaceFile) + "\r\n" + target))
        return {};
    return target;
}

void TTessel::saveBeforeBuild(const std::string& output) {
    const bool asksName = sets.slot(sets.currentSet).setPath.empty();
    const std::string remembered = std::exchange(sets.lastDir, folderOfPath(output));
    // Saved under a name given now, the set's folder is remembered.
    if (saveSetOnShow() != SaveStatus::saved || !asksName) sets.lastDir = remembered;
}

void TTessel::tellBuildFailure(const BuildResult& result, int generalText) {
    const BuildMessage message = buildFailureMessage(result, generalText, builderExportTexts);
    tell(key(message.number), text(message.number) + message.detail);
}

void TTessel::PreviewQuestion() {
    const platform::CommandScope underWay;
    if (!sets.hasCurrentSet() || sets.currentQuestion < 1) return;
    // Nothing is built for a player that is not there.
    if (!platform::findPlayer().found()) {
        tellText(*this, setTexts::noPlayerForPreview);
        return;
    }
    // A folder of the user's own: a shared one could be taken over by
    // another user or redirected through a link.
    const std::string folder = platform::userCacheFolder(previewFolderName);
    if (folder.empty()) {
        tellText(*this, setTexts::previewFolderMissing);
        return;
    }
    const std::string bank = folder + previewBankName;
    removeOldFile(bank);
    ExportState state;
    if (buildQuestions(sets, sets.currentQuestion, false, buildSetup(), *this, state, nullptr) != "0") {
        tellText(*this, setTexts::fillingFailed);
        return;
    }
    const std::string& markup = sets.slot(sets.currentSet).setMarkup;
    const BuildResult written = writeBankFile(state, bank, previewMarkup(markup), text(setTexts::packingMedia),
                                              text(setTexts::writingBank), nullptr);
    if (!written.ok) {
        tellBuildFailure(written, setTexts::bankNotWritten);
        return;
    }
    platform::offerBankToPlayer(bank, playerSteps(setTexts::noPlayerForPreview));
}

void TTessel::BuildButtonClick() {
    const platform::CommandScope underWay;
    if (!sets.hasCurrentSet()) return;
    // Nothing to build: no name is asked for and nothing is written.
    if (refuseUnbuildableSet(sets, buildSetup(), *this)) return;
    const int slot = sets.currentSet;
    const std::string bank = chooseOutputFile(*SaveBankDialog, suggestedBankName(sets.slot(slot).setPath), ".mvb");
    if (bank.empty()) return;
    // A set never saved asks for its name; cancelled, the set in memory is built.
    saveBeforeBuild(bank);
    TrackedProgress progress(buildProgress());
    progress.begin(text(setTexts::bankCaption), progressSteps);
    progress.setText(text(setTexts::fillingBank));
    ExportState state;
    const std::string gathered = buildQuestions(sets, 0, false, buildSetup(), *this, state, &progress);
    if (gathered == templateFileProblem) {
        progress.end();
        tellText(*this, setTexts::fillingFailed);
        return;
    }
    if (gathered.rfind("mf", 0) == 0) {
        const platform::Answer answer = showMessage(key(setTexts::bankFilesMissing), [this, &gathered] {
            return platform::dialogs().askYesCancel(
                this, platform::fromCp1252(missingFilesWarning(text(setTexts::bankFilesMissing), gathered)));
        });
        if (answer != platform::Answer::yes) {
            progress.end();
            return;
        }
    }
    progress.setText(text(setTexts::creatingBank));
    progress.moveTo(bankWritingPosition);
    const BuildResult written = writeBankFile(state, bank, sets.slot(slot).setMarkup, text(setTexts::packingMedia),
                                              text(setTexts::writingBank), &progress);
    // The bank writer has closed the progress window.
    if (!written.ok) {
        tellBuildFailure(written, setTexts::bankNotWritten);
        return;
    }
    sets.lastDir = folderOfPath(bank);
    // The bank stays written.
    platform::PlayerSteps steps = playerSteps(setTexts::bankWithoutPlayer);
    steps.askToOpen = [this] {
        return askYesNo(key(setTexts::openBankInPlayer), text(setTexts::openBankInPlayer));
    };
    platform::offerBankToPlayer(bank, steps);
}

platform::PlayerSteps TTessel::playerSteps(int noPlayerText) {
    platform::PlayerSteps steps;
    steps.noPlayer = [this, noPlayerText] { tellText(*this, noPlayerText); };
    steps.handOffNotWritten = [this](const std::string& handOff) {
        tellText(*this, setTexts::fileNotWritten, handOff);
    };
    steps.notStarted = steps.noPlayer;
    return steps;
}

void TTessel::CreateWebPagesCall() {
    const platform::CommandScope underWay;
    if (!sets.hasCurrentSet()) return;
    // Nothing to build: no name is asked for and nothing is written.
    if (refuseUnbuildableSet(sets, buildSetup(), *this)) return;
    const int slot = sets.currentSet;
    const std::string startPage =
        chooseOutputFile(*SaveWebDialog, suggestedWebTestName(sets.slot(slot).setPath), ".htm");
    if (startPage.empty()) return;
    saveBeforeBuild(startPage);
    TrackedProgress progress(buildProgress());
    progress.begin(text(setTexts::webCaption), progressSteps);
    progress.setText(text(setTexts::fillingWeb));
    ExportState state;
    // Missing media files are left out of a web test without a question.
    if (buildQuestions(sets, 0, true, buildSetup(), *this, state, &progress) == templateFileProblem) {
        progress.end();
        return;
    }
    progress.setText(text(setTexts::preparingWebFolder));
    progress.moveTo(webFolderPosition);

    const SetSlot& set = sets.slot(slot);
    const auto texts = [this](int first, int count) {
        std::vector<std::string> out;
        for (int n = first; n < first + count; ++n) out.push_back(text(n));
        return out;
    };
    WebBuildRequest request;
    request.startPagePath = startPage;
    request.testName = builtTestName(set.setMarkup, set.setPath);
    request.listMarkup = set.setMarkup;
    request.programFolder = platform::programFolder();
    // The language's own buttons, when its Buttons folder has them.
    request.styleFolder = currentLanguage;
    request.copyLabel = text(setTexts::copyingMedia);
    request.startPagesLabel = text(setTexts::writingStartPages);
    const std::vector<std::string> start = texts(setTexts::startPageFirst, 4);
    request.startTexts = {start[0], start[1], start[2], start[3], text(setTexts::screenTooSmall),
                          text(setTexts::openedFromDisk)};
    request.textsA = texts(setTexts::pageTextFirst, 17);
    request.textsB = texts(setTexts::dayNameFirst, 7);
    for (const std::string& month : texts(setTexts::monthNameFirst, 12)) request.textsB.push_back(month);
    const PageWriter writer = [this, &progress](const WebPageContext& context) {
        progress.setText(text(setTexts::writingTestPages));
        progress.moveTo(testPagesPosition);
        return webPageWriter ? webPageWriter(context) : writeWebTestPages(context);
    };
    std::mt19937 random{std::random_device{}()};
    // The web build closes the progress window when it ends, built or not.
    const BuildResult built = buildWebTest(state, request, &progress, writer, random);
    if (!built.ok) {
        tellBuildFailure(built, setTexts::webNotBuilt);
        return;
    }
    sets.lastDir = folderOfPath(startPage);
    platform::WebTestSteps steps;
    steps.noServer = [this, &startPage] {
        tellText(*this, setTexts::noPreviewServer, startPage);
    };
    steps.askToOpen = [this](const QString& address) {
        return askYesNo(key(setTexts::openWebTest), text(setTexts::openWebTest) + "\r\n\r\n" +
                                                        text(setTexts::webTestAddress) + "\r\n" +
                                                        platform::toCp1252(address));
    };
    steps.noBrowser = [this](const QString& address) {
        tell(key(setTexts::noBrowser), text(setTexts::noBrowser) + "\r\n\r\n" + platform::toCp1252(address));
    };
    platform::offerBuiltWebTest(platform::fromStoredPath(startPage),
                                platform::fromStoredPath(resourceFolderName(startPage)), steps);
}
