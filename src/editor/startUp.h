// The editor's start-up: the sequence the program runs once before it
// shows its main window, and what it depends on from outside, so that a
// test can give its own screen and file-type answer.
#pragma once

#include <QSize>
#include <functional>

struct StartUpEnvironment {
    // The desktop's size; empty means the primary screen's.
    QSize screen;
    // Whether the desktop opens question files with the editor; empty means
    // asking Qt's MIME database.
    std::function<bool()> fileTypeRegistered;
};

// The MIME type of question files that the desktop files install.
inline constexpr const char* questionMimeType = "application/x-morvane-question";
// True when the MIME database maps "*.mvq" to our question type.
bool questionFileTypeRegistered();

