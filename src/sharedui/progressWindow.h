// The progress window of the long jobs of both programs (the editor's list
// builds, exports and set conversions; the builder's banks and web tests).
// The jobs see only the progress interface; this window shows it: the
// caption, a line of text and a bar. Closing the window while a job runs
// asks the job to stop.
#pragma once

#include <QDialog>
#include <QPointer>
#include <optional>

#include "platform/CommandScope.h"
#include "platform/DesktopKeyboard.h"
#include "platform/KeyboardReturn.h"

#include "shared/progress.h"

class QLabel;
class QProgressBar;

class TProgress : public QDialog, public ProgressReport {
    Q_OBJECT

public:
    explicit TProgress(QWidget* parent = nullptr);

    QLabel* ProgressLabel = nullptr;
    QProgressBar* ProgressBar = nullptr;

    void begin(const std::string& caption, int total) override;
    void setText(const std::string& text) override;
    void step(int count = 1) override;
    bool cancelled() const override { return cancelRequested; }
    void end() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // Lets the window paint and take the author's close while the job keeps
    // the event loop busy; the window is modal meanwhile, so no other
    // command can start.
    void letWindowRespond();
    void waitUntilOnScreen();

    long long total = 0;
    long long done = 0;
    bool cancelRequested = false;
    // Held from begin to end: the job is running, and with it a command is
    // under way.
    std::optional<platform::CommandScope> underWay;
    // Held from begin to end as well: once the window is gone, the keyboard
    // is back in the window the job was started from, unless the author has
    // turned to another program meanwhile.
    std::optional<platform::KeyboardReturn> keyboard;
    // Held from begin to end as well: the windows the progress window
    // stands in front of do not hand it the keyboard as they lose it to
    // another program.
    std::optional<platform::KeyboardLeftAlone> leftAlone;
};

// Keeps a progress window that stays on top out of the way of a message
// shown while its job runs: hidden for the life of the object, it comes back
// afterwards when the job goes on. A window not shown is left alone.
class ProgressAside {
public:
    explicit ProgressAside(TProgress* window);
    ~ProgressAside();
    ProgressAside(const ProgressAside&) = delete;
    ProgressAside& operator=(const ProgressAside&) = delete;

private:
    QPointer<TProgress> window;
    bool wasShown = false;
};
