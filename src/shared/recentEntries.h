// The recent-file tables of the editor (questions and lists alike): a path put
// first, its other copies emptied, the entries moved down one place as far as
// the first empty one (the last drops out when none is empty).
#pragma once

#include <span>
#include <string>

// The path is taken by value: a caller may hand one of the table's own
// entries, which is emptied before it is put first.
void putFirstInRecent(std::span<std::string> table, std::string path);
