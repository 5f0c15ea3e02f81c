// A web test built by a program's Create Web Pages button into a folder of
// the test's, then built again onto the same start page under a file-size
// limit that stops the build at its control page, as a full disk would.
#pragma once

#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "../unit/testdir.h"
#include "FileSizeLimit.h"
#include "PointerClick.h"
#include "ScriptedDialogs.h"

struct FailedWebRebuild {
    bool builtFirst = false;
    std::string controlPage;
    // The folder's entries before and after the rebuild, and what the
    // program said while it rebuilt.
    std::map<std::string, std::string> before, after;
    QString said;
};

// `change` changes the test between the two builds. The start page is
// folder + "Maths.htm".
inline FailedWebRebuild rebuildPastAFileSizeLimit(ScriptedDialogs& dialogs, QWidget* createWebPages,
                                                  const std::string& folder, const std::function<void()>& change) {
    FailedWebRebuild rebuild;
    std::filesystem::create_directories(folder);
    dialogs.fileNames = {QString::fromStdString(folder + "Maths")};
    dialogs.answers = {platform::Answer::no};  // not opened now
    clickWithThePointer(createWebPages);
    rebuild.controlPage = folder + "Mathsres/control.htm";
    rebuild.builtFirst = std::filesystem::is_regular_file(rebuild.controlPage);
    if (!rebuild.builtFirst) {
        rebuild.said = dialogs.shown.join("\n");
        return rebuild;
    }
    const auto controlSize = static_cast<rlim_t>(std::filesystem::file_size(rebuild.controlPage));
    change();
    rebuild.before = filesUnder(folder);
    const qsizetype shownBefore = dialogs.shown.size();
    dialogs.fileNames = {QString::fromStdString(folder + "Maths")};
    dialogs.answers = {platform::Answer::yes};  // replace the start page
    {
        const FileSizeLimit limit(controlSize / 2);
        clickWithThePointer(createWebPages);
    }
    rebuild.after = filesUnder(folder);
    rebuild.said = dialogs.shown.mid(shownBefore).join("\n");
    return rebuild;
}
