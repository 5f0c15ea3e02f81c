// Folders the programs use.
#pragma once

#include <string>

namespace platform {

// The program folder with its final "/": where the programs and their
// run-time folders (EdLang, Buttons, Templates, ...) live. It may be
// read-only. The environment variable MV_PROGRAM_DIR overrides it (tests).
std::string programFolder();
// The user's documents folder with its final "/"; the home folder when
// there is no documents folder. File dialogs start here until the author
// has used a folder of their own.
std::string documentsFolder();
// The user's own data folder for this program with its final "/", made when
// missing: where files handed to other programs go. The environment
// variable MV_DATA_DIR overrides it (tests).
std::string userDataFolder();
// The folder the player reads its hand-off file from, with its final "/",
// made when missing: the same folder whichever program hands a bank over.
// The environment variable MV_DATA_DIR overrides it (tests).
std::string playerHandOffFolder();
// A folder of the user's own in the cache folder, with its final "/", for
// files a program makes for itself (a preview). It is made with mode 0700
// when missing; one that is there must be a real folder of this user (a
// link is refused) and is given mode 0700. "" when it cannot be had. The
// environment variable MV_CACHE_DIR overrides the cache folder (tests).
std::string userCacheFolder(const std::string& name);

}  // namespace platform
