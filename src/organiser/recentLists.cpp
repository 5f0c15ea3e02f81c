/*
 * Adds a list path to the front of the Reopen table, refusing empty or unrooted paths.
 */
#include "organiser/recentLists.h"

#include "shared/Mvutils.h"
#include "shared/recentEntries.h"

bool addRecentList(std::span<std::string> table, const std::string& path) {
    if (path.empty() || !isRootedPath(path)) return false;
    putFirstInRecent(table, path);
    return true;
}
