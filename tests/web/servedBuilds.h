// What the browser tests' writers do when they stay running with the
// program's servers (--serve, see served.js): they build a test whenever a
// line of the standard input asks, and say on the standard output, a line
// of JSON each, what the program said and the address it gave.
#pragma once

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>
#include <iostream>
#include <string>
#include <unistd.h>

#include "../support/FileSizeLimit.h"
#include "../support/ScriptedDialogs.h"

namespace served {

// One line of JSON on the standard output, at once.
inline void writeLine(const QJsonObject& line) {
    std::cout << QJsonDocument(line).toJson(QJsonDocument::Compact).toStdString() << std::endl;
}

// The author's answers to a build into startPage (a path without its
// extension): a folder that is there, the start page replaced when it is
// there, the test not opened. Further file names, such as the set's own on
// its first save, go after the start page's.
inline void answerBuild(ScriptedDialogs& dialogs, const std::string& startPage) {
    std::filesystem::create_directories(std::filesystem::path(startPage).parent_path());
    dialogs.fileNames = {QString::fromStdString(startPage)};
    dialogs.answers = {};
    if (std::filesystem::exists(startPage + ".htm")) dialogs.answers.push_back(platform::Answer::yes);
    dialogs.answers.push_back(platform::Answer::no);
}

// What the program said from `before` on, and the address it gave with it.
inline QJsonObject built(const ScriptedDialogs& dialogs, qsizetype before) {
    static const QRegularExpression shownAddress("http://127\\.0\\.0\\.1:\\d+/\\S+");
    QJsonArray said;
    QString address;
    for (qsizetype i = before; i < dialogs.shown.size(); ++i) {
        said.append(dialogs.shown[i]);
        const QRegularExpressionMatch match = shownAddress.match(dialogs.shown[i]);
        if (match.hasMatch()) address = match.captured();
    }
    return {{"address", address}, {"said", said}};
}

// Runs the program until its input ends. Each line "build", which test and
// a start page (a path without its extension), parted by tabs, has `build`
// build it; its answer is written as a line. A line "buildPast" and a number
// of bytes before the rest builds the same under that file-size limit, as a
// full disk stops a build. A Failure thrown ends the run with 1.
template <class Failure>
int answerBuilds(QApplication& app, const std::function<QJsonObject(const QString&, const std::string&)>& build) {
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    std::string pending;
    int status = 0;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input.setEnabled(false);
            app.quit();
            return;
        }
        pending.append(buffer, static_cast<size_t>(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const QStringList words = QString::fromUtf8(pending.substr(0, end)).split('\t');
            try {
                const bool limited = words[0] == "buildPast";
                if (words.size() < (limited ? 4 : 3) || (words[0] != "build" && !limited))
                    throw Failure{"not a command: " + pending.substr(0, end)};
                const qsizetype which = limited ? 2 : 1;
                QJsonObject answer;
                {
                    std::optional<FileSizeLimit> limit;
                    if (limited) limit.emplace(static_cast<rlim_t>(words[1].toULongLong()));
                    answer = build(words[which], words.mid(which + 1).join('\t').toStdString());
                }
                writeLine(answer);
            } catch (const Failure& failure) {
                std::cerr << failure.what << "\n";
                status = 1;
                app.quit();
                return;
            }
        }
    });
    app.exec();
    return status;
}

}  // namespace served
