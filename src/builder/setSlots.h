// The builder's open sets: 20 slots, each a set markup, the path of its
// file, its row of template questions and two change counters, with the
// current set and question; and the commands on them. The window is a
// view over this table: it calls a command, then brings its tree and pages
// up to date from the result and the table. What a command asks of the
// author (message boxes, the open and save dialogs) goes through SetUser,
// so that the commands run the same under a test. Nothing here uses Qt.
//
// Invariants: a slot is in use exactly when its markup is not empty; the
// slots in use are the lowest ones (slot k is the tree's k-th set node); a
// set is modified exactly when its two counters differ.
//
// The window keeps its own busy flag while it fills controls or rebuilds
// nodes; the change commands here count every call they accept.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "builder/recentSets.h"
#include "builder/setMarkup.h"
#include "builder/setQuestions.h"
#include "shared/creationDates.h"

inline constexpr int setSlotCount = 20;

struct SetSlot {
    std::string setMarkup;  // empty: the slot is free
    std::string setPath;    // as the author chose it; empty until first saved
    QuestionRow questions;  // entry 0 the spare, 1 to 100 the questions
    int changeCount = 1;    // every accepted edit adds one
    int savedCount = 1;     // changeCount at the last save

    bool inUse() const { return !setMarkup.empty(); }
    bool modified() const { return changeCount != savedCount; }
};

enum class SetAnswer { yes, no, cancel };

// What the commands need of the window.
class SetUser {
public:
    virtual ~SetUser() = default;
    // Text sN of the builder's language file.
    virtual std::string text(int number) const = 0;
    // A message box with OK, after the audio message of the key.
    virtual void tell(const std::string& audioKey, const std::string& message) = 0;
    // A confirmation with Yes and No, after the audio message; true for Yes.
    virtual bool askYesNo(const std::string& audioKey, const std::string& question) = 0;
    // A confirmation with Yes, No and Cancel (closing the box is Cancel).
    virtual SetAnswer askYesNoCancel(const std::string& audioKey, const std::string& question) = 0;
    // The open dialog ("*.mvs", several files) in `folder`: none on Cancel.
    virtual std::vector<std::string> chooseFilesToOpen(const std::string& folder) = 0;
    // The save dialog in `folder`, offering `proposedName`: "" on Cancel.
    virtual std::string chooseFileToSave(const std::string& folder, const std::string& proposedName) = 0;
};

enum class OpenStatus {
    missing,       // no file at the path (a Reopen item says so, s22)
    passedOver,    // chosen in the open dialog, but not a ".mvs" file
    alreadyOpen,   // its set is made current; no second copy
    full,          // all 20 slots in use (s19)
    refused,       // damaged, no set, or unreadable (s117, s118): nothing changed
    newerVersion,  // s21; no set is current afterwards
    opened,        // in `slot`, current, with both counters 1
};
struct OpenResult {
    OpenStatus status = OpenStatus::missing;
    int slot = -1;  // the set shown, for alreadyOpen and opened
};

enum class SaveStatus {
    nothing,    // no such set
    cancelled,  // the author cancelled the save dialog
    refused,    // the chosen file is open as another set (s116), or the file as it would be
                // written is one the builder would turn away (s98): nothing is written
    failed,     // the file could not be written (s115): the set is as it was
    saved,      // written; path, counters and the recent sets are updated
};

enum class DropStatus {
    nothing,     // not a question, dropped on itself, or no such set
    moved,       // within its set
    copied,      // into another set, which is now current
    declined,    // the author answered No to copying
    targetFull,  // the other set holds 100 questions (s20)
};
struct DropResult {
    DropStatus status = DropStatus::nothing;
    int set = -1;       // moved or copied: the set shown ...
    int question = -1;  // ... and its question, now current
};

class OpenSets {
public:
    std::array<SetSlot, setSlotCount> slots;
    // The slot of the set on show; -1 when none. 0 until the first set.
    int currentSet = 0;
    // The question on the question page (1 to 100); -1 while the details show.
    int currentQuestion = -1;
    // The folder the dialogs open in, with its final "/": that of the set
    // files opened last, or of the last file saved through a dialog.
    std::string lastDir;
    RecentSets recentFiles;
    BuildClock clock = localBuildTime;
    // Where a save takes the day and month names of its long date from;
    // the window gives the names of the locale the program runs in.
    std::function<DateNames()> dateNames = [] { return DateNames{}; };

    bool inUse(int slot) const { return slot >= 0 && slot < setSlotCount && slots[static_cast<size_t>(slot)].inUse(); }
    bool hasCurrentSet() const { return inUse(currentSet); }
    SetSlot& slot(int index) { return slots[static_cast<size_t>(index)]; }
    const SetSlot& slot(int index) const { return slots[static_cast<size_t>(index)]; }
    // The first free slot, or -1.
    int firstFreeSlot() const;
    // The slot in use, other than `except`, whose file is the file at
    // `path` (by any path to it), or -1.
    int slotOfFile(std::string_view path, int except = -1) const;
    // The caption of a slot's tree node (setNodeCaption with text s55).
    std::string nodeCaption(int index, const SetUser& user) const;

    // File menu. Each gives its own messages.
    // A new set (markup s1, questions 0 and 1 s0) in the first free slot,
    // made current; its slot, or -1 when all are in use (s19).
    int newSet(SetUser& user);
    // Opens the set file into the first free slot and makes it current;
    // a set holding questions it cannot show says so (s119, or s88 for those
    // of a second question block), naming its file. A damaged set that no
    // save could write back is refused as damaged (s117).
    OpenResult openSetFile(const std::string& path, SetUser& user);
    // Open: the chosen files in the dialog's order. A ".mvs" file not open
    // yet enters the recent sets unless it was refused as damaged.
    std::vector<OpenResult> openChosenFiles(SetUser& user);
    // A Reopen item: opens the set of that recent slot, the list unchanged.
    OpenResult reopenRecentSet(int recentSlot, SetUser& user);
    // Writes the set of the slot to its file, asking for a path when it has
    // none. Nothing of the set changes unless the file was written.
    SaveStatus saveSet(int index, SetUser& user);
    SaveStatus saveCurrentSet(SetUser& user);
    // Save As: the save dialog offers the test's name, else "Tessel " + the
    // slot number + 1; the chosen name always ends in ".mvs".
    SaveStatus saveCurrentSetAs(SetUser& user);
    // The save dialog for a slot: the chosen path ending in ".mvs", "" on
    // Cancel. The folder is not remembered until a set is saved there.
    std::string chooseSetFileName(int index, SetUser& user);
    // Before a modified set is lost: Yes saves it, No drops the changes.
    // False (stop) for Cancel, and for Yes when the set was not saved.
    bool askSaveSet(int index, SetUser& user);
    // Closes the current set (asking first when it is modified); the later
    // slots move down one and the set before becomes current. The closed
    // slot, or -1 when nothing was closed.
    int closeSet(SetUser& user);

    // The tree and the two pages.
    // A set's node chosen: its details show, no question is current.
    void chooseSet(int index);
    // A question's node chosen; false when the set holds no question n.
    bool chooseQuestion(int index, int n);
    // Adds the default question s0 at the end of the current set and makes
    // it current; its number, or -1 (no set, or 100 questions: s20).
    int newQuestion(SetUser& user);
    // A question node (question n of set `fromSet`) dropped on a node of set
    // `toSet`: on question `toQuestion`, or on the set's own node when 0.
    // Within one set the question moves after the one it was dropped on (or
    // first); onto another set a copy goes there, after asking (s25). The
    // moved or copied question becomes current.
    DropResult dropQuestion(int fromSet, int fromQuestion, int toSet, int toQuestion, SetUser& user);
    // Deletes the current question after asking (s26); the set's details
    // then show. False when nothing was deleted.
    bool deleteQuestion(SetUser& user);
    // An edit on the question page (see questionEdit) or the details page
    // (see detailsEdit), stored in the current question or set and counted
    // as one change; false when it is not stored.
    bool questionChange(std::string_view control, std::string_view value);
    bool testChange(std::string_view control, std::string_view value);

private:
    // Asks for a path and saves there; the folder is remembered once saved.
    SaveStatus saveSetAs(int index, SetUser& user);
    SaveStatus saveSetTo(int index, const std::string& path, SetUser& user);
    std::string proposedSetName(int index) const;
};

// user.tell with the text of that number and its audio key "s" + number.
void tellText(SetUser& user, int number);
// The same with a line break and `detail` (the file or folder concerned, or
// the question) after the text.
void tellText(SetUser& user, int number, std::string_view detail);
