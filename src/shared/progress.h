// How a long job (a list build, an export, a set conversion) reports how far
// it has come. The job talks only to this interface: the editor shows it in
// its progress window, a test records it, so a job runs the same either way.
#pragma once

#include <string>
#include <vector>

// The bar's position, 0 to 100, after `done` of `total` steps. A total of 0
// or less shows an empty bar; steps past the total show a full one.
int progressPercent(long long done, long long total);

class ProgressReport {
public:
    virtual ~ProgressReport() = default;
    // A job starts: the window's caption and the number of steps it will
    // make. The count of steps done starts again at 0.
    virtual void begin(const std::string& caption, int total) = 0;
    // The line under the caption that says what is being done now.
    virtual void setText(const std::string& text) = 0;
    // `count` more steps are done.
    virtual void step(int count = 1) = 0;
    // True once the user asked the job to stop; the job then stops at its
    // next safe point and calls end().
    virtual bool cancelled() const = 0;
    // The job is over, whether it finished or stopped.
    virtual void end() = 0;
};

// Passes every report on and counts the steps, so that a job made of
// several steps can move the bar to a position of its own between them (on
// a job of 100 steps, the position is the percentage). The bar never moves
// back: a position already passed leaves it where it is.
class TrackedProgress : public ProgressReport {
public:
    explicit TrackedProgress(ProgressReport& shown) : shown(shown) {}

    void begin(const std::string& caption, int total) override;
    void setText(const std::string& text) override { shown.setText(text); }
    void step(int count = 1) override;
    bool cancelled() const override { return shown.cancelled(); }
    void end() override { shown.end(); }

    void moveTo(long long position);
    long long stepsDone() const { return done; }

private:
    ProgressReport& shown;
    long long done = 0;
};

// Keeps every report as a line of text, in order ("begin Caption 3",
// "text Reading", "step 33", "end"), the step lines giving the bar's
// position. A test makes it answer "cancelled" once a number of steps are done.
class RecordingProgress : public ProgressReport {
public:
    std::vector<std::string> events;
    // Cancelled from this many steps on; negative: never.
    int cancelAfterSteps = -1;

    void begin(const std::string& caption, int total) override;
    void setText(const std::string& text) override;
    void step(int count = 1) override;
    bool cancelled() const override;
    void end() override;

    long long stepsDone() const { return done; }
    int percent() const { return progressPercent(done, total); }

private:
    long long total = 0;
    long long done = 0;
};
