// main() for the screenshot programs: pictures of the windows for a person
// to look at, written into the folder MV_SHOTS_DIR names. Started by hand,
// never by the test command; each picture is a test of its own, so that
// --gtest_filter picks some.
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <cstdio>

#include "shotsFolder.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    const QString folder = shotsFolder();
    if (folder.isEmpty()) {
        std::fprintf(stderr, "Set MV_SHOTS_DIR to the folder for the pictures.\n");
        return 2;
    }
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "Cannot make the folder %s.\n", qPrintable(folder));
        return 2;
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
