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
};
