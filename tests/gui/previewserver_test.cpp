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

#include "../support/RecordingDesktopServices.h"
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

// Sends one request line as it stands, so that paths reach the server
// unchanged, and waits in the event loop for the whole answer.
Response fetch(quint16 port, const QByteArray& target, const QByteArray& method = "GET") {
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
    QObject::connect(&socket, &QTcpSocket::connected, [&] {
        socket.write(method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    });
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
    const QList<QTcpServer*> listeners = server.servers();
    ASSERT_FALSE(listeners.isEmpty());
    for (QTcpServer* listener : listeners) EXPECT_EQ(listener->serverAddress(), QHostAddress(QHostAddress::LocalHost));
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
