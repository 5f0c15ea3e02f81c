// The template builder: one running copy per user. A later start hands its
// verb and set to that copy and ends; the first runs the start-up sequence.
#include <QApplication>

#include "builder/Tessel.h"
#include "builder/tesselLaterStart.h"
#include "platform/Dialogs.h"
#include "platform/SingleInstance.h"
#include "platform/idleQuit.h"
#include "shared/replacingFile.h"
#include "sharedui/programLaunch.h"
#include "sharedui/startUpEnvironment.h"

int main(int argc, char** argv) {
    // A save, a web test or a bank past a file-size limit fails as on a full
    // disk, told as such; the program and its other documents go on.
    takeFileSizeLimitAsFailedWrite();
    QApplication app(argc, argv);
    // Its own name for the data folders, apart from the editor's; the title
    // goes to its message boxes.
    QApplication::setApplicationName("mvs");
    platform::setProgramTitle("Tessel");
    const CommandLine commandLine = startCommandLine();

    // Set up before any window: a later start only hands over what it was
    // given. The builder's own name keeps it apart from a running editor.
    platform::SingleInstance instance(QStringLiteral("mvs"));
    if (const std::optional<int> status = becomeRunningCopy(instance, commandLine, tesselLaterStartTexts))
        return *status;

    TTessel tessel;
    tessel.listenForHandOffs(instance);
    if (const std::optional<int> status = tessel.startCall(commandLine, StartUpEnvironment{})) return *status;
    platform::quitAtFirstIdleWhenAsked();
    return QApplication::exec();
}
