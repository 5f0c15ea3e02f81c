#include "export/exportState.h"

#include <algorithm>

void ExportState::clear() { *this = ExportState{}; }

void ExportState::addExportFile(bool found, std::string_view path) {
    if (path.size() < 2) return;
    std::vector<std::string>& table = found ? foundFiles : missingFiles;
    int& count = found ? foundCount : missingCount;
    if (std::find(table.begin(), table.end(), path) != table.end()) return;
    // Past the limit the addition is counted, so the caller can tell that
    // something was left out, but never stored.
    if (count < maxFiles) {
        table.emplace_back(path);
        if (found) {
            startOffset.push_back(-1);
            endOffset.push_back(-1);
        }
    }
    ++count;
}
