// The list inspector's tree: selection, the question nodes, adding, deleting,
// moving and copying references, opening a question, and the Questions menu.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <algorithm>

#include "organiser/listBuildRules.h"
#include "organiser/listFile.h"
#include "organiser/listReferences.h"
#include "sharedui/nodeTree.h"
#include "organiser/mvTestInspector.h"
#include "platform/CommandScope.h"
#include "platform/Dialogs.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

// Top-level node i stands for slot i, so the slot is used directly as the tree's top-level index.
QTreeWidgetItem* TTest::rootNode(int slot) const { return lists.valid(slot) ? TestTree->topLevelItem(slot) : nullptr; }

QTreeWidgetItem* TTest::questionNode(int slot, int place) const {
    QTreeWidgetItem* root = rootNode(slot);
    return root && place >= 0 && place < root->childCount() ? root->child(place) : nullptr;
}

// Returns {slot, place} for a question node, {slot, -1} for a list node and {-1, -1} for null.
std::pair<int, int> TTest::nodePlace(QTreeWidgetItem* node) const {
    if (!node) return {-1, -1};
    if (QTreeWidgetItem* parent = node->parent()) return {TestTree->indexOfTopLevelItem(parent), parent->indexOfChild(node)};
    return {TestTree->indexOfTopLevelItem(node), -1};
}

void TTest::setNodeImage(QTreeWidgetItem* node, bool expanded) {
    // Only list nodes, which have no parent, switch between images 0 and 1. The index is also
    // stored under imageRole beside the icon.
    if (!node || node->parent()) return;
    const int index = expanded ? 1 : 0;
    node->setIcon(0, NodeTree::image(index));
    node->setData(0, NodeTree::imageRole, index);
}

void TTest::selectNode(QTreeWidgetItem* node) {
    if (!node) return;
    // Setting the item that is already current emits no currentItemChanged, so the handler is
    // called directly to refresh the details.
    if (TestTree->currentItem() == node) TestTreeChange(node);
    else TestTree->setCurrentItem(node);
}

void TTest::TestTreeChange(QTreeWidgetItem* node) {
    // busyFlag is raised while nodes are rebuilt, so the signals that rebuilding causes leave the
    // current list and question alone.
    if (busyFlag || !node) return;
    const auto [slot, place] = nodePlace(node);
    if (!lists.valid(slot)) return;
    const bool changed = slot != lists.current;
    // keepEditsOfCurrentList runs before lists.current changes, so it still sees the slot being
    // left.
    if (changed) keepEditsOfCurrentList();
    lists.current = slot;
    currentQuestion = place;
    // The caption, the options and the Questions menu depend only on the list, so they are redone
    // only when the slot changed. The details follow every change of question.
    if (changed) {
        updateCaption();
        showListOptions();
        rebuildQuestionsMenu();
    }
    showQuestionDetails(place);
}

void TTest::TestTreeSelectionChange() {
    if (busyFlag) return;
    const QList<QTreeWidgetItem*> selected = TestTree->selectedItems();
    if (selected.isEmpty()) {
        // The list stays current; no question is, so nothing on page L may
        // change one.
        currentQuestion = -1;
        showQuestionDetails(-1);
        return;
    }
    // currentItemChanged may already have handled this node, so TestTreeChange runs only when the
    // selection names another list or question.
    if (nodePlace(selected.front()) != std::pair{lists.current, currentQuestion}) TestTreeChange(selected.front());
}

void TTest::rebuildQuestionNodes() {
    QTreeWidgetItem* root = rootNode(lists.current);
    if (!root) return;
    const bool wasBusy = busyFlag;
    // The previous flag is restored afterwards instead of cleared, so a rebuild inside an already
    // busy section leaves it busy.
    busyFlag = true;
    const ListSlot& list = lists.table[static_cast<size_t>(lists.current)];
    // takeChildren detaches the old question nodes and qDeleteAll frees them; one new node is then
    // made for each place in list.refs.
    qDeleteAll(root->takeChildren());
    for (size_t place = 0; place < list.refs.size(); ++place) {
        const std::string label = questionNodeLabel(list.refs[place], list.categories, text(310), text(311));
        auto* node = new QTreeWidgetItem(
            QStringList{platform::fromCp1252(questionNodeCaption(static_cast<int>(place), label, text(322)))});
        node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
        node->setIcon(0, NodeTree::image(2));
        node->setData(0, NodeTree::imageRole, 2);
        root->addChild(node);
    }
    root->setExpanded(true);
    busyFlag = wasBusy;
    // The Questions menu offers only what the list does not hold yet.
    rebuildQuestionsMenu();
}

void TTest::recaptionQuestionNodes() {
    // Every open list is recaptioned, not just the current one. No node is recreated, so order and
    // selection stay.
    for (int slot = 0; slot < lists.count(); ++slot) {
        QTreeWidgetItem* root = rootNode(slot);
        if (!root) continue;
        const ListSlot& list = lists.table[static_cast<size_t>(slot)];
        // Only places that exist both as nodes and as references are recaptioned, so a tree not
        // yet rebuilt after a change is never read past its end.
        const int count = std::min(root->childCount(), static_cast<int>(list.refs.size()));
        for (int place = 0; place < count; ++place) {
            const std::string label =
                questionNodeLabel(list.refs[static_cast<size_t>(place)], list.categories, text(310), text(311));
            root->child(place)->setText(0, platform::fromCp1252(questionNodeCaption(place, label, text(322))));
        }
    }
}

void TTest::recaptionSelectedNode() {
    // questionNode gives null when there is no list or the place is outside the node range, which
    // covers a currentQuestion of -1.
    QTreeWidgetItem* node = questionNode(lists.current, currentQuestion);
    if (!node) return;
    const ListSlot& list = lists.table[static_cast<size_t>(lists.current)];
    const std::string label =
        questionNodeLabel(list.refs[static_cast<size_t>(currentQuestion)], list.categories, text(310), text(311));
    node->setText(0, platform::fromCp1252(questionNodeCaption(currentQuestion, label, text(322))));
}

void TTest::showQuestionDetails(int place) {
    // Places from maxQuestionRefs up are ignored without touching the controls.
    if (!lists.valid(lists.current) || place >= maxQuestionRefs) return;
    const ListSlot& list = lists.table[static_cast<size_t>(lists.current)];
    if (place < 0 || place >= static_cast<int>(list.refs.size())) {
        // With no question selected the disabled boxes show no question's
        // state either.
        {
            // Unchecking raises itemChanged on SelectedCategories. The rollback keeps busyFlag
            // raised only for this block and restores its earlier value on leaving it.
            const QScopedValueRollback quiet(busyFlag, true);
            qIsPreTest->setChecked(false);
            for (int i = 0; i < SelectedCategories->count(); ++i)
                SelectedCategories->item(i)->setCheckState(Qt::Unchecked);
        }
        for (QWidget* control : std::initializer_list<QWidget*>{qIsPreTest, SelectCategoriesLabel, SelectedCategories})
            control->setEnabled(false);
        return;
    }
    const bool wasBusy = busyFlag;
    busyFlag = true;
    for (QWidget* control : std::initializer_list<QWidget*>{qIsPreTest, SelectCategoriesLabel, SelectedCategories})
        control->setEnabled(true);
    // All boxes are cleared first, so only this reference's categories end up checked.
    for (int i = 0; i < SelectedCategories->count(); ++i) SelectedCategories->item(i)->setCheckState(Qt::Unchecked);
    const std::string& ref = list.refs[static_cast<size_t>(place)];
    for (const std::string& name : referenceCategories(ref)) {
        // Names are taken in order up to the first empty one. Each name checks the first box whose
        // text, converted to the stored code page, equals it exactly.
        if (name.empty()) break;
        for (int i = 0; i < SelectedCategories->count(); ++i)
            if (platform::toCp1252(SelectedCategories->item(i)->text()) == name) {
                SelectedCategories->item(i)->setCheckState(Qt::Checked);
                break;
            }
    }
    // setChecked does not emit clicked, so preTestChange does not run from here.
    qIsPreTest->setChecked(getTag(ref, "mvFilePreTest") == "1");
    busyFlag = wasBusy;
}

// Asks once for each place that already holds this file, not counting `except`, and a single no
// cancels; with two copies listed the author answers twice. A full list is reported with text 309
// and gives false.
bool TTest::addReferenceAsked(int slot, const std::string& path, int except, const char* separator) {
    References& refs = lists.table[static_cast<size_t>(slot)].refs;
    for (size_t i = 0; i < placesOfFile(refs, path, except).size(); ++i)
        if (!confirm(315, text(315) + separator + path + "\r\n" + text(316))) return false;
    if (addReference(refs, newReference(path)) < 0) {
        tell(309);
        return false;
    }
    return true;
}

void TTest::addQuestionFile(const std::string& path) {
    const platform::CommandScope underWay;
    if (!lists.valid(lists.current)) return;
    // Sooner or later the author wants to see the list grow.
    showTestInspector();
    if (!addReferenceAsked(lists.current, path, -1, ":\r\n")) return;
    // The change is counted only after the reference was really added.
    countChange(lists.current);
    // The new reference is appended, so existing places keep their numbers and the saved place can
    // be selected again after the rebuild; with no question selected the list node is selected.
    const int place = currentQuestion;
    rebuildQuestionNodes();
    selectNode(place >= 0 ? questionNode(lists.current, place) : rootNode(lists.current));
}

void TTest::AddQuestions() {
    const platform::CommandScope underWay;
    if (!lists.valid(lists.current)) return;
    TestPages->setCurrentIndex(0);
    const ListSlot& list = lists.table[static_cast<size_t>(lists.current)];
    std::string folder = editor.lastQuestionFolder();
    // With a question selected, its file name is appended to the last question folder, so the
    // dialog starts on that file.
    if (currentQuestion >= 0 && currentQuestion < static_cast<int>(list.refs.size()))
        folder += fileNameOfPath(getTagText(list.refs[static_cast<size_t>(currentQuestion)], "mvFileAbs"));
    const QString filter = platform::fromCp1252(text(319)) + " (*.mvq)";
    const QStringList chosen = platform::dialogs().openFileNames(this, platform::fromCp1252(text(320)),
                                                                 platform::fromStoredPath(folder), filter);
    if (chosen.isEmpty()) return;
    // The folder of the first chosen file becomes the next starting folder.
    editor.setLastQuestionFolder(folderOfPath(platform::toStoredPath(chosen.front())));
    const int slot = lists.current;
    for (const QString& name : chosen) {
        if (!editor.acceptStoredPath(name, nullptr)) continue;
        // The full check runs before each file, so text 309 is shown once and the rest of the
        // choice is dropped. Files the editor refuses are skipped.
        if (lists.table[static_cast<size_t>(slot)].refs.size() >= static_cast<size_t>(maxQuestionRefs)) {
            tell(309);
            break;
        }
        // The selected question's own place is left out of the duplicate count here.
        addReferenceAsked(slot, platform::toStoredPath(name), currentQuestion, ": ");
    }
    // Counted as one change once any file was chosen, whether or not one was added.
    countChange(slot);
    const int place = currentQuestion;
    rebuildQuestionNodes();
    selectNode(place >= 0 ? questionNode(slot, place) : rootNode(slot));
}

void TTest::DeleteQuestion() {
    const platform::CommandScope underWay;
    if (!lists.valid(lists.current) || currentQuestion < 0) return;
    TestPages->setCurrentIndex(0);
    References& refs = lists.table[static_cast<size_t>(lists.current)].refs;
    if (currentQuestion >= static_cast<int>(refs.size())) return;
    const std::string name = listNameOfPath(getTagText(refs[static_cast<size_t>(currentQuestion)], "mvFileAbs"));
    if (!confirm(321, text(321) + ":\r\n" + name + "?")) return;
    deleteReference(refs, currentQuestion);
    // currentQuestion is cleared before the rebuild, so the list node, not a shifted neighbour,
    // ends up selected.
    currentQuestion = -1;
    rebuildQuestionNodes();
    countChange(lists.current);
    selectNode(rootNode(lists.current));
}

void TTest::moveQuestion(int from, int to) {
    if (!lists.valid(lists.current)) return;
    // moveReference gives -1 for a bad source, and then nothing is rebuilt or counted.
    const int place = moveReference(lists.table[static_cast<size_t>(lists.current)].refs, from, to);
    if (place < 0) return;
    rebuildQuestionNodes();
    // currentQuestion is set before selecting, so the selection handlers find the new place
    // already current.
    currentQuestion = place;
    selectNode(questionNode(lists.current, place));
    countChange(lists.current);
}

void TTest::TestTreeDragNodeEvent(QTreeWidgetItem* source, QTreeWidgetItem* destination) {
    const platform::CommandScope underWay;
    if (!lists.valid(lists.current) || !source || !destination || source == destination) return;
    const auto [sourceSlot, sourcePlace] = nodePlace(source);
    const auto [destinationSlot, destinationPlace] = nodePlace(destination);
    if (sourcePlace < 0 || !lists.valid(sourceSlot) || !lists.valid(destinationSlot)) return;
    // A drag from a list other than the current one first makes that list current.
    if (sourceSlot != lists.current) selectNode(source);
    // The dragged question lands just after the destination question, or first when dropped on a
    // list node. Example: in [A,B,C,D], dropping A on C gives target 3 and [B,C,A,D].
    const int target = destinationPlace >= 0 ? destinationPlace + 1 : 0;
    if (destinationSlot == sourceSlot) {
        moveQuestion(sourcePlace, target);
        return;
    }
    // Between lists the reference is copied after confirmation 314, and the source list keeps it.
    if (!confirm(314, text(314))) return;
    // The reference is copied into a local string before the destination is selected and its
    // vector grows.
    const std::string ref = lists.table[static_cast<size_t>(sourceSlot)].refs[static_cast<size_t>(sourcePlace)];
    // Selecting the destination's list node makes it lists.current, which moveQuestion below works
    // on.
    selectNode(rootNode(destinationSlot));
    References& refs = lists.table[static_cast<size_t>(destinationSlot)].refs;
    const std::string path = getTagText(ref, "mvFileAbs");
    for (size_t i = 0; i < placesOfFile(refs, path).size(); ++i)
        if (!confirm(315, text(315) + ":\r\n" + path + "\r\n" + text(316))) return;
    // The copy is appended first and then moved to the target place inside the destination.
    const int place = addReference(refs, ref);
    if (place < 0) {
        tell(309);
        return;
    }
    moveQuestion(place, target);
    showListOptions();
    updateCaption();
    countChange(destinationSlot);
}

void TTest::TestTreeDblClick() {
    const platform::CommandScope underWay;
    if (!lists.valid(lists.current) || currentQuestion < 0) return;
    ListSlot& list = lists.table[static_cast<size_t>(lists.current)];
    if (currentQuestion >= static_cast<int>(list.refs.size())) return;
    const int place = currentQuestion;
    std::string path = getTagText(list.refs[static_cast<size_t>(place)], "mvFileAbs");
    // When the stored path is missing and the list has a file, the same file name in the list
    // file's folder is tried and used if it exists.
    if (!fileExists(path) && !list.path.empty()) {
        const std::string beside = folderOfPath(list.path) + fileNameOfPath(path);
        if (fileExists(beside)) path = beside;
    }
    if (fileExists(path)) {
        editor.openQuestion(path);
        return;
    }
    // After confirmation 317 the author picks the file. Its path replaces only mvFileAbs, the
    // other tags stay, and the change is counted before the question opens.
    if (!confirm(317, text(317))) return;
    const std::string folder = editor.lastQuestionFolder();
    const QString chosen = platform::dialogs().openFileName(this, platform::fromCp1252(text(318)),
                                                            platform::fromStoredPath(folder + fileNameOfPath(path)),
                                                            platform::fromCp1252(text(319)) + " (*.mvq)");
    if (chosen.isEmpty() || !editor.acceptStoredPath(chosen, nullptr)) return;
    const std::string found = platform::toStoredPath(chosen);
    editor.setLastQuestionFolder(folderOfPath(found));
    list.refs[static_cast<size_t>(place)] = setTagText(list.refs[static_cast<size_t>(place)], "mvFileAbs", found);
    countChange(lists.current);
    rebuildQuestionNodes();
    selectNode(questionNode(lists.current, place));
    editor.openQuestion(found);
}

void TTest::rebuildQuestionsMenu() {
    for (QAction* action : QuestionsMenu->actions()) {
        QuestionsMenu->removeAction(action);
        // deleteLater is used because this runs inside a menu action's own triggered handler when
        // a window's question is added, through addQuestionFile and rebuildQuestionNodes.
        action->deleteLater();
    }
    const bool any = lists.valid(lists.current);
    QAction* add = QuestionsMenu->addAction(platform::fromCp1252(text(306)), this, [this] { AddQuestions(); });
    add->setObjectName("AddQuestions");
    // Add and Delete are always present, and are enabled only while a list is current.
    add->setEnabled(any);
    QAction* remove = QuestionsMenu->addAction(platform::fromCp1252(text(307)), this, [this] { DeleteQuestion(); });
    remove->setObjectName("DeleteQuestion");
    remove->setEnabled(any);
    if (!any) return;
    QuestionsMenu->addSeparator();
    // At most 50 open question windows that have a path are kept. windowPaths is what the menu
    // items index into.
    windowPaths.clear();
    for (const QuestionWindowState& window : editor.openQuestionWindows())
        if (!window.path.empty() && windowPaths.size() < 50) windowPaths.push_back(window.path);
    const References& refs = lists.table[static_cast<size_t>(lists.current)].refs;
    for (size_t tag = 0; tag < windowPaths.size(); ++tag) {
        // Windows whose file the list already holds are not offered.
        if (!placesOfFile(refs, windowPaths[tag]).empty()) continue;
        const std::string name = listNameOfPath(windowPaths[tag]);
        QAction* item = QuestionsMenu->addAction(platform::fromCp1252(text(308) + " " + name));
        item->setData(static_cast<int>(tag));
        connect(item, &QAction::triggered, this, [this, tag] {
            // The captured tag is checked against windowPaths again, since the vector may have
            // been rebuilt between building the menu and the click.
            if (lists.valid(lists.current) && tag < windowPaths.size()) addQuestionFile(windowPaths[tag]);
        });
    }
}
