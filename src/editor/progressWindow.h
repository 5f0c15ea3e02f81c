// The editor's one progress window (the window itself is shared with the
// builder).
#pragma once

#include "sharedui/progressWindow.h"

// Made on first use, with the language's lines on it.
TProgress* progressWindow();
