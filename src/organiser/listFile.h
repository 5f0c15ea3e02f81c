// A question list as stored in its file (".mvl", "<mvTestList>" around the
// list markup, scrambled as data-file kind 1): reading it with its refusals,
// and the text a save writes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "organiser/listMarkup.h"

using ListCategories = std::array<std::string, maxListCategories>;

// One open list: its markup, its question references (each the inside of one
// mvQuestionRef element, in list order), its category places and its file.
struct ListContents {
    std::string markup;
    std::string path;
    std::vector<std::string> refs;
    ListCategories categories;
};

enum class ListRefusal {
    none,
    unreadable,    // missing or not readable
    damaged,       // not a list file, cut short, or empty
    newerVersion,  // written by a newer version of the editor
};

struct ListReading {
    ListRefusal refusal = ListRefusal::none;
    ListContents contents;
};

// The values of the elements of one name, taken from the front of a block one
// after another, at most `limit`. A block holding text but no further element
// ends the reading.
std::vector<std::string> takeElements(std::string block, std::string_view name, int limit);

// Reads an unscrambled list file text.
ListReading readListText(std::string_view fileText, const std::string& path);
// Reads a list file from disk; a file that does not unscramble is damaged.
ListReading readListFile(const std::string& path);

// A reference as read from a list file. One made as this program makes them
// (its own elements, each at most once, blanks at most between them, and no
// tag inside a value but the categories' own) is kept as it stands. Any other
// is damaged: a stray tag in it would be read as the list's own, and the
// next save would take it apart. It is written anew from what it shows: its
// question file, whether it is a pre-test page, and its categories.
std::string referenceAsRead(std::string_view stored);
// A reference whose question file is gone, while a file of the same name lies
// in the list's own folder, is pointed at that file.
std::string repairMovedReference(const std::string& ref, const std::string& listPath);
// The category places of a list, from its mvCategories block.
ListCategories readCategories(const std::string& markup);
std::string categoriesBlock(const ListCategories& categories);

// The list file name without its last four characters (its extension).
std::string listNameOfPath(std::string_view path);
// A chosen file name with its extension, whatever was typed, made ".mvl".
std::string listPathFromChosen(std::string_view chosen);
// The name a save dialog offers: the test's name, else text 305 + " " + (slot + 1).
std::string suggestedListName(const std::string& markup, int slot, const std::string& untitledText);

// What the Details page holds when its list is saved.
struct ListDetails {
    std::string testName, examinerName, label1, label2, label3, bankPassword, numberOfQuestions;
};

// The markup with the Details stored: each value cleaned and kept inert, an
// empty one as "0" (the number of questions as typed). A value that is
// already stored as it would be written is left where it stands.
std::string storeDetails(const std::string& markup, const ListDetails& details);

// The markup a save writes to `contents.path`: the test named after the file
// when it has no name, the details (when given) cleaned and stored inert,
// the relative paths of the references recomputed (in `contents` too), the
// categories, and the results rules when `rules` is not empty.
std::string markupForSave(ListContents& contents, const std::optional<ListDetails>& details, const std::string& rules);
// The whole file text.
std::string listFileText(const std::string& markup);
// Writes the file; false when nothing was written (the old file stays whole).
bool writeListFile(const std::string& path, const std::string& markup);
