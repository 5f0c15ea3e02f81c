// What a later start of the builder says when the running builder did not
// take its set. A later start has no window: it reads these texts alone
// from the builder's language file.
#pragma once

#include "sharedui/programLaunch.h"

LaterStartTexts tesselLaterStartTexts();
