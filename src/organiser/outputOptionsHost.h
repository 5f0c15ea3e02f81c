// What the results rules editor needs of the list inspector: the current
// list, its markup, its categories, its change count and the busy flag that
// keeps the program's own changes from counting as the author's edits.
#pragma once

#include <string>
#include <vector>

class OutputOptionsHost {
public:
    virtual ~OutputOptionsHost() = default;
    // The current list's slot, negative when no list is open.
    virtual int currentSlot() const = 0;
    // The markup of a list slot (the inside of <mvTestList>).
    virtual std::string& listMarkup(int slot) = 0;
    // The non-empty category names of a slot, in place order.
    virtual std::vector<std::string> listCategories(int slot) const = 0;
    // Raises the unsaved-change count of a slot by one.
    virtual void countChange(int slot) = 0;
    virtual bool busy() const = 0;
};
