// What the question window asks of the question list organiser: adding the
// question to the current list, and starting a new list. Until the
// organiser exists the main window holds this service, which does nothing.
#pragma once

#include <string>

class QuestionListService {
public:
    virtual ~QuestionListService() = default;
    // Adds a saved question (its absolute path) to the current list.
    virtual void addQuestionFile(const std::string& /*path*/) {}
    // Opens a new, untitled question list.
    virtual void NewFile() {}
    // Opens a list file; `mode` "x" shows it, "print" prints it.
    virtual void openListFile(const std::string& /*path*/, const std::string& /*mode*/) {}
    // Reopens the lists of the last run from the stored lastTestFiles text.
    virtual void reopenLastLists(const std::string& /*stored*/) {}
};
