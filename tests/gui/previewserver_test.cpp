// The editor's web server for a built web test: it serves the start page
// and the resource folder, nothing outside them, and only to this machine.
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "../support/DescriptorsSpent.h"
#include "../support/RecordingDesktopServices.h"
#include "../support/WaitUntil.h"
#include "platform/PreviewServer.h"

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct Response {
    int status = 0;
    QByteArray headers;
    QByteArray body;
};

QByteArray hostOf(quint16 port) { return "127.0.0.1:" + QByteArray::number(port); }

// Sends a request as it stands, so that paths and headers reach the server
// unchanged, and waits in the event loop for the whole answer.
Response send(quint16 port, const QByteArray& request) {
    QTcpSocket socket;
    QByteArray received;
    Response response;
    QEventLoop loop;
    const auto complete = [&] {
        const int end = received.indexOf("\r\n\r\n");
        if (end < 0) return false;
        response.headers = received.left(end);
        response.status = received.mid(9, 3).toInt();
        int length = 0;
        for (const QByteArray& line : response.headers.split('\n'))
            if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toInt();
        if (received.size() < end + 4 + length) return false;
        response.body = received.mid(end + 4, length);
        return true;
    };
    QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(request); });
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
        received += socket.readAll();
        if (complete()) loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    // A server that never answers fails the test instead of hanging it.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    loop.exec();
    return response;
}

// One connection the test keeps open, as a browser does: it gathers all the
// server sends and notes when the server closes it.
struct KeptConnection {
    QTcpSocket socket;
    QByteArray received;
    bool closed = false;

    explicit KeptConnection(quint16 port) {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        QObject::connect(&socket, &QTcpSocket::disconnected, [this] { closed = true; });
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    }
    bool connected() { return socket.waitForConnected(5000); }
};

// Runs the event loop until done() holds after something happened on the
// socket, or the time runs out.
bool waitOn(QTcpSocket& socket, const std::function<bool()>& done, int milliseconds = 10000) {
    if (done()) return true;
    QEventLoop loop;
    const auto check = [&] {
        if (done()) loop.quit();
    };
    // Queued, so that the test's own handlers of the same signal come first.
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, check, Qt::QueuedConnection);
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, check, Qt::QueuedConnection);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// One request line, from the browser of this machine.
Response fetch(quint16 port, const QByteArray& target, const QByteArray& method = "GET") {
    return send(port, method + " " + target + " HTTP/1.1\r\nHost: " + hostOf(port) + "\r\n\r\n");
}

class PreviewServerTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QString folder;
    platform::PreviewServer server;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath("tests");
        writeFile(folder + "/My Quiz.htm", "<html>start</html>");
        writeFile(folder + "/MyQuizres/q0.htm", "<html>question</html>");
        writeFile(folder + "/MyQuizres/p.js", "var x;");
        writeFile(folder + "/MyQuizres/Buttons/Finish0.gif", "GIF89a");
        // Other files of the user beside the test, and one outside.
        writeFile(folder + "/diary.txt", "private");
        writeFile(dir.filePath("secret.txt"), "secret");
        QFile::link(dir.filePath("secret.txt"), folder + "/MyQuizres/link.htm");
        ASSERT_TRUE(server.serve(folder, {"My Quiz.htm", "MyQuizres"}));
    }
};

TEST_F(PreviewServerTest, ServesTheStartPageAndTheResourceFolder) {
    struct Case {
        const char* target;
        const char* body;
        const char* type;
    } cases[] = {
        {"/My%20Quiz.htm", "<html>start</html>", "text/html"},
        {"/MyQuizres/q0.htm", "<html>question</html>", "text/html"},
        {"/MyQuizres/p.js", "var x;", "text/javascript"},
        {"/MyQuizres/Buttons/Finish0.gif", "GIF89a", "image/gif"},
    };
    for (const Case& c : cases) {
        const Response r = fetch(server.port(), c.target);
        EXPECT_EQ(r.status, 200) << c.target;
        EXPECT_EQ(r.body, c.body) << c.target;
        EXPECT_TRUE(r.headers.contains(QByteArray("Content-Type: ") + c.type)) << c.target << r.headers.constData();
    }
    EXPECT_EQ(server.urlOf("My Quiz.htm").toString(),
              QString("http://127.0.0.1:%1/My Quiz.htm").arg(server.port()));
}

TEST_F(PreviewServerTest, RefusesEverythingOutsideTheTest) {
    for (const char* target : {"/../secret.txt", "/MyQuizres/../../secret.txt", "/MyQuizres/%2e%2e/%2e%2e/secret.txt",
                               "/MyQuizres/..%2f..%2fsecret.txt", "/diary.txt", "/", "/MyQuizres",
                               "/MyQuizres/link.htm", "/MyQuizres/missing.htm", "/MyQuizres\\..\\diary.txt"}) {
        const Response r = fetch(server.port(), target);
        EXPECT_EQ(r.status, 404) << target;
        EXPECT_FALSE(r.body.contains("secret") || r.body.contains("private")) << target;
    }
    EXPECT_EQ(fetch(server.port(), "/MyQuizres/q0.htm", "POST").status, 405);
}

TEST_F(PreviewServerTest, ListensOnTheLoopbackAddressOnly) {
    EXPECT_EQ(server.address(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_NE(server.port(), 0);
}

TEST_F(PreviewServerTest, ServesAnotherTestOnTheSamePort) {
    const quint16 port = server.port();
    writeFile(dir.filePath("other/B.htm"), "<html>b</html>");
    ASSERT_TRUE(server.serve(dir.filePath("other"), {"B.htm", "Bres"}));
    EXPECT_EQ(server.port(), port);
    EXPECT_EQ(fetch(port, "/B.htm").body, "<html>b</html>");
    EXPECT_EQ(fetch(port, "/My%20Quiz.htm").status, 404);
}

// A browser asks for one file after another on one connection, at times
// for the next before the last is answered.
TEST_F(PreviewServerTest, AnswersRequestsInTurnOnOneConnection) {
    KeptConnection client(server.port());
    ASSERT_TRUE(client.connected());
    const QByteArray host = "Host: " + hostOf(server.port()) + "\r\n\r\n";
    client.socket.write("HEAD /MyQuizres/q0.htm HTTP/1.1\r\n" + host + "GET /MyQuizres/p.js HTTP/1.1\r\n" + host);
    EXPECT_TRUE(waitOn(client.socket, [&] { return client.received.endsWith("var x;"); }))
        << client.received.constData();
    EXPECT_EQ(client.received.count("HTTP/1.1 200 OK\r\n"), 2) << client.received.constData();
    EXPECT_TRUE(client.received.contains("Content-Length: 21\r\n")) << client.received.constData();
    EXPECT_FALSE(client.received.contains("question")) << client.received.constData();
}

// A page of another site can reach this machine's address under a name of
// its own (by rebinding that name): the server answers only to the names of
// this machine, with its own port.
TEST_F(PreviewServerTest, AnswersOnlyToThisMachinesNamesWithItsPort) {
    const QByteArray port = QByteArray::number(server.port());
    const QByteArray otherPort = QByteArray::number(server.port() == 65535 ? 1 : server.port() + 1);
    struct Case {
        QByteArray hostLines;
        bool answered;
    } cases[] = {
        {"Host: 127.0.0.1:" + port + "\r\n", true},
        {"Host: localhost:" + port + "\r\n", true},
        {"Host: [::1]:" + port + "\r\n", true},
        {"Host: evil.example:" + port + "\r\n", false},
        {"Host: 127.0.0.1.evil.example:" + port + "\r\n", false},
        {"Host: 127.0.0.1:" + otherPort + "\r\n", false},
        {"Host: 127.0.0.1\r\n", false},
        {"", false},
        {"Host: 127.0.0.1:" + port + "\r\nHost: evil.example:" + port + "\r\n", false},
    };
    for (const Case& c : cases) {
        const Response r = send(server.port(), "GET /My%20Quiz.htm HTTP/1.1\r\n" + c.hostLines + "\r\n");
        EXPECT_EQ(r.status, c.answered ? 200 : 400) << c.hostLines.constData();
        EXPECT_EQ(r.body.contains("start"), c.answered) << c.hostLines.constData();
    }
}

// Each connection holds a socket and, once asked, a file: one that asks
// nothing is let go after a short time.
TEST_F(PreviewServerTest, ClosesAnIdleConnection) {
    platform::PreviewServer quick(nullptr, std::chrono::milliseconds(300));
    ASSERT_TRUE(quick.serve(folder, {"My Quiz.htm", "MyQuizres"}));
    struct Case {
        const char* name;
        QByteArray request;
    } cases[] = {
        {"nothing asked", ""},
        {"after an answer", "GET /My%20Quiz.htm HTTP/1.1\r\nHost: " + hostOf(quick.port()) + "\r\n\r\n"},
    };
    for (const Case& c : cases) {
        KeptConnection client(quick.port());
        ASSERT_TRUE(client.connected()) << c.name;
        client.socket.write(c.request);
        EXPECT_TRUE(waitOn(client.socket, [&] { return client.closed; })) << c.name;
        EXPECT_EQ(client.received.contains("<html>start</html>"), !c.request.isEmpty()) << c.name;
    }
}

// A request that never ends is let go as well, even while it trickles in.
TEST_F(PreviewServerTest, ClosesAHalfSentRequest) {
    platform::PreviewServer quick(nullptr, std::chrono::milliseconds(300));
    ASSERT_TRUE(quick.serve(folder, {"My Quiz.htm", "MyQuizres"}));
    QTcpSocket client;
    bool closed = false;
    int trickled = 0;
    QObject::connect(&client, &QTcpSocket::disconnected, [&] { closed = true; });
    client.connectToHost(QHostAddress(QHostAddress::LocalHost), quick.port());
    ASSERT_TRUE(client.waitForConnected(5000));
    client.write("GET /My%20Quiz.htm HTTP/1.1\r\nHost: " + hostOf(quick.port()) + "\r\n");
    QTimer trickle;
    QObject::connect(&trickle, &QTimer::timeout, [&] {
        client.write("X-More: " + QByteArray::number(++trickled) + "\r\n");
    });
    trickle.start(100);
    EXPECT_TRUE(waitOn(client, [&] { return closed; }));
    EXPECT_GE(trickled, 1);
}

// The value of a header line of an answer, or "" when it has none.
QByteArray headerValue(const Response& r, const QByteArray& name) {
    for (const QByteArray& line : r.headers.split('\n'))
        if (line.toLower().startsWith(name.toLower() + ":")) return line.mid(name.size() + 1).trimmed();
    return {};
}

Response fetchHolding(quint16 port, const QByteArray& target, const QByteArray& heldTags,
                      const QByteArray& method = "GET") {
    return send(port, method + " " + target + " HTTP/1.1\r\nHost: " + hostOf(port) + "\r\nIf-None-Match: " +
                          heldTags + "\r\n\r\n");
}

// What every build writes alike is kept for the session; everything else is
// kept only as long as the server says it is still the file it serves.
TEST_F(PreviewServerTest, TheBrowserKeepsOnlyTheUnchangingFilesWithoutAsking) {
    writeFile(folder + "/MyQuizres/blank.htm", "<html>blank</html>");
    writeFile(folder + "/MyQuizres/sun.gif", "GIF89a sun");
    writeFile(folder + "/MyQuizres/control.htm", "<html>control</html>");
    struct Case {
        const char* target;
        const char* cacheControl;
    } cases[] = {
        {"/MyQuizres/blank.htm", "max-age=86400"},     {"/MyQuizres/Buttons/Finish0.gif", "max-age=86400"},
        {"/MyQuizres/q0.htm", "no-cache"},             {"/MyQuizres/control.htm", "no-cache"},
        {"/MyQuizres/p.js", "no-cache"},               {"/MyQuizres/sun.gif", "no-cache"},
        {"/My%20Quiz.htm", "no-cache"},
    };
    for (const Case& c : cases) {
        const Response r = fetch(server.port(), c.target);
        EXPECT_EQ(r.status, 200) << c.target;
        EXPECT_EQ(headerValue(r, "Cache-Control"), c.cacheControl) << c.target;
        EXPECT_TRUE(headerValue(r, "ETag").startsWith('"')) << c.target << r.headers.constData();
    }
}

// A browser that holds a file asks with its tag: unchanged, the answer has
// no bytes; written anew by a rebuild, the file comes whole with a new tag.
TEST_F(PreviewServerTest, AFileTheBrowserHoldsIsSentAgainOnlyOnceRebuilt) {
    const QByteArray tag = headerValue(fetch(server.port(), "/MyQuizres/q0.htm"), "ETag");
    ASSERT_FALSE(tag.isEmpty());
    for (const QByteArray& held : {tag, "\"other\", " + tag, "W/" + tag, QByteArray("*")}) {
        for (const QByteArray method : {"GET", "HEAD"}) {
            const Response r = fetchHolding(server.port(), "/MyQuizres/q0.htm", held, method);
            EXPECT_EQ(r.status, 304) << held.constData() << " " << method.constData();
            EXPECT_TRUE(r.body.isEmpty());
            EXPECT_FALSE(r.headers.contains("Content-Length")) << r.headers.constData();
            EXPECT_EQ(headerValue(r, "ETag"), tag);
            EXPECT_EQ(headerValue(r, "Cache-Control"), "no-cache");
        }
    }
    EXPECT_EQ(fetchHolding(server.port(), "/MyQuizres/q0.htm", "\"other\"").status, 200);

    // The rebuild writes a page of the same length beside the old one and
    // puts it in its place, within the same second.
    writeFile(folder + "/MyQuizres/q0.new", "<html>rebuilt!</html>");
    ASSERT_TRUE(QFile::remove(folder + "/MyQuizres/q0.htm"));
    ASSERT_TRUE(QFile::rename(folder + "/MyQuizres/q0.new", folder + "/MyQuizres/q0.htm"));
    const Response rebuilt = fetchHolding(server.port(), "/MyQuizres/q0.htm", tag);
    EXPECT_EQ(rebuilt.status, 200);
    EXPECT_EQ(rebuilt.body, "<html>rebuilt!</html>");
    EXPECT_NE(headerValue(rebuilt, "ETag"), tag);
}

// Many answers on one connection, some with bytes and some without: each
// ends where the browser expects it to.
TEST_F(PreviewServerTest, AnswersWithAndWithoutBytesInTurnOnOneConnection) {
    const QByteArray tag = headerValue(fetch(server.port(), "/MyQuizres/p.js"), "ETag");
    KeptConnection client(server.port());
    ASSERT_TRUE(client.connected());
    const QByteArray host = "Host: " + hostOf(server.port()) + "\r\n";
    client.socket.write("GET /MyQuizres/p.js HTTP/1.1\r\n" + host + "If-None-Match: " + tag + "\r\n\r\n" +
                 "GET /MyQuizres/q0.htm HTTP/1.1\r\n" + host + "\r\n");
    EXPECT_TRUE(waitOn(client.socket, [&] { return client.received.endsWith("<html>question</html>"); }))
        << client.received.constData();
    EXPECT_TRUE(client.received.startsWith("HTTP/1.1 304 Not Modified\r\n")) << client.received.constData();
    EXPECT_EQ(client.received.count("HTTP/1.1 200 OK\r\n"), 1) << client.received.constData();
    EXPECT_FALSE(client.received.contains("var x;")) << client.received.constData();
}

// The server's end of a connection of this process, by the ports of its two
// ends; -1 when there is none.
int serverEndOf(quint16 serverPort, quint16 clientPort) {
    const QStringList fds = QDir("/proc/self/fd").entryList(QDir::Files | QDir::System);
    for (const QString& entry : fds) {
        const int fd = entry.toInt();
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
        sockaddr_in self {}, peer {};
        socklen_t selfSize = sizeof self, peerSize = sizeof peer;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&self), &selfSize) != 0 || self.sin_family != AF_INET ||
            ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0)
            continue;
        if (ntohs(self.sin_port) == serverPort && ntohs(peer.sin_port) == clientPort) return fd;
    }
    return -1;
}

// A browser keeps its connections open and acknowledges what it receives
// late when it has nothing to send. An answer must not wait for that
// acknowledgement: the server's end of each connection sends at once.
TEST_F(PreviewServerTest, SendsEachAnswerWithoutWaitingForTheBrowsersAcknowledgement) {
    KeptConnection client(server.port());
    ASSERT_TRUE(client.connected());
    client.socket.write("GET /MyQuizres/p.js HTTP/1.1\r\nHost: " + hostOf(server.port()) + "\r\n\r\n");
    ASSERT_TRUE(waitOn(client.socket, [&] { return client.received.endsWith("var x;"); }))
        << client.received.constData();
    const int fd = serverEndOf(server.port(), client.socket.localPort());
    ASSERT_GE(fd, 0);
    int noDelay = 0;
    socklen_t size = sizeof noDelay;
    ASSERT_EQ(::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &size), 0);
    EXPECT_NE(noDelay, 0);
}

long residentBytes() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    return statm.readAll().split(' ').value(1).toLong() * sysconf(_SC_PAGESIZE);
}

// A film is sent as the browser takes it, never held whole in memory: a
// browser that reads nothing for now leaves the server holding little.
TEST_F(PreviewServerTest, StreamsALargeFileWithoutHoldingIt) {
    constexpr qint64 size = 200 * 1024 * 1024;
    {
        // Sparse, so that it costs no disk; its last bytes are marked.
        QFile film(folder + "/MyQuizres/film.mp4");
        ASSERT_TRUE(film.open(QIODevice::WriteOnly));
        ASSERT_TRUE(film.seek(size - 4));
        ASSERT_EQ(film.write("end!"), 4);
    }
    QTcpSocket client;
    client.setReadBufferSize(64 * 1024);
    client.connectToHost(QHostAddress(QHostAddress::LocalHost), server.port());
    ASSERT_TRUE(client.waitForConnected(5000));
    const long before = residentBytes();
    ASSERT_GT(before, 0);
    client.write("GET /MyQuizres/film.mp4 HTTP/1.1\r\nHost: " + hostOf(server.port()) + "\r\n\r\n");
    ASSERT_TRUE(waitOn(client, [&] { return client.bytesAvailable() >= 64 * 1024; }));
    EXPECT_LT(residentBytes() - before, 32L * 1024 * 1024);

    // And all of it arrives.
    QByteArray head = client.readAll();
    const qsizetype end = head.indexOf("\r\n\r\n");
    ASSERT_GT(end, 0);
    EXPECT_TRUE(head.left(end).contains("Content-Length: " + QByteArray::number(size))) << head.left(end).constData();
    qint64 bodyBytes = head.size() - end - 4;
    QByteArray tail = head.right(4);
    bool closed = false;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] {
        const QByteArray more = client.readAll();
        bodyBytes += more.size();
        tail = (tail + more).right(4);
    });
    QObject::connect(&client, &QTcpSocket::disconnected, [&] { closed = true; });
    client.setReadBufferSize(0);
    EXPECT_TRUE(waitOn(client, [&] { return bodyBytes >= size || closed; }, 60000));
    EXPECT_EQ(bodyBytes, size);
    EXPECT_EQ(tail, "end!");
}


// How many descriptors of this process have `file` open.
int openCountOf(const QString& file) {
    const QString target = QFileInfo(file).canonicalFilePath();
    int count = 0;
    for (const QString& entry : QDir("/proc/self/fd").entryList(QDir::Files | QDir::System))
        if (QFile::symLinkTarget("/proc/self/fd/" + entry) == target) ++count;
    return count;
}

// A client that asks for a film and then stops reading would hold its
// connection and the open film for good: once the answer has gone nowhere
// for a while, both are let go.
TEST_F(PreviewServerTest, LetsGoOfAClientThatStopsReadingAnAnswer) {
    platform::PreviewServer quick(nullptr, std::chrono::seconds(5), std::chrono::milliseconds(300));
    ASSERT_TRUE(quick.serve(folder, {"My Quiz.htm", "MyQuizres"}));
    const QString film = folder + "/MyQuizres/film.mp4";
    {
        // Sparse, so that it costs no disk; far more than the system's
        // buffers of a connection hold.
        QFile sparse(film);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        ASSERT_TRUE(sparse.resize(256 * 1024 * 1024));
    }
    QTcpSocket client;
    client.setReadBufferSize(64 * 1024);
    client.connectToHost(QHostAddress(QHostAddress::LocalHost), quick.port());
    ASSERT_TRUE(client.waitForConnected(5000));
    client.write("GET /MyQuizres/film.mp4 HTTP/1.1\r\nHost: " + hostOf(quick.port()) + "\r\n\r\n");
    ASSERT_TRUE(waitOn(client, [&] { return client.bytesAvailable() >= 64 * 1024; }));
    EXPECT_EQ(openCountOf(film), 1);
    ASSERT_GE(serverEndOf(quick.port(), client.localPort()), 0);
    EXPECT_TRUE(runEventsUntil([&] { return openCountOf(film) == 0; }));
    EXPECT_EQ(serverEndOf(quick.port(), client.localPort()), -1);
}

// With no descriptor left, the server cannot take a connection; once
// descriptors are free again, it takes the connections that wait.
TEST_F(PreviewServerTest, TakesConnectionsAgainOnceDescriptorsAreFree) {
    auto* listener = server.findChild<QTcpServer*>();
    ASSERT_NE(listener, nullptr);
    bool refused = false;
    QObject::connect(listener, &QTcpServer::acceptError, [&] { refused = true; });
    KeptConnection client(server.port());
    ASSERT_TRUE(client.connected());
    {
        const DescriptorsSpent spent(::getpid());
        EXPECT_TRUE(runEventsUntil([&] { return refused; }));
    }
    client.socket.write("GET /My%20Quiz.htm HTTP/1.1\r\nHost: " + hostOf(server.port()) + "\r\n\r\n");
    EXPECT_TRUE(waitOn(client.socket, [&] { return client.received.endsWith("<html>start</html>"); }))
        << client.received.constData();
}

// Three tests built in one run: two with the same start page's name in
// folders of their own, and a second start page in the first one's folder,
// beside a file of the author's.
class WebTestServersTest : public testing::Test {
protected:
    struct Built {
        QString startPage;
        QString resources;
        QByteArray words;
    };
    QTemporaryDir dir;
    Built first, second, besideFirst;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        first = build("one/Test.htm", "Testres", "first");
        second = build("two/Test.htm", "Testres", "second");
        besideFirst = build("one/Other Test.htm", "OtherTestres", "beside");
        writeFile(dir.filePath("one/diary.txt"), "private");
    }
    Built build(const QString& startPage, const QString& resources, const QByteArray& words) {
        const QString folder = QFileInfo(dir.filePath(startPage)).absolutePath() + '/' + resources;
        writeFile(dir.filePath(startPage), "<html>" + words + " start</html>");
        writeFile(folder + "/q0.htm", "<html>" + words + " question</html>");
        writeFile(folder + "/Buttons/Finish0.gif", "GIF89a " + words);
        return {dir.filePath(startPage), resources, words};
    }
    static quint16 portOf(const QUrl& url) { return static_cast<quint16>(url.port()); }
    // The files of a test as its pages ask for them, and what each holds.
    static QList<std::pair<QByteArray, QByteArray>> filesOf(const Built& test, const QUrl& url) {
        const QByteArray folder = url.path(QUrl::FullyEncoded).section('/', 0, -2).toUtf8() + '/' +
                                  test.resources.toUtf8();
        return {{url.path(QUrl::FullyEncoded).toUtf8(), "<html>" + test.words + " start</html>"},
                {folder + "/q0.htm", "<html>" + test.words + " question</html>"},
                {folder + "/Buttons/Finish0.gif", "GIF89a " + test.words}};
    }
    static void expectServed(const Built& test, const QUrl& url) {
        for (const auto& [target, words] : filesOf(test, url)) {
            const Response r = fetch(portOf(url), target);
            EXPECT_EQ(r.status, 200) << url.toString().toStdString() << " " << target.constData();
            EXPECT_EQ(r.body, words) << url.toString().toStdString() << " " << target.constData();
        }
    }
};

// A student half-way through a test goes on after the author builds another:
// every test built stays at the address given for it.
TEST_F(WebTestServersTest, EveryTestBuiltStaysAtTheAddressGivenForIt) {
    platform::WebTestServers servers;
    const QUrl one = servers.serve(first.startPage, first.resources);
    ASSERT_FALSE(one.isEmpty());
    expectServed(first, one);
    const QUrl two = servers.serve(second.startPage, second.resources);
    const QUrl beside = servers.serve(besideFirst.startPage, besideFirst.resources);
    ASSERT_FALSE(two.isEmpty());
    ASSERT_FALSE(beside.isEmpty());
    const std::pair<const Built*, QUrl> tests[] = {{&first, one}, {&second, two}, {&besideFirst, beside}};
    for (const auto& [test, url] : tests) {
        EXPECT_EQ(url.scheme(), "http");
        EXPECT_EQ(url.host(), "127.0.0.1");
        EXPECT_EQ(url.path(), '/' + QFileInfo(test->startPage).fileName());
        expectServed(*test, url);
    }
    EXPECT_NE(one, two);
    EXPECT_NE(one, beside);
    EXPECT_NE(two, beside);
}

// The author builds the same test again while students take it: the
// address stays, and the rebuilt pages are what it serves.
TEST_F(WebTestServersTest, ARebuildKeepsTheTestsAddress) {
    platform::WebTestServers servers;
    const QUrl one = servers.serve(first.startPage, first.resources);
    ASSERT_FALSE(one.isEmpty());
    const QUrl two = servers.serve(second.startPage, second.resources);
    const Built rebuilt = build("one/Test.htm", "Testres", "rebuilt");
    EXPECT_EQ(servers.serve(rebuilt.startPage, rebuilt.resources), one);
    // The same start page, named by another way to its folder.
    ASSERT_TRUE(QFile::link(dir.filePath("one"), dir.filePath("linked")));
    EXPECT_EQ(servers.serve(dir.filePath("two/../linked/Test.htm"), "Testres"), one);
    expectServed(rebuilt, one);
    // The other test is where it was.
    expectServed(second, two);
}

// Each test's server hands out its own test alone, to this machine alone:
// not another test's start page or resource folder, not even from the same
// folder, and not the author's other files.
TEST_F(WebTestServersTest, EachTestIsServedAloneAndOnlyToThisMachine) {
    platform::WebTestServers servers;
    const QUrl one = servers.serve(first.startPage, first.resources);
    const QUrl two = servers.serve(second.startPage, second.resources);
    const QUrl beside = servers.serve(besideFirst.startPage, besideFirst.resources);
    struct Case {
        QUrl url;
        QByteArray target;
    } refused[] = {
        {one, "/Other%20Test.htm"},           {one, "/OtherTestres/q0.htm"},  {one, "/diary.txt"},
        {one, "/Testres/../Other%20Test.htm"}, {one, "/two/Test.htm"},         {beside, "/Test.htm"},
        {beside, "/Testres/q0.htm"},          {beside, "/diary.txt"},         {two, "/Other%20Test.htm"},
        {two, "/OtherTestres/q0.htm"},        {two, "/../one/Test.htm"},      {two, "/diary.txt"},
    };
    for (const Case& c : refused) {
        const Response r = fetch(portOf(c.url), c.target);
        EXPECT_EQ(r.status, 404) << c.url.toString().toStdString() << " " << c.target.constData();
        EXPECT_FALSE(r.body.contains("start") || r.body.contains("private")) << c.target.constData();
    }
    // A request for a test's page that names another test's port (or
    // another site) is not answered.
    for (const QUrl& url : {one, two, beside}) {
        const QByteArray page = url.path(QUrl::FullyEncoded).toUtf8();
        for (const QUrl& other : {one, two, beside}) {
            const Response r =
                send(portOf(url), "GET " + page + " HTTP/1.1\r\nHost: " + hostOf(portOf(other)) + "\r\n\r\n");
            EXPECT_EQ(r.status, url == other ? 200 : 400) << url.toString().toStdString() << " as " << other.port();
        }
        const Response r = send(portOf(url), "GET " + page + " HTTP/1.1\r\nHost: evil.example:" +
                                                 QByteArray::number(url.port()) + "\r\n\r\n");
        EXPECT_EQ(r.status, 400) << url.toString().toStdString();
    }
}

// A client that stops reading, or asks nothing, is let go by every test's
// server, so that none of them holds a socket and a file for good.
TEST_F(WebTestServersTest, EveryTestsServerLetsGoOfAStalledClient) {
    platform::WebTestServers servers(nullptr, std::chrono::milliseconds(300), std::chrono::milliseconds(300));
    const auto served = [&servers](const Built& test) { return servers.serve(test.startPage, test.resources); };
    const std::pair<const Built*, QUrl> tests[] = {
        {&first, served(first)}, {&second, served(second)}, {&besideFirst, served(besideFirst)}};
    for (const auto& [test, url] : tests) {
        SCOPED_TRACE(test->words.constData());
        ASSERT_FALSE(url.isEmpty());
        const QString film = QFileInfo(test->startPage).absolutePath() + '/' + test->resources + "/film.mp4";
        {
            // Sparse, and far more than the system's buffers of a
            // connection hold.
            QFile sparse(film);
            ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
            ASSERT_TRUE(sparse.resize(256 * 1024 * 1024));
        }
        KeptConnection idle(portOf(url));
        ASSERT_TRUE(idle.connected());
        QTcpSocket client;
        client.setReadBufferSize(64 * 1024);
        client.connectToHost(QHostAddress(QHostAddress::LocalHost), portOf(url));
        ASSERT_TRUE(client.waitForConnected(5000));
        client.write("GET /" + test->resources.toUtf8() + "/film.mp4 HTTP/1.1\r\nHost: " + hostOf(portOf(url)) +
                     "\r\n\r\n");
        ASSERT_TRUE(waitOn(client, [&] { return client.bytesAvailable() >= 64 * 1024; }));
        EXPECT_EQ(openCountOf(film), 1);
        EXPECT_TRUE(runEventsUntil([&] { return openCountOf(film) == 0 && idle.closed; }));
        EXPECT_EQ(serverEndOf(portOf(url), client.localPort()), -1);
    }
}

TEST(OpenWebTest, TheProgramsServerKeepsEveryTestItOpened) {
    QTemporaryDir dir;
    writeFile(dir.filePath("Maths.htm"), "<html>maths</html>");
    writeFile(dir.filePath("Art.htm"), "<html>art</html>");
    RecordingDesktopServices desktop;
    ASSERT_TRUE(platform::openWebTest(dir.filePath("Maths.htm"), "Mathsres"));
    ASSERT_TRUE(platform::openWebTest(dir.filePath("Art.htm"), "Artres"));
    ASSERT_EQ(desktop.opened.size(), 2);
    const QUrl maths(desktop.opened[0]), art(desktop.opened[1]);
    EXPECT_EQ(fetch(static_cast<quint16>(maths.port()), "/Maths.htm").body, "<html>maths</html>");
    EXPECT_EQ(fetch(static_cast<quint16>(art.port()), "/Art.htm").body, "<html>art</html>");
    ASSERT_TRUE(platform::openWebTest(dir.filePath("Maths.htm"), "Mathsres"));
    EXPECT_EQ(desktop.opened.value(2), desktop.opened[0]);
}

TEST(OpenWebTest, OpensTheStartPageFromTheLocalServer) {
    QTemporaryDir dir;
    writeFile(dir.filePath("Maths.htm"), "<html>m</html>");
    RecordingDesktopServices desktop;
    ASSERT_TRUE(platform::openWebTest(dir.filePath("Maths.htm"), "Mathsres"));
    ASSERT_EQ(desktop.opened.size(), 1);
    const QUrl url(desktop.opened.first());
    EXPECT_EQ(url.scheme(), "http");
    EXPECT_EQ(url.host(), "127.0.0.1");
    EXPECT_EQ(url.path(), "/Maths.htm");
    EXPECT_EQ(fetch(static_cast<quint16>(url.port()), "/Maths.htm").body, "<html>m</html>");
}

}  // namespace
