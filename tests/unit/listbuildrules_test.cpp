// The list builds' rules without widgets: suggested names, the test's name,
// the two creation dates, the references a build takes and the question
// windows that hold unsaved changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "organiser/listBuildRules.h"
#include "organiser/listReferences.h"
#include "shared/Mvutils.h"

namespace {

const DateNames english{{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
                        {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                         "October", "November", "December"}};

TEST(ListBuildNames, SuggestionsComeFromTheListFileName) {
    struct Case {
        const char* list;
        const char* web;
        const char* bank;
    };
    for (const Case& c : {Case{"/t/Quiz One.mvl", "QuizOne", "Quiz One"}, Case{"Quiz One.mvl", "QuizOne", "Quiz One"},
                          Case{"/a b/ A  B .mvl", "AB", " A  B "}, Case{"C:\\lists\\Test 2.mvl", "Test2", "Test 2"}}) {
        EXPECT_EQ(suggestedWebTestName(c.list), c.web) << c.list;
        EXPECT_EQ(suggestedBankName(c.list), c.bank) << c.list;
    }
}

TEST(ListBuildNames, OutputExtensionReplacesTheChosenOne) {
    EXPECT_EQ(withExtension("/t/QuizOne", ".htm"), "/t/QuizOne.htm");
    EXPECT_EQ(withExtension("/t/QuizOne.html", ".htm"), "/t/QuizOne.htm");
    EXPECT_EQ(withExtension("/t/Quiz One.mvb", ".tmp"), "/t/Quiz One.tmp");
    // A dot in a folder name is not an extension.
    EXPECT_EQ(withExtension("/t.d/Quiz", ".mvb"), "/t.d/Quiz.mvb");
}

TEST(ListBuildNames, TestNameIsTheListsOrItsFileName) {
    EXPECT_EQ(listTestName("<TestName>Maths</TestName>", "/t/Quiz One.mvl"), "Maths");
    EXPECT_EQ(listTestName("<TestName>0</TestName>", "/t/Quiz One.mvl"), "Quiz One.mvl");
    // Stored inert, shown as typed.
    EXPECT_EQ(listTestName("<TestName>" + encodeMarkupValue("Tom's <b>") + "</TestName>", "/t/q.mvl"), "Tom's <b>");
}

TEST(ListBuildDates, BothFormsOfOneMoment) {
    struct Case {
        BuildTime time;
        const char* stamp;
        const char* display;
    };
    for (const Case& c : {
             Case{{2024, 3, 5, 14, 30, 7, 2}, "20240305143007", "2:30 pm, Tuesday 5 March, 2024"},
             Case{{2026, 12, 31, 0, 5, 59, 4}, "20261231000559", "12:05 am, Thursday 31 December, 2026"},
             Case{{2025, 1, 9, 12, 0, 0, 4}, "20250109120000", "12:00 pm, Thursday 9 January, 2025"},
             Case{{2025, 7, 20, 9, 8, 1, 0}, "20250720090801", "9:08 am, Sunday 20 July, 2025"},
         }) {
        EXPECT_EQ(creationDateStamp(c.time), c.stamp);
        EXPECT_EQ(creationDisplayDate(c.time, english), c.display);
    }
}

std::string ref(const std::string& path, bool preTest, const std::vector<std::string>& categories = {}) {
    std::string r = setReferenceCategories(newReference(path), categories);
    return preTest ? setTag(r, "mvFilePreTest", "1") : r;
}

TEST(ListBuildReferences, WalkStopsAtTheFirstEmptyReference) {
    const std::vector<std::string> refs{ref("/q/intro.mvq", true), ref("/q/a b.mvq", false, {"Maths", "x<y"}),
                                        ref("", false), ref("/q/c.mvq", false)};
    const std::vector<TestReference> walked = buildReferences(refs);
    ASSERT_EQ(walked.size(), 2u);
    EXPECT_EQ(walked[0].questionPath, "/q/intro.mvq");
    EXPECT_TRUE(walked[0].preTest);
    EXPECT_EQ(walked[0].categories, "");
    EXPECT_EQ(walked[1].questionPath, "/q/a b.mvq");
    EXPECT_FALSE(walked[1].preTest);
    EXPECT_EQ(walked[1].categories, "<cat>Maths</cat><cat>" + encodeMarkupValue("x<y") + "</cat>");
}

TEST(ListBuildUnsaved, ModifiedWindowsOfTheListsQuestions) {
    const std::vector<TestReference> refs{{"/q/a.mvq", false, ""}, {"/q/b.mvq", true, ""}, {"/q/a.mvq", false, ""}};
    const std::vector<QuestionWindowState> windows{
        {"/q/a.mvq", true}, {"/q/b.mvq", false}, {"/q/other.mvq", true}, {"/q/a.mvq", true}, {"/q/b.mvq", true}};
    // Both windows of a.mvq (last first), once each although a.mvq is listed twice.
    const std::vector<int> noted = unsavedQuestionWindows(refs, windows);
    EXPECT_EQ(noted, (std::vector<int>{3, 0, 4}));
    EXPECT_EQ(unsavedWindowNames(windows, noted), "\r\na\r\na\r\nb");
    EXPECT_TRUE(unsavedQuestionWindows(refs, {{"/q/a.mvq", false}, {"/q/c.mvq", true}}).empty());
}

// The missing questions come first, each followed by ", " as gathering
// writes them; the warning lists them with no separator after the last,
// whatever follows (missing media files on lines of their own, or nothing).
TEST(ListBuildNames, MissingFilesWarningEndsNoListWithASeparator) {
    struct Case {
        const char* result;
        const char* shown;
    };
    const Case cases[] = {
        {"mf/q/q2select.mvq, ", "/q/q2select.mvq"},
        {"mf/q/a.mvq, /q/b, c.mvq, ", "/q/a.mvq, /q/b, c.mvq"},
        {"mf/q/a.mvq, \r\n/q/pic.jpg\r\n/q/snd.wav", "/q/a.mvq\r\n/q/pic.jpg\r\n/q/snd.wav"},
        {"mf\r\n/q/pic, 2.jpg, ", "\r\n/q/pic, 2.jpg, "},  // media files only: the names as they are
        {"mf\r\n/q/pic.jpg", "\r\n/q/pic.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(missingFilesWarning("Missing:", c.result), std::string("Missing:\r\n\r\n") + c.shown) << c.result;
}

TEST(ListBuildPlayer, HandOffNamesTheBank) {
    EXPECT_EQ(playerHandOffText("/home/t/Quiz One.mvb"), "<f>/home/t/Quiz One.mvb</f>");
}

}  // namespace
