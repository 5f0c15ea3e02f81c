// Every seed of the list file's fuzz corpus takes the round trip in the list
// inspector: opened, saved, opened again and saved again, the two saves the
// same bytes and nothing the first save kept lost. A seed whose name starts
// with "refused-" is a file the inspector must turn away; every other seed
// must open.
#include <gtest/gtest.h>

#include <string>

#include "seeds.h"
#include "../support/OrganiserFixture.h"
#include "ListRoundTrip.h"
#include "organiser/listInspectorSetup.h"

namespace {

class ListCorpus : public OrganiserFixture, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        OrganiserFixture::SetUp();
        installListInspector(editor);
    }
};

TEST_P(ListCorpus, SurvivesTheRoundTrip) {
    const std::string& name = GetParam();
    const std::string seed = TestDir::read(std::string(MV_LIST_CORPUS) + "/" + name);
    const ListRoundTrip trip = runListRoundTrip(seed, dir.folder());
    EXPECT_EQ(trip.accepted, name.rfind("refused-", 0) != 0);
    EXPECT_EQ(trip.fault, "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, ListCorpus, testing::ValuesIn(seedNames(MV_LIST_CORPUS)), seedTestName);

}  // namespace
