// What a later start of the editor says when the running editor did not
// take its document. A later start has no window: it reads these texts
// alone from the editor's language file.
#pragma once

#include "sharedui/programLaunch.h"

LaterStartTexts editorLaterStartTexts();
