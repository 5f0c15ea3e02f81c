// The editor's start-up: the sequence the program runs once before it
// shows its main window, and what it depends on from outside, so that a
// test can give its own screen and file-type answer.
#pragma once

#include "sharedui/startUpEnvironment.h"

// The MIME type of question files that the desktop files install.
inline constexpr const char* questionMimeType = "application/x-morvane-question";
inline constexpr FileKind questionFileKind{questionMimeType, "question.mvq"};
// True when the MIME database maps "*.mvq" to our question type.
bool questionFileTypeRegistered();

