/*
 * Puts a path first in a fixed-size table of recent entries.
 */
#include "shared/recentEntries.h"

#include <utility>

void putFirstInRecent(std::span<std::string> table, std::string path) {
    if (table.empty()) return;
    for (std::string& entry : table)
        if (entry == path) entry.clear();
    // With no empty slot, the shift starts at the last one: [a,b,c] plus d gives [d,a,b], and b in
    // [a,b,c] gives [b,a,c].
    size_t firstEmpty = table.size() - 1;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].empty()) {
            firstEmpty = i;
            break;
        }
    for (size_t i = firstEmpty; i > 0; --i) table[i] = table[i - 1];
    table[0] = std::move(path);
}
