/*
 * Drives the list inspector held in the global Test through one round trip: list.mvl is written,
 * opened, saved, closed, opened again and compared with what the first save left showing, then
 * saved and closed again. openList tells a refusal by the list count not growing, and shown
 * gathers what the inspector displays. saveAndClose records that display after saving and before
 * closing, then reads the file back through savedDocument. The first step that breaks ends the
 * trip, with its fault text in the RoundTrip.
 */
#include "ListRoundTrip.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>

#include "organiser/mvTestInspector.h"
#include "shared/Mvutils.h"

namespace {

void closeAllLists(TTest& inspector) {
    for (ListSlot& list : inspector.lists.table) list.changeCount = 0;  // nothing left to ask about
    while (inspector.lists.count() > 0) {
        // CloseFile acts on the current slot, so an index left pointing at a slot that is not
        // valid is reset to 0 first; the loop ends only as each call lowers count().
        if (!inspector.lists.valid(inspector.lists.current)) inspector.lists.current = 0;
        inspector.CloseFile();
    }
    // Runs pending deferred deletions now, so objects the closes queued with deleteLater are gone
    // before the next step searches for widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The slot showing the list at `path`, or -1 when the inspector refused it.
int openList(TTest& inspector, const std::string& path) {
    const int before = inspector.lists.count();
    inspector.loadList(path);
    // A refused file adds no list. An accepted one is taken to be the current slot: for example,
    // count 0 before and 1 after returns current.
    if (inspector.lists.count() == before) return -1;
    return inspector.lists.current;
}

// What the inspector shows of the current list: its references and
// categories, its details and options, and its results rules.
struct ListShown {
    std::vector<std::string> refs;
    ListCategories categories;
    std::vector<std::string> settings;  // "name: value" of each edit and box
    std::string rules;
    bool operator==(const ListShown&) const = default;
};

ListShown shown(TTest& inspector) {
    // Fills the option widgets for the current list first. Settings follow findChildren order, so
    // two snapshots compare equal only when the widgets come in the same order.
    inspector.showListOptions();
    const ListSlot& list = inspector.lists.table[static_cast<size_t>(inspector.lists.current)];
    ListShown seen{list.refs, list.categories, {}, {}};
    for (const QLineEdit* edit : inspector.findChildren<QLineEdit*>())
        if (!edit->objectName().isEmpty())
            seen.settings.push_back(edit->objectName().toStdString() + ": " + edit->text().toStdString());
    for (const QAbstractButton* box : inspector.findChildren<QAbstractButton*>())
        if (box->isCheckable() && !box->objectName().isEmpty())
            seen.settings.push_back(box->objectName().toStdString() + ": " + (box->isChecked() ? "1" : "0"));
    if (inspector.rulesEditor) seen.rules = inspector.rulesEditor->rulesMarkup(inspector.lists.current);
    return seen;
}

std::string describe(const ListShown& list) {
    std::string text = std::to_string(list.refs.size()) + " references:";
    for (const std::string& ref : list.refs) text += "\n    " + ref;
    text += "\n  categories:";
    // Empty category names are left out of the report, though == still compares them.
    for (const std::string& name : list.categories)
        if (!name.empty()) text += " [" + name + "]";
    for (const std::string& setting : list.settings) text += "\n  " + setting;
    return text + "\n  rules: " + list.rules;
}

// Saves the list where it came from and closes it; the document as
// written, or "" with `fault` set. `kept` is what the list held once saved.
std::string saveAndClose(TTest& inspector, int slot, const char* which, std::string& fault, ListShown& kept) {
    const std::string path = inspector.lists.table[static_cast<size_t>(slot)].path;
    const bool saved = inspector.saveList(slot);
    // Taken after the save while the slot still exists; closeAllLists then drops the slot, which
    // is also why path is read before the save.
    kept = shown(inspector);
    closeAllLists(inspector);
    return savedDocument(saved, path, which, fault);
}

}  // namespace

ListRoundTrip runListRoundTrip(const std::string& document, const std::string& folder) {
    ListRoundTrip trip;
    TTest& inspector = *Test;
    closeAllLists(inspector);
    // Joins with one slash: "tmp" and "tmp/" both give "tmp/list.mvl", and "" gives "list.mvl".
    const std::string path = (folder.empty() || folder.back() == '/' ? folder : folder + "/") + "list.mvl";
    if (!writeKindFile(path, document)) {
        trip.fault = "the list file could not be written";
        return trip;
    }
    const int first = openList(inspector, path);
    // A refused document is no fault: accepted stays false and fault stays empty.
    if (first < 0) return trip;
    trip.accepted = true;
    ListShown keptByFirstSave;
    trip.firstSave = saveAndClose(inspector, first, "first", trip.fault, keptByFirstSave);
    if (!trip.fault.empty()) return trip;

    const int second = openList(inspector, path);
    if (second < 0) {
        trip.fault = "the list the inspector saved is refused when opened again";
        return trip;
    }
    const ListShown reopened = shown(inspector);
    if (reopened != keptByFirstSave) {
        trip.fault = "the reopened list does not show what was saved:\n  saved:    " + describe(keptByFirstSave) +
                     "\n  reopened: " + describe(reopened);
        // This early return would otherwise leave the reopened list open; saveAndClose does the
        // closing on the other paths.
        closeAllLists(inspector);
        return trip;
    }
    ListShown keptBySecondSave;
    trip.secondSave = saveAndClose(inspector, second, "second", trip.fault, keptBySecondSave);
    // Bytes are compared only when both saves were read back.
    if (trip.fault.empty() && trip.firstSave != trip.secondSave)
        trip.fault = "saving the reopened list changed it: " + describeDifference(trip.firstSave, trip.secondSave);
    return trip;
}
