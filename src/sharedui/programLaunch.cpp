#include "programLaunch.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "languageMenu.h"
#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"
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

LaterStartTexts readLaterStartTexts(const platform::SettingsStore& settings, const std::string& languageFolder,
                                    int limit, const LanguageRules& rules, LaterStartTextNumbers numbers) {
    const std::vector<std::string> texts =
        startLanguageTexts(languageFolder, limit, settings.readString("langchoice", ""), rules,
                           {numbers.closing, numbers.full, numbers.noAnswer});
    return {platform::fromCp1252(texts[0]), platform::fromCp1252(texts[1]), platform::fromCp1252(texts[2])};
}

bool startedFromTerminal() {
    return ::isatty(STDIN_FILENO) || ::isatty(STDOUT_FILENO) || ::isatty(STDERR_FILENO);
}

std::optional<int> becomeRunningCopy(platform::SingleInstance& instance, const CommandLine& commandLine,
                                     const std::function<LaterStartTexts()>& texts, bool fromTerminal) {
    using Role = platform::SingleInstance::Role;
    const QByteArray message =
        commandLine.plain ? QByteArray() : QByteArray::fromStdString(handOffEntry(commandLine.verb, commandLine.document));
    const Role role = instance.start({message});
    if (role == Role::first) return std::nullopt;
    if (role == Role::handedOff) return 0;
    // Read only now: a start that hands over reads no language file.
    const LaterStartTexts said = texts();
    QString text = role == Role::closing ? said.closing : role == Role::full ? said.full : said.noAnswer;
    // Several starts refused at once each say so: the document on a line of
    // its own tells which of them was not opened.
    if (!commandLine.plain) text += "\n" + QString::fromStdString(commandLine.document);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    // Started from the desktop, nobody reads the error output.
    if (!fromTerminal) platform::dialogs().warning(nullptr, text);
    return 1;
}
