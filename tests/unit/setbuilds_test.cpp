// Filling a style's templates with the builder's set, as the builds hand it
// to the export core: the filled markup of each kind of question, what a
// template may hold beyond what is filled, the failures and their messages,
// and which questions a web build takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "builder/setBuilds.h"
#include "builder/setMarkup.h"
#include "export/exportState.h"
#include "setfixture.h"
#include "shared/Mvutils.h"
#include "testdir.h"

namespace {

// A text object as a template holds it: the words, then the name, with nothing between them.
std::string textObject(const std::string& name, const std::string& words) {
    return "<mvText><mvString>" + words + "</mvString><textName>" + name + "</textName></mvText>";
}
// A text object once its words are set: the words stand first.
std::string filledText(const std::string& name, const std::string& words) {
    // The space after </mvString> is what filling leaves behind, and the goldens compare to the
    // byte.
    return "<mvText><mvString>" + words + "</mvString> <textName>" + name + "</textName></mvText>";
}
std::string buttonObject(const std::string& name) {
    return "<mvButton><buttonType>0</buttonType><ButtonName>" + name + "</ButtonName></mvButton>";
}
// The template a style holds for questions of n choices: a title and, per
// choice, a button and its text.
std::string choiceTemplate(int n) {
    // Objects are parted by CRLF, and a space stands before the closing tag. Filling trims around
    // taken blocks, so the goldens rest on this exact spacing.
    std::string body = "<qSettings><version>1</version></qSettings>\r\n" + textObject("Title", "The question") + "\r\n";
    for (int k = 1; k <= n; ++k)
        body += buttonObject("Button " + std::to_string(k)) + "\r\n" +
                textObject("Text " + std::to_string(k), "Choice " + std::to_string(k)) + "\r\n";
    return "<mvQuestion>" + body + " </mvQuestion>";
}
std::string fieldTemplate(int n) {
    // Built like the choice template, but with an editable field before each text.
    std::string body = "<qSettings><version>1</version></qSettings>\r\n" + textObject("Title", "The question") + "\r\n";
    for (int k = 1; k <= n; ++k)
        body += "<mvField><editRestriction>0</editRestriction><FieldName>Field " + std::to_string(k) +
                "</FieldName></mvField>\r\n" + textObject("Text " + std::to_string(k), "Question") + "\r\n";
    return "<mvQuestion>" + body + " </mvQuestion>";
}
// The version lets a test write a pre-test template of version 2, which the build refuses.
std::string preTestTemplate(int version = 1) {
    return "<mvQuestion><qSettings><version>" + std::to_string(version) + "</version></qSettings>\r\n" +
           textObject("TestName", "Test") + "\r\n" + textObject("ExaminerName", ".") + "\r\n </mvQuestion>";
}

// A program folder with one complete style, "Plain".
class SetBuilds : public ::testing::Test {
public:
    void SetUp() override {
        // The button images, one style and the style list make a program folder the builds accept;
        // then a new set is opened through the fake user.
        program.write("Buttons/tick.gif", "GIF89a");
        program.write("Buttons/cross.gif", "GIF89a");
        writeStyle("Plain");
        styles = {"Plain"};
        setup.programFolder = program.folder();
        setup.styleNames = styles;
        sets.newSet(user);
    }
    void writeStyle(const std::string& style) {
        const std::string folder = "TesselTemplates/" + style + "/";
        std::filesystem::create_directories(program.file(folder));
        // Only the pre-test write is checked. The question templates are named mc2 to mc4, tf1 to
        // tf4 and tx1 to tx4.
        ASSERT_EQ(writeKindFile(program.file(folder + "pretest.mvq"), preTestTemplate()), 1);
        for (int n = 2; n <= 4; ++n) writeKindFile(program.file(folder + "mc" + std::to_string(n) + ".mvq"), choiceTemplate(n));
        for (int n = 1; n <= 4; ++n) writeKindFile(program.file(folder + "tf" + std::to_string(n) + ".mvq"), choiceTemplate(n));
        for (int n = 1; n <= 4; ++n) writeKindFile(program.file(folder + "tx" + std::to_string(n) + ".mvq"), fieldTemplate(n));
    }
    std::string templatePath(const std::string& name) const { return program.file("TesselTemplates/Plain/" + name); }
    // Returns the set in the slot that sets.currentSet names, so a test that changes currentSet
    // changes what this returns.
    SetSlot& set() { return sets.slot(sets.currentSet); }
    // Questions 1 to n of the set, each titled "Q" and its number, of type
    // 0; those listed are disabled.
    void questions(int n, const std::vector<int>& disabled = {}) {
        for (int k = 1; k <= n; ++k) {
            // Each question starts from the default markup with type 0 and a numbered title, so
            // builtTitles can tell the questions apart.
            std::string q = setTag(defaultQuestionMarkup(), "qType", "0");
            q = setTagText(q, "Title", "Q" + std::to_string(k));
            // Question k goes to index k of the set's questions.
            for (int d : disabled)
                if (d == k) q = setTag(q, "qDisabled", "1");
            set().questions[static_cast<size_t>(k)] = q;
        }
    }
    std::string build(int question = 0, bool web = false) {
        // Question 0 builds the whole set; any other number previews that question alone.
        return buildQuestions(sets, question, web, setup, user, state, nullptr);
    }
    // The titles of the gathered questions, in order.
    std::vector<std::string> builtTitles() const {
        std::vector<std::string> titles;
        for (int n = 0;; ++n) {
            // Questions are gathered as questionFile0, questionFile1 and so on, and the first
            // missing one ends the walk.
            std::string question = getTag(state.questionText, "questionFile" + std::to_string(n));
            if (question.empty()) break;
            for (std::string block = getTag(question, "mvText"); !block.empty(); block = getTag(question, "mvText")) {
                if (getTagText(block, "textName") == "Title") titles.push_back(getTagText(block, "mvString"));
                // getTag finds only the first mvText, so each one is removed after it is read, to
                // reach the next.
                question = removeTag(question, "mvText");
            }
        }
        return titles;
    }
    static std::vector<std::string> numbered(int first, int last, const std::vector<int>& without = {}) {
        std::vector<std::string> titles;
        // Gives the titles "Q" plus each number from first to last, skipping those in without.
        for (int k = first; k <= last; ++k)
            if (std::find(without.begin(), without.end(), k) == without.end()) titles.push_back("Q" + std::to_string(k));
        return titles;
    }

    TestDir program;
    std::vector<std::string> styles;
    SetBuildSetup setup;
    OpenSets sets = testSets();
    FakeSetUser user;
    ExportState state;
};

// Each golden is the markup the filling rules give, worked out by hand:
// the template's other blocks first (each taken block leaves the trimmed
// text before it joined to the trimmed text after it), then the filled
// buttons or fields, then the filled texts, each set value put first in
// its object.
TEST_F(SetBuilds, AChoiceQuestionFillsItsTemplateToTheByte) {
    // Besides two buttons and three texts, the template holds a shape and a field that no question
    // fills. Its objects are out of order, and Button 1 has a mark tag of its own.
    const std::string body =
        "<qSettings><version>1</version></qSettings>\r\n<mvShape><ShapeName>Banner</ShapeName></mvShape>\r\n" +
        textObject("Text 1", "Choice 1") + "\r\n" + textObject("Title", "The question") + "\r\n" +
        "<mvButton><buttonType>0</buttonType><buttonMarkIfSelected>0</buttonMarkIfSelected><ButtonName>Button 1"
        "</ButtonName></mvButton>\r\n" +
        buttonObject("Button 2") + "\r\n" + textObject("Text 2", "Choice 2") + "\r\n" +
        textObject("Text 3", "Choice 3") + "\r\n<mvField><FieldName>Field 1</FieldName></mvField>\r\n";
    std::string entry = setTag(defaultQuestionMarkup(), "qType", "0");
    entry = setTag(entry, "SelectAnswer", "1");
    // In the golden, tf1 of 1 becomes Button 1's true-selected mark and tf2 of 0 becomes Button
    // 2's false-selected mark.
    entry = setTag(entry, "tf1", "1");
    entry = setTag(entry, "tf2", "0");
    for (const auto& [tag, words] : {std::pair{"Title", "Capital?"}, {"Text1", "Paris"}, {"Text2", "Rome"}, {"Text3", "Oslo"}})
        entry = *questionEdit(entry, tag, words);
    // The set's mark tags go in front of each button's own tags, each followed by a space. Button
    // 1's own buttonMarkIfSelected is replaced rather than kept twice. The texts keep the
    // template's order, not the order in which they were set.
    EXPECT_EQ(fillQuestionPage(body, entry, "", builderFillingRules(user, false)),
              "<qSettings><version>1</version></qSettings>\r\n<mvShape><ShapeName>Banner</ShapeName></mvShape>"
              "<mvField><FieldName>Field 1</FieldName></mvField>"
              "<mvButton><buttonMarkIfNoTFSelection>0</buttonMarkIfNoTFSelection> "
              "<buttonMarkIfFalseSelected>0</buttonMarkIfFalseSelected> "
              "<buttonMarkIfTrueSelected>1</buttonMarkIfTrueSelected> "
              "<buttonMarkIfNotSelected>0</buttonMarkIfNotSelected> "
              "<buttonMarkIfSelected>0</buttonMarkIfSelected> <buttonType>0</buttonType><ButtonName>Button 1</ButtonName>"
              "</mvButton>"
              "<mvButton><buttonMarkIfNoTFSelection>0</buttonMarkIfNoTFSelection> "
              "<buttonMarkIfFalseSelected>1</buttonMarkIfFalseSelected> "
              "<buttonMarkIfTrueSelected>0</buttonMarkIfTrueSelected> "
              "<buttonMarkIfNotSelected>0</buttonMarkIfNotSelected> "
              "<buttonMarkIfSelected>1</buttonMarkIfSelected> <buttonType>0</buttonType><ButtonName>Button 2</ButtonName>"
              "</mvButton>"
              "<mvText><mvString>Paris</mvString> <textName>Text 1</textName></mvText>"
              "<mvText><mvString>Capital?</mvString> <textName>Title</textName></mvText>"
              "<mvText><mvString>Rome</mvString> <textName>Text 2</textName></mvText>"
              // Two choices: the third text keeps the template's words.
              "<mvText><mvString>Choice 3</mvString><textName>Text 3</textName></mvText>");
}

TEST_F(SetBuilds, AFieldTakesTheAnswersGivenInTheirPlacesAndKeepsTheOthers) {
    const std::string body = "<qSettings><version>1</version></qSettings>\r\n" + textObject("Title", "The question") +
                             "\r\n" + textObject("Text 1", "Question 1") +
                             "\r\n<mvField><editRestriction>0</editRestriction><FieldAnswer1>-empty45646-</FieldAnswer1>"
                             "<FieldAnswer2>keep</FieldAnswer2><FieldAnswer3>-empty45646-</FieldAnswer3>"
                             "<FieldName>Field 1</FieldName></mvField>\r\n";
    // Type 7 takes fields. a10 and a12 fill Field 1's first and third answers, and tType1 of 1
    // turns its editRestriction from 0 to 1.
    std::string entry = setTag(defaultQuestionMarkup(), "qType", "7");
    entry = *questionEdit(entry, "Title", "Where?");
    entry = *questionEdit(entry, "Text1", "Capital of France");
    entry = *questionEdit(entry, "a10", "Paris");
    entry = *questionEdit(entry, "a12", " lyon ");
    entry = setTag(entry, "tType1", "1");
    // The answer given as " lyon " is stored trimmed. FieldAnswer2, for which no answer is given,
    // keeps "keep".
    EXPECT_EQ(fillQuestionPage(body, entry, "", builderFillingRules(user, false)),
              "<qSettings><version>1</version></qSettings>"
              "<mvField><editRestriction>1</editRestriction> <FieldAnswer3>lyon</FieldAnswer3> "
              "<FieldAnswer1>Paris</FieldAnswer1><FieldAnswer2>keep</FieldAnswer2><FieldName>Field 1</FieldName>"
              "</mvField>"
              "<mvText><mvString>Where?</mvString> <textName>Title</textName></mvText>"
              "<mvText><mvString>Capital of France</mvString> <textName>Text 1</textName></mvText>");
}

TEST_F(SetBuilds, OnlyTheFirstTenButtonsAndPreTestTextsAreTaken) {
    std::string buttons = "<qSettings><version>1</version></qSettings>";
    // Twelve buttons go in, but the filled page holds buttons 1 to 10 only.
    for (int k = 1; k <= 12; ++k) buttons += buttonObject("Button " + std::to_string(k));
    const std::string filled = fillQuestionPage(buttons, setTag(defaultQuestionMarkup(), "qType", "0"), "",
                                                builderFillingRules(user, false));
    std::vector<std::string> names;
    std::string rest = filled;
    for (const std::string& b : takeBlocks(rest, "mvButton", 100)) names.push_back(getTag(b, "ButtonName"));
    EXPECT_EQ(names, (std::vector<std::string>{"Button 1", "Button 2", "Button 3", "Button 4", "Button 5", "Button 6",
                                               "Button 7", "Button 8", "Button 9", "Button 10"}));

    std::string preTest = "<qSettings><version>1</version></qSettings>";
    // Ten other texts come first, so TestName and ExaminerName are the eleventh and twelfth. They
    // are not filled, though the set names the test "Maths".
    for (int k = 1; k <= 10; ++k) preTest += textObject("Other " + std::to_string(k), "x");
    preTest += textObject("TestName", "eleventh") + textObject("ExaminerName", "twelfth");
    std::string markup = setTagText(defaultSetMarkup(), "TestName", "Maths");
    const std::string page = fillPreTestPage(preTest, markup, "", builderFillingRules(user, false));
    // The eleventh and twelfth stand before the ten taken, with their own words.
    EXPECT_EQ(page.substr(0, page.find("Other 1<")),
              "<qSettings><version>1</version></qSettings>" + textObject("TestName", "eleventh") +
                  textObject("ExaminerName", "twelfth") + "<mvText><mvString>x</mvString><textName>");
}

TEST_F(SetBuilds, AnUnnamedTestAndExaminerShowAsTestAndADot) {
    // getTag takes the inside of the template's mvQuestion as the page to fill.
    const std::string page = getTag(preTestTemplate(), "mvQuestion");
    // A stored "0" for either name shows as "Test" or "."; real names pass through as they are.
    for (const auto& [testName, examiner, shownTest, shownExaminer] :
         {std::tuple{"0", "0", "Test", "."}, {"Maths", "Ms Reed", "Maths", "Ms Reed"}}) {
        std::string markup = setTagText(defaultSetMarkup(), "TestName", testName);
        markup = setTagText(markup, "ExaminerName", examiner);
        EXPECT_EQ(fillPreTestPage(page, markup, "", builderFillingRules(user, false)),
                  "<qSettings><version>1</version></qSettings>" + filledText("TestName", shownTest) +
                      filledText("ExaminerName", shownExaminer));
    }
}

TEST_F(SetBuilds, TemplateFailuresAreToldOnceAndBuildNothing) {
    struct Case {
        const char* what;
        std::function<void(SetBuilds&)> spoil;
        int question;
        std::string told;
    };
    // A missing, newer or damaged template is told with its path. A question type with no template
    // is told with the question's number and title, and a missing style with the templates folder.
    const std::vector<Case> cases{
        {"no pre-test template", [](SetBuilds& t) { std::filesystem::remove(t.templatePath("pretest.mvq")); }, 0,
         "s37 T37 " + templatePath("pretest.mvq")},
        {"a newer pre-test template",
         [](SetBuilds& t) { writeKindFile(t.templatePath("pretest.mvq"), preTestTemplate(2)); }, 0,
         "s38 T38 " + templatePath("pretest.mvq")},
        // A type no template is made for is the set's fault: the question is named as its node is.
        {"a question of type 11", [](SetBuilds& t) { t.set().questions[2] = setTag(t.set().questions[2], "qType", "11"); },
         0, "s65 T65\r\nQ2: Q2"},
        {"a question of type -1 previewed",
         [](SetBuilds& t) { t.set().questions[1] = setTag(t.set().questions[1], "qType", "-1"); }, 1,
         "s65 T65\r\nQ1: Q1"},
        {"no style installed",
         [](SetBuilds& t) {
             std::filesystem::remove_all(t.program.file("TesselTemplates/Plain"));
             t.styles.clear();
             t.setup.styleNames = t.styles;
         },
         0, "s62 T62\r\n" + program.file("TesselTemplates/")},
        {"a damaged question template", [](SetBuilds& t) { t.program.write("TesselTemplates/Plain/mc2.mvq", "junk"); },
         0, "s37 T37 " + templatePath("mc2.mvq")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a whole style and a fresh state, since the case before it spoiled
        // one.
        writeStyle("Plain");
        styles = {"Plain"};
        setup.styleNames = styles;
        user.told.clear();
        state = ExportState();
        questions(2);
        c.spoil(*this);
        // Any of these failures returns templateFileProblem, gives its message exactly once, and
        // leaves both the question text and the pre-test text empty.
        EXPECT_EQ(build(c.question), templateFileProblem);
        EXPECT_EQ(user.told, std::vector<std::string>{c.told});
        EXPECT_EQ(state.questionText, "");
        EXPECT_EQ(state.preTestText, "");
    }
    // A question template of a newer version is used as it is.
    writeStyle("Plain");
    // Unlike the pre-test case above, version 2 of mc2 is accepted for questions, and the titles
    // still come from the set.
    writeKindFile(templatePath("mc2.mvq"), "<mvQuestion><qSettings><version>2</version></qSettings>" +
                                               textObject("Title", "x") + "</mvQuestion>");
    user.told.clear();
    EXPECT_EQ(build(), "0");
    EXPECT_EQ(builtTitles(), numbered(1, 2));
}

TEST_F(SetBuilds, AStyleThatIsNotThereOrIsAPathIsTheFirstStyle) {
    // A folder the path would reach, whose templates would show.
    const std::string evil = "<mvQuestion>" + textObject("Title", "evil") + "</mvQuestion>";
    // An empty mc2 under Plain/Inner would fail if it were read, and the Evil templates would give
    // the title "evil". Every name tried, the empty one too, falls back to Plain without a message
    // and gives title Q1.
    program.write("TesselTemplates/Plain/Inner/mc2.mvq", "");
    std::filesystem::create_directories(program.file("Evil"));
    writeKindFile(program.file("Evil/mc2.mvq"), evil);
    writeKindFile(program.file("Evil/pretest.mvq"), evil);
    questions(1);
    for (const char* style : {"Gone", "../Evil", "../../Evil", "Plain/Inner", "..", ""}) {
        SCOPED_TRACE(style);
        set().setMarkup = setTagText(set().setMarkup, "GraphicStyle", style);
        user.told.clear();
        EXPECT_EQ(build(), "0");
        EXPECT_EQ(builtTitles(), numbered(1, 1));
        EXPECT_TRUE(user.told.empty());
    }
}

TEST_F(SetBuilds, WhatIsBuiltOfTheSet) {
    questions(3, {2});
    // No set current, or a free slot current: nothing is read or said.
    sets.currentSet = -1;
    // With no current set the result is empty rather than "0".
    EXPECT_EQ(build(), "");
    sets.currentSet = 5;
    // Slot 5 holds no set, and that gives the same empty result.
    EXPECT_EQ(build(), "");
    sets.currentSet = 0;

    // A disabled question previewed: no question, no pre-test page.
    EXPECT_EQ(build(2), "0");
    EXPECT_EQ(state.questionText, "");
    EXPECT_EQ(state.preTestText, "");
    // One question previewed: that question alone.
    EXPECT_EQ(build(3), "0");
    EXPECT_EQ(builtTitles(), numbered(3, 3));
    // A single preview builds no pre-test page.
    EXPECT_EQ(state.preTestText, "");
    // The whole set: the pre-test page and the enabled questions.
    EXPECT_EQ(build(), "0");
    EXPECT_EQ(builtTitles(), numbered(1, 3, {2}));
    // The whole set's pre-test page names the first question file inside it.
    EXPECT_NE(state.preTestText.find("<questionFile0>"), std::string::npos);
    // An empty question 1: still a pre-test page.
    set().questions[1].clear();
    // With question 1 emptied, no question is gathered at all, question 3 included, yet the
    // pre-test page is still made.
    EXPECT_EQ(build(), "0");
    EXPECT_EQ(state.questionText, "");
    EXPECT_NE(state.preTestText.find("<questionFile0>"), std::string::npos);
    // None of these builds told the user anything.
    EXPECT_TRUE(user.told.empty());
}

// A web test holds the enabled questions among the first 29: the first
// enabled question past it says so once and ends the filling. Disabled
// questions are passed over before the limit is looked at.
TEST_F(SetBuilds, TheWebLimitAroundQuestion29) {
    struct Case {
        const char* what;
        int count;
        std::vector<int> disabled;
        bool web;
        std::vector<std::string> built;
        bool told;
    };
    // Traced: with 31 questions and the 30th disabled, question 30 is passed over and 31 is the
    // first enabled one past 29, so the limit is told. With 30 questions and the 30th disabled, no
    // enabled question lies past 29, so nothing is told. The limit counts question numbers, not
    // enabled questions: with the 29th disabled only 28 are built.
    const std::vector<Case> cases{
        {"35 questions, web", 35, {}, true, numbered(1, 29), true},
        {"35 questions, bank", 35, {}, false, numbered(1, 35), false},
        {"29 questions", 29, {}, true, numbered(1, 29), false},
        {"30 questions, the 30th disabled", 30, {30}, true, numbered(1, 29), false},
        {"31 questions, the 30th disabled", 31, {30}, true, numbered(1, 29), true},
        {"30 questions, the 29th disabled", 30, {29}, true, numbered(1, 28), true},
        {"30 questions, the 5th disabled", 30, {5}, true, numbered(1, 29, {5}), true},
        {"31 questions, the 5th and 30th disabled", 31, {5, 30}, true, numbered(1, 29, {5}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every slot is cleared first, so a longer earlier case leaves no questions behind.
        for (auto& q : set().questions) q.clear();
        questions(c.count, c.disabled);
        user.told.clear();
        EXPECT_EQ(build(0, c.web), "0");
        EXPECT_EQ(builtTitles(), c.built);
        // When the limit message is told, it is told exactly once.
        EXPECT_EQ(user.told, c.told ? std::vector<std::string>{"s57 T57"} : std::vector<std::string>{});
    }
}

TEST_F(SetBuilds, APreviewIsMarkedAndAllowsMarkingAndCheatingOnACopy) {
    const std::string markup = setTag(setTag(defaultSetMarkup(), "allowCheating", "0"), "allowMarking", "0");
    const std::string preview = previewMarkup(markup);
    // rfind from position 0 checks that the preview starts with these three tags, in this order.
    EXPECT_EQ(preview.rfind("<questionPreview>1</questionPreview> <allowCheating>1</allowCheating> "
                            "<allowMarking>1</allowMarking>",
                            0),
              0u)
        << preview.substr(0, 120);
    // The original 0 values are gone from the copy, not just hidden behind the tags put in front.
    EXPECT_EQ(preview.find("<allowCheating>0"), std::string::npos);
}

}  // namespace
