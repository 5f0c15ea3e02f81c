#include "PreviewServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

#include <sys/stat.h>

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

QByteArray servedCacheControl(const QString& urlPath) {
    const QStringList parts = urlPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const bool blankPage = parts.size() == 2 && parts[1] == QLatin1String("blank.htm");
    const bool standardFile = parts.size() == 3 && parts[1] == QLatin1String("Buttons");
    return blankPage || standardFile ? "max-age=86400" : "no-cache";
}

QByteArray servedEntityTag(const QFile& file) {
    struct stat st {};
    if (::fstat(file.handle(), &st) != 0) return "\"\"";
    return '"' + QByteArray::number(static_cast<qulonglong>(st.st_ino), 16) + '-' +
           QByteArray::number(static_cast<qlonglong>(st.st_size), 16) + '-' +
           QByteArray::number(static_cast<qlonglong>(st.st_mtim.tv_sec), 16) + '.' +
           QByteArray::number(static_cast<qlonglong>(st.st_mtim.tv_nsec), 16) + '"';
}

namespace {

// A file goes out a piece at a time, the next piece once the socket has
// passed this much on to the system.
constexpr qint64 pieceSize = 64 * 1024;
// A browser's request is a few hundred bytes; a head longer than this is
// not one, and reading stops there.
constexpr qint64 headLimit = 16 * 1024;
// How long the server waits before it takes connections again once the
// process had no descriptor left for one.
constexpr std::chrono::milliseconds acceptPause = std::chrono::seconds(1);

struct Request {
    QByteArray method;
    QByteArray target;
    QList<QByteArray> hosts;
    // The entity tags of the copies the browser holds, from every
    // If-None-Match line.
    QList<QByteArray> heldTags;
    bool keepAlive = false;
    bool hasBody = false;
};

// The request a head (all of it before its blank line) makes; none when the
// head is not that of an HTTP/1.0 or 1.1 request.
std::optional<Request> parseHead(const QByteArray& head) {
    QList<QByteArray> lines;
    for (qsizetype from = 0;;) {
        const qsizetype at = head.indexOf("\r\n", from);
        lines.append(head.mid(from, at < 0 ? -1 : at - from));
        if (at < 0) break;
        from = at + 2;
    }
    // A stray line end could hide a header from one reader and show it to
    // another.
    for (const QByteArray& line : lines)
        if (line.contains('\r') || line.contains('\n')) return std::nullopt;
    const QList<QByteArray> start = lines.takeFirst().split(' ');
    if (start.size() != 3 || start[0].isEmpty() || start[1].isEmpty()) return std::nullopt;
    Request request;
    request.method = start[0];
    request.target = start[1];
    if (start[2] == "HTTP/1.1")
        request.keepAlive = true;
    else if (start[2] != "HTTP/1.0")
        return std::nullopt;
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || line.startsWith(' ') || line.startsWith('\t')) return std::nullopt;
        const QByteArray name = line.left(colon).toLower();
        if (name.contains(' ') || name.contains('\t')) return std::nullopt;
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "host") {
            request.hosts.append(value);
        } else if (name == "connection") {
            for (const QByteArray& option : value.split(','))
                if (option.trimmed().toLower() == "close") request.keepAlive = false;
        } else if (name == "if-none-match") {
            for (const QByteArray& tag : value.split(',')) request.heldTags.append(tag.trimmed());
        } else if ((name == "content-length" && value != "0") || name == "transfer-encoding") {
            request.hasBody = true;
        }
    }
    return request;
}

// True when a request names this machine and its port, and nothing else.
bool namesThisMachine(const QList<QByteArray>& hosts, quint16 port) {
    if (hosts.size() != 1) return false;
    const QByteArray suffix = ':' + QByteArray::number(port);
    for (const char* name : {"127.0.0.1", "localhost", "[::1]"})
        if (hosts.first().compare(name + suffix, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The path a request target names, without its query.
QByteArray pathOf(QByteArray target) {
    for (const char mark : {'?', '#'}) {
        const qsizetype at = target.indexOf(mark);
        if (at >= 0) target.truncate(at);
    }
    return target;
}

// True when one of the tags the browser holds is the file's, or "*": its
// copy is the file served now. Tags compare without their weak mark.
bool holdsCopy(const QList<QByteArray>& heldTags, const QByteArray& tag) {
    for (QByteArray held : heldTags) {
        if (held == "*") return true;
        if (held.startsWith("W/")) held.remove(0, 2);
        if (held == tag) return true;
    }
    return false;
}

QByteArray statusLine(int status) {
    switch (status) {
    case 200: return "200 OK";
    case 304: return "304 Not Modified";
    case 400: return "400 Bad Request";
    case 404: return "404 Not Found";
    case 405: return "405 Method Not Allowed";
    default: return "431 Request Header Fields Too Large";
    }
}

}  // namespace

// One client's connection: it reads one request at a time and answers it in
// full before it reads the next.
class PreviewServer::Connection : public QObject {
public:
    Connection(QTcpSocket* client, PreviewServer& owner) : QObject(&owner), server(owner), socket(client) {
        socket->setParent(this);
        // An answer goes out as soon as it is written. Left to the system, the
        // rest of an answer whose head went out before it waits for the
        // browser to acknowledge that head, and a browser holds back its
        // acknowledgement for up to 40 ms when it has nothing to send: on a
        // connection kept open, every picture and page would wait that long.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // Requests sent while an answer is going out wait in the system, not
        // here.
        socket->setReadBufferSize(headLimit);
        deadline.setSingleShot(true);
        deadline.setInterval(server.requestTime);
        connect(&deadline, &QTimer::timeout, this, [this] { socket->disconnectFromHost(); });
        // A client that stops reading leaves an answer that never ends: what
        // is still to go is dropped with it, and the file is let go.
        stall.setSingleShot(true);
        stall.setInterval(server.stallTime);
        connect(&stall, &QTimer::timeout, this, [this] {
            socket->abort();
            deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, this, &Connection::readRequest);
        connect(socket, &QTcpSocket::bytesWritten, this, &Connection::sendMore);
        connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        deadline.start();
    }

private:
    void readRequest() {
        if (answering) return;
        received += socket->readAll();
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0 && received.size() <= headLimit) return;
        // The time a request has runs from the start of the connection or
        // the end of the last answer; bytes that trickle in do not renew it.
        deadline.stop();
        answering = true;
        stall.start();
        if (end < 0 || end > headLimit) {
            refuse(431);
            return;
        }
        const QByteArray head = received.left(end);
        received.remove(0, end + 4);
        answer(head);
    }

    void answer(const QByteArray& head) {
        const std::optional<Request> request = parseHead(head);
        if (!request || !namesThisMachine(request->hosts, server.port()) || !request->target.startsWith('/')) {
            refuse(400);
            return;
        }
        // A body is never read: the connection ends with the answer.
        closeAfter = !request->keepAlive || request->hasBody;
        const bool headOnly = request->method == "HEAD";
        if (request->method != "GET" && !headOnly) {
            respond(405, {{"Allow", "GET, HEAD"}}, 0);
            return;
        }
        const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(pathOf(request->target)));
        const std::optional<QString> name = servedFile(server.root, server.allowed, path);
        file.setFileName(name.value_or(QString()));
        if (!name || !file.open(QIODevice::ReadOnly)) {
            respond(404, {}, 0);
            return;
        }
        const QByteArray tag = servedEntityTag(file);
        const QList<std::pair<QByteArray, QByteArray>> keeping = {{"Cache-Control", servedCacheControl(path)},
                                                                   {"ETag", tag}};
        if (holdsCopy(request->heldTags, tag)) {
            respond(304, keeping, std::nullopt);
            toSend = 0;
        } else {
            toSend = headOnly ? 0 : file.size();
            // The head and the first piece go out together: a small file is
            // one write, and one packet.
            const QByteArray firstPiece = toSend > 0 ? file.read(std::min(toSend, pieceSize)) : QByteArray();
            toSend -= firstPiece.size();
            respond(200, QList<std::pair<QByteArray, QByteArray>>{{"Content-Type", servedMediaType(*name)}} + keeping,
                    file.size(), firstPiece);
        }
        sendMore();
    }

    void refuse(int status) {
        closeAfter = true;
        respond(status, {}, 0);
    }

    // An answer with no length (not modified) has no body at all; the start
    // of the body, when given, goes out with the head.
    void respond(int status, const QList<std::pair<QByteArray, QByteArray>>& headers, std::optional<qint64> length,
                 const QByteArray& bodyStart = {}) {
        QByteArray out = "HTTP/1.1 " + statusLine(status) + "\r\n";
        for (const auto& [field, value] : headers) out += field + ": " + value + "\r\n";
        if (length) out += "Content-Length: " + QByteArray::number(*length) + "\r\n";
        if (closeAfter) out += "Connection: close\r\n";
        socket->write(out + "\r\n" + bodyStart);
    }

    void sendMore() {
        if (!answering) return;
        // Each piece the client takes gives it the time for the next.
        stall.start();
        while (toSend > 0 && socket->bytesToWrite() < pieceSize) {
            const QByteArray piece = file.read(std::min(toSend, pieceSize));
            if (piece.isEmpty()) {
                // The file got shorter after its length went out: the answer
                // cannot be completed, and the client must see that it is cut.
                socket->abort();
                deleteLater();
                return;
            }
            socket->write(piece);
            toSend -= piece.size();
        }
        if (toSend > 0 || socket->bytesToWrite() > 0) return;
        file.close();
        answering = false;
        stall.stop();
        if (closeAfter) {
            socket->disconnectFromHost();
            return;
        }
        deadline.start();
        readRequest();
    }

    PreviewServer& server;
    QTcpSocket* socket;
    QTimer deadline;
    QTimer stall;
    QByteArray received;
    QFile file;
    qint64 toSend = 0;
    bool answering = false;
    bool closeAfter = false;
};

PreviewServer::PreviewServer(QObject* parent, std::chrono::milliseconds requestTime,
                             std::chrono::milliseconds stallTime)
    : QObject(parent), listener(this), requestTime(requestTime), stallTime(stallTime) {
    connect(&listener, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = listener.nextPendingConnection()) new Connection(socket, *this);
    });
    // Out of descriptors, the listener stops taking connections for good;
    // by the time it tries again, clients that went quiet have been let go.
    connect(&listener, &QTcpServer::acceptError, this, [this] {
        QTimer::singleShot(acceptPause, &listener, [this] { listener.resumeAccepting(); });
    });
}

bool PreviewServer::serve(const QString& folder, const QStringList& allowedEntries) {
    root = folder;
    allowed = allowedEntries;
    return listener.isListening() || listener.listen(QHostAddress(QHostAddress::LocalHost), 0);
}

QUrl PreviewServer::urlOf(const QString& relativePath) const {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port());
    url.setPath(QLatin1Char('/') + relativePath);
    return url;
}

WebTestServers::WebTestServers(QObject* parent, std::chrono::milliseconds requestTime,
                               std::chrono::milliseconds stallTime)
    : QObject(parent), requestTime(requestTime), stallTime(stallTime) {}

QUrl WebTestServers::serve(const QString& startPagePath, const QString& resourceFolderName) {
    const QFileInfo startPage(startPagePath);
    // Two spellings of one start page are one test, with one address.
    const QString canonical = startPage.canonicalFilePath();
    const QString key = canonical.isEmpty() ? startPage.absoluteFilePath() : canonical;
    const QStringList entries = {startPage.fileName(), resourceFolderName};
    PreviewServer* server = servers.value(key);
    if (server) {
        // A rebuild: the server listens on, at the same port.
        server->serve(startPage.absolutePath(), entries);
    } else {
        server = new PreviewServer(this, requestTime, stallTime);
        if (!server->serve(startPage.absolutePath(), entries)) {
            delete server;
            return {};
        }
        servers.insert(key, server);
    }
    return server->urlOf(startPage.fileName());
}

QUrl serveWebTest(const QString& startPagePath, const QString& resourceFolderName) {
    static WebTestServers* servers = nullptr;
    if (!servers) servers = new WebTestServers(QCoreApplication::instance());
    return servers->serve(startPagePath, resourceFolderName);
}

bool openWebTest(const QString& startPagePath, const QString& resourceFolderName) {
    const QUrl address = serveWebTest(startPagePath, resourceFolderName);
    return !address.isEmpty() && desktopServices().openUrl(address);
}

void offerBuiltWebTest(const QString& startPagePath, const QString& resourceFolderName, const WebTestSteps& steps) {
    const QUrl address = serveWebTest(startPagePath, resourceFolderName);
    if (address.isEmpty()) {
        if (steps.noServer) steps.noServer();
        return;
    }
    const QString shown = address.toString(QUrl::FullyEncoded);
    if (steps.askToOpen && !steps.askToOpen(shown)) return;
    if (!desktopServices().openUrl(address) && steps.noBrowser) steps.noBrowser(shown);
}

}  // namespace platform
