// The recent-file tables of the editor (questions and lists alike): a path put
// first, its other copies emptied, the entries moved down one place as far as
// the first empty one (the last drops out when none is empty).
#pragma once

#include <span>
#include <string>

void putFirstInRecent(std::span<std::string> table, const std::string& path);
