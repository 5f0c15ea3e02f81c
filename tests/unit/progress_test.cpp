// Progress reports: the bar's position and the recording a job's test reads.
#include <gtest/gtest.h>

#include "shared/progress.h"

TEST(Progress, BarPosition) {
    struct Case {
        long long done, total;
        int percent;
    };
    // The expected values truncate: 1 of 3 is 33.3 and 2 of 3 is 66.7, which must read 33 and 66,
    // not round up. A total of zero or below, or a negative count done, gives 0.
    const Case cases[] = {
        {0, 10, 0},   {1, 3, 33},   {2, 3, 66},  {3, 3, 100},
        {5, 3, 100},  // steps past the total keep the bar full
        {1, 0, 0},    // no total: nothing to show
        {1, -4, 0},   {-2, 10, 0},
        {3000000000LL, 4000000000LL, 75},  // large counts do not overflow
    };
    for (const Case& c : cases)
        EXPECT_EQ(progressPercent(c.done, c.total), c.percent) << c.done << " of " << c.total;
}

TEST(Progress, RecordsAJobInOrder) {
    RecordingProgress progress;
    progress.begin("Building", 4);
    progress.setText("Reading q1.mvq");
    progress.step();
    progress.step(2);
    progress.end();
    // After step() one of 4 steps is done, recorded as 25; step(2) brings it to 3 of 4, recorded
    // as 75. So each step event holds the percent, not the count of steps.
    EXPECT_EQ(progress.events, (std::vector<std::string>{"begin Building 4", "text Reading q1.mvq", "step 25",
                                                          "step 75", "end"}));
}

TEST(Progress, ANewJobStartsFromNothing) {
    RecordingProgress progress;
    progress.begin("First", 2);
    progress.step(2);
    // The first job ended full at 2 of 2; beginning the second must drop that count.
    progress.begin("Second", 5);
    EXPECT_EQ(progress.stepsDone(), 0);
    EXPECT_EQ(progress.percent(), 0);
}

TEST(Progress, CancelledOnceTheChosenStepIsReached) {
    RecordingProgress progress;
    progress.cancelAfterSteps = 2;
    progress.begin("Job", 5);
    progress.step();
    EXPECT_FALSE(progress.cancelled());
    progress.step();
    EXPECT_TRUE(progress.cancelled());

    // With cancelAfterSteps left as constructed, even ten steps past a total of 1 never cancel.
    RecordingProgress never;
    never.begin("Job", 1);
    never.step(10);
    EXPECT_FALSE(never.cancelled());
}
