// The programs' own web server for opening a built web test. A test opened
// from disk cannot run in a current browser, which blocks calls between
// frames of pages read from files; served over HTTP it runs as it would on
// a web site. Each server is read-only, listens on 127.0.0.1 alone, on a
// free port, and hands out nothing but the files of its test: the start
// page and the files under its resource folder.
#pragma once

#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

namespace platform {

// The file a request path names, when it may be served: a regular file that
// is one of the top-level entries allowed, or lies under an allowed folder,
// inside root also after links are followed; no "..", no hidden entry.
std::optional<QString> servedFile(const QString& root, const QStringList& allowedEntries, const QString& urlPath);

// The media type a served file is sent with, from its extension.
QByteArray servedMediaType(const QString& fileName);

// How the browser may keep a served file, by the request path that found it.
// The files every build writes alike (the blank page of the resource folder
// and the standard files of its Buttons folder) it keeps for a day without
// asking again, so a page that shows twenty frames of the blank page fetches
// it once. Every other file changes with a rebuild (the pages, the page
// script with the names each build gives, the author's pictures): the
// browser keeps those too, but asks each time whether its copy is still the
// one served, and so never shows a page of an earlier build.
QByteArray servedCacheControl(const QString& urlPath);

// The entity tag of a file opened to be served: which file it is on the
// disk, its size and its time of change to the nanosecond. A rebuild writes
// each file anew beside the old one and then puts it in its place, so the
// tag changes even where the size and the second stay the same; taken from
// the open file, it is always the tag of the bytes that go out.
QByteArray servedEntityTag(const QFile& file);

// A small HTTP/1.1 server of GET and HEAD. It answers only requests that
// name this machine and its port in their Host (a page of another site that
// rebinds its own name to 127.0.0.1 could otherwise read the test, answer
// keys and all), lets go of a connection whose request is not complete
// within requestTime of its start or of the previous answer, and sends a
// file as the socket takes it, a piece at a time. A file the browser already
// holds, by its entity tag, is answered "not modified", without its bytes.
// A client that stops taking an answer for stallTime is dropped with the
// rest of it, so that no client holds a socket and an open file for good;
// and when the process runs out of descriptors, the server takes
// connections again once a moment has passed.
class PreviewServer : public QObject {
public:
    explicit PreviewServer(QObject* parent = nullptr, std::chrono::milliseconds requestTime = std::chrono::seconds(5),
                           std::chrono::milliseconds stallTime = std::chrono::seconds(30));

    // Serves the entries of folder (a start page and a resource folder) on a
    // free port of 127.0.0.1, in place of what it served before. False when
    // no port could be had.
    bool serve(const QString& folder, const QStringList& allowedEntries);
    quint16 port() const { return listener.serverPort(); }
    QHostAddress address() const { return listener.serverAddress(); }
    // The address of a file of the folder, such as the start page.
    QUrl urlOf(const QString& relativePath) const;

private:
    class Connection;
    friend class Connection;

    QTcpServer listener;
    QString root;
    QStringList allowed;
    std::chrono::milliseconds requestTime;
    std::chrono::milliseconds stallTime;
};

// The servers of the web tests built during a run, one for each start page,
// each on a port of its own. A student may be half-way through a test when
// the author builds another: every test keeps the address it was given for
// as long as the program runs, and a rebuild of a test (the same start page)
// is served at the address it had. A test's own port keeps its pages' links
// as they are written, relative to the start page, and gives every test an
// origin of its own in the browser: a page of one test cannot read another.
class WebTestServers : public QObject {
public:
    explicit WebTestServers(QObject* parent = nullptr, std::chrono::milliseconds requestTime = std::chrono::seconds(5),
                            std::chrono::milliseconds stallTime = std::chrono::seconds(30));

    // Serves the start page at startPagePath with its resource folder beside
    // it. Returns the start page's address, or an empty one when no port
    // could be had for a test not served before.
    QUrl serve(const QString& startPagePath, const QString& resourceFolderName);

private:
    std::chrono::milliseconds requestTime;
    std::chrono::milliseconds stallTime;
    // By the start page's full path, with links followed.
    QHash<QString, PreviewServer*> servers;
};

// Serves a built web test from the program's own servers (see
// WebTestServers). Returns the start page's address, or an empty one when
// the server could not start.
QUrl serveWebTest(const QString& startPagePath, const QString& resourceFolderName);

// Serves a built web test as above and opens it in the user's browser.
// False when the server could not start or the desktop could not open the
// address.
bool openWebTest(const QString& startPagePath, const QString& resourceFolderName);

// What the calling program says and asks when it offers a built web test.
struct WebTestSteps {
    // The server could not start: the test cannot be opened from here.
    std::function<void()> noServer;
    // Whether to open it now; the address is shown with the question, as it
    // changes with each run of the program.
    std::function<bool(const QString& address)> askToOpen;
    // The desktop started no browser: the address to open by hand.
    std::function<void(const QString& address)> noBrowser;
};
// A test opened from the disk cannot run in a current browser (its frames
// may not call each other), so a built test is served from the program's
// own server and offered from there.
void offerBuiltWebTest(const QString& startPagePath, const QString& resourceFolderName, const WebTestSteps& steps);

}  // namespace platform
