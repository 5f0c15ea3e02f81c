// Which question window is the active one. The main window knows; the
// question windows, the property window and the History window ask it, so
// that each serves the window the author works in without reaching for the
// main window itself.
#pragma once

class TMDIChild;

class ActiveQuestion {
public:
    virtual ~ActiveQuestion() = default;
    // The active question window, or null when none is open.
    virtual TMDIChild* activeQuestion() const = 0;
};
