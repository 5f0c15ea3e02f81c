// The editor: one running copy per user. A later start hands its verb and
// document to that copy and ends; the first runs the start-up sequence.
#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <string>
#include <vector>

#include "editor/Main.h"
#include "editor/programIdentity.h"
#include "editor/startUp.h"
#include "editor/startUpRules.h"
#include "organiser/listInspectorSetup.h"
#include "platform/SingleInstance.h"
#include "platform/idleQuit.h"
#include "platform/Texts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    setEditorIdentity();

    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments().mid(1)) arguments.push_back(platform::toCp1252(argument));
    CommandLine commandLine = parseCommandLine(arguments);
    if (!commandLine.plain) {
        // The document as given (not through the code page), made absolute:
        // the running editor checks it and says what keeps it from opening.
        commandLine.document = QFileInfo(QApplication::arguments().at(2)).absoluteFilePath().toStdString();
    }

    // Set up before any window: a later start only hands over what it was given.
    platform::SingleInstance instance(QStringLiteral("mve"));
    const QByteArray message =
        commandLine.plain ? QByteArray() : QByteArray::fromStdString(handOffEntry(commandLine.verb, commandLine.document));
    switch (instance.start({message})) {
        case platform::SingleInstance::Role::handedOff:
            return 0;
        case platform::SingleInstance::Role::failed:
            qWarning("The running editor did not answer.");
            return 1;
        case platform::SingleInstance::Role::first:
            break;
    }

    TMainForm form(nullptr, nullptr, TMainForm::StartUp::byStartCall);
    installListInspector(form);
    QObject::connect(&instance, &platform::SingleInstance::received, &form, &TMainForm::receiveHandOff);
    if (const std::optional<int> status = form.startCall(commandLine, StartUpEnvironment{})) return *status;
    platform::quitAtFirstIdleWhenAsked();
    return QApplication::exec();
}
