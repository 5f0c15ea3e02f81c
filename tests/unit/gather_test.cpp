/*
 * Drives collectTestFiles through a GatherRequest and checks what it leaves in ExportState: the
 * numbered questionFile blocks in questionText and preTestText, the foundFiles and missingFiles
 * tables, and the report string it returns. The report string works as a status: "0" when
 * everything was found, "mf" followed by missing paths, or "vf" followed by a question too new to
 * take. Most tests build the request from question files through gatherFiles. Others fill it by
 * hand to pass markup, a base folder or categories. The last test calls ExportState::addExportFile
 * directly.
 */
#include <gtest/gtest.h>

#include "export/gather.h"
#include "exportfixture.h"
#include "shared/progress.h"

namespace {

// Turns both path lists into request lists with ExportWorld::fileList and sets the program folder.
// It passes no progress sink and returns the report string unchanged. With no preTest argument the
// pre-test list is empty.
std::string gatherFiles(ExportWorld& w, ExportState& state, std::initializer_list<std::string> questions,
                        std::initializer_list<std::string> preTest = {}) {
    GatherRequest request;
    request.questionList = ExportWorld::fileList(questions);
    request.preTestList = ExportWorld::fileList(preTest);
    request.programFolder = w.program;
    return collectTestFiles(state, request, nullptr);
}

// q2 is never written, so it sits between two real questions in the list.
TEST(Gather, AMissingQuestionIsReportedAndTheOthersAreNumberedInOrder) {
    ExportWorld w;
    const std::string q1 = w.question("q1.mvq", "<t>one</t>");
    const std::string q3 = w.question("q3.mvq", "<t>three</t>");
    const std::string gone = w.dir.file("q2.mvq");
    ExportState state;
    RecordingProgress progress;
    GatherRequest request;
    request.questionList = ExportWorld::fileList({q1, gone, q3});
    request.programFolder = w.program;
    // A missing question is reported as "mf", then its path and ", ". The others are still
    // gathered.
    EXPECT_EQ(collectTestFiles(state, request, &progress), "mf" + gone + ", ");
    const std::string& text = state.questionText;
    // Numbering follows the questions actually taken, not their places in the list, so q3 becomes
    // questionFile1 and no questionFile2 exists.
    EXPECT_EQ(text.find("<questionFile0><exeBase>"), 0u) << text;
    EXPECT_NE(getTag(text, "questionFile0").find("<t>one</t>"), std::string::npos);
    EXPECT_NE(getTag(text, "questionFile1").find("<t>three</t>"), std::string::npos);
    EXPECT_EQ(text.find("questionFile2"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_TRUE(state.preTestText.empty());
    // The standard tick and cross take the first two places, once each.
    ASSERT_EQ(state.foundFiles.size(), 2u);
    EXPECT_EQ(state.foundFiles[0], w.program + "Buttons/tick.gif");
    EXPECT_EQ(state.foundFiles[1], w.program + "Buttons/cross.gif");
    // Each found file starts with an offset of -1, since nothing has been written yet.
    EXPECT_EQ(state.startOffset, (std::vector<std::int64_t>{-1, -1}));
    // One step per question taken.
    EXPECT_EQ(progress.stepsDone(), 2);
}

// The third argument to w.question makes the file newer than the exporter accepts. It is skipped,
// and its path is returned after "vf" and ends with CRLF.
TEST(Gather, ANewerQuestionIsLeftOutAndReportedUnlessSomethingIsMissing) {
    ExportWorld w;
    const std::string q1 = w.question("q1.mvq", "<t>one</t>");
    const std::string newer = w.question("new.mvq", "<t>two</t>", 2);
    ExportState state;
    EXPECT_EQ(gatherFiles(w, state, {newer, q1}), "vf" + newer + "\r\n");
    EXPECT_NE(getTag(state.questionText, "questionFile0").find("<t>one</t>"), std::string::npos);
    EXPECT_EQ(state.questionText.find("questionFile1"), std::string::npos);

    // The same state is reused. Once a question is missing, the "mf" report takes over and the
    // newer file goes unmentioned.
    const std::string gone = w.dir.file("gone.mvq");
    EXPECT_EQ(gatherFiles(w, state, {newer, gone}), "mf" + gone + ", ");
}

// The sun picture is used in both questions, and q2 also links a picture that does not exist.
TEST(Gather, APictureUsedTwiceIsRecordedOnceAndAMissingOneIsListed) {
    ExportWorld w;
    const std::string sun = w.media("pics/sun.gif", "GIF89a-sun");
    const std::string q1 = w.question("q1.mvq", ExportWorld::picture(sun));
    const std::string q2 = w.question("q2.mvq", ExportWorld::picture(sun) + ExportWorld::picture(w.dir.file("gone.gif"), "gone.gif"));
    ExportState state;
    // The missing file is reported as its relative candidate.
    EXPECT_EQ(gatherFiles(w, state, {q1, q2}), "mf\r\n" + w.dir.file("gone.gif"));
    EXPECT_EQ(state.foundFiles, (std::vector<std::string>{w.program + "Buttons/tick.gif",
                                                          w.program + "Buttons/cross.gif", sun}));
    // foundCount is 3: tick, cross and one sun, so the second use of sun is not counted.
    EXPECT_EQ(state.foundCount, 3);
    EXPECT_EQ(state.missingFiles, (std::vector<std::string>{w.dir.file("gone.gif")}));
}

// The picture's stored absolute path is stale. Its relative part "pics/sun.gif" is looked up
// beside the moved question, found, and written back as the new picFilePathAbs.
TEST(Gather, AFileFoundThroughItsRelativePathIsHandedOnUnderItsNewAbsolutePath) {
    ExportWorld w;
    const std::string sun = w.media("moved/pics/sun.gif", "GIF89a-sun");
    const std::string q = w.question("moved/q.mvq", ExportWorld::picture("/old/place/pics/sun.gif", "pics/sun.gif"));
    ExportState state;
    EXPECT_EQ(gatherFiles(w, state, {q}), "0");
    EXPECT_EQ(state.foundFiles.back(), sun);
    EXPECT_EQ(getTag(getTag(state.questionText, "mvPicture"), "picFilePathAbs"), sun);
}

// Text stays inside mvQuestion. Picture, button and video blocks are moved after it, in that
// order. A picture block "x" is too short and is removed.
TEST(Gather, BlocksMoveToTheEndKindAfterKindAndCarryTheProgramFolder) {
    ExportWorld w;
    const std::string inner =
        "<mvVideo><videoFilePathAbs>0</videoFilePathAbs><id>V</id></mvVideo>"
        "<mvButton><buttonType>0</buttonType><s1>0</s1><s2>0</s2><s3>0</s3><ButtonSound1>0</ButtonSound1><id>B</id></mvButton>"
        "<mvPicture>x</mvPicture>"  // too short to be a picture: dropped
        "<mvText><id>T</id></mvText>" +
        ExportWorld::picture("0");
    const std::string q = w.question("q.mvq", inner);
    ExportState state;
    ASSERT_EQ(gatherFiles(w, state, {q}), "0");
    const std::string block = getTag(state.questionText, "questionFile0");
    const std::string buttons = w.program + "Buttons/";
    EXPECT_EQ(block.find("<exeBase>" + buttons + "</exeBase> <mvQuestion>"), 0u) << block;
    const size_t end = block.find("</mvQuestion>");
    const size_t picture = block.find("<mvPicture>");
    const size_t button = block.find("<mvButton>");
    const size_t video = block.find("<mvVideo>");
    EXPECT_LT(block.find("<mvText>"), end);
    // The first picture starts immediately after the closing question tag, with nothing between
    // them.
    EXPECT_EQ(picture, end + std::string("</mvQuestion>").size());
    EXPECT_LT(picture, button);
    EXPECT_LT(button, video);
    EXPECT_EQ(block.find("<mvPicture>x</mvPicture>"), std::string::npos);
    EXPECT_EQ(getTag(getTag(block, "mvButton"), "exeButtonPath"), buttons);
}

// Every media tag is given, each pointing at a file whose content is its own name. The button type
// alone decides which of them are collected.
TEST(Gather, EachButtonTypeUsesItsOwnImagesAndSounds) {
    ExportWorld w;
    std::string tags;
    for (const char* name : {"s1", "s2", "s3", "tf1", "tf2", "tf3", "tf4", "tf5", "tf6", "tf7", "ButtonSound1",
                             "ButtonSound2", "ButtonSound3"})
        tags += std::string("<") + name + ">" + w.media(std::string("b/") + name + ".gif", name) + "</" + name + ">";
    struct Case {
        int type;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {0, {"s1", "s2", "s3", "ButtonSound1"}},
        {1, {"tf1", "tf2", "tf3", "tf4", "tf5", "tf6", "tf7", "ButtonSound2", "ButtonSound3"}},
    };
    for (const Case& c : cases) {
        const std::string q = w.question("q" + std::to_string(c.type) + ".mvq",
                                         "<mvButton><buttonType>" + std::to_string(c.type) + "</buttonType>" + tags +
                                             "</mvButton>");
        ExportState state;
        ASSERT_EQ(gatherFiles(w, state, {q}), "0");
        // Tick and cross always come first. After them come the type's own files in the order
        // listed in its case.
        std::vector<std::string> expected{w.program + "Buttons/tick.gif", w.program + "Buttons/cross.gif"};
        for (const std::string& name : c.names) expected.push_back(w.dir.file("b/" + name + ".gif"));
        EXPECT_EQ(state.foundFiles, expected) << "type " << c.type;
    }
}

// For the builder, both lists hold markup instead of file lists. A picture with an empty absolute
// path is found by its relative name under baseFolder.
TEST(Gather, TheBuilderHandsInMarkupAndABaseFolder) {
    ExportWorld w;
    const std::string sun = w.media("style/sun.gif", "GIF89a-sun");
    GatherRequest request;
    request.baseFolder = w.dir.file("style/");
    request.programFolder = w.program;
    request.preTestList = "<mvQuestion><t>pre</t>" + ExportWorld::picture("", "sun.gif") + "</mvQuestion>";
    request.questionList = "<mvQuestion><t>q0</t></mvQuestion><mvQuestion><t>q1</t></mvQuestion>";
    ExportState state;
    ASSERT_EQ(collectTestFiles(state, request, nullptr), "0");
    EXPECT_NE(getTag(state.preTestText, "questionFile0").find("<t>pre</t>"), std::string::npos);
    EXPECT_EQ(getTag(getTag(state.preTestText, "mvPicture"), "picFilePathAbs"), sun);
    EXPECT_NE(getTag(state.questionText, "questionFile1").find("<t>q1</t>"), std::string::npos);
    EXPECT_EQ(state.foundFiles.back(), sun);
}

// Categories are matched to questions by position, so an empty entry yields an empty Categories
// tag.
TEST(Gather, CategoriesGoIntoTheGatheredQuestionAndNeverIntoItsFile) {
    ExportWorld w;
    const std::string q1 = w.question("q1.mvq", "<t>one</t>");
    const std::string q2 = w.question("q2.mvq", "<t>two</t>");
    const std::string before1 = TestDir::read(q1);
    const std::string before2 = TestDir::read(q2);
    GatherRequest request;
    request.questionList = ExportWorld::fileList({q1, q2});
    request.programFolder = w.program;
    request.questionCategories = {"", "<cat>Algebra</cat>"};
    ExportState state;
    ASSERT_EQ(collectTestFiles(state, request, nullptr), "0");
    EXPECT_EQ(getTag(getTag(state.questionText, "questionFile0"), "Categories"), "");
    EXPECT_EQ(getTag(getTag(state.questionText, "questionFile1"), "Categories"), "<cat>Algebra</cat>");
    // The question files on disk must still match their contents from before gathering.
    EXPECT_EQ(TestDir::read(q1), before1);
    EXPECT_EQ(TestDir::read(q2), before2);
}

// Found and missing are separate tables, so one path can appear in each. A repeat within a table
// and the one-character "x" are both ignored.
TEST(ExportStateTable, RecordsEachPathOnceAndCountsBeyondTheLimit) {
    ExportState state;
    state.addExportFile(true, "/a.gif");
    state.addExportFile(true, "/a.gif");
    state.addExportFile(true, "x");  // too short to be a path
    state.addExportFile(false, "/a.gif");
    EXPECT_EQ(state.foundFiles, (std::vector<std::string>{"/a.gif"}));
    EXPECT_EQ(state.missingFiles, (std::vector<std::string>{"/a.gif"}));
    for (int i = 0; i < ExportState::maxFiles + 5; ++i) state.addExportFile(true, "/f" + std::to_string(i));
    EXPECT_EQ(state.foundFiles.size(), static_cast<size_t>(ExportState::maxFiles));
    EXPECT_EQ(state.startOffset.size(), state.foundFiles.size());
    // Past maxFiles, paths are no longer stored but are still counted: "/a.gif" once plus maxFiles
    // + 5 more gives maxFiles + 6.
    EXPECT_EQ(state.foundCount, ExportState::maxFiles + 6);
}

}  // namespace
