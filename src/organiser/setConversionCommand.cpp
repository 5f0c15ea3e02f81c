/*
 * Runs the set conversion in the editor. EditorConversionUser is the SetConversionUser that sends
 * interface texts, audio messages, message boxes and the progress window to the editor host,
 * turning each message from the stored code page into a QString first. convertSetInEditor builds
 * the setup from the program's styles folder and the target's list markup. convertChosenSet lets
 * the author pick a set, passes it through the editor's own document acceptance, records its
 * folder and then converts it.
 */
#include "organiser/setConversionCommand.h"

#include "sharedui/languageApply.h"
#include "organiser/organiserHost.h"
#include "shared/progress.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

class EditorConversionUser final : public SetConversionUser {
public:
    // Keeps only a reference to the target, so this object must not outlive the target it was
    // given.
    EditorConversionUser(QWidget* parent, const SetConversionTarget& target) : parent(parent), target(target) {}

    std::string text(int number) const override { return target.editor.uiText(number); }
    void tell(const std::string& audioKey, const std::string& message) override {
        target.editor.audioMessage(audioKey);
        platform::dialogs().message(parent, platform::fromCp1252(message));
    }
    bool askYesNo(const std::string& audioKey, const std::string& question) override {
        target.editor.audioMessage(audioKey);
        return platform::dialogs().askYesNo(parent, platform::fromCp1252(question)) == platform::Answer::yes;
    }
    ProgressReport& progress() override { return target.editor.progressWindow(); }
    // With no loadList given, the written list is not opened.
    void loadList(const std::string& listPath) override {
        if (target.loadList) target.loadList(listPath);
    }

private:
    QWidget* parent;
    const SetConversionTarget& target;
};

}  // namespace

FileDialogTexts* makeOpenTesselDialog(QObject* inspector) {
    return new FileDialogTexts(inspector, "OpenTesselDialog", "Convert a Test Builder Set",
                               "Test Builder sets|*.mvs");
}

SetConversionOutcome convertSetInEditor(QWidget* parent, const std::string& setPath,
                                        const SetConversionTarget& target) {
    // The styles folder ends in "/", as SetConversionSetup requires.
    const SetConversionSetup setup{platform::programFolder() + "TesselTemplates/", target.defaultListMarkup};
    EditorConversionUser user(parent, target);
    return convertSetFile(setPath, setup, user);
}

bool convertChosenSet(QWidget* parent, const FileDialogTexts& dialog, const SetConversionTarget& target) {
    const std::string startFolder = target.editor.lastQuestionFolder();
    const QString chosen = platform::dialogs().openFileName(parent, dialog.title, platform::fromStoredPath(startFolder),
                                                            dialog.qtFilter());
    // An empty name means the author closed the dialog without choosing.
    if (chosen.isEmpty()) return false;
    // Told as the editor's Open tells it.
    const std::optional<std::string> accepted = target.editor.acceptDocument(chosen, parent);
    if (!accepted) return false;
    target.editor.setLastQuestionFolder(folderOfPath(*accepted));
    // The outcome is not passed on: true only says that a set was chosen and accepted.
    convertSetInEditor(parent, *accepted, target);
    return true;
}
