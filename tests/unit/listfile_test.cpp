/*
 * Tests reading and saving list files. The ListFileTest fixture gives each test a fresh temporary
 * folder where question files can be created. A list is assembled with listWith, turned into
 * markup by markupForSave, written by writeListFile, and read back with readListFile or, from
 * text, with readListText. Round trips check that references, categories, options, details and
 * display rules survive, and that saving a reopened list a second time gives the same text. Other
 * tests cover refused files, the reference limit, questions moved with their list, suggested names
 * and paths, and writes that fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "organiser/listFile.h"
#include "organiser/listOptions.h"
#include "organiser/listReferences.h"
#include "organiser/listSlots.h"
#include "organiser/resultsRules.h"
#include "shared/Mvutils.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own folder, named from the run's random seed and the test's name, so two
// tests or two runs never share files.
class ListFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scrambler is set up before any test writes a list file or unscrambles one.
        initScrambler();
        dir = fs::temp_directory_path() /
              ("listfile_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing the folder before creating it means files left by an earlier run with the same
        // seed and test name cannot reach this test.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // The whole folder goes, so the files the test created and the lists it wrote all go with it.
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Writes one character so the file exists on disk. It returns the full path, ready to be used
    // as a reference's absolute path.
    std::string touch(const std::string& name) const {
        std::ofstream(dir / name) << "q";
        return path(name);
    }
    fs::path dir;
};

// A new list: the default markup plus the given path, references and categories, as a freshly
// created list would hold them before its first save.
ListContents listWith(const std::string& path, References refs, ListCategories categories = {}) {
    ListContents list;
    // The default markup is given 410 texts, each "x", so every text it places reads "x".
    list.markup = defaultListMarkup(std::vector<std::string>(410, "x"));
    list.path = path;
    list.refs = std::move(refs);
    list.categories = std::move(categories);
    return list;
}

TEST_F(ListFileTest, SavedAndReopenedListKeepsReferencesCategoriesOptionsAndRules) {
    const std::string q1 = touch("Question 1.mvq");
    const std::string q2 = touch("Question 2.mvq");
    // The middle category is empty on purpose: after reading back, "Geometry" stands at index 1,
    // which shows that empty categories are dropped and the ones after them move up.
    ListContents list = listWith(path("Maths Test.mvl"), {newReference(q1), newReference(q2)}, {"Algebra", "", "Geometry"});
    list.refs[1] = setReferenceCategories(list.refs[1], {"Geometry"});
    list.markup = setTag(list.markup, "isExam", "1");
    // The oComp value holds a raw "<", as the default rules do. The test expects displayRules to
    // come back unchanged.
    const std::string rules = "<dRule><oEnabled>1</oEnabled><oType>1</oType><oCat>All</oCat><oComp><</oComp>"
                              "<oScore>50</oScore><oText>Again</oText></dRule>";
    // No details are passed (nullopt). The stored TestName still comes back as "Maths Test", taken
    // from the file name.
    const std::string markup = markupForSave(list, std::nullopt, rules);
    ASSERT_TRUE(writeListFile(list.path, markup));

    // unscrambleText sets this flag. It must be true for the written bytes to count as scrambled
    // list text.
    bool marker = false;
    std::ifstream in(list.path, std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), {});
    // Unscrambled, the file is exactly the saved markup wrapped in one mvTestList element.
    EXPECT_EQ(unscrambleText(raw, 1, &marker), "<mvTestList>" + markup + "</mvTestList>");
    EXPECT_TRUE(marker);

    const ListReading back = readListFile(list.path);
    ASSERT_EQ(back.refusal, ListRefusal::none);
    EXPECT_EQ(back.contents.markup, markup);
    ASSERT_EQ(back.contents.refs.size(), 2u);
    EXPECT_EQ(getTagText(back.contents.refs[0], "mvFileAbs"), q1);
    // The second reference is checked through its relative tag. It holds only the file name
    // because the question sits beside the list.
    EXPECT_EQ(getTagText(back.contents.refs[1], "mvFileRel"), "Question 2.mvq");
    EXPECT_EQ(referenceCategories(back.contents.refs[1]), std::vector<std::string>{"Geometry"});
    EXPECT_EQ(back.contents.categories[0], "Algebra");
    EXPECT_EQ(back.contents.categories[1], "Geometry");
    EXPECT_EQ(getTag(back.contents.markup, "isExam"), "1");
    EXPECT_EQ(getTag(back.contents.markup, "displayRules"), rules);
    // An unnamed list takes its file name without the .mvl extension.
    EXPECT_EQ(getTag(back.contents.markup, "TestName"), "Maths Test");
}

// Opens a list file's text and saves it as the inspector does with the list
// current and untouched: the Details page shows what the markup holds and
// the rules editor gives the rules back as it read them.
struct SavedList {
    // The complete file text that listFileText produced for the save.
    std::string text;
    ListContents contents;  // as the save left it
    ListDetails shown;      // what the Details page showed when it was opened
};
// Reads the text, rebuilds the Details page from detailShown for each detail tag, and builds
// NumberOfQuestions from getTagInt with 0 as its default. It then saves with the rules exactly as
// stored. A refusal is reported as a failed expectation, and the helper still returns, so the
// calling loop goes on.
SavedList openedAndSaved(const std::string& fileText, const std::string& path) {
    ListReading reading = readListText(fileText, path);
    EXPECT_EQ(reading.refusal, ListRefusal::none);
    ListContents& list = reading.contents;
    // The lambda captures list by reference, so it reads the markup the reading just produced.
    const auto shown = [&list](const char* tag) { return detailShown(list.markup, tag); };
    // The fields follow ListDetails' order: test name, examiner, three user-entry labels, bank
    // password, number of questions.
    const ListDetails details{shown("TestName"),        shown("ExaminerName"), shown("userEntryLabel1"),
                              shown("userEntryLabel2"), shown("userEntryLabel3"), shown("BankPassword"),
                              std::to_string(getTagInt(list.markup, "NumberOfQuestions", 0))};
    // Passing the stored rules back as the rules text stands for a rules editor that was opened
    // and left untouched.
    const std::string text = listFileText(markupForSave(list, details, resultsRules::rulesAsStored(list.markup)));
    return {text, list, details};
}

// The test name is left out because an unnamed list shows its file name, which the loop checks
// separately.
std::vector<std::string> detailsOtherThanTheName(const ListDetails& d) {
    return {d.examinerName, d.label1, d.label2, d.label3, d.bankPassword, d.numberOfQuestions};
}

// Saving a list that was opened from a save changes nothing, and shows
// every reference, category and detail that the first save kept.
TEST(ListSaving, ASavedListSavedAgainIsTheSameBytes) {
    const std::string defaults = defaultListMarkup(std::vector<std::string>(410, "x"));
    // The relative tag holds a single blank. The saves must keep this reference as it is on both
    // passes.
    const std::string ref = "<mvQuestionRef><mvFileAbs>/q/a.mvq</mvFileAbs><mvFileRel> </mvFileRel>"
                            "<mvFilePreTest>0</mvFilePreTest></mvQuestionRef>";
    const auto withFiles = [&defaults](const std::string& files) { return setTag(defaults, "questionFiles", files); };
    // Replaces only the first occurrence. The text must contain from: if it does not, find returns
    // npos and std::string::replace throws out_of_range.
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    // Each markup is built in some unusual way: blanks, missing or empty names, unclosed elements,
    // tags nested in the wrong block, references inside the categories. Whatever the first save
    // makes of it, a second save must keep it unchanged.
    const struct {
        const char* what;
        std::string markup;
    } cases[] = {
        {"a new list", defaults},
        {"a list of questions with categories",
         setTag(withFiles(ref + ref), "mvCategories", "<mvCategory>Algebra</mvCategory>")},
        {"a reference between blanks",
         withFiles("<mvQuestionRef> <mvFileAbs>/q/a.mvq</mvFileAbs> </mvQuestionRef>" + ref)},
        {"no test name", "<version>1</version><questionFiles>" + ref + "</questionFiles>"},
        {"an empty test name", setTag(defaults, "TestName", "")},
        {"blanks around the whole list", "\r\n " + defaults + "\n"},
        {"a detail inside a block", setTag(defaults, "mvCategories", "<ExaminerName>Ms Reed</ExaminerName>")},
        {"a reference holding the list's own tags",
         withFiles(ref + "<mvQuestionRef><mvFileAbs>/q/b.mvq</mvFileAbs><TestName>Inner</TestName><questionFiles>"
                         "<mvFilePreTest>1</mvFilePreTest></mvQuestionRef>" + ref)},
        {"a reference whose path is not closed",
         withFiles("<mvQuestionRef><mvFileAbs>/q/a.mvq<mvFileRel>x</mvFileRel><mvFileAbs>/q/b.mvq</mvFileAbs>"
                   "</mvQuestionRef>" + ref)},
        {"a detail whose element is not closed reaches over others",
         replaced(defaults, "<userEntryLabel1>Name</userEntryLabel1>", "<userEntryLabel1>Name") +
             "<userEntryLabel1>Again</userEntryLabel1>"},
        {"the references inside the categories", replaced(withFiles(ref), "<mvCategories></mvCategories>", "") +
                                                     "<mvCategories><mvCategory>A</mvCategory>" + withFiles(ref + ref) +
                                                     "</mvCategories>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first pass starts from the raw case markup.
        const SavedList first = openedAndSaved(listFileText(c.markup), "/lists/Maths.mvl");
        // The second pass starts from the first pass's output, so the test checks that a save is
        // stable, not that the original text is kept.
        const SavedList second = openedAndSaved(first.text, "/lists/Maths.mvl");
        EXPECT_EQ(second.text, first.text);
        EXPECT_EQ(second.contents.refs, first.contents.refs);
        EXPECT_EQ(second.contents.categories, first.contents.categories);
        EXPECT_EQ(detailsOtherThanTheName(second.shown), detailsOtherThanTheName(first.shown));
        // Every case ends up with the name "Maths", from /lists/Maths.mvl, even where the markup
        // had an empty TestName or none.
        EXPECT_EQ(second.shown.testName, "Maths") << "an unnamed test takes the file's name";
    }
}

// The version a save would write counts, not one that stands outside the list.
TEST(ListReading, ANewerListBehindAnOlderVersionNumberIsRefused) {
    const std::string text = "<version>1</version><mvTestList><version>2</version><questionFiles> </questionFiles>"
                             "<TestName>New</TestName></mvTestList>";
    // Only the version inside mvTestList counts. The outer 1 does not protect the inner 2 from
    // refusal.
    EXPECT_EQ(readListText(text, "/x/a.mvl").refusal, ListRefusal::newerVersion);
}

TEST_F(ListFileTest, DetailsAreCleanedAndEmptyOnesStoredAsZero) {
    ListContents list = listWith(path("quiz.mvl"), {});
    // The order is testName, examinerName, label1, label2, label3, bankPassword,
    // numberOfQuestions. Empty fields go in the first, third, fifth, sixth and seventh places.
    ListDetails details{"", "  Ms   Smith ", "", "Class", "", "", ""};
    const std::string markup = markupForSave(list, details, "");
    // An empty test name is replaced by the file name "quiz".
    EXPECT_EQ(getTag(markup, "TestName"), "quiz");
    // Runs of spaces are squeezed into one and the ends are trimmed: "  Ms   Smith " is stored as
    // "Ms Smith".
    EXPECT_EQ(getTag(markup, "ExaminerName"), "Ms Smith");
    EXPECT_EQ(getTag(markup, "userEntryLabel1"), "0");
    EXPECT_EQ(getTag(markup, "userEntryLabel2"), "Class");
    EXPECT_EQ(getTag(markup, "BankPassword"), "0");
    // An empty question count is stored as an empty element, not as "0" like the text details.
    EXPECT_NE(markup.find("<NumberOfQuestions></NumberOfQuestions>"), std::string::npos);
    // Rules left empty by the rules editor keep the list's own.
    EXPECT_EQ(getTag(markup, "displayRules"), getTag(list.markup, "displayRules"));
}

TEST_F(ListFileTest, TypedTextHoldingMarkupCannotChangeTheList) {
    const std::string q1 = touch("q1.mvq");
    ListContents list = listWith(path("t.mvl"), {newReference(q1)}, {"</mvCategories><x>"});
    // Each detail holds closing or opening tags of the list itself. getTagText must give each one
    // back exactly as typed.
    ListDetails details{"</displayRules> <mvTestList>", "a</TestName>", "Name", "Class", "Id", "p<w", "5"};
    ASSERT_TRUE(writeListFile(list.path, markupForSave(list, details, "")));
    const ListReading back = readListFile(list.path);
    ASSERT_EQ(back.refusal, ListRefusal::none);
    EXPECT_EQ(getTagText(back.contents.markup, "TestName"), "</displayRules> <mvTestList>");
    EXPECT_EQ(getTagText(back.contents.markup, "ExaminerName"), "a</TestName>");
    EXPECT_EQ(getTagText(back.contents.markup, "BankPassword"), "p<w");
    EXPECT_EQ(back.contents.categories[0], "</mvCategories><x>");
    EXPECT_EQ(back.contents.refs.size(), 1u);
    // VerboseResults still reads its default "1", so the typed tags did not cut the markup around
    // them.
    EXPECT_EQ(getTag(back.contents.markup, "VerboseResults"), "1");
}

TEST_F(ListFileTest, RefusedFiles) {
    // Written directly, not through writeKindFile, so the file holds plain text with no list kind.
    std::ofstream(dir / "plain.mvl") << "not a list at all";
    writeKindFile(path("newer.mvl"), "<mvTestList><version>2</version><questionFiles> </questionFiles></mvTestList>");
    writeKindFile(path("empty.mvl"), "<mvTestList></mvTestList>");
    writeKindFile(path("nobody.mvl"), "<creator>ed1</creator>");
    writeKindFile(path("question.mvq"), "<mvTestList><version>1</version> <questionFiles> </questionFiles></mvTestList>");
    const struct {
        const char* name;
        ListRefusal refusal;
    } cases[] = {
        {"missing.mvl", ListRefusal::unreadable}, {"plain.mvl", ListRefusal::damaged},
        {"newer.mvl", ListRefusal::newerVersion}, {"empty.mvl", ListRefusal::damaged},
        {"nobody.mvl", ListRefusal::damaged},
    };
    // A missing file is unreadable. Plain text, an empty mvTestList, and a file holding only a
    // creator are damaged. An inner version 2 is refused as newer.
    for (const auto& c : cases) EXPECT_EQ(readListFile(path(c.name)).refusal, c.refusal) << c.name;
}

TEST(ListReading, ABlockOfTextWithoutElementsEndsTheReading) {
    const std::string text =
        "<mvTestList><version>1</version><questionFiles>stray text here</questionFiles>"
        "<mvCategories>some words but no category</mvCategories></mvTestList>";
    // Text with no elements inside questionFiles or mvCategories gives no reference and no
    // category, and the file is still accepted.
    const ListReading reading = readListText(text, "/x/a.mvl");
    EXPECT_EQ(reading.refusal, ListRefusal::none);
    EXPECT_TRUE(reading.contents.refs.empty());
    EXPECT_TRUE(reading.contents.categories[0].empty());
}

TEST(ListReading, ReferencesAndCategoriesStopAtTheirLimits) {
    std::string files, categories;
    for (int i = 0; i < 405; ++i) files += "<mvQuestionRef><mvFileAbs>/q" + std::to_string(i) + ".mvq</mvFileAbs></mvQuestionRef>";
    // Each name is padded with blanks and followed by a category that is only a blank. Reading
    // trims the names and skips the blank ones, so "c29" lands at index 29.
    for (int i = 0; i < 35; ++i) categories += "<mvCategory> c" + std::to_string(i) + " </mvCategory><mvCategory> </mvCategory>";
    const ListReading reading = readListText(
        "<mvTestList><version>1</version><questionFiles>" + files + "</questionFiles><mvCategories>" + categories +
            "</mvCategories></mvTestList>",
        "/x/a.mvl");
    // Of 405 references, the first 400 are kept.
    EXPECT_EQ(reading.contents.refs.size(), 400u);
    EXPECT_EQ(reading.contents.categories[0], "c0");
    EXPECT_EQ(reading.contents.categories[29], "c29");
}

TEST_F(ListFileTest, AQuestionMovedWithTheListIsFoundBesideIt) {
    const std::string moved = touch("Moved.mvq");
    const std::string ref = newReference("/nowhere/else/Moved.mvq");
    // The absolute path no longer exists, but a file with the same name sits beside the list, so
    // mvFileAbs is rewritten to that file.
    EXPECT_EQ(getTagText(repairMovedReference(ref, path("list.mvl")), "mvFileAbs"), moved);
    const std::string gone = newReference("/nowhere/else/Gone.mvq");
    // When no file with that name sits beside the list either, the reference comes back unchanged.
    EXPECT_EQ(repairMovedReference(gone, path("list.mvl")), gone);
}

TEST(ListNames, SuggestedNameAndChosenPath) {
    const std::string markup = defaultListMarkup({});
    // With TestName still "0", the suggestion is the given word with a number: 1 gives "Test 2". A
    // stored TestName is used as it is.
    EXPECT_EQ(suggestedListName(markup, 1, "Test"), "Test 2");
    EXPECT_EQ(suggestedListName(setTag(markup, "TestName", "Weekly"), 1, "Test"), "Weekly");
    const struct {
        const char* chosen;
        const char* path;
    } cases[] = {{"/d/quiz.txt", "/d/quiz.mvl"}, {"/d/quiz", "/d/quiz.mvl"}, {"/d.x/quiz", "/d.x/quiz.mvl"},
                 {"/d/Maths Test.MVL", "/d/Maths Test.mvl"}};
    // Any extension, including upper-case .MVL, is replaced by .mvl. A dot in a folder name is not
    // taken for an extension.
    for (const auto& c : cases) EXPECT_EQ(listPathFromChosen(c.chosen), c.path) << c.chosen;
    EXPECT_EQ(listNameOfPath("/d/Maths Test.mvl"), "Maths Test");
}

TEST_F(ListFileTest, AFailedWriteIsReported) {
    EXPECT_FALSE(writeListFile(path("no such folder/x.mvl"), "<version>1</version>"));
    fs::create_directories(dir / "folder.mvl");
    // A folder with a list's name already exists at the path, so the write fails and is reported
    // as false.
    EXPECT_FALSE(writeListFile(path("folder.mvl"), "<version>1</version>"));
}

}  // namespace
