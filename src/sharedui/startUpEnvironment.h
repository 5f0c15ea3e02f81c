// What either program's start-up asks of the desktop, so that a test can
// give its own answers: the screen's size and whether the desktop opens the
// program's files with it.
#pragma once

#include <QSize>
#include <functional>

struct StartUpEnvironment {
    // The desktop's size; empty means the primary screen's.
    QSize screen;
    // Whether the desktop opens the program's files with it; empty means
    // asking Qt's MIME database.
    std::function<bool()> fileTypeRegistered;
};

// The desktop's size as start-up checks it.
QSize screenSize(const StartUpEnvironment& environment);

// One kind of file the desktop files install: its MIME type and a file name
// with its extension.
struct FileKind {
    const char* mimeType;
    const char* sampleName;
};
// True when the MIME database maps the kind's files to its type.
bool fileKindRegistered(const FileKind& kind);
// The environment's answer, or the MIME database's for the kind.
bool fileKindRegistered(const StartUpEnvironment& environment, const FileKind& kind);
