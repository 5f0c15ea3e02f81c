// What the History window needs of the main window: the question window it
// serves (the active one) and the label of a question's first row. The main
// window implements it.
#pragma once

#include <string>

class TMDIChild;

class HistoryWindowShell {
public:
    virtual ~HistoryWindowShell() = default;
    // The active question window, or null when none is open.
    virtual TMDIChild* activeQuestion() const = 0;
    virtual std::string uiText(int n) const = 0;
};
