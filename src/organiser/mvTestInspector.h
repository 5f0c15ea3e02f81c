// TTest: the list inspector. It holds the open question lists, shows them in
// one tree with their question references, and edits the current list's
// options on its pages (L: tree and question flags, D: details, T: test,
// R: results, C: categories). Every control that edits a list tag is named
// after the tag. The rules behind it live in the toolkit-free list rules.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "organiser/questionList.h"
#include "platform/Dialogs.h"
#include "organiser/listSlots.h"
#include "organiser/organiserHost.h"
#include "organiser/outputOptionsHost.h"
#include "organiser/rulesEditorLink.h"

class FileDialogTexts;
struct SetConversionTarget;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QTabWidget;
class QTableWidget;
class QTreeWidgetItem;
class NodeTree;

class TTest : public QWidget, public QuestionListService, public OutputOptionsHost {
    Q_OBJECT

public:
    explicit TTest(OrganiserHost& editor, QWidget* parent = nullptr);
    ~TTest() override;

    // The editor the inspector runs in.
    OrganiserHost& editor;
    // The slot tables of the open lists.
    OpenLists lists;
    int currentQuestion = -1;
    bool busyFlag = false;
    std::string defaultMarkup;
    std::vector<std::string> windowPaths;
    // The results rules editor (none: nothing is asked of it).
    std::unique_ptr<RulesEditorLink> rulesEditor;
    void applyLanguageTexts() override;

    // QuestionListService.
    void resetDefaultListMarkup() override;
    void addQuestionFile(const std::string& path) override;
    void NewFile() override;
    void openListFile(const std::string& path, const std::string& mode) override;
    void reopenLastLists(const std::string& stored) override;
    void convertTesselFile(const std::string& path) override;
    void showTestInspector() override;
    void positionTestInspector() override;
    void setAdvancedOptionsVisible(bool shown) override;
    bool saveOpenListsState() override;
    bool inspectorShown() const override;
    std::string inspectorPosition() const override;
    void restoreInspector(bool shown, const std::string& position) override;

    // OutputOptionsHost.
    int currentSlot() const override { return lists.current; }
    std::string& listMarkup(int slot) override;
    std::vector<std::string> listCategories(int slot) const override;
    void countChange(int slot) override;
    bool busy() const override { return busyFlag; }

    // Lists.
    void OpenTest();
    // Converts a set the author picks into a list.
    void ConvertTesselFile1();
    void loadList(const std::string& path);
    void SaveTest();
    void SaveTestAs();
    bool saveList(int slot);
    // The path the author chose for the list, replacing a file there only
    // when the author says so; empty when none was chosen. The list keeps
    // its own path until it is written there.
    std::string askListPath(int slot);
    // False when the author wanted the list saved and it was not (the
    // dialog was cancelled or the file could not be written).
    bool askSaveList(int slot);
    // False when the list stays open.
    bool CloseFile();
    void updateListControls();
    void updateCaption();

    // The tree and the references.
    void rebuildQuestionsMenu() override;
    void rebuildQuestionNodes();
    void AddQuestions();
    void DeleteQuestion();
    void TestTreeChange(QTreeWidgetItem* node);
    // The highlight can go, or come back to the node that was current,
    // without the current node changing (a click on the empty part of the
    // tree, Ctrl and a click, Space): the question flags follow what is
    // selected.
    void TestTreeSelectionChange();
    void TestTreeDragNodeEvent(QTreeWidgetItem* source, QTreeWidgetItem* destination);
    void TestTreeDblClick();
    void showQuestionDetails(int place);
    void moveQuestion(int from, int to);
    QTreeWidgetItem* rootNode(int slot) const;
    QTreeWidgetItem* questionNode(int slot, int place) const;

    // The option pages.
    void showListOptions();
    void OptionClick(QCheckBox* box);
    void isExamClick();
    void allowCheatingClick();
    void ShowAnswerClick();
    void showResultsClick(QCheckBox* box);
    void ResultsSummaryPriorityClick();
    void shouldUserEnterDetailsClick();
    void CategoriesSetEditText(int row);
    void TestPagesChange(int page);
    void preTestChange();
    void SelectedCategoriesClickCheck();
    void OutputOptionsButtonClick();

    QMenuBar* menuBar = nullptr;
    QMenu* ListsMenu = nullptr;
    QMenu* QuestionsMenu = nullptr;
    QAction* NewList = nullptr;
    QAction* OpenList = nullptr;
    QAction* SaveList = nullptr;
    QAction* SaveListAs = nullptr;
    QAction* CloseList = nullptr;
    QAction* ConvertTesselFileAction = nullptr;
    FileDialogTexts* OpenTesselDialog = nullptr;
    QTabWidget* TestPages = nullptr;
    NodeTree* TestTree = nullptr;
    QCheckBox* qIsPreTest = nullptr;
    QLabel* SelectCategoriesLabel = nullptr;
    QListWidget* SelectedCategories = nullptr;
    QLineEdit* TestName = nullptr;
    QLineEdit* ExaminerName = nullptr;
    QCheckBox* shouldUserEnterDetails = nullptr;
    QLineEdit* userEntryLabel1 = nullptr;
    QLineEdit* userEntryLabel2 = nullptr;
    QLineEdit* userEntryLabel3 = nullptr;
    QLineEdit* BankPassword = nullptr;
    QLineEdit* NumberOfQuestions = nullptr;
    QCheckBox* PresentInRandomOrder = nullptr;
    QCheckBox* isExam = nullptr;
    QCheckBox* showBackgroundCover = nullptr;
    QCheckBox* allowMarking = nullptr;
    QCheckBox* ShowFeedback = nullptr;
    QCheckBox* allowCheating = nullptr;
    QCheckBox* ShowAnswer = nullptr;
    QCheckBox* showResultsSummary = nullptr;
    QCheckBox* showResults = nullptr;
    QGroupBox* ResultsPriority = nullptr;
    QRadioButton* ResultsSummaryPriority = nullptr;
    QRadioButton* ResultsSummaryPriorityOff = nullptr;
    QCheckBox* allowSaving = nullptr;
    QCheckBox* allowPrinting = nullptr;
    QCheckBox* allowFinishedQuestionViewing = nullptr;
    QCheckBox* UseMinimumAsPercentageBaseline = nullptr;
    QCheckBox* VerboseResults = nullptr;
    QPushButton* OutputOptionsButton = nullptr;
    QTableWidget* QuestionCategories = nullptr;
    QPushButton* CreateWebPagesButton = nullptr;
    QPushButton* BuildButton = nullptr;

    // A message with its spoken twin, over the inspector.
    void tell(int textNumber, const std::string& extra = {});
    bool confirm(int audioNumber, const std::string& text);
    // True when nothing stands at `target` or the author says it may be
    // replaced.
    bool mayReplace(const std::string& target);
    // Speaks "s" + audioNumber and asks with the given buttons.
    platform::Answer ask(int audioNumber, const std::string& question,
                         platform::Answer (platform::Dialogs::*buttons)(QWidget*, const QString&));
    std::string text(int number) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPages();
    SetConversionTarget conversionTarget();
    void buildMenus();
    QCheckBox* optionBox(QWidget* page, const char* tag);
    // Takes a slot whose root node was made; selects it.
    int takeSlot(ListSlot list, const std::string& caption);
    // The Details page's values, when they belong to the current list.
    ListDetails detailsShown() const;
    // Writes what the author typed into the current list's Details and
    // rules grid into its markup, before another list becomes current.
    void keepEditsOfCurrentList();
    // Writes the list to `path`, which becomes its own only once written.
    bool saveListTo(int slot, const std::string& path);
    void setNodeImage(QTreeWidgetItem* node, bool expanded);
    void recaptionSelectedNode();
    // Every list's question rows written again from their references.
    void recaptionQuestionNodes();
    void selectNode(QTreeWidgetItem* node);
    // The slot and place of a node (place -1 for a root).
    std::pair<int, int> nodePlace(QTreeWidgetItem* node) const;
    bool addReferenceAsked(int slot, const std::string& path, int except, const char* separator);
};

// The one list inspector, or none.
extern TTest* Test;
