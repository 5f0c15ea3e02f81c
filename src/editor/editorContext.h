// What every window the main window serves asks of it first: which question
// window is the active one, and the interface texts of the language in use.
// The question windows, the property window and the History window each
// reach it through the interface they are given; the main window implements
// it once.
#pragma once

#include <string>

class TMDIChild;

class EditorContext {
public:
    virtual ~EditorContext() = default;
    // The active question window, or null when none is open.
    virtual TMDIChild* activeQuestion() const = 0;
    // Interface text number n of the language file ("" when unset).
    virtual std::string uiText(int n) const = 0;
};
