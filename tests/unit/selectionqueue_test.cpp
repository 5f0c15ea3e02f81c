// The limit on answers chosen at once: who stays queued and who is reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/selectionQueue.h"

namespace {

struct Answer {
    char name;
};

struct QueueCase {
    const char* what;
    int limit;
    std::string steps;     // "+A" chooses A, "-A" clears A
    std::string queue;     // the first places afterwards, "." for an empty one
    std::string resets;    // who was pushed out, in order
};

// Gives each case's description in gtest's output.
void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.what; }

class SelectionQueueTest : public testing::TestWithParam<QueueCase> {};

TEST_P(SelectionQueueTest, KeepsTheNewestWithinTheLimit) {
    const QueueCase& c = GetParam();
    Answer answers[4] = {{'A'}, {'B'}, {'C'}, {'D'}};
    // Value-initialised, so every place starts null.
    SelectionQueue<Answer> queue{};
    std::string resets;
    // Steps are read two characters at a time, and a lone trailing character is ignored.
    for (size_t i = 0; i + 1 < c.steps.size(); i += 2) {
        Answer* answer = &answers[c.steps[i + 1] - 'A'];
        if (c.steps[i] == '+') {
            // queueSelection hands back the answer pushed out, if any, and its name is added to
            // the resets.
            if (Answer* out = queueSelection(queue, answer, c.limit)) resets += out->name;
        } else {
            unqueueSelection(queue, answer);
        }
    }
    std::string front;
    // Only as many places as the case lists are compared, with "." standing for a null place.
    for (size_t i = 0; i < c.queue.size(); ++i) front += queue[i] ? queue[i]->name : '.';
    EXPECT_EQ(front, c.queue);
    EXPECT_EQ(resets, c.resets);
}

// Traced: with limit 2, A then B fill two places, clearing B leaves a hole, and C fills it at the
// front to give C A. With limit 500 all four fit, since four is within sixty.
INSTANTIATE_TEST_SUITE_P(Cases, SelectionQueueTest, testing::Values(
    QueueCase{"no limit leaves the queue alone", 0, "+A+B+C", "...", ""},
    QueueCase{"a negative limit is no limit", -2, "+A+B", "..", ""},
    QueueCase{"one: a second choice resets the first", 1, "+A+B", "B.", "A"},
    QueueCase{"one: the same choice again resets nothing", 1, "+A+A", "A.", ""},
    QueueCase{"three: the fourth resets the oldest", 3, "+A+B+C+D", "DCB.", "A"},
    QueueCase{"three: three fit", 3, "+A+B+C", "CBA.", ""},
    QueueCase{"a cleared answer leaves a hole that the next fills", 2, "+A+B-B+C", "CA.", ""},
    QueueCase{"choosing a queued answer moves it to the front", 3, "+A+B+C+A", "ACB", ""},
    QueueCase{"above sixty counts as sixty", 500, "+A+B+C+D", "DCBA.", ""}));

}  // namespace
