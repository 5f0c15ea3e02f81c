// The video page's own commands: choosing the video file, and the player's
// controls that decide whether it may start by itself.
#include <QCheckBox>

#include "editor/ChildWin.h"
#include "editor/Main.h"
#include "editor/inspect.h"
#include "editor/inspectorShared.h"
#include "editor/languageApply.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "shared/Mvutils.h"

using namespace inspectorParts;

void TInspector::loadVideoClick() {
    if (!MainForm) return;
    const QString chosen = platform::dialogs().openFileName(
        this, OpenVideoDialog->title, platform::fromStoredPath(MainForm->lastVideoDir), OpenVideoDialog->qtFilter());
    // A cancelled dialog gives an empty name, and either that or a path acceptStoredPath refuses
    // ends the command before any folder is remembered.
    if (chosen.isEmpty() || !MainForm->acceptStoredPath(chosen)) return;
    const std::string path = platform::toStoredPath(chosen);
    MainForm->lastVideoDir = folderOfPath(path);
    // The folder is kept even when no question window is shown to take the path.
    if (windowCheck()) shownWindow->changeSettingPath("videoFilePathAbs", path);
}

void TInspector::videoShowControlsClick() {
    if (!windowCheck()) return;
    auto* controlsBox = named<QCheckBox>("videoShowControls");
    auto* autoStart = named<QCheckBox>("videoAutoStart");
    // Blocks the box's signals, so the state set below reaches none of its handlers.
    const QSignalBlocker blocker(autoStart);
    if (controlsBox->isChecked()) {
        commitProperty("videoShowControls", "1");
        autoStart->setTristate(false);
        autoStart->setEnabled(true);
        // The state comes back from the kept video markup: checked only when videoAutoStart is
        // exactly "1".
        autoStart->setChecked(getTag(keptMarkupOf('v'), "videoAutoStart") == "1");
    } else {
        commitProperty("videoShowControls", "0");
        // Tristate must be on before PartiallyChecked can show.
        autoStart->setTristate(true);
        autoStart->setCheckState(Qt::PartiallyChecked);
        autoStart->setEnabled(false);
    }
}
