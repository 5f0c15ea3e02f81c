// The list inspector's list commands: new, open, save, close, the recent
// lists and the lists remembered between runs.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "sharedui/languageApply.h"
#include "organiser/listOptions.h"
#include "organiser/listReferences.h"
#include "sharedui/nodeTree.h"
#include "organiser/mvTestInspector.h"
#include "organiser/recentLists.h"
#include "organiser/setConversionCommand.h"
#include "platform/CommandScope.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Printing.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

// Texts the editor's language file gives the list files' messages.
constexpr int textListNotSaved = 293;
constexpr int textListDamaged = 294;
constexpr int textNewerList = 303;

// Reuses the owner's direct child of this name when there is one. Repeated calls therefore share
// one set of dialog texts per name, and the title and filter passed here only count on the first
// call.
FileDialogTexts* dialogTexts(QObject* owner, const char* name, const char* title, const char* filter) {
    if (auto* texts = owner->findChild<FileDialogTexts*>(name, Qt::FindDirectChildrenOnly)) return texts;
    return new FileDialogTexts(owner, name, title, filter);
}

}  // namespace

// NewFile copies defaultMarkup into each new list, so a change made here only reaches lists
// created afterwards.
void TTest::resetDefaultListMarkup() {
    defaultMarkup = defaultListMarkup(editor.interfaceTexts());
}

void TTest::applyLanguageTexts() {
    // rulesEditor can be null here, so every use in this file checks it first.
    if (rulesEditor) rulesEditor->applyLanguageCaptions();
    // The rows, the caption and the Questions menu are written from texts of
    // the language: they are written again, and nothing else changes.
    recaptionQuestionNodes();
    updateCaption();
    rebuildQuestionsMenu();
}

ListDetails TTest::detailsShown() const {
    // The fields are read in the order ListDetails declares them: name, examiner, three labels,
    // password, number of questions. Each field's text is converted to CP1252 before it is stored.
    const auto value = [](const QLineEdit* e) { return platform::toCp1252(e->text()); };
    return {value(TestName),        value(ExaminerName),   value(userEntryLabel1),  value(userEntryLabel2),
            value(userEntryLabel3), value(BankPassword), value(NumberOfQuestions)};
}

void TTest::keepEditsOfCurrentList() {
    if (!lists.valid(lists.current)) return;
    std::string& markup = listMarkup(lists.current);
    markup = storeDetails(markup, detailsShown());
    if (!rulesEditor) return;
    const std::string rules = rulesEditor->rulesMarkup(lists.current);
    // An empty rules markup leaves the stored displayRules as they are. An equal one is not
    // written again, so the markup does not change needlessly.
    if (!rules.empty() && getTag(markup, "displayRules") != rules) markup = setTag(markup, "displayRules", rules);
}

// Returns the new slot, or a negative value when lists.add refuses it; in that case no tree node
// is made.
int TTest::takeSlot(ListSlot list, const std::string& caption) {
    const int slot = lists.add(std::move(list));
    if (slot < 0) return slot;
    auto* root = new QTreeWidgetItem(QStringList{platform::fromCp1252(caption)});
    root->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
    // Top-level items are added in slot order. rootNode(slot) and CloseFile's
    // takeTopLevelItem(slot) depend on the item index matching the slot.
    TestTree->addTopLevelItem(root);
    setNodeImage(root, true);
    // Selecting the root makes the new list current, as an author's click does.
    TestTree->setCurrentItem(root);
    // When selecting the root did not switch lists.current, the change handler is called directly,
    // so the new list becomes current either way.
    if (lists.current != slot) TestTreeChange(root);
    rebuildQuestionNodes();
    return slot;
}

void TTest::NewFile() {
    showTestInspector();
    if (lists.full()) {
        tell(302);
        return;
    }
    ListSlot list;
    list.markup = defaultMarkup;
    list.refs = newListReferences(platform::programFolder() + "Templates/Introduction.mvq");
    const int slot = takeSlot(std::move(list), text(304));
    // A change count of 1 makes askSaveList ask about the new list before it is closed, even when
    // the author never edits it.
    lists.table[static_cast<size_t>(slot)].changeCount = 1;
    showListOptions();
    showQuestionDetails(-1);
    updateCaption();
    updateListControls();
    rebuildQuestionsMenu();
}

void TTest::OpenTest() {
    FileDialogTexts* texts =
        dialogTexts(this, "OpenTestDialog", "Open Question List", "Question lists and sets|*.mvl;*.mvs");
    const QString folder = platform::fromStoredPath(editor.lastQuestionFolder());
    const QStringList chosen = platform::dialogs().openFileNames(this, texts->title, folder, texts->qtFilter());
    if (chosen.isEmpty()) return;
    // The remembered folder is taken from the first chosen file only, even when the files come
    // from different folders.
    editor.setLastQuestionFolder(folderOfPath(platform::toStoredPath(chosen.front())));
    for (const QString& name : chosen) {
        // Told as the editor's Open tells it.
        const std::optional<std::string> accepted = editor.acceptDocument(name, this);
        if (!accepted) continue;
        const std::string& path = *accepted;
        const std::string extension = lowerExtension(path);
        // Files with any other extension are ignored without a message.
        if (extension == ".mvl") openListFile(path, "x");
        else if (extension == ".mvs") convertTesselFile(path);
    }
}

void TTest::openListFile(const std::string& path, const std::string& mode) {
    showTestInspector();
    TestPages->setCurrentIndex(0);
    if (!fileExists(path)) {
        tell(301);
        return;
    }
    loadList(path);
    // The print mode prints the inspector once the list is loaded.
    if (mode == "print") platform::printScaledToFit(this, *this);
    // The path goes to the recent lists whenever the file exists, whether or not loadList opened
    // it.
    if (addRecentList(editor.recentListPaths(), path)) editor.recentListsChanged();
}

SetConversionTarget TTest::conversionTarget() {
    // The callback captures this, so the target must not be used after the inspector is gone.
    return {editor, defaultMarkup, [this](const std::string& listPath) { loadList(listPath); }};
}

void TTest::convertTesselFile(const std::string& path) {
    showTestInspector();
    convertSetInEditor(this, path, conversionTarget());
}

void TTest::ConvertTesselFile1() {
    if (OpenTesselDialog) convertChosenSet(this, *OpenTesselDialog, conversionTarget());
}

void TTest::loadList(const std::string& path) {
    const int open = lists.slotOfPath(path);
    if (open >= 0) {
        // Already open: only selected, its unsaved changes kept.
        TestTree->setCurrentItem(rootNode(open));
        return;
    }
    if (lists.full()) {
        tell(302);
        return;
    }
    ListReading reading = readListFile(path);
    switch (reading.refusal) {
        case ListRefusal::none: break;
        case ListRefusal::newerVersion: tell(textNewerList, "\n" + path); return;
        case ListRefusal::unreadable:
        case ListRefusal::damaged: tell(textListDamaged, "\n" + path); return;
    }
    ListSlot list;
    // Only the ListContents part of the slot is filled from the reading; the slot's own fields
    // keep their defaults.
    static_cast<ListContents&>(list) = std::move(reading.contents);
    const int slot = takeSlot(std::move(list), listNameOfPath(path));
    // A freshly read list counts as unchanged.
    lists.table[static_cast<size_t>(slot)].changeCount = 0;
    showListOptions();
    showQuestionDetails(-1);
    updateCaption();
    updateListControls();
}

void TTest::SaveTest() {
    const platform::CommandScope underWay;
    if (lists.valid(lists.current)) saveList(lists.current);
}

void TTest::SaveTestAs() {
    const platform::CommandScope underWay;
    if (!lists.valid(lists.current)) return;
    const std::string path = askListPath(lists.current);
    if (!path.empty()) saveListTo(lists.current, path);
}

bool TTest::saveList(int slot) {
    if (!lists.valid(slot)) return false;
    std::string path = lists.table[static_cast<size_t>(slot)].path;
    // With no path yet, the author is asked for one. An empty path means the dialog was cancelled
    // or the name was refused, and the result is false.
    if (path.empty()) path = askListPath(slot);
    return !path.empty() && saveListTo(slot, path);
}

bool TTest::saveListTo(int slot, const std::string& path) {
    ListSlot& list = lists.table[static_cast<size_t>(slot)];
    const bool current = slot == lists.current;
    // Only the current list's details are shown in the fields, so other lists are saved with the
    // details their markup already holds.
    const std::optional<ListDetails> details = current ? std::optional(detailsShown()) : std::nullopt;
    const std::string rules = rulesEditor ? rulesEditor->rulesMarkup(slot) : std::string();
    // Written as the file it is going to, whose name the test may take.
    ListContents saved = list;
    saved.path = path;
    const std::string markup = markupForSave(saved, details, rules);
    if (!writeListFile(path, markup)) {
        // Nothing counts as saved: the changes stay, the old file is whole,
        // and the list keeps the name it has a file under.
        tell(textListNotSaved, "\n" + path);
        return false;
    }
    list.path = path;
    rootNode(slot)->setText(0, platform::fromCp1252(listNameOfPath(path)));
    list.markup = markup;
    // The references are taken from the copy because markupForSave rewrote each one's mvFileRel
    // relative to the new path.
    list.refs = std::move(saved.refs);
    list.changeCount = 0;
    if (current) {
        busyFlag = true;
        // The name field is refreshed from the stored markup, since an unnamed test takes the
        // file's name when it is saved. busyFlag is raised around the change.
        TestName->setText(platform::fromCp1252(detailShown(markup, "TestName")));
        busyFlag = false;
    }
    updateCaption();
    if (addRecentList(editor.recentListPaths(), path)) editor.recentListsChanged();
    return true;
}

std::string TTest::askListPath(int slot) {
    // Needs a current list as well as a valid slot. The suggested name is the list's TestName, or,
    // when it is "0" and the slot is 0, text 305 followed by " 1".
    if (!lists.valid(lists.current) || !lists.valid(slot)) return {};
    const std::string suggested = suggestedListName(lists.table[static_cast<size_t>(slot)].markup, slot, text(305));
    FileDialogTexts* texts = dialogTexts(this, "SaveListDialog", "Save Question List", "Question lists|*.mvl");
    const std::string folder = editor.lastQuestionFolder();
    const QString chosen = platform::dialogs().saveFileName(this, texts->title, platform::fromStoredPath(folder + suggested),
                                                            texts->qtFilter(), "mvl");
    if (chosen.isEmpty()) return {};
    if (!editor.acceptStoredPath(chosen, nullptr)) return {};
    const std::string path = listPathFromChosen(platform::toStoredPath(chosen));
    editor.setLastQuestionFolder(folderOfPath(path));
    // Asked for the name actually written, once its extension is settled.
    if (!mayReplace(path)) return {};
    return path;
}

bool TTest::askSaveList(int slot) {
    // True means the caller may go on: there were no changes, the author declined, or the save
    // succeeded. False comes only from a save that failed or whose path was cancelled.
    if (!lists.valid(slot) || lists.table[static_cast<size_t>(slot)].changeCount <= 0) return true;
    const std::string& path = lists.table[static_cast<size_t>(slot)].path;
    const std::string prompt = path.empty() ? text(299) : text(300) + " " + listNameOfPath(path) + "?";
    showTestInspector();
    if (!confirm(299, prompt)) return true;
    return saveList(slot);
}

bool TTest::CloseFile() {
    const platform::CommandScope underWay;
    const int slot = lists.current;
    if (!lists.valid(slot)) return true;
    busyFlag = true;
    // busyFlag stays raised through the closing and is lowered on every way out.
    if (!askSaveList(slot)) {
        busyFlag = false;
        return false;
    }
    // The item index equals the slot, so the tree node and the slot are removed together;
    // lists.close then decides which list is current.
    delete TestTree->takeTopLevelItem(slot);
    lists.close(slot);
    currentQuestion = -1;
    if (rulesEditor) rulesEditor->clearRules();
    if (!lists.valid(lists.current)) {
        updateListControls();
    } else {
        TestTree->setCurrentItem(rootNode(lists.current));
        busyFlag = false;
        // showListOptions runs with busyFlag lowered, while the rest of the closing keeps it
        // raised.
        showListOptions();
        busyFlag = true;
        updateCaption();
    }
    rebuildQuestionsMenu();
    busyFlag = false;
    showQuestionDetails(-1);
    return true;
}

void TTest::reopenLastLists(const std::string& stored) {
    for (const OpenListEntry& entry : readOpenListsState(stored)) {
        if (!fileExists(entry.path)) continue;
        // The count tells whether loadList added a slot. It does not add one when the file is
        // refused, the table is full, or the list is already open, and only a new slot, which is
        // always the last, has its expansion restored.
        const int before = lists.count();
        loadList(entry.path);
        if (lists.count() > before && !entry.expanded) rootNode(lists.count() - 1)->setExpanded(false);
    }
    updateListControls();
}

bool TTest::saveOpenListsState() {
    const bool wasVisible = isVisible();
    for (int slot = 0; slot < lists.count(); ++slot)
        if (!askSaveList(slot)) return false;
    // askSaveList shows the inspector when it asks, so an inspector that was hidden before is
    // hidden again.
    if (!wasVisible) hide();
    std::vector<OpenListEntry> entries;
    for (int slot = 0; slot < lists.count(); ++slot)
        entries.push_back({lists.table[static_cast<size_t>(slot)].path, rootNode(slot)->isExpanded()});
    editor.rememberOpenLists(openListsState(entries));
    return true;
}

void TTest::updateCaption() {
    // With no current list, a null list goes to inspectorCaption together with both caption texts.
    const ListContents* current = lists.valid(lists.current) ? &lists.table[static_cast<size_t>(lists.current)] : nullptr;
    setWindowTitle(platform::fromCp1252(inspectorCaption(current, text(312), text(313))));
}

void TTest::updateListControls() {
    // busyFlag is restored rather than cleared, so a caller that raised it, such as CloseFile,
    // keeps it raised.
    const bool wasBusy = busyFlag;
    busyFlag = true;
    const bool any = lists.valid(lists.current);
    TestPages->setEnabled(any);
    for (QAction* action : {SaveList, SaveListAs, CloseList}) action->setEnabled(any);
    CreateWebPagesButton->setEnabled(any);
    BuildButton->setEnabled(any);
    if (!any) {
        TestPages->setCurrentIndex(0);
        qIsPreTest->setEnabled(false);
        SelectCategoriesLabel->setEnabled(false);
        SelectedCategories->clear();
        SelectedCategories->setEnabled(false);
    }
    updateCaption();
    busyFlag = wasBusy;
}
