// The File menu: new, open, save, save as and close, and the recent sets of
// File > Reopen with their place in the settings.
#include <QAction>
#include <QMenu>
#include <QTreeWidgetItem>

#include "builder/Tessel.h"
#include "platform/CommandScope.h"
#include "platform/SettingsStore.h"
#include "platform/Texts.h"
#include "sharedui/nodeTree.h"

namespace {
constexpr const char* recentFilesKey = "RecentFiles";
}  // namespace

void TTessel::newSet() {
    if (sets.newSet(*this) < 0) return;
    addMissingSetNodes();
    rootNode(sets.currentSet)->setExpanded(true);
    showCurrent();
}

void TTessel::FileOpen1Execute() {
    const RecentSets before = sets.recentFiles;
    bool shown = false;
    for (const OpenResult& result : sets.openChosenFiles(*this)) {
        if (result.status == OpenStatus::opened) addMissingSetNodes();
        shown = shown || result.status == OpenStatus::opened || result.status == OpenStatus::alreadyOpen ||
                result.status == OpenStatus::newerVersion;
    }
    recentSetsMayHaveChanged(before);
    if (!shown) return;
    if (QTreeWidgetItem* root = rootNode(sets.currentSet)) root->setExpanded(true);
    showCurrent();
}

void TTessel::SaveTest() { saveSetOnShow(); }

SaveStatus TTessel::saveSetOnShow() {
    const platform::CommandScope underWay;
    const RecentSets before = sets.recentFiles;
    SaveStatus status = SaveStatus::nothing;
    {
        // The name a save gives a set without one is no edit of the author's.
        BusyFlag busy(loading);
        status = sets.saveCurrentSet(*this);
    }
    showSavedNames(before);
    return status;
}

void TTessel::showSavedNames(const RecentSets& before) {
    recaptionSetNodes();
    recentSetsMayHaveChanged(before);
    // The details page on view shows the name a save gave its set, or what
    // the author types there next would replace it.
    if (sets.currentQuestion < 0) showSetDetails();
}

void TTessel::SaveTestAs() {
    const platform::CommandScope underWay;
    const RecentSets before = sets.recentFiles;
    {
        BusyFlag busy(loading);
        sets.saveCurrentSetAs(*this);
    }
    showSavedNames(before);
}

void TTessel::closeSet() {
    const platform::CommandScope underWay;
    const RecentSets before = sets.recentFiles;
    int closed = -1;
    {
        BusyFlag busy(loading);
        closed = sets.closeSet(*this);
        if (closed >= 0) delete TestTree->takeTopLevelItem(closed);
    }
    // A set saved on the way out has its name and its place in the recent sets.
    recaptionSetNodes();
    recentSetsMayHaveChanged(before);
    if (closed >= 0) showCurrent();
}

// ---------------------------------------------------------------------------
// Recent sets

void TTessel::readStoredOptions() {
    std::vector<std::string> stored;
    for (int i = 0; i < recentSetCount; ++i) stored.push_back(store->readString(recentFilesKey, recentSetValueName(i), ""));
    sets.recentFiles = readRecentSets(stored);
    dropMissingRecentSets(sets.recentFiles);
    buildReopenMenu();
    setAudioMessages(store->readBool("playMessages", false));
}

void TTessel::recentSetsMayHaveChanged(const RecentSets& before) {
    if (sets.recentFiles == before) return;
    buildReopenMenu();
    saveRecentFiles();
}

void TTessel::buildReopenMenu() {
    Reopen->clear();
    for (const ReopenItem& item : reopenMenuItems(sets.recentFiles)) {
        // A file name is shown as it is: an "&" in it marks no shortcut.
        QAction* action = Reopen->addAction(platform::fromCp1252(item.caption).replace('&', "&&"));
        action->setData(item.slot);
        connect(action, &QAction::triggered, this, [this, slot = item.slot] { FileReopenCall(slot); });
    }
}

void TTessel::saveRecentFiles() {
    const platform::SettingsStore::Batch batch(*store);
    for (int i = 0; i < recentSetCount; ++i)
        store->writeString(recentFilesKey, recentSetValueName(i), sets.recentFiles[static_cast<size_t>(i)]);
}

void TTessel::FileReopenCall(int recentSlot) {
    const OpenResult result = sets.reopenRecentSet(recentSlot, *this);
    if (result.status == OpenStatus::opened) addMissingSetNodes();
    if (result.status == OpenStatus::missing || result.status == OpenStatus::refused) return;
    if (QTreeWidgetItem* root = rootNode(sets.currentSet)) root->setExpanded(true);
    showCurrent();
}
