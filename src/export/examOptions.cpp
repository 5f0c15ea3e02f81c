/*
 * Turns every exam-locked option to "0" when the list markup's isExam tag is 1, and otherwise
 * returns the markup untouched.
 */
#include "export/examOptions.h"

#include "shared/Mvutils.h"

std::string optionsInForce(std::string_view listMarkup) {
    std::string markup(listMarkup);
    if (getTagInt(markup, "isExam", 0) != 1) return markup;
    for (const char* option : examLockedOptions) markup = setTag(markup, option, "0");
    return markup;
}
