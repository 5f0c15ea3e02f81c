/*
 * Builds the markup a new question list starts from, and looks interface texts up by number.
 * defaultListMarkup joins a fixed run of option elements with a displayRules block of three
 * disabled results rules, each made by disabledRule. The category and message of each rule pass
 * through encodeMarkupValue, while the comparison and score come as fixed text. Because textOf
 * gives "" for any number outside the table, a short text table yields rules with empty categories
 * and messages rather than failing.
 */
#include "organiser/listMarkup.h"

#include "shared/Mvutils.h"

// A negative number or one at or past the end gives "": with a table of 296 texts, number 296 is
// refused and 295 is the last served.
std::string textOf(const std::vector<std::string>& texts, int number) {
    if (number < 0 || static_cast<size_t>(number) >= texts.size()) return {};
    return texts[static_cast<size_t>(number)];
}

namespace {

// `middle` goes in unencoded between the encoded category and oText, so it must carry the closing
// </oCat> and the oComp and oScore elements itself.
std::string disabledRule(const std::string& category, const char* middle, const std::string& message) {
    return "<dRule><oEnabled>0</oEnabled><oType>1</oType><oCat>" + encodeMarkupValue(category) + middle + "<oText>" +
           encodeMarkupValue(message) + "</oText></dRule>";
}

}  // namespace

std::string defaultListMarkup(const std::vector<std::string>& texts) {
    // All three rules apply to this one category text.
    const std::string category = textOf(texts, 295);
    return "<creator>ed1</creator> <version>1</version>"
           "<bankstatus1>1</bankstatus1><bankstatus2>1</bankstatus2>"
           "<questionFiles> </questionFiles>"
           "<ResultsSummaryPriority>1</ResultsSummaryPriority>"
           "<PresentInRandomOrder>0</PresentInRandomOrder><isExam>0</isExam>"
           "<allowMarking>0</allowMarking><allowCheating>0</allowCheating><ShowAnswer>0</ShowAnswer>"
           "<showResults>1</showResults><showResultsSummary>1</showResultsSummary>"
           "<ShowScore>1</ShowScore><ShowPercentage>1</ShowPercentage><ShowFeedback>1</ShowFeedback>"
           "<allowSaving>1</allowSaving><allowPrinting>1</allowPrinting>"
           "<allowFinishedQuestionViewing>1</allowFinishedQuestionViewing>"
           "<showBackgroundCover>0</showBackgroundCover>"
           "<NumberOfQuestions>0</NumberOfQuestions><creationdate>0</creationdate>"
           "<TestName>0</TestName><ExaminerName>0</ExaminerName><BankPassword>0</BankPassword>"
           "<shouldUserEnterDetails>0</shouldUserEnterDetails>"
           "<userEntryLabel1>Name</userEntryLabel1><userEntryLabel2>Class/Department</userEntryLabel2>"
           "<userEntryLabel3>User ID</userEntryLabel3>"
           "<mvCategories></mvCategories>"
           "<UseMinimumAsPercentageBaseline>1</UseMinimumAsPercentageBaseline>"
           "<VerboseResults>1</VerboseResults>"
           "<displayRules>" +
           disabledRule(category, "</oCat><oComp><</oComp><oScore>40</oScore>", textOf(texts, 296)) +
           disabledRule(category, "</oCat><oComp><=</oComp><oScore>70</oScore>", textOf(texts, 297)) +
           disabledRule(category, "</oCat><oComp>></oComp><oScore>70</oScore>", textOf(texts, 298)) +
           "</displayRules>";
}
