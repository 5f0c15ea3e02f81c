// The answer field: its template and block, its placeholder in design and
// what sets it apart from the other objects there, its History labels, and
// while the question is tried the box that takes only its mode's keys, its
// marking, the shown answers and the reset.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QToolTip>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../support/FakeHost.h"
#include "../support/Patterns.h"
#include "objects/AnswerEdit.h"
#include "objects/DesignFrame.h"
#include "objects/Mvfield.h"
#include "objects/ShapeControl.h"
#include "objects/editing.h"
#include "shared/Mvutils.h"

namespace {

using Steps = std::vector<std::pair<int, std::string>>;

// A template field given a fixed id and the name City, which the report lines in the marking cases
// print.
const std::string storedField = std::string(mvField::templateMarkup) + "<id>Field202401020304051</id><FieldName>City</FieldName>";
// The template's Left, Top, Width and Height: 450, 350, 140 and 20.
const QRect templateBounds(450, 350, 140, 20);

// Applies setTagText once for each pair, in order, on a copy of storedField.
std::string fieldWith(const std::vector<std::pair<std::string, std::string>>& tags) {
    std::string markup = storedField;
    for (const auto& [name, value] : tags) markup = setTagText(markup, name, value);
    return markup;
}

// The image is filled black before rendering. Only DrawChildren is passed, without the window
// background flag, so only what the widgets paint shows over the black.
QImage drawn(QWidget* control) {
    QImage image(control->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    control->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The 16 by 14 size becomes the size of the tick or cross image placed beside a marked field.
QPixmap filled(QColor colour) {
    QPixmap picture(16, 14);
    picture.fill(colour);
    return picture;
}

// The three totals are 64-bit so that sums across many fields cannot overflow, as
// SumsOfLargeMarksDoNotOverflow checks. Marks are counted in hundredths: a mark of 1 adds 100.
struct Totals {
    std::int64_t score = 0, maximum = 0, minimum = 0;
    std::string report;
    bool operator==(const Totals&) const = default;
};

void PrintTo(const Totals& t, std::ostream* os) {
    *os << "score " << t.score << " max " << t.maximum << " min " << t.minimum << " report \"" << t.report << "\"";
}

// Each test gets a fresh host and page. Tick and cross pictures are set before any field is built.
class FieldTest : public testing::Test {
protected:
    FakeHost host;
    NoWaiting effects{&host.page};

    FieldTest() {
        // Plain green and red pictures let a test tell the tick from the cross by comparing
        // pixels.
        host.tick = filled(Qt::green);
        host.cross = filled(Qt::red);
    }
    // Mouse gestures may push override cursors. The whole stack is popped, so none leaks into the
    // next test.
    void TearDown() override {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }

    // As in the feedback tests, the test owns the field while host.objects holds only a raw
    // pointer. Mode 0 is design and mode 1 is trying the question.
    std::unique_ptr<mvField> field(const std::string& markup = storedField, bool selected = false, int mode = 0) {
        auto made = std::make_unique<mvField>(host, &host.page, mode, 0, markup, selected);
        made->buildControls(mode);
        host.objects.push_back(made.get());
        return made;
    }
    std::unique_ptr<mvField> playing(const std::string& markup = storedField) { return field(markup, false, 1); }

    // Sends real key clicks to the answer box, so its filter decides what is kept.
    static void type(mvField& f, const QString& keys) { QTest::keyClicks(f.answerEdit, keys); }
    static std::string text(const mvField& f) { return f.answerEdit->text().toStdString(); }
    // MarkAnswer adds to the four fields of the local copy, and the returned copy holds the new
    // totals.
    static Totals mark(mvField& f, Totals totals = {}) {
        f.MarkAnswer(totals.score, totals.maximum, totals.minimum, totals.report);
        return totals;
    }
};

// ---------------------------------------------------------------------------
// Template and block

TEST_F(FieldTest, ANewFieldHasTheTemplateANumberedNameAndZoomsIn) {
    // The step 4 becomes createdAtStep, and the number 3 is appended to the name text144.
    std::unique_ptr<mvField> made(mvField::createNew(host, &host.page, 0, 4, 3));
    std::string expected =
        "<FieldLeft>450</FieldLeft><FieldTop>350</FieldTop><FieldWidth>140</FieldWidth><FieldHeight>20</FieldHeight>"
        "<editRestriction>0</editRestriction><useRange>0</useRange><FieldResultsText>-empty45646-</FieldResultsText>"
        "<FieldLockPosition>0</FieldLockPosition><FieldMarkIfCorrect>1</FieldMarkIfCorrect>"
        "<FieldMarkIfIncorrect>0</FieldMarkIfIncorrect><FieldMarkIfNotSelected>0</FieldMarkIfNotSelected>";
    // Twenty answer tags follow, each holding the empty placeholder.
    for (int i = 1; i <= 20; ++i)
        expected += "<FieldAnswer" + std::to_string(i) + ">-empty45646-</FieldAnswer" + std::to_string(i) + ">";
    EXPECT_TRUE(matchesWhole(made->markup, expected + "<id>Field[0-9]{14}[0-9]+</id><FieldName>text144 3</FieldName>"))
        << made->markup;
    EXPECT_EQ(made->createdAtStep, 4);
    EXPECT_FALSE(made->selected);
    EXPECT_EQ(made->answerMode, FieldMode::freeText);
    EXPECT_TRUE(host.historySteps.empty());  // the window records the creation
    ASSERT_NE(made->placeholderShape, nullptr);
    ASSERT_NE(made->frame, nullptr);
    EXPECT_EQ(made->placeholderShape->geometry(), templateBounds);
    EXPECT_EQ(made->frame->geometry(), templateBounds);
    EXPECT_FALSE(effects.waits.empty());
    // The zoom is shown over the field's bounds widened by one pixel on every side.
    EXPECT_EQ(effects.shown.back(), templateBounds.adjusted(-1, -1, 1, 1));
}

TEST_F(FieldTest, TheBlockReadsBackAndRebuildsByteForByte) {
    std::unique_ptr<mvField> made(mvField::createNew(host, &host.page, 0, 0, 1));
    made->setSelected(true);
    // What the author types reaches the field stored inert, as the window
    // stores it.
    made->changeSetting("FieldName", encodeMarkupValue("</FieldName></mvField><mvText>"));
    // The answer is stored encoded, so its angle brackets and ampersand survive the round trip.
    made->changeSetting("FieldAnswer2", encodeMarkupValue("a <b> & c"));
    made->changeSetting("FieldMarkIfCorrect", "2.5");
    const std::string block = made->writeMarkup();
    ASSERT_EQ(block.substr(0, 9), "<mvField>");
    ASSERT_EQ(block.substr(block.size() - 12), "</mvField>\r\n");

    // The window takes the first mvField element of the file as the markup.
    auto again = field(getTag(block, "mvField"));
    EXPECT_EQ(again->writeMarkup(), block);
    EXPECT_EQ(getTagText(again->markup, "FieldName"), "</FieldName></mvField><mvText>");
    EXPECT_EQ(getTagText(again->markup, "FieldAnswer2"), "a <b> & c");
    // Building in either mode and marking change nothing stored.
    again->buildControls(1);
    Totals totals = mark(*again);
    again->ShowAnswers();
    again->RestoreUserAnswers();
    again->ResetQuestion();
    again->buildControls(0);
    EXPECT_EQ(again->writeMarkup(), block);
    // The report shows the name as typed.
    EXPECT_NE(totals.report.find("text160: </FieldName></mvField><mvText>\r\n"), std::string::npos) << totals.report;

    again->deleteIfSelected();  // not selected: stays
    again->setSelected(true);
    again->deleteIfSelected();
    EXPECT_EQ(again->writeMarkup(), "");
}

// ---------------------------------------------------------------------------
// Design

TEST_F(FieldTest, ThePlaceholderIsAWhiteBoxWithAGreyRedOrBlueOutline) {
    auto f = field();
    EXPECT_EQ(f->answerEdit, nullptr);
    // In design there is no answer box, and the frame lies on top to take the mouse.
    EXPECT_EQ(host.page.childAt(500, 360), f->frame);  // the frame takes the mouse
    // The frame draws only its outline over the placeholder: what shows is
    // the page with both.
    const auto page = [&] { return drawn(&host.page).copy(templateBounds); };
    // Inside the field the placeholder paints white, while the left edge at x 0 shows the grey
    // outline 0x808080.
    EXPECT_EQ(QColor(page().pixel(70, 10)), QColor(Qt::white));
    EXPECT_EQ(QColor(page().pixel(0, 10)), QColor(0x80, 0x80, 0x80));

    host.inspector.clear();
    // Selecting turns the outline red and shows and loads the field in the inspector.
    f->setSelected(true);
    EXPECT_EQ(QColor(page().pixel(0, 10)), QColor(Qt::red));
    EXPECT_EQ(host.inspector, (std::vector<std::string>{"show f", "load f"}));
    f->setSelected(false);
    EXPECT_EQ(QColor(page().pixel(0, 10)), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(host.inspector.back(), "clear f");

    // With rollovers on, moving over the field turns the outline blue until clearHover.
    host.rollovers = true;
    f->frameMouseMove(false, 50, 10);
    EXPECT_EQ(QColor(page().pixel(0, 10)), QColor(Qt::blue));
    f->clearHover();
    EXPECT_EQ(QColor(page().pixel(0, 10)), QColor(0x80, 0x80, 0x80));
}

TEST_F(FieldTest, EveryMoveOverItShowsItsNameAtThePointer) {
    auto f = field(fieldWith({{"FieldName", "Capital <city>"}}));
    // The tooltip shows the name as stored, angle brackets included.
    f->frameMouseMove(false, 30, 5);
    EXPECT_EQ(QToolTip::text(), QString("Capital <city>"));
}

// A point in the field's own coordinates, the dragMode a press there must choose, and the cursor a
// move there must set before any press.
struct FieldPressCase {
    const char* name;
    int x, y;
    int mode;
    Qt::CursorShape idleCursor;
};

void PrintTo(const FieldPressCase& c, std::ostream* os) { *os << c.name; }

class FieldPressTest : public FieldTest, public testing::WithParamInterface<FieldPressCase> {};

// A field only widens: the bottom edge moves it like its middle.
TEST_P(FieldPressTest, OnlyTheRightEdgeResizes) {
    const auto& c = GetParam();
    auto f = field(storedField, true);
    // Moving first sets the cursor that the press would use.
    f->frameMouseMove(false, c.x, c.y);
    EXPECT_EQ(f->frame->cursor().shape(), c.idleCursor);
    f->frameMouseDown(Qt::LeftButton, false, c.x, c.y);
    EXPECT_EQ(f->dragMode, c.mode);
}

// The field is 140 wide. x 130 is 10 pixels from the right and moves the field, while 131 is 9
// pixels from the right and widens it. The bottom row at y 19 moves it, and the bottom-right
// corner widens it.
INSTANTIATE_TEST_SUITE_P(Cases, FieldPressTest, testing::Values(
    FieldPressCase{"TenFromTheRightMoves", 130, 5, dragMoving, Qt::PointingHandCursor},
    FieldPressCase{"NineFromTheRightWidens", 131, 5, dragWidth, Qt::SizeHorCursor},
    FieldPressCase{"TheBottomEdgeMoves", 60, 19, dragMoving, Qt::PointingHandCursor},
    FieldPressCase{"TheCornerWidens", 135, 19, dragWidth, Qt::SizeHorCursor}));

TEST_F(FieldTest, WideningAndMovingByTheMouseAreOneStepEachWithTheirOwnLabels) {
    auto f = field(storedField, true);
    f->frameMouseDown(Qt::LeftButton, false, 135, 5);
    f->frameMouseMove(false, 20, 5);  // 21 pixels at least
    // Dragging to x 20 would leave the field narrower than that limit, so the width stays at 140.
    EXPECT_EQ(f->frame->width(), 140);
    // At x 90 the width becomes 90. The placeholder follows at once and the inspector shows 90,
    // but the markup changes only on release.
    f->frameMouseMove(false, 90, 5);
    EXPECT_EQ(f->placeholderShape->geometry(), QRect(450, 350, 90, 20));
    EXPECT_EQ(host.shownValues["FieldWidth"], 90);
    f->frameMouseUp();
    EXPECT_EQ(getTag(f->markup, "FieldWidth"), "90");
    EXPECT_EQ(f->placeholderShape->geometry(), QRect(450, 350, 90, 20));

    // A drag from (10,5) to (30,15) moves the field by (20,10), to (470,360).
    f->frameMouseDown(Qt::LeftButton, false, 10, 5);
    f->frameMouseMove(false, 30, 15);
    EXPECT_EQ(f->placeholderShape->pos(), QPoint(470, 360));
    f->frameMouseUp();
    // Widening is recorded as step 1 with text156, and moving as step 2 with text157.
    EXPECT_EQ(host.historySteps, (Steps{{1, "text156"}, {2, "text157"}}));
    EXPECT_EQ(getTag(f->markup, "FieldLeft"), "470");
    EXPECT_EQ(getTag(f->markup, "FieldTop"), "360");
}

TEST_F(FieldTest, ALockedFieldRefusesToMove) {
    auto f = field(fieldWith({{"FieldLockPosition", "1"}}), true);
    // A locked field refuses the arrow, loses its selection and warns with lock4. The field's
    // warning key differs from the box's lock1.
    f->arrowMove("arrowLeft");
    EXPECT_FALSE(f->selected);
    EXPECT_EQ(host.warnings, std::vector<std::string>{"lock4"});
    EXPECT_EQ(f->placeholderShape->geometry(), templateBounds);
}

TEST_F(FieldTest, EachSettingRecordsItsOwnLabel) {
    struct Case {
        const char* tag;
        const char* value;
        const char* label;
    };
    const Case cases[] = {
        {"FieldLeft", "10", "text145"},          {"FieldTop", "12", "text145"},
        {"FieldWidth", "200", "text146"},        {"FieldHeight", "30", "text146"},
        {"editRestriction", "1", "text147"},     {"FieldName", "Town", "text148"},
        {"FieldMarkIfCorrect", "3", "text149"},  {"FieldMarkIfIncorrect", "-1", "text150"},
        {"FieldMarkIfNotSelected", "1", "text151"}, {"useRange", "1", "text152"},
        {"FieldResultsText", "Well", "text153"}, {"FieldAnswer1", "5", "text154"},
        {"FieldAnswer20", "9", "text154"},       {"FieldLockPosition", "1", "text155"},
    };
    auto f = field(storedField, true);
    Steps expected;
    for (const Case& c : cases) {
        // Syncing before each edit gives every edit its own step, numbered 1 upwards.
        host.syncHistoryPosition();
        f->changeSetting(c.tag, c.value);
        expected.emplace_back(static_cast<int>(expected.size()) + 1, c.label);
        EXPECT_EQ(getTag(f->markup, c.tag), c.value) << c.tag;
    }
    EXPECT_EQ(host.historySteps, expected);
    // The Left, Top, Width and Height edits above leave both controls at (10,12,200,30).
    EXPECT_EQ(f->placeholderShape->geometry(), QRect(10, 12, 200, 30));
    EXPECT_EQ(f->frame->geometry(), QRect(10, 12, 200, 30));
    EXPECT_EQ(f->locked, 1);
    // editRestriction 1 selects the decimal mode.
    EXPECT_EQ(f->answerMode, FieldMode::decimal);
}

TEST_F(FieldTest, MarksAreStoredAsHundredthsEvenWhenTheFieldLacksThem) {
    // Starts from a field that lacks FieldMarkIfIncorrect.
    auto f = field(removeTag(storedField, "FieldMarkIfIncorrect"), true);
    // "2.345" keeps two places and is stored as "2.34".
    f->changeSetting("FieldMarkIfCorrect", "2.345");
    f->changeSetting("FieldMarkIfNotSelected", "1.50");
    // "much" cannot be read as a number, so the missing tag is added with 0.
    f->changeSetting("FieldMarkIfIncorrect", "much");
    EXPECT_EQ(getTag(f->markup, "FieldMarkIfCorrect"), "2.34");
    EXPECT_EQ(getTag(f->markup, "FieldMarkIfNotSelected"), "1.5");
    EXPECT_EQ(getTag(f->markup, "FieldMarkIfIncorrect"), "0");
    // Any other setting the field lacks is not added, and an unselected
    // field takes none.
    f->changeSetting("ShapeColor", "clRed");
    EXPECT_EQ(getTag(f->markup, "ShapeColor"), "");
    f->setSelected(false);
    f->changeSetting("FieldMarkIfCorrect", "5");
    EXPECT_EQ(getTag(f->markup, "FieldMarkIfCorrect"), "2.34");
}

TEST_F(FieldTest, DeletingKeepsItForUndoAndTheWindowBuildsItAgain) {
    auto f = field(storedField, true);
    // Set by hand, so the deletion is stamped with step 3.
    f->currentStep = 3;
    f->deleteIfSelected();
    EXPECT_FALSE(f->alive);
    EXPECT_EQ(f->deletedAtStep, 3);
    EXPECT_EQ(f->placeholderShape, nullptr);
    EXPECT_EQ(f->frame, nullptr);
    // Step 2 comes before the deletion at step 3, so the field is alive again, though it needs
    // buildControls to get its controls back.
    f->gotoStep(2);
    EXPECT_TRUE(f->alive);
    f->buildControls(0);
    ASSERT_NE(f->placeholderShape, nullptr);
    EXPECT_EQ(f->placeholderShape->geometry(), templateBounds);
    EXPECT_EQ(host.page.childAt(500, 360), f->frame);
}

// ---------------------------------------------------------------------------
// Trying the question: typing

TEST_F(FieldTest, WhileTriedTheBoxStandsWhereThePlaceholderStood) {
    auto f = playing();
    EXPECT_EQ(f->placeholderShape, nullptr);
    EXPECT_EQ(f->frame, nullptr);
    ASSERT_NE(f->answerEdit, nullptr);
    // The answer box takes the placeholder's bounds, (450,350,140,20).
    EXPECT_EQ(f->answerEdit->geometry(), templateBounds);
    EXPECT_TRUE(f->answerEdit->isVisibleTo(&host.page));
    type(*f, "Paris");
    // Building again while tried keeps what was typed.
    f->buildControls(1);
    EXPECT_EQ(text(*f), "Paris");
    // Building for design removes the answer box again.
    f->buildControls(0);
    EXPECT_EQ(f->answerEdit, nullptr);
}

// An editRestriction value, the keys typed, and the text the box must end up holding.
struct TypingCase {
    const char* name;
    const char* restriction;
    QString keys;
    const char* typed;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class FieldTypingTest : public FieldTest, public testing::WithParamInterface<TypingCase> {};

TEST_P(FieldTypingTest, TakesOnlyTheModesCharacters) {
    const auto& c = GetParam();
    auto f = playing(fieldWith({{"editRestriction", c.restriction}}));
    type(*f, c.keys);
    EXPECT_EQ(f->answerEdit->text(), QString::fromLatin1(c.typed));
}

// Restriction 2 takes digits and a single leading sign. Restriction 1 also takes a single point.
// Restriction 0 takes a sign anywhere but refuses <, >, the double quote and _. The pound sign is
// typed from its UTF-8 bytes and compared as Latin-1 0xA3.
INSTANTIATE_TEST_SUITE_P(Cases, FieldTypingTest, testing::Values(
    TypingCase{"WholeNumberRefusesAPointAndALateSign", "2", "1.2-3", "123"},
    TypingCase{"WholeNumberTakesOneLeadingSign", "2", "--5", "-5"},
    TypingCase{"DecimalTakesOnePoint", "1", "-1.5.2", "-1.52"},
    TypingCase{"FreeTextTakesASignAnywhere", "0", "a-b-c", "a-b-c"},
    TypingCase{"FreeTextRefusesAngleBracketsAndQuotes", "0", "x<y>\"z_", "xyz"},
    TypingCase{"FreeTextTakesThePound", "0", QString::fromUtf8("\xC2\xA3" "5"), "\xA3" "5"}));

TEST_F(FieldTest, BackspaceWorksWhileDeleteAndPasteDoNothing) {
    auto f = playing(fieldWith({{"editRestriction", "2"}}));
    type(*f, "123");
    QTest::keyClick(f->answerEdit, Qt::Key_Home);
    // Delete at the start of "123" removes nothing.
    QTest::keyClick(f->answerEdit, Qt::Key_Delete);
    EXPECT_EQ(text(*f), "123");
    type(*f, "-");  // at the start now
    EXPECT_EQ(text(*f), "-123");
    QTest::keyClick(f->answerEdit, Qt::Key_End);
    QTest::keyClick(f->answerEdit, Qt::Key_Backspace);
    EXPECT_EQ(text(*f), "-12");
    // The clipboard holds "abc", but Ctrl+V leaves the text as it is.
    QGuiApplication::clipboard()->setText("abc");
    QTest::keyClick(f->answerEdit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(*f), "-12");
}

// The box takes the characters of the mode the field has when it is built,
// also when that mode came back through Undo.
TEST_F(FieldTest, AfterUndoOfTheModeTheBoxTakesTheRestoredModesKeys) {
    auto f = field(storedField, true);
    host.syncHistoryPosition();
    // The change sets answerMode to wholeNumber at once.
    f->changeSetting("editRestriction", "2");
    EXPECT_EQ(f->answerMode, FieldMode::wholeNumber);
    // Undo to step 0 brings back restriction 0 in the markup.
    f->gotoStep(0);
    EXPECT_EQ(getTag(f->markup, "editRestriction"), "0");
    f->setSelected(false);
    // Building for play reads the mode again from the restored markup, so letters are taken.
    f->buildControls(1);
    type(*f, "Rome");
    EXPECT_EQ(text(*f), "Rome");
    EXPECT_EQ(f->answerMode, FieldMode::freeText);
}

// ---------------------------------------------------------------------------
// Marking

struct MarkCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> tags;
    QString typed;
    Totals totals;
    AnswerMark mark;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class FieldMarkTest : public FieldTest, public testing::WithParamInterface<MarkCase> {};

TEST_P(FieldMarkTest, AddsItsMarksItsLinesAndItsTickOrCross) {
    const auto& c = GetParam();
    auto f = playing(fieldWith(c.tags));
    type(*f, c.typed);
    // The totals so far stay and are added to.
    const Totals before{1000, 2000, -500, "Earlier\r\n"};
    Totals expected = c.totals;
    expected.score += before.score;
    expected.maximum += before.maximum;
    expected.minimum += before.minimum;
    expected.report = before.report + expected.report;
    // Each case's totals are added on top of the earlier totals, and its report lines are appended
    // after "Earlier".
    EXPECT_EQ(mark(*f, before), expected);
    if (c.mark == AnswerMark::none) {
        EXPECT_EQ(f->markImage, nullptr);
        return;
    }
    ASSERT_NE(f->markImage, nullptr);
    const QPixmap& picture = c.mark == AnswerMark::tick ? host.tick : host.cross;
    EXPECT_EQ(f->markImage->pixmap().toImage(), picture.toImage());
    // The mark sits at the field's right edge, x 450+140 = 590, and 12 pixels above its top, y
    // 350-12 = 338, at the size of the picture.
    EXPECT_EQ(f->markImage->geometry(), QRect(590, 338, 16, 14));
    EXPECT_TRUE(f->markImage->isVisibleTo(&host.page));
}

// The header is text160 for free text, text159 for decimals and text158 for whole numbers, and it
// drops ": name" when the name is the placeholder. In the cases, text matches ignoring case and
// extra spaces; any answer tag may match; a decimal range matches with its ends in either order; a
// lone "-" earns the incorrect mark even against a range up to 0; equal marks still give the
// cross; and blank input gets text161 and no picture.
INSTANTIATE_TEST_SUITE_P(Cases, FieldMarkTest, testing::Values(
    MarkCase{"RightText", {{"FieldAnswer1", " new york"}}, "  New   York  ",
             {100, 100, 0, "text160: City\r\ntext162: new york\r\ntext163: 1.00\r\n\r\n"}, AnswerMark::tick},
    MarkCase{"WrongText", {{"FieldAnswer1", "paris"}}, "Rome",
             {0, 100, 0, "text160: City\r\ntext162: rome\r\ntext163: 0.00\r\n\r\n"}, AnswerMark::cross},
    MarkCase{"Empty", {{"FieldAnswer1", "paris"}}, "   ",
             {0, 100, 0, "text160: City\r\ntext161\r\ntext163: 0.00\r\n\r\n"}, AnswerMark::none},
    MarkCase{"EqualMarksAlwaysCross", {{"FieldAnswer1", "paris"}, {"FieldMarkIfCorrect", "1"},
             {"FieldMarkIfIncorrect", "1"}, {"FieldMarkIfNotSelected", "1"}}, "Paris",
             {100, 100, 100, "text160: City\r\ntext162: paris\r\ntext163: 1.00\r\n\r\n"}, AnswerMark::cross},
    MarkCase{"DecimalRangeWithResultsText", {{"editRestriction", "1"}, {"useRange", "1"}, {"FieldAnswer1", "10"},
             {"FieldAnswer2", "5"}, {"FieldResultsText", "Between five and ten"}, {"FieldName", std::string(emptyPlaceholder)}},
             "7.25", {100, 100, 0, "text159\r\nBetween five and ten\r\ntext162: 7.25\r\ntext163: 1.00\r\n\r\n"}, AnswerMark::tick},
    MarkCase{"LargeDecimal", {{"editRestriction", "1"}, {"FieldAnswer3", "12345678"}}, "12345678.0",
             {100, 100, 0, "text159: City\r\ntext162: 12345678.0\r\ntext163: 1.00\r\n\r\n"}, AnswerMark::tick},
    MarkCase{"DecimalBeyondTwelvePlaces", {{"editRestriction", "1"}, {"FieldAnswer1", "1"}}, "1.0000000000001",
             {100, 100, 0, "text159: City\r\ntext162: 1.0000000000001\r\ntext163: 1.00\r\n\r\n"}, AnswerMark::tick},
    MarkCase{"WholeNumberLoneSignAgainstTheLowestRange", {{"editRestriction", "2"}, {"useRange", "1"},
             {"FieldAnswer1", "-2147483648"}, {"FieldAnswer2", "0"}, {"FieldMarkIfIncorrect", "-0.5"}}, "-",
             {-50, 100, -50, "text158: City\r\ntext162: -\r\ntext163: -0.50\r\n\r\n"}, AnswerMark::cross},
    MarkCase{"WholeNumber", {{"editRestriction", "2"}, {"FieldAnswer2", "7"}}, "007",
             {100, 100, 0, "text158: City\r\ntext162: 007\r\ntext163: 1.00\r\n\r\n"}, AnswerMark::tick}));

TEST_F(FieldTest, SumsOfLargeMarksDoNotOverflow) {
    // A mark of 20000000 adds 2000000000 hundredths for each field.
    auto a = playing(fieldWith({{"FieldMarkIfCorrect", "20000000"}, {"FieldAnswer1", "x"}}));
    auto b = playing(fieldWith({{"FieldMarkIfCorrect", "20000000"}, {"FieldAnswer1", "x"}}));
    type(*a, "x");
    type(*b, "x");
    // The two fields together reach 4000000000, beyond the largest 32-bit int.
    const Totals totals = mark(*b, mark(*a));
    EXPECT_EQ(totals.score, std::int64_t{4000000000});
    EXPECT_EQ(totals.maximum, std::int64_t{4000000000});
}

TEST_F(FieldTest, TypingResetAndRebuildTakeTheMarkAway) {
    auto f = playing(fieldWith({{"FieldAnswer1", "rome"}}));
    type(*f, "Rome");
    mark(*f);
    ASSERT_NE(f->markImage, nullptr);
    type(*f, "<");  // refused, and no key of the field's
    EXPECT_NE(f->markImage, nullptr);
    // "!" is taken by free text, and any change to the text removes the mark.
    type(*f, "!");
    EXPECT_EQ(f->markImage, nullptr);

    mark(*f);
    QTest::keyClick(f->answerEdit, Qt::Key_Backspace);
    EXPECT_EQ(f->markImage, nullptr);

    mark(*f);
    // Building again removes the mark but keeps the typed text.
    f->buildControls(1);
    EXPECT_EQ(f->markImage, nullptr);
    EXPECT_EQ(text(*f), "Rome");

    mark(*f);
    // Reset removes both the mark and the text.
    f->ResetQuestion();
    EXPECT_EQ(f->markImage, nullptr);
    EXPECT_EQ(text(*f), "");
}

TEST_F(FieldTest, ADeletedOrDesignedFieldAddsNothing) {
    auto deleted = playing();
    type(*deleted, "x");
    deleted->gotoStep(-1);  // before its creation
    auto designed = field();
    // A field before its creation adds nothing, and neither does a field built for design.
    EXPECT_EQ(mark(*deleted), Totals{});
    EXPECT_EQ(mark(*designed), Totals{});
}

// ---------------------------------------------------------------------------
// Shown answers

struct ShowCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> tags;
    const char* shown;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class FieldShowTest : public FieldTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(FieldShowTest, ShowsTheAnswerThenGivesTheUsersBack) {
    const auto& c = GetParam();
    auto f = playing(fieldWith(c.tags));
    // The typed "42" is what RestoreUserAnswers must give back.
    type(*f, "42");
    mark(*f);
    f->ShowAnswers();
    EXPECT_EQ(text(*f), c.shown);
    EXPECT_NE(f->markImage, nullptr);  // the mark stays while the answers show
    f->RestoreUserAnswers();
    EXPECT_EQ(text(*f), "42");
}

// The first answer that is set is shown as stored, spaces included. A decimal or whole-number
// range shows both ends joined by text248, with text249 standing for an unset end. Free text
// ignores useRange and shows its first answer.
INSTANTIATE_TEST_SUITE_P(Cases, FieldShowTest, testing::Values(
    ShowCase{"FirstSetAnswer", {{"FieldAnswer2", " Paris "}, {"FieldAnswer3", "Rome"}}, " Paris "},
    ShowCase{"NoAnswer", {}, ""},
    ShowCase{"Range", {{"editRestriction", "1"}, {"useRange", "1"}, {"FieldAnswer1", "5"}, {"FieldAnswer2", "10"}},
             "5 text248 10"},
    ShowCase{"RangeWithAnUnsetEnd", {{"editRestriction", "2"}, {"useRange", "1"}, {"FieldAnswer2", "10"}},
             "text249 text248 10"},
    ShowCase{"TextIgnoresTheRange", {{"useRange", "1"}, {"FieldAnswer1", "a <b>"}, {"FieldAnswer2", "z"}}, "a <b>"}));

}  // namespace
