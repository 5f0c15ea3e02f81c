// The player program MVX, which takes question banks, as both programs
// find it and hand it a bank: through the desktop when a program is
// registered for bank files, else the player beside the programs, which
// reads the bank's path from its hand-off file. What the author is asked
// and told on the way is the calling program's, given as steps.
#pragma once

#include <QString>

#include <functional>
#include <string>

namespace platform {

// The MIME type of question banks, which the player registers.
inline constexpr const char* bankMimeType = "application/x-morvane-bank";
// The player program's file name in the program folder.
inline constexpr const char* playerProgramName = "MVX";
// The hand-off file the player reads, in playerHandOffFolder().
inline constexpr const char* playerHandOffName = "MVX.txt";

struct Player {
    // The desktop has a program for bank files.
    bool registered = false;
    // Otherwise the player beside the programs, when it is there.
    QString program;
    bool found() const { return registered || !program.isEmpty(); }
};
Player findPlayer();

// What the caller says and asks while a bank goes to the player.
struct PlayerSteps {
    // No player: the bank stays where it was written.
    std::function<void()> noPlayer;
    // Asked before the player starts; without it the bank opens at once.
    std::function<bool()> askToOpen;
    // The hand-off file could not be written (its path).
    std::function<void(const std::string& handOffPath)> handOffNotWritten;
    // The player beside the programs did not start.
    std::function<void()> notStarted;
};

// Hands the bank to the player found now. True when it went to the player.
bool offerBankToPlayer(const std::string& bankPath, const PlayerSteps& steps);

}  // namespace platform
