// TMDIChild: the question window. One per open question; it owns the
// question's objects, its settings, its background and its undo history,
// and it is the only reader and writer of the question file.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "objects/Mvobject.h"
#include "objects/markingRules.h"
#include "editor/inspectorCommands.h"
#include "objects/QuestionHost.h"

class QMenuBar;
class EditorShell;
class ShellMenus;
class PropertyPages;
class HistoryRows;
class FileDialogTexts;
class QMenu;
class QAction;
class QActionGroup;
class QMdiSubWindow;
class QPaintEvent;
class QCloseEvent;
class QKeyEvent;
class QMouseEvent;

class mvBackground;
class mvEditable;
class mvText;
class mvField;
class mvPicture;
class mvShape;
class mvDrag;
class mvVideo;
class mvButton;
class mvFeedback;

// The History rows of one window: step numbers and labels of the last 25 steps.
constexpr int historyRowCount = 25;
using HistoryColumn = std::array<std::string, historyRowCount>;

// Records step n with its label in the rows: rows of step n or above are
// emptied, the first empty row takes it, or the rows move up one when all
// are used. Returns the row that now shows n.
int addHistoryRow(HistoryColumn& numbers, HistoryColumn& labels, const std::string& label, int n);
// The first row showing exactly step n, or -1.
int rowOfStep(const HistoryColumn& numbers, int n);
// A row's step number: 0 when empty or not a number.
int stepOfRow(const HistoryColumn& numbers, int row);

class TMDIChild : public QWidget, public QuestionHost, public InspectorCommands {
    Q_OBJECT

public:
    // The window reaches the main window, the property window and the
    // History window only through what it is given here; they outlive it.
    TMDIChild(EditorShell& shell, ShellMenus& shellMenus, PropertyPages& properties, HistoryRows& historyRows,
              QWidget* owner = nullptr);
    ~TMDIChild() override;

    // Object tables: each slot holds an object or null; the window owns them.
    std::array<mvText*, 60> textSlots{};
    std::array<mvField*, 60> fieldSlots{};
    std::array<mvPicture*, 60> pictureSlots{};
    std::array<mvShape*, 60> shapeSlots{};
    std::array<mvDrag*, 60> dragSlots{};
    std::array<mvDrag*, 60> dragPlacementQueue{};
    std::array<mvVideo*, 5> videoSlots{};
    std::array<mvButton*, 60> buttonSlots{};
    std::array<mvButton*, 60> buttonSelectionQueue{};
    std::array<QWidget*, 200> gridLines{};
    std::array<mvFeedback*, 20> feedbackSlots{};
    mvBackground* background = nullptr;

    std::string filePath;        // "" while untitled
    std::string settingsMarkup;  // the qSettings content
    std::string fileText;        // work text while loading and saving
    std::string questionAudio;   // resolved for playing, "0" for none
    QPixmap tickImage;
    QPixmap crossImage;
    std::unique_ptr<mvObject> serviceObject;
    int playMode = 0;
    int closing = 0;
    int xSnap = 30;
    int ySnap = 30;
    std::string lastResults;
    std::string pickedText;

    // Undo history.
    int historyPosition = 1;
    int savedPosition = 1;
    int newestStep = 1;
    HistoryColumn historyRowNumbers;
    HistoryColumn historyLabels;
    std::array<std::string, 25> settingsSnapshots;
    std::array<int, 25> settingsSnapshotSteps{};

    // Life of the window and its question file.
    void initQuestion();
    void loadQuestion(const std::string& path, int asTemplate);
    void applySettings();
    void buildObjectsFromMarkup(std::string markup);
    void loadTickCrossImages();
    void resolveQuestionAudio();
    // Stores what is being typed in place as its own undo step, so that
    // whatever reads the question next finds it.
    void commitTypingInPlace();
    // Stores every edit the author has begun and not yet left, each as the
    // step its leaving makes: typing in place, the drag item's target grid
    // and the property window's box. Save, Save As, Print, Play and closing
    // call it first, and so must anything that hands the question on.
    void storePendingEdits();
    // True when the question was written (Save As may be cancelled).
    bool SaveQuestion();
    bool SaveAsQuestion();
    void fActivate();
    void destroyAllObjects();
    // The caption rule: the file name without folder and extension, or text s7.
    std::string captionName() const;
    bool modified() const { return savedPosition != historyPosition; }
    // Asks to save a modified question; false keeps the window open. Once it
    // agreed, the window closes without asking again.
    bool FormCloseSaveChanges();
    // Forgets an agreement to close (another window refused).
    void keepOpen() { closeAgreed = false; }

    // Undo history.
    void syncHistoryPosition() override;
    void addHistoryStep(int step, const std::string& label) override;
    void gotoHistoryStep(int n);
    void recordSettingsStep(const std::string& label);
    void swapSettingsSnapshot(int stepLeft);
    void undo();
    void redo();

    // Every property edit: a question setting is recorded as one undo step
    // and applied; any other name is offered to every object.
    void changeSetting(const std::string& name, const std::string& value);
    // A file chosen in a dialog: stored as chosen, since the filter for typed
    // text would drop accented letters and break the reference.
    void changeSettingPath(const std::string& name, const std::string& path);

    // Style and format commands for the selected text areas (one undo step
    // shared by all of them). A style button passes its new state.
    void toggleTextStyle(char code, bool buttonDown);
    void setTextFormat(char code, const std::string& value);

    // Creating objects: one undo step per command; builders from stored
    // markup record nothing and build no controls.
    void CreateNewTextArea();
    void CreateNewPicture();
    void CreateNewShape();
    void CreateTextArea(const std::string& markup, bool selected);
    void CreatePicture(const std::string& markup, bool selected);
    void CreateShape(const std::string& markup, bool selected);
    void CreateNewTextField();
    void CreateNewButton();
    void CreateNewDrag();
    void CreateNewFeedback() override;
    void CreateTextField(const std::string& markup, bool selected);
    // A button also needs its mark for being chosen.
    void CreateButton(const std::string& markup, bool selected);
    void CreateDrag(const std::string& markup, bool selected);
    void CreateFeedback(const std::string& markup, bool selected);
    // The first selected feedback box that shows in design, or null: new
    // texts, pictures, shapes and videos go into it.
    mvFeedback* selectedShownFeedback() const;

    // Editing on the page.
    int textEditState() const;
    // Key preview: returns true when the key was used up.
    bool shapeKeyDown(int key, Qt::KeyboardModifiers shift);
    void shapeKeyUp(int key);
    void arrowMoveBroadcast(const std::string& arrowName);
    void fMouseDown(Qt::MouseButton button, int x, int y);
    void fMouseMove(int x, int y);
    void fMouseUp(int x, int y);
    void deselectAll() override;
    void enableSelectionCommands(bool flag) override;
    // Paste offers the shared clipboard whenever it holds an object.
    void enablePaste();
    void setXYoffsetPriorToDrag(int x, int y) override;
    void mouseDrag(int x, int y) override;
    void commitDragBroadcast() override;
    void DeleteObjects();
    void deleteSelectedObjects();
    void arrangeLayers();
    // Selected objects lie in front of the rest, in stored order among
    // themselves; deselected, every object lies at its place in the stored
    // order again, as Play and a reopen show it.
    void broughtToFront() override;
    // The page shows its stored stacking again (what came to front goes
    // back to its place), the selected objects kept in front.
    void showStoredStacking();
    // The page, just shown, stacked as stored, as a deselection leaves it:
    // what was raised while the page was built goes back to its place.
    void stackOnceShown();
    // The selected objects brought to front again, in stored order, after
    // the page was stacked while they stay selected.
    void keepSelectionInFront();
    // Services for feedback boxes: the objects whose feedback tag is the id.
    void placeFeedbackContents(const std::string& id, QWidget* panel) override;
    void keepFeedbackOnTop() override;
    void releaseFeedbackContents(const std::string& id) override;
    void deleteFeedbackContents(const std::string& id) override;
    void deselectFeedbackContents(const std::string& id) override;
    void deselectFeedback(const std::string& id) override;
    void selectFeedback(const std::string& id) override;
    void refreshFeedbackList() override;
    // True when any object of the page is selected.
    bool anySelected() const;
    // The property window follows the selection: of the objects selected,
    // the most recently selected shows on its page.
    std::uint64_t nextSelectionTurn() override;
    void leftSelection() override;
    void showLatestSelectedPage();
    // The rubber band while the left button is held on the bare page.
    QWidget* selectionBand = nullptr;
    int bandOriginX = 0;
    int bandOriginY = 0;

    // Menus the main window rebuilds.
    void buildReopenMenu();
    void buildLanguageMenu();

    // The window's outer size (its frame included), as stored in questions.
    void setOuterSize(int width, int height);

    // QuestionHost
    std::string questionFilePath() const override { return filePath; }
    std::string questionSettings() const override { return settingsMarkup; }
    std::string uiText(int n) const override;
    void showQuestionPage(const std::string& markup) override;
    QWidget* surface() override { return this; }
    int outerWidth() const override;
    int outerHeight() const override;
    bool idInUse(const std::string& id) const override;
    bool tearingDown() const override { return closing != 0; }
    int gridStepX() const override { return xSnap; }
    int gridStepY() const override { return ySnap; }
    bool snapToGrid() const override;
    bool showRollovers() const override;
    void audioWarning(const std::string& key) override;
    void warnAuthor(int textNumber, const std::string& detail) override;
    void playSoundFile(const std::string& path) override;
    void inspectorShowPage(char letter) override;
    void inspectorLoadPage(char letter, const std::string& markup) override;
    void inspectorClearPage(char letter) override;
    void inspectorShowValue(const std::string& editName, int value) override;
    void inspectorLoadVideoClick() override;
    const QPixmap& tickPicture() const override { return tickImage; }
    const QPixmap& crossPicture() const override { return crossImage; }
    // The answer-selection limit (numSelections) and the drag overlap test.
    void queueButtonSelection(mvButton* button) override;
    void unqueueButtonSelection(mvButton* button) override;
    void queueDragPlacement(mvDrag* item) override;
    void unqueueDragPlacement(mvDrag* item) override;
    bool dragOverlapsOther(const mvDrag* asking, const QRect& bounds) override;
    // The drag page's target grid: a row chosen, a cell typed (names as
    // stored bytes). Every drag item is told; the selected one acts.
    void selectDragTarget(int row) override;
    void editDragTarget(int row, int column, const std::string& name, const std::string& value) override;
    void inspectorSelectTarget(int slot) override;
    void inspectorShowTargetCell(int slot, int column, const std::string& text) override;

    // Popups: the results text's menu of the answer objects' names, the
    // window's own menu, and the mark presets of answer buttons.
    // The text an author right-clicked, offered as a results text.
    QMenu* TextCopyPopUp = nullptr;
    void buildResultsTextMenu();
    void resultsTextMenuClick(const std::string& caption);
    QMenu* WinPop = nullptr;
    QAction* AddToTest1 = nullptr;
    void AddToTestClick();
    QMenu* SelectButtonMenu = nullptr;
    QMenu* TFButtonMenu = nullptr;
    void popUpButtonMenu(int buttonType, const QPoint& screenPosition) override;
    void popUpResultsTextMenu(const std::string& text, const QPoint& screenPosition) override;
    void buttonPopClick(const std::string& itemName);
    // Marking while the question is tried: every answer field, button and
    // drag item adds its mark; lastResults takes the results text. Then the
    // feedback boxes the totals call for are shown.
    MarkTotals markAnswers();
    void showFeedbackFor(const MarkTotals& totals);
    // The help topic for what is selected (the question's when nothing is).
    std::string helpPageForSelection() const;

    // Trying the question: Play rebuilds the page for answering, Pause goes
    // back to editing and resets the answers. Mark adds up the answers and
    // shows the results and feedback; Cheat shows the right answers for a
    // moment; Reset clears the answers.
    void PlayClick();
    void PauseClick();
    void MarkAnswer();
    void ResetQuestion();
    void ShowAnswers();
    void RestoreUserAnswers();
    void Cheat1Click();
    // How long Cheat shows the answers, and how it waits (tests record it).
    static constexpr int cheatMilliseconds = 1000;
    static std::function<void(int milliseconds)> cheatWait;

    // The editor's own clipboard: blocks of objects as the file stores them,
    // shared by every question window through the main window.
    void CopyClick();
    void CutClick();
    void PasteClick();
    void DuplicateClick();
    void SelectAllClick();
    std::string selectionMarkup() const;
    void insertObjectsFromMarkup(const std::string& markup, bool offset, bool selected);

    // Printing the page, scaled to fit, and the printer's setup.
    void PrintClick();
    void PageSetupClick();

    // The layout grid drawn behind the objects in design mode, and lining up
    // the selected objects (codes 1 left, 2 top, 3 right, 4 bottom,
    // 5 centre, 6 middle) as one undo step.
    void drawGrid();
    void clearGrid();
    void alignSelected(int code);

    // Videos: the command that adds one as an undo step, and the builder
    // that brings one back from a stored block.
    void CreateNewVideo();
    void CreateVideo(const std::string& markup, bool selected);

    // Menu and its items, named as the language file finds them.
    QMenuBar* QuestionMenu = nullptr;
    // The title and filter of the Save As dialog.
    FileDialogTexts* SaveDialog = nullptr;
    QMenu* File1 = nullptr;
    QMenu* Reopen1 = nullptr;
    QMenu* Edit1 = nullptr;
    QMenu* Create1 = nullptr;
    QMenu* Control1 = nullptr;
    QMenu* View1 = nullptr;
    QMenu* Language1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* NewTest1 = nullptr;
    QAction* PageSetup1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* SelectAll = nullptr;
    QAction* Play1 = nullptr;
    QAction* Pause1 = nullptr;
    QAction* Mark1 = nullptr;
    QAction* Cheat1 = nullptr;
    QAction* Reset1 = nullptr;
    // The Edit and Create items, switched off together while the question is tried.
    QActionGroup* editingCommands = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* Undo = nullptr;
    QAction* Redo = nullptr;
    QAction* History1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* NewTextArea1 = nullptr;
    QAction* NewPicture1 = nullptr;
    QAction* NewShape1 = nullptr;
    QAction* NewTextField1 = nullptr;
    QAction* NewButton1 = nullptr;
    // The clipboard commands, enabled with the selection.
    QAction* Cut = nullptr;
    QAction* Copy = nullptr;
    QAction* Paste = nullptr;
    QAction* Duplicate = nullptr;

    // The frame QMdiArea gave this window, if any.
    QMdiSubWindow* subWindow() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    EditorShell& shell;
    ShellMenus& shellMenus;
    PropertyPages& properties;
    HistoryRows& historyRows;
    void createMenus();
    void createPopupMenus();
    void freeEveryObject();
    void setCaptionFromPath();
    void FormClose();
    bool closeAgreed = false;
    // Frees objects whose life ended for good when a new step is recorded.
    void retireObjects();
    // A file the window was opened for and cannot show: the author is told
    // why and the window goes.
    void refuseFile(int textNumber);
    void closeUnopened();
    // While the page is built: the feedback box each object that may lie in
    // one belongs to, read once, so that each box finds its contents without
    // asking every object again.
    const std::unordered_map<const mvObject*, std::string>* feedbackOwners = nullptr;
    // While the page is built again (its owners read), which selects and
    // deselects nothing.
    bool rebuildingPage() const { return feedbackOwners != nullptr; }
    // The page's objects in the order they are stacked in, bottom first
    // (that of arrangeLayers): visit(object, layer) for each object of each
    // layer, layer -1 for the kinds stacked above every layer.
    template <class Visit>
    void inStackingOrder(Visit&& visit);
    // The selected objects that show, bottom first in stored order.
    std::vector<mvEditable*> selectionInStackingOrder();
    // Something came to front since the page was last stacked in order.
    bool stackingDisturbed = false;
    // While one command is offered to every object, the property window
    // loads each of its pages once, with the last object that asked.
    int inspectorBatchDepth = 0;
    std::vector<std::pair<char, std::string>> pendingPageLoads;
    // Selections counted so far; and whether every selected object is being
    // deselected (or deleted), when the pages in between show nothing.
    std::uint64_t selectionTurns = 0;
    bool sweepingSelection = false;
    // Every object deselected, without restacking the page.
    void clearSelection();
    // From an arrow key's press or a drag's first move until the move is
    // stored, the selected objects stand where their markup does not say;
    // an object that left the selection meanwhile is put back at its place
    // once the move is stored.
    bool selectionMoving = false;
    bool restackOnceMoved = false;
    void selectionMoveStored();
    void flushPageLoads();
    struct InspectorBatch {
        explicit InspectorBatch(TMDIChild& window);
        ~InspectorBatch();
        InspectorBatch(const InspectorBatch&) = delete;
        InspectorBatch& operator=(const InspectorBatch&) = delete;
        TMDIChild& window;
    };
    // Play mode on or off: the Control items, the editing commands and the
    // main window's toolbars follow.
    void setTrying(bool trying);
    // A window command's undo step: recorded, then every object told it.
    void recordCommandStep(int label);
    // What was typed into a drag item's target grid and is not yet stored
    // becomes its own step, recorded over the window's position.
    void storeTargetGridEdits();
    // Undo (-1) or Redo (+1): one step from where the author's last change
    // left the question.
    void stepHistory(int by);
    // changeSetting after the value has been made ready to store.
    void applySetting(const std::string& name, const std::string& storedValue);
    // The shared steps of a new-object command: one undo step with the
    // label, the lowest free slot, the new object selected alone.
    template <class Kind, size_t N>
    Kind* newObjectCommand(std::array<Kind*, N>& table, int label);
    // A builder from stored markup: no step, no controls.
    template <class Kind, size_t N>
    void buildFromMarkup(std::array<Kind*, N>& table, const std::string& markup, bool selected, size_t minimum);
};
