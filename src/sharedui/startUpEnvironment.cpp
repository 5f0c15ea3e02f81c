/*
 * Answers start-up's questions about the desktop, taking a test's answers from the environment
 * when set and otherwise asking Qt for the primary screen's size or the MIME database's type for a
 * file extension.
 */
#include "sharedui/startUpEnvironment.h"

#include <QGuiApplication>
#include <QMimeDatabase>
#include <QScreen>

QSize screenSize(const StartUpEnvironment& environment) {
    if (!environment.screen.isEmpty()) return environment.screen;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) return primary->geometry().size();
    return {};
}

bool fileKindRegistered(const FileKind& kind) {
    const QMimeDatabase database;
    // MatchExtension judges by the sample name alone, reading no file.
    return database.mimeTypeForFile(QString::fromLatin1(kind.sampleName), QMimeDatabase::MatchExtension).name() ==
           QLatin1String(kind.mimeType);
}

bool fileKindRegistered(const StartUpEnvironment& environment, const FileKind& kind) {
    return environment.fileTypeRegistered ? environment.fileTypeRegistered() : fileKindRegistered(kind);
}
