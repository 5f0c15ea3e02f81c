// The editor's About window: the window both programs show, with the
// editor's picture file and label name.
#pragma once

#include "sharedui/aboutWindow.h"

// The one About window, made on first use.
TAboutBox* aboutBox();
// Start-up calls these two around its work.
void showSplash();
void closeSplash();
// Help > About: the About window, modally, on its first page.
void showAbout();
