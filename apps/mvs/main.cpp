// The template builder: one running copy per user. A later start hands its
// verb and set to that copy and ends; the first runs the start-up sequence.
#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <string>
#include <vector>

#include "builder/Tessel.h"
#include "platform/Dialogs.h"
#include "platform/SingleInstance.h"
#include "platform/Texts.h"
#include "shared/programStart.h"
#include "sharedui/startUpEnvironment.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Its own name for the data folders, apart from the editor's; the title
    // goes to its message boxes.
    QApplication::setApplicationName("mvs");
    platform::setProgramTitle("Tessel");

    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments().mid(1)) arguments.push_back(platform::toCp1252(argument));
    CommandLine commandLine = parseCommandLine(arguments);
    if (!commandLine.plain) {
        // The set as given (not through the code page), made absolute here,
        // where the working folder it was named in is known.
        commandLine.document = QFileInfo(QApplication::arguments().at(2)).absoluteFilePath().toStdString();
    }

    // Set up before any window: a later start only hands over what it was
    // given. The builder's own name keeps it apart from a running editor.
    platform::SingleInstance instance(QStringLiteral("mvs"));
    const QByteArray message =
        commandLine.plain ? QByteArray() : QByteArray::fromStdString(handOffEntry(commandLine.verb, commandLine.document));
    switch (instance.start({message})) {
        case platform::SingleInstance::Role::handedOff:
            return 0;
        case platform::SingleInstance::Role::failed:
            qWarning("The running test builder did not answer.");
            return 1;
        case platform::SingleInstance::Role::first:
            break;
    }

    TTessel tessel;
    QObject::connect(&instance, &platform::SingleInstance::received, &tessel, &TTessel::receiveHandOff);
    if (const std::optional<int> status = tessel.startCall(commandLine, StartUpEnvironment{})) return *status;
    return QApplication::exec();
}
