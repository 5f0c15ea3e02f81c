// Every seed of the question loader's fuzz corpus takes the round trip in
// the ordinary build: opened, saved, opened again and saved again, the two
// saves the same bytes. A seed whose name starts with "refused-" is a file
// the loader must turn away; every other seed must open.
#include <gtest/gtest.h>

#include <string>

#include "seeds.h"
#include "../support/EditorFixture.h"
#include "QuestionRoundTrip.h"

namespace {

class QuestionCorpus : public EditorFixture, public testing::WithParamInterface<std::string> {
protected:
    bool startsWithBlankQuestion() const override { return false; }
};

TEST_P(QuestionCorpus, SurvivesTheRoundTrip) {
    const std::string& name = GetParam();
    const std::string seed = TestDir::read(std::string(MV_QUESTION_CORPUS) + "/" + name);
    const QuestionRoundTrip trip = runQuestionRoundTrip(seed, dir.folder());
    EXPECT_EQ(trip.accepted, name.rfind("refused-", 0) != 0);
    EXPECT_EQ(trip.fault, "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, QuestionCorpus, testing::ValuesIn(seedNames(MV_QUESTION_CORPUS)), seedTestName);

}  // namespace
