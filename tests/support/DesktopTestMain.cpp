// main() for the tests on a real desktop: the X server and its window
// manager are started before the application, which then runs on them. A
// machine without them skips the tests, saying why; under CI (CI set) they
// must run.
#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "RealDesktop.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no desktop.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    const std::string failure = startRealDesktop();
    if (!failure.empty() && (realDesktopMissing().empty() || std::getenv("CI"))) {
        std::cerr << "No real desktop for the tests: " << failure << '\n';
        stopRealDesktop();
        return 1;
    }
    int result = 0;
    {
        std::unique_ptr<QApplication> app;
        if (failure.empty()) app = std::make_unique<QApplication>(argc, argv);
        result = RUN_ALL_TESTS();
    }
    stopRealDesktop();
    return result;
}
