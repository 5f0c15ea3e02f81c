// One running copy of a program per user. The first start holds a lock file
// in the user's runtime folder and listens on a local socket beside it; a
// later start hands its messages to that copy over the socket, each one
// acknowledged on its own, and ends. A lock or socket left behind by a copy
// that crashed does not stop the next start from running as the first.
// The running copy never goes deaf: a later start that stops half way is
// let go, and a socket that stopped listening is listened on anew.
// The copy and the later start agree on every message: the copy takes only
// a message whose acknowledgement reached the later start, and a later
// start that stops waiting first makes sure no acknowledgement can still
// reach it.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    // `name` names the program ("mve"). The lock and the socket live in
    // `folder`; an empty folder means $MV_RUNTIME_DIR when it is set, else
    // the user's runtime folder.
    explicit SingleInstance(const QString& name, const QString& folder = {});
    ~SingleInstance() override;

    enum class Role {
        first,      // this process runs: it now receives the later starts' messages
        handedOff,  // a running copy took every message: this process ends
        failed,     // a copy runs but did not answer in time
        closing,    // a copy runs, and refused the messages: it is closing
        full        // a copy runs, and refused the messages: too many wait there
    };
    // Why the running copy refuses a message, or none when it takes it.
    enum class Refusal { none, closing, full };
    // Becomes the first instance, or hands `messages` to the running one.
    // Tries again until `timeoutMs` has passed while the running copy is
    // starting, ending or refusing; a later start that does not hand over
    // ends with the running copy's last refusal, or with failed when no
    // answer came.
    Role start(const std::vector<QByteArray>& messages, int timeoutMs = 5000);

    // Asked for each message before it is taken. While it gives a refusal
    // the message is refused, not acknowledged, and the later start is told
    // why: nothing this copy cannot carry out is taken in silence. A refused
    // later start tries again until its time is up (the copy may be ending,
    // and the next start then runs as the first) and then says that it was
    // refused.
    void setRefusing(std::function<Refusal()> refusing);

    QString lockPath() const;
    QString socketPath() const;

    // The largest message taken; a longer one ends its connection.
    static constexpr int messageLimit = 64 * 1024;
    // A later start sends each message whole at once: a connection with no
    // whole message for this long is let go. Well within the time a later
    // start tries for: connections that stopped may hold every descriptor
    // the running copy has, and it has to let them go and listen again
    // (listeningCheck) while the next later start still tries.
    static constexpr std::chrono::milliseconds clientTime = std::chrono::seconds(2);
    // How often the running copy makes sure it still listens. Well within
    // the time a later start tries for, so that it always gets through.
    static constexpr std::chrono::milliseconds listeningCheck = std::chrono::seconds(1);

Q_SIGNALS:
    // A later start's message, in the order sent. Emitted once its
    // acknowledgement has reached the later start: a later start that gave
    // up waiting, or has gone, hands over nothing.
    void received(const QByteArray& message);

private:
    bool listen();
    // Listens anew when the socket stopped listening or its file is gone:
    // the local server gives up listening when taking a connection fails
    // (at the process's limit of open files) and removes its file.
    void keepListening();
    void take(QLocalSocket* socket);
    // What the running copy answered to the messages from `sent` on: an
    // acknowledgement once every one is taken, else the first refusal, or 0
    // when it did not answer in time.
    char send(const std::vector<QByteArray>& messages, size_t& sent, int timeoutMs);
    void readFrom(QLocalSocket* socket, QTimer* clientClock);

    QString folder;
    QString name;
    std::unique_ptr<QLockFile> lock;
    QLocalServer* server = nullptr;
    QTimer listeningClock;
    std::function<Refusal()> refusing;
};

}  // namespace platform
