// The structure of a question file: its settings block and one block per
// object, each named by its element. Nothing an author types can hold these
// element tags (typed text is stored inert), so a block that holds one comes
// from a damaged or hand-made file.
#pragma once

#include <string>
#include <string_view>

// The block of one object (or the settings) without any stray element tag
// of the question file's structure: read once and saved, such a file then
// opens and saves the same way every time instead of gaining or losing
// objects at each save.
std::string withoutStructureTags(std::string_view block);
