// The keyboard at the end of a long job, on a real desktop: there the
// toolkit hears of the author's move to another program only some time
// after it, and nothing while the job holds the program's thread, and the
// window manager decides who takes the keyboard when the program asks.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QWindow>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <functional>
#include <optional>

#include "../support/EditorFixture.h"
#include "../support/RealDesktop.h"
#include "../support/WaitUntil.h"
#include "editor/progressWindow.h"

namespace {

class ProgressOnADesktop : public EditorFixture {
protected:
    void SetUp() override {
        if (!realDesktopMissing().empty()) GTEST_SKIP() << realDesktopMissing();
        EditorFixture::SetUp();
    }
    void TearDown() override {
        resumeWindowManager();
        if (form) EditorFixture::TearDown();
    }
};

// The window manager stops as the progress window comes on the screen, so
// that it hands that window the keyboard only once the job runs.
class SlowDesktop final : public QAbstractNativeEventFilter {
public:
    explicit SlowDesktop(WId progress) : progress(static_cast<xcb_window_t>(progress)) {
        qApp->installNativeEventFilter(this);
    }
    ~SlowDesktop() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
            reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == progress && !paused) {
            pauseWindowManager();
            paused = true;
        }
        return false;
    }
    bool paused = false;

private:
    xcb_window_t progress;
};

// What the desktop does with the window the job started from, behind the
// progress window, before the author turns away.
enum class Behind {
    nothing,
    // It gives that window the keyboard.
    keyboardGiven,
    // It offers that window the keyboard, as a window manager asks a
    // program to take it.
    keyboardOffered,
};

// The key S, by its X key symbol.
constexpr std::uint32_t keyS = 0x0073;

struct AuthorCase {
    const char* name;
    // What happens while the job's long step holds the program's thread;
    // the job ends at once after it.
    bool longFirstStep = false;
    bool slowDesktop = false;
    // The window manager stops as the progress window comes on the screen
    // and stands still until the job has ended: it never gives that window
    // the keyboard, and comes to what the program asked of it only once the
    // window has gone, as on a busy machine with a short job.
    bool desktopHeldUpThroughTheJob = false;
    Behind behind = Behind::nothing;
    bool turnsAway = false;
    bool comesBack = false;
};

void PrintTo(const AuthorCase& c, std::ostream* os) { *os << c.name; }

class AuthorDuringAJob : public ProgressOnADesktop, public testing::WithParamInterface<AuthorCase> {};

TEST_P(AuthorDuringAJob, TheKeyboardStaysWithAnotherProgramTheAuthorTurnedTo) {
    const AuthorCase& author = GetParam();
    OtherProgram terminal;
    ASSERT_TRUE(terminal.giveKeyboardTo(form->winId()));
    ASSERT_TRUE(processUntil([&] { return QApplication::activeWindow() == form.get(); }));

    TProgress* window = progressWindow();
    std::optional<SlowDesktop> slow;
    if (author.slowDesktop || author.desktopHeldUpThroughTheJob) {
        // Nor does it give the window the keyboard of its own accord as it
        // shows it: only as the program asks.
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        slow.emplace(window->winId());
    }
    const auto longStep = [&] {
        if (author.slowDesktop) {
            ASSERT_TRUE(slow->paused);
            resumeWindowManager();
            // The window manager gives the progress window the keyboard,
            // which the program hears of only after this step.
            ASSERT_TRUE(waitUntil([&] { return terminal.keyboardWindow() == window->winId(); }));
        }
        if (author.behind == Behind::keyboardGiven) {
            ASSERT_TRUE(terminal.setKeyboardWindow(form->winId()));
        }
        if (author.behind == Behind::keyboardOffered) terminal.offerKeyboard(form->winId());
        if (author.turnsAway) {
            ASSERT_TRUE(terminal.takeKeyboard());
        }
        if (author.comesBack) {
            ASSERT_TRUE(terminal.giveKeyboardTo(window->winId()));
        }
    };

    window->begin("Building", 3);
    if (!author.longFirstStep) {
        window->setText("Gathering");
        window->step();
    }
    const bool away = author.turnsAway && !author.comesBack;
    longStep();
    window->setText("Writing");
    // What the program asked of the window manager as it heard of the move
    // has been carried out (it would not be for a window gone): none of its
    // windows took the keyboard while the job ran.
    if (away) {
        EXPECT_FALSE(terminal.lostKeyboard());
    }
    window->step(2);
    window->end();
    if (author.desktopHeldUpThroughTheJob) {
        ASSERT_TRUE(slow->paused);
        resumeWindowManager();
    }

    if (away) {
        EXPECT_FALSE(terminal.lostKeyboard());
        EXPECT_TRUE(processUntil([] { return QApplication::activeWindow() == nullptr; }));
        EXPECT_FALSE(terminal.lostKeyboard());
    } else {
        ASSERT_TRUE(processUntil([&] {
            return QApplication::activeWindow() == form.get() && terminal.keyboardWindow() == form->winId();
        }));
        // The author's keys act there again: the question's own Ctrl+S asks
        // where to save it.
        const qsizetype shown = dialogs.shown.size();
        ASSERT_TRUE(terminal.pressKey(keyS, XCB_MOD_MASK_CONTROL));
        ASSERT_TRUE(processUntil([&] { return dialogs.shown.size() > shown; }));
        EXPECT_TRUE(dialogs.shown.last().startsWith("save: ")) << dialogs.shown.last().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AuthorDuringAJob,
    testing::Values(AuthorCase{.name = "AwayInTheLastStep", .turnsAway = true},
                    AuthorCase{.name = "AwayInTheFirstStep", .longFirstStep = true, .turnsAway = true},
                    AuthorCase{.name = "AwayBeforeTheDesktopHandedOverTheKeyboard", .longFirstStep = true,
                               .slowDesktop = true, .turnsAway = true},
                    AuthorCase{.name = "AwayAfterTheDesktopGaveTheWindowBehindTheKeyboard",
                               .behind = Behind::keyboardGiven, .turnsAway = true},
                    AuthorCase{.name = "AwayAfterTheDesktopOfferedTheWindowBehindTheKeyboard",
                               .behind = Behind::keyboardOffered, .turnsAway = true},
                    AuthorCase{.name = "Stays"},
                    AuthorCase{.name = "StaysWhileTheDesktopNeverGaveTheProgressWindowTheKeyboard",
                               .desktopHeldUpThroughTheJob = true},
                    AuthorCase{.name = "StaysAfterTheDesktopGaveTheWindowBehindTheKeyboard",
                               .behind = Behind::keyboardGiven},
                    AuthorCase{.name = "ComesBack", .turnsAway = true, .comesBack = true}),
    [](const testing::TestParamInfo<AuthorCase>& info) { return std::string(info.param.name); });

}  // namespace
