// The progress window as the long jobs see it: through the progress
// interface only.
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

#include "../support/EditorFixture.h"
#include "editor/progressWindow.h"

namespace {

class ProgressWindow : public EditorFixture {
protected:
    bool startsWithBlankQuestion() const override { return false; }
};

// A job as the builds run it: a step per item, stopping when asked to.
int runJob(ProgressReport& progress, int items, const std::function<void(int)>& afterStep = {}) {
    progress.begin("Building", items);
    int done = 0;
    for (; done < items && !progress.cancelled(); ++done) {
        progress.setText("Item " + std::to_string(done + 1));
        progress.step();
        if (afterStep) afterStep(done + 1);
    }
    progress.end();
    return done;
}

TEST_F(ProgressWindow, ShowsWhatTheJobReports) {
    TProgress* window = progressWindow();
    EXPECT_EQ(window->windowTitle(), "Progress");
    EXPECT_EQ(window->ProgressLabel->text(), "Progress...");
    std::vector<std::tuple<bool, QString, QString, int>> seen;
    runJob(*window, 4, [&](int) {
        seen.emplace_back(window->isVisible(), window->windowTitle(), window->ProgressLabel->text(),
                          window->ProgressBar->value());
    });
    const std::vector<std::tuple<bool, QString, QString, int>> expected = {
        {true, "Building", "Item 1", 25}, {true, "Building", "Item 2", 50},
        {true, "Building", "Item 3", 75}, {true, "Building", "Item 4", 100}};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ProgressWindow, ClosingItStopsTheJobAtItsNextStep) {
    TProgress* window = progressWindow();
    const int done = runJob(*window, 10, [&](int step) {
        if (step == 3) window->close();
        // The window stays until the job has stopped.
        EXPECT_TRUE(window->isVisible());
    });
    EXPECT_EQ(done, 3);
    EXPECT_FALSE(window->isVisible());
    // The next job is not stopped by the last one's request.
    EXPECT_EQ(runJob(*window, 5), 5);
}

}  // namespace
