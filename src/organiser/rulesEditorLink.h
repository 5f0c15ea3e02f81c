// What the list inspector asks of the results rules editor: its grid loaded
// from a list, emptied, read back as a list's rules text, its two option boxes
// set, and its window shown. The inspector works without one (nothing is
// asked); the program links the rules editor window.
#pragma once

#include <string>

class RulesEditorLink {
public:
    virtual ~RulesEditorLink() = default;
    virtual void loadRules(const std::string& listMarkup) = 0;
    virtual void clearRules() = 0;
    // The rules text of a slot's grid, "" when the grid holds none of its edits.
    virtual std::string rulesMarkup(int slot) = 0;
    virtual void syncOptionBoxes(const std::string& listMarkup) = 0;
    virtual void applyLanguageCaptions() = 0;
    virtual void showEditor() = 0;
};
