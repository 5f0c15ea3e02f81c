// Serves a built web test through the editor's own preview server, for the
// browser timing in tests/web (tests/web/first_page_timing.js): prints the
// start page's address on a line of its own, then serves until its standard
// input is closed.
// build/bench/preview_serve <start page> <resource folder name>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

#include "platform/PreviewServer.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: preview_serve <start page> <resource folder name>\n");
        return 2;
    }
    const QFileInfo startPage(QString::fromLocal8Bit(argv[1]));
    platform::PreviewServer server;
    if (!server.serve(startPage.absolutePath(), {startPage.fileName(), QString::fromLocal8Bit(argv[2])})) {
        std::fprintf(stderr, "the server could not start\n");
        return 1;
    }
    std::printf("%s\n", server.urlOf(startPage.fileName()).toString(QUrl::FullyEncoded).toUtf8().constData());
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) app.quit();
    });
    return app.exec();
}
