// Taking the elements of one name out of a long text one after another:
// what getTag and then removeTag give over and over, to the byte, without
// copying the whole text for each element. Opening a question or pasting
// reads hundreds of blocks this way.
#pragma once

#include <string>
#include <string_view>

class ElementTaker {
public:
    ElementTaker(std::string text, std::string_view name);

    // The value getTag finds now; the text then loses the element as
    // removeTag takes it.
    std::string take();
    // True when getTag would find the element now: its opening tag, and the
    // first closing tag of the text after it.
    bool holdsElement() const;
    // The text as the removals left it.
    std::string rest() const;

private:
    // The text is held as a prefix already gone through, then the part of
    // the source still to read: source[from, to).
    std::string done;
    std::string source;
    size_t from = 0;
    size_t to = 0;
    std::string open, close;
    // No occurrence of a tag starts before these places: everything before
    // them was gone through when an element came out whole.
    size_t openHint = 0;
    size_t closeHint = 0;

    size_t size() const { return done.size() + (to - from); }
    char at(size_t i) const { return i < done.size() ? done[i] : source[from + i - done.size()]; }
    std::string slice(size_t start, size_t length) const;
    // The first occurrence of the tag at or after start, or npos.
    size_t find(const std::string& tag, size_t start) const;
    void restartFrom(std::string text);
};
