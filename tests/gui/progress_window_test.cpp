// The progress window as the long jobs see it: through the progress
// interface only.
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QWindow>
#include <gtest/gtest.h>

#include "../support/EditorFixture.h"
#include "../support/WaitUntil.h"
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

// The author turns to another program while a job runs: that program keeps
// the keyboard when the job ends, and no window of this one takes it, or
// what the author types there would reach a question. An author who came
// back before the end finds the keyboard in the window the job started from.
TEST_F(ProgressWindow, TheKeyboardStaysWithAnotherProgramTheAuthorTurnedTo) {
    TProgress* window = progressWindow();
    for (const bool comesBack : {false, true}) {
        SCOPED_TRACE(comesBack ? "comes back" : "stays away");
        form->activateWindow();
        ASSERT_TRUE(processUntil([&] { return QApplication::activeWindow() == form.get(); }));
        runJob(*window, 4, [&](int step) {
            if (step == 2) {
                // Another program's window takes the keyboard: none of ours
                // is active any more.
                QWidget elsewhere(window, Qt::Window);
                elsewhere.show();
                elsewhere.activateWindow();
                ASSERT_TRUE(processUntil([&] { return QApplication::activeWindow() == &elsewhere; }));
                elsewhere.windowHandle()->destroy();
                ASSERT_EQ(QApplication::activeWindow(), nullptr);
            }
            if (step == 3 && comesBack) {
                window->activateWindow();
                ASSERT_TRUE(processUntil([&] { return QApplication::activeWindow() == window; }));
            }
        });
        if (comesBack) {
            EXPECT_TRUE(processUntil([&] { return QApplication::activeWindow() == form.get(); }));
        } else {
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::activeWindow(), nullptr);
        }
    }
}

}  // namespace
