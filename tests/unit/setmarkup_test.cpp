// The builder's markups: the default question and set, byte for byte; the
// markup a save writes; the details page's values and edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/setMarkup.h"
#include "shared/Mvutils.h"

namespace {

// Every byte of defaultQuestionMarkup is pinned here, including the single blank inside each empty
// element and the spaces that follow some groups, so that any change to the default question fails
// this test.
const std::string goldenQuestion =
    "<qType>2</qType> <qDisabled>0</qDisabled> <Title> </Title>"
    "<Text1> </Text1><Text2> </Text2><Text3> </Text3><Text4> </Text4><Text5> </Text5><Text6> </Text6> "
    "<qEnabled>1</qEnabled> <SelectAnswer> </SelectAnswer>"
    "<tf1>1</tf1> <tf2>1</tf2> <tf3>1</tf3> <tf4>1</tf4> <tf5>1</tf5> <tf6>1</tf6> "
    "<tType1> </tType1><a10> </a10><a11> </a11><a12> </a12><a13> </a13><a14> </a14>"
    "<a15> </a15><a16> </a16><a17> </a17><a18> </a18><a19> </a19> "
    "<tType2> </tType2><a20> </a20><a21> </a21><a22> </a22><a23> </a23><a24> </a24>"
    "<a25> </a25><a26> </a26><a27> </a27><a28> </a28><a29> </a29>"
    "<tType3> </tType3><a30> </a30><a31> </a31><a32> </a32><a33> </a33><a34> </a34>"
    "<a35> </a35><a36> </a36><a37> </a37><a38> </a38><a39> </a39> "
    "<tType4> </tType4><a40> </a40><a41> </a41><a42> </a42><a43> </a43><a44> </a44>"
    "<a45> </a45><a46> </a46><a47> </a47><a48> </a48><a49> </a49>"
    "<tType5> </tType5><a50> </a50><a51> </a51><a52> </a52><a53> </a53><a54> </a54>"
    "<a55> </a55><a56> </a56><a57> </a57><a58> </a58><a59> </a59> "
    "<tType6> </tType6><a60> </a60><a61> </a61><a62> </a62><a63> </a63><a64> </a64>"
    "<a65> </a65><a66> </a66><a67> </a67><a68> </a68><a69> </a69>";

// In the default set, creationdate, TestName and ExaminerName hold "0". setDetails below shows "0"
// as an empty name, and the saves treat it as no name. mvCategories is the only element that is
// truly empty.
const std::string goldenSet =
    "<creator>tl1</creator><version>1</version><bankstatus1>1</bankstatus1><bankstatus2>1</bankstatus2>"
    "<questionFiles> </questionFiles><ResultsSummaryPriority>1</ResultsSummaryPriority>"
    "<GraphicStyle>Default</GraphicStyle><PresentInRandomOrder>0</PresentInRandomOrder><isExam>0</isExam>"
    "<allowMarking>0</allowMarking><allowCheating>0</allowCheating><ShowAnswer>0</ShowAnswer>"
    "<showResults>1</showResults><showResultsSummary>1</showResultsSummary><ShowFeedback>0</ShowFeedback>"
    "<allowSaving>1</allowSaving><allowPrinting>1</allowPrinting>"
    "<allowFinishedQuestionViewing>1</allowFinishedQuestionViewing>"
    "<showBackgroundCover>0</showBackgroundCover><creationdate>0</creationdate><TestName>0</TestName>"
    "<ExaminerName>0</ExaminerName><shouldUserEnterDetails>0</shouldUserEnterDetails>"
    "<userEntryLabel1>Name</userEntryLabel1><userEntryLabel2>Class/Department</userEntryLabel2>"
    "<userEntryLabel3>User ID</userEntryLabel3><mvCategories></mvCategories>"
    "<UseMinimumAsPercentageBaseline>1</UseMinimumAsPercentageBaseline><VerboseResults>1</VerboseResults>";

// These are the same fields as the fixture's fixedSaveTime, so the dates expected here match what
// the set commands write in the other tests.
const BuildTime saveTime{2024, 3, 5, 14, 30, 7, 2};

TEST(DefaultMarkups, AreByteForByteTheBuildersTextsZeroAndOne) {
    // The length is checked apart from the text, which gives a short failure message when the long
    // comparison on the next line also fails.
    EXPECT_EQ(defaultQuestionMarkup().size(), 1117u);
    EXPECT_EQ(defaultQuestionMarkup(), goldenQuestion);
    EXPECT_EQ(defaultSetMarkup().size(), 1027u);
    EXPECT_EQ(defaultSetMarkup(), goldenSet);
}

TEST(SavedSetMarkup, PutsTheDatesQuestionsAndNameFirstInThatOrder) {
    // The empty third entry is not written. Only q0 and q1 appear, as question0 and question1.
    const std::vector<std::string> row{"q0", "q1", ""};
    const std::string saved = savedSetMarkup(goldenSet, row, "/sets/Quiz One.mvs", saveTime, DateNames{});
    // The save writes four elements anew in front of the old markup, each followed by a space: the
    // display date, creationdate, questionFiles and TestName. The old markup follows them,
    // starting at creator. The test name is the file name without its folder and .mvs extension.
    const std::string head = "<creationDisplayDate>2:30 pm, Tuesday 5 March, 2024</creationDisplayDate> "
                             "<creationdate>20240305143007</creationdate> "
                             "<questionFiles><question0>q0</question0><question1>q1</question1></questionFiles> "
                             "<TestName>Quiz One</TestName> <creator>tl1</creator>";
    // Only the head is compared, so what the save leaves after creator is checked by the other
    // tests.
    EXPECT_EQ(saved.substr(0, head.size()), head);
    // A set with a name keeps it, whatever its file is called.
    const std::string named = setTag(goldenSet, "TestName", "Maths");
    EXPECT_EQ(getTag(savedSetMarkup(named, row, "/sets/Other.mvs", saveTime, DateNames{}), "TestName"), "Maths");
}

TEST(SavedSetMarkup, SavingTheSavedMarkupAgainChangesNothing) {
    const std::vector<std::string> row{"q0", "q1"};
    const std::string once = savedSetMarkup(goldenSet, row, "/sets/Quiz.mvs", saveTime, DateNames{});
    // The elements written anew replace the earlier ones rather than piling up. With the same time
    // and questions, a second save therefore returns the identical string.
    EXPECT_EQ(savedSetMarkup(once, row, "/sets/Quiz.mvs", saveTime, DateNames{}), once);
}

// In a damaged set, the element a save writes anew can hold another one
// the save writes: each is written all the same, and the next save of the
// saved markup changes nothing.
TEST(SavedSetMarkup, AnElementThatHoldsAnotherTheSaveWritesLeavesBothWritten) {
    const std::vector<std::string> row{"q0", "q1"};
    // In both markups creationdate sits inside creationDisplayDate. The second markup also nests
    // questionFiles and a version 2 there, with a version 1 outside.
    const char* const markups[] = {
        "<creationDisplayDate>x<creationdate>20240305143007</creationdate></creationDisplayDate><TestName>T</TestName>",
        "<creationDisplayDate>x<creationdate>20240305143007</creationdate> <questionFiles><question0>q0</question0>"
        "<question1>q1</question1></questionFiles> <version>2</version></creationDisplayDate><version>1</version>",
    };
    for (const char* markup : markups) {
        SCOPED_TRACE(markup);
        const std::string once = savedSetMarkup(markup, row, "/sets/Quiz.mvs", saveTime, DateNames{});
        // Whatever the nesting, each element the save writes reads back with its new content.
        EXPECT_EQ(getTag(once, "creationdate"), "20240305143007");
        EXPECT_EQ(getTag(once, "creationDisplayDate"), "2:30 pm, Tuesday 5 March, 2024");
        EXPECT_EQ(getTag(once, "questionFiles"), "<question0>q0</question0><question1>q1</question1>");
        // Saving again must still give the same string, or repeated saves of this set would keep
        // changing the file.
        EXPECT_EQ(savedSetMarkup(once, row, "/sets/Quiz.mvs", saveTime, DateNames{}), once);
    }
}

TEST(SavedSetMarkup, AFileNameThatLooksLikeMarkupNamesTheTestAsItIs) {
    // The file name carries an opening ExaminerName tag.
    const std::string saved =
        savedSetMarkup(goldenSet, std::vector<std::string>{"q0"}, "/sets/<ExaminerName>Quiz.mvs", saveTime, DateNames{});
    // getTagText undoes the escaping, so it gives the name exactly as the file spelled it.
    EXPECT_EQ(getTagText(saved, "TestName"), "<ExaminerName>Quiz");
    // The stray tag in the name leaves the set's own ExaminerName alone: it still reads "0".
    EXPECT_EQ(getTag(saved, "ExaminerName"), "0");
}

TEST(SetDetails, ANewSetShowsNoNamesPrintingAndReviewingAndTheDefaultStyle) {
    // setDetails reads the default "0" of both names as empty.
    const SetDetails d = setDetails(goldenSet);
    EXPECT_EQ(d.testName, "");
    EXPECT_EQ(d.examinerName, "");
    EXPECT_FALSE(d.allowCheating);
    EXPECT_TRUE(d.allowPrinting);
    EXPECT_TRUE(d.allowFinishedQuestionViewing);
    EXPECT_EQ(d.graphicStyle, "Default");
    const std::vector<std::string> styles{"Blue", "Default"};
    // styleItem gives the position in the style list of the text stored in GraphicStyle. Here
    // "Default" is item 1.
    EXPECT_EQ(styleItem(styles, goldenSet), 1);
    // A stored style that is not in the list, here one differing only in case, gives item 0.
    EXPECT_EQ(styleItem(styles, setTag(goldenSet, "GraphicStyle", "default")), 0);
}

TEST(SetDetails, ACheckBoxIsTickedOnlyByOne) {
    // Any stored value other than exactly "1" leaves the box unticked. That includes a blank and
    // an empty element.
    for (const char* stored : {"2", "yes", " ", ""}) {
        const std::string markup = setTag(goldenSet, "allowCheating", stored);
        EXPECT_FALSE(setDetails(markup).allowCheating) << stored;
    }
    // A missing element also reads as unticked.
    EXPECT_FALSE(setDetails(removeTag(goldenSet, "allowCheating")).allowCheating);
    EXPECT_TRUE(setDetails(setTag(goldenSet, "allowCheating", "1")).allowCheating);
}

TEST(DetailsEdit, StoresWhatEachControlHolds) {
    struct Case {
        const char* control;
        const char* value;
        const char* tag;
        const char* stored;  // as it stands in the markup
    };
    // The first case shows the name cleanup: quotes and carets are dropped, runs of spaces close
    // up, and both ends are trimmed. So "  Maths \"one\"  ^test  " becomes "Maths one test". In
    // ExaminerName each '<' is stored as &lt;, while '>' stays as it is.
    const Case cases[] = {
        {"TestName", "  Maths \"one\"  ^test  ", "TestName", "Maths one test"},
        {"TestName", "", "TestName", ""},
        {"ExaminerName", "<TestName>X</TestName>", "ExaminerName", "&lt;TestName>X&lt;/TestName>"},
        {"allowCheating", "1", "allowCheating", "1"},
        {"allowPrinting", "0", "allowPrinting", "0"},
        {"allowFinishedQuestionViewing", "0", "allowFinishedQuestionViewing", "0"},
        {"GraphicStyle", "Blue", "GraphicStyle", "Blue"},
    };
    for (const Case& c : cases) {
        // detailsEdit returns the whole edited markup, or nothing for a control it does not
        // handle.
        const std::optional<std::string> edited = detailsEdit(goldenSet, c.control, c.value);
        ASSERT_TRUE(edited) << c.control;
        EXPECT_EQ(getTag(*edited, c.tag), c.stored) << c.control << " " << c.value;
    }
    // version is no control of the details page, so the edit is refused.
    EXPECT_FALSE(detailsEdit(goldenSet, "version", "2"));
    // What an author types into a name never renames the set.
    const std::string edited = *detailsEdit(goldenSet, "ExaminerName", "<TestName>X</TestName>");
    // The escaped tags in the examiner's name open no second TestName. The set's own TestName
    // still reads "0".
    EXPECT_EQ(getTag(edited, "TestName"), "0");
    // Read back through setDetails, the examiner's name is the typed text again.
    EXPECT_EQ(setDetails(edited).examinerName, "<TestName>X</TestName>");
}

}  // namespace
