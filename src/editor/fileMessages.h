// The editor's messages about a file name it on a line of its own after
// their text: a file reopened from the last run or handed over by a later
// start is not one the author just chose, and two such files could not be
// told apart otherwise.
#pragma once

#include <QString>
#include <string>

#include "platform/Texts.h"

// The text (stored bytes) with the path after it; the text alone when there
// is no path.
inline QString textNamingFile(const std::string& text, const std::string& path) {
    QString shown = platform::fromCp1252(text);
    if (!path.empty()) shown += "\n" + platform::fromStoredPath(path);
    return shown;
}
