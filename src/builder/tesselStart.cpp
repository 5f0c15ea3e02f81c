/*
 * Decides whether a start opens a set, and reopens the last run's sets in record order, noting
 * which could be shown.
 */
#include "builder/tesselStart.h"

#include "shared/Mvutils.h"
#include "shared/programStart.h"

bool opensSet(std::string_view verb, std::string_view document) {
    return verb == openVerb && lowerExtension(document) == ".mvs";
}

LastSets reopenLastSets(OpenSets& sets, const std::string& record, SetUser& user) {
    LastSets last;
    for (const OpenFileEntry& entry : readOpenSetsRecord(record)) {
        // A missing file is skipped without a message and leaves fileFound as it was.
        if (!fileExists(entry.path)) continue;
        last.fileFound = true;
        const OpenResult result = sets.openSetFile(entry.path, user);
        if (result.status == OpenStatus::opened || result.status == OpenStatus::alreadyOpen)
            last.shown.push_back({result.slot, entry.expanded});
    }
    return last;
}
