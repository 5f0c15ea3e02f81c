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

}  // namespace platform
