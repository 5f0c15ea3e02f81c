// Every seed of the question loader's fuzz corpus takes the round trip in
// the ordinary build: opened, saved, opened again and saved again, the two
// saves the same bytes. A seed whose name starts with "refused-" is a file
// the loader must turn away; every other seed must open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/EditorFixture.h"
#include "QuestionRoundTrip.h"

namespace {

std::vector<std::string> seedNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(MV_QUESTION_CORPUS))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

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

std::string testName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(0, info.param.rfind('.'));
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Seeds, QuestionCorpus, testing::ValuesIn(seedNames()), testName);

}  // namespace
