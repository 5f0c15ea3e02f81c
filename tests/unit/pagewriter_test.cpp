/*
 * Unit tests for the page writer: each test builds a web test from editor-style markup and checks
 * the generated files, either by searching a page for an exact fragment or by comparing a script
 * array's declared text. The `pagefixture` helpers (`build`, `source`, `question`, `element`,
 * `declared`, `file`) do the building, and the local helpers compose the element blocks the editor
 * would store. Most tests build one question and read `q0.htm`. Pre-test pages come out as
 * `p0.htm`; the toolbar and script bodies go to `control.htm` and `p.js`; sound pages get their
 * own small files. The expected numbers follow from the positions given in the blocks, so changing
 * a helper's defaults changes many expectations at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "../support/Patterns.h"
#include "pagefixture.h"

namespace {

using namespace pagefixture;

// A select button (`buttonType` 0) at left 450, top 350, size 80 x 20, worth 1 mark when selected
// and 0 when not; `more` appends extra tags such as sounds or picture states inside the block.
std::string selectButton(const std::string& id, const std::string& more = "") {
    // The id element comes first, then the fixed layout; tests that need other values overwrite
    // them with `withValue` rather than adding a second helper.
    return element("mvButton", element("id", id) + "<buttonType>0</buttonType><buttonLeft>450</buttonLeft>"
                                                   "<buttonTop>350</buttonTop><buttonWidth>80</buttonWidth>"
                                                   "<buttonHeight>20</buttonHeight><buttonMarkIfSelected>1"
                                                   "</buttonMarkIfSelected><buttonMarkIfNotSelected>0"
                                                   "</buttonMarkIfNotSelected><ButtonSound1>0</ButtonSound1>" +
                                   more);
}

// A true/false button (`buttonType` 1) at left 10, top 10, size 80 x 20, with marks 1 for true, 0
// for false and 0 for no choice; `more` adds sound tags and the like.
std::string trueFalseButton(const std::string& id, const std::string& more = "") {
    // The three mark tags give the three-entry mark list `[1,0,0]` expected in `qMarksListG`,
    // against the select button's two-entry `[1,0]`.
    return element("mvButton", element("id", id) + "<buttonType>1</buttonType><buttonLeft>10</buttonLeft>"
                                                   "<buttonTop>10</buttonTop><buttonWidth>80</buttonWidth>"
                                                   "<buttonHeight>20</buttonHeight><buttonMarkIfTrueSelected>1"
                                                   "</buttonMarkIfTrueSelected><buttonMarkIfFalseSelected>0"
                                                   "</buttonMarkIfFalseSelected><buttonMarkIfNoTFSelection>0"
                                                   "</buttonMarkIfNoTFSelection>" +
                                   more);
}

// A field as the editor stores it: every answer slot it does not set holds
// the empty-value placeholder.
std::string field(const std::string& id, std::string more) {
    // Slots 1 to 20 are checked by their opening tag, so a slot the caller already set, even to
    // the placeholder, is left as given and only missing slots are appended.
    for (int k = 1; k <= 20; ++k)
        if (more.find("<FieldAnswer" + std::to_string(k) + ">") == std::string::npos)
            more += element("FieldAnswer" + std::to_string(k), std::string(emptyPlaceholder));
    // The field sits at left 450, top 350, size 140 x 20; with the tick offset seen in the tests
    // its tick lands at left 580 (450 + 140 - 10).
    return element("mvField", element("id", id) + "<FieldLeft>450</FieldLeft><FieldTop>350</FieldTop>"
                                                  "<FieldWidth>140</FieldWidth><FieldHeight>20</FieldHeight>" +
                                  more);
}

// Two questions, the second empty, show that every per-question array keeps one entry per
// question, with an empty list where a question has no elements.
TEST(PageWriter, ArraysOfTwoQuestions) {
    // A select and a true/false button on the first question, nothing on the second.
    const auto built = build(source({question("", selectButton("B1") + trueFalseButton("B2")), question("")}));
    // Every later expectation reads the script, so a failed build stops the test here.
    ASSERT_TRUE(built.output.result.ok);
    // Elements are listed by id in block order, one inner list per question.
    EXPECT_EQ(declared(built, "qElementsListG"), "[['B1', 'B2'], []]");
    // Types 1 and 2 come from `buttonType` 0 and 1: select is 1, true/false is 2.
    EXPECT_EQ(declared(built, "qTypesListG"), "[[1, 2], []]");
    // Mark lists follow each button's tags: the select button gives two marks and the true/false
    // button three, as set in the helpers.
    EXPECT_EQ(declared(built, "qMarksListG"), "[[[1,0], [1,0,0]], []]");
    // One starting answer of 0 per element.
    EXPECT_EQ(declared(built, "userAnswersG"), "[[0,0], []]");
    // Buttons carry no correct answer of their own, so each is an empty list.
    EXPECT_EQ(declared(built, "correctAnswersG"), "[[[],[]], []]");
    EXPECT_EQ(declared(built, "qfbackCriteriaG"), "[[], []]");
    EXPECT_EQ(declared(built, "questionNumberListG"), "[0,1]");
    // No pre-test pages were given, so the pre-test length is 0.
    EXPECT_EQ(declared(built, "pLength"), "0");
    // No option tags were set, yet the three options still read 1.
    EXPECT_EQ(declared(built, "qOptionsG"), "[1,1,1]");  // missing tags count as 1
    // Without marking or cheating allowed, Finish is the only optional toolbar button.
    EXPECT_EQ(declared(built, "aButtonsG"), "['Finish']");
    // 530 is the slider limit at the default window size; the window-size test below gives 690 and
    // the toolbar test 582.
    EXPECT_EQ(declared(built, "qSliderMax"), "530");
    // A button without sound tags has no sound page to load (an empty
    // source would only be a missing file).
    EXPECT_EQ(built.files.size(), 4u);
    // No `bs.location` means no sound frame is loaded from the page.
    EXPECT_EQ(built.file("q0.htm").find("bs.location"), std::string::npos);
}

// One question plus one pre-test page yields files in a fixed order: pre-test pages, then question
// pages, then `control.htm`, then `p.js`.
TEST(PageWriter, FilesOfAQuestionAndAPreTestPage) {
    // The third argument to `source` holds the pre-test pages.
    const auto built = build(source({question("")}, "", {question("")}));
    std::vector<std::string> names;
    for (const auto& f : built.output.files) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"p0.htm", "q0.htm", "control.htm", "p.js"}));
    // One pre-test page gives a pre-test length of 1.
    EXPECT_EQ(declared(built, "pLength"), "1");
    // Every line ends with a lone carriage return; the page ends at </html>.
    const std::string& page = built.file("q0.htm");
    // Line ends are a lone `\r`; no `\n` appears anywhere in the page.
    EXPECT_EQ(page.find('\n'), std::string::npos);
    // The last eight characters are `\r` followed by `</html>`, so nothing trails the closing tag.
    EXPECT_EQ(page.substr(page.size() - 8), "\r</html>");
}

// With `windowSize` 1 the page area becomes 800 x 554: the cover on the question page has that
// size, and the slider limit rises from 530 to 690.
TEST(PageWriter, StartTestButtonAndPageSizeFollowTheFirstQuestion) {
    const auto built = build(source({question("<windowSize>1</windowSize>")}, "", {question("")}));
    // The Start Test button is written on the pre-test page, hidden, 110 px wide, centred at left
    // 345 (345 + 55 = 400, half of 800).
    const std::string& pre = built.file("p0.htm");
    EXPECT_NE(pre.find("<div id=\"StartTestdiv0\" style=\"position: absolute; top: 177px; left: 345px; width: 110px; "
                       "height: 26px; z-index: 50; visibility: hidden; \">"),
              std::string::npos);
    // Only the question page carries the cover div; the pre-test page has none.
    EXPECT_EQ(pre.find("id=\"cover\""), std::string::npos);
    EXPECT_NE(built.file("q0.htm").find("<div id=\"cover\" style=\"position: absolute; top: 0px; left: 0px; "
                                        "width: 800px; height: 554px;"),
              std::string::npos);
    // 690 against the default 530 is the wider window's slider limit.
    EXPECT_EQ(declared(built, "qSliderMax"), "690");
}

// The cases fit a placement area of 640 x 409 for a 100 x 50 image. Position 0 centres it: left
// (640 - 100) / 2 = 270 and top (409 - 50) / 2 = 179 after truncation. Position 4 is bottom right
// at left 540 and top 359. Positions 1, 2 and 3 are the other corners.
TEST(PageWriter, BackgroundPositions) {
    struct Case {
        int position;
        const char* place;
    } cases[] = {{0, "top: 179px; left: 270px;"},
                 {4, "top: 359px; left: 540px;"},
                 {1, "top: 0px; left: 0px;"},
                 {2, "top: 0px; left: 540px;"},
                 {3, "top: 359px; left: 0px;"}};
    // Each case builds its own one-question test; the third argument to `question` holds the
    // background tags.
    for (const auto& c : cases) {
        // Only the path's last part, `sky.gif`, is written as the image source.
        const std::string background = "<bgFilePathAbs>/pics/sky.gif</bgFilePathAbs><bgPosition>" +
                                       std::to_string(c.position) +
                                       "</bgPosition><bgWidth>100</bgWidth><bgHeight>50</bgHeight>";
        // A fresh build per case keeps the cases independent.
        const auto built = build(source({question("", "", background)}));
        // The background div sits at z-index 1, under the other elements' layers.
        const std::string& page = built.file("q0.htm");
        EXPECT_NE(page.find(std::string("<div id=\"back\" style=\"position: absolute; ") + c.place +
                            " width: 100px; height: 50px; z-index: 1; visibility: visible;\">\r<img src=\"sky.gif\"  "
                            "border=\"0\">"),
                  std::string::npos)
            << c.position;
    }
    // Position 5 tiles the picture as the body's background attribute instead of writing a
    // positioned div.
    const auto tiled = build(source({question("", "", "<bgFilePathAbs>/pics/sky.gif</bgFilePathAbs><bgPosition>5"
                                                      "</bgPosition>")}));
    // The tiled page keeps a white background colour along with the picture.
    EXPECT_NE(tiled.file("q0.htm").find("bgcolor=\"#ffffff\" background=\"sky.gif\">"), std::string::npos);
    // A tiled background writes no `back` div at all.
    EXPECT_EQ(tiled.file("q0.htm").find("id=\"back\""), std::string::npos);
}

// `editRestriction` 1 makes a number field: the key filter strips every character except digits,
// the point and the minus sign.
TEST(PageWriter, FieldSizeTickAndId) {
    // `size` 19 fits a width of 140 divided by 7.2 and truncated; the huge field below, 30000
    // wide, gives 4166 the same way.
    const auto built = build(source({question("", field("F1", "<editRestriction>1</editRestriction>"))}));
    // Typing hides both the tick and the cross, so an earlier marking does not stay on screen.
    const std::string& page = built.file("q0.htm");
    // The input carries its id, so the key filter's "F1.value" finds it.
    EXPECT_NE(page.find("<input name=\"F1\" id=\"F1\" size=\"19\" onkeyup=\"F1.value = "
                        "F1.value.replace(/[^.1234567890-]/, '');\" onkeydown=\"F1tick.style.visibility = 'hidden'; "
                        "F1cross.style.visibility = 'hidden';\" type=\"text\" value=\"\">"),
              std::string::npos);
    // The tick is 40 x 40 at the field's top (350) and at its right edge less 10 (450 + 140 - 10 =
    // 580).
    EXPECT_NE(page.find("<div id=\"F1tick\" style=\"position: absolute; top: 350px; left: 580px; width: 40px; "
                        "height: 40px; z-index: 30; visibility: hidden;\">"),
              std::string::npos);
}

// The type follows the restriction and range: text 0 gives 3; number 1 with a range gives 5;
// restriction 2 gives 6, or 7 with a range; restriction 3 with a range still gives 3.
TEST(PageWriter, FieldTypesAndAnswers) {
    // The placeholder is written out explicitly so a case can store it in a slot the helper would
    // otherwise fill.
    const std::string empty(emptyPlaceholder);
    struct Case {
        std::string settings;
        const char* type;
        const char* answers;
    } cases[] = {
        {"<editRestriction>0</editRestriction><FieldAnswer1>Paris</FieldAnswer1><FieldAnswer2>" + empty +
             "</FieldAnswer2><FieldAnswer5>paris</FieldAnswer5>",
         "3", "[\"Paris\",\"\",\"paris\"]"},
        {"<editRestriction>1</editRestriction><useRange>1</useRange><FieldAnswer1>10</FieldAnswer1>"
         "<FieldAnswer2>5</FieldAnswer2><FieldAnswer3>7</FieldAnswer3>",
         "5", "[\"10\",\"5\"]"},
        {"<editRestriction>2</editRestriction><FieldAnswer1>3</FieldAnswer1>", "6", "[\"3\",\"\"]"},
        {"<editRestriction>2</editRestriction><useRange>1</useRange><FieldAnswer1>1</FieldAnswer1>"
         "<FieldAnswer2>9</FieldAnswer2>",
         "7", "[\"1\",\"9\"]"},
        // Only the two number modes have ranges, as in the editor.
        {"<editRestriction>3</editRestriction><useRange>1</useRange><FieldAnswer1>a</FieldAnswer1>"
         "<FieldAnswer2>b</FieldAnswer2><FieldAnswer3>c</FieldAnswer3>",
         "3", "[\"a\",\"b\",\"c\"]"},
    };
    // In these cases the first two slots are always listed, with the placeholder as an empty
    // string, while later slots appear only when set; with a range only the two bounds stand, so
    // slot 3 of the second case is dropped.
    for (const auto& c : cases) {
        // Each case is one field F1 on one question, so both arrays hold a single entry.
        const auto built = build(source({question("", field("F1", c.settings))}));
        // The settings are streamed on failure to show which case broke.
        EXPECT_EQ(declared(built, "qTypesListG"), std::string("[[") + c.type + "]]") << c.settings;
        EXPECT_EQ(declared(built, "correctAnswersG"), std::string("[[") + c.answers + "]]") << c.settings;
    }
}

// Marks, options and positions stored empty or as text must still be numbers in the script.
TEST(PageWriter, NumberPlacesOfTheArraysHoldNumbers) {
    // Empty and non-numeric values would give holes or NaN in the script.
    const std::string q = question(
        "<ShowAllFeedbackMatches></ShowAllFeedbackMatches><numSelections>x</numSelections>",
        element("mvButton", "<id>B1</id><buttonType>0</buttonType><buttonMarkIfSelected></buttonMarkIfSelected>"
                            "<buttonMarkIfNotSelected>abc</buttonMarkIfNotSelected>") +
            field("F1", "<FieldMarkIfCorrect>1.50</FieldMarkIfCorrect><FieldMarkIfIncorrect>-0.5"
                        "</FieldMarkIfIncorrect>") +
            element("mvDrag", "<id>D1</id><DragLeft></DragLeft><DragTop>x</DragTop><dragFilePathAbs>0"
                              "</dragFilePathAbs><DragMarkIfNotSelected></DragMarkIfNotSelected>"));
    // The question holds a select button, a field and a drag item, giving three entries per array.
    const auto built = build(source({q}));
    // The button's empty and "abc" marks become 0 and 0; the field's "1.50" and "-0.5" become 1.5
    // and -0.5, with its unset third mark as 0; the drag item's empty mark becomes 0.
    EXPECT_EQ(declared(built, "qMarksListG"), "[[[0,0], [1.5,-0.5,0], [0]]]");
    // An empty `ShowAllFeedbackMatches` reads as 0.
    EXPECT_EQ(declared(built, "qshowAllfbs"), "[0]");
    // A `numSelections` of "x" reads as 0.
    EXPECT_EQ(declared(built, "qMaxSelectionsG"), "[0]");
    // The drag item's empty left and text top both become 0 in its home position.
    EXPECT_EQ(declared(built, "correctAnswersG"), "[[[],[\"\",\"\"],[0,0]]]");
}

// The targets string holds records separated by ';', each with fields separated by ','. The first
// two fields are dropped and the rest written; the mark is re-formatted to two places, so "0.5"
// becomes "0.50". A record with no bounds takes 0, 0, 100, 40.
TEST(PageWriter, DragItemsReadTheirTargetsWithTheSharedReader) {
    // `dragFilePathAbs` 0 makes this a text drag item, whose caption is drawn in a table.
    const std::string drag = element(
        "mvDrag", std::string("<id>D1</id>")+"<DragLeft>450</DragLeft><DragTop>350</DragTop><DragWidth>100</DragWidth>"
                  "<DragHeight>25</DragHeight><dragFilePathAbs>0</dragFilePathAbs><DragName>" + encodeMarkupValue("A <b>") + "</DragName>"
                  "<DragMarkIfNotSelected>0</DragMarkIfNotSelected>"
                  "<targets> 0,Top,1.00,10,10,100,40;3,Bottom,0.00,10,200,100,40;5,Odd,0.5;</targets>");
    // The correct answer starts with the drag item's home position, 450 and 350, then one string
    // per target.
    const auto built = build(source({question("", drag)}));
    // A target with missing bounds takes the reader's defaults, as in the editor.
    EXPECT_EQ(declared(built, "correctAnswersG"),
              "[[[450,350,\"1.00,10,10,100,40\",\"0.00,10,200,100,40\",\"0.50,0,0,100,40\"]]]");
    // A drag item is type 8.
    EXPECT_EQ(declared(built, "qTypesListG"), "[[8]]");
    const std::string& page = built.file("q0.htm");
    // The div is 100 wide but 20 high although 25 was stored.
    EXPECT_NE(page.find("<div id=\"D10div\" style=\"position: absolute; top: 350px; left: 450px; width: 100px; "
                        "height: 20px; z-index: 30; visibility: visible; \">"),
              std::string::npos);
    // The table's 68 x 19 fits 68% of the width and the height less 6; the huge drag item below
    // gives 20400 x 29994 the same way.
    EXPECT_NE(page.find("<table width=\"68\" height=\"19\""), std::string::npos);
    // The caption is text: its markup shows as typed.
    EXPECT_NE(page.find("size=\"-1\">A &lt;b&gt;</font>"), std::string::npos);
}

// A test with pre-test pages but no test question is refused: no files are produced and the result
// carries the no-question message.
TEST(PageWriter, NoTestQuestionIsRefused) {
    const auto built = build(source({}, "", {question("")}));
    EXPECT_FALSE(built.output.result.ok);
    EXPECT_EQ(built.output.result.messageNumber, pageMessages::noTestQuestion);
    EXPECT_TRUE(built.output.files.empty());
}

TEST(PageWriter, ExaminerZeroMeansNoneAndNamesAreEscapedInTheScript) {
    WebTestSource s = source({question("")}, "<ExaminerName>0</ExaminerName><creationDisplayDate>3 Sept 2002"
                                             "</creationDisplayDate>");
    // The test name is set on the source directly rather than through its tag text.
    s.testName = "Tom's \\ test";
    const auto built = build(s);
    // `qDetailsG` holds the test name, the examiner and the creation date, in that order.
    EXPECT_EQ(declared(built, "qDetailsG"), "[\"Tom\\'s \\\\ test\",\"\",\"3 Sept 2002\"]");
    // The second build leaves the test name at the fixture's value and sets only the examiner.
    const auto named = build(source({question("")}, "<ExaminerName>Mrs O'Neil</ExaminerName>"));
    EXPECT_EQ(declared(named, "qDetailsG"), "[\"Quiz\",\"Mrs O\\'Neil\",\"\"]");
}

// Markup-like characters in a text element are escaped, so they show literally and no raw script
// tag reaches the page. Each stored line, the empty one included, is written as its own run.
TEST(PageWriter, TextLinesAreWrittenAsText) {
    // The string is stored encoded, as the editor would store it, and must be decoded before
    // escaping for the page.
    const std::string text = element(
        "mvText", "<textLeft>1</textLeft><TextLayer>0</TextLayer><mvFontSize>8</mvFontSize><mvBold>1</mvBold>"
                  "<mvFontColour>clRed</mvFontColour><feedback>0</feedback><mvString>" +
                      encodeMarkupValue("x < y & </div><script>alert(1)</script>\r\n\r\nlast\r\n") + "</mvString>");
    // `clRed` is written as the colour `#ff0000`.
    const auto built = build(source({question("", text)}));
    const std::string& page = built.file("q0.htm");
    // The whole run is bold because `mvBold` is 1; each line is wrapped in its own `font` and `b`
    // tags.
    EXPECT_NE(page.find("<font face=\"\" size=\"0\" color=\"#ff0000\"><b> x &lt; y &amp; &lt;/div&gt;&lt;script&gt;"
                        "alert(1)&lt;/script&gt;</b> </font>"),
              std::string::npos);
    // An empty line between two line breaks becomes a `<br>` in its own run.
    EXPECT_NE(page.find("<b> <br></b> </font>"), std::string::npos);
    // The line after the empty one keeps its text, and the trailing line break adds no further
    // text.
    EXPECT_NE(page.find("<b> last</b> </font>"), std::string::npos);
    // The script tag appears only escaped.
    EXPECT_EQ(page.find("<script>alert"), std::string::npos);
}

TEST(PageWriter, FieldAnswersStandInTheScriptUnchanged) {
    const auto built = build(source(
        {question("", field("F1", "<FieldAnswer1>" + encodeMarkupValue("it's a \\ </script>") +
                                      "</FieldAnswer1><FieldAnswer2>-empty45646-</FieldAnswer2>"))}));
    // The second slot's stored marker text comes out as an empty string.
    EXPECT_EQ(declared(built, "correctAnswersG"), "[[[\"it\\'s a \\\\ \\x3C/script>\",\"\"]]]");
}

// Every media path goes through the name map passed to `build`, so two files with the same leaf
// name, such as `/a/sun.gif` and `/b/sun.gif`, keep distinct names. Any unmapped path would show
// up as "unmapped".
TEST(PageWriter, EveryMediaReferenceGoesThroughTheNameMap) {
    // Two files named sun.gif from different folders are two files.
    const auto media = [](std::string_view path) -> std::string {
        if (path == "/a/sun.gif") return "sun.gif";
        if (path == "/b/sun.gif") return "sun_2.gif";
        if (path == "/b/ding.wav") return "ding_2.wav";
        if (path == "/Prog/Buttons/Default/s1.gif") return "Default/s1.gif";
        return "unmapped";
    };
    // The picture's normal and over states use the two different `sun.gif` files; its pressed
    // state is unset, and its sound plays through a sound page.
    const std::string picture = element("mvPicture", "<id>Picture1a</id><PictureLayer>0</PictureLayer><feedback>0"
                                                     "</feedback><picFilePathAbs>/a/sun.gif</picFilePathAbs>"
                                                     "<picOverFilePathAbs>/b/sun.gif</picOverFilePathAbs>"
                                                     "<picDownFilePathAbs>0</picDownFilePathAbs>"
                                                     "<picAudioAbs>/b/ding.wav</picAudioAbs>");
    // The button's picture states include a path under the program's button folder, which maps to
    // a subfolder name.
    const std::string button = selectButton("Button1", "<s1>/Prog/Buttons/Default/s1.gif</s1><s2>/b/sun.gif</s2>"
                                                       "<s3>/a/sun.gif</s3>");
    // The tiled background also goes through the map and appears as `sun_2.gif`.
    const std::string background = "<bgFilePathAbs>/b/sun.gif</bgFilePathAbs><bgPosition>5</bgPosition>";
    // The second argument to `build` is the same number passed in the other tests; the third is
    // the name map.
    const auto built = build(
        source({question("<questionAudioAbs>/b/ding.wav</questionAudioAbs>", picture + button, background)}), 1,
        media);
    const std::string& page = built.file("q0.htm");
    EXPECT_NE(page.find("background=\"sun_2.gif\""), std::string::npos);
    EXPECT_NE(page.find("<img src=\"sun.gif\" name=\"Picture1a\""), std::string::npos);
    EXPECT_NE(page.find("<img src=\"sun_2.gif\" name=\"Picture1a\""), std::string::npos);
    EXPECT_NE(page.find("<img src=\"Default/s1.gif\" name=\"Button10\""), std::string::npos);
    EXPECT_NE(page.find("document.write('<embed src=\"ding_2.wav\""), std::string::npos);
    // The picture's sound page holds only the embed, with the mapped name and the wav type.
    EXPECT_EQ(built.file("q0se1a.htm"),
              " <embed src=\"ding_2.wav\" width=\"8\" height=\"8\" type=\"audio/wav\" controller=\"false\" "
              "autoplay=\"true\" autostart=\"true\" hidden=\"true\" cache=\"true\"> ");
    // No path fell through to the map's default.
    EXPECT_EQ(page.find("unmapped"), std::string::npos);
}

// A mapped name is written as a URL, with ', space, < and > percent-encoded, even inside the
// `document.write` string.
TEST(PageWriter, FileNamesAreUrlsEvenInsideScriptStrings) {
    // Every path maps to the same awkward name, so only the encoding is under test.
    const auto media = [](std::string_view) { return std::string("it's <b>.mp3"); };
    const auto built = build(source({question("<questionAudioAbs>/x.mp3</questionAudioAbs>")}), 1, media);
    EXPECT_NE(built.file("q0.htm").find("document.write('<embed src=\"it%27s%20%3Cb%3E.mp3\" width=\"8\" "
                                        "height=\"8\" type=\"audio/mpeg\" controller"),
              std::string::npos);
}

// Only mp3 and wav get a type attribute, and the extension match ignores case (`Ding.MP3`); mid,
// aif and mp2 are written with no type.
TEST(PageWriter, SoundTypesCurrentBrowsersPlay) {
    struct Case {
        const char* file;
        const char* typeText;
    } cases[] = {{"/s/Ding.MP3", "type=\"audio/mpeg\" "}, {"/s/a.wav", "type=\"audio/wav\" "},
                 {"/s/a.mid", ""}, {"/s/a.aif", ""}, {"/s/a.mp2", ""}};
    for (const auto& c : cases) {
        // The sound is the question's own audio, written as an embed on the question page.
        const auto built = build(source({question(std::string("<questionAudioAbs>") + c.file + "</questionAudioAbs>")}));
        // Without a name map the written name is the path's leaf, as `fileNameOfPath` gives.
        const std::string name = fileNameOfPath(c.file);
        EXPECT_NE(built.file("q0.htm").find("<embed src=\"" + name + "\" width=\"8\" height=\"8\" " + c.typeText +
                                            "controller=\"false\""),
                  std::string::npos)
            << c.file;
    }
}

// A non-Flash video is a `video` element written from a script. While the exam status is not 2 it
// has `autoplay`; otherwise it plays only on request.
TEST(PageWriter, VideosOtherThanFlashAreVideoElements) {
    const std::string video = element(
        "mvVideo", "<id>Video1</id><VideoLeft>5</VideoLeft><VideoTop>6</VideoTop><VideoWidth>162</VideoWidth>"
                   "<VideoHeight>122</VideoHeight><videoFilePathAbs>/v/clip.mp4</videoFilePathAbs>"
                   "<videoShowControls>1</videoShowControls><videoAutoStart>1</videoAutoStart><feedback>0</feedback>");
    // The 162 x 122 stored size is written as 160 x 140.
    const auto built = build(source({question("", video)}));
    const std::string& page = built.file("q0.htm");
    // `examStatus` is a drawn name, looked up from the build's name table rather than written as
    // text.
    const std::string exam = built.output.names("examStatus");
    EXPECT_NE(page.find("<script><!--\rif (parent.control." + exam +
                        " != 2) {\rdocument.write('<video src=\"clip.mp4\" width=\"160\" height=\"140\" controls "
                        "autoplay></video>');\r}\relse {\rdocument.write('<video src=\"clip.mp4\" width=\"160\" "
                        "height=\"140\" controls></video>');\r}\r//-->\r</script>\r</div>\r"),
              std::string::npos);
    // No embed is written for the video.
    EXPECT_EQ(page.find("<embed"), std::string::npos);
}

// The same picture on a pre-test page and a question page gets two sound pages, each prefixed with
// its own page (`p0` or `q0`), and each page loads its own.
TEST(PageWriter, PreTestAndQuestionSoundPagesHaveTheirOwnNames) {
    const std::string picture = element("mvPicture", "<id>Picture1a</id><PictureLayer>0</PictureLayer><feedback>0"
                                                     "</feedback><picFilePathAbs>/a/sun.gif</picFilePathAbs>"
                                                     "<picOverFilePathAbs>0</picOverFilePathAbs><picDownFilePathAbs>0"
                                                     "</picDownFilePathAbs><picAudioAbs>/s/a.wav</picAudioAbs>");
    // The picture is reused unchanged in both lists.
    const auto built = build(source({question("", picture)}, "", {question("", picture)}));
    EXPECT_NE(built.file("p0se1a.htm").find("a.wav"), std::string::npos);
    EXPECT_NE(built.file("q0se1a.htm").find("a.wav"), std::string::npos);
    EXPECT_NE(built.file("p0.htm").find("onMouseDown=\"bs.location = 'p0se1a.htm'; \""), std::string::npos);
    EXPECT_NE(built.file("q0.htm").find("onMouseDown=\"bs.location = 'q0se1a.htm'; \""), std::string::npos);
}

// A picture whose file was never chosen writes nothing: an image without a
// source is a broken picture in the browser, and the picture's rollover, its
// pressed picture and its sound all hang on that image. Named "StartTest"
// on a pre-test page, it leaves the test its standard start button.
TEST(PageWriter, APictureWithoutAFileWritesNoImage) {
    // A main file of "0" and one left empty are both treated as unset, and each is checked on both
    // pages.
    for (const char* main : {"0", ""}) {
        // The picture named `StartTest` also sets over and pressed pictures and a sound, none of
        // which may appear.
        const std::string picture = element(
            "mvPicture", "<id>Picture1a</id><PictureLayer>0</PictureLayer><feedback>0</feedback>"
                         "<PictureName>StartTest</PictureName><picFilePathAbs>" + std::string(main) +
                         "</picFilePathAbs><picOverFilePathAbs>/b/over.gif</picOverFilePathAbs>"
                         "<picDownFilePathAbs>/b/down.gif</picDownFilePathAbs><picAudioAbs>/s/a.wav</picAudioAbs>");
        // A second, complete picture checks that only the one without a file is skipped.
        const std::string other = element("mvPicture", "<id>Picture2b</id><PictureLayer>0</PictureLayer>"
                                                       "<feedback>0</feedback><picFilePathAbs>/a/sun.gif</picFilePathAbs>");
        // The same bare picture goes on the question page and on the pre-test page.
        const auto built = build(source({question("", picture + other)}, "", {question("", picture)}));
        // Neither page mentions the bare picture, writes an image with an empty source, or writes
        // `stbutton`.
        for (const char* page : {"q0.htm", "p0.htm"}) {
            const std::string& text = built.file(page);
            EXPECT_EQ(text.find("Picture1a"), std::string::npos) << page << " from \"" << main << "\"";
            EXPECT_EQ(text.find("<img src=\"\""), std::string::npos) << page;
            EXPECT_EQ(text.find("stbutton"), std::string::npos) << page;
        }
        EXPECT_NE(built.file("q0.htm").find("<img src=\"sun.gif\" name=\"Picture2b\""), std::string::npos);
        // No sound page is written for the skipped picture on either page.
        EXPECT_EQ(built.files.count("q0se1a.htm"), 0u);
        EXPECT_EQ(built.files.count("p0se1a.htm"), 0u);
    }
}

// A shape with no fill is its border alone, four strips in the pen colour;
// with no border either it writes nothing.
TEST(PageWriter, AShapeWithNoFillIsItsBorderAlone) {
    // The shape has pen width `penWidth`, a blue pen, a red fill and `ShapeTransparent` 1, so the
    // red must not appear.
    auto shape = [](const std::string& penWidth) {
        return element("mvShape", "<ShapeLayer>0</ShapeLayer><ShapeLeft>10</ShapeLeft><ShapeTop>100</ShapeTop>"
                                  "<ShapeWidth>100</ShapeWidth><ShapeHeight>60</ShapeHeight>" +
                                      element("ShapePenWidth", penWidth) +
                                      "<ShapePenColour>clBlue</ShapePenColour><ShapeColor>clRed</ShapeColor>"
                                      "<ShapeTransparent>1</ShapeTransparent><feedback>0</feedback>");
    };
    // One border strip as the writer emits it: a blue div at z-index 10 with no content.
    auto strip = [](int left, int top, int width, int height) {
        return "<div style=\"position: absolute; top: " + std::to_string(top) + "px; left: " + std::to_string(left) +
               "px; width: " + std::to_string(width) + "px; height: " + std::to_string(height) +
               "px; z-index: 10; background-color: #0000ff; visibility: visible; \">\r</div>\r";
    };
    // With pen 3 on a 100 x 60 box at (10, 100): top strip at top 100, bottom strip at 100 + 60 -
    // 3 = 157, and side strips from 103 with height 60 - 6 = 54, the right one at left 10 + 100 -
    // 3 = 107.
    const std::string framed = build(source({question("", shape("3"))})).file("q0.htm");
    EXPECT_NE(framed.find(strip(10, 100, 100, 3) + strip(10, 157, 100, 3) + strip(10, 103, 3, 54) +
                          strip(107, 103, 3, 54)),
              std::string::npos)
        << framed;
    // The fill colour is not written at all.
    EXPECT_EQ(framed.find("ff0000"), std::string::npos);
    // Pen width 0 leaves no border and no fill, so no z-index-10 div is written.
    EXPECT_EQ(build(source({question("", shape("0"))})).file("q0.htm").find("z-index: 10;"), std::string::npos);
}

// However wide its pen, a shape with no fill is drawn within its own box:
// each point of the box lies in the pen's band round the edge or is left
// clear, and nothing is drawn outside it.
TEST(PageWriter, AShapeWithNoFillKeepsItsBorderWithinItsBox) {
    // The cases include pens wider than half the box (10 x 10 with pen 30, 200 x 4 with pen 10),
    // where the border must fill the whole box without strips overlapping or reaching past it.
    struct Case {
        int width, height, pen;
    };
    // Each case builds its own page with the box at left 10, top 100.
    for (const Case c : {Case{200, 4, 10}, Case{10, 10, 30}, Case{10, 15, 6}, Case{100, 60, 3}, Case{7, 30, 4}}) {
        const std::string shape = element(
            "mvShape", "<ShapeLayer>0</ShapeLayer><ShapeLeft>10</ShapeLeft><ShapeTop>100</ShapeTop>" +
                           element("ShapeWidth", std::to_string(c.width)) +
                           element("ShapeHeight", std::to_string(c.height)) +
                           element("ShapePenWidth", std::to_string(c.pen)) +
                           "<ShapePenColour>clBlue</ShapePenColour><ShapeTransparent>1</ShapeTransparent>"
                           "<feedback>0</feedback>");
        // The 700 x 700 grid covers every box here, since the largest reaches 210 x 160.
        const std::string page = build(source({question("", shape)})).file("q0.htm");
        const std::string where = std::to_string(c.width) + " x " + std::to_string(c.height) + " pen " +
                                  std::to_string(c.pen);
        // Every pixel the pen's blocks cover, counted once per block.
        std::vector<int> covered(700 * 700, 0);
        // Every positioned div without an id starts with this text, and its four numbers are read
        // right after it.
        const std::string opening = "<div style=\"position: absolute; top: ";
        // Searching on from `at + 1` visits each such div in turn.
        for (size_t at = page.find(opening); at != std::string::npos; at = page.find(opening, at + 1)) {
            int top = 0, left = 0, width = 0, height = 0;
            ASSERT_EQ(std::sscanf(page.c_str() + at + opening.size(), "%dpx; left: %dpx; width: %dpx; height: %dpx", &top,
                                  &left, &width, &height),
                      4)
                << where;
            // 19 is the length of "background-color: #", so the six characters compared are the
            // colour; divs of any other colour are skipped.
            if (page.compare(page.find("background-color: #", at) + 19, 6, "0000ff") != 0) continue;
            // A block of zero or negative size would be a drawn strip that covers nothing.
            ASSERT_TRUE(width > 0 && height > 0) << where;
            // Every blue block must lie inside the box from (10, 100) to (10 + width, 100 +
            // height).
            ASSERT_TRUE(left >= 10 && top >= 100 && left + width <= 10 + c.width && top + height <= 100 + c.height)
                << where << ": " << left << "," << top << " " << width << " x " << height;
            // Overlapping blocks push a pixel's count above 1, which the check below catches.
            for (int y = top; y < top + height; ++y)
                for (int x = left; x < left + width; ++x) ++covered[y * 700 + x];
        }
        // `edge` is the pixel's distance to the nearest side. For example, in the 100 x 60 box
        // with pen 3, pixel (12, 130) has distances 2, 97, 30 and 29, so `edge` is 2, which is
        // under 3: covered exactly once.
        for (int y = 100; y < 100 + c.height; ++y)
            for (int x = 10; x < 10 + c.width; ++x) {
                // Pixels at distance pen or more must be left clear (count 0).
                const int edge = std::min({x - 10, 10 + c.width - 1 - x, y - 100, 100 + c.height - 1 - y});
                ASSERT_EQ(covered[y * 700 + x], edge < c.pen ? 1 : 0) << where << " at " << x << "," << y;
            }
    }
}

// A true/false button's `ButtonSound2` is written to a page ending in `L` and `ButtonSound3` to
// the plain one, and each half of the click handler loads its own page. A sound of "0" writes no
// page for that half.
TEST(PageWriter, TrueFalseHalvesPlayTheirOwnSounds) {
    const auto both = build(source({question(
        "", trueFalseButton("Button42", "<ButtonSound2>/s/yes.wav</ButtonSound2><ButtonSound3>/s/no.wav"
                                        "</ButtonSound3>"))}));
    // The sound page names come from the digits of the button's id, `Button42`.
    EXPECT_NE(both.file("q0s42L.htm").find("yes.wav"), std::string::npos);
    EXPECT_NE(both.file("q0s42.htm").find("no.wav"), std::string::npos);
    const std::string& page = both.file("q0.htm");
    // The fragment followed by "else" is the first branch of the handler and loads the plain page;
    // the branch after "else" loads the `L` page.
    EXPECT_NE(page.find("bs.location = 'q0s42.htm'; } } else {"), std::string::npos);
    EXPECT_NE(page.find("bs.location = 'q0s42L.htm'; } } Button42cross"), std::string::npos);

    // Only the false sound is set this time.
    const auto right = build(source({question(
        "", trueFalseButton("Button42", "<ButtonSound2>0</ButtonSound2><ButtonSound3>/s/no.wav</ButtonSound3>"))}));
    EXPECT_NE(right.file("q0s42.htm").find("no.wav"), std::string::npos);
    // With `ButtonSound2` "0" no `L` page is written.
    EXPECT_EQ(right.files.count("q0s42L.htm"), 0u);
}

// The select button's tick sits 15 above its top and 15 left of its right edge: top 350 - 15 = 335
// and left 450 + 80 - 15 = 515. Its mouse-down shows the layer with suffix 2, hides the tick and
// the cross, and calls the control frame's selection check with the id.
TEST(PageWriter, SelectButtonTickAndLayers) {
    const auto built = build(source({question("", selectButton("Button7"))}));
    const std::string& page = built.file("q0.htm");
    EXPECT_NE(page.find("<div id=\"Button7tick\" style=\"position: absolute; top: 335px; left: 515px;"),
              std::string::npos);
    // The selection check's name is drawn, so it is looked up in the build's name table.
    const std::string check = built.output.names("checkSelections");
    EXPECT_NE(page.find("onMouseDown=\"Button72div.style.visibility = 'visible'; Button7cross.style.visibility = "
                        "'hidden'; Button7tick.style.visibility = 'hidden'; parent.control." +
                        check + "('Button7'); \" border=\"0\" cache=\"true\">"),
              std::string::npos);
}

// The block with the tag's value replaced, or the element added at its
// front when the block has none.
std::string withValue(std::string block, const std::string& tag, const std::string& value) {
    // The tags are built from `tag` exactly, so a longer tag sharing the same start does not
    // match.
    const std::string open = "<" + tag + ">", close = "</" + tag + ">";
    // The first opening tag is the one changed; its closing tag is searched for from the value's
    // start.
    if (const size_t at = block.find(open); at != std::string::npos) {
        const size_t start = at + open.size();
        return block.replace(start, block.find(close, start) - start, value);
    }
    // With no such tag the new element goes right after the block's first '>'.
    return block.insert(block.find('>') + 1, element(tag, value));
}

// Positions and sizes stand in styles and attributes: a stored value that
// is no whole number writes nothing there, and a huge one is held at the
// page's limits before any sum is taken.
TEST(PageWriter, PositionsAndSizesAreNumbersHeldWithinThePage) {
    // One value is not a whole number and carries extra style text; the other is the largest
    // 32-bit int. Positions and sizes are held to ±30000: the huge button's left and width become
    // 30000 each, and its tick lands at 30000 + 30000 - 15 = 59985. A value that is not a number
    // leaves the place empty, as in "width: px;".
    const std::string crafted = "100px;background-image:url(http://example.invalid/x)";
    const std::string huge = "2147483647";
    // Each case lists the element blocks for one question and the fragments that must appear in
    // `q0.htm`.
    const struct {
        const char* name;
        std::string blocks;
        std::vector<std::string> written;  // fragments of q0.htm
    } cases[] = {
        {"button width", withValue(selectButton("B1"), "buttonWidth", crafted),
         {"left: 450px; width: px; height: 20px;", "width=\"\" height=\"20\""}},
        {"huge button", withValue(withValue(selectButton("B1"), "buttonLeft", huge), "buttonWidth", huge),
         {"left: 30000px; width: 30000px;", "<div id=\"B1tick\" style=\"position: absolute; top: 335px; left: 59985px;"}},
        {"true/false half", withValue(trueFalseButton("B2"), "buttonWidth", huge), {"event.offsetX > 15000)"}},
        {"shape", element("mvShape", element("feedback", "0") + element("ShapeLeft", crafted) + element("ShapePenWidth", huge) +
                                         element("ShapeTop", "5") + element("ShapeWidth", huge) +
                                         element("ShapeHeight", "10")),
         {"top: 5px; left: px; width: 30000px; height: 10px;", "top: 30005px; left: 30020px; width: -30000px;"}},
        {"text", element("mvText", element("feedback", "0") + element("textTop", crafted) + element("textLeft", "7") + element("mvString", "Hi")),
         {"top: px; left: 7px;"}},
        {"picture", element("mvPicture", element("feedback", "0") + element("id", "Picture1") + element("PictureWidth", crafted) +
                                             element("PictureHeight", "-99999") + element("picFilePathAbs", "/m/a.gif")),
         {"width: px; height: -30000px;", "width=\"\" height=\"-30000\""}},
        {"video", element("mvVideo", element("feedback", "0") + element("id", "Video1") + element("VideoLeft", crafted) +
                                         element("VideoHeight", huge) + element("videoFilePathAbs", "/m/v.mp4")),
         {"left: px;", "height: 29998px;"}},
        {"field", withValue(withValue(field("F1", ""), "FieldHeight", crafted), "FieldWidth", huge),
         {"width: 30000px; height: px;", "size=\"4166\"", "left: 30440px;"}},
        {"drag button", element("mvDrag", element("id", "D1") + element("DragLeft", crafted) +
                                              element("DragWidth", huge) + element("DragHeight", huge) +
                                              element("dragFilePathAbs", "0")),
         {"left: px; width: 30000px;", "<table width=\"20400\" height=\"29994\""}},
        {"drag picture", element("mvDrag", element("id", "D2") + element("DragTop", crafted) +
                                               element("dragFilePathAbs", "/m/d.gif")),
         {"top: px;"}},
        {"feedback box", element("mvFeedback", element("id", "Feedback1") + element("FeedbackWidth", crafted)),
         {"<div id=\"fb1div\"", "width: px;", "width=\"\""}},
    };
    // Feedback is switched on so the feedback box case is written.
    for (const auto& c : cases) {
        const auto built = build(source({question("", c.blocks)}, "<ShowFeedback>1</ShowFeedback>"));
        ASSERT_TRUE(built.output.result.ok) << c.name;
        // The extra style text must not survive into any file the build wrote, pages and script
        // alike.
        for (const auto& [name, bytes] : built.files)
            EXPECT_EQ(bytes.find("url("), std::string::npos) << c.name << " in " << name;
        // Each expected fragment must appear in the question page.
        for (const std::string& fragment : c.written)
            EXPECT_NE(built.file("q0.htm").find(fragment), std::string::npos) << c.name << ": " << fragment;
    }
    // The drag item's home position in the script is the same number.
    const auto built = build(source({question("", element("mvDrag", element("id", "D3") + element("DragLeft", huge) +
                                                                        element("DragTop", crafted) +
                                                                        element("dragFilePathAbs", "0")))}));
    // In the script the drag item's home position also reads 30000 and 0.
    EXPECT_EQ(declared(built, "correctAnswersG"), "[[[30000,0]]]");
    // A background's size is held too, so its placement at the bottom right cannot wrap.
    const auto back = build(source({question("<bgFilePathAbs>/m/b.gif</bgFilePathAbs><bgPosition>4</bgPosition>"
                                             "<bgWidth>" + huge + "</bgWidth><bgHeight>" + huge + "</bgHeight>")}));
    // The huge background is held to 30000 x 30000, and bottom-right placement in the 640 x 409
    // area gives left 640 - 30000 = -29360 and top 409 - 30000 = -29591.
    EXPECT_NE(back.file("q0.htm").find("top: -29591px; left: -29360px; width: 30000px; height: 30000px;"),
              std::string::npos);
}

// With marking and cheating allowed at window size 1, the optional buttons stand 54 px apart from
// the right: Finish at 746, Mark at 692, Cheat at 638, with Arrow2 at 610. Help and Arrow1 stay at
// 2 and 54.
TEST(PageWriter, ToolbarWithBothOptionalButtons) {
    const auto built = build(source({question("<windowSize>1</windowSize>")},
                                    "<allowMarking>1</allowMarking><allowCheating>1</allowCheating>"));
    const std::string& control = built.file("control.htm");
    // Each entry is a button's div name and its expected left edge on the toolbar.
    for (const auto& [name, left] : std::vector<std::pair<std::string, int>>{
             {"Help", 2}, {"Arrow1", 54}, {"Finish", 746}, {"Mark", 692}, {"Cheat", 638}, {"Arrow2", 610}})
        EXPECT_NE(control.find("<div id=\"" + name + "div0\" style=\"position: absolute; top: 2px; left: " +
                               std::to_string(left) + "px;"),
                  std::string::npos)
            << name;
    EXPECT_EQ(declared(built, "aButtonsG"), "['Finish','Mark','Cheat']");
    // Two more buttons cut the slider limit from 690 by 2 x 54 = 108, giving 582.
    EXPECT_EQ(declared(built, "qSliderMax"), "582");
    // The Cheat button's mouse-down calls the drawn `showAnswer` function.
    EXPECT_NE(control.find("onMouseDown=\"" + built.output.names("showAnswer") + "();Cheatdiv2"), std::string::npos);
}

// Every name the build drew, written back as "ID", and the page's lines sorted:
// what stays must be the same in two builds.
std::string withoutDrawnNames(const std::string& text) {
    // Drawn names are taken to be a 'c' followed by digits, matched as whole words.
    return replaceAll(text, "\\bc[0-9]+\\b", "ID");
}

// Builds 1 and 2 differ only in drawn names and in the order of the script bodies in
// `control.htm`. Every other file must match once names are masked; `control.htm` must match as a
// sorted set of lines.
TEST(PageWriter, TwoBuildsDifferOnlyInNamesAndTheOrderOfTheBodies) {
    const WebTestSource s = source({question("", selectButton("B1") + field("F1", "")), question("")}, "",
                                   {question("")});
    // The two builds take different numbers, which change the drawn names.
    const auto first = build(s, 1), second = build(s, 2);
    ASSERT_EQ(first.files.size(), second.files.size());
    // `control.htm` must really differ, or the line comparison would prove nothing.
    EXPECT_NE(first.file("control.htm"), second.file("control.htm"));
    for (const auto& [name, bytes] : first.files) {
        if (name == "control.htm") {
            // The masked text is split at each `\r` and the lines sorted, so only the order of the
            // lines may differ.
            auto lines = [](const std::string& text) {
                std::vector<std::string> out;
                std::string line;
                for (char c : withoutDrawnNames(text))
                    if (c == '\r') out.push_back(line), line.clear();
                    else line += c;
                out.push_back(line);
                std::sort(out.begin(), out.end());
                return out;
            };
            EXPECT_EQ(lines(bytes), lines(second.file(name)));
        } else {
            // The file name is streamed so a failure names the page that differs.
            EXPECT_EQ(withoutDrawnNames(bytes), withoutDrawnNames(second.file(name))) << name;
        }
    }
}

// Each of the four named script bodies is defined exactly once in `control.htm`, under its drawn
// name. The start text keeps its escaped apostrophe, the body's onload calls the renamed start
// function, and `p.js` hooks mouse-up to the renamed drag finish.
TEST(PageWriter, BodiesStandOnceEachRenamedAndFilled) {
    const auto built = build(source({question("")}));
    const std::string& control = built.file("control.htm");
    const std::string startContent = built.output.names("startContent");
    for (const char* plain : {"startContent", "startTest", "restoreAnswer", "dragfinish"}) {
        // Searching for "function name(" finds the definition itself, not a call.
        const std::string head = "function " + built.output.names(plain) + "(";
        const size_t at = control.find(head);
        ASSERT_NE(at, std::string::npos) << plain;
        // A second search from just past the first hit must find nothing.
        EXPECT_EQ(control.find(head, at + 1), std::string::npos) << plain;
    }
    // The message's apostrophe is escaped inside the single-quoted script string.
    EXPECT_NE(control.find("': (' + 'Don\\'t start yet' + ')'"), std::string::npos);
    EXPECT_NE(control.find("onload=\"" + startContent + "();\""), std::string::npos);
    // The drag finish is attached by its drawn name in `p.js`, not in the control page.
    EXPECT_NE(built.file("p.js").find("document.onmouseup=" + built.output.names("dragfinish") + ";"),
              std::string::npos);
}

}  // namespace
