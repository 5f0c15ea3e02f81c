// The names of a web test's script. Every build gives each identifier of the
// control script a new name "c" + a number, so that no two builds of a test
// share them; the pages and the script then use the given names wherever
// the plain ones would stand.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The build's source of random numbers. The build owns it and hands it in,
// so that tests can fix its sequence; nothing here seeds from the clock.
using RandomDraw = std::function<std::uint32_t()>;

inline constexpr int scriptNameSlots = 73;

// The plain names in slot order: the data arrays, the globals and functions,
// an empty slot, more functions, then the functions' local variables.
const std::array<std::string_view, scriptNameSlots>& plainScriptNames();

class ScriptNames {
public:
    // Every slot keeps its plain name. The table is the one above unless the
    // script names more identifiers (its helpers follow the 73 slots).
    explicit ScriptNames(std::vector<std::string_view> plain = {});

    // The name given to a plain name; a name outside the table stands as it is.
    std::string operator()(std::string_view plain) const;
    const std::vector<std::string>& given() const { return names; }

    // Draws names for the slots in order: "c" + (draw modulo 1000); a
    // candidate that occurs anywhere in the names given so far is wasted. At
    // most 5000 draws in all; slots left over keep their plain names.
    static ScriptNames draw(const RandomDraw& random, std::vector<std::string_view> plain = {});

private:
    std::vector<std::string> names;
    std::unordered_map<std::string, size_t> slotOfPlain;
};

// The text with every whole identifier token (a run of letters, digits, "_"
// and "$" not preceded by one of them) that is a plain name replaced by its
// given name, in one pass: a given name is never renamed again, and a name
// that merely begins with another is left alone.
std::string renameIdentifiers(std::string_view text, const ScriptNames& names);
