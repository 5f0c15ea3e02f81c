// The list inspector's two builds: Create Web Pages writes a web test (a
// start page and its resource folder), Build Bank writes a question bank and
// offers to start the player on it. Both save the list first, offer to save
// the list's modified question windows, and show their progress in the
// progress window. The steps themselves are the export core's.
#pragma once

#include <functional>
#include <string>

#include "organiser/listBuildRules.h"
#include "platform/Player.h"

class TTest;

// Connects the inspector's two build buttons and makes their save dialogs.
void wireListBuilds(TTest& test);

// Both do nothing when no list is current.
void CreateWebPages(TTest& test);
void CreateBank(TTest& test);
// Offers to save the open question windows with unsaved changes to a
// question of the current list. False when the author cancelled, a save
// failed, or no list is current.
bool checkUnsavedQuestions(TTest& test);

// The player's MIME type, program and hand-off file, as both programs know them.
using platform::bankMimeType;
using platform::playerHandOffName;
using platform::playerProgramName;

// The clock the bank build stamps its dates from; tests fix it. An empty
// function restores the local clock.
void setBuildClock(std::function<BuildTime()> clock);
