/*
 * Checks the markup a new list starts from. defaultListMarkup takes a vector of 410 texts, of
 * which four (indices 295 to 298) land in the display rules: one as every rule's category and
 * three as the rules' messages in order. The second test checks that a message holding list tags
 * is encoded inside its rule, so it cannot end the displayRules block early.
 */
#include <gtest/gtest.h>

#include "organiser/listMarkup.h"
#include "shared/Mvutils.h"

namespace {

// Only four of the 410 texts are filled. The rest stay empty, and the expected markup shows that
// none of them appear.
std::vector<std::string> ruleTexts() {
    std::vector<std::string> texts(410);
    // Becomes the oCat of all three default rules.
    texts[295] = "All";
    // Texts 296 to 298 become the oText of the first, second and third rules, which compare with
    // <, <= and > against 40, 70 and 70.
    texts[296] = "Keep trying.";
    texts[297] = "Good work.";
    texts[298] = "Excellent!";
    return texts;
}

// Compared byte for byte: the single blank after the creator element, the raw comparison signs in
// oComp, and the element order all count.
TEST(DefaultListMarkup, IsTheNewListTextByteForByte) {
    const std::string expected =
        "<creator>ed1</creator> <version>1</version><bankstatus1>1</bankstatus1><bankstatus2>1</bankstatus2>"
        "<questionFiles> </questionFiles><ResultsSummaryPriority>1</ResultsSummaryPriority>"
        "<PresentInRandomOrder>0</PresentInRandomOrder><isExam>0</isExam><allowMarking>0</allowMarking>"
        "<allowCheating>0</allowCheating><ShowAnswer>0</ShowAnswer><showResults>1</showResults>"
        "<showResultsSummary>1</showResultsSummary><ShowScore>1</ShowScore><ShowPercentage>1</ShowPercentage>"
        "<ShowFeedback>1</ShowFeedback><allowSaving>1</allowSaving><allowPrinting>1</allowPrinting>"
        "<allowFinishedQuestionViewing>1</allowFinishedQuestionViewing><showBackgroundCover>0</showBackgroundCover>"
        "<NumberOfQuestions>0</NumberOfQuestions><creationdate>0</creationdate><TestName>0</TestName>"
        "<ExaminerName>0</ExaminerName><BankPassword>0</BankPassword>"
        "<shouldUserEnterDetails>0</shouldUserEnterDetails><userEntryLabel1>Name</userEntryLabel1>"
        "<userEntryLabel2>Class/Department</userEntryLabel2><userEntryLabel3>User ID</userEntryLabel3>"
        "<mvCategories></mvCategories><UseMinimumAsPercentageBaseline>1</UseMinimumAsPercentageBaseline>"
        "<VerboseResults>1</VerboseResults><displayRules>"
        "<dRule><oEnabled>0</oEnabled><oType>1</oType><oCat>All</oCat><oComp><</oComp><oScore>40</oScore>"
        "<oText>Keep trying.</oText></dRule>"
        "<dRule><oEnabled>0</oEnabled><oType>1</oType><oCat>All</oCat><oComp><=</oComp><oScore>70</oScore>"
        "<oText>Good work.</oText></dRule>"
        "<dRule><oEnabled>0</oEnabled><oType>1</oType><oCat>All</oCat><oComp>></oComp><oScore>70</oScore>"
        "<oText>Excellent!</oText></dRule></displayRules>";
    EXPECT_EQ(defaultListMarkup(ruleTexts()), expected);
}

TEST(DefaultListMarkup, AMessageHoldingMarkupStaysInsideItsRule) {
    std::vector<std::string> texts = ruleTexts();
    // The message contains the closing tag of the block that holds it.
    texts[296] = "Try </displayRules> again";
    const std::string markup = defaultListMarkup(texts);
    const std::string rules = getTag(markup, "displayRules");
    // Decoding the oText value gives back the typed message, so it was stored encoded and not as a
    // raw tag.
    EXPECT_EQ(decodeMarkupValue(getTag(rules, "oText")), "Try </displayRules> again");
    // VerboseResults still reads its default, so the rest of the markup is intact.
    EXPECT_EQ(getTag(markup, "VerboseResults"), "1");
}

}  // namespace
