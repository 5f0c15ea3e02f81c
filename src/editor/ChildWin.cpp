// TMDIChild: making and closing the window, its undo history, the question
// settings it keeps, and what its objects ask of it. Its file, its page, the
// keys and the mouse, and its menus live in the questionWindow* files.
#include "ChildWin.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <algorithm>
#include <type_traits>

#include "editor/editorShell.h"
#include "editor/historyRows.h"
#include "editor/propertyPages.h"
#include "languageApply.h"
#include "objectTables.h"
#include "questionWindowShared.h"
#include "objects/Mvbackground.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvfield.h"
#include "objects/questionBlocks.h"
#include "objects/selectionQueue.h"
#include "objects/Mvpicture.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "objects/Mvvideo.h"
#include "platform/Dialogs.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

using questionWindow::defaultSettings;

namespace {

// A question setting the window keeps itself: its History label and what
// must happen once it has changed.
enum class AfterEffect { none, apply, audio, applyAndBuildBackground };
struct QuestionSetting {
    const char* name;
    int label;
    AfterEffect after;
    bool ignoredWhileClosing;
    bool snapStep;  // refused below 10 pixels
};

constexpr QuestionSetting questionSettingsTable[] = {
    {"ResultsText", 16, AfterEffect::none, false, false},
    {"tickFileAbs", 17, AfterEffect::apply, false, false},
    {"ShowAllFeedbackMatches", 18, AfterEffect::none, false, false},
    {"crossFileAbs", 19, AfterEffect::apply, false, false},
    {"questionAudioAbs", 20, AfterEffect::audio, false, false},
    {"windowSize", 21, AfterEffect::applyAndBuildBackground, false, false},
    {"bgColour", 22, AfterEffect::apply, true, false},
    {"ySnap", 23, AfterEffect::apply, false, true},
    {"xSnap", 24, AfterEffect::apply, false, true},
    {"gridColour", 25, AfterEffect::apply, true, false},
    {"numSelections", 26, AfterEffect::none, false, false},
};

const QuestionSetting* findQuestionSetting(const std::string& name) {
    for (const auto& s : questionSettingsTable)
        if (name == s.name) return &s;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// History rows

int stepOfRow(const HistoryColumn& numbers, int row) {
    int n = 0;
    return parseInt32(numbers[static_cast<size_t>(row)], n) ? n : 0;
}

int addHistoryRow(HistoryColumn& numbers, HistoryColumn& labels, const std::string& label, int n) {
    for (int row = 0; row < historyRowCount; ++row)
        if (stepOfRow(numbers, row) >= n) {
            numbers[static_cast<size_t>(row)].clear();
            labels[static_cast<size_t>(row)].clear();
        }
    for (int row = 0; row < historyRowCount; ++row)
        if (numbers[static_cast<size_t>(row)].empty()) {
            numbers[static_cast<size_t>(row)] = std::to_string(n);
            labels[static_cast<size_t>(row)] = label;
            return row;
        }
    std::move(numbers.begin() + 1, numbers.end(), numbers.begin());
    std::move(labels.begin() + 1, labels.end(), labels.begin());
    numbers.back() = std::to_string(n);
    labels.back() = label;
    return historyRowCount - 1;
}

int rowOfStep(const HistoryColumn& numbers, int n) {
    const std::string wanted = std::to_string(n);
    for (int row = 0; row < historyRowCount; ++row)
        if (numbers[static_cast<size_t>(row)] == wanted) return row;
    return -1;
}

// ---------------------------------------------------------------------------
// Life of the window

TMDIChild::TMDIChild(EditorShell& shell, ShellMenus& shellMenus, PropertyPages& properties, HistoryRows& historyRows,
                     QWidget* owner)
    : QWidget(owner), shell(shell), shellMenus(shellMenus), properties(properties), historyRows(historyRows) {
    setObjectName("MDIChild");
    SaveDialog = new FileDialogTexts(this, "SaveDialog", "Save Question As...", "Question files|*.mvq");
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    QFont font("Tahoma");
    font.setPointSize(8);
    setFont(font);
    // Keys reach the window before its objects, and the pointer is followed
    // over the bare page to clear hover outlines.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    createMenus();
    fileText.clear();
    questionAudio.clear();
    // The design size, which a grid drawn before any question sets one uses.
    setOuterSize(640, 434);
    initQuestion();
}

TMDIChild::~TMDIChild() {
    // A window destroyed without closing (the program ending) still frees
    // its objects, their controls at once.
    closing = 1;
    freeEveryObject();
    if (background) {
        background->destroyControls();
        delete background;
        background = nullptr;
    }
}

QMdiSubWindow* TMDIChild::subWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

std::string TMDIChild::uiText(int n) const { return shell.uiText(n); }

void TMDIChild::showQuestionPage(const std::string& markup) {
    properties.showQuestionPage(markup);
}

void TMDIChild::initQuestion() {
    shell.applyLanguageToForm(this);
    playMode = 0;
    closing = 0;
    historyPosition = savedPosition = newestStep = 1;
    pickedText.clear();
    lastResults.clear();
    historyRowNumbers.fill("");
    historyLabels.fill("");
    historyRowNumbers[0] = "1";
    historyLabels[0] = uiText(5);
    settingsSnapshots.fill("");
    settingsSnapshotSteps.fill(-1);
    filePath.clear();
    xSnap = ySnap = 30;
    settingsMarkup = defaultSettings;
    enableSelectionCommands(false);
    if (!background) background = new mvBackground(*this, historyPosition);
    if (shell.gridShown()) drawGrid();
    if (!serviceObject) serviceObject = std::make_unique<mvObject>();
    serviceObject->host = this;
    loadTickCrossImages();
    buildReopenMenu();
    buildLanguageMenu();
    Undo->setEnabled(true);
    Redo->setEnabled(false);
    setWindowTitle(platform::fromCp1252(uiText(7)));
}

std::string TMDIChild::captionName() const {
    const std::string withoutExtension = filePath.size() > 4 ? filePath.substr(0, filePath.size() - 4) : std::string();
    return fileNameOfPath(withoutExtension);
}

void TMDIChild::setCaptionFromPath() {
    const std::string name = captionName();
    setWindowTitle(platform::fromCp1252(name.empty() ? uiText(7) : name));
}

void TMDIChild::fActivate() {
    // Another window may have copied since this one last had a click on its
    // page; a title-bar click or the Window menu gives it none.
    enablePaste();
    if (background) showQuestionPage(settingsMarkup + background->writeMarkup());
    historyRows.showRows(*this);
    shell.setPlayMode(playMode);
    properties.showResults(lastResults);
}

bool TMDIChild::FormCloseSaveChanges() {
    // An edit that changed the question makes it modified, so it is asked about.
    storePendingEdits();
    if (closeAgreed || !modified()) return closeAgreed = true;
    shell.audioMessage("s3");
    std::string name = captionName();
    if (name.empty()) name = uiText(2);
    const QString text = platform::fromCp1252(uiText(3) + " " + name + uiText(4));
    switch (platform::dialogs().askYesNoCancel(this, text)) {
        case platform::Answer::cancel: return false;
        case platform::Answer::no: return closeAgreed = true;
        case platform::Answer::yes: return closeAgreed = SaveQuestion();  // a cancelled or failed save keeps the window
    }
    return false;
}

void TMDIChild::closeEvent(QCloseEvent* event) {
    if (closing == 0 && !FormCloseSaveChanges()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TMDIChild::FormClose() {
    if (closing) return;
    if (shell.activeQuestion() == this) shell.disableQuestionControls();
    closing = 1;
    if (background) {
        background->destroyControls();
        delete background;
        background = nullptr;
    }
    destroyAllObjects();
    tickImage = QPixmap();
    crossImage = QPixmap();
    serviceObject.reset();
}

void TMDIChild::freeEveryObject() {
    // Nothing freed may stay behind in the answer queues.
    buttonSelectionQueue = {};
    dragPlacementQueue = {};
    freeAll(fieldSlots);
    freeAll(textSlots);
    freeAll(pictureSlots);
    freeAll(shapeSlots);
    freeAll(feedbackSlots);
    freeAll(videoSlots);
    freeAll(buttonSlots);
    freeAll(dragSlots);
}

void TMDIChild::destroyAllObjects() {
    // Kinds: answer fields, texts, pictures, shapes, feedback boxes, videos,
    // buttons, drag items; then the grid.
    freeEveryObject();
    clearGrid();
    // Only the window on show owns the History window's rows.
    if (shell.activeQuestion() == this || shell.activeQuestion() == nullptr) historyRows.clearRows();
}

// ---------------------------------------------------------------------------
// Undo history

void TMDIChild::syncHistoryPosition() {
    // Background, pictures, shapes, feedback boxes, videos, buttons, texts,
    // answer fields, drag items.
    if (background) background->currentStep = historyPosition;
    eachOf([this](auto* object) { object->currentStep = historyPosition; }, pictureSlots, shapeSlots, feedbackSlots,
           videoSlots, buttonSlots, textSlots, fieldSlots, dragSlots);
}

void TMDIChild::retireObjects() {
    // Pictures, shapes, videos, buttons, texts, answer fields, drag items,
    // feedback boxes. An object deleted more than 26 steps before the newest
    // is freed for good; every other drops what can no longer be redone, and
    // one whose creation was undone is freed too: the branch that made it is
    // gone, and it must never come back.
    const auto retire = [this](auto& table) {
        for (size_t i = 0; i < table.size(); ++i) {
            auto* object = table[i];
            if (!object) continue;
            const bool deletedLongAgo = !object->alive && object->deletedAtStep != mvObject::neverDeleted &&
                                        object->deletedAtStep + 26 < newestStep;
            if (!deletedLongAgo) object->truncateRedo();
            if (deletedLongAgo || object->abandoned()) {
                // A freed answer must not stay queued: the queue would hand
                // a dangling object to the next choice.
                using Kind = std::remove_pointer_t<decltype(object)>;
                if constexpr (std::is_same_v<Kind, mvButton>) unqueueSelection(buttonSelectionQueue, object);
                if constexpr (std::is_same_v<Kind, mvDrag>) unqueueSelection(dragPlacementQueue, object);
                freeObject(table, i);
            }
        }
    };
    retire(pictureSlots);
    retire(shapeSlots);
    retire(videoSlots);
    retire(buttonSlots);
    retire(textSlots);
    retire(fieldSlots);
    retire(dragSlots);
    retire(feedbackSlots);
}

void TMDIChild::addHistoryStep(int step, const std::string& label) {
    // Every object a command changes records the same step: once the newest
    // row shows it, the others have nothing left to add.
    if (step == historyPosition && step == newestStep) {
        const int row = rowOfStep(historyRowNumbers, step);
        if (row >= 0 && historyLabels[static_cast<size_t>(row)] == label) return;
    }
    if (step > historyPosition && savedPosition >= step) {
        // The saved state lay on the branch this step gives up: no
        // reachable step matches the file any more.
        savedPosition = -1;
    }
    historyPosition = std::max(historyPosition, step);
    newestStep = historyPosition;
    retireObjects();
    if (background) background->truncateRedo();
    // The settings of steps given up can never be reached again.
    for (size_t i = 0; i < settingsSnapshots.size(); ++i)
        if (settingsSnapshotSteps[i] >= historyPosition) {
            settingsSnapshots[i].clear();
            settingsSnapshotSteps[i] = -1;
        }
    Undo->setEnabled(true);
    Redo->setEnabled(false);
    addHistoryRow(historyRowNumbers, historyLabels, label, historyPosition);
    if (shell.activeQuestion() == this) historyRows.showRows(*this);
}

void TMDIChild::recordCommandStep(int label) {
    // Typing in place and target edits typed into the grid come first, each
    // a step of its own, so that nothing lands in the command's step or
    // after it.
    commitTypingInPlace();
    storeTargetGridEdits();
    // The objects learn the position the step is recorded over first, so
    // that what the step gives up is judged from there; then the new one.
    syncHistoryPosition();
    addHistoryStep(historyPosition + 1, uiText(label));
    syncHistoryPosition();
}

void TMDIChild::gotoHistoryStep(int n) {
    // A text being typed in place keeps its own undo; the question waits.
    if (n > newestStep || n < 1 || textEditState() == 2) return;
    // A target typed into the grid belongs to the step being left.
    storeTargetGridEdits();
    const int left = historyPosition;
    historyPosition = n;
    if (background) background->gotoStep(n);
    // Pictures, shapes, videos, buttons, texts, answer fields, drag items,
    // feedback boxes.
    eachOf([n](auto* object) { object->gotoStep(n); }, pictureSlots, shapeSlots, videoSlots, buttonSlots, textSlots,
           fieldSlots, dragSlots, feedbackSlots);
    // Deselected before the page is built, so that it is built once, in
    // stored order.
    clearSelection();
    arrangeLayers();
    refreshFeedbackList();
    swapSettingsSnapshot(left);
    // From here on the objects stand at the step arrived at.
    syncHistoryPosition();
    Undo->setEnabled(historyPosition > 0);
    Redo->setEnabled(historyPosition < newestStep);
    if (shell.activeQuestion() == this) historyRows.HistoryPosition(historyPosition);
}

void TMDIChild::recordSettingsStep(const std::string& label) {
    const int p = historyPosition;
    addHistoryStep(p + 1, label);
    size_t slot = settingsSnapshots.size();
    for (size_t i = 0; i < settingsSnapshots.size() && slot == settingsSnapshots.size(); ++i)
        if (settingsSnapshotSteps[i] == p) slot = i;
    if (slot == settingsSnapshots.size()) {
        int lowest = p;
        for (size_t i = 0; i < settingsSnapshots.size(); ++i)
            if (settingsSnapshotSteps[i] < lowest) {
                lowest = settingsSnapshotSteps[i];
                slot = i;
            }
    }
    if (slot == settingsSnapshots.size()) slot = settingsSnapshots.size() - 1;
    settingsSnapshots[slot] = settingsMarkup;
    settingsSnapshotSteps[slot] = p;
    syncHistoryPosition();
}

void TMDIChild::swapSettingsSnapshot(int stepLeft) {
    for (size_t i = 0; i < settingsSnapshots.size(); ++i)
        if (settingsSnapshotSteps[i] == historyPosition) {
            std::swap(settingsMarkup, settingsSnapshots[i]);
            settingsSnapshotSteps[i] = stepLeft;
            applySettings();
            return;
        }
}

// What the author typed into the target grid is written to the drag item
// only when the author moves on; whatever the author does next (a command,
// Undo, a property, a move) stores it first, as a step of its own.
void TMDIChild::storeTargetGridEdits() {
    syncHistoryPosition();
    eachObject(dragSlots, [](mvDrag* item) { item->commitTargetEdits(); });
}

void TMDIChild::storePendingEdits() {
    commitTypingInPlace();
    storeTargetGridEdits();
    properties.storeBoxBeingTyped();
}

void TMDIChild::undo() { stepHistory(-1); }

void TMDIChild::redo() { stepHistory(1); }

void TMDIChild::stepHistory(int by) {
    // While a text is being typed in place, its editor has the undo.
    if (textEditState() == 2) return;
    // A name or mark still being typed into the target grid is the author's
    // last change: stored first, it is the step that Undo takes back.
    storeTargetGridEdits();
    gotoHistoryStep(historyPosition + by);
}

void TMDIChild::changeSetting(const std::string& name, const std::string& rawValue) {
    // Stored inert, so that no typed text can change the document's structure.
    applySetting(name, encodeMarkupValue(cleanText(rawValue)));
}

void TMDIChild::changeSettingPath(const std::string& name, const std::string& path) {
    applySetting(name, encodeMarkupValue(path));
}

void TMDIChild::applySetting(const std::string& name, const std::string& value) {
    storeTargetGridEdits();
    if (const QuestionSetting* setting = findQuestionSetting(name)) {
        if (getTag(settingsMarkup, name) == value) return;
        if (setting->ignoredWhileClosing && closing == 1) return;
        bool refused = false;
        if (setting->snapStep) {
            int step = 0;
            if (!parseInt32(value, step)) step = 0;
            refused = step < 10;
        }
        if (!refused) {
            recordSettingsStep(uiText(setting->label));
            settingsMarkup = setTag(settingsMarkup, name, value);
        }
        switch (setting->after) {
            case AfterEffect::none: break;
            case AfterEffect::apply: applySettings(); break;
            case AfterEffect::audio:
                resolveQuestionAudio();
                showQuestionPage(settingsMarkup);
                break;
            case AfterEffect::applyAndBuildBackground:
                applySettings();
                if (background) background->buildControls(playMode);
                break;
        }
        return;
    }
    // Background, pictures, shapes, feedback boxes, videos, buttons, texts,
    // answer fields, drag items.
    const InspectorBatch batch(*this);
    if (background) background->changeSetting(name, value);
    eachOf([&](auto* object) { object->changeSetting(name, value); }, pictureSlots, shapeSlots, feedbackSlots,
           videoSlots, buttonSlots, textSlots, fieldSlots, dragSlots);
    if (name == "TextLayer" || name == "ShapeLayer" || name == "PictureLayer" || name == "ButtonLayer") {
        // The object given a new layer is still selected: it stays in front
        // with its frame, and takes its new place once it is deselected.
        arrangeLayers();
    }
}

bool TMDIChild::idInUse(const std::string& id) const {
    const auto hasId = [&id](const auto* object) { return getTag(object->markup, "id") == id; };
    return anyOf(hasId, pictureSlots, shapeSlots, videoSlots, buttonSlots, textSlots, fieldSlots, dragSlots,
                 feedbackSlots);
}

// What objects ask of their window

bool TMDIChild::snapToGrid() const { return shell.snappingToGrid(); }

bool TMDIChild::showRollovers() const { return shell.rolloversShown(); }

void TMDIChild::audioWarning(const std::string& key) {
    shell.audioWarning(key);
}

void TMDIChild::playSoundFile(const std::string& path) {
    shell.playSoundFile(path);
}

void TMDIChild::inspectorShowPage(char letter) {
    flushPageLoads();
    properties.showPage(letter);
}

void TMDIChild::inspectorLoadPage(char letter, const std::string& markup) {
    if (inspectorBatchDepth > 0) {
        // Only the last object to ask shows on its page.
        std::erase_if(pendingPageLoads, [letter](const auto& load) { return load.first == letter; });
        pendingPageLoads.emplace_back(letter, markup);
        return;
    }
    properties.loadPage(letter, markup);
}

void TMDIChild::inspectorClearPage(char letter) {
    // A page built again leaves every object as selected as it was, and
    // each one not selected was cleared from its page when it was
    // deselected: clearing it again could only empty the page of a
    // selected object of its kind, or turn the window away from the page
    // of the object that shows as selected.
    if (rebuildingPage()) return;
    flushPageLoads();
    properties.clearPage(letter);
}

void TMDIChild::flushPageLoads() {
    const auto loads = std::exchange(pendingPageLoads, {});
    for (const auto& [letter, markup] : loads) properties.loadPage(letter, markup);
}

TMDIChild::InspectorBatch::InspectorBatch(TMDIChild& window) : window(window) { ++window.inspectorBatchDepth; }

TMDIChild::InspectorBatch::~InspectorBatch() {
    if (--window.inspectorBatchDepth == 0) window.flushPageLoads();
}

void TMDIChild::inspectorShowValue(const std::string& editName, int value) {
    properties.showValue(editName, value);
}

