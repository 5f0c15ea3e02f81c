// The question tree: a node per open set in slot order with a node per
// question below it. The tree holds nothing of its own: after every command
// its nodes are made again from the sets, and a drop is handed to the sets,
// never carried out by the tree itself.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTreeWidgetItem>

#include "builder/Tessel.h"
#include "builder/setCaptions.h"
#include "platform/CommandScope.h"
#include "platform/Texts.h"
#include "sharedui/nodeTree.h"

QTreeWidgetItem* TTessel::rootNode(int slot) const {
    return sets.inUse(slot) && slot < TestTree->topLevelItemCount() ? TestTree->topLevelItem(slot) : nullptr;
}

QTreeWidgetItem* TTessel::questionNode(int slot, int n) const {
    QTreeWidgetItem* root = rootNode(slot);
    return root && n >= 1 && n <= root->childCount() ? root->child(n - 1) : nullptr;
}

void TTessel::setSetNodeImage(QTreeWidgetItem* node, bool expanded) {
    if (node && !node->parent()) node->setIcon(0, NodeTree::image(expanded ? 1 : 0));
}

void TTessel::addMissingSetNodes() {
    BusyFlag busy(loading);
    for (int slot = TestTree->topLevelItemCount(); sets.inUse(slot); ++slot) {
        auto* root = new QTreeWidgetItem(QStringList{platform::fromCp1252(sets.nodeCaption(slot, *this))});
        root->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
        root->setIcon(0, NodeTree::image(0));
        TestTree->addTopLevelItem(root);
        addQuestionNodes(slot);
    }
}

void TTessel::addQuestionNodes(int slot) {
    QTreeWidgetItem* root = rootNode(slot);
    if (!root) return;
    const QuestionRow& row = sets.slot(slot).questions;
    for (int n = 1; n <= maxSetQuestions && !row[static_cast<size_t>(n)].empty(); ++n) {
        auto* node = new QTreeWidgetItem(
            QStringList{platform::fromCp1252(questionNodeCaption(n, row[static_cast<size_t>(n)]))});
        node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
        node->setIcon(0, NodeTree::questionIcon());
        root->addChild(node);
    }
}

void TTessel::rebuildQuestionNodes(int slot) {
    QTreeWidgetItem* root = rootNode(slot);
    if (!root) return;
    BusyFlag busy(loading);
    qDeleteAll(root->takeChildren());
    addQuestionNodes(slot);
    root->setExpanded(true);
}

void TTessel::recaptionSetNodes() {
    for (int slot = 0; slot < TestTree->topLevelItemCount() && sets.inUse(slot); ++slot)
        TestTree->topLevelItem(slot)->setText(0, platform::fromCp1252(sets.nodeCaption(slot, *this)));
}

void TTessel::selectNode(QTreeWidgetItem* node) {
    BusyFlag busy(loading);
    TestTree->setCurrentItem(node);
}

void TTessel::showCurrent() {
    updateEnabledState();
    if (!sets.hasCurrentSet()) {
        selectNode(nullptr);
        return;
    }
    const int slot = sets.currentSet;
    const int n = sets.currentQuestion;
    if (QTreeWidgetItem* node = questionNode(slot, n)) {
        rootNode(slot)->setExpanded(true);
        selectNode(node);
        showQuestion(n);
        return;
    }
    selectNode(rootNode(slot));
    showSetDetails();
}

void TTessel::TestTreeChange(QTreeWidgetItem* node) {
    if (loading || !node) return;
    if (QTreeWidgetItem* root = node->parent()) {
        const int slot = TestTree->indexOfTopLevelItem(root);
        if (!sets.chooseQuestion(slot, root->indexOfChild(node) + 1)) return;
        showQuestion(sets.currentQuestion);
    } else {
        const int slot = TestTree->indexOfTopLevelItem(node);
        if (!sets.inUse(slot)) return;
        sets.chooseSet(slot);
        showSetDetails();
    }
    // The set chosen is current now, also when none was (after a refused
    // file): its controls follow it.
    updateEnabledState();
    for (QWidget* w : std::initializer_list<QWidget*>{Title, Text[0], Text[1], Text[2], Text[3], TitleLabel,
                                                      TextLabel[0], TextLabel[1], TextLabel[2], TextLabel[3]})
        w->update();
}

void TTessel::TestTreeDragNodeEvent(QTreeWidgetItem* source, QTreeWidgetItem* destination) {
    const platform::CommandScope underWay;
    if (!sets.hasCurrentSet() || !source || !destination || source == destination || !source->parent()) return;
    DropResult result;
    {
        BusyFlag busy(loading);
        QTreeWidgetItem* sourceRoot = source->parent();
        QTreeWidgetItem* targetRoot = destination->parent() ? destination->parent() : destination;
        const int fromSet = TestTree->indexOfTopLevelItem(sourceRoot);
        const int toSet = TestTree->indexOfTopLevelItem(targetRoot);
        const int toQuestion = destination->parent() ? targetRoot->indexOfChild(destination) + 1 : 0;
        result = sets.dropQuestion(fromSet, sourceRoot->indexOfChild(source) + 1, toSet, toQuestion, *this);
        if (result.status == DropStatus::moved || result.status == DropStatus::copied)
            rebuildQuestionNodes(result.set);
    }
    // The moved or copied question is shown, as choosing its node shows it;
    // otherwise the page stays as it was.
    if (result.status == DropStatus::moved || result.status == DropStatus::copied) showCurrent();
}

void TTessel::DeleteQuestion() {
    // The question asked about is the one deleted.
    const platform::CommandScope underWay;
    if (!sets.deleteQuestion(*this)) return;
    rebuildQuestionNodes(sets.currentSet);
    showCurrent();
}
