#include "SetRoundTrip.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "../unit/setfixture.h"
#include "builder/setSlots.h"
#include "builder/setTexts.h"
#include "shared/Mvutils.h"

namespace {

// The names of the set's own elements: those of a new set.
std::vector<std::string> setElementNames() {
    std::vector<std::string> names;
    const std::string& markup = defaultSetMarkup();
    for (size_t at = markup.find('<'); at != std::string::npos; at = markup.find('<', at + 1))
        if (markup[at + 1] != '/') names.push_back(markup.substr(at + 1, markup.find('>', at) - at - 1));
    return names;
}

// The first element of the set whose value the save changed, or "".
std::string changedElement(const std::string& opened, const std::string& saved) {
    for (const std::string& name : setElementNames()) {
        if (name == "questionFiles" || name == "creationdate") continue;
        if (name == "TestName" && getTag(opened, name) == "0") continue;
        if (getTag(opened, name) != getTag(saved, name))
            return name + ": \"" + getTag(opened, name) + "\" became \"" + getTag(saved, name) + "\"";
    }
    return {};
}

// True when the text holds something that reads as a tag; what an author
// types is stored without (encodeMarkupValue).
bool holdsATag(const std::string& value) {
    for (size_t at = value.find('<'); at != std::string::npos && at + 1 < value.size(); at = value.find('<', at + 1)) {
        const char next = value[at + 1];
        if (std::isalpha(static_cast<unsigned char>(next)) || next == '/' || next == '!') return true;
    }
    return false;
}

// True when the set's own elements, all but its question block, stand one
// after another, each once, none holding a tag: a set as the builder writes
// it, whatever its entries hold. Only of such a set does the trip ask that
// the save keeps every element and that the builder opens it again.
bool ownElementsWellFormed(const std::string& markup) {
    std::string own = markup;
    const size_t block = own.find("<questionFiles>");
    if (block != std::string::npos) {
        const size_t end = own.find("</questionFiles>", block);
        if (end == std::string::npos) return false;
        own.erase(block, end + std::string_view("</questionFiles>").size() - block);
    }
    std::vector<std::string> seen;
    size_t at = 0;
    while (true) {
        while (at < own.size() && static_cast<unsigned char>(own[at]) <= 32) ++at;
        if (at == own.size()) return true;
        if (own[at] != '<') return false;
        const size_t nameEnd = own.find('>', at);
        if (nameEnd == std::string::npos) return false;
        const std::string name = own.substr(at + 1, nameEnd - at - 1);
        if (name.empty() || name[0] == '/' || std::find(seen.begin(), seen.end(), name) != seen.end()) return false;
        seen.push_back(name);
        const size_t close = own.find("</" + name + ">", nameEnd);
        if (close == std::string::npos) return false;
        if (holdsATag(own.substr(nameEnd + 1, close - nameEnd - 1))) return false;
        at = close + name.size() + 3;
    }
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string entryCount(const QuestionRow& row) {
    int n = 0;
    while (n < setQuestionEntryCount && !row[static_cast<size_t>(n)].empty()) ++n;
    return std::to_string(n);
}

}  // namespace

SetRoundTrip runSetRoundTrip(const std::string& document, const std::string& folder) {
    SetRoundTrip trip;
    // No dialog is shown on the trip: the set keeps the path it was opened from.
    FakeSetUser user;
    const std::string path = (folder.empty() || folder.back() == '/' ? folder : folder + "/") + "set.mvs";
    if (!writeKindFile(path, document)) {
        trip.fault = "the set file could not be written";
        return trip;
    }
    const std::string written = fileBytes(path);
    OpenSets first = testSets();
    if (first.openSetFile(path, user).status != OpenStatus::opened) return trip;
    trip.accepted = true;
    // A save keeps the questions of a second question block where they
    // stand, so the saved set tells of them again; it has nothing else to tell.
    const std::string keptUnshownKey = "s" + std::to_string(setTexts::furtherQuestionBlocks) + " ";
    std::vector<std::string> toldAgain;
    for (const std::string& told : user.told)
        if (told.rfind(keptUnshownKey, 0) == 0) toldAgain.push_back(told);
    const SetSlot opened = first.slot(0);
    const bool wellFormed = ownElementsWellFormed(opened.setMarkup);
    const SaveStatus firstStatus = first.saveCurrentSet(user);
    if (firstStatus == SaveStatus::refused) {
        // A set that no save could write back is refused when it is opened.
        trip.fault = fileBytes(path) != written ? "a refused save changed the file"
                                                : "the save of an opened set was refused";
        return trip;
    }
    trip.firstSave = savedDocument(firstStatus == SaveStatus::saved, path, "first", trip.fault);
    if (!trip.fault.empty()) return trip;
    const SetSlot& kept = first.slot(0);
    if (kept.questions != opened.questions) {
        trip.fault = "the save changed the questions";
        return trip;
    }
    if (const std::string changed = changedElement(opened.setMarkup, kept.setMarkup); wellFormed && !changed.empty()) {
        trip.fault = "the save changed an element of the set: " + changed;
        return trip;
    }

    OpenSets second = testSets();
    user.told.clear();
    if (second.openSetFile(path, user).status != OpenStatus::opened) {
        trip.fault = "the set the builder saved is refused when opened again";
        return trip;
    }
    if (user.told != toldAgain) {
        trip.fault = "opening the set the builder saved says: " +
                     (user.told.empty() ? std::string("nothing") : user.told.front());
        return trip;
    }
    const SetSlot& reopened = second.slot(0);
    if (reopened.questions != kept.questions) {
        trip.fault = "the reopened set holds " + entryCount(reopened.questions) + " entries, the saved one " +
                     entryCount(kept.questions);
        return trip;
    }
    if (reopened.setMarkup != kept.setMarkup) {
        trip.fault = "the reopened set's markup is not what was saved: " +
                     describeDifference(kept.setMarkup, reopened.setMarkup);
        return trip;
    }
    const bool secondSaved = second.saveCurrentSet(user) == SaveStatus::saved;
    trip.secondSave = savedDocument(secondSaved, path, "second", trip.fault);
    if (trip.fault.empty() && trip.firstSave != trip.secondSave)
        trip.fault = "saving the reopened set changed it: " + describeDifference(trip.firstSave, trip.secondSave);
    return trip;
}
