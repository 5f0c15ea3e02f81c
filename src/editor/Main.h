// TMainForm: the editor's main window. It is the frame of the question
// windows and gives them the shared services: interface texts from the
// language file, the one sound channel with its audio messages, the recent
// files, the settings store, the History window and the toolbar state.
// The question list organiser reaches it only through OrganiserHost.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/Language.h"
#include "editor/editorShell.h"
#include "editor/propertyWindowShell.h"
#include "editor/shellMenus.h"
#include "organiser/organiserHost.h"
#include "organiser/questionList.h"
#include "shared/windowPosition.h"
#include "sharedui/handOffQueue.h"

class QAction;
class QCloseEvent;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QShortcut;
class QToolBar;
class QToolButton;
class TMDIChild;
class TInspector;
class THistory;
class TOKBottomDlg;
class FileDialogTexts;
class LanguageTargets;
class mvSound;
struct CommandLine;
struct StartUpEnvironment;

namespace platform {
class MediaDevice;
class SettingsStore;
}  // namespace platform

inline constexpr int recentFileCount = 30;
using RecentFiles = std::array<std::string, recentFileCount>;

// Puts a question path at the front of a recent-file table: its other
// copies are emptied, the entries move down one place as far as the first
// empty slot (the last entry drops out when there is none), and the path
// takes slot 0. Only ".mvq" paths (in any case) enter; returns whether one did.
bool addRecentPath(RecentFiles& table, const std::string& path);

class TMainForm : public QMainWindow,
                  public EditorShell,
                  public ShellMenus,
                  public PropertyWindowShell,
                  public OrganiserHost {
    Q_OBJECT

public:
    // `now` loads the language file, settings and recent files at once and
    // opens no window (tests, tools); the program leaves it all to startCall.
    enum class StartUp { now, byStartCall };
    // Without a device the window plays through QtMultimedia; tests pass a
    // recording one.
    explicit TMainForm(QWidget* parent = nullptr, platform::MediaDevice* device = nullptr,
                       StartUp startUp = StartUp::now);
    ~TMainForm() override;

    // Interface texts s0..s409 (Windows-1252 bytes), "" when unset.
    std::vector<std::string> uiTexts;
    std::vector<std::string> hintTexts;
    std::string uiText(int n) const override;
    // Component lines kept from the language file, for windows made later.
    std::array<LanguageEntry, languageEntryLimit> languageEntries;
    // Every component line of the language file, for the fixed windows made later.
    std::vector<LanguageEntry> allLanguageEntries;

    std::string editorClipboard;
    // The question list organiser's services to the question windows.
    std::unique_ptr<QuestionListService> questionList = std::make_unique<QuestionListService>();
    RecentFiles recentQuestions, recentLists;
    std::vector<std::string> languageNames;
    std::string currentLanguage;
    std::uint8_t showEditRollovers = 0, SnapToGrid = 0, ShowGrid = 0;
    // The advanced controls are shown (Options > Show Advanced Options).
    bool advancedOptions = false;
    bool flashAvailable = false;
    // The tutorial's window title (text 61), read once the language is known.
    std::string tutorialTitle;
    // Folders with their final "/"; the documents folder by default.
    std::string lastQuestionDir, lastPictureDir, lastSoundDir, lastVideoDir;
    std::string lastAudioKey;

    // Audio messages and the sound channel.
    void audioMessage(const std::string& key) override;
    void audioWarning(const std::string& key) override;
    void playAudioKey(const std::string& key);
    void playSoundFile(const std::string& path) override;
    void PlayLastAudioMessageExecute();
    void setAudioMessages(int value);
    void setAudioWarnings(int value);
    void ShowRolloversToggle();

    // The toolbars follow the active question window.
    void setPlayMode(int mode) override;
    void disableQuestionControls() override;
    // The Cheat button shows the active question's answers while held down.
    void CheatButtonMouseDown();
    void CheatButtonMouseUp();
    void showHistoryWindow() override;
    // Shows or hides the advanced controls of the main window, the property
    // window and the list inspector.
    void setAdvancedOptionsVisible(bool value);
    void ShowAdvancedOptionsExecute();
    // The toolbars and the tool windows shown again, at their start places.
    void ShowAllToolbarsExecute();
    // Adds the Help menu's items, as both kinds of window show them.
    void fillHelpMenu(QMenu* menu) const override;

    // Languages.
    void findLanguageFiles();
    void chooseLanguage();
    void loadLanguageFile();
    bool applyLanguageEntry(const LanguageEntry& entry);
    bool applyLanguageEntry(const LanguageEntry& entry, const LanguageTargets& targets);
    void applyLanguageToForm(QWidget* form) override;
    void applyLanguageLines(QWidget* form, std::span<const LanguageEntry> entries);
    // Adds one of the fixed windows (Inspector, History, OKBottomDlg, the
    // About window, the template chooser, ...) to those whose components the
    // language lines reach, in their lookup order; it gets the kept lines now.
    void addLanguageWindow(QWidget* window) override;
    // The application's hint handler: a hint whose long part is one of the
    // hint texts becomes the key Tell Me speaks.
    void applicationHint(const QString& hint);
    void LanguageSelection(const std::string& languageName) override;

    // Recent files.
    void addRecentQuestion(const std::string& path) override;
    void buildReopenMenu();
    void saveRecentFiles();
    void FileReopenCall(int index);
    void ListReopenCall(int index);

    // Question windows. openQuestionFile is the only place they are made:
    // a path naming no file gives a blank question.
    TMDIChild* openQuestionFile(const std::string& path, bool asTemplate);
    // A warning about a file: text n, then the path on its own line (when
    // there is one), spoken as "s" + n, over `over` (the main window when null).
    void warnAboutFile(int textNumber, const std::string& path, QWidget* over = nullptr) override;
    // A blank question, named by a text that names no file.
    TMDIChild* openBlankQuestion();
    // A path from a dialog or the command line that stored texts cannot
    // spell is refused with a message over `over` (the main window when
    // null), so that no other file is ever used.
    bool acceptStoredPath(const QString& path, QWidget* over = nullptr) override;
    // A document handed in by any road (the command line, a later start,
    // Open, the list inspector's Open, a set to convert), named as the road
    // gives it. A name stored texts cannot spell, a file that is not there,
    // a folder and a file that may not be read are each reported with the
    // name, over `over`, and give nothing: the road goes on with its other
    // documents. Else the path as stored.
    std::optional<std::string> acceptDocument(const QString& name, QWidget* over = nullptr) override;
    // Fills a Reopen menu (the main window's or a question window's) from
    // the recent tables: questions, a separator, lists.
    void fillReopenMenu(QMenu* menu) override;
    void FileNew1Execute();
    void FileOpen1Execute();
    TMDIChild* ActiveMDIChild() const;

    // What the question windows, the property window and the History window
    // ask of the main window (see EditorContext, EditorShell, ShellMenus and
    // PropertyWindowShell).
    TMDIChild* activeQuestion() const override { return ActiveMDIChild(); }
    std::string clipboardMarkup() const override { return editorClipboard; }
    void setClipboardMarkup(const std::string& markup) override { editorClipboard = markup; }
    bool gridShown() const override { return ShowGrid != 0; }
    bool snappingToGrid() const override { return SnapToGrid != 0; }
    bool rolloversShown() const override { return showEditRollovers != 0; }
    bool advancedOptionsShown() const override { return advancedOptions; }
    std::string mediaFolder(MediaFolder kind) const override;
    void setMediaFolder(MediaFolder kind, const std::string& folder) override;
    void setGridShown(bool on) override;
    void setSnapToGrid(bool on) override;
    QAction* sharedAction(const char* name) const override;
    const std::vector<std::string>& languageChoices() const override { return languageNames; }
    std::string chosenLanguage() const override { return currentLanguage; }
    void newQuestionList() override { questionList->NewFile(); }
    void addToQuestionList(const std::string& path) override {
        if (questionList) questionList->addQuestionFile(path);
    }
    int MDIChildCount() const;
    // Index 0 is the active window, then the others by their last activation.
    TMDIChild* MDIChildren(int i) const;

    QMdiArea* mdiArea = nullptr;
    platform::SettingsStore& settings();
    mvSound& sound();
    // Replaces the device the sound channel plays on (nullptr: QtMultimedia).
    void setMediaDevice(platform::MediaDevice* device);

    // Menus, actions and toolbar buttons, named as the language file and the
    // question windows' menus find them.
    QMenu* File1 = nullptr;
    QMenu* Reopen1 = nullptr;
    QMenu* View1 = nullptr;
    QMenu* LangChoices = nullptr;
    QMenu* Help1 = nullptr;
    FileDialogTexts* OpenDialog = nullptr;
    QAction* FileNew1 = nullptr;
    QAction* FileOpen1 = nullptr;
    QAction* FileSave1 = nullptr;
    QAction* FileSaveAs1 = nullptr;
    QAction* FileExit1 = nullptr;
    QAction* ShowRollovers = nullptr;
    QAction* AudioMessages = nullptr;
    QAction* AudioWarnings = nullptr;
    QAction* PlayLastAudioMessage = nullptr;
    QAction* DragCreate = nullptr;
    // Adds a video to the active question window (the Video button too).
    QAction* VideoCreate = nullptr;
    QAction* NewTest1 = nullptr;
    QAction* Help = nullptr;
    QAction* HelpTutorial = nullptr;
    QAction* HelpAbout1 = nullptr;
    QAction* ShowAllToolbars = nullptr;
    QAction* ShowAdvancedOptions = nullptr;
    QAction* ShowTestInspector = nullptr;
    QToolBar* PauseAndPlay = nullptr;
    QToolBar* PMark = nullptr;
    QToolBar* Create = nullptr;
    QToolButton* PlayButton = nullptr;
    QToolButton* PauseButton = nullptr;
    QToolButton* MarkButton = nullptr;
    QToolButton* CheatButton = nullptr;
    QToolButton* ResetButton = nullptr;
    std::array<QToolButton*, 7> createButtons{};  // text area, shape, picture, field, button, video, drag
    QToolButton* TextAreaButton() const { return createButtons[0]; }
    QToolButton* ShapeButton() const { return createButtons[1]; }
    QToolButton* PictureButton() const { return createButtons[2]; }

    // The start-up sequence, run once. Empty while the editor goes on
    // running; else the program ends with that status and nothing more is
    // shown, opened or written.
    std::optional<int> startCall(const CommandLine& commandLine, const StartUpEnvironment& environment);
    void reopenQuestionFiles(const std::string& stored);
    bool startedUp = false;
    // A later start's message: kept until start-up is done, then carried out.
    void receiveHandOff(const QByteArray& message);
    const HandOffQueue& handOffQueue() const { return handOffs; }
    // Takes the later starts' messages `instance` receives; it refuses those
    // the window can no longer carry out.
    void listenForHandOffs(platform::SingleInstance& instance) { handOffs.listenTo(instance); }
    // A start that only prints leaves the stored session (open question
    // windows, window positions) as the last ordinary run left it.
    bool keepStoredSession = false;

    // The rest of what the list organiser asks of the editor (OrganiserHost).
    void takeListInspector(std::unique_ptr<QuestionListService> inspector) override;
    const std::vector<std::string>& interfaceTexts() const override { return uiTexts; }
    void adoptWindow(QWidget* window) override;
    QPoint windowCentre() const override;
    QPoint frameCentre() const override;
    ProgressReport& progressWindow() override;
    std::string lastQuestionFolder() const override { return lastQuestionDir; }
    void setLastQuestionFolder(const std::string& folder) override { lastQuestionDir = folder; }
    std::span<std::string> recentListPaths() override { return recentLists; }
    void recentListsChanged() override;
    void rememberOpenLists(const std::string& stored) override;
    void openQuestion(const std::string& path) override;
    std::vector<QuestionWindowState> openQuestionWindows() const override;
    void storePendingQuestionEdits() override;
    bool saveQuestionWindows(const std::vector<int>& places) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    void createShellActions();
    void restoreAdvancedOptions();
    void createMenus();
    void createToolBars();
    void readRecentFiles();
    void readSettings();
    void questionWindowActivated(QMdiSubWindow* frame);
    // While a question window is active its menus stand in the menu bar in
    // place of the main window's menus of the same names.
    void showMenusOf(TMDIChild* child);
    // A window for a file is made unseen and shown once its file is read: a
    // file refused on the way shows no window behind its box.
    TMDIChild* addQuestionWindow(bool shown = true);
    void showQuestionWindow(QMdiSubWindow* frame);
    // The windows of the tool kind the main window owns (the property
    // window, the list inspector, History), which stand over the frame.
    std::vector<QWidget*> toolWindows() const;
    // A question window's frame goes whole into the part of the frame the
    // tool windows leave free, one step on from the window opened before.
    void placeQuestionWindow(QMdiSubWindow* frame);
    // The keys of the current question window work while one of the tool
    // windows is in front too: `toolWindowKeys` are the keys they were given
    // for the window `toolWindowKeysFor`, made again when another question
    // window becomes current or another tool window joins.
    void shareShortcutsWithToolWindows(bool toolWindowsChanged = false);
    std::vector<QPointer<QShortcut>> toolWindowKeys;
    QPointer<TMDIChild> toolWindowKeysFor;
    void FormClose(const std::vector<std::string>& openPaths);

    bool checkProgramFolders();
    bool checkScreen(const StartUpEnvironment& environment);
    // What a start asks for: `verb` with `document`, the name as the start
    // gave it (UTF-8). A question opened only to be printed is closed again
    // when `closePrinted`.
    void carryOutDocument(std::string_view verb, const std::string& document, bool closePrinted);
    void checkFileType(const StartUpEnvironment& environment);
    // What heads the one message of a batch of entries that had more than one to say.
    QString handOffHeading() const;
    // A question opened only to be printed is closed again.
    HandOffQueue handOffs{*this,
                          [this](const HandOffEntry& entry) { carryOutDocument(entry.verb, entry.document, true); },
                          [this] { return handOffHeading(); }};

    std::unique_ptr<platform::SettingsStore> store;
    std::unique_ptr<platform::MediaDevice> ownDevice;
    platform::MediaDevice* device = nullptr;
    std::unique_ptr<mvSound> soundPlayer;
    std::string historyPositionText;
    std::vector<QPointer<QWidget>> languageWindows;
    // The tool windows made with the main window, which it alone shows,
    // places and gives their texts.
    TInspector* propertyWindow = nullptr;
    THistory* historyWindow = nullptr;
};

// The editor's main window and the tool windows made with it. Only where
// they are made and the program's own entry points (help) reach them here;
// every other window is given what it serves.
extern TMainForm* MainForm;
extern TInspector* Inspector;
extern THistory* History;
extern TOKBottomDlg* OKBottomDlg;
