// Filling a style's question template with one question of a builder set:
// the template chosen, button marks, field answers, named texts and where
// the template's media files are found.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "organiser/setConversionRules.h"
#include "shared/Mvutils.h"

namespace fs = std::filesystem;

namespace {

// Builds one button block with type 0 and a selected-mark of 7, so a mark still at 7 after filling
// shows the filling left that button alone; the block holds none of the other four mark tags, so
// any of those that the tests read must have been added by the filling.
std::string button(const std::string& name) {
    return "<mvButton><buttonType>0</buttonType><buttonMarkIfSelected>7</buttonMarkIfSelected><ButtonName>" + name +
           "</ButtonName></mvButton>";
}
// Each of the ten FieldAnswerN elements starts as "tN", so an answer still reading "t2" after
// filling shows the template's own answer was kept; editRestriction starts at 0.
std::string field(const std::string& name) {
    std::string answers;
    for (int i = 1; i <= 10; ++i)
        answers += "<FieldAnswer" + std::to_string(i) + ">t" + std::to_string(i) + "</FieldAnswer" +
                   std::to_string(i) + ">";
    return "<mvField><editRestriction>0</editRestriction>" + answers + "<FieldName>" + name + "</FieldName></mvField>";
}
// The default words "template words" mark a text that the filling did not touch.
std::string text(const std::string& name, const std::string& words = "template words") {
    return "<mvText><mvString>" + words + "</mvString><textName>" + name + "</textName></mvText>";
}

// The blocks of an element, in order, as the filling left them.
std::vector<std::string> blocksOf(std::string markup, const std::string& element) {
    // markup is taken by value, so whatever takeBlocks does to its argument never reaches the
    // caller's string.
    return takeBlocks(markup, element, 1000);
}

// Another name for getTag, so the checks below read as checks on marks.
std::string markOf(const std::string& block, const char* tag) { return getTag(block, tag); }

}  // namespace

// The listed cases follow one rule each: types 0 to 2 give mcN with N = qType + 2, types 3 to 6
// give tfN with N = qType - 2, and types 7 to 11 give txN with N = qType - 6 and the flag set. For
// example, qType 6 gives tf4 with a count of 4. The case -1 falls back to mc1 with a count of 1.
TEST(SetQuestionKind, TheQuestionTypeChoosesTemplateAndCount) {
    const struct {
        int qType;
        SetQuestionKind kind;
    } cases[] = {
        {0, {"mc2.mvq", 2, false}},  {1, {"mc3.mvq", 3, false}},  {2, {"mc4.mvq", 4, false}},
        {3, {"tf1.mvq", 1, false}},  {6, {"tf4.mvq", 4, false}},  {7, {"tx1.mvq", 1, true}},
        {10, {"tx4.mvq", 4, true}},  {11, {"tx5.mvq", 5, true}},  {-1, {"mc1.mvq", 1, false}},
    };
    for (const auto& c : cases) {
        // Inside one loop, a failure would not say which case broke, so each check is labelled
        // with its qType.
        SCOPED_TRACE(c.qType);
        // EXPECT_EQ compares whole SetQuestionKind values, so the template name, the count and the
        // flag must all match.
        EXPECT_EQ(setQuestionKind(c.qType), c.kind);
    }
}

TEST(SetFilling, ButtonsGetTheMarksOfTheRightChoiceAndOfTrueOrFalse) {
    // A three-choice question whose right choice is the third, with
    // statement 2 true; the template names its buttons out of order and
    // holds a button the question does not fill.
    const std::string entry = "<qType>1</qType><SelectAnswer>2</SelectAnswer><tf1>0</tf1><tf2>1</tf2><tf3> </tf3>";
    // The settings block comes first, and the buttons are out of name order, so the marks must
    // follow ButtonName and not position; "Decoration" is the button the question does not fill.
    const std::string markup = "<qSettings><x>1</x></qSettings>" + button("Button 3") + button("Button 1") +
                               button("Decoration") + button("Button 2");
    // The 3 matches the question's three choices. Trace: SelectAnswer 2 counts from zero and
    // points at "Button 3"; tf1 0 marks Button 1 false, tf2 1 marks Button 2 true, and the blank
    // tf3 marks Button 3 false, as the table below expects.
    const std::vector<std::string> buttons = blocksOf(fillButtonMarks(markup, entry, 3), "mvButton");
    // All four blocks stay: a button the question does not fill is neither dropped nor doubled.
    ASSERT_EQ(buttons.size(), 4u);
    const struct {
        size_t index;
        const char *selected, *trueSelected, *falseSelected;
    } expected[] = {{0, "1", "0", "1"}, {1, "0", "0", "1"}, {3, "0", "1", "0"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(getTag(buttons[e.index], "ButtonName"));
        EXPECT_EQ(markOf(buttons[e.index], "buttonMarkIfSelected"), e.selected);
        // The template blocks held no NotSelected or NoTFSelection tag, so these checks show the
        // filling adds both tags, each set to 0.
        EXPECT_EQ(markOf(buttons[e.index], "buttonMarkIfNotSelected"), "0");
        EXPECT_EQ(markOf(buttons[e.index], "buttonMarkIfTrueSelected"), e.trueSelected);
        EXPECT_EQ(markOf(buttons[e.index], "buttonMarkIfFalseSelected"), e.falseSelected);
        EXPECT_EQ(markOf(buttons[e.index], "buttonMarkIfNoTFSelection"), "0");
    }
    // Decoration's template mark of 7 survives the filling.
    EXPECT_EQ(markOf(buttons[2], "buttonMarkIfSelected"), "7") << "a button of another name keeps its marks";
}

TEST(SetFilling, ARightChoiceNeverChosenIsTheFirstButton) {
    // Two cases: a SelectAnswer holding only a blank, and an entry with no SelectAnswer at all.
    // Both give the first button as the right choice.
    for (const char* stored : {"<SelectAnswer> </SelectAnswer>", ""}) {
        SCOPED_TRACE(stored);
        const std::vector<std::string> buttons =
            blocksOf(fillButtonMarks(button("Button 1") + button("Button 2"), stored, 2), "mvButton");
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(markOf(buttons[0], "buttonMarkIfSelected"), "1");
        EXPECT_EQ(markOf(buttons[1], "buttonMarkIfSelected"), "0");
    }
}

// Twelve buttons go in, and B11 and B12 come out. The kept buttons move behind the rest of the
// markup, here behind the shape that stood after them.
TEST(SetFilling, OnlyTheFirstTenButtonsStayAndTheyComeLast) {
    std::string markup = "<qSettings>s</qSettings>";
    for (int i = 1; i <= 12; ++i) markup += button("B" + std::to_string(i));
    markup += "<mvShape>shape</mvShape>";
    // The entry is empty, so no marks apply; this test only looks at how many buttons stay and
    // where they stand.
    const std::string filled = fillButtonMarks(markup, "", 2);
    const std::vector<std::string> buttons = blocksOf(filled, "mvButton");
    ASSERT_EQ(buttons.size(), 10u);
    // B10 as the last kept button shows that the first ten, in template order, are the ones kept.
    EXPECT_EQ(getTag(buttons.back(), "ButtonName"), "B10");
    // In the template, mvShape came after every button; now it stands before the first one.
    EXPECT_LT(filled.find("<mvShape>"), filled.find("<mvButton>"));
}

// Trace for question 1: a10 goes to FieldAnswer1 and a13 to FieldAnswer4. The a13 value has its
// outer blanks trimmed and its inner run of blanks cut to one, giving "la Ville". The empty a11
// and the blank a12 leave "t2" and "t3". tType1 1 sets editRestriction to 1. a20 reaches no field
// here.
TEST(SetFilling, FieldAnswersKeepTheirPlacesAndSkipBlanks) {
    // a10 and a13 given, a11 empty, a12 a single blank; the template's
    // other answers stay.
    const std::string entry =
        "<a10>Paris</a10><a11></a11><a12> </a12><a13>  la   Ville  </a13><tType1>1</tType1><a20>two</a20>";
    // "Field 2" is put first, so the block of "Field 1" stands at index 1.
    const std::string markup = field("Field 2") + field("Field 1") + field("Field 3");
    const std::vector<std::string> fields = blocksOf(fillFieldAnswers(markup, entry, 1, "Field"), "mvField");
    ASSERT_EQ(fields.size(), 3u);
    const std::string& first = fields[1];
    const struct {
        const char* tag;
        const char* value;
    } expected[] = {{"FieldAnswer1", "Paris"}, {"FieldAnswer2", "t2"},       {"FieldAnswer3", "t3"},
                    {"FieldAnswer4", "la Ville"}, {"FieldAnswer5", "t5"}, {"editRestriction", "1"}};
    for (const auto& e : expected) EXPECT_EQ(getTag(first, e.tag), e.value) << e.tag;
    EXPECT_EQ(getTag(fields[0], "FieldAnswer1"), "t1") << "only the question's own fields are filled";
}

// The fourth argument is the word that field names are matched on. With "Feld", only "Feld 1" is
// filled, and "Field 1" keeps its "t1".
TEST(SetFilling, FieldsAreFoundByTheLanguagesWordForField) {
    const std::vector<std::string> fields =
        blocksOf(fillFieldAnswers(field("Feld 1") + field("Field 1"), "<a10>x</a10>", 1, "Feld"), "mvField");
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(getTag(fields[0], "FieldAnswer1"), "x");
    EXPECT_EQ(getTag(fields[1], "FieldAnswer1"), "t1");
}

TEST(SetFilling, TextsAreFilledByNameWhateverTheirOrder) {
    const std::string entry = "<Title>Capitals</Title><Text1>Paris</Text1><Text2>Lyon</Text2><Text3>Nice</Text3>";
    const std::string markup = text("Text 2") + text("Title") + text("Text 1") + text("Text 3");
    // With a count of 2, questionTexts gives Title, Text1 and Text2 but not Text3. Each block
    // keeps its place in the template; only its words change.
    const std::vector<std::string> texts = blocksOf(fillNamedTexts(markup, questionTexts(entry, 2)), "mvText");
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(getTag(texts[0], "mvString"), "Lyon");
    EXPECT_EQ(getTag(texts[1], "mvString"), "Capitals");
    EXPECT_EQ(getTag(texts[2], "mvString"), "Paris");
    EXPECT_EQ(getTag(texts[3], "mvString"), "template words") << "Text 3 of a two-choice question";
}

// Trace: of twelve texts, T11 and T12 move ahead of T1 to T10 and keep the template's words, even
// though a value was given for T11. That leaves T2 at index 3, after T11, T12 and T1, and T2 gets
// "second".
TEST(SetFilling, TextsAfterTheTenthStayAheadWithTheTemplatesWords) {
    std::string markup;
    for (int i = 1; i <= 12; ++i) markup += text("T" + std::to_string(i));
    // fillNamedTexts takes name-to-words pairs directly, so no question entry is needed.
    const std::string filled = fillNamedTexts(markup, {{"T11", "changed"}, {"T2", "second"}});
    const std::vector<std::string> texts = blocksOf(filled, "mvText");
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(getTag(texts[0], "textName"), "T11");
    EXPECT_EQ(getTag(texts[0], "mvString"), "template words");
    EXPECT_EQ(getTag(texts[1], "textName"), "T12");
    EXPECT_EQ(getTag(texts[3], "mvString"), "second");
}

TEST(SetFilling, TypedWordsCannotChangeTheQuestionsStructure) {
    // The title holds closing tags that would end the text if pasted in raw, plus a bare "<".
    const std::string title = "</mvString></mvText><mvText><mvString>x < y";
    const std::string filled = fillNamedTexts(text("Title") + text("Other"), {{"Title", title}});
    const std::vector<std::string> texts = blocksOf(filled, "mvText");
    // Still two blocks: the typed tags did not end the first text or open a new one.
    ASSERT_EQ(texts.size(), 2u);
    // getTagText gives back exactly the typed string, so the stored words read back as typed.
    EXPECT_EQ(getTagText(texts[0], "mvString"), title);
}

// Each test gets its own folder under the system temp folder, named by the run's random seed and
// the test name. It holds style/pics/sky.gif inside the template folder and elsewhere.gif outside
// it.
class TemplateMedia : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("setmedia-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears any leftover folder of the same name before it is built again.
        fs::remove_all(root);
        fs::create_directories(root / "style" / "pics");
        // The trailing slash means folder + "pics/sky.gif" is the exact path the code must
        // produce, and the expected values are built the same way.
        folder = root.string() + "/style/";
        touch(folder + "pics/sky.gif");
        touch(root.string() + "/elsewhere.gif");
    }
    void TearDown() override { fs::remove_all(root); }
    // Only whether the file exists matters here; the content is just a GIF signature.
    static void touch(const std::string& path) { std::ofstream(path) << "GIF89a"; }
    fs::path root;
    std::string folder;
};

// The rule: an absolute path to a file that exists stays. Otherwise, if the template folder plus
// the relative path is a file, that path is taken. Otherwise the value stays as it was. The
// relative tag never changes.
TEST_F(TemplateMedia, AMissingFileIsTakenFromTheTemplatesFolder) {
    const std::string elsewhere = root.string() + "/elsewhere.gif";
    // The pair names the absolute tag and the relative tag that are read and written in the block.
    const MediaPair pair{"bgFilePathAbs", "bgFilePathRel"};
    const struct {
        std::string abs, rel, expected;
    } cases[] = {
        {"/gone/sky.gif", "pics/sky.gif", folder + "pics/sky.gif"},
        {"pics/sky.gif", "pics/sky.gif", folder + "pics/sky.gif"},  // not rooted: never from the working folder
        {elsewhere, "pics/sky.gif", elsewhere},                     // an existing file stays
        {"/gone/sky.gif", "pics/none.gif", "/gone/sky.gif"},        // found nowhere: as it was
        {"0", "0", "0"},
        {"0", "", "0"},  // the folder itself is no file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.abs + " | " + c.rel);
        const std::string block = "<bgFilePathAbs>" + c.abs + "</bgFilePathAbs><bgFilePathRel>" + c.rel +
                                  "</bgFilePathRel>";
        const std::string result = withTemplateMedia(block, pair, folder);
        EXPECT_EQ(getTagText(result, "bgFilePathAbs"), c.expected);
        // In every case the relative path comes back unchanged.
        EXPECT_EQ(getTagText(result, "bgFilePathRel"), c.rel);
    }
}

TEST_F(TemplateMedia, EveryButtonImageAndSoundIsLookedFor) {
    std::string block = "<ButtonName>Button 1</ButtonName>";
    // One missing absolute path and one relative path that resolves, for every pair in
    // buttonMediaPairs, all in a single button.
    for (const MediaPair& pair : buttonMediaPairs)
        block += "<" + std::string(pair.absTag) + ">/gone</" + pair.absTag + "><" + pair.relTag + ">pics/sky.gif</" +
                 pair.relTag + ">";
    // A settings block stands ahead of the button, so the button has to be found inside a wider
    // body.
    const std::string body = "<qSettings>s</qSettings><mvButton>" + block + "</mvButton>";
    const std::vector<std::string> buttons =
        blocksOf(withTemplateMediaInBlocks(body, "mvButton", buttonMediaPairs, folder), "mvButton");
    ASSERT_EQ(buttons.size(), 1u);
    // Each pair's absolute path is replaced, not just the first one's.
    for (const MediaPair& pair : buttonMediaPairs) EXPECT_EQ(getTag(buttons[0], pair.absTag), folder + "pics/sky.gif");
}

// The editor reads a question's settings from its settings block only: a
// tick, cross or sound put anywhere else would be lost when the question
// opens.
TEST_F(TemplateMedia, SettingsMediaGoIntoTheSettingsBlock) {
    // The tick's absolute path is missing, but its relative path resolves in the folder; the cross
    // holds "0" in both tags.
    const std::string body =
        "<qSettings><version>1</version><tickFileAbs>/gone/tick.gif</tickFileAbs><tickFileRel>pics/sky.gif"
        "</tickFileRel><crossFileAbs>0</crossFileAbs><crossFileRel>0</crossFileRel></qSettings>"
        "<mvText><mvString>t</mvString></mvText>";
    // Each call handles one pair, so the second call works on the result of the first.
    std::string result = withTemplateSettingsMedia(body, tickFilePair, folder);
    result = withTemplateSettingsMedia(result, crossFilePair, folder);
    const std::string settings = getTag(result, "qSettings");
    EXPECT_EQ(getTag(settings, "tickFileAbs"), folder + "pics/sky.gif");
    // The cross's "0" resolves to no file, so it stays as it was.
    EXPECT_EQ(getTag(settings, "crossFileAbs"), "0");
    EXPECT_EQ(getTag(settings, "version"), "1");
    // With the settings block removed, only the text block is left, so no media tag was written
    // outside the settings block.
    EXPECT_EQ(removeTag(result, "qSettings"), "<mvText><mvString>t</mvString></mvText>");
    // The first and last positions match, so there is one tickFileAbs only and no added copy.
    EXPECT_EQ(result.find("<tickFileAbs>"), result.rfind("<tickFileAbs>")) << "one element of the name";
}

// A name with a blank, such as "Blue Sky", is accepted. Empty, ".", "..", and any name holding a
// slash or a backslash are refused.
TEST(StyleFolderName, OnlyASingleFolderNameNamesAStyle) {
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {{"Default", true}, {"Blue Sky", true}, {"", false},       {".", false},       {"..", false},
                 {"../x", false},   {"a/b", false},     {"a\\b", false},   {"/etc", false},    {"..\\x", false}};
    for (const auto& c : cases) EXPECT_EQ(isStyleFolderName(c.name), c.accepted) << c.name;
}
