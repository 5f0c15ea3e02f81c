// The template builder's main window: the question tree on the left, and on
// the right either the details page of the current set or the question page
// of its current question. The window is a view over the open sets
// (OpenSets): every handler calls one command of the sets and then brings
// the tree and the two pages up to date from them. The sets ask their
// questions and show their messages through the window (SetUser), which
// speaks each message's audio key first.
#pragma once

#include <QByteArray>
#include <QGroupBox>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "builder/setBuilds.h"
#include "builder/setSlots.h"
#include "builder/tesselStart.h"
#include "builder/tesselLanguage.h"
#include "export/webFolder.h"
#include "sharedui/handOffQueue.h"

class ComponentIndex;
class FileDialogTexts;
class NodeTree;
class TAboutBox;
class QCloseEvent;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QTreeWidgetItem;
class ProgressReport;
class TProgress;
class mvSound;
struct CommandLine;
struct LanguageEntry;
struct StartUpEnvironment;
namespace platform {
enum class Answer;
class MediaDevice;
class SettingsStore;
struct PlayerSteps;
}  // namespace platform

// A group of two radio buttons that stands for one setting: its item index
// is -1 (neither chosen), 0 or 1. The language file names the buttons
// "Item1" and "Item2" of the group.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(QWidget* parent, const QString& name, Qt::Orientation orientation);
    int itemIndex() const;
    // -1 clears both; a larger index chooses the second item.
    void setItemIndex(int index);
    QRadioButton* item(int index) const { return items[static_cast<size_t>(index)]; }

Q_SIGNALS:
    // An item became chosen, by the author or by the program.
    void itemChosen();

private:
    std::array<QRadioButton*, 2> items{};
};

// Sets a busy flag for the life of the object and puts back what was there
// on every way out, so that no failure half way leaves the window's change
// handlers ignoring the author.
class BusyFlag {
public:
    explicit BusyFlag(bool& flag) : flag(flag), was(flag) { flag = true; }
    ~BusyFlag() { flag = was; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& flag;
    bool was;
};

// The shortest audio key that names a sound of the builder.
inline constexpr std::size_t tesselMinimumAudioKey = 3;

class TTessel : public QMainWindow, public SetUser {
    Q_OBJECT

public:
    // The sound device is the program's own unless one is given (tests).
    explicit TTessel(QWidget* parent = nullptr, platform::MediaDevice* device = nullptr);
    ~TTessel() override;

    OpenSets sets;
    std::array<std::string, tesselTextCount> uiTexts;
    // The graphic styles the details page offers: the folders of
    // TesselTemplates beside the program.
    std::vector<std::string> styleNames;
    // The language whose file gives the texts (its name without ".mvc").
    std::string currentLanguage = "English (UK)";
    // The audio key of the message shown last, which Tell Me speaks again.
    std::string lastAudioKey;
    // True while the program itself fills controls, saves, closes a set,
    // rebuilds nodes or handles a drop: the pages' and the tree's change
    // handlers then store nothing.
    bool loading = false;

    // The hint texts 0 to 49 of the language file, from which a hint shown
    // becomes the key Tell Me speaks.
    std::vector<std::string> hintTexts = std::vector<std::string>(tesselHintCount);
    // The language files found in TLLang at start-up, by name.
    std::vector<std::string> languageNames;
    // The tutorial's window title (text s13), read once the language is known.
    std::string tutorialTitle;

    // The start-up sequence, run once before the window shows. Empty while
    // the builder goes on running; else the program ends with that status,
    // and after a failed step nothing more is shown, opened or written.
    std::optional<int> startCall(const CommandLine& commandLine, const StartUpEnvironment& environment);
    // A later start's message (a hand-off entry, or empty: come to the
    // front): kept until start-up is done, then carried out in order.
    void receiveHandOff(const QByteArray& message);
    const HandOffQueue& handOffQueue() const { return handOffs; }
    // Takes the later starts' messages `instance` receives; it refuses those
    // the window can no longer carry out.
    void listenForHandOffs(platform::SingleInstance& instance) { handOffs.listenTo(instance); }

    // Language files. Lists TLLang, chooses the language, fills the Language
    // menu and loads the chosen file; false when there is no language file
    // (after the fixed warning).
    bool findLanguageFiles();
    // Reads TLLang/<currentLanguage>.mvc: texts s9 to s120, the hint texts
    // and the captions, hints and items of the window's components.
    void loadLanguageFile();
    void applyLanguageEntry(const LanguageEntry& entry);
    void applyLanguageEntry(const LanguageEntry& entry, const ComponentIndex& components);
    // A Language menu item: stores the choice and loads its file at once.
    void LanguageSelection(const std::string& languageName);
    // The application's hint handler: a hint whose long part is the long
    // part of hint text 1 to 49 becomes the key Tell Me speaks.
    void applicationHint(const QString& hint);

    // The menu items of the dispatch table, by their names.
    void GeneralCall(QObject* sender);
    // Help Topics (F1): the help's start page; without help, text s23.
    void HelpExecute();
    // Tutorial (F3): starts the tutorial once; without it, text s24.
    void HelpTutorialExecute();
    // A help topic over the window; false (and nothing shown) when the
    // help folder is missing.
    bool showHelpTopic(const std::string& topic);
    bool helpAvailable() const;
    // F1, F2 and F3 over any window of the builder, whatever modifiers are
    // held; true when the key was one of them.
    bool ApplicationShortCut(int key);
    // Lists the graphic styles: folders of TesselTemplates whose names are
    // longer than 3 characters, at most 50, sorted.
    void loadGraphicStyles();
    // The recent sets and the Audio Messages option from the settings.
    void readStoredOptions();

    // File menu.
    void newSet();
    void FileOpen1Execute();
    void SaveTest();
    void SaveTestAs();
    void closeSet();

    // Question page.
    void NewQuestion();
    void showQuestion(int n);
    void layoutForQuestionType();
    void questionChange(QObject* sender);
    void updateEnabledState();

    // Details page.
    void showSetDetails();
    void showStylePreview();
    void TestChange(QObject* sender);
    void GraphicStyleChange();

    // Question tree.
    QTreeWidgetItem* rootNode(int slot) const;
    QTreeWidgetItem* questionNode(int slot, int n) const;
    void TestTreeChange(QTreeWidgetItem* node);
    void TestTreeDragNodeEvent(QTreeWidgetItem* source, QTreeWidgetItem* destination);
    void DeleteQuestion();

    // Recent sets and File > Reopen.
    void buildReopenMenu();
    void saveRecentFiles();
    void FileReopenCall(int recentSlot);

    // Spoken messages.
    void audioMessage(const std::string& key);
    void playAudioKey(const std::string& key);
    void PlayLastAudioMessageExecute();
    void setAudioMessages(bool on);

    platform::SettingsStore& settings();

    // Builds: a one-question preview in the player, a question bank, a web
    // test. Each does nothing unless a set is current.
    void PreviewQuestion();
    void BuildButtonClick();
    void CreateWebPagesCall();
    // What the builds find in the program folder.
    SetBuildSetup buildSetup() const;
    // Where the builds report their progress: the window's progress window
    // unless another report was given (nullptr restores the window).
    ProgressReport& buildProgress();
    void setProgressReport(ProgressReport* report) { progressReport = report; }
    // The page writer of the web build.
    PageWriter webPageWriter;

    // SetUser: the sets' messages, questions and dialogs.
    std::string text(int number) const override;
    void tell(const std::string& audioKey, const std::string& message) override;
    bool askYesNo(const std::string& audioKey, const std::string& question) override;
    SetAnswer askYesNoCancel(const std::string& audioKey, const std::string& question) override;
    std::vector<std::string> chooseFilesToOpen(const std::string& folder) override;
    std::string chooseFileToSave(const std::string& folder, const std::string& proposedName) override;

    // The components, named as the language file names them.
    QMenu* File = nullptr;
    QMenu* Reopen = nullptr;
    QMenu* Options = nullptr;
    QMenu* LangChoices = nullptr;
    QMenu* Help = nullptr;
    QAction* NewFileM = nullptr;
    QAction* Open = nullptr;
    QAction* CloseMenu = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* PrintSetup1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* FileExit1 = nullptr;
    QAction* AudioMessages = nullptr;
    QAction* HelpAbout1 = nullptr;
    QAction* Help1 = nullptr;
    QAction* PlayLastAudioMessage = nullptr;
    QAction* Tutorial1 = nullptr;
    QAction* DisplayMorvaneWebSite = nullptr;
    QAction* DisplayMorvaneHelpAndSupportWebPages = nullptr;
    QAction* DisplayMorvaneDownloadWebPage = nullptr;
    QAction* DisplayMorvaneFeedbackForm = nullptr;
    // The About window, which is the splash while the builder starts.
    TAboutBox* AboutBox = nullptr;
    FileDialogTexts* OpenDialog = nullptr;
    FileDialogTexts* SaveDialog = nullptr;
    FileDialogTexts* SaveBankDialog = nullptr;
    FileDialogTexts* SaveWebDialog = nullptr;

    NodeTree* TestTree = nullptr;
    QStackedWidget* TestPages = nullptr;
    QWidget* TestDetails = nullptr;
    QWidget* Questions = nullptr;
    QPushButton* BuildButton = nullptr;
    QPushButton* CreateWebPagesButton = nullptr;

    QLabel* TestNameLabel = nullptr;
    QLineEdit* TestName = nullptr;
    QLabel* ExaminerNameLabel = nullptr;
    QLineEdit* ExaminerName = nullptr;
    QGroupBox* TestOptions = nullptr;
    QCheckBox* allowCheating = nullptr;
    QCheckBox* allowPrinting = nullptr;
    QCheckBox* allowFinishedQuestionViewing = nullptr;
    QLabel* Style = nullptr;
    QComboBox* GraphicStyle = nullptr;
    QLabel* StyleImage = nullptr;
    QPushButton* NewQuestionButton1 = nullptr;

    QLabel* TitleLabel = nullptr;
    QPlainTextEdit* Title = nullptr;
    std::array<QLabel*, 4> TextLabel{};        // Text1Label..Text4Label
    std::array<QPlainTextEdit*, 4> Text{};     // Text1..Text4
    QLabel* QuestionTypeLabel = nullptr;
    QComboBox* QuestionType = nullptr;
    QCheckBox* qDisabled = nullptr;
    QStackedWidget* OptionPages = nullptr;
    QWidget* SelectPage = nullptr;
    QWidget* TFPage = nullptr;
    QWidget* FieldPage = nullptr;
    QGroupBox* SelectRadioGroup = nullptr;
    std::array<QRadioButton*, 4> Select{};     // Select0..Select3
    std::array<RadioGroup*, 4> tf{};           // tf1..tf4
    QLabel* AnswerLabel = nullptr;
    std::array<QScrollArea*, 4> ScrollText{};  // ScrollText1..ScrollText4
    std::array<std::array<QLineEdit*, 5>, 4> answer{};  // a10..a14 to a40..a44
    std::array<RadioGroup*, 4> tType{};        // tType1..tType4
    QPushButton* NewQuestionButton2 = nullptr;
    QPushButton* PreviewQuestionButton = nullptr;
    QPushButton* DeleteQuestionButton = nullptr;

protected:
    // The close query: every modified set is offered for saving first; only
    // when none answers Cancel are the open sets and the last folder stored
    // and the window closed.
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    void createDetailsPage();
    void createQuestionPage();
    void connectQuestionControls();

    // The six controls of row k (1 to 4) of the question page.
    void setRowVisible(int k, bool visible);
    // A node for every set in use that has none yet, with its questions.
    void addMissingSetNodes();
    void addQuestionNodes(int slot);
    void rebuildQuestionNodes(int slot);
    void recaptionSetNodes();
    void setSetNodeImage(QTreeWidgetItem* node, bool expanded);
    // Selects a node without its selection reaching the pages.
    void selectNode(QTreeWidgetItem* node);
    // Selects the current set's node (or its current question's) and shows
    // its details page (or the question).
    void showCurrent();
    // After a command that may have changed the recent sets.
    void recentSetsMayHaveChanged(const RecentSets& before);
    // After saves, which may have named sets: their nodes, the recent sets
    // and the details page on view show what the saves wrote.
    void showSavedNames(const RecentSets& before);
    // Refuses a chosen name that stored paths cannot spell; true to go on.
    bool acceptStoredPath(const QString& path);
    // Every message and question of the builder: the splash makes way, a
    // build's progress window steps aside while it shows, and its audio key
    // is raised first. Gives what `show` gives.
    platform::Answer showMessage(const std::string& audioKey, const std::function<platform::Answer()>& show);
    mvSound& sound();
    // The output file of a build, chosen in `dialog` in the last folder with
    // the proposed name: the chosen name with `extension` in place of its
    // own, once the author agreed to replace a file of that name; "" when
    // the author cancelled.
    std::string chooseOutputFile(const FileDialogTexts& dialog, const std::string& proposedName,
                                 const std::string& extension);
    // Save: the set on show, and how its save went.
    SaveStatus saveSetOnShow();
    // Saves the set on show before a build into `output`. A set never saved
    // is asked its name in the build's folder, which is remembered, like the
    // build's own, only once something was written there.
    void saveBeforeBuild(const std::string& output);
    // Says why a build did not finish (its general text when no reason).
    void tellBuildFailure(const BuildResult& result, int generalText);
    // How a written bank goes to the player: `noPlayerText` when there is none
    // or it does not start, and a hand-off file that cannot be written told.
    platform::PlayerSteps playerSteps(int noPlayerText);

    // Start-up's steps (each that can end the program says so).
    bool checkProgramFolders();
    bool checkScreen(const StartUpEnvironment& environment);
    void showSetsToShow(const CommandLine& commandLine, const std::string& lastFiles);
    void showFirstLaunchHelp();
    void checkFileType(const StartUpEnvironment& environment);
    // Start-up's early warnings speak whatever the Audio Messages option.
    void startUpWarning(int textNumber);
    // The splash goes before anything asks the author: nothing waits behind it.
    void endSplash();
    // The window shows in the middle of the desktop, whatever its frame.
    void showCentred();
    // Opens a set a start or a hand-off names (UTF-8, absolute) and shows
    // its node expanded and selected.
    void openNamedSet(const std::string& document);
    // The keys F1 to F3, the hints Tell Me speaks and the hints' timings,
    // for the whole application.
    void installApplicationHandlers();
    bool startedUp = false;
    // Another verb or another kind of file is passed over in silence.
    // What heads the one message of a batch of entries that had more than one to say.
    QString handOffHeading() const;
    HandOffQueue handOffs{*this,
                          [this](const HandOffEntry& entry) {
                              if (opensSet(entry.verb, entry.document)) openNamedSet(entry.document);
                          },
                          [this] { return handOffHeading(); }};
    // Texts of the builder's own shown with text sN and its audio key.
    void say(int textNumber);

    platform::MediaDevice* device = nullptr;
    std::unique_ptr<platform::MediaDevice> ownDevice;
    std::unique_ptr<mvSound> soundPlayer;
    std::unique_ptr<platform::SettingsStore> store;
    ProgressReport* progressReport = nullptr;
    // The window's own progress window, a child of the window.
    TProgress* progressWindow = nullptr;
};
