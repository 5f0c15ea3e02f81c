// Saving a set: Save, Save As and the save dialog.
#include "builder/setSlots.h"

#include "builder/setTexts.h"
#include "shared/Mvutils.h"
#include "shared/setFile.h"

std::string OpenSets::proposedSetName(int index) const {
    const std::string name = getTagText(slot(index).setMarkup, "TestName");
    return name == "0" ? "Tessel " + std::to_string(index + 1) : name;
}

std::string OpenSets::chooseSetFileName(int index, SetUser& user) {
    if (!inUse(index)) return {};
    const std::string chosen = user.chooseFileToSave(lastDir, proposedSetName(index));
    if (chosen.empty()) return {};
    return withExtension(chosen, ".mvs");
}

SaveStatus OpenSets::saveSet(int index, SetUser& user) {
    if (!inUse(index)) return SaveStatus::nothing;
    const std::string path = slot(index).setPath;
    return path.empty() ? saveSetAs(index, user) : saveSetTo(index, path, user);
}

SaveStatus OpenSets::saveCurrentSet(SetUser& user) {
    return hasCurrentSet() ? saveSet(currentSet, user) : SaveStatus::nothing;
}

SaveStatus OpenSets::saveCurrentSetAs(SetUser& user) {
    return hasCurrentSet() ? saveSetAs(currentSet, user) : SaveStatus::nothing;
}

SaveStatus OpenSets::saveSetAs(int index, SetUser& user) {
    const std::string path = chooseSetFileName(index, user);
    if (path.empty()) return SaveStatus::cancelled;
    const SaveStatus status = saveSetTo(index, path, user);
    // The dialogs go back to a folder only once a set was written there: a
    // folder that could not be written would otherwise greet the author again.
    if (status == SaveStatus::saved) lastDir = folderOfPath(path);
    return status;
}

SaveStatus OpenSets::saveSetTo(int index, const std::string& path, SetUser& user) {
    // Two slots writing one file would each overwrite the other's saves.
    if (slotOfFile(path, index) >= 0) {
        tellText(user, setTexts::openInAnotherSlot);
        return SaveStatus::refused;
    }
    SetSlot& set = slot(index);
    // The set is saved from a copy: only a written file changes it.
    std::string markup = savedSetMarkup(set.setMarkup, set.questions, path, clock(), dateNames());
    // A file the builder would turn away is never written. Opening refuses
    // a set that no save could write; an edit of a damaged set can still
    // lead here.
    if (!savedSetOpens(markup)) {
        tellText(user, setTexts::saveNotReadable, path);
        return SaveStatus::refused;
    }
    if (writeKindFile(path, setFileText(markup)) != 1) {
        tellText(user, setTexts::saveFailed, path);
        return SaveStatus::failed;
    }
    set.setMarkup = std::move(markup);
    set.setPath = path;
    set.savedCount = set.changeCount;
    addRecentFile(recentFiles, path);
    return SaveStatus::saved;
}
