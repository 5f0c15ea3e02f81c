// The builder's start-up, the sets later starts hand over and the close:
// the language, the splash, the folder and screen checks, the settings and
// the recent sets, the graphic styles, the sets of the last run or of the
// command line, the first launch's help page and the file-type question;
// and, when the builder closes, the question for every modified set before
// the open sets are stored.
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTreeWidgetItem>

#include "builder/Tessel.h"
#include "builder/setTexts.h"
#include "builder/shellTexts.h"
#include "builder/tesselStart.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "shared/programStart.h"
#include "sharedui/aboutWindow.h"
#include "sharedui/helpViewer.h"
#include "sharedui/startUpEnvironment.h"
#include "sharedui/windowPlace.h"

namespace {

// The file kind the desktop files install for sets.
constexpr FileKind setFileKind{"application/x-morvane-set", "set.mvs"};

bool programFolderHas(const char* name) {
    return QFileInfo(platform::fromStoredPath(platform::programFolder() + name)).isDir();
}

}  // namespace

std::optional<int> TTessel::startCall(const CommandLine& commandLine, const StartUpEnvironment& environment) {
    if (startedUp) return std::nullopt;
    startedUp = true;
    if (!findLanguageFiles()) return 1;
    // The splash speaks the chosen language, so it comes once the texts are read.
    AboutBox->AboutVersion->setText(platform::fromCp1252(text(shellTexts::version)));
    AboutBox->Credits->setText(platform::fromCp1252(text(shellTexts::credits)));
    AboutBox->showAsSplash();
    tutorialTitle = text(shellTexts::tutorialTitle);
    if (!checkProgramFolders() || !checkScreen(environment)) {
        endSplash();
        return 1;
    }
    showCentred();

    readStoredOptions();
    const bool firstLaunch = store->readBool("firstLaunch", true);
    store->writeBool("firstLaunch", false);
    const std::string lastFiles = store->readString(openSetsValueName, "");
    const std::string storedDir = store->readString("lastDir", "");
    if (!storedDir.empty() && QFileInfo(platform::fromStoredPath(storedDir)).isDir())
        sets.lastDir = storedDir.back() == '/' ? storedDir : storedDir + "/";
    const bool fileTypeQuestion = store->readBool("registryWarningNeeded", true);
    loadGraphicStyles();
    // Sets can still be edited; the author learns now why no test can be built.
    if (styleNames.empty()) tellText(*this, setTexts::noGraphicStyle, stylesFolder(buildSetup()));

    showSetsToShow(commandLine, lastFiles);
    if (!programFolderHas("TLSounds"))
        for (QAction* item : {AudioMessages, PlayLastAudioMessage}) item->setEnabled(false);
    installApplicationHandlers();
    // The first set is the one on show, whichever the others are; with no
    // set at all, none is current and the set commands wait for one.
    sets.currentSet = sets.inUse(0) ? 0 : -1;
    sets.currentQuestion = -1;
    showCurrent();

    // What later starts handed over meanwhile is carried out now.
    handOffs.startUpDone();
    endSplash();
    if (firstLaunch) showFirstLaunchHelp();
    if (fileTypeQuestion) checkFileType(environment);
    // The page a first-time author is meant to read is not left behind the
    // window, nor behind the window the file-type question gave the focus to.
    bringHelpViewerForward();
    return std::nullopt;
}

void TTessel::showCentred() {
    show();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        placeWindowOver(this, screen->availableGeometry());
}

void TTessel::endSplash() {
    if (AboutBox->isSplash()) AboutBox->endSplash();
}

void TTessel::startUpWarning(int textNumber) {
    endSplash();
    playAudioKey("s" + std::to_string(textNumber));
}

bool TTessel::checkProgramFolders() {
    for (const auto& [folder, number] :
         {std::pair{"Buttons", shellTexts::noButtonsFolder}, {"TesselTemplates", shellTexts::noStylesFolder}}) {
        if (programFolderHas(folder)) continue;
        startUpWarning(number);
        platform::dialogs().message(this, platform::fromCp1252(text(number)));
        return false;
    }
    return true;
}

bool TTessel::checkScreen(const StartUpEnvironment& environment) {
    const QSize screen = screenSize(environment);
    if (!screenTooSmall(screen.width(), screen.height())) return true;
    startUpWarning(shellTexts::screenTooSmall);
    switch (platform::dialogs().askYesNoCancel(this, platform::fromCp1252(text(shellTexts::screenTooSmall)))) {
        case platform::Answer::cancel:
            return false;
        case platform::Answer::yes:
            if (!showHelpTopic("F30ScreenSize.htm")) {
                playAudioKey("s" + std::to_string(shellTexts::noHelp));
                platform::dialogs().message(this, platform::fromCp1252(text(shellTexts::noHelp)));
            }
            return true;
        case platform::Answer::no:
            return true;
    }
    return true;
}

void TTessel::showSetsToShow(const CommandLine& commandLine, const std::string& lastFiles) {
    if (!commandLine.plain) {
        // Any other verb or kind of file shows no set at all.
        if (opensSet(commandLine.verb, commandLine.document)) openNamedSet(commandLine.document);
        return;
    }
    const LastSets last = reopenLastSets(sets, lastFiles, *this);
    addMissingSetNodes();
    for (const ReopenedSet& set : last.shown)
        if (QTreeWidgetItem* root = rootNode(set.slot)) root->setExpanded(set.expanded);
    // A set file that was there, even one that could not be opened, was the
    // author's work: no new set takes its place.
    if (!last.fileFound) newSet();
}

void TTessel::openNamedSet(const std::string& document) {
    const QString name = QString::fromUtf8(document);
    if (!acceptStoredPath(name)) return;
    const OpenResult result = sets.openSetFile(platform::toStoredPath(name), *this);
    if (result.status == OpenStatus::opened) addMissingSetNodes();
    // The set handed over, or the one still current when there was no room
    // for it, shows expanded and selected; after a newer version none does.
    if (QTreeWidgetItem* root = rootNode(sets.currentSet)) root->setExpanded(true);
    showCurrent();
}

void TTessel::showFirstLaunchHelp() {
    if (!helpAvailable()) return;
    showHelpTopic(fileExists(tutorialProgramPath()) ? "S09Start.htm" : "S08Start.htm");
}

void TTessel::checkFileType(const StartUpEnvironment& environment) {
    if (!fileKindRegistered(environment, setFileKind)) {
        startUpWarning(shellTexts::fileTypeMissing);
        if (platform::dialogs().askYesNo(this, platform::fromCp1252(text(shellTexts::fileTypeMissing))) ==
                platform::Answer::yes &&
            !showHelpTopic("F03Installation.htm")) {
            playAudioKey("s" + std::to_string(shellTexts::noHelp));
            platform::dialogs().message(this, platform::fromCp1252(text(shellTexts::noHelp)));
        }
    }
    // Asked once, whatever the answer, in the one place it is read from.
    store->writeBool("registryWarningNeeded", false);
}

// ---------------------------------------------------------------------------
// Later starts

void TTessel::receiveHandOff(const QByteArray& message) { handOffs.receive(message); }

QString TTessel::handOffHeading() const { return platform::fromCp1252(text(shellTexts::handOffRefusals)); }

// ---------------------------------------------------------------------------
// Closing

void TTessel::closeEvent(QCloseEvent* event) {
    const RecentSets before = sets.recentFiles;
    bool goOn = true;
    {
        // A set given its first name here is no edit of the author's.
        BusyFlag busy(loading);
        for (int slot = 0; slot < setSlotCount && goOn; ++slot) goOn = sets.askSaveSet(slot, *this);
    }
    // A set saved on the way has its name and its place in the recent sets,
    // and the details page shows it, whichever way the query ends.
    showSavedNames(before);
    if (!goOn) {
        // The builder stays as it was, and so does what it stored.
        event->ignore();
        return;
    }
    // A set a later start handed over meanwhile was told it arrived: the
    // builder stays and opens it.
    if (!handOffs.letClose()) {
        event->ignore();
        return;
    }
    // Stored only now, with the names the sets were given while asked.
    {
        const platform::SettingsStore::Batch batch(*store);
        store->writeString(openSetsValueName, lastSetsRecord(sets, [this](int slot) {
                               const QTreeWidgetItem* root = rootNode(slot);
                               return root && root->isExpanded();
                           }));
        store->writeString("lastDir", sets.lastDir);
    }
    closeHelpViewer();
    closeTutorial();
    event->accept();
}
