// The editor: one running copy per user. A later start hands its verb and
// document to that copy and ends; the first runs the start-up sequence.
#include <QApplication>

#include "editor/Main.h"
#include "editor/laterStart.h"
#include "editor/programIdentity.h"
#include "editor/startUp.h"
#include "organiser/listInspectorSetup.h"
#include "platform/SingleInstance.h"
#include "platform/idleQuit.h"
#include "shared/replacingFile.h"
#include "sharedui/programLaunch.h"

int main(int argc, char** argv) {
    // A save, a web test or a bank past a file-size limit fails as on a full
    // disk, told as such; the program and its other documents go on.
    takeFileSizeLimitAsFailedWrite();
    QApplication app(argc, argv);
    setEditorIdentity();
    const CommandLine commandLine = startCommandLine();

    // Set up before any window: a later start only hands over what it was given.
    platform::SingleInstance instance(QStringLiteral("mve"));
    if (const std::optional<int> status = becomeRunningCopy(instance, commandLine, editorLaterStartTexts))
        return *status;

    TMainForm form(nullptr, nullptr, TMainForm::StartUp::byStartCall);
    installListInspector(form);
    form.listenForHandOffs(instance);
    if (const std::optional<int> status = form.startCall(commandLine, StartUpEnvironment{})) return *status;
    platform::quitAtFirstIdleWhenAsked();
    return QApplication::exec();
}
