// What the property window asks of the question window it shows, besides
// committing a setting: picking and editing a drag item's targets, picking
// a feedback box from the list and making a new one. The question window
// answers these; a test can stand in for it. A window that has no such
// command leaves the call without effect.
#pragma once

#include <string>

class InspectorCommands {
public:
    // Target `row` (0 to 99) of the selected drag item becomes its selected
    // target; an empty slot gets a new target.
    virtual void selectDragTarget(int /*row*/) {}
    // The author changed a cell of the target grid: column 0 is the name,
    // column 1 the mark; `name` is the row's name as it now reads.
    virtual void editDragTarget(int /*row*/, int /*column*/, const std::string& /*name*/,
                                const std::string& /*value*/) {}
    // The feedback box of that id becomes the only selected object.
    virtual void selectFeedback(const std::string& /*id*/) {}
    // Adds a feedback box to the question, selected.
    virtual void CreateNewFeedback() {}

protected:
    ~InspectorCommands() = default;
};
