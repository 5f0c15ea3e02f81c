// The builder's window and the help it shows lie wholly within the part of
// the screen that windows may use, at each screen size the program runs at
// (see the test list); its first-launch page closes with Escape.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "../support/BuilderStartFixture.h"
#include "../support/WithinScreen.h"
#include "../support/RecordingDesktopServices.h"
#include "../support/RecordingMediaDevice.h"
#include "../support/RecordingPrograms.h"
#include "../support/ScopedEnv.h"
#include "../support/ScriptedDialogs.h"
#include "../support/WaitUntil.h"
#include "../unit/testdir.h"
#include "builder/Tessel.h"
#include "platform/Paths.h"
#include "sharedui/helpViewer.h"
#include "sharedui/startUpEnvironment.h"

namespace fs = std::filesystem;

namespace {

class TesselWindowPlaces : public BuilderStartFixture {
protected:
    void SetUp() override {
        BuilderStartFixture::SetUp();
        environment.screen = QGuiApplication::primaryScreen()->geometry().size();
    }
};

// A first start: the builder, centred, and its "Getting started" page over
// it; Escape closes the page. Then F1 opens the help over the builder.
TEST_F(TesselWindowPlaces, TheBuilderAndItsHelpLieWithinTheScreenAndTheHelpClosesWithEscape) {
    tessel = std::make_unique<TTessel>(nullptr, &device);
    ASSERT_FALSE(tessel->startCall({}, environment).has_value());
    expectWithinScreen(tessel.get(), "builder");
    ASSERT_NE(helpViewerWindow(), nullptr);
    EXPECT_EQ(helpPageShown(), "S08Start.htm");
    expectWithinScreen(helpViewerWindow(), "Getting started");
    ASSERT_TRUE(QTest::qWaitForWindowActive(helpViewerWindow()));
    QTest::keyClick(helpViewerWindow()->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(processUntil([] { return helpViewerWindow() == nullptr; }));

    tessel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tessel.get()));
    QTest::keyClick(tessel->windowHandle(), Qt::Key_F1);
    ASSERT_NE(helpViewerWindow(), nullptr);
    EXPECT_EQ(helpPageShown(), "LinksTL.html");
    expectWithinScreen(helpViewerWindow(), "help");
    ASSERT_TRUE(QTest::qWaitForWindowActive(helpViewerWindow()));
    QTest::keyClick(helpViewerWindow()->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(processUntil([] { return helpViewerWindow() == nullptr; }));
    EXPECT_TRUE(tessel->isVisible());
}

}  // namespace
