#include "SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>
#include <utility>

#include <sys/socket.h>

namespace platform {

namespace {

// A message is its length (4 bytes, big-endian) and its bytes; each is
// answered by one byte: taken, or refused and why (closing, or too many
// waiting: the stop of flow control).
constexpr char acknowledgement = '\x06';
constexpr char refusedClosing = '\x15';
constexpr char refusedFull = '\x13';

QByteArray framed(const QByteArray& message) {
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(message.size()), out.data());
    return out + message;
}

bool waitFor(QLocalSocket& socket, qint64 bytes, const QDeadlineTimer& deadline) {
    while (socket.bytesAvailable() < bytes)
        if (deadline.hasExpired() || !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return false;
    return true;
}

// The running copy's answer to the message just sent, or 0 when none came
// by `deadline`. A start that stops waiting first stops receiving: an answer
// the copy gives after that cannot reach it, so the copy learns it was not
// told and takes nothing. An answer that came before still counts.
char answerFrom(QLocalSocket& socket, const QDeadlineTimer& deadline) {
    if (waitFor(socket, 1, deadline)) return socket.read(1).at(0);
    // Once the connection has ended the copy can tell no one either.
    if (socket.state() != QLocalSocket::ConnectedState) return 0;
    const auto descriptor = static_cast<int>(socket.socketDescriptor());
    ::shutdown(descriptor, SHUT_RD);
    char answer = 0;
    return ::recv(descriptor, &answer, 1, MSG_DONTWAIT) == 1 ? answer : 0;
}

// Sends `answer` to a later start; true once it is on its way, false when
// the start has stopped listening or has gone.
bool tell(QLocalSocket* socket, char answer) {
    if (socket->state() != QLocalSocket::ConnectedState) return false;
    socket->write(&answer, 1);
    // A start that no longer listens makes the write fail here, and the
    // connection ends.
    socket->flush();
    return socket->state() == QLocalSocket::ConnectedState;
}

}  // namespace

SingleInstance::SingleInstance(const QString& programName, const QString& runtimeFolder) : name(programName) {
    folder = runtimeFolder;
    if (folder.isEmpty()) folder = qEnvironmentVariable("MV_RUNTIME_DIR");
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    lock = std::make_unique<QLockFile>(lockPath());
    // Only a lock whose process has gone is stale, however long ago it was taken.
    lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    if (server) server->close();
    lock->unlock();
}

void SingleInstance::setRefusing(std::function<Refusal()> refuses) { refusing = std::move(refuses); }

QString SingleInstance::lockPath() const { return QDir(folder).filePath(name + ".lock"); }
QString SingleInstance::socketPath() const { return QDir(folder).filePath(name + ".socket"); }

SingleInstance::Role SingleInstance::start(const std::vector<QByteArray>& messages, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    size_t sent = 0;  // a message already taken is not sent again
    Role refused = Role::failed;  // the last refusal heard, if any
    for (;;) {
        if (lock->tryLock(0)) {
            listen();
            return Role::first;
        }
        // A folder we cannot lock in cannot tell us of another copy: run.
        if (lock->error() != QLockFile::LockFailedError) return Role::first;
        switch (send(messages, sent, static_cast<int>(deadline.remainingTime()))) {
            case acknowledgement:
                return Role::handedOff;
            case refusedClosing:
                refused = Role::closing;
                break;
            case refusedFull:
                refused = Role::full;
                break;
            default:
                break;
        }
        if (deadline.hasExpired()) return refused;
        // The running copy has not begun to listen yet, is ending, or has
        // no room yet.
        QThread::msleep(20);
    }
}

bool SingleInstance::listen() {
    // We hold the lock, so a socket file still there is a crashed copy's.
    QLocalServer::removeServer(socketPath());
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server->nextPendingConnection()) take(socket);
    });
    listeningClock.setInterval(listeningCheck);
    connect(&listeningClock, &QTimer::timeout, this, &SingleInstance::keepListening);
    listeningClock.start();
    return server->listen(socketPath());
}

void SingleInstance::keepListening() {
    // The server still counts itself listening once it has closed its socket.
    if (server->socketDescriptor() != -1 && QFileInfo::exists(socketPath())) return;
    server->close();
    QLocalServer::removeServer(socketPath());
    // Still at the limit, it fails: the next check tries again.
    server->listen(socketPath());
}

void SingleInstance::take(QLocalSocket* socket) {
    // A start that stops half way, or never sends, would hold its
    // connection, and a descriptor, for as long as this copy runs.
    auto* clientClock = new QTimer(socket);
    clientClock->setSingleShot(true);
    clientClock->setInterval(clientTime);
    connect(clientClock, &QTimer::timeout, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    clientClock->start();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, clientClock] { readFrom(socket, clientClock); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    readFrom(socket, clientClock);
}

void SingleInstance::readFrom(QLocalSocket* socket, QTimer* clientClock) {
    for (;;) {
        if (socket->bytesAvailable() < 4) return;
        QByteArray header = socket->peek(4);
        const quint32 size = qFromBigEndian<quint32>(header.constData());
        if (size > static_cast<quint32>(messageLimit)) {
            socket->abort();
            return;
        }
        if (socket->bytesAvailable() < 4 + static_cast<qint64>(size)) return;
        socket->read(4);
        const QByteArray message = socket->read(size);
        // Each whole message gives the start the time for its next one.
        clientClock->start();
        const Refusal refusal = refusing ? refusing() : Refusal::none;
        if (refusal != Refusal::none) {
            if (!tell(socket, refusal == Refusal::closing ? refusedClosing : refusedFull)) return;
            continue;
        }
        // Taken only once the start has its acknowledgement: a start that
        // stopped waiting says it failed, and its document must not open.
        if (!tell(socket, acknowledgement)) return;
        Q_EMIT received(message);
    }
}

char SingleInstance::send(const std::vector<QByteArray>& messages, size_t& sent, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) return 0;
    for (; sent < messages.size(); ++sent) {
        socket.write(framed(messages[sent]));
        // Once any of the message may have gone, only its answer tells.
        socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
        if (const char answer = answerFrom(socket, deadline); answer != acknowledgement) return answer;
    }
    socket.disconnectFromServer();
    return acknowledgement;
}

}  // namespace platform
