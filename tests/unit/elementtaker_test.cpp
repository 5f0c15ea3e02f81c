// Taking elements one after another gives, at every step, exactly what
// getTag and removeTag give over the whole text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "shared/Mvutils.h"
#include "shared/elementTaker.h"

namespace {

// True when getTag finds the element: its opening tag, and the text's first
// closing tag after it.
bool plainHolds(const std::string& text, const std::string& name) {
    const size_t p = text.find("<" + name + ">");
    const size_t q = text.find("</" + name + ">");
    return p != std::string::npos && q != std::string::npos && q >= p + name.size() + 2;
}

// Every step of the plain way against the taker, value and text alike.
void expectSameSteps(const std::string& text, const std::string& name, int steps) {
    std::string plain = text;
    ElementTaker taker(text, name);
    for (int i = 0; i < steps; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        ASSERT_EQ(taker.holdsElement(), plainHolds(plain, name));
        const std::string value = getTag(plain, name);
        plain = removeTag(plain, name);
        ASSERT_EQ(taker.take(), value);
        ASSERT_EQ(taker.rest(), plain);
    }
}

}  // namespace

TEST(ElementTaker, TakesTheBlocksOfAQuestionAndLeavesTheRest) {
    const std::string question =
        "<mvQuestion><qSettings><xSnap>30</xSnap></qSettings>\r\n<mvShape><ShapeLeft>1</ShapeLeft></mvShape>\r\n"
        "<mvText><textLeft>5</textLeft></mvText>\r\n<mvShape><ShapeLeft>2</ShapeLeft></mvShape>\r\n </mvQuestion>";
    ElementTaker taker(question, "mvShape");
    EXPECT_EQ(taker.take(), "<ShapeLeft>1</ShapeLeft>");
    EXPECT_EQ(taker.take(), "<ShapeLeft>2</ShapeLeft>");
    EXPECT_EQ(taker.take(), "");
    EXPECT_EQ(taker.rest(), "<mvQuestion><qSettings><xSnap>30</xSnap></qSettings><mvText><textLeft>5</textLeft>"
                            "</mvText></mvQuestion>");
    expectSameSteps(question, "mvShape", 4);
    expectSameSteps(question, "mvText", 3);
}

TEST(ElementTaker, HandMadeTextsGiveWhatThePlainWayGives) {
    // Tags cut in two, closing tags before opening ones, tags that meet when
    // the text between them goes, blanks and line ends everywhere.
    const std::vector<std::string> pieces = {"<a>", "</a>", "<a", "a>", "</", "<", ">", " ", "\r\n", "x",
                                             "<ab>", "</ab>", "\t", "/a>", "<a><a>", "</a></a>"};
    std::mt19937 random(20261214);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int length = static_cast<int>(random() % 14);
        for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
        SCOPED_TRACE(text);
        expectSameSteps(text, "a", 6);
        if (HasFatalFailure()) return;
    }
}

TEST(ElementTaker, LongRunsOfOtherElementsBetweenTheTakenOnes) {
    // The part kept before each element grows as the elements of other
    // names between them pile up, with and without blanks where they meet.
    const std::vector<std::string> pieces = {"<a>x</a>", "<b>y</b>", "<b><a>z</a></b>", " ", "\r\n", "</a>",
                                             "<a>", "q"};
    std::mt19937 random(20261215);
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        const int length = 10 + static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) text += pieces[random() % (n % 2 ? 5 : pieces.size())];
        SCOPED_TRACE(text);
        expectSameSteps(text, "a", 40);
        if (HasFatalFailure()) return;
    }
}
