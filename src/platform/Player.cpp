#include "Player.h"

#include <QFileInfo>
#include <QUrl>

#include "DesktopServices.h"
#include "Paths.h"
#include "Programs.h"
#include "Texts.h"
#include "shared/Mvutils.h"
#include "shared/buildNames.h"

namespace platform {

Player findPlayer() {
    Player player;
    player.registered = desktopServices().hasHandlerFor(QString::fromLatin1(bankMimeType));
    if (player.registered) return player;
    const QString beside = fromStoredPath(programFolder() + playerProgramName);
    if (QFileInfo(beside).isFile()) player.program = beside;
    return player;
}

bool offerBankToPlayer(const std::string& bankPath, const PlayerSteps& steps) {
    const Player player = findPlayer();
    if (!player.found()) {
        if (steps.noPlayer) steps.noPlayer();
        return false;
    }
    if (steps.askToOpen && !steps.askToOpen()) return false;
    if (player.registered) return desktopServices().openUrl(QUrl::fromLocalFile(fromStoredPath(bankPath)));
    // The program folder may be read-only, and both programs hand banks to
    // the one player: the hand-off goes to one folder of the user's own.
    const std::string handOff = playerHandOffFolder() + playerHandOffName;
    if (writeKindFile(handOff, playerHandOffText(bankPath)) != 1) {
        if (steps.handOffNotWritten) steps.handOffNotWritten(handOff);
        return false;
    }
    if (!programs().start(player.program, {})) {
        if (steps.notStarted) steps.notStarted();
        return false;
    }
    return true;
}

}  // namespace platform
