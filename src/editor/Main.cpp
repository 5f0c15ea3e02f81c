/*
 * Acts as the editor's main window. It builds the shared property, History and image-chooser
 * windows, reads stored options and recent files, loads the chosen language file onto every
 * component that can take its lines, and hosts each question window in its own frame in the MDI
 * area. Toolbar buttons and shared actions act on whichever question window is active when they
 * fire. When a question window becomes active, its menus take the place of the matching main menus
 * and its Ctrl keys are shared with the tool windows. Closing runs in a fixed order: the list
 * organiser, then every question window, then documents handed over by a later start; only after
 * all of these agree are the frames closed and the session written. The global window pointers
 * below are set while the main window is built and cleared when it is destroyed.
 */
#include "Main.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "ChildWin.h"
#include "fileMessages.h"
#include "advancedOptions.h"
#include "buttonImageChooser.h"
#include "historyWin.h"
#include "applicationHint.h"
#include "inspect.h"
#include "shellWindows.h"
#include "startUpRules.h"
#include "helpViewer.h"
#include "languageApply.h"
#include "programIdentity.h"
#include "progressWindow.h"
#include "toolWindowTexts.h"
#include "organiser/listBuildRules.h"
#include "sharedui/languageMenu.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/QtMediaDevice.h"
#include "platform/SettingsStore.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "shared/recentEntries.h"
#include "shared/Sound.h"
#include "sharedui/windowPlace.h"

// Filled in by the TMainForm constructor and reset to null by its destructor. Free functions such
// as adoptToolWindow and toolWindowText reach the single main window through MainForm and return
// early or empty while it is null.
TMainForm* MainForm = nullptr;
TInspector* Inspector = nullptr;
THistory* History = nullptr;
TOKBottomDlg* OKBottomDlg = nullptr;

namespace {

// The organisation and application names under which SettingsStore keeps every option, recent file
// and window position of the editor.
const QString settingsOrganisation = QString::fromLatin1(editorSettingsOrganisation);
const QString settingsApplication = QString::fromLatin1(editorSettingsApplication);
// The settings group that holds the recent-file slots, stored as lastQFile<n> for questions and
// lastQList<n> for lists.
const std::string_view recentFilesKey = "RecentFiles";
// The editor's audio keys ("s3", "lock1", "Hint2") have two characters or more.
constexpr std::size_t minimumAudioKeyLength = 2;

// Shown when the program cannot run at all, so it cannot come from a language file.
const char* const noLanguageMessage =
    "At least one language file needs to be available in the folder called EdLang. "
    "None can be found. This application will now exit.";

// Numbers of texts in uiTexts. Each message also plays the audio key made of "s" and the same
// number, so text 74 pairs with "s74".
constexpr int textRecentFileMissing = 74;
constexpr int textNameNotStorable = 404;
constexpr int textFileUnreadable = 407;
constexpr int textFileMissing = 267;

// A question window's frame in the main window. A question window that
// closes itself (its Close command, a file it refuses) takes its frame with
// it, so that no empty frame stays behind; the window still decides alone
// whether it may close.
class QuestionFrame final : public QMdiSubWindow {
public:
    // With WA_DeleteOnClose, closing the frame frees the frame together with the question widget
    // it holds. The eventFilter below watches the question widget's own events through the frame.
    explicit QuestionFrame(QWidget* question) {
        setAttribute(Qt::WA_DeleteOnClose);
        // A fixed border with the system menu and the minimise button.
        setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        setWidget(question);
    }

protected:
    // A Close sent to the question widget itself, such as its Close command or a refused file, is
    // handed straight to the widget so that TMDIChild alone decides. If the widget accepts, the
    // frame closes as well, so no empty frame is left. Returning true keeps QMdiSubWindow from
    // handling that Close a second time.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == widget() && event->type() == QEvent::Close && !closingFrame) {
            object->event(event);
            if (event->isAccepted()) close();
            return true;
        }
        return QMdiSubWindow::eventFilter(object, event);
    }
    // closingFrame is set while the frame's own close runs. The Close the frame passes on to its
    // widget then takes QMdiSubWindow's usual path instead of re-entering eventFilter and calling
    // close() again.
    void closeEvent(QCloseEvent* event) override {
        closingFrame = true;
        QMdiSubWindow::closeEvent(event);
        closingFrame = false;
    }

private:
    bool closingFrame = false;
};

// Writes the window's top-left corner as "<x>x<y>", for example "120x80". This is the form in
// which HistoryPosition and InspectorPosition are stored and then read back with
// parseWindowPosition.
std::string positionText(const QWidget* window) {
    return std::to_string(window->x()) + "x" + std::to_string(window->y());
}

// Compares canonical paths, so two spellings of one file, such as one with ".." in it or a link,
// count as the same file. canonicalFilePath is empty for a missing file, so a missing a never
// matches anything, not even an identical missing b.
bool sameFile(const std::string& a, const std::string& b) {
    const QString canonicalA = QFileInfo(platform::fromStoredPath(a)).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(platform::fromStoredPath(b)).canonicalFilePath();
}

// An empty string counts as no folder, rather than being resolved to the working folder.
bool folderExists(const std::string& folder) {
    return !folder.empty() && QFileInfo(platform::fromStoredPath(folder)).isDir();
}

// The Reopen entries of a recent-file table: index and caption, skipping
// empty slots and paths that stand at two indexes.
std::vector<std::pair<int, std::string>> reopenItems(const RecentFiles& table) {
    // A path that appears twice in the table is skipped at both indexes, not only at the later
    // one. The caption drops the last four characters, the ".mvq", so "C:/q/Fractions.mvq" shows
    // as "Fractions"; a name of four characters or fewer gets an empty caption. The index is kept
    // because the handlers read the table slot again when the item fires.
    std::vector<std::pair<int, std::string>> items;
    for (int i = 0; i < recentFileCount; ++i) {
        const std::string& path = table[static_cast<size_t>(i)];
        if (path.empty() || std::count(table.begin(), table.end(), path) > 1) continue;
        const std::string name = fileNameOfPath(path);
        items.emplace_back(i, name.size() > 4 ? name.substr(0, name.size() - 4) : std::string());
    }
    return items;
}

// Empties a menu whose item may be the one being clicked: the items go once
// the click has been handled.
void clearMenuLater(QMenu* menu) {
    // Only actions the menu owns are deleted, and only later. Actions owned by others are just
    // taken off the menu. Deleting at once could destroy the very action whose triggered signal is
    // still being delivered.
    for (QAction* action : menu->actions()) {
        menu->removeAction(action);
        if (action->parent() == menu) action->deleteLater();
    }
}

}  // namespace

// Any path whose extension is not .mvq leaves the table untouched and returns false. Otherwise
// putFirstInRecent moves the path to the front of the table.
bool addRecentPath(RecentFiles& table, const std::string& path) {
    if (lowerExtension(path) != ".mvq") return false;
    putFirstInRecent(table, path);
    return true;
}

// ---------------------------------------------------------------------------
// Start-up and the form's design

TMainForm::TMainForm(QWidget* parent, platform::MediaDevice* mediaDevice, StartUp startUp) : QMainWindow(parent) {
    // MainForm is set first, so anything the constructor builds that reaches MainForm already
    // finds this window. Both text tables are sized to their full counts, so uiText(n) and
    // loadLanguageFile can index by number; a number the language file lacks stays an empty
    // string.
    MainForm = this;
    device = mediaDevice;
    setObjectName("MainForm");
    setWindowTitle("Morvane Editor");
    uiTexts.assign(uiTextCount, std::string());
    hintTexts.assign(hintTextCount, std::string());

    // The MDI area is the central widget, and each question window lives in it inside a
    // QuestionFrame. subWindowActivated drives the menu swap, the key sharing and the Save items.
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName("mdiArea");
    // A question larger than the space the frame has can still be reached whole.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &TMainForm::questionWindowActivated);
    // Actions come before menus and toolbars, because both add these actions. showMenusOf(nullptr)
    // then puts File, Options and Help on the bar for the case of no open question.
    createActions();
    createMenus();
    createToolBars();
    showMenusOf(nullptr);

    // Each fixed window is stored both in a global and in a member. The two are kept equal here
    // and cleared together in the destructor. addLanguageWindow adds a window to the list that
    // language switches reach, provided it has a rank.
    History = historyWindow = new THistory(this, this);
    Inspector = propertyWindow = new TInspector(this, this);
    OKBottomDlg = new TOKBottomDlg(this, propertyWindow);
    propertyWindow->imageChooser = OKBottomDlg;
    for (QWidget* window : std::initializer_list<QWidget*>{Inspector, OKBottomDlg, History}) addLanguageWindow(window);
    // The store is made after the windows, and a byStartCall start stops right after it. In that
    // case no language file, recent file or setting is read, and the property window is not shown.
    store = std::make_unique<platform::SettingsStore>(settingsOrganisation, settingsApplication);
    if (startUp == StartUp::byStartCall) return;

    // Texts come first: every window set up after this may use them.
    initScrambler();
    // Languages are found and loaded before anything reads a text by number. If no language file
    // exists, the quit is only queued, so the constructor still runs to its end.
    findLanguageFiles();
    flashAvailable = false;  // there is no Flash player on this platform

    // Recent files are read before the settings, because readSettings clears the missing paths
    // from these tables and then builds the Reopen menus from them.
    readRecentFiles();
    readSettings();
    History->initGrid();
    Inspector->applyLanguageTexts();
    installApplicationHints(this);
    Inspector->show();
    // The stored position is used only when it parses. Otherwise the property window stays where
    // show() placed it.
    int inspectorLeft = 0, inspectorTop = 0;
    if (parseWindowPosition(store->readString("InspectorPosition", ""), inspectorLeft, inspectorTop))
        placeWindow(Inspector, {inspectorLeft, inspectorTop});
}

// Disconnecting first keeps the frames being deleted from firing subWindowActivated into
// questionWindowActivated on a half-destroyed form. The frames, and the question windows inside
// them, go before History and the property window, which every question window holds by reference.
TMainForm::~TMainForm() {
    // The question windows and the History window go while the services they
    // call are still here.
    mdiArea->disconnect(this);
    for (QMdiSubWindow* frame : mdiArea->findChildren<QMdiSubWindow*>()) delete frame;
    delete History;
    History = historyWindow = nullptr;
    delete Inspector;
    Inspector = propertyWindow = nullptr;
    delete OKBottomDlg;
    OKBottomDlg = nullptr;
    // The player is released before the device it was made on, since ownDevice is a member that
    // goes later. MainForm is cleared only while it still points at this window.
    soundPlayer.reset();
    if (MainForm == this) MainForm = nullptr;
}

void TMainForm::createActions() {
    // Makes one named action owned by the main window. The object name lets sharedAction,
    // setPlayMode and language lines find the action by name.
    const auto action = [this](QAction*& member, const char* name, const QString& caption) {
        member = new QAction(caption, this);
        member->setObjectName(name);
        addAction(member);  // its shortcut works whichever menus show
    };
    action(FileNew1, "FileNew1", "&New Question");
    FileNew1->setShortcut(QKeySequence("Ctrl+N"));
    FileNew1->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    connect(FileNew1, &QAction::triggered, this, &TMainForm::FileNew1Execute);
    action(FileOpen1, "FileOpen1", "&Open...");
    FileOpen1->setShortcut(QKeySequence("Ctrl+O"));
    FileOpen1->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    connect(FileOpen1, &QAction::triggered, this, &TMainForm::FileOpen1Execute);
    action(FileSave1, "FileSave1", "&Save");
    FileSave1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // Save and Save As do nothing when no question is active. questionWindowActivated also
    // disables both items in that case.
    connect(FileSave1, &QAction::triggered, this, [this] {
        if (TMDIChild* child = ActiveMDIChild()) child->SaveQuestion();
    });
    action(FileSaveAs1, "FileSaveAs1", "Save &As...");
    connect(FileSaveAs1, &QAction::triggered, this, [this] {
        if (TMDIChild* child = ActiveMDIChild()) child->SaveAsQuestion();
    });
    action(FileExit1, "FileExit1", "E&xit");
    // Exit closes the main window, so it passes through closeEvent and every question window is
    // asked before anything closes.
    connect(FileExit1, &QAction::triggered, this, &QWidget::close);

    action(ShowRollovers, "ShowRollovers", "Show &Rollovers");
    ShowRollovers->setCheckable(true);
    connect(ShowRollovers, &QAction::triggered, this, &TMainForm::ShowRolloversToggle);
    action(AudioMessages, "AudioMessages", "Audio &Messages");
    AudioMessages->setCheckable(true);
    // The checked state becomes 1 or 0 for setAudioMessages, which both sets the check mark and
    // stores the option.
    connect(AudioMessages, &QAction::triggered, this, [this](bool on) { setAudioMessages(on ? 1 : 0); });
    action(AudioWarnings, "AudioWarnings", "Audio &Warnings");
    AudioWarnings->setCheckable(true);
    connect(AudioWarnings, &QAction::triggered, this, [this](bool on) { setAudioWarnings(on ? 1 : 0); });
    action(DragCreate, "DragCreate", "Drag Item");
    DragCreate->setShortcut(QKeySequence("Ctrl+7"));
    connect(DragCreate, &QAction::triggered, this, [this] {
        if (TMDIChild* active = ActiveMDIChild()) active->CreateNewDrag();
    });
    action(PlayLastAudioMessage, "PlayLastAudioMessage", "&Tell Me (Audio)");
    PlayLastAudioMessage->setShortcut(QKeySequence(Qt::Key_F2));
    // As an application shortcut, F2 repeats the last message even while a tool window has the
    // focus.
    PlayLastAudioMessage->setShortcutContext(Qt::ApplicationShortcut);
    connect(PlayLastAudioMessage, &QAction::triggered, this, &TMainForm::PlayLastAudioMessageExecute);
    action(VideoCreate, "VideoCreate", "Video...");
    VideoCreate->setShortcut(QKeySequence("Ctrl+6"));
    connect(VideoCreate, &QAction::triggered, this, [this] {
        if (TMDIChild* active = ActiveMDIChild()) active->CreateNewVideo();
    });
    createShellActions();
}

void TMainForm::createMenus() {
    // Holds the Open dialog's title and filter as texts, with "Question files|*.mvq" as the
    // filter. Reopen1 stays empty until buildReopenMenu fills it.
    OpenDialog = new FileDialogTexts(this, "OpenDialog", "Open", "Question files|*.mvq");
    File1 = new QMenu("&File", this);
    File1->setObjectName("File1");
    File1->addAction(FileNew1);
    File1->addAction(NewTest1);
    File1->addAction(FileOpen1);
    File1->addAction(FileSave1);
    File1->addAction(FileSaveAs1);
    File1->addSeparator();
    Reopen1 = File1->addMenu("&Reopen");
    Reopen1->setObjectName("Reopen1");
    File1->addSeparator();
    File1->addAction(FileExit1);

    View1 = new QMenu("&Options", this);
    View1->setObjectName("View1");
    View1->addAction(ShowTestInspector);
    View1->addAction(ShowAdvancedOptions);
    View1->addAction(ShowRollovers);
    View1->addAction(ShowAllToolbars);
    View1->addAction(AudioMessages);
    View1->addAction(AudioWarnings);
    LangChoices = View1->addMenu("&Language");
    LangChoices->setObjectName("LangChoices");
    // The Language submenu stays hidden unless chooseLanguage finds more than one language file.
    LangChoices->menuAction()->setVisible(false);

    Help1 = new QMenu("&Help", this);
    Help1->setObjectName("Help1");
    fillHelpMenu(Help1);
}

void TMainForm::createToolBars() {
    QToolBar* fileBar = addToolBar("File");
    fileBar->setObjectName("FileToolBar");
    fileBar->addAction(FileNew1);
    fileBar->addAction(FileOpen1);
    fileBar->addAction(FileSave1);

    const auto button = [](QToolBar* bar, QToolButton*& member, const char* name, const QString& caption) {
        member = new QToolButton(bar);
        member->setObjectName(name);
        member->setText(caption);
        bar->addWidget(member);
    };
    PauseAndPlay = addToolBar("Pause and Play");
    PauseAndPlay->setObjectName("PauseAndPlay");
    button(PauseAndPlay, PlayButton, "PlayButton", "Play");
    button(PauseAndPlay, PauseButton, "PauseButton", "Pause");
    // A QButtonGroup is exclusive by default, so exactly one of Play and Pause shows checked.
    // Pause starts checked because a question opens for editing.
    auto* playGroup = new QButtonGroup(PauseAndPlay);
    for (QToolButton* b : {PlayButton, PauseButton}) {
        b->setCheckable(true);
        playGroup->addButton(b);
    }
    PauseButton->setChecked(true);

    PMark = addToolBar("Test Question");
    PMark->setObjectName("PMark");
    button(PMark, MarkButton, "MarkButton", "Mark");
    button(PMark, CheatButton, "CheatButton", "Cheat");
    button(PMark, ResetButton, "ResetButton", "Reset");
    // Mark, Cheat and Reset remain disabled until setPlayMode(1) enables them.
    for (QToolButton* b : {MarkButton, CheatButton, ResetButton}) b->setEnabled(false);

    Create = addToolBar("Create");
    Create->setObjectName("Create");
    // The loop reads names[i] and captions[i] for each slot of createButtons, so both lists hold
    // one entry per slot in the same order. Slots 3 to 6 are then wired by index.
    const char* const names[] = {"TextAreaButton", "ShapeButton",  "PictureButton", "AnswerFieldButton",
                                 "ButtonButton",   "VideoButton",  "DragButton"};
    const char* const captions[] = {"Text Area", "Shape", "Picture", "Answer Field", "Button", "Video", "Drag"};
    for (size_t i = 0; i < createButtons.size(); ++i) button(Create, createButtons[i], names[i], captions[i]);

    connect(TextAreaButton(), &QToolButton::clicked, this, [this] {
        if (TMDIChild* active = ActiveMDIChild()) active->CreateNewTextArea();
    });
    connect(ShapeButton(), &QToolButton::clicked, this, [this] {
        if (TMDIChild* active = ActiveMDIChild()) active->CreateNewShape();
    });
    connect(PictureButton(), &QToolButton::clicked, this, [this] {
        if (TMDIChild* active = ActiveMDIChild()) active->CreateNewPicture();
    });
    connect(createButtons[3], &QToolButton::clicked, this, [this] {
        if (TMDIChild* active = ActiveMDIChild()) active->CreateNewTextField();
    });
    connect(createButtons[4], &QToolButton::clicked, this, [this] {
        if (TMDIChild* active = ActiveMDIChild()) active->CreateNewButton();
    });
    // The Video and Drag buttons trigger the actions, so a button click and the Ctrl+6 or Ctrl+7
    // key reach the same handler.
    connect(createButtons[5], &QToolButton::clicked, VideoCreate, &QAction::trigger);
    connect(createButtons[6], &QToolButton::clicked, DragCreate, &QAction::trigger);

    // Trying the question. The Cheat button shows the answers while it is
    // held down.
    const auto onActive = [this](QToolButton* button, void (TMDIChild::*command)()) {
        connect(button, &QToolButton::clicked, this, [this, command] {
            if (TMDIChild* active = ActiveMDIChild()) (active->*command)();
        });
    };
    onActive(PlayButton, &TMDIChild::PlayClick);
    onActive(PauseButton, &TMDIChild::PauseClick);
    onActive(MarkButton, &TMDIChild::MarkAnswer);
    onActive(ResetButton, &TMDIChild::ResetQuestion);
    // Cheat shows the answers for as long as the button is held down and puts the author's answers
    // back when it is released. Both handlers act only while the active question is being tried.
    connect(CheatButton, &QToolButton::pressed, this, &TMainForm::CheatButtonMouseDown);
    connect(CheatButton, &QToolButton::released, this, &TMainForm::CheatButtonMouseUp);
}

// Both tables are filled with "" before reading. A stored path that already stands in an earlier
// slot is not taken again, so its later slot stays empty. For example, lastQFile0=a and
// lastQFile1=a leave slot 1 empty, and reopenItems skips empty slots.
void TMainForm::readRecentFiles() {
    recentQuestions.fill("");
    recentLists.fill("");
    for (size_t n = 0; n < recentQuestions.size(); ++n) {
        const std::string number = std::to_string(n);
        const std::string question = store->readString(recentFilesKey, "lastQFile" + number, "");
        if (std::find(recentQuestions.begin(), recentQuestions.end(), question) == recentQuestions.end())
            recentQuestions[n] = question;
        const std::string list = store->readString(recentFilesKey, "lastQList" + number, "");
        if (std::find(recentLists.begin(), recentLists.end(), list) == recentLists.end()) recentLists[n] = list;
    }
}

// Defaults when nothing is stored: audio messages off, audio warnings on, History hidden, and the
// grid neither shown nor snapping.
void TMainForm::readSettings() {
    showEditRollovers = store->readBool("showEditRollovers", false) ? 1 : 0;
    const bool playMessages = store->readBool("PlayMessages", false);
    const bool playWarnings = store->readBool("PlayWarnings", true);
    const bool showHistory = store->readBool("ShowHistory", false);
    ShowGrid = store->readBool("ShowGrid", false) ? 1 : 0;
    SnapToGrid = store->readBool("SnapToGrid", false) ? 1 : 0;
    const std::string historyPosition = store->readString("HistoryPosition", "");
    lastQuestionDir = store->readString("lastQuestionDir", "");
    lastPictureDir = store->readString("lastPictureDir", "");
    lastSoundDir = store->readString("lastSoundDir", "");
    lastVideoDir = store->readString("lastVideoDir", "");

    // The property window was made before the options were read.
    if (propertyWindow) propertyWindow->showGridOptions();
    if (showHistory) History->show();
    int left = 0, top = 0;
    if (parseWindowPosition(historyPosition, left, top)) placeWindow(History, {left, top});

    // Until the author has used a folder of their own, the dialogs start in
    // their documents, not wherever the program was started from.
    const std::string documents = platform::documentsFolder();
    for (std::string* folder : {&lastQuestionDir, &lastPictureDir, &lastSoundDir, &lastVideoDir})
        if (!folderExists(*folder)) *folder = documents;

    // Paths whose files are gone are cleared only in memory before the Reopen menus are built. The
    // stored slots change only at the next saveRecentFiles.
    for (RecentFiles* table : {&recentQuestions, &recentLists})
        for (std::string& path : *table)
            if (!path.empty() && !fileExists(path)) path.clear();
    buildReopenMenu();

    ShowRollovers->setChecked(showEditRollovers != 0);
    setAudioWarnings(playWarnings ? 1 : 0);
    setAudioMessages(playMessages ? 1 : 0);
    // The stored audio choices are applied first. Then, if the EdSounds folder is missing, the
    // audio items are disabled, keeping their check marks.
    if (!QFileInfo(platform::fromStoredPath(platform::programFolder() + "EdSounds")).isDir())
        for (QAction* a : {AudioMessages, AudioWarnings, PlayLastAudioMessage}) a->setEnabled(false);
    restoreAdvancedOptions();
}

// ---------------------------------------------------------------------------
// Settings and the sound channel

platform::SettingsStore& TMainForm::settings() { return *store; }

// The player is made on first use. When no device was passed in, one QtMediaDevice is created
// once, kept in ownDevice, and reused by every later player.
mvSound& TMainForm::sound() {
    if (!soundPlayer) {
        if (!device) {
            if (!ownDevice) ownDevice = std::make_unique<platform::QtMediaDevice>();
            device = ownDevice.get();
        }
        soundPlayer = std::make_unique<mvSound>(*device);
    }
    return *soundPlayer;
}

// Dropping the player makes the next sound() call build a new one on the new device. A null device
// falls back to ownDevice.
void TMainForm::setMediaDevice(platform::MediaDevice* mediaDevice) {
    soundPlayer.reset();
    device = mediaDevice;
}

// The key is remembered even while messages are off, so Tell Me (F2) can still play the last one.
// audioWarning follows the same rule under the warnings item.
void TMainForm::audioMessage(const std::string& key) {
    lastAudioKey = key;
    if (AudioMessages->isChecked()) playAudioKey(key);
}

void TMainForm::audioWarning(const std::string& key) {
    lastAudioKey = key;
    if (AudioWarnings->isChecked()) playAudioKey(key);
}

// Keys are looked up in the program's EdSounds folder. The shared helper receives the editor's
// minimum key length of two characters.
void TMainForm::playAudioKey(const std::string& key) {
    ::playAudioKey(sound(), platform::programFolder() + "EdSounds/", key, minimumAudioKeyLength);
}

// "0" means no sound, the same marker a question uses for having no audio. It stops the player
// instead of opening a file.
void TMainForm::playSoundFile(const std::string& path) {
    if (path == "0") {
        sound().stop();
        return;
    }
    sound().open(path);
    sound().play();
}

void TMainForm::PlayLastAudioMessageExecute() { playAudioKey(lastAudioKey); }

// The item is checked only for the value 1, while any nonzero value is stored as on. A value of 2
// therefore stores true but leaves the item unchecked; setAudioWarnings works the same way.
void TMainForm::setAudioMessages(int value) {
    AudioMessages->setChecked(value == 1);
    store->writeBool("PlayMessages", value != 0);
}

void TMainForm::setAudioWarnings(int value) {
    AudioWarnings->setChecked(value == 1);
    store->writeBool("PlayWarnings", value != 0);
}

void TMainForm::ShowRolloversToggle() {
    showEditRollovers = ShowRollovers->isChecked() ? 1 : 0;
    store->writeBool("ShowEditRollovers", showEditRollovers != 0);
}

// ---------------------------------------------------------------------------
// Toolbar state of the active question

void TMainForm::setPlayMode(int mode) {
    // Does nothing when no question is active. Only mode 1 counts as trying; any other value
    // restores editing, where the create buttons and create actions are enabled and the advanced
    // tabs are shown again as advancedOptions says.
    if (!ActiveMDIChild()) return;
    PlayButton->setEnabled(true);
    PauseButton->setEnabled(true);
    const bool trying = mode == 1;
    (trying ? PlayButton : PauseButton)->setChecked(true);
    for (QToolButton* b : createButtons) b->setEnabled(!trying);
    for (const char* name : {"VideoCreate", "DragCreate"})
        if (auto* create = findChild<QAction*>(name)) create->setEnabled(!trying);
    for (QToolButton* b : {MarkButton, CheatButton, ResetButton}) b->setEnabled(trying);
    if (History) History->setTrying(trying);
    if (Inspector) {
        Inspector->setPlayMode(trying);
        if (!trying) showAdvancedTabs(Inspector->Pages, advancedOptions);
    }
}

void TMainForm::CheatButtonMouseDown() {
    if (TMDIChild* active = ActiveMDIChild(); active && active->playMode == 1) active->ShowAnswers();
}

void TMainForm::CheatButtonMouseUp() {
    if (TMDIChild* active = ActiveMDIChild(); active && active->playMode == 1) active->RestoreUserAnswers();
}

// Works only while a question is still active. It disables every Play and Create button and
// empties the property pages for the letters q, p, s, y, f, t, v, b and d.
void TMainForm::disableQuestionControls() {
    if (!ActiveMDIChild()) return;
    for (QToolButton* b : {PlayButton, PauseButton, MarkButton, CheatButton, ResetButton}) b->setEnabled(false);
    for (QToolButton* b : createButtons) b->setEnabled(false);
    if (Inspector)
        for (char letter : std::string("qpsyftvbd")) Inspector->clearPage(letter);
}

void TMainForm::showHistoryWindow() {
    History->show();
    History->raise();
}

// ---------------------------------------------------------------------------
// Languages

std::string TMainForm::uiText(int n) const {
    // Any number outside the table gives an empty string, so callers can pass any text number
    // without checking.
    if (n < 0 || n >= static_cast<int>(uiTexts.size())) return {};
    return uiTexts[static_cast<size_t>(n)];
}

void TMainForm::findLanguageFiles() {
    // The table has room for this many; further files are not offered.
    languageNames = languageFileNames(platform::programFolder() + "EdLang", languageNameLimit);
    if (languageNames.empty()) {
        platform::dialogs().warning(this, QString::fromLatin1(noLanguageMessage));
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    chooseLanguage();
    loadLanguageFile();
}

void TMainForm::chooseLanguage() {
    currentLanguage = defaultLanguageName;
    if (languageNames.empty()) return;
    // The old items are deleted later, because a click on one of them can lead here through
    // LanguageSelection. The choice is read back from the store, which is why LanguageSelection
    // writes it first; with one file, that file is used and the submenu stays hidden.
    clearMenuLater(LangChoices);
    if (languageNames.size() > 1) {
        currentLanguage = chooseLanguageName(languageNames, store->readString("langchoice", ""));
        LangChoices->menuAction()->setVisible(true);
        fillLanguageMenu(LangChoices, languageNames, currentLanguage, this,
                         [this](const std::string& name) { LanguageSelection(name); });
    } else {
        currentLanguage = languageNames.front();
    }
    // Every open question window rebuilds its own Language menu to match.
    for (int i = 0; i < MDIChildCount(); ++i) MDIChildren(i)->buildLanguageMenu();
}

// Where a component line may land: the main window's own components, then
// the fixed windows' in their order; the question windows are not the main
// window's components. Each tree is walked once for a whole pass of lines.
class LanguageTargets {
public:
    // The main window's own index skips the MDI area and the fixed windows, even though they are
    // its children. A line thus reaches the main window's components first and then each fixed
    // window in languageWindows order, and find returns the first component with the name. Windows
    // already destroyed are left out.
    LanguageTargets(QWidget* form, QWidget* questionArea, const std::vector<QPointer<QWidget>>& windows)
        : own(form, skipped(questionArea, windows)) {
        for (QWidget* window : windows)
            if (window) fixed.emplace_back(window);
    }
    QObject* find(const QString& name) const {
        if (QObject* component = own.find(name)) return component;
        for (const ComponentIndex& window : fixed)
            if (QObject* component = window.find(name)) return component;
        return nullptr;
    }

private:
    static QList<const QObject*> skipped(QWidget* questionArea, const std::vector<QPointer<QWidget>>& windows) {
        QList<const QObject*> skip{questionArea};
        for (QWidget* window : windows)
            if (window) skip << window;
        return skip;
    }
    ComponentIndex own;
    std::vector<ComponentIndex> fixed;
};

// Reads EdLang/<language>.mvc. If the file cannot be read, every text and kept line from before
// stays as it was. The texts are indexed directly by their numbers, which editorLanguageRules
// keeps below uiTextCount and hintTextCount.
void TMainForm::loadLanguageFile() {
    const std::string path = platform::programFolder() + "EdLang/" + currentLanguage + ".mvc";
    const std::optional<LanguageText> read = readLanguageFile(path, editorLanguageRules);
    if (!read) return;
    const LanguageText& language = *read;
    for (const auto& [n, value] : language.texts) uiTexts[static_cast<size_t>(n)] = value;
    for (const auto& [n, value] : language.hints) hintTexts[static_cast<size_t>(n)] = value;
    // The kept lines are this file's alone: a line of the language before
    // would otherwise be put back over this one's captions on every switch
    // and on every window opened later.
    languageEntries.fill(LanguageEntry{});
    // allLanguageEntries keeps every line for windows that join later. languageEntries keeps only
    // as many lines as it has slots, and applyLanguageToForm uses those for question windows. The
    // targets are indexed once for the whole pass.
    allLanguageEntries = language.entries;
    size_t kept = 0;
    const LanguageTargets targets(this, mdiArea, languageWindows);
    for (const LanguageEntry& entry : language.entries) {
        applyLanguageEntry(entry, targets);
        if (kept < languageEntries.size()) languageEntries[kept++] = entry;
    }
}

void TMainForm::addLanguageWindow(QWidget* window) {
    // Windows without a rank are not tracked. Destroyed windows are pruned first and a window
    // already listed is ignored. The new window goes before the first one of a higher rank, so the
    // list stays ordered by rank: ranks [0, 2] plus a rank 1 window give [0, 1, 2].
    if (!window || languageWindowRank(window->objectName()) < 0) return;
    languageWindows.erase(std::remove(languageWindows.begin(), languageWindows.end(), nullptr), languageWindows.end());
    if (std::find(languageWindows.begin(), languageWindows.end(), window) != languageWindows.end()) return;
    const auto later = std::find_if(languageWindows.begin(), languageWindows.end(), [window](const QWidget* w) {
        return languageWindowRank(w->objectName()) > languageWindowRank(window->objectName());
    });
    languageWindows.insert(later, window);
    // The set of tool windows has changed, so the shared Ctrl keys are built again whether or not
    // the active question changed.
    shareShortcutsWithToolWindows(true);
    // A window made after the language was loaded gets its lines now, all
    // of them: its own may stand past the lines the question windows keep.
    applyLanguageLines(window, allLanguageEntries);
}

// Builds a fresh target index for one line. Use the overload that takes targets when applying many
// lines.
bool TMainForm::applyLanguageEntry(const LanguageEntry& entry) {
    return applyLanguageEntry(entry, LanguageTargets(this, mdiArea, languageWindows));
}

bool TMainForm::applyLanguageEntry(const LanguageEntry& entry, const LanguageTargets& targets) {
    // A FormCaption line sets the title of the main window and of any language window with that
    // object name. It counts as applied even when no name matched.
    if (entry.property == "FormCaption") {
        const QString name = platform::fromCp1252(entry.component);
        if (name == objectName()) setWindowTitle(platform::fromCp1252(entry.value));
        for (QWidget* window : languageWindows)
            if (window && window->objectName() == name) window->setWindowTitle(platform::fromCp1252(entry.value));
        return true;
    }
    // Component names are stored in CP1252 and converted before lookup. The function returns false
    // when no component carries the name.
    QObject* component = targets.find(platform::fromCp1252(entry.component));
    if (!component) return false;
    setComponentText(component, entry.property, entry.value);
    return true;
}

void TMainForm::applyLanguageToForm(QWidget* form) { applyLanguageLines(form, languageEntries); }

// Looks only inside the given form. A caption line is applied only to a form that has a
// language-window rank, so forms without a rank, such as question windows, keep their own titles.
void TMainForm::applyLanguageLines(QWidget* form, std::span<const LanguageEntry> entries) {
    if (!form) return;
    const ComponentIndex components(form);
    for (const LanguageEntry& entry : entries) {
        if (entry.property == "FormCaption") {
            // Only a window made later needs its own caption here.
            if (!entry.component.empty() && platform::fromCp1252(entry.component) == form->objectName() &&
                languageWindowRank(form->objectName()) >= 0)
                form->setWindowTitle(platform::fromCp1252(entry.value));
            continue;
        }
        if (QObject* component = components.find(platform::fromCp1252(entry.component)))
            setComponentText(component, entry.property, entry.value);
    }
}

// The choice is stored before chooseLanguage runs, because chooseLanguage reads it back from the
// store. The kept lines are then applied again to every question window, and windows that take
// texts by number refresh last.
void TMainForm::LanguageSelection(const std::string& languageName) {
    store->writeString("langchoice", languageName);
    currentLanguage = languageName;
    chooseLanguage();
    loadLanguageFile();
    for (int i = 0; i < MDIChildCount(); ++i) applyLanguageToForm(MDIChildren(i));
    // Texts the windows take by number.
    if (Inspector) Inspector->applyLanguageTexts();
    questionList->applyLanguageTexts();
}

// ---------------------------------------------------------------------------
// Recent files

void TMainForm::addRecentQuestion(const std::string& path) {
    // A path that is not .mvq leaves the table unchanged, but the menus are rebuilt and the tables
    // saved all the same.
    addRecentPath(recentQuestions, path);
    buildReopenMenu();
    saveRecentFiles();
}

void TMainForm::fillReopenMenu(QMenu* menu) {
    clearMenuLater(menu);
    for (const auto& [index, caption] : reopenItems(recentQuestions)) {
        QAction* item = menu->addAction(platform::fromCp1252(caption));
        item->setData(index);
        // Queued, so the reopen runs after the menu click has finished. By then the menu may have
        // been rebuilt and its old items deleted. A separator divides the questions from the
        // lists.
        connect(item, &QAction::triggered, this, [this, i = index] { FileReopenCall(i); }, Qt::QueuedConnection);
    }
    menu->addSeparator();
    for (const auto& [index, caption] : reopenItems(recentLists)) {
        QAction* item = menu->addAction(platform::fromCp1252(caption));
        item->setData(index);
        connect(item, &QAction::triggered, this, [this, i = index] { ListReopenCall(i); }, Qt::QueuedConnection);
    }
}

// Rebuilds the main Reopen menu and the Reopen menu of every question window from the same tables.
void TMainForm::buildReopenMenu() {
    fillReopenMenu(Reopen1);
    for (int i = 0; i < MDIChildCount(); ++i) MDIChildren(i)->buildReopenMenu();
    // A question opened or saved under a new name is one the list inspector
    // may offer to add.
    questionList->rebuildQuestionsMenu();
}

// A path that cannot be stored is refused with audio key s404 and a dialog that names the path.
// The dialog shows over the given window, or over the main window when none is given.
bool TMainForm::acceptStoredPath(const QString& path, QWidget* over) {
    if (platform::storablePath(path)) return true;
    audioWarning("s" + std::to_string(textNameNotStorable));
    platform::dialogs().warning(over ? over : this, platform::fromCp1252(uiText(textNameNotStorable)) + "\n" + path);
    return false;
}

// The checks run in order: the path can be stored, the file exists, and it is a readable regular
// file. Each failure warns with its own text and returns nothing; success returns the path in its
// stored form.
std::optional<std::string> TMainForm::acceptDocument(const QString& name, QWidget* over) {
    if (!acceptStoredPath(name, over)) return std::nullopt;
    const std::string path = platform::toStoredPath(name);
    const QFileInfo file(name);
    if (!file.exists()) {
        warnAboutFile(textFileMissing, path, over);
        return std::nullopt;
    }
    if (!file.isFile() || !file.isReadable()) {
        warnAboutFile(textFileUnreadable, path, over);
        return std::nullopt;
    }
    return path;
}

// Every slot is written, empty ones included, so a cleared slot overwrites its old value. The
// Batch groups all these writes into one.
void TMainForm::saveRecentFiles() {
    const platform::SettingsStore::Batch batch(*store);
    for (size_t n = 0; n < recentQuestions.size(); ++n) {
        const std::string number = std::to_string(n);
        store->writeString(recentFilesKey, "lastQFile" + number, recentQuestions[n]);
        store->writeString(recentFilesKey, "lastQList" + number, recentLists[n]);
    }
}

// An index outside the table is ignored. A file that has gone shows text 74 as an audio message,
// not a warning, and the slot keeps its path.
void TMainForm::FileReopenCall(int index) {
    if (index < 0 || index >= recentFileCount) return;
    const std::string path = recentQuestions[static_cast<size_t>(index)];
    if (fileExists(path)) {
        openQuestionFile(path, false);
        return;
    }
    audioMessage("s" + std::to_string(textRecentFileMissing));
    platform::dialogs().message(this, platform::fromCp1252(uiText(textRecentFileMissing)));
}

void TMainForm::ListReopenCall(int index) {
    // The list inspector reports a missing file itself.
    if (index < 0 || index >= recentFileCount) return;
    // A copy: opening puts the path first in this very table.
    const std::string path = recentLists[static_cast<size_t>(index)];
    questionList->openListFile(path, "x");
}

// ---------------------------------------------------------------------------
// Question windows

TMDIChild* TMainForm::addQuestionWindow(bool shown) {
    // The window is sized to 640 by 434 outer pixels before its frame is made, and adjustSize fits
    // the frame around it. With shown false, the caller loads the question first and shows the
    // window at the question's own size.
    auto* child = new TMDIChild(*this, *this, *propertyWindow, *historyWindow, nullptr);
    // Sized before it is shown: a window that first shows at another size
    // is painted only where it stood until something moves it.
    child->setOuterSize(640, 434);
    auto* frame = new QuestionFrame(child);
    mdiArea->addSubWindow(frame);
    frame->adjustSize();
    if (shown) showQuestionWindow(frame);
    return child;
}

void TMainForm::showQuestionWindow(QMdiSubWindow* frame) {
    // The frame is placed before it is shown. stackOnceShown runs only after show(), and
    // activating the frame then triggers questionWindowActivated.
    placeQuestionWindow(frame);
    frame->show();
    if (auto* child = qobject_cast<TMDIChild*>(frame->widget())) child->stackOnceShown();
    mdiArea->setActiveSubWindow(frame);
}

// Collects direct children that are top-level Tool windows. Floating toolbars are left out.
std::vector<QWidget*> TMainForm::toolWindows() const {
    std::vector<QWidget*> tools;
    // A floating toolbar is a tool window too, but a strip the author puts
    // anywhere, not a window standing at the frame's side.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow() && child->windowType() == Qt::Tool && !qobject_cast<QToolBar*>(child))
            tools.push_back(child);
    return tools;
}

// The visible tool windows are mapped into viewport coordinates as space to avoid. previous is the
// position of the most recently created other frame, found by walking the creation order
// backwards, and questionWindowPlace picks the spot from these.
void TMainForm::placeQuestionWindow(QMdiSubWindow* frame) {
    QWidget* viewport = mdiArea->viewport();
    std::vector<QRect> tools;
    for (QWidget* tool : toolWindows())
        if (tool->isVisible()) {
            const QRect outer = tool->frameGeometry();
            tools.emplace_back(viewport->mapFromGlobal(outer.topLeft()), outer.size());
        }
    std::optional<QPoint> previous;
    const QList<QMdiSubWindow*> frames = mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (auto it = frames.rbegin(); it != frames.rend() && !previous; ++it)
        if (*it != frame) previous = (*it)->pos();
    frame->move(questionWindowPlace(visibleFrameSpace(viewport->rect(), tools), frame->size(), previous));
}

void TMainForm::shareShortcutsWithToolWindows(bool toolWindowsChanged) {
    // The main window's own keys reach its tool windows already; a question
    // window's keys work only where the focus is inside it.
    TMDIChild* current = ActiveMDIChild();
    // Nothing is rebuilt when the tool windows are unchanged and the same question is still
    // active, unless no question is active while old keys are still left. Only the active
    // question's Ctrl shortcuts, such as Ctrl+Z, become QShortcuts on each tool window, each
    // triggering the question's own action.
    if (!toolWindowsChanged && current == toolWindowKeysFor && (current || toolWindowKeys.empty())) return;
    // A key may be the one being handled (Save As moves the focus away):
    // the old keys are switched off now and go later.
    for (const QPointer<QShortcut>& key : toolWindowKeys)
        if (key) {
            key->setEnabled(false);
            key->deleteLater();
        }
    toolWindowKeys.clear();
    toolWindowKeysFor = current;
    if (!current) return;
    for (QAction* command : current->actions()) {
        const QKeySequence shortcut = command->shortcut();
        // A key without Ctrl (Del) stays with the box that has the focus.
        if (shortcut.isEmpty() || !(shortcut[0].keyboardModifiers() & Qt::ControlModifier)) continue;
        // A key of the whole tool window, whether or not one of its controls
        // has the focus; a box still keeps its own editing keys.
        for (QWidget* tool : toolWindows()) {
            auto* key = new QShortcut(shortcut, tool);
            key->setContext(Qt::WindowShortcut);
            connect(key, &QShortcut::activated, command, &QAction::trigger);
            toolWindowKeys.emplace_back(key);
        }
    }
}

// Plays the text's audio key as a warning, then shows the text with the path worked into it.
void TMainForm::warnAboutFile(int textNumber, const std::string& path, QWidget* over) {
    audioWarning("s" + std::to_string(textNumber));
    platform::dialogs().warning(over ? over : this, textNamingFile(uiText(textNumber), path));
}

TMDIChild* TMainForm::openQuestionFile(const std::string& path, bool asTemplate) {
    // A path that exists but is not a regular file is refused. A path naming nothing at all, the
    // empty one included, gives a new untitled window.
    if (!path.empty() && !fileExists(path) && std::filesystem::exists(osPath(path))) {
        // A folder, a pipe or a device: nothing a question could be read from.
        warnAboutFile(textFileUnreadable, path);
        return nullptr;
    }
    if (!fileExists(path)) return addQuestionWindow();
    // A file already open in a window, by canonical path, brings that window forward (restored if
    // minimised) instead of opening a second copy. This also happens when a template was asked
    // for.
    for (int i = MDIChildCount() - 1; i >= 0; --i) {
        TMDIChild* open = MDIChildren(i);
        if (open->filePath.empty() || !sameFile(open->filePath, path)) continue;
        QMdiSubWindow* frame = open->subWindow();
        if (frame->isMinimized()) frame->showNormal();
        mdiArea->setActiveSubWindow(frame);
        return open;
    }
    // The window is loaded while hidden and tracked through QPointers, because loadQuestion closes
    // the window, and its frame with it, when it refuses the file. In that case the function
    // returns null.
    QPointer<TMDIChild> child = addQuestionWindow(false);
    QPointer<QMdiSubWindow> frame = child->subWindow();
    child->loadQuestion(path, asTemplate ? 1 : 0);
    // The window closes itself on a file it refuses.
    if (!child || !frame || !mdiArea->subWindowList().contains(frame)) return nullptr;
    // Placed at the size the question gave it.
    showQuestionWindow(frame);
    return child;
}

TMDIChild* TMainForm::openBlankQuestion() {
    // No path at all: a made-up name could exist in the working folder.
    return openQuestionFile("", false);
}

QAction* TMainForm::sharedAction(const char* name) const { return findChild<QAction*>(name); }

// Any kind other than sound or video gets the picture folder.
std::string TMainForm::mediaFolder(MediaFolder kind) const {
    switch (kind) {
    case MediaFolder::sound: return lastSoundDir;
    case MediaFolder::video: return lastVideoDir;
    case MediaFolder::picture: break;
    }
    return lastPictureDir;
}

void TMainForm::setMediaFolder(MediaFolder kind, const std::string& folder) {
    switch (kind) {
    case MediaFolder::sound: lastSoundDir = folder; return;
    case MediaFolder::video: lastVideoDir = folder; return;
    case MediaFolder::picture: lastPictureDir = folder; return;
    }
}

// Every open question window draws or clears its grid, and the choice is stored.
void TMainForm::setGridShown(bool on) {
    ShowGrid = on ? 1 : 0;
    for (int i = MDIChildCount() - 1; i >= 0; --i) {
        TMDIChild* window = MDIChildren(i);
        if (on)
            window->drawGrid();
        else
            window->clearGrid();
    }
    settings().writeBool("ShowGrid", on);
}

void TMainForm::setSnapToGrid(bool on) {
    SnapToGrid = on ? 1 : 0;
    settings().writeBool("SnapToGrid", on);
}

// Windows made on first need join the main window here (toolWindowTexts.h).
void adoptToolWindow(QWidget* window) {
    // Ignored before the main window exists. Passing the window's own flags to setParent keeps it
    // a separate window instead of embedding it in the main window. addLanguageWindow then gives
    // it every language line.
    if (!MainForm || !window) return;
    // Parented to the main window; its lines are put in place as it joins
    // the windows a language switch reaches. Reading the whole file again
    // would reset every list of the open windows to its first item.
    window->setParent(MainForm, window->windowFlags());
    MainForm->addLanguageWindow(window);
}

std::string toolWindowText(int n) { return MainForm ? MainForm->uiText(n) : std::string(); }

// Returns null when no frame is current or when the current frame does not hold a question window.
TMDIChild* TMainForm::ActiveMDIChild() const {
    QMdiSubWindow* frame = mdiArea->currentSubWindow();
    return frame ? qobject_cast<TMDIChild*>(frame->widget()) : nullptr;
}

// Counts only the frames whose widget is a question window.
int TMainForm::MDIChildCount() const {
    int count = 0;
    for (QMdiSubWindow* frame : mdiArea->subWindowList())
        if (qobject_cast<TMDIChild*>(frame->widget())) ++count;
    return count;
}

// The order puts the active window first, then the others from most to least recently active. The
// list is rebuilt on each call, so activating or closing a window changes what an index means;
// loops that do either collect their pointers first.
TMDIChild* TMainForm::MDIChildren(int i) const {
    std::vector<TMDIChild*> children;
    if (TMDIChild* active = ActiveMDIChild()) children.push_back(active);
    const QList<QMdiSubWindow*> frames = mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        auto* child = qobject_cast<TMDIChild*>((*it)->widget());
        if (child && std::find(children.begin(), children.end(), child) == children.end()) children.push_back(child);
    }
    if (i < 0 || i >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<size_t>(i)];
}

// frame is null when no question is active any more. The Save items follow whether a question is
// active, and only a question window receives fActivate.
void TMainForm::questionWindowActivated(QMdiSubWindow* frame) {
    TMDIChild* active = ActiveMDIChild();
    showMenusOf(active);
    shareShortcutsWithToolWindows();
    FileSave1->setEnabled(active != nullptr);
    FileSaveAs1->setEnabled(active != nullptr);
    if (frame)
        if (auto* child = qobject_cast<TMDIChild*>(frame->widget())) child->fActivate();
}

void TMainForm::showMenusOf(TMDIChild* child) {
    QMenuBar* bar = menuBar();
    // Removing the bar's actions does not delete them. A main menu is left off the bar when the
    // question's menu bar has an entry with the same object name; a question menu named File1, for
    // example, replaces the main File1.
    for (QAction* action : bar->actions()) bar->removeAction(action);
    QStringList replaced;
    if (child && child->QuestionMenu)
        for (QAction* action : child->QuestionMenu->actions()) {
            bar->addAction(action);
            replaced << (action->menu() ? action->menu()->objectName() : action->objectName());
        }
    for (QMenu* menu : {File1, View1, Help1})
        if (!replaced.contains(menu->objectName())) bar->addAction(menu->menuAction());
}

// ---------------------------------------------------------------------------
// Closing

void TMainForm::closeEvent(QCloseEvent* event) {
    // The lists come first; a list the author wanted saved and that was not
    // keeps the editor open.
    if (!keepStoredSession && !questionList->saveOpenListsState()) {
        event->ignore();
        return;
    }
    // Every question window is asked first; when one refuses, none closes
    // and the editor stays open.
    std::vector<QPointer<TMDIChild>> children;
    // Pointers are collected before any window is asked, since answering can save, close or
    // reorder windows. On the first refusal every window forgets its agreement, including those
    // asked earlier, which would otherwise close later without asking.
    for (int i = 0; i < MDIChildCount(); ++i) children.emplace_back(MDIChildren(i));
    for (const auto& child : children) {
        if (!child || child->FormCloseSaveChanges()) continue;
        for (const auto& asked : children)
            if (asked) asked->keepOpen();
        event->ignore();
        return;
    }
    // A document a later start handed over meanwhile was told it arrived:
    // the editor stays and opens it, and the windows stay as they were.
    if (!handOffs.letClose()) {
        for (const auto& asked : children)
            if (asked) asked->keepOpen();
        event->ignore();
        return;
    }
    // Paths are read after the windows' own saves.
    std::vector<std::string> paths;
    // The paths are read after the saves, so a Save As during closing records the new name. A
    // window that has gone contributes an empty string.
    for (const auto& child : children) paths.push_back(child ? child->filePath : std::string());
    for (const auto& child : children)
        if (child)
            if (QMdiSubWindow* frame = child->subWindow()) frame->close();
    if (!keepStoredSession) FormClose(paths);
    event->accept();
}

// All writes go into one batch. The list inspector's position and visibility are stored only when
// it reports a position, and lastQFiles is built from the open windows' paths.
void TMainForm::FormClose(const std::vector<std::string>& openPaths) {
    const platform::SettingsStore::Batch batch(*store);
    store->writeBool("showHistory", History->isVisible());
    store->writeString("HistoryPosition", positionText(History));
    store->writeString("InspectorPosition", positionText(Inspector));
    if (const std::string position = questionList->inspectorPosition(); !position.empty()) {
        store->writeBool("ShowTestInspector", questionList->inspectorShown());
        store->writeString("TestPosition", position);
    }
    store->writeString("lastQuestionDir", lastQuestionDir);
    store->writeString("lastPictureDir", lastPictureDir);
    store->writeString("lastSoundDir", lastSoundDir);
    store->writeString("lastVideoDir", lastVideoDir);
    store->writeString("lastQFiles", lastQuestionFilesRecord(openPaths));
    closeHelp();
    // The tutorial the editor started ends with it.
    closeTutorial();
}

// What the list organiser asks of the editor.

void TMainForm::takeListInspector(std::unique_ptr<QuestionListService> inspector) { questionList = std::move(inspector); }

void TMainForm::adoptWindow(QWidget* window) { adoptToolWindow(window); }

QPoint TMainForm::windowCentre() const { return geometry().center(); }

QPoint TMainForm::frameCentre() const { return frameGeometry().center(); }

ProgressReport& TMainForm::progressWindow() { return *::progressWindow(); }

// The tables are saved first, then every Reopen menu is rebuilt from them.
void TMainForm::recentListsChanged() {
    saveRecentFiles();
    buildReopenMenu();
}

void TMainForm::rememberOpenLists(const std::string& stored) { settings().writeString("lastTestFiles", stored); }

void TMainForm::openQuestion(const std::string& path) { openQuestionFile(path, false); }

// One entry per question window in MDIChildren order, active first. saveQuestionWindows takes
// indexes into this same order.
std::vector<QuestionWindowState> TMainForm::openQuestionWindows() const {
    std::vector<QuestionWindowState> windows;
    for (int i = 0; i < MDIChildCount(); ++i)
        if (const TMDIChild* window = MDIChildren(i)) windows.push_back({window->filePath, window->modified()});
    return windows;
}

void TMainForm::storePendingQuestionEdits() {
    for (int i = 0; i < MDIChildCount(); ++i)
        if (TMDIChild* window = MDIChildren(i)) window->storePendingEdits();
}

// The windows are collected before saving, because a save can move the activation, through the
// Save As dialog for example. Saving stops at the first index out of range or the first save that
// fails or is cancelled, leaving later windows unsaved and earlier ones saved.
bool TMainForm::saveQuestionWindows(const std::vector<int>& places) {
    // The windows are taken in the order openQuestionWindows gave before any
    // is saved.
    std::vector<TMDIChild*> windows;
    for (int i = 0; i < MDIChildCount(); ++i)
        if (TMDIChild* window = MDIChildren(i)) windows.push_back(window);
    for (const int place : places)
        if (place < 0 || place >= static_cast<int>(windows.size()) || !windows[static_cast<size_t>(place)]->SaveQuestion())
            return false;
    return true;
}
