// The start-up sequence of the editor. Each step that can end the program
// ends it there: nothing after it is shown, opened or written.
#include "startUp.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "ChildWin.h"
#include "aboutWindow.h"
#include "applicationHint.h"
#include "helpViewer.h"
#include "Main.h"
#include "historyWin.h"
#include "inspect.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "startUpRules.h"
#include "sharedui/windowPlace.h"

namespace {

constexpr int textFileTypeMissing = 60;
constexpr int textTutorialTitle = 61;
constexpr int textNoButtonsFolder = 63;
constexpr int textNoTemplatesFolder = 64;
constexpr int textScreenTooSmall = 69;

// The example a first run opens.
const char* const welcomeQuestion = "Examples/Welcome.mvq";

bool programFolderHas(const char* name) {
    return QFileInfo(platform::fromStoredPath(platform::programFolder() + name)).isDir();
}

}  // namespace

bool questionFileTypeRegistered() { return fileKindRegistered(questionFileKind); }

std::optional<int> TMainForm::startCall(const CommandLine& commandLine, const StartUpEnvironment& environment) {
    if (startedUp) return std::nullopt;
    startedUp = true;
    initScrambler();
    findLanguageFiles();
    // The splash speaks the chosen language, so it comes once the texts are read.
    showSplash();
    flashAvailable = false;  // there is no Flash player on this platform
    if (languageNames.empty()) {
        closeSplash();
        return 1;
    }
    tutorialTitle = uiText(textTutorialTitle);
    if (!checkProgramFolders()) return 1;
    if (!checkScreen(environment)) return 0;

    if (const QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->availableGeometry().size());
    showMaximized();
    propertyWindow->show();

    // What start-up writes reaches the settings file in one write, once the
    // windows and documents are up, rather than one wait for the disk each.
    std::optional<platform::SettingsStore::Batch> settingsBatch(std::in_place, *store);
    readRecentFiles();
    const bool previousLaunches = store->readBool("previousLaunches", false);
    store->writeBool("previousLaunches", true);
    questionList->resetDefaultListMarkup();
    questionList->applyLanguageTexts();
    questionList->reopenLastLists(store->readString("lastTestFiles", ""));
    const std::string lastQFiles = store->readString("lastQFiles", "");
    readSettings();
    questionList->restoreInspector(store->readBool("ShowTestInspector", false), store->readString("TestPosition", ""));
    int left = 0, top = 0;
    if (parseWindowPosition(store->readString("InspectorPosition", ""), left, top)) placeWindow(propertyWindow, {left, top});

    if (commandLine.plain) {
        reopenQuestionFiles(lastQFiles);
        if (!previousLaunches)
            openQuestionFile(platform::programFolder() + welcomeQuestion, false);
        else if (MDIChildCount() == 0)
            // No made-up name: it could be a real file in the working folder.
            openBlankQuestion();
    } else {
        // Nothing the document asks (a message, the print dialog) waits
        // behind the splash.
        closeSplash();
        carryOutDocument(commandLine.verb, commandLine.document, false);
        // A print start ends once it has printed.
        if (commandLine.verb == printVerb) {
            closeSplash();
            keepStoredSession = true;
            if (close()) return 0;
            // A document a later start handed over meanwhile keeps the
            // editor running, as an ordinary start, to carry it out.
            keepStoredSession = false;
        }
    }

    // Once every window of the start is made, so that all of them take the times.
    installApplicationHints(this);
    historyWindow->initGrid();
    propertyWindow->applyLanguageTexts();
    settingsBatch.reset();
    // What later starts handed over meanwhile is carried out now.
    handOffs.startUpDone();
    closeSplash();
    checkFileType(environment);
    return std::nullopt;
}

bool TMainForm::checkProgramFolders() {
    for (const auto& [folder, text] : {std::pair{"Buttons", textNoButtonsFolder}, {"Templates", textNoTemplatesFolder}}) {
        if (programFolderHas(folder)) continue;
        closeSplash();
        platform::dialogs().warning(this, platform::fromCp1252(uiText(text)));
        return false;
    }
    return true;
}

bool TMainForm::checkScreen(const StartUpEnvironment& environment) {
    const QSize screen = screenSize(environment);
    if (!screenTooSmall(screen.width(), screen.height())) return true;
    audioWarning("s" + std::to_string(textScreenTooSmall));
    switch (platform::dialogs().askYesNoCancel(this, platform::fromCp1252(uiText(textScreenTooSmall)))) {
        case platform::Answer::cancel:
            closeSplash();
            return false;
        case platform::Answer::yes:
            showHelpTopic("F30ScreenSize.htm");
            return true;
        case platform::Answer::no:
            return true;
    }
    return true;
}

void TMainForm::reopenQuestionFiles(const std::string& stored) {
    for (const std::string& path : lastQuestionFiles(stored))
        if (fileExists(path)) openQuestionFile(path, false);
}

void TMainForm::checkFileType(const StartUpEnvironment& environment) {
    if (!store->readBool("registryWarningNeeded", true)) return;
    if (!fileKindRegistered(environment, questionFileKind)) {
        audioWarning("s" + std::to_string(textFileTypeMissing));
        if (platform::dialogs().askYesNo(this, platform::fromCp1252(uiText(textFileTypeMissing))) ==
            platform::Answer::yes)
            showHelpTopic("F03Installation.htm");
    }
    // Asked once, whatever the answer.
    store->writeBool("registryWarningNeeded", false);
}
