// The builder's English language file gives every text the set rules and
// the shell show.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <string>

#include "builder/setTexts.h"
#include "builder/shellTexts.h"

namespace {

TEST(BuilderLanguage, TheEnglishFileGivesEveryTextOfTheSetRulesAndTheShell) {
    std::ifstream in(std::string(MV_SOURCE_DIR) + "/data/TLLang/English (UK).txt");
    ASSERT_TRUE(in);
    std::set<int> numbers;
    for (std::string line; std::getline(in, line);)
        if (line.size() > 5 && std::isdigit(static_cast<unsigned char>(line[0])) && line[4] == ' ')
            numbers.insert(std::stoi(line.substr(0, 4)));
    for (int n : setTexts::all) EXPECT_TRUE(numbers.count(n)) << "text " << n;
    for (int n : shellTexts::all) EXPECT_TRUE(numbers.count(n)) << "text " << n;
}

}  // namespace
