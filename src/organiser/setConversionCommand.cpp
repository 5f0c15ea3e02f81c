#include "organiser/setConversionCommand.h"

#include "editor/Main.h"
#include "sharedui/languageApply.h"
#include "editor/progressWindow.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

class EditorConversionUser final : public SetConversionUser {
public:
    EditorConversionUser(QWidget* parent, const SetConversionTarget& target) : parent(parent), target(target) {}

    std::string text(int number) const override { return MainForm ? MainForm->uiText(number) : std::string(); }
    void tell(const std::string& audioKey, const std::string& message) override {
        if (MainForm) MainForm->audioMessage(audioKey);
        platform::dialogs().message(parent, platform::fromCp1252(message));
    }
    bool askYesNo(const std::string& audioKey, const std::string& question) override {
        if (MainForm) MainForm->audioMessage(audioKey);
        return platform::dialogs().askYesNo(parent, platform::fromCp1252(question)) == platform::Answer::yes;
    }
    ProgressReport& progress() override { return *progressWindow(); }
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
    const SetConversionSetup setup{platform::programFolder() + "TesselTemplates/", target.defaultListMarkup};
    EditorConversionUser user(parent, target);
    return convertSetFile(setPath, setup, user);
}

bool convertChosenSet(QWidget* parent, const FileDialogTexts& dialog, const SetConversionTarget& target) {
    const std::string startFolder = MainForm ? MainForm->lastQuestionDir : std::string();
    const QString chosen = platform::dialogs().openFileName(parent, dialog.title, platform::fromStoredPath(startFolder),
                                                            dialog.qtFilter());
    if (chosen.isEmpty()) return false;
    std::string setPath = platform::toStoredPath(chosen);
    if (MainForm) {
        // Told as the editor's Open tells it.
        const std::optional<std::string> accepted = MainForm->acceptDocument(chosen, parent);
        if (!accepted) return false;
        setPath = *accepted;
        MainForm->lastQuestionDir = folderOfPath(setPath);
    }
    convertSetInEditor(parent, setPath, target);
    return true;
}
