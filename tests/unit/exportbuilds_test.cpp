/*
 * The list builders buildBankFromList and buildWebTestFromList run over an ExportWorld of question
 * files, and the tests check what they produce. The bank build takes a callback that is shown the
 * missing files and whose answer decides whether the build goes on. The web build takes a page
 * callback that captures each page's context instead of writing the page. The exam-mode case
 * compares the options a web page receives with the options kept in the bank header.
 */
#include <gtest/gtest.h>

#include "export/bank.h"
#include "export/exportBuilds.h"
#include "exportfixture.h"
#include "shared/progress.h"

namespace {

// The list holds a pre-test file, a question with categories and a path that is never written, so
// the build has exactly one missing file to report.
TEST(ListBuilds, ABankBuildCarriesTheCategoriesAndLeavesEveryQuestionFileAsItWas) {
    ExportWorld w;
    const std::string pre = w.question("pre.mvq", "<t>welcome</t>");
    const std::string q1 = w.question("q1.mvq", "<t>one</t>");
    const std::string gone = w.dir.file("gone.mvq");
    const std::vector<TestReference> refs{
        {pre, true, ""}, {q1, false, "<cat>Algebra</cat><cat>Easy</cat>"}, {gone, false, ""}};
    const std::string before = TestDir::read(q1) + TestDir::read(pre);
    BankBuildRequest request{"<TestName>T</TestName>", w.dir.file("t.mvb"), w.program, "Packing", "Writing"};

    std::string asked;
    BuildOutcome stopped = buildBankFromList(refs, request, nullptr, [&](const std::string& result) {
        asked = result;
        return false;
    });
    // The missing file is reported as "mf" plus its path and a comma-space. Answering false stops
    // the build with a failed result and leaves no bank file on disk.
    EXPECT_EQ(asked, "mf" + gone + ", ");
    EXPECT_TRUE(stopped.stoppedByAuthor);
    EXPECT_FALSE(stopped.result.ok);
    EXPECT_FALSE(std::filesystem::exists(request.bankPath));

    // A second run answers true, so the missing file is passed over. The header then nests the
    // categories under questionFile0 and the pre-test question's text under preTestFileList, and
    // the last progress event is "end".
    RecordingProgress progress;
    const BuildOutcome built = buildBankFromList(refs, request, &progress, [](const std::string&) { return true; });
    ASSERT_TRUE(built.result.ok);
    EXPECT_TRUE(built.packedAny);
    const BankContents bank = readBankHeader(request.bankPath);
    ASSERT_TRUE(bank.ok);
    EXPECT_EQ(getTag(getTag(bank.header, "questionFile0"), "Categories"), "<cat>Algebra</cat><cat>Easy</cat>");
    EXPECT_NE(getTag(getTag(bank.header, "preTestFileList"), "questionFile0").find("welcome"), std::string::npos);
    // The question files must read back byte for byte as before the build.
    EXPECT_EQ(TestDir::read(q1) + TestDir::read(pre), before);
    EXPECT_EQ(progress.events.back(), "end");
}

// One reference more than maxWebReferences is given, and the outcome is flagged as truncated. The
// first two references are pre-test files (i < 2), which fits a question text that stops at
// questionFile27.
TEST(ListBuilds, AWebTestTakesThirtyReferencesAtMost) {
    ExportWorld w;
    w.addStandardFiles();
    std::vector<TestReference> refs;
    for (int i = 0; i < maxWebReferences + 1; ++i)
        refs.push_back({w.question("q" + std::to_string(i) + ".mvq", "<t>" + std::to_string(i) + "</t>"), i < 2, ""});
    WebBuildRequest request;
    request.startPagePath = w.dir.file("My Test.htm");
    request.programFolder = w.program;
    // A fixed seed makes the build's random choices the same on every run.
    std::mt19937 random(3);
    std::string questionText;
    const BuildOutcome outcome = buildWebTestFromList(
        refs, request, nullptr, nullptr,
        [&](const WebPageContext& page) {
            questionText = page.state.questionText;
            return BuildResult::success();
        },
        random);
    ASSERT_TRUE(outcome.result.ok);
    EXPECT_TRUE(outcome.truncated);
    EXPECT_NE(questionText.find("<questionFile27>"), std::string::npos);
    EXPECT_EQ(questionText.find("<questionFile28>"), std::string::npos);
    // For the start page "My Test.htm" the resource folder is MyTestres, named after the page with
    // its blank taken out.
    EXPECT_TRUE(std::filesystem::is_regular_file(w.dir.file("MyTestres/frame.htm")));
}

// Each answer option exam mode greys, and options it leaves alone, all
// ticked: the web test built in exam mode takes the greyed ones as off, the
// bank keeps every tick.
struct OptionRow {
    // The option's tag name as written in the list markup.
    const char* option;
    // True when exam mode makes the web build read the option as 0.
    bool greyedByExam;
};
const OptionRow optionRows[] = {
    {"allowMarking", true},
    {"allowCheating", true},
    {"ShowAnswer", true},
    {"showBackgroundCover", true},
    {"ShowFeedback", true},
    {"allowPrinting", false},
    {"allowFinishedQuestionViewing", false},
    {"PresentInRandomOrder", false},
    {"showResults", false},
};

// Builds list markup holding the test name, the isExam flag and every option set to 1. Any 0 that
// reaches the page must therefore come from exam mode.
std::string everyOptionTicked(bool exam) {
    std::string markup = std::string("<TestName>T</TestName><isExam>") + (exam ? "1" : "0") + "</isExam>";
    for (const OptionRow& row : optionRows) markup += tagElement(row.option, "1");
    return markup;
}

TEST(ListBuilds, AWebTestBuiltInExamModeTakesTheGreyedOptionsAsOffWhileTheBankKeepsThem) {
    ExportWorld w;
    w.addStandardFiles();
    const std::vector<TestReference> refs{{w.question("q.mvq", "<t>one</t>"), false, ""}};
    // Both modes use the same world. Only a greyed row in exam mode should read 0 on the page; the
    // default of -1 shows up an option that was dropped from the markup.
    for (const bool exam : {true, false}) {
        WebBuildRequest request;
        request.startPagePath = w.dir.file(exam ? "exam.htm" : "open.htm");
        request.programFolder = w.program;
        request.listMarkup = everyOptionTicked(exam);
        std::mt19937 random(3);
        std::string taken;
        const BuildOutcome web = buildWebTestFromList(
            refs, request, nullptr, nullptr,
            [&](const WebPageContext& page) {
                taken = page.listMarkup;
                return BuildResult::success();
            },
            random);
        ASSERT_TRUE(web.result.ok);

        BankBuildRequest bankRequest{everyOptionTicked(exam), w.dir.file("t.mvb"), w.program, "Packing", "Writing"};
        // Here the bank build gets no progress sink and no missing-file callback.
        ASSERT_TRUE(buildBankFromList(refs, bankRequest, nullptr, nullptr).result.ok);
        const BankContents bank = readBankHeader(bankRequest.bankPath);
        ASSERT_TRUE(bank.ok);
        for (const OptionRow& row : optionRows) {
            EXPECT_EQ(getTagInt(taken, row.option, -1), exam && row.greyedByExam ? 0 : 1)
                << row.option << (exam ? " in exam mode" : "");
            EXPECT_EQ(getTagInt(bank.header, row.option, -1), 1) << row.option;
        }
    }
}

}  // namespace
