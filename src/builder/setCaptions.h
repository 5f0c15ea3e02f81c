// The texts of the question tree's nodes and of the Reopen menu's items,
// and the question asked before a modified set is closed. Author values are
// shown as typed. Nothing here uses Qt.
#pragma once

#include <string>
#include <string_view>

// A set's node: the word of text s55 alone for a new set that has no name
// yet and has never been saved; otherwise s55 + ": " + its TestName, with
// nothing after ": " when the name is "0".
std::string setNodeCaption(std::string_view markup, std::string_view path, std::string_view setWord);
// A question's node: "Q" + n + ": " + its Title.
std::string questionNodeCaption(int n, std::string_view question);
// A question just added has no title yet: "Q" + n + ":".
std::string newQuestionNodeCaption(int n);
// A Reopen item: the file name without its last four characters (empty
// when the name has four characters or fewer).
std::string recentSetCaption(std::string_view path);
// Before closing a modified set: text s17 for a set never saved, else
// text s18 + " " + the file name without its extension + "?".
std::string saveChangesQuestion(std::string_view path, std::string_view saveNewSetText,
                                std::string_view saveChangesToText);
