// A running program's hand-off socket as a test reaches it from outside:
// a later start's message, later starts that stop half way, and the program
// run out of descriptors while it listens.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QString>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <unistd.h>

#include "DescriptorsSpent.h"
#include "WaitUntil.h"

// A later start that connects, sends `bytes` (nothing, or the start of a
// message) and then sends nothing more.
inline std::unique_ptr<QLocalSocket> stalledStart(const QString& socketPath, const QByteArray& bytes) {
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(socketPath);
    EXPECT_TRUE(socket->waitForConnected(5000));
    if (!bytes.isEmpty()) {
        socket->write(bytes);
        EXPECT_TRUE(socket->waitForBytesWritten(5000));
    }
    return socket;
}

// A later start's message as it goes over the socket: its length (4
// bytes, big-endian) and its bytes.
inline QByteArray framedMessage(const QByteArray& message) {
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(message.size()), out.data());
    return out + message;
}

// Hands `message` to the program running in this process as a later start
// does, through its socket at `socketPath`, and runs the event loop until
// the program has acknowledged it and `settled` holds. True when both came
// about.
inline bool handOverHere(const QString& socketPath, const QByteArray& message, const std::function<bool()>& settled) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(5000)) return false;
    socket.write(framedMessage(message));
    return runEventsUntil([&] { return socket.bytesAvailable() >= 1 && settled(); });
}

// Hands `message` to the program running in this process through its socket
// and runs the event loop until it has answered: the acknowledgement
// '\x06' when it took the message; when it refused it, '\x15' as it is
// closing, '\x13' as too many wait; 0 when no answer came.
inline char handOverAnswer(const QString& socketPath, const QByteArray& message) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(5000)) return 0;
    socket.write(framedMessage(message));
    if (!runEventsUntil([&] { return socket.bytesAvailable() >= 1; })) return 0;
    return socket.read(1).at(0);
}

// The start of a hand-off message: its length (4 bytes, big-endian, here
// 64) and the first of its bytes.
inline QByteArray halfAMessage() { return QByteArray("\0\0\0\x40<p1>open", 12); }

namespace handOffSocket {

inline QString descriptorLink(qint64 pid, const QString& fd) {
    char target[256] = {};
    const QByteArray link = QStringLiteral("/proc/%1/fd/%2").arg(pid).arg(fd).toLocal8Bit();
    const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
    return length > 0 ? QString::fromLocal8Bit(target, length) : QString();
}

// The descriptor of the socket listening at `socketPath` in process `pid`,
// or -1. The local server binds its socket in a folder of its own beside
// that path and then moves it there, so the system names it by the first
// place: a socket of that process bound in the same folder.
inline int listeningDescriptor(qint64 pid, const QString& socketPath) {
    QFile table(QStringLiteral("/proc/net/unix"));
    if (!table.open(QIODevice::ReadOnly)) return -1;
    const QString folder = socketPath.left(socketPath.lastIndexOf(QLatin1Char('/')) + 1);
    QStringList inodes;
    // "Num RefCount Protocol Flags Type St Inode Path"; a listening socket's
    // flags are 00010000.
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 8 && fields[3] == "00010000" && QString::fromLocal8Bit(fields[7]).startsWith(folder))
            inodes << "socket:[" + QString::fromLatin1(fields[6]) + "]";
    }
    for (const QString& fd : QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::System | QDir::Files))
        if (inodes.contains(descriptorLink(pid, fd))) return fd.toInt();
    return -1;
}

}  // namespace handOffSocket

// Out of descriptors as far as the running program `pid` can tell: no
// number below its limit is free, nor the one its listening socket at
// `socketPath` frees when it closes.
inline DescriptorsSpent spentBelowListening(qint64 pid, const QString& socketPath) {
    const int listening = handOffSocket::listeningDescriptor(pid, socketPath);
    EXPECT_GE(listening, 0);
    return DescriptorsSpent(pid, listening);
}
