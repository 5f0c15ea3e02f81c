// The markups of the template builder: the default set markup (text s1),
// from which every new set starts, and the markup a set is saved with. The
// default template question (text s0), from which every new question
// starts, belongs to the set file (shared/setFile.h), which also gives it
// to a set read without its spare entry. Author values (titles, texts,
// answers, names) are kept inert in both markups (setTagText /
// getTagText), so that whatever an author types never changes the
// structure of the set. Nothing here uses Qt.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shared/creationDates.h"
#include "shared/setFile.h"

// Text s1: the set's options with their defaults, from creator "tl1" to
// VerboseResults "1", with no blanks between them (1027 bytes).
const std::string& defaultSetMarkup();

// The name a set without one ("0") takes at its first save: the file name
// of its path without its last four characters (the extension ".mvs").
std::string setNameOfPath(std::string_view path);

// The set markup a save writes to `path`: the test named after the file
// when it has no name, questionFiles rebuilt from the question row, and the
// two dates of `time`. Each of them goes first (the newest element first)
// unless it already holds that value, so that saving an unchanged set
// writes the same markup again.
std::string savedSetMarkup(std::string_view markup, std::span<const std::string> questions, std::string_view path,
                           const BuildTime& time, const DateNames& names);

// True when the file a save writes from this saved markup (savedSetMarkup)
// is one the builder opens. Writing the name and the dates anew can, in a
// damaged set whose elements hold one another, bring other elements into
// view than those read when it was opened, such as a newer version.
bool savedSetOpens(std::string_view savedMarkup);

// What the details page shows of a set: the two names ("0" shows as
// empty), the three permissions (ticked when they read 1) and the style.
struct SetDetails {
    std::string testName, examinerName;
    bool allowCheating = false, allowPrinting = false, allowFinishedQuestionViewing = false;
    std::string graphicStyle;
};
SetDetails setDetails(std::string_view markup);
// The item of the style list a set shows: the first style named exactly
// like the set's, else the first item (the set keeps its own name).
int styleItem(std::span<const std::string> styleNames, std::string_view markup);
// The set markup after an edit on the details page, or nothing for a
// control the page does not store: TestName and ExaminerName store the
// cleaned text, inert (an emptied edit stores the empty text, not "0"),
// the three check boxes "1" or "0", and GraphicStyle the chosen style.
std::optional<std::string> detailsEdit(std::string_view markup, std::string_view control, std::string_view value);
