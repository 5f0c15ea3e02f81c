#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "export/script/controlScript.h"
#include "export/scriptIdentifiers.h"

namespace {

// Hands out a fixed sequence of numbers, then repeats its last one.
RandomDraw sequence(std::vector<std::uint32_t> values) {
    auto index = std::make_shared<size_t>(0);
    return [values, index]() {
        const std::uint32_t value = values[std::min(*index, values.size() - 1)];
        ++*index;
        return value;
    };
}

TEST(ScriptNames, TableHasTheSlotsInOrder) {
    const auto& plain = scriptIdentifiers();
    ASSERT_GE(plain.size(), 73u);
    EXPECT_EQ(plain[0], "qDetailsG");
    EXPECT_EQ(plain[10], "qshowAllfbs");
    EXPECT_EQ(plain[11], "questionNum");
    EXPECT_EQ(plain[37], "markAnswer");
    EXPECT_EQ(plain[38], "");
    EXPECT_EQ(plain[39], "showAnswer");
    EXPECT_EQ(plain[45], "moveDrag");
    EXPECT_EQ(plain[46], "qElements");
    EXPECT_EQ(plain[72], "highestAnswer");
}

TEST(ScriptNames, CandidatesInsideEarlierNamesAreWasted) {
    // 123 is taken; "c12" and "c1" lie inside "c123" and are wasted; 1123
    // modulo 1000 is 123 again; 5 is new; "c23" is not inside "c123c5".
    const auto names = ScriptNames::draw(sequence({123, 12, 1, 1123, 5, 23, 7}));
    EXPECT_EQ(names("qDetailsG"), "c123");
    EXPECT_EQ(names("qOptionsG"), "c5");
    EXPECT_EQ(names("qElementsListG"), "c23");
    EXPECT_EQ(names("qTypesListG"), "c7");
    // The draws run out on the repeated 7: every slot after keeps its plain name.
    EXPECT_EQ(names("qMarksListG"), "qMarksListG");
    EXPECT_EQ(names("highestAnswer"), "highestAnswer");
    EXPECT_EQ(names("notInTheTable"), "notInTheTable");
}

TEST(ScriptNames, AGoodSourceNamesEverySlotUniquely) {
    std::mt19937 engine(42);
    const auto names = ScriptNames::draw([&] { return engine(); });
    std::set<std::string> seen;
    for (const auto& n : names.given()) {
        EXPECT_EQ(n[0], 'c') << n;
        EXPECT_TRUE(seen.insert(n).second) << n;
    }
}

TEST(RenameIdentifiers, WholeTokensOnlyInOnePass) {
    auto names = ScriptNames::draw(sequence({1, 1, 1}));  // only the first slot is renamed
    EXPECT_EQ(names("qDetailsG"), "c1");
    // Plain names that begin with another plain name, and a name that
    // begins with a given one, stay whole.
    std::mt19937 engine(7);
    names = ScriptNames::draw([&] { return engine(); });
    const std::string qMax = names("qMax"), qMaxSel = names("qMaxSelectionsG"), qNum = names("questionNum"),
                      correct = names("correct"), correctAnswer = names("correctAnswer");
    EXPECT_EQ(renameIdentifiers("qMax = qMaxSelectionsG[questionNum]; qMaxx = 1;", names),
              qMax + " = " + qMaxSel + "[" + qNum + "]; qMaxx = 1;");
    EXPECT_EQ(renameIdentifiers("if (correct) correctAnswer++; incorrect = parent.control.correct;", names),
              "if (" + correct + ") " + correctAnswer + "++; incorrect = parent.control." + correct + ";");
    // A given name never gets renamed again, even when it looks like a plain one.
    const std::string once = renameIdentifiers("questionNum", names);
    EXPECT_EQ(renameIdentifiers(once, names), once);
}

TEST(RenameIdentifiers, GivenNamesThatArePrefixesOfEachOther) {
    // "c12" and "c123" may both be given (the second is not inside the first).
    auto names = ScriptNames::draw(sequence({12, 123, 4}));
    ASSERT_EQ(names("qDetailsG"), "c12");
    ASSERT_EQ(names("qOptionsG"), "c123");
    EXPECT_EQ(renameIdentifiers("qDetailsG,qOptionsG;$qDetailsG _qOptionsG", names), "c12,c123;$qDetailsG _qOptionsG");
}

}  // namespace
