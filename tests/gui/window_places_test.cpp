// The windows the editor places itself lie wholly within the part of the
// screen that windows may use. The program runs once per screen size (see
// the test list), from the smallest screen start-up accepts without asking
// to larger ones.
#include <QApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

#include "../support/WithinScreen.h"
#include "../support/EditorFixture.h"
#include "../support/WaitUntil.h"
#include "editor/helpViewer.h"
#include "editor/historyWin.h"
#include "editor/inspect.h"
#include "organiser/listInspectorSetup.h"
#include "organiser/mvTestInspector.h"
#include "organiser/outputOptions.h"
#include "shared/progress.h"

namespace {

class WindowPlaces : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // As start-up shows it: over the whole of the screen.
        form->showMaximized();
        list = installListInspector(*form);
    }
    void TearDown() override {
        closeHelp();
        for (ListSlot& slot : list->lists.table) slot.changeCount = 0;
        EditorFixture::TearDown();
    }
    // The screen the test list asked for, from the platform's screen file.
    static QSize screenAskedFor() {
        const QRegularExpression size(R"(screen-(\d+)x(\d+)\.json)");
        const QRegularExpressionMatch match = size.match(qEnvironmentVariable("QT_QPA_PLATFORM"));
        return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
    }
    // F1 given to the window, as the author presses it there.
    static void pressF1Over(QWidget* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window->windowHandle(), Qt::Key_F1);
        ASSERT_NE(helpViewer(), nullptr);
    }
    TTest* list = nullptr;
};

TEST_F(WindowPlaces, TheScreenIsTheOneAskedFor) {
    const QSize asked = screenAskedFor();
    if (!asked.isValid()) GTEST_SKIP() << "run at the platform's own screen size";
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry().size(), asked);
}

TEST_F(WindowPlaces, TheToolWindowsStartWithinTheScreen) {
    // Where they start, and where Show All Toolbars puts them back.
    form->ShowAllToolbars->trigger();
    list->show();
    History->show();
    for (const auto& [window, what] : {std::pair<QWidget*, const char*>{Inspector, "property window"},
                                       {History, "History"},
                                       {list, "list inspector"}})
        expectWithinScreen(window, what);
    // Once each is shown its frame is known: placed again, it still fits.
    form->ShowAllToolbars->trigger();
    for (const auto& [window, what] : {std::pair<QWidget*, const char*>{Inspector, "property window"},
                                       {History, "History"},
                                       {list, "list inspector"}})
        expectWithinScreen(window, what);
}

// Shrunk, moved near the screen's bottom, then grown with its button: the
// grown window still lies within the screen.
TEST_F(WindowPlaces, GrowKeepsThePropertyWindowWithinTheScreen) {
    Inspector->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Inspector));
    Inspector->Shrink1->trigger();
    const QRect area = Inspector->screen()->availableGeometry();
    Inspector->move(area.left() + area.width() / 3, area.bottom() - 2 * Inspector->frameGeometry().height());
    ASSERT_TRUE(processUntil([&] { return area.contains(Inspector->frameGeometry()); }));
    const int left = Inspector->frameGeometry().left();
    QWidget* button = Inspector->ExpandButton;
    QTest::mouseClick(Inspector->windowHandle(), Qt::LeftButton, {}, button->mapTo(Inspector, button->rect().center()));
    ASSERT_FALSE(Inspector->Pages->isHidden());
    expectWithinScreen(Inspector, "grown property window");
    EXPECT_EQ(Inspector->frameGeometry().left(), left) << "moved only as far as it must";
}

TEST_F(WindowPlaces, APlaceKeptFromALargerScreenIsBroughtWithinThisOne) {
    list->restoreInspector(true, "3000x2000");
    expectWithinScreen(list, "list inspector");
}

// F1 over each window the help explains: the help window stands over the
// window, as far as the screen allows, and closes with Escape.
TEST_F(WindowPlaces, TheHelpWindowLiesWithinTheScreenAndClosesWithEscape) {
    list->show();
    History->show();
    Inspector->show();
    form->ShowAllToolbars->trigger();
    for (const auto& [window, what] : {std::pair<QWidget*, const char*>{Inspector, "over the property window"},
                                       {list, "over the list inspector"},
                                       {History, "over the History window"},
                                       {form.get(), "over the main window"}}) {
        SCOPED_TRACE(what);
        closeHelp();
        pressF1Over(window);
        expectWithinScreen(helpViewer(), what);
        ASSERT_TRUE(QTest::qWaitForWindowActive(helpViewer()));
        QTest::keyClick(helpViewer()->windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(processUntil([] { return helpViewer() == nullptr; }));
    }
}

TEST_F(WindowPlaces, TheRulesAndProgressWindowsLieWithinTheScreen) {
    list->show();
    list->rulesEditor->showEditor();
    expectWithinScreen(list->findChild<TOutputOptions*>(), "results rules window");
    ProgressReport& progress = form->progressWindow();
    progress.begin("Building", 10);
    QWidget* shown = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "Progress" && window->isVisible()) shown = window;
    expectWithinScreen(shown, "progress window");
    progress.end();
}

}  // namespace
