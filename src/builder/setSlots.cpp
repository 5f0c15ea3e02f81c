// The slot table: new, open, close and the question before closing.
#include "builder/setSlots.h"

#include "builder/setCaptions.h"
#include "builder/setTexts.h"
#include "shared/Mvutils.h"
#include "shared/setFile.h"

void tellText(SetUser& user, int number) { user.tell("s" + std::to_string(number), user.text(number)); }

void tellText(SetUser& user, int number, std::string_view detail) {
    user.tell("s" + std::to_string(number), user.text(number) + "\r\n" + std::string(detail));
}

int OpenSets::firstFreeSlot() const {
    for (int i = 0; i < setSlotCount; ++i)
        if (!inUse(i)) return i;
    return -1;
}

int OpenSets::slotOfFile(std::string_view path, int except) const {
    for (int i = 0; i < setSlotCount; ++i)
        if (i != except && inUse(i) && isSameFile(slot(i).setPath, path)) return i;
    return -1;
}

std::string OpenSets::nodeCaption(int index, const SetUser& user) const {
    if (!inUse(index)) return {};
    return setNodeCaption(slot(index).setMarkup, slot(index).setPath, user.text(setTexts::setCaption));
}

int OpenSets::newSet(SetUser& user) {
    const int free = firstFreeSlot();
    if (free < 0) {
        tellText(user, setTexts::tooManySets);
        return -1;
    }
    SetSlot& set = slot(free);
    set = SetSlot{};
    set.questions[0] = defaultQuestionMarkup();
    set.questions[1] = defaultQuestionMarkup();
    set.setMarkup = defaultSetMarkup();
    currentSet = free;
    currentQuestion = -1;
    return free;
}

OpenResult OpenSets::openSetFile(const std::string& path, SetUser& user) {
    if (!fileExists(path)) return {OpenStatus::missing};
    // The same file through another path (a link, "..") is the same set:
    // two copies would save over each other.
    const int open = slotOfFile(path);
    if (open >= 0) {
        currentSet = open;
        currentQuestion = -1;
        return {OpenStatus::alreadyOpen, open};
    }
    const int free = firstFreeSlot();
    if (free < 0) {
        // Named: of many sets handed over at once, the author learns which
        // were not opened.
        tellText(user, setTexts::tooManySets, path);
        return {OpenStatus::full};
    }
    // Read before a slot is taken: a file that is no set changes nothing.
    SetFileReading reading = readSetFile(path);
    switch (reading.status) {
        // The file is named: a set of the last run or handed over by a later
        // start was not chosen by the author just now.
        case SetFileStatus::unreadable:
            tellText(user, setTexts::setUnreadable, path);
            return {OpenStatus::refused};
        case SetFileStatus::notASet:
            tellText(user, setTexts::notASet, path);
            return {OpenStatus::refused};
        case SetFileStatus::newerVersion:
            currentSet = -1;
            tellText(user, setTexts::newerVersion, path);
            return {OpenStatus::newerVersion};
        case SetFileStatus::ok:
            break;
    }
    // A damaged set whose elements hold one another can be one that no
    // save could write back (see savedSetOpens): it is refused now as a
    // damaged file, before the author spends edits on it that could never
    // be kept, and its file stays as it is.
    if (!savedSetOpens(savedSetMarkup(reading.markup, reading.entries, path, clock(), dateNames()))) {
        tellText(user, setTexts::notASet, path);
        return {OpenStatus::refused};
    }
    SetSlot& set = slot(free);
    set = SetSlot{};
    set.setMarkup = std::move(reading.markup);
    set.setPath = path;
    for (size_t n = 0; n < reading.entries.size(); ++n) set.questions[n] = std::move(reading.entries[n]);
    currentSet = free;
    currentQuestion = -1;
    // What the set cannot show, a save leaves out: the author hears of it
    // now, while the file still holds it.
    if (reading.leavesEntriesOut()) tellText(user, setTexts::entriesLeftOut, path);
    // A save keeps a second question block, but the author would never
    // learn of its questions otherwise.
    if (reading.questionsInFurtherBlocks) tellText(user, setTexts::furtherQuestionBlocks, path);
    return {OpenStatus::opened, free};
}

std::vector<OpenResult> OpenSets::openChosenFiles(SetUser& user) {
    const std::vector<std::string> files = user.chooseFilesToOpen(lastDir);
    if (files.empty()) return {};
    lastDir = folderOfPath(files.front());
    std::vector<OpenResult> results;
    for (const std::string& file : files) {
        const int open = slotOfFile(file);
        if (open >= 0) {
            currentSet = open;
            currentQuestion = -1;
            results.push_back({OpenStatus::alreadyOpen, open});
        } else if (lowerExtension(file) != ".mvs") {
            results.push_back({OpenStatus::passedOver});
        } else {
            results.push_back(openSetFile(file, user));
            if (results.back().status != OpenStatus::refused) addRecentFile(recentFiles, file);
        }
    }
    return results;
}

OpenResult OpenSets::reopenRecentSet(int recentSlot, SetUser& user) {
    if (recentSlot < 0 || recentSlot >= recentSetCount) return {OpenStatus::missing};
    const std::string path = recentFiles[static_cast<size_t>(recentSlot)];
    if (!fileExists(path)) {
        tellText(user, setTexts::recentSetMissing);
        return {OpenStatus::missing};
    }
    return openSetFile(path, user);
}

bool OpenSets::askSaveSet(int index, SetUser& user) {
    if (!inUse(index) || !slot(index).modified()) return true;
    const std::string question = saveChangesQuestion(slot(index).setPath, user.text(setTexts::saveNewSet),
                                                     user.text(setTexts::saveChangesTo));
    switch (user.askYesNoCancel("s" + std::to_string(setTexts::saveChangesTo), question)) {
        case SetAnswer::yes:
            // A save that did not happen keeps the set, as Cancel does.
            return saveSet(index, user) == SaveStatus::saved;
        case SetAnswer::no:
            return true;
        case SetAnswer::cancel:
            break;
    }
    return false;
}

int OpenSets::closeSet(SetUser& user) {
    if (!hasCurrentSet()) return -1;
    const int closed = currentSet;
    if (slot(closed).modified() && !askSaveSet(closed, user)) return -1;
    for (int i = closed; i < setSlotCount - 1; ++i) slot(i) = std::move(slot(i + 1));
    slot(setSlotCount - 1) = SetSlot{};
    currentSet = closed > 0 ? closed - 1 : (inUse(0) ? 0 : -1);
    currentQuestion = -1;
    return closed;
}
