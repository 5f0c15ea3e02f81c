#include "programLaunch.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <string>
#include <vector>

#include "platform/SingleInstance.h"
#include "platform/Texts.h"

CommandLine startCommandLine() {
    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments().mid(1)) arguments.push_back(platform::toCp1252(argument));
    CommandLine commandLine = parseCommandLine(arguments);
    // The running copy checks the document and says what keeps it from opening.
    if (!commandLine.plain)
        commandLine.document = QFileInfo(QApplication::arguments().at(2)).absoluteFilePath().toStdString();
    return commandLine;
}

std::optional<int> becomeRunningCopy(platform::SingleInstance& instance, const CommandLine& commandLine,
                                     const char* noAnswer) {
    const QByteArray message =
        commandLine.plain ? QByteArray() : QByteArray::fromStdString(handOffEntry(commandLine.verb, commandLine.document));
    switch (instance.start({message})) {
        case platform::SingleInstance::Role::handedOff:
            return 0;
        case platform::SingleInstance::Role::failed:
            qWarning("%s", noAnswer);
            return 1;
        case platform::SingleInstance::Role::first:
            break;
    }
    return std::nullopt;
}
