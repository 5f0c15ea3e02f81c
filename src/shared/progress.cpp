/*
 * Works out the bar's percentage and implements the two reports: one writes each call down as a
 * line of text, the other counts steps and passes every call on to the report it shows.
 */
#include "progress.h"

int progressPercent(long long done, long long total) {
    if (total <= 0 || done <= 0) return 0;
    if (done >= total) return 100;
    // 1 of 3 gives 33: the division rounds down, so 100 appears only once done reaches total.
    return static_cast<int>(done * 100 / total);
}

void RecordingProgress::begin(const std::string& caption, int steps) {
    total = steps;
    done = 0;
    events.push_back("begin " + caption + " " + std::to_string(steps));
}

void RecordingProgress::setText(const std::string& text) { events.push_back("text " + text); }

void RecordingProgress::step(int count) {
    // A count of 0 or less adds nothing but is still logged as a step line.
    if (count > 0) done += count;
    events.push_back("step " + std::to_string(percent()));
}

bool RecordingProgress::cancelled() const { return cancelAfterSteps >= 0 && done >= cancelAfterSteps; }

void RecordingProgress::end() { events.push_back("end"); }

void TrackedProgress::begin(const std::string& caption, int total) {
    done = 0;
    shown.begin(caption, total);
}

void TrackedProgress::step(int count) {
    if (count > 0) done += count;
    shown.step(count);
}

void TrackedProgress::moveTo(long long position) {
    // With 40 done, moveTo(55) steps 15; moveTo(30) does nothing.
    if (position > done) step(static_cast<int>(position - done));
}
