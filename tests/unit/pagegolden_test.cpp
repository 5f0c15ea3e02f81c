// Whole pages of small web tests against their expected files, byte for
// byte. Each folder under export_golden holds input/ (the list markup, the
// test name, p<n>.txt and q<n>.txt question markup) and expected/ (every
// file the page writer writes). MV_UPDATE_GOLDEN=1 rewrites expected/ from
// the writer's output, for review before it is committed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "pagefixture.h"

namespace {

namespace fs = std::filesystem;
using namespace pagefixture;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> numberedInputs(const fs::path& folder, char prefix) {
    std::vector<std::string> questions;
    for (int n = 0;; ++n) {
        const fs::path file = folder / (std::string(1, prefix) + std::to_string(n) + ".txt");
        if (!fs::exists(file)) break;
        questions.push_back(readBytes(file));
    }
    return questions;
}

// "" when the two texts are the same; else the first line (ended by a
// carriage return) where they part, as written and as expected.
std::string firstDifference(const std::string& written, const std::string& expected) {
    if (written == expected) return "";
    size_t start = 0;
    while (start < written.size() && start < expected.size()) {
        const size_t end = std::min(written.find('\r', start), written.size());
        if (written.compare(start, end - start + 1, expected, start, end - start + 1) != 0) break;
        start = end + 1;
    }
    auto lineAt = [start](const std::string& text) {
        return start >= text.size() ? std::string("(end)") : text.substr(start, text.find('\r', start) - start);
    };
    return "written: " + lineAt(written) + "\nexpected: " + lineAt(expected);
}

class PageGolden : public testing::TestWithParam<std::string> {};

TEST_P(PageGolden, WritesTheExpectedFiles) {
    const fs::path folder = fs::path(MV_GOLDEN_DIR) / GetParam();
    const fs::path input = folder / "input", expected = folder / "expected";
    WebTestSource s = source(numberedInputs(input, 'q'), readBytes(input / "list.txt"), numberedInputs(input, 'p'));
    s.testName = readBytes(input / "name.txt");
    const auto built = build(s, 1);
    ASSERT_TRUE(built.output.result.ok);

    if (std::getenv("MV_UPDATE_GOLDEN")) {
        fs::remove_all(expected);
        fs::create_directories(expected);
        for (const auto& file : built.output.files) std::ofstream(expected / file.name, std::ios::binary) << file.bytes;
    }
    std::set<std::string> expectedNames;
    for (const auto& entry : fs::directory_iterator(expected)) expectedNames.insert(entry.path().filename().string());
    std::set<std::string> writtenNames;
    for (const auto& file : built.output.files) writtenNames.insert(file.name);
    EXPECT_EQ(writtenNames, expectedNames);
    for (const auto& file : built.output.files)
        EXPECT_EQ(firstDifference(file.bytes, readBytes(expected / file.name)), "") << GetParam() << "/" << file.name;
}

std::vector<std::string> goldenCases() {
    std::vector<std::string> cases;
    for (const auto& entry : fs::directory_iterator(MV_GOLDEN_DIR))
        if (entry.is_directory()) cases.push_back(entry.path().filename().string());
    std::sort(cases.begin(), cases.end());
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, PageGolden, testing::ValuesIn(goldenCases()));

}  // namespace
