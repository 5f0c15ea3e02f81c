// Every seed of the set file's fuzz corpus takes the round trip through the
// builder's own Open and Save: opened, saved, opened again and saved again,
// the two saves the same bytes and nothing the first opening read lost. A
// seed whose name starts with "refused-" is a file the builder must turn
// away; every other seed must open.
#include <gtest/gtest.h>

#include <string>

#include "../unit/testdir.h"
#include "SetRoundTrip.h"
#include "seeds.h"

namespace {

class SetCorpus : public testing::TestWithParam<std::string> {
protected:
    TestDir dir;
};

TEST_P(SetCorpus, SurvivesTheRoundTrip) {
    const std::string& name = GetParam();
    const std::string seed = TestDir::read(std::string(MV_SET_CORPUS) + "/" + name);
    const SetRoundTrip trip = runSetRoundTrip(seed, dir.folder());
    EXPECT_EQ(trip.accepted, name.rfind("refused-", 0) != 0);
    EXPECT_EQ(trip.fault, "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, SetCorpus, testing::ValuesIn(seedNames(MV_SET_CORPUS)), seedTestName);

}  // namespace
