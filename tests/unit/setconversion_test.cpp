// Converting a builder set into a folder of question files and a list: what
// is written, what the list refers to, what the author is told, and that
// nothing the conversion did not write is ever deleted.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "organiser/setConversion.h"
#include "shared/Mvutils.h"

namespace fs = std::filesystem;

namespace {

// Stands in for the author and the screen: it records every message, question and opened list as
// strings, answers each question with answerYes, and makes text(n) return "T" followed by n, so an
// expected message can be written as a plain string.
class FakeUser : public SetConversionUser {
public:
    // Each entry is one whole call as a single string, so a test can compare the full vector and
    // check both the content and the order of messages, for example a warning coming before the
    // closing message.
    std::vector<std::string> told;  // audio key + " " + message
    // Same format as told: the key, one space, then the question text, which may contain newlines.
    std::vector<std::string> asked;
    // Paths given to loadList in call order; an empty vector is how the tests check that no list
    // was opened after a refusal, failure or cancel.
    std::vector<std::string> loaded;
    // Defaults to yes, so a conversion into an existing folder goes ahead unless a test sets this
    // to false to check the declined outcome.
    bool answerYes = true;
    // The tests read its events, which look like "begin ...", "step N" and "end", and set
    // cancelAfterSteps on it to stop a conversion partway through.
    RecordingProgress recorder;

    // For example, text(385) gives "T385", so in an expectation such as "s385 T385" the part after
    // the key shows which text number the conversion used.
    std::string text(int number) const override { return "T" + std::to_string(number); }
    void tell(const std::string& key, const std::string& message) override { told.push_back(key + " " + message); }
    // The question is recorded before the answer is returned, so a declined conversion still
    // leaves its question in asked for the test to check.
    bool askYesNo(const std::string& key, const std::string& question) override {
        asked.push_back(key + " " + question);
        return answerYes;
    }
    ProgressReport& progress() override { return recorder; }
    void loadList(const std::string& path) override { loaded.push_back(path); }
};

// Settings block for a minimal template, at version 1, with empty media paths. The media test
// replaces the exact substring "<tickFileRel>0", so that text must stay as it is.
std::string settings() {
    return "<qSettings><version>1</version><tickFileAbs>0</tickFileAbs><tickFileRel>0</tickFileRel>"
           "<crossFileAbs>0</crossFileAbs><crossFileRel>0</crossFileRel><questionAudioAbs>0</questionAudioAbs>"
           "<questionAudioRel></questionAudioRel></qSettings>";
}
// Every text object starts with the words "template", so wordsOf returning anything else shows
// that the conversion filled that text.
std::string textBlock(const std::string& name) {
    return "<mvText><mvString>template</mvString><textName>" + name + "</textName></mvText>";
}

// For example, ("mvButton", "Button", 2) gives Title, Button 1, Text 1, Button 2, Text 2 inside
// mvQuestion. A button's name goes in ButtonName and any other object's name goes in FieldName.
std::string questionTemplate(const std::string& objectKind, const std::string& objectName, int count) {
    std::string body = settings() + textBlock("Title");
    for (int k = 1; k <= count; ++k) {
        const std::string name = objectName + " " + std::to_string(k);
        body += "<" + objectKind + "><" + (objectKind == "mvButton" ? "ButtonName" : "FieldName") + ">" + name + "</" +
                (objectKind == "mvButton" ? "ButtonName" : "FieldName") + "></" + objectKind + ">";
        body += textBlock("Text " + std::to_string(k));
    }
    return "<mvQuestion>" + body + "</mvQuestion>";
}

// The inner part of one question block. For example, entry(1, false, "<Title>First</Title>") gives
// "<qType>1</qType> <qDisabled>0</qDisabled> <Title>First</Title>". The extra markup is appended
// unchecked, so a test can use it to inject closing tags.
std::string entry(int qType, bool disabled = false, const std::string& more = "") {
    return "<qType>" + std::to_string(qType) + "</qType> <qDisabled>" + (disabled ? "1" : "0") + "</qDisabled> " + more;
}

// Builds a set whose option values are the opposite of defaultList's, so a test can tell whether a
// list value came from the set or from the default. Entries are numbered from question1 onward.
std::string setText(const std::vector<std::string>& entries, const std::string& style = "Default",
                    const std::string& names = "<TestName>Maths</TestName><ExaminerName>Ms Reed</ExaminerName>") {
    // A fixed question0 always comes first. The tests expect no question file from it: three
    // entries give at most Question 1 to Question 3.
    std::string questions = "<question0>" + entry(2) + "</question0>";
    for (size_t i = 0; i < entries.size(); ++i)
        questions += "<question" + std::to_string(i + 1) + ">" + entries[i] + "</question" + std::to_string(i + 1) + ">";
    // The set's version is the first "<version>1</version>" in this text, which the refusal test
    // relies on when it finds and replaces that string.
    return "<mvTessel><creator>tl1</creator><version>1</version><questionFiles>" + questions +
           "</questionFiles><GraphicStyle>" + style + "</GraphicStyle><allowCheating>1</allowCheating>"
           "<allowPrinting>0</allowPrinting><showResultsSummary>0</showResultsSummary>"
           "<allowFinishedQuestionViewing>0</allowFinishedQuestionViewing>" +
           names + "</mvTessel>";
}

// The words of the text object of that name.
std::string wordsOf(std::string markup, const std::string& name) {
    // Each pass reads the first mvText block left. If the name doesn't match, one mvText block is
    // removed from the local copy of markup and the next is read. An empty block ends the loop,
    // and "(none)" then tells a missing text apart from one with empty words.
    for (std::string block = getTag(markup, "mvText"); !block.empty(); block = getTag(markup, "mvText")) {
        if (getTag(block, "textName") == name) return getTag(block, "mvString");
        markup = removeTag(markup, "mvText");
    }
    return "(none)";
}

// Creator "ed1" and option values that differ from setText's. The first test expects "ed1" in the
// output list together with the set's own options, which shows that the list starts from this
// markup and has the set's values written over it.
const std::string defaultList =
    "<creator>ed1</creator> <questionFiles> </questionFiles><allowCheating>0</allowCheating><allowPrinting>1"
    "</allowPrinting><showResultsSummary>1</showResultsSummary><allowFinishedQuestionViewing>1"
    "</allowFinishedQuestionViewing><TestName>0</TestName><ExaminerName>0</ExaminerName>";

class SetConversion : public ::testing::Test {
protected:
    // Each test gets its own temporary root, named after its suite and test. Tests whose cases
    // need a fresh folder call SetUp again inside their loop. The Default style gets a pre-test
    // page, mc2–mc4, tf1–tf4 and tx1–tx4.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / (std::string("setconv-") + info->test_suite_name() + "-" + info->name());
        // Clearing the root first means files left by an earlier run or an earlier case cannot
        // count as conversion output.
        fs::remove_all(root);
        fs::create_directories(root / "Styles" / "Default");
        // base, style and out all end in "/", so every path below is built by plain string
        // concatenation.
        base = root.string() + "/";
        style = base + "Styles/Default/";
        // The set's GraphicStyle names a subfolder of this folder, so "Default" resolves to the
        // folder created above.
        setup.stylesFolder = base + "Styles/";
        setup.defaultListMarkup = defaultList;
        // The pre-test template holds the TestName and ExaminerName texts that the conversion
        // fills from the set.
        writeTemplate("pretest.mvq", "<mvQuestion>" + settings() + textBlock("TestName") + textBlock("ExaminerName") +
                                         "</mvQuestion>");
        for (int c = 2; c <= 4; ++c) writeTemplate("mc" + std::to_string(c) + ".mvq", questionTemplate("mvButton", "Button", c));
        for (int c = 1; c <= 4; ++c) writeTemplate("tf" + std::to_string(c) + ".mvq", questionTemplate("mvButton", "Button", c));
        // Field names are "T383 1" to "T383 4", which match FakeUser::text(383), so a conversion
        // that looks fields up by text 383 finds them.
        for (int c = 1; c <= 4; ++c) writeTemplate("tx" + std::to_string(c) + ".mvq", questionTemplate("mvField", "T383", c));
        setPath = base + "Test1.mvs";
        // The output folder is expected beside the set and named after the set without its
        // extension.
        out = base + "Test1/";
    }
    void TearDown() override { fs::remove_all(root); }

    void writeTemplate(const std::string& name, const std::string& text) {
        // An ASSERT inside a helper returns only from the helper, so the test goes on after a
        // failed write but is already marked as failed.
        ASSERT_EQ(writeKindFile(style + name, text), 1);
    }
    void writeSet(const std::string& text) { ASSERT_EQ(writeKindFile(setPath, text), 1); }
    SetConversionOutcome convert() { return convertSetFile(setPath, setup, user); }
    // Gives the inside of the output file's mvQuestion, with the outer tag dropped, ready for
    // getTag and wordsOf.
    std::string question(const std::string& name) const { return getTag(readKindFile(out + name), "mvQuestion"); }
    // Sorted names of the files and folders directly inside out, so listings compare in a fixed
    // order. A missing folder gives an empty list rather than an error from directory_iterator.
    std::vector<std::string> outputFiles() const {
        std::vector<std::string> names;
        if (!fs::exists(out)) return names;
        for (const auto& e : fs::directory_iterator(out)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The list entry expected for one file: the full path, the bare name, and preTest set to 1
    // only for the pre-test page.
    static std::string reference(const std::string& abs, const std::string& rel, int preTest) {
        return "<mvQuestionRef><mvFileAbs>" + abs + "</mvFileAbs><mvFileRel>" + rel + "</mvFileRel><mvFilePreTest>" +
               std::to_string(preTest) + "</mvFilePreTest></mvQuestionRef>";
    }
    // The fixed content "keep me" lets contents() prove that a file was left untouched, not just
    // that it still exists.
    static void touch(const std::string& path) { std::ofstream(path) << "keep me"; }
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path root;
    std::string base, style, setPath, out;
    SetConversionSetup setup;
    FakeUser user;
};

}  // namespace

TEST_F(SetConversion, ADisabledQuestionIsLeftOutAndTheListRefersToTheRestInOrder) {
    writeSet(setText({entry(1, false, "<SelectAnswer>2</SelectAnswer><Title>First</Title>"), entry(3, true),
                      entry(8, false, "<a21>Rome</a21><tType2>2</tType2>")}));
    ASSERT_EQ(convert(), SetConversionOutcome::converted);
    EXPECT_EQ(outputFiles(), (std::vector<std::string>{"Pre-Test.mvq", "Question 1.mvq", "Question 3.mvq", "Test1.mvl"}));

    // Starting from unreadable means an ok status can only come from readKindFile.
    DataFileStatus status = DataFileStatus::unreadable;
    const std::string list = readKindFile(out + "Test1.mvl", &status);
    ASSERT_EQ(status, DataFileStatus::ok);
    // An rfind anchored at position 0 checks that the list starts with mvTestList.
    ASSERT_EQ(list.rfind("<mvTestList>", 0), 0u);
    // Question 2 is disabled, so the references skip from Question 1 to Question 3. Files keep the
    // number of their entry and are not renumbered.
    EXPECT_EQ(getTag(list, "questionFiles"), reference(out + "Pre-Test.mvq", "Pre-Test.mvq", 1) +
                                                 reference(out + "Question 1.mvq", "Question 1.mvq", 0) +
                                                 reference(out + "Question 3.mvq", "Question 3.mvq", 0));
    const struct {
        const char *tag, *value;
    } copied[] = {{"allowCheating", "1"},  {"allowPrinting", "0"}, {"showResultsSummary", "0"},
                  {"allowFinishedQuestionViewing", "0"}, {"TestName", "Maths"}, {"ExaminerName", "Ms Reed"}};
    for (const auto& c : copied) EXPECT_EQ(getTag(list, c.tag), c.value) << c.tag;
    // The text streamed after the check is printed only if it fails.
    EXPECT_EQ(getTag(list, "creator"), "ed1") << "the default list is the start";

    // The three-choice question marks Button 3 and takes its title.
    const std::string first = question("Question 1.mvq");
    // Each pass takes the first remaining button and then removes it, so k follows the buttons in
    // order. With SelectAnswer 2, only the third button is expected to be marked, so the answer
    // counts from 0 here.
    std::string rest = first;
    for (int k = 1; k <= 3; ++k) {
        const std::string block = getTag(rest, "mvButton");
        rest = removeTag(rest, "mvButton");
        EXPECT_EQ(getTag(block, "buttonMarkIfSelected"), k == 3 ? "1" : "0") << getTag(block, "ButtonName");
    }
    EXPECT_EQ(wordsOf(first, "Title"), "First");
    // The text-entry question finds its fields by text 383 and fills field 2.
    std::string third = question("Question 3.mvq");
    // Dropping the first field makes the next getTag read field 2, which should hold the answer
    // from a21 and the restriction from tType2.
    third = removeTag(third, "mvField");
    EXPECT_EQ(getTag(getTag(third, "mvField"), "FieldAnswer2"), "Rome");
    EXPECT_EQ(getTag(getTag(third, "mvField"), "editRestriction"), "2");

    EXPECT_EQ(user.loaded, std::vector<std::string>{out + "Test1.mvl"});
    // A successful conversion is expected to say exactly one thing, with no warnings.
    EXPECT_EQ(user.told, std::vector<std::string>{"s385 T385"});
    EXPECT_TRUE(user.asked.empty()) << "a new folder is made without asking";
    // The progress report opens with text 378 and a total of 100, and closes with "end".
    EXPECT_EQ(user.recorder.events.front(), "begin T378 100");
    EXPECT_EQ(user.recorder.events.back(), "end");
}

// Injected markup must not end question 1 early, add a question, or override the set's style,
// options or names.
TEST_F(SetConversion, WhatAnEntryHoldsNeitherHidesQuestionsNorChangesTheSetsOptions) {
    // Question 1 of a damaged or crafted file holds the end of question 2,
    // a style, options and names of its own.
    writeSet(setText({entry(1, false,
                            "<Title>First</Title></question2><GraphicStyle>Gone</GraphicStyle>"
                            "<allowCheating>0</allowCheating><TestName>Hijack</TestName>"),
                      entry(3, false, "<Title>Second</Title>")}));
    ASSERT_EQ(convert(), SetConversionOutcome::converted);
    EXPECT_EQ(outputFiles(), (std::vector<std::string>{"Pre-Test.mvq", "Question 1.mvq", "Question 2.mvq", "Test1.mvl"}));
    EXPECT_EQ(wordsOf(question("Question 1.mvq"), "Title"), "First");
    EXPECT_EQ(wordsOf(question("Question 2.mvq"), "Title"), "Second");
    const std::string list = readKindFile(out + "Test1.mvl");
    // The set's own value of 1 wins over the 0 injected inside question 1.
    EXPECT_EQ(getTag(list, "allowCheating"), "1");
    EXPECT_EQ(getTag(list, "TestName"), "Maths");
    EXPECT_EQ(wordsOf(question("Pre-Test.mvq"), "TestName"), "Maths");
}

TEST_F(SetConversion, ASetWithoutQuestionsGivesThePreTestPageOnly) {
    // The names are given as "0", which the tests treat as not given.
    writeSet(setText({}, "Default", "<TestName>0</TestName><ExaminerName>0</ExaminerName>"));
    ASSERT_EQ(convert(), SetConversionOutcome::converted);
    EXPECT_EQ(getTag(readKindFile(out + "Test1.mvl"), "questionFiles"),
              reference(out + "Pre-Test.mvq", "Pre-Test.mvq", 1));
    // Names not given: text 381 and ".".
    const std::string preTest = question("Pre-Test.mvq");
    // An unnamed test gets text 381, and an unnamed examiner gets ".".
    EXPECT_EQ(wordsOf(preTest, "TestName"), "T381");
    EXPECT_EQ(wordsOf(preTest, "ExaminerName"), ".");
}

// 120 entries give 100 question files, plus the pre-test page and the list, for 102 files in all.
TEST_F(SetConversion, AtMostAHundredQuestionsAreConverted) {
    writeSet(setText(std::vector<std::string>(120, entry(0))));
    ASSERT_EQ(convert(), SetConversionOutcome::converted);
    const std::vector<std::string> files = outputFiles();
    EXPECT_EQ(files.size(), 102u);
    EXPECT_TRUE(fs::exists(out + "Question 100.mvq"));
    EXPECT_FALSE(fs::exists(out + "Question 101.mvq"));
}

TEST_F(SetConversion, TheQuestionsAreThoseTheBuilderOpensInTheSameOrder) {
    // Written by another program or by hand: no question0, entries out of
    // order, a gap, a number twice and one past a hundred. The builder shows
    // questions 2, 5 and 9 as its questions 1 to 3, then the one past a
    // hundred and the second 2 in the order of the file; they convert as such.
    const auto numbered = [](const std::string& number, const std::string& title) {
        // Every entry is type 2 and differs only in its title, so titles show which entry each
        // output file came from.
        return "<question" + number + ">" + entry(2, false, "<Title>" + title + "</Title>") + "</question" + number + ">";
    };
    writeSet("<mvTessel><creator>tl1</creator><version>1</version><questionFiles>" + numbered("9", "Nine") +
             numbered("2", "Two") + numbered("150", "Past") + numbered("5", "Five") + numbered("2", "Again") +
             "</questionFiles><GraphicStyle>Default</GraphicStyle><TestName>Maths</TestName></mvTessel>");
    ASSERT_EQ(convert(), SetConversionOutcome::converted);
    EXPECT_EQ(outputFiles(), (std::vector<std::string>{"Pre-Test.mvq", "Question 1.mvq", "Question 2.mvq",
                                                       "Question 3.mvq", "Question 4.mvq", "Question 5.mvq",
                                                       "Test1.mvl"}));
    // Output follows the builder's order: 2, 5 and 9 in number order, then 150 and the second 2
    // where they appear in the file.
    EXPECT_EQ(wordsOf(question("Question 1.mvq"), "Title"), "Two");
    EXPECT_EQ(wordsOf(question("Question 2.mvq"), "Title"), "Five");
    EXPECT_EQ(wordsOf(question("Question 3.mvq"), "Title"), "Nine");
    EXPECT_EQ(wordsOf(question("Question 4.mvq"), "Title"), "Past");
    EXPECT_EQ(wordsOf(question("Question 5.mvq"), "Title"), "Again");
}

// Each case gives the markup inside questionFiles, the number of question files expected, and
// whether the extra warning with text 286 is expected.
TEST_F(SetConversion, QuestionsTheBuilderCannotShowAreNamedAndTheRestAreConverted) {
    struct Case {
        const char* name;
        std::string block;  // inside the question block
        size_t questionFiles;
        bool told;
    };
    std::string hundredAndOne;
    // question0 to question101 make 102 entries. The test expects 100 question files from them,
    // together with a warning.
    for (int n = 0; n <= 101; ++n)
        hundredAndOne += "<question" + std::to_string(n) + ">" + entry(2) + "</question" + std::to_string(n) + ">";
    // Junk text between entries is expected to be passed over silently, while too many entries or
    // an unclosed entry is expected to bring the 286 warning.
    const Case cases[] = {
        {"text between entries", "<question0>" + entry(2) + "</question0>junk\xA0<question1>" + entry(2) + "</question1>",
         1, false},
        {"a hundred and one questions", hundredAndOne, 100, true},
        {"an entry that never ends", "<question0>" + entry(2) + "</question0><question1>" + entry(2) + "</question1><question2>" +
             entry(2),
         1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the folder makes each case a fresh conversion, so no question is asked and
        // outputFiles counts only this case's files.
        fs::remove_all(out);
        user.told.clear();
        writeSet("<mvTessel><creator>tl1</creator><version>1</version><questionFiles>" + c.block +
                 "</questionFiles><GraphicStyle>Default</GraphicStyle><TestName>Maths</TestName></mvTessel>");
        ASSERT_EQ(convert(), SetConversionOutcome::converted);
        // The count is the question files plus the pre-test page and the list.
        EXPECT_EQ(outputFiles().size(), c.questionFiles + 2);
        std::vector<std::string> told{"s385 T385"};
        // The warning, naming the set, is expected before the closing message.
        if (c.told) told.insert(told.begin(), "s286 T286 " + setPath);
        EXPECT_EQ(user.told, told);
    }
}

// A second conversion into an existing folder must ask first. After a yes, it must remove only the
// files it writes itself and keep any other file or folder.
TEST_F(SetConversion, ConvertingAgainAsksAndReplacesOnlyItsOwnFiles) {
    writeSet(setText({entry(0), entry(0), entry(0)}));
    ASSERT_EQ(convert(), SetConversionOutcome::converted);
    touch(out + "notes.txt");
    touch(out + "Question 1 old.mvq");
    fs::create_directory(out + "pictures");

    // Now question 3 is disabled: its old file goes with the others.
    writeSet(setText({entry(0), entry(0), entry(0, true)}));
    // With a no answer, the outcome is declined and the folder keeps its stale Question 3.
    user.answerYes = false;
    EXPECT_EQ(convert(), SetConversionOutcome::declined);
    ASSERT_EQ(user.asked.size(), 1u);
    // The question names the folder between text 374 and text 375, each part on its own line.
    EXPECT_EQ(user.asked[0], "s374 T374\n" + out + "\nT375");
    EXPECT_TRUE(fs::exists(out + "Question 3.mvq")) << "No changes nothing";

    user.answerYes = true;
    ASSERT_EQ(convert(), SetConversionOutcome::converted);
    // Question 3.mvq is gone because its entry is now disabled. "Question 1 old.mvq", "notes.txt"
    // and "pictures" survive because their names are not ones the conversion writes.
    EXPECT_EQ(outputFiles(), (std::vector<std::string>{"Pre-Test.mvq", "Question 1 old.mvq", "Question 1.mvq",
                                                       "Question 2.mvq", "Test1.mvl", "notes.txt", "pictures"}));
}

// Nothing is deleted or written until the style and every template the set
// needs are known to be there.
TEST_F(SetConversion, AMissingTemplateLeavesTheFolderAsItWas) {
    writeSet(setText({entry(0), entry(0)}));
    ASSERT_EQ(convert(), SetConversionOutcome::converted);
    touch(out + "notes.txt");
    const std::vector<std::string> before = outputFiles();

    // The tests expect a type 4 entry to need tf2.mvq, which is removed before converting.
    writeSet(setText({entry(0), entry(4)}));
    fs::remove(style + "tf2.mvq");
    user.told.clear();
    EXPECT_EQ(convert(), SetConversionOutcome::templateProblem);
    // The message names the missing template's full path.
    EXPECT_EQ(user.told, std::vector<std::string>{"s379 T379 " + style + "tf2.mvq"});
    EXPECT_TRUE(user.asked.empty());
    // The folder listing, including notes.txt, matches the one taken before, and no question was
    // asked.
    EXPECT_EQ(outputFiles(), before);
}

TEST_F(SetConversion, TemplateProblemsAreFoundBeforeAFolderIsMade) {
    const struct {
        const char* what;
        std::string expectedMessage;
        // Captureless lambdas convert to this plain function pointer, and each one damages the
        // style folder it is given in one way.
        void (*spoil)(const std::string& style);
    } cases[] = {
        {"pre-test page missing", "s379 T379 " + style + "pretest.mvq",
         [](const std::string& s) { fs::remove(s + "pretest.mvq"); }},
        {"pre-test page too new", "s380 T380 " + style + "pretest.mvq",
         [](const std::string& s) { writeKindFile(s + "pretest.mvq", "<mvQuestion><version>2</version></mvQuestion>"); }},
        {"pre-test page damaged", "s379 T379 " + style + "pretest.mvq",
         [](const std::string& s) { std::ofstream(s + "pretest.mvq") << "no question"; }},
        {"question template without a question", "s379 T379 " + style + "mc2.mvq",
         [](const std::string& s) { writeKindFile(s + "mc2.mvq", "<qSettings>x</qSettings>"); }},
        {"question template missing", "s379 T379 " + style + "mc2.mvq",
         [](const std::string& s) { fs::remove(s + "mc2.mvq"); }},
        {"style folder missing", "s376 T376", [](const std::string& s) { fs::remove_all(s); }},
    };
    writeSet(setText({entry(0)}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp rebuilds a clean root for each case. The path depends only on the suite and test
        // names, so style keeps the value used to build the expected messages.
        SetUp();
        writeSet(setText({entry(0)}));
        c.spoil(style);
        user.told.clear();
        // Cases end with different refusal outcomes, so only "not converted" is checked here,
        // together with the exact message and the absence of the output folder.
        EXPECT_NE(convert(), SetConversionOutcome::converted);
        EXPECT_EQ(user.told, std::vector<std::string>{c.expectedMessage});
        EXPECT_FALSE(fs::exists(out));
        EXPECT_TRUE(user.loaded.empty());
    }
}

// A name that is empty, climbs a level, is absolute, or has a separator of either kind must count
// as no style, even where a folder with complete templates exists at that path.
TEST_F(SetConversion, AStyleNameThatIsAPathNamesNoStyle) {
    // Folders that such names would reach, each with complete templates.
    fs::create_directories(root / "Evil");
    // Evil gets a copy of the Default templates, and Default/Inner then gets a copy of Evil, so
    // each name below reaches a complete style.
    fs::copy(style, root / "Evil", fs::copy_options::recursive);
    fs::create_directories(root / "Styles" / "Default" / "Inner");
    fs::copy(root / "Evil", root / "Styles" / "Default" / "Inner", fs::copy_options::recursive);
    for (const std::string& name : std::vector<std::string>{"../Evil", "Default/Inner", base + "Evil", "..", "", "Default\\Inner"}) {
        SCOPED_TRACE(name);
        writeSet(setText({entry(0)}, name));
        user.told.clear();
        EXPECT_EQ(convert(), SetConversionOutcome::styleMissing);
        EXPECT_EQ(user.told, std::vector<std::string>{"s376 T376"});
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST_F(SetConversion, AFileThatIsNoSetIsRefused) {
    // Plain text written without writeKindFile is not a readable set.
    std::ofstream(setPath) << "plain bytes, not scrambled";
    EXPECT_EQ(convert(), SetConversionOutcome::setRefused);
    EXPECT_EQ(user.told, std::vector<std::string>{"s285 T285 " + setPath});

    user.told.clear();
    fs::remove(setPath);
    // A folder at the set's path gets its own message, text 407.
    fs::create_directory(setPath);
    EXPECT_EQ(convert(), SetConversionOutcome::setRefused);
    EXPECT_EQ(user.told, std::vector<std::string>{"s407 T407 " + setPath});
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(SetConversion, WhatTheBuilderWouldNotOpenIsRefused) {
    std::string newer = setText({entry(0)});
    // The length of 20 is the length of "<version>1</version>", so the set's version becomes 2.
    newer.replace(newer.find("<version>1</version>"), 20, "<version>2</version>");
    // The inner markup has no mvTessel around it, and the third case has mvTessel with nothing
    // inside.
    const std::string inner = getTag(setText({entry(0)}), "mvTessel");
    for (const std::string& text : {newer, inner, std::string("<mvTessel></mvTessel>")}) {
        user.told.clear();
        writeSet(text);
        EXPECT_EQ(convert(), SetConversionOutcome::setRefused) << text.substr(0, 60);
        EXPECT_EQ(user.told, std::vector<std::string>{"s285 T285 " + setPath});
        EXPECT_FALSE(fs::exists(out));
    }
}

// A set named only by its extension would convert into the folder it
// stands in (or the one above), over the author's own question files.
TEST_F(SetConversion, ASetNameThatGivesNoFolderNameIsRefusedBeforeAnythingHappens) {
    const std::string sets = base + "sets/";
    fs::create_directories(sets);
    const std::vector<std::string> authorsFiles{"Pre-Test.mvq", "Question 1.mvq", "Question 2.mvq", "Question 3.mvq"};
    // Files with the names the conversion writes are placed both in the set's folder and in the
    // one above, so a conversion into either folder would overwrite them.
    for (const std::string& folder : {base, sets})
        for (const std::string& name : authorsFiles) touch(folder + name);
    const auto folderHolds = [&](const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> baseBefore = folderHolds(base);
    // Each name gives an empty, "." or ".." folder name once the extension is removed; the
    // upper-case extension is expected to be treated the same way.
    for (const char* name : {".mvs", "..mvs", "...mvs", ".MVS"}) {
        SCOPED_TRACE(name);
        // A fresh FakeUser makes each case's checks of told, asked, events and loaded start empty.
        user = FakeUser();
        setPath = sets + name;
        writeSet(setText({entry(0), entry(0)}));
        EXPECT_EQ(convert(), SetConversionOutcome::noFolderName);
        EXPECT_EQ(user.told, std::vector<std::string>{"s270 T270 " + setPath});
        EXPECT_TRUE(user.asked.empty());
        // No progress events means the refusal comes before any work starts.
        EXPECT_TRUE(user.recorder.events.empty());
        EXPECT_TRUE(user.loaded.empty());
        for (const std::string& folder : {base, sets})
            for (const std::string& file : authorsFiles) EXPECT_EQ(contents(folder + file), "keep me") << folder + file;
        // Removing the set leaves the sets folder holding only the author's files, which is
        // checked after the loop.
        fs::remove(setPath);
    }
    EXPECT_EQ(folderHolds(base), baseBefore);
    EXPECT_EQ(folderHolds(sets), authorsFiles);

    // A name of one character more is a folder of its own.
    setPath = sets + "a.mvs";
    writeSet(setText({entry(0)}));
    EXPECT_EQ(convert(), SetConversionOutcome::converted);
    // The set "a.mvs" converts into a folder named "a".
    EXPECT_TRUE(fs::exists(sets + "a/Question 1.mvq"));
}

TEST_F(SetConversion, AFileThatCannotBeWrittenStopsWithoutAList) {
    // A folder stands where a question file or the list would go.
    const struct {
        const char* blocker;
        const char* message;
    } cases[] = {{"Question 2.mvq", "s379 T379"}, {"Test1.mvl", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blocker);
        SetUp();
        writeSet(setText({entry(0), entry(0)}));
        // A folder standing at a file's path makes writing that file fail.
        fs::create_directories(out + c.blocker);
        user = FakeUser();
        EXPECT_EQ(convert(), SetConversionOutcome::writeFailed);
        ASSERT_EQ(user.told.size(), 1u);
        EXPECT_EQ(user.told[0], c.message ? std::string(c.message) : "s379 T379 " + out + "Test1.mvl");
        EXPECT_TRUE(user.loaded.empty());
        // Even after a write failure, the progress report still ends with "end".
        EXPECT_EQ(user.recorder.events.back(), "end");
    }
}

TEST_F(SetConversion, StoppedInTheProgressWindowItOpensNoList) {
    writeSet(setText({entry(0), entry(0), entry(0)}));
    // Stopping after 12 steps comes before the list is written: nothing is told, no list is
    // opened, and no list file exists.
    user.recorder.cancelAfterSteps = 12;
    EXPECT_EQ(convert(), SetConversionOutcome::cancelled);
    EXPECT_TRUE(user.loaded.empty());
    EXPECT_TRUE(user.told.empty());
    EXPECT_FALSE(fs::exists(out + "Test1.mvl"));
}

TEST_F(SetConversion, TheBarMovesByTwoForEachOfTheFirstQuestions) {
    writeSet(setText(std::vector<std::string>(25, entry(0))));
    ASSERT_EQ(convert(), SetConversionOutcome::converted);
    std::vector<std::string> steps;
    for (const std::string& e : user.recorder.events)
        if (e.rfind("step ", 0) == 0) steps.push_back(e);
    // 21 steps in all: 10, 12 and so on up to 48 is twenty steps, since 10 + 2 × 19 = 48, and then
    // a single step to 90. The other five questions add no step.
    ASSERT_EQ(steps.size(), 21u);
    EXPECT_EQ(steps.front(), "step 10");
    EXPECT_EQ(steps[19], "step 48");
    EXPECT_EQ(steps.back(), "step 90");
}

TEST_F(SetConversion, TemplateMediaAreFoundFromTheNewQuestions) {
    fs::create_directories(style + "media");
    // The media files need to exist only because the test checks the paths written, not their
    // content.
    std::ofstream(style + "media/tick.gif") << "GIF89a";
    std::ofstream(style + "media/bg.gif") << "GIF89a";
    std::string withMedia = settings();
    // The length of 14 is the length of "<tickFileRel>0", so the tick's relative path becomes
    // media/tick.gif.
    withMedia.replace(withMedia.find("<tickFileRel>0"), 14, "<tickFileRel>media/tick.gif");
    writeTemplate("mc2.mvq", "<mvQuestion>" + withMedia +
                                 "<mvBackground><bgFilePathAbs>C:/old/bg.gif</bgFilePathAbs><bgFilePathRel>media/bg.gif"
                                 "</bgFilePathRel></mvBackground></mvQuestion>");
    writeSet(setText({entry(0)}));
    ASSERT_EQ(convert(), SetConversionOutcome::converted);
    const std::string q = question("Question 1.mvq");
    // Relative media paths are expected to resolve against the style folder, taking the place of
    // the template's stale absolute path.
    EXPECT_EQ(getTag(getTag(q, "qSettings"), "tickFileAbs"), style + "media/tick.gif");
    EXPECT_EQ(getTag(getTag(q, "mvBackground"), "bgFilePathAbs"), style + "media/bg.gif");
}
