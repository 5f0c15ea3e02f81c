/*
 * Each caption is built straight from the markup or path it is given, with no state kept. TestName
 * and Title are read inert with getTagText, and file names come from setNameOfPath.
 * questionNodeCaption starts with newQuestionNodeCaption, so a question added untitled keeps its
 * "Qn:" prefix once it has a title.
 */
#include "builder/setCaptions.h"

#include "builder/setMarkup.h"
#include "shared/Mvutils.h"

std::string setNodeCaption(std::string_view markup, std::string_view path, std::string_view setWord) {
    const std::string name = getTagText(markup, "TestName");
    // Only an unnamed set with no path gets the bare word. A saved set still named "0" shows the
    // word and ": " with nothing after it.
    if (path.empty() && name == "0") return std::string(setWord);
    return std::string(setWord) + ": " + (name == "0" ? std::string() : name);
}

std::string questionNodeCaption(int n, std::string_view question) {
    return newQuestionNodeCaption(n) + " " + getTagText(question, "Title");
}

std::string newQuestionNodeCaption(int n) { return "Q" + std::to_string(n) + ":"; }

std::string recentSetCaption(std::string_view path) { return setNameOfPath(path); }

std::string saveChangesQuestion(std::string_view path, std::string_view saveNewSetText,
                                std::string_view saveChangesToText) {
    if (path.empty()) return std::string(saveNewSetText);
    return std::string(saveChangesToText) + " " + setNameOfPath(path) + "?";
}
