#include "PreviewServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>

#include "DesktopServices.h"

namespace platform {

std::optional<QString> servedFile(const QString& root, const QStringList& allowedEntries, const QString& urlPath) {
    const QStringList parts = urlPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return std::nullopt;
    for (const QString& part : parts)
        if (part.startsWith(QLatin1Char('.')) || part.contains(QLatin1Char('\\'))) return std::nullopt;
    if (!allowedEntries.contains(parts.first())) return std::nullopt;
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    if (canonicalRoot.isEmpty()) return std::nullopt;
    const QFileInfo file(QDir(root).filePath(parts.join(QLatin1Char('/'))));
    if (!file.isFile()) return std::nullopt;
    // A link may lead out of the folder: what counts is where it leads.
    const QString target = file.canonicalFilePath();
    if (!target.startsWith(canonicalRoot + QLatin1Char('/'))) return std::nullopt;
    const QString inside = target.mid(canonicalRoot.size() + 1);
    const QString first = inside.section(QLatin1Char('/'), 0, 0);
    if (!allowedEntries.contains(first)) return std::nullopt;
    return target;
}

QByteArray servedMediaType(const QString& fileName) {
    const QString extension = QFileInfo(fileName).suffix().toLower();
    static const QList<std::pair<QString, QByteArray>> types = {
        {"htm", "text/html"},   {"html", "text/html"},     {"js", "text/javascript"}, {"css", "text/css"},
        {"gif", "image/gif"},   {"jpg", "image/jpeg"},     {"jpeg", "image/jpeg"},    {"png", "image/png"},
        {"bmp", "image/bmp"},   {"wav", "audio/wav"},      {"mp3", "audio/mpeg"},     {"mid", "audio/midi"},
        {"midi", "audio/midi"}, {"mp4", "video/mp4"},      {"webm", "video/webm"},    {"swf", "application/x-shockwave-flash"},
        {"avi", "video/x-msvideo"}, {"mpg", "video/mpeg"}, {"mpeg", "video/mpeg"},    {"mov", "video/quicktime"}};
    for (const auto& [known, type] : types)
        if (extension == known) return type;
    return "application/octet-stream";
}

PreviewServer::PreviewServer(QObject* parent) : QAbstractHttpServer(parent) {}

bool PreviewServer::serve(const QString& folder, const QStringList& allowedEntries) {
    root = folder;
    allowed = allowedEntries;
    if (listening != 0) return true;
    listening = listen(QHostAddress(QHostAddress::LocalHost), 0);
    return listening != 0;
}

QUrl PreviewServer::urlOf(const QString& relativePath) const {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(listening);
    url.setPath(QLatin1Char('/') + relativePath);
    return url;
}

bool PreviewServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    QHttpServerResponder responder = makeResponder(request, socket);
    const bool head = request.method() == QHttpServerRequest::Method::Head;
    if (request.method() != QHttpServerRequest::Method::Get && !head) {
        responder.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
        return true;
    }
    const std::optional<QString> file = servedFile(root, allowed, request.url().path(QUrl::FullyDecoded));
    QFile content(file.value_or(QString()));
    if (!file || !content.open(QIODevice::ReadOnly)) {
        responder.write(QHttpServerResponder::StatusCode::NotFound);
        return true;
    }
    responder.write(head ? QByteArray() : content.readAll(),
                    {{"Content-Type", servedMediaType(*file)}, {"Cache-Control", "no-store"}});
    return true;
}

void PreviewServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

bool openWebTest(const QString& startPagePath, const QString& resourceFolderName) {
    static PreviewServer* server = nullptr;
    if (!server) server = new PreviewServer(QCoreApplication::instance());
    const QFileInfo startPage(startPagePath);
    if (!server->serve(startPage.absolutePath(), {startPage.fileName(), resourceFolderName})) return false;
    return desktopServices().openUrl(server->urlOf(startPage.fileName()));
}

}  // namespace platform
