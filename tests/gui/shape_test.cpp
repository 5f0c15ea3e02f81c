// Editing objects on the page, through the shape: the rules of gestures and
// the band, the shape's template and look, undo steps, selection, locks and
// the mouse gestures, driven through the object's own operations.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../support/FakeHost.h"
#include "../support/Patterns.h"
#include "objects/DesignFrame.h"
#include "objects/Mvshape.h"
#include "objects/ShapeControl.h"
#include "objects/editing.h"
#include "shared/Mvutils.h"

// Googletest looks for a PrintTo overload beside the printed type, so a failed QRect comparison
// shows as "(x,y wxh)"; templateBounds, for example, prints as "(10,100 100x100)".
void PrintTo(const QRect& r, std::ostream* os) { *os << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")"; }

// Named: the program's files are compiled as one, and each keeps its own helpers.
namespace shape_test {

using Steps = std::vector<std::pair<int, std::string>>;

// ---------------------------------------------------------------------------
// Rules without widgets

struct ZoneCase {
    // A point inside a box, measured from the box's top left, the box's size, and the zone
    // pressZone is expected to return for that press.
    int x, y, width, height, zone;
};

class PressZoneTest : public testing::TestWithParam<ZoneCase> {};

// The cases pin the zone widths. In a 100-wide box, x = 90 (10 from the right) moves and x = 91
// sizes the width, so the right zone is the last 9 columns. In an 80-high box, y = 73 moves and y
// = 74 sizes the height, so the bottom zone is the last 6 rows. The corner case shows the right
// edge is tested before the bottom edge.
TEST_P(PressZoneTest, RightEdgeThenBottomEdgeElseMove) {
    const auto& c = GetParam();
    EXPECT_EQ(pressZone(c.x, c.y, c.width, c.height), c.zone);
}

// The last case is a 5x5 box pressed at its origin: the right zone already covers every column, so
// even (0, 0) sizes the width.
INSTANTIATE_TEST_SUITE_P(Cases, PressZoneTest, testing::Values(
    ZoneCase{90, 10, 100, 80, dragMoving},   // 10 pixels from the right edge
    ZoneCase{91, 10, 100, 80, dragWidth},
    ZoneCase{10, 73, 100, 80, dragMoving},   // 7 pixels from the bottom edge
    ZoneCase{10, 74, 100, 80, dragHeight},
    ZoneCase{95, 79, 100, 80, dragWidth},    // the corner sizes the width
    ZoneCase{0, 0, 5, 5, dragWidth}));       // a box narrower than the zone

// A raw value, the grid step, and the value snapToStep should return.
struct SnapCase {
    int value, step, snapped;
};

class SnapTest : public testing::TestWithParam<SnapCase> {};

// Snapping truncates toward zero. 95 on a 30 grid gives 90, and -29 gives 0 rather than -30. A
// step of zero or less leaves the value as it is.
TEST_P(SnapTest, TruncatesTowardZero) {
    const auto& c = GetParam();
    EXPECT_EQ(snapToStep(c.value, c.step), c.snapped);
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapTest, testing::Values(
    SnapCase{95, 30, 90}, SnapCase{90, 30, 90}, SnapCase{29, 30, 0},
    SnapCase{-29, 30, 0}, SnapCase{-31, 30, -30},
    SnapCase{95, 0, 95}, SnapCase{95, -5, 95}));

// Positions and sizes from a file or typed by the author stay within a range
// where no sum of them can overflow.
TEST(Coordinates, ReadWithinTheLimitsEitherWay) {
    // Each case gives the markup read, the fallback passed in, and the value getTagCoordinate must
    // return.
    struct Case {
        const char* markup;
        int fallback, read;
    };
    // Values that fit in 32 bits but lie past coordinateLimit are clamped to it on either side.
    // Text that does not parse as a 32-bit number, or a tag that is missing (the <y> case asks for
    // x), gives the fallback instead.
    const Case cases[] = {
        {"<x>12</x>", 0, 12},
        {"<x>-40</x>", 0, -40},
        {"<x>2000000000</x>", 0, coordinateLimit},
        {"<x>-2147483648</x>", 0, -coordinateLimit},
        {"<x>99999999999</x>", 200, 200},  // beyond 32 bits: not a number, the fallback
        {"<y>5</y>", 200, 200},
        {"<x>abc</x>", 7, 7},
    };
    // The markup is streamed with each failure so the failing case names itself.
    for (const Case& c : cases) EXPECT_EQ(getTagCoordinate(c.markup, "x", c.fallback), c.read) << c.markup;
}

// A band drawn from (x1, y1) to (x2, y2), and whether it should catch the fixed box.
struct BandCase {
    const char* name;
    int x1, y1, x2, y2;
    bool caught;
};

// Printing only the name makes each parameterized case readable in test output.
void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class BandTest : public testing::TestWithParam<BandCase> {};

// The box spans [10, 110] x [100, 200].
TEST_P(BandTest, ClosedRangesOnBothAxes) {
    const auto& c = GetParam();
    // The box is passed as left 10, top 100, width 100, height 100, and both far edges count as
    // inside. A band ending at x = 9 misses the left edge at 10, a band starting at x = 111 misses
    // the right edge at 110, and a band ending at y = 99 misses the top at 100. The band's corners
    // may come in either order.
    EXPECT_EQ(bandTouches(10, 100, 100, 100, c.x1, c.y1, c.x2, c.y2), c.caught);
}

INSTANTIATE_TEST_SUITE_P(Cases, BandTest, testing::Values(
    BandCase{"AroundTheBox", 0, 0, 300, 300, true},
    BandCase{"CornersReversed", 300, 300, 0, 0, true},
    BandCase{"InsideTheBox", 50, 150, 60, 160, true},
    BandCase{"APoint", 60, 150, 60, 150, true},
    BandCase{"TouchesTheLeftEdge", 0, 0, 10, 300, true},
    BandCase{"StopsShortOfTheLeftEdge", 0, 0, 9, 300, false},
    BandCase{"TouchesTheBottomRightCornerFromBelowRight", 300, 400, 110, 200, true},
    BandCase{"PastTheRightEdge", 111, 0, 300, 300, false},
    BandCase{"OverlapsAcrossButNotDown", 0, 0, 300, 99, false}));

// ---------------------------------------------------------------------------
// The shape

const std::string storedShape = std::string(mvShape::templateMarkup) + "<id>Shape202401020304051</id><ShapeName>Box</ShapeName>";
// The place and size a shape built from templateMarkup is expected to take: left 10, top 100, 100
// by 100.
const QRect templateBounds(10, 100, 100, 100);
// The outline colour the tests expect from the template's pen.
const QRgb maroon = qRgb(128, 0, 0);
// The fill colour the tests expect from the template's brush.
const QRgb templateFill = qRgb(95, 158, 160);
const QRgb white = qRgb(255, 255, 255);

// What the control draws, on white. Its window background is left out: on
// the page the parent shows there.
QImage drawn(QWidget* control) {
    // RGB32 filled with white before rendering, so any pixel the control leaves unpainted reads as
    // white.
    QImage image(control->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Only DrawChildren is passed, without DrawWindowBackground, so the control's own background
    // is not painted over the white.
    control->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

bool screenCursorIs(Qt::CursorShape shape) {
    // Qt keeps override cursors as an application-wide stack. This checks that the stack is not
    // empty before reading the shape of its top.
    return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == shape;
}

class ShapeTest : public testing::Test {
protected:
    // The fake host gathers what shapes broadcast (history steps, inspector calls, drags,
    // warnings, shown values) so tests can compare them.
    FakeHost host;
    // Gathers the effect frames shown on the host's page and the waits asked for, so effect tests
    // need not wait in real time.
    NoWaiting effects{&host.page};

    // A gesture pushes an application-wide override cursor. Popping every one here keeps a test
    // that stops mid-drag from leaking its cursor into the next test.
    void TearDown() override {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }

    // A shape from stored markup, built on the page and known to the host's
    // broadcasts.
    std::unique_ptr<mvShape> shape(const std::string& markup = storedShape, bool selected = false, int mode = 0) {
        // The constructor alone builds no widgets (a later test checks this), so buildControls is
        // called straight after it.
        auto made = std::make_unique<mvShape>(host, &host.page, mode, 0, markup, selected);
        made->buildControls(mode, -1);
        // The host keeps only a raw pointer so its broadcasts (deselect all, group drags) reach
        // this shape. The returned unique_ptr stays the owner.
        host.objects.push_back(made.get());
        return made;
    }
    std::unique_ptr<mvShape> selectedShape(const std::string& markup = storedShape) { return shape(markup, true); }
};

TEST_F(ShapeTest, ANewShapeHasTheTemplateAndItsLookAndZoomsIn) {
    // Mode 0 is design mode and 4 is the step at which the shape is created.
    std::unique_ptr<mvShape> made(mvShape::createNew(host, &host.page, 0, 4));

    const std::string head = mvShape::templateMarkup;
    // The markup must begin with the template verbatim. After it come a generated id of "Shape"
    // plus at least 15 digits, and the name text210.
    ASSERT_EQ(made->markup.substr(0, head.size()), head);
    EXPECT_TRUE(matchesWhole(made->markup.substr(head.size()), "<id>Shape[0-9]{14}[0-9]+</id><ShapeName>text210</ShapeName>"))
        << made->markup;
    EXPECT_EQ(made->createdAtStep, 4);
    EXPECT_EQ(made->currentStep, 4);
    // Defaults the test expects for a new shape: layer 6, unlocked and not selected.
    EXPECT_EQ(made->layer, 6);
    EXPECT_EQ(made->locked, 0);
    EXPECT_FALSE(made->selected);
    EXPECT_TRUE(host.historySteps.empty());  // the window records the creation

    ASSERT_NE(made->shapeControl, nullptr);
    ASSERT_NE(made->frame, nullptr);
    EXPECT_EQ(made->shapeControl->geometry(), templateBounds);
    EXPECT_EQ(made->frame->geometry(), templateBounds);
    EXPECT_EQ(made->shapeControl->figure(), ShapeControl::Figure::rectangle);
    EXPECT_EQ(made->shapeControl->pen().style(), Qt::SolidLine);
    EXPECT_EQ(made->shapeControl->pen().width(), 1);
    EXPECT_EQ(made->shapeControl->brush().style(), Qt::SolidPattern);
    // The outline is 1 pixel wide, so in a 100-pixel control columns 0 and 99 and rows 0 and 99
    // are maroon, while one pixel in from the edge is already fill.
    const QImage image = drawn(made->shapeControl);
    for (const QPoint edge : {QPoint(0, 50), QPoint(99, 50), QPoint(50, 0), QPoint(50, 99)})
        EXPECT_EQ(image.pixel(edge), maroon) << edge.x() << "," << edge.y();
    EXPECT_EQ(image.pixel(1, 50), templateFill);
    EXPECT_EQ(image.pixel(50, 50), templateFill);

    // A new shape in design mode plays a zoom-in effect over its own bounds, (10, 100, 100, 100).
    EXPECT_EQ(effects.shown, effectBounds(zoomInFrames(10, 100, 100, 100)));
}

TEST_F(ShapeTest, ANewShapeInPlayModeHasNoFrameAndNoEffect) {
    // Mode 1 is play mode. The shape gets its drawn control but no editing frame, and no effect is
    // waited on.
    std::unique_ptr<mvShape> made(mvShape::createNew(host, &host.page, 1, 0));
    EXPECT_NE(made->shapeControl, nullptr);
    EXPECT_EQ(made->frame, nullptr);
    EXPECT_TRUE(effects.waits.empty());
}

TEST_F(ShapeTest, TheConstructorReadsLockAndLayerAndBuildsNothing) {
    std::string markup = setTag(storedShape, "ShapeLockPosition", "1");
    markup = setTag(markup, "ShapeLayer", "3");
    // Created at step 7 and marked selected, yet neither the frame nor the control exists until
    // buildControls or buildOn is called.
    mvShape read(host, &host.page, 0, 7, markup, true);
    EXPECT_EQ(read.locked, 1);
    EXPECT_EQ(read.layer, 3);
    EXPECT_EQ(read.createdAtStep, 7);
    EXPECT_TRUE(read.selected);
    EXPECT_EQ(read.frame, nullptr);
    EXPECT_EQ(read.shapeControl, nullptr);
    EXPECT_EQ(read.markup, markup);

    // Neither a word nor a missing tag stops a load.
    EXPECT_EQ(mvShape(host, &host.page, 0, 0, setTag(storedShape, "ShapeLayer", "x"), false).layer, 6);
    EXPECT_EQ(mvShape(host, &host.page, 0, 0, "<ShapeLockPosition>on</ShapeLockPosition>", false).locked, 0);
}

TEST_F(ShapeTest, WriteMarkupFramesTheBlockWhileAlive) {
    auto s = shape();
    // A live shape writes its stored markup wrapped in an mvShape block and ended by CRLF. Once
    // alive is false it writes nothing, so a deleted shape drops out of the written output.
    EXPECT_EQ(s->writeMarkup(), "<mvShape>" + storedShape + "</mvShape>\r\n");
    s->alive = false;
    EXPECT_EQ(s->writeMarkup(), "");
}

// --- undo steps

struct LabelCase {
    const char* tag;
    const char* value;
    // Each pair is a step number and the label the host records for it.
    Steps steps;  // the shape stands at step 3
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.tag << "=" << c.value; }

class SetTagUndoableTest : public ShapeTest, public testing::WithParamInterface<LabelCase> {};

// A change that differs from the stored value adds one host step at currentStep + 1 with the tag's
// label. It also snapshots the old markup in undoTexts[0], keyed by the old step in undoSteps[0].
// Setting the stored value again, or an empty value, records nothing and leaves the markup
// untouched.
TEST_P(SetTagUndoableTest, OneLabelledStepPerRealChange) {
    const auto& c = GetParam();
    auto s = shape();
    s->currentStep = 3;
    s->setTagUndoable(c.tag, c.value);
    EXPECT_EQ(host.historySteps, c.steps);
    if (c.steps.empty()) {
        EXPECT_EQ(s->markup, storedShape);
    } else {
        EXPECT_EQ(getTag(s->markup, c.tag), c.value);
        EXPECT_EQ(s->undoSteps[0], 3);
        EXPECT_EQ(s->undoTexts[0], storedShape);
    }
}

// Left and top share label text211, width and height share text212, and ShapeName records under
// "undefined".
INSTANTIATE_TEST_SUITE_P(Cases, SetTagUndoableTest, testing::Values(
    LabelCase{"ShapeLeft", "20", {{4, "text211"}}},
    LabelCase{"ShapeTop", "20", {{4, "text211"}}},
    LabelCase{"ShapeWidth", "20", {{4, "text212"}}},
    LabelCase{"ShapeHeight", "20", {{4, "text212"}}},
    LabelCase{"ShapeLockPosition", "1", {{4, "text213"}}},
    LabelCase{"ShapeLayer", "2", {{4, "text214"}}},
    LabelCase{"ShapeShape", "2", {{4, "text215"}}},
    LabelCase{"ShapeTransparent", "1", {{4, "text216"}}},
    LabelCase{"ShapeColor", "clRed", {{4, "text217"}}},
    LabelCase{"ShapeStyle", "3", {{4, "text218"}}},
    LabelCase{"ShapePenColour", "clRed", {{4, "text219"}}},
    LabelCase{"ShapePenWidth", "3", {{4, "text220"}}},
    LabelCase{"ShapePenStyle", "2", {{4, "text221"}}},
    LabelCase{"ShapeName", "Lid", {{4, "undefined"}}},
    LabelCase{"ShapeLeft", "10", {}},  // the stored value
    LabelCase{"ShapeLeft", "", {}}));

struct BoundsCase {
    const char* name;
    const char *width, *height, *left, *top;
    Steps steps;
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class SetBoundsUndoableTest : public ShapeTest, public testing::WithParamInterface<BoundsCase> {};

TEST_P(SetBoundsUndoableTest, PositionWinsOverSize) {
    const auto& c = GetParam();
    auto s = shape();
    // Four tag and value pairs applied as one change. The shape starts at step 0, so any record
    // lands at step 1.
    s->setBoundsUndoable("ShapeWidth", c.width, "ShapeHeight", c.height, "ShapeLeft", c.left, "ShapeTop", c.top);
    EXPECT_EQ(host.historySteps, c.steps);
    if (c.steps.empty()) {
        EXPECT_EQ(s->markup, storedShape);
    } else {
        // Stored width first, so the top stands first in the markup.
        const std::string head = std::string("<ShapeTop>") + c.top + "</ShapeTop> <ShapeLeft>" + c.left +
                                 "</ShapeLeft> <ShapeHeight>" + c.height + "</ShapeHeight> <ShapeWidth>" + c.width +
                                 "</ShapeWidth> ";
        EXPECT_EQ(s->markup.substr(0, head.size()), head);
    }
}

// In MovedAndResized both the width (100 to 50) and the top (100 to 90) change, yet only the
// text211 move label is recorded: one step, and a change of position wins.
INSTANTIATE_TEST_SUITE_P(Cases, SetBoundsUndoableTest, testing::Values(
    BoundsCase{"Unchanged", "100", "100", "10", "100", {}},
    BoundsCase{"Resized", "100", "60", "10", "100", {{1, "text212"}}},
    BoundsCase{"Moved", "100", "100", "11", "100", {{1, "text211"}}},
    BoundsCase{"MovedAndResized", "50", "100", "10", "90", {{1, "text211"}}}));

// --- changeSetting

TEST_F(ShapeTest, ChangeSettingIsIgnoredUnlessSelected) {
    // Neither a plain tag change nor an arrow-key commit does anything to an unselected shape.
    auto s = shape();
    s->changeSetting("ShapeLeft", "50");
    s->changeSetting("arrowLeft", "");
    EXPECT_TRUE(host.historySteps.empty());
    EXPECT_EQ(s->markup, storedShape);
}

TEST_F(ShapeTest, ChangeSettingNeverAddsATagTheShapeLacks) {
    // changeSetting only rewrites tags already present. A removed ShapeName, or TextLayer (which
    // the shape never had), leaves the markup as it was and records no step.
    auto s = selectedShape(removeTag(storedShape, "ShapeName"));
    const std::string before = s->markup;
    s->changeSetting("ShapeName", "Lid");
    s->changeSetting("TextLayer", "3");
    EXPECT_EQ(s->markup, before);
    EXPECT_TRUE(host.historySteps.empty());
}

struct BoundsSettingCase {
    const char* tag;
    const char* value;
    QRect bounds;  // of the control and the frame afterwards
};

void PrintTo(const BoundsSettingCase& c, std::ostream* os) { *os << c.tag << "=" << c.value; }

class BoundsSettingTest : public ShapeTest, public testing::WithParamInterface<BoundsSettingCase> {};

// Each accepted change records one step and puts the same geometry on both the drawn control and
// the editing frame.
TEST_P(BoundsSettingTest, MovesOrSizesTheControlAndTheFrame) {
    const auto& c = GetParam();
    auto s = selectedShape();
    s->changeSetting(c.tag, c.value);
    EXPECT_EQ(getTag(s->markup, c.tag), c.value);
    EXPECT_EQ(host.historySteps.size(), 1u);
    EXPECT_EQ(s->shapeControl->geometry(), c.bounds);
    EXPECT_EQ(s->frame->geometry(), c.bounds);
}

// A word is stored in the markup as typed but not used as a number. "left" places the shape at x =
// 0, and "wide" gives a width of 20.
INSTANTIATE_TEST_SUITE_P(Cases, BoundsSettingTest, testing::Values(
    BoundsSettingCase{"ShapeLeft", "25", QRect(25, 100, 100, 100)},
    BoundsSettingCase{"ShapeTop", "40", QRect(10, 40, 100, 100)},
    BoundsSettingCase{"ShapeWidth", "60", QRect(10, 100, 60, 100)},
    BoundsSettingCase{"ShapeHeight", "50", QRect(10, 100, 100, 50)},
    BoundsSettingCase{"ShapeLeft", "left", QRect(0, 100, 100, 100)},
    BoundsSettingCase{"ShapeWidth", "wide", QRect(10, 100, 20, 100)}));

TEST_F(ShapeTest, ChangingTheLockLocks) {
    auto s = selectedShape();
    // "1" locks and a non-number such as "no" unlocks. The locked field follows each change at
    // once.
    s->changeSetting("ShapeLockPosition", "1");
    EXPECT_EQ(s->locked, 1);
    s->changeSetting("ShapeLockPosition", "no");
    EXPECT_EQ(s->locked, 0);
}

TEST_F(ShapeTest, ALayerThatIsNoNumberIsEightHereButSixWhenRead) {
    auto s = selectedShape();
    // After a change, a layer that is not a number is held as 8. The same markup read by the
    // constructor gives 6, so the two paths differ.
    s->changeSetting("ShapeLayer", "3");
    EXPECT_EQ(s->layer, 3);
    s->changeSetting("ShapeLayer", "x");
    EXPECT_EQ(getTag(s->markup, "ShapeLayer"), "x");
    EXPECT_EQ(s->layer, 8);
    EXPECT_EQ(mvShape(host, &host.page, 0, 0, s->markup, false).layer, 6);
}

TEST_F(ShapeTest, PenWidthZeroHidesTheOutlineAndOneBringsItBack) {
    auto s = selectedShape();
    s->changeSetting("ShapePenColour", "clRed");
    s->changeSetting("ShapePenStyle", "2");
    // Width 0 turns the pen off entirely (NoPen), so the edge pixel shows the fill. The colour and
    // dash style set before it are still kept.
    s->changeSetting("ShapePenWidth", "0");
    EXPECT_EQ(s->shapeControl->pen().style(), Qt::NoPen);
    EXPECT_EQ(drawn(s->shapeControl).pixel(0, 50), templateFill);

    // Going back to width 1 restores the red dashed pen. That makes four settings in all, each a
    // real change, so four history steps.
    s->changeSetting("ShapePenWidth", "1");
    EXPECT_EQ(s->shapeControl->pen().style(), Qt::DashLine);
    EXPECT_EQ(s->shapeControl->pen().color(), QColor(Qt::red));
    EXPECT_EQ(s->shapeControl->pen().width(), 1);
    EXPECT_EQ(host.historySteps.size(), 4u);
}

TEST_F(ShapeTest, TransparentShowsNoFillButTheOutline) {
    // Starting from a cross-hatched fill, transparency drops the brush so the white background
    // shows in the middle, while the maroon outline stays drawn.
    auto s = selectedShape(setTag(storedShape, "ShapeStyle", "3"));
    s->changeSetting("ShapeTransparent", "1");
    EXPECT_EQ(s->shapeControl->brush().style(), Qt::NoBrush);
    const QImage image = drawn(s->shapeControl);
    EXPECT_EQ(image.pixel(50, 50), white);
    EXPECT_EQ(image.pixel(0, 50), maroon);
}

// How each look tag draws, read from stored markup.
struct LookCase {
    const char* tag;
    // A nullptr value means the tag is removed from the stored markup rather than set.
    const char* value;  // nullptr: the tag is missing
    // -1 in any of the three style columns skips that check.
    int penStyle;       // -1: not checked
    int brushStyle;
    int figure;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.tag << "=" << (c.value ? c.value : "(missing)"); }

class LookTest : public ShapeTest, public testing::WithParamInterface<LookCase> {};

TEST_P(LookTest, DrawsWhatTheTagSays) {
    const auto& c = GetParam();
    const std::string markup = c.value ? setTag(storedShape, c.tag, c.value) : removeTag(storedShape, c.tag);
    auto s = shape(markup);
    if (c.penStyle >= 0) {
        EXPECT_EQ(s->shapeControl->pen().style(), c.penStyle);
    }
    if (c.brushStyle >= 0) {
        EXPECT_EQ(s->shapeControl->brush().style(), c.brushStyle);
    }
    if (c.figure >= 0) {
        EXPECT_EQ(static_cast<int>(s->shapeControl->figure()), c.figure);
    }
}

// The figures as ints so that a LookCase column can also hold -1.
constexpr int rect = static_cast<int>(ShapeControl::Figure::rectangle);
constexpr int rounded = static_cast<int>(ShapeControl::Figure::roundedRectangle);
constexpr int ellipse = static_cast<int>(ShapeControl::Figure::ellipse);

// The table maps pen styles 0 to 4 to solid, dot, dash, dash-dot and dash-dot-dot, and 5 back to
// solid. It maps fill styles 0 to 6 to Qt's patterns, with 7 giving solid and a word or a missing
// tag giving BDiagPattern. A missing pen width means no pen. ShapeShape 1, 2 and 3 give the
// rounded rectangle, the ellipse and the rectangle.
INSTANTIATE_TEST_SUITE_P(Cases, LookTest, testing::Values(
    LookCase{"ShapePenStyle", "0", Qt::SolidLine, -1, -1},
    LookCase{"ShapePenStyle", "1", Qt::DotLine, -1, -1},
    LookCase{"ShapePenStyle", "2", Qt::DashLine, -1, -1},
    LookCase{"ShapePenStyle", "3", Qt::DashDotLine, -1, -1},
    LookCase{"ShapePenStyle", "4", Qt::DashDotDotLine, -1, -1},
    LookCase{"ShapePenStyle", "5", Qt::SolidLine, -1, -1},
    LookCase{"ShapePenWidth", nullptr, Qt::NoPen, -1, -1},
    LookCase{"ShapeStyle", "0", -1, Qt::SolidPattern, -1},
    LookCase{"ShapeStyle", "1", -1, Qt::BDiagPattern, -1},
    LookCase{"ShapeStyle", "2", -1, Qt::FDiagPattern, -1},
    LookCase{"ShapeStyle", "3", -1, Qt::CrossPattern, -1},
    LookCase{"ShapeStyle", "4", -1, Qt::DiagCrossPattern, -1},
    LookCase{"ShapeStyle", "5", -1, Qt::HorPattern, -1},
    LookCase{"ShapeStyle", "6", -1, Qt::VerPattern, -1},
    LookCase{"ShapeStyle", "7", -1, Qt::SolidPattern, -1},
    LookCase{"ShapeStyle", "x", -1, Qt::BDiagPattern, -1},
    LookCase{"ShapeStyle", nullptr, -1, Qt::BDiagPattern, -1},
    LookCase{"ShapeShape", "1", -1, -1, rounded},
    LookCase{"ShapeShape", "2", -1, -1, ellipse},
    LookCase{"ShapeShape", "3", -1, -1, rect}));

struct FigureCase {
    const char* name;
    ShapeControl::Figure figure;
    QPoint outlined;   // on the outline
    QPoint outside;    // left white
};

void PrintTo(const FigureCase& c, std::ostream* os) { *os << c.name; }

class FigureTest : public testing::TestWithParam<FigureCase> {};

// A bare ShapeControl on a plain widget, free of any shape markup: a black 1-pixel pen and a solid
// blue brush on a 100 by 100 control.
TEST_P(FigureTest, DrawsTheFigureAndNothingAroundIt) {
    const auto& c = GetParam();
    QWidget page;
    ShapeControl control(&page);
    control.resize(100, 100);
    control.setFigure(c.figure);
    control.setPen(QPen(Qt::black, 1));
    control.setBrush(QBrush(Qt::blue, Qt::SolidPattern));
    const QImage image = drawn(&control);
    EXPECT_EQ(image.pixel(c.outlined), qRgb(0, 0, 0));
    // (-1, -1) means no outside point is checked: a rectangle reaches all four corners.
    if (c.outside != QPoint(-1, -1)) {
        EXPECT_EQ(image.pixel(c.outside), white);
    }
    EXPECT_EQ(image.pixel(50, 50), qRgb(0, 0, 255));
}

// The rounded rectangle leaves its corner (0, 0) white but outlines (20, 0) on its top edge. The
// ellipse outlines only the top middle (50, 0), so (20, 0) stays white.
INSTANTIATE_TEST_SUITE_P(Cases, FigureTest, testing::Values(
    FigureCase{"Rectangle", ShapeControl::Figure::rectangle, QPoint(0, 0), QPoint(-1, -1)},
    FigureCase{"RoundedRectangle", ShapeControl::Figure::roundedRectangle, QPoint(20, 0), QPoint(0, 0)},
    FigureCase{"Ellipse", ShapeControl::Figure::ellipse, QPoint(50, 0), QPoint(20, 0)}));

// --- selection

TEST_F(ShapeTest, SelectingShowsTheRedFrameAndTheShapePage) {
    auto s = shape();
    host.inspector.clear();
    // Selecting makes the frame pen visible and red, raises the frame above its siblings, and has
    // the inspector show and load the shape page with the stored markup. It also sends one
    // selection command.
    s->setSelected(true);
    EXPECT_TRUE(s->selected);
    EXPECT_TRUE(s->frame->penVisible());
    EXPECT_EQ(s->frame->penColour(), QColor(Qt::red));
    EXPECT_EQ(s->frame->grab().toImage().pixel(0, 50), qRgb(255, 0, 0));
    EXPECT_EQ(host.page.children().last(), s->frame);  // on top
    EXPECT_EQ(host.inspector, (std::vector<std::string>{"show s", "load s"}));
    EXPECT_EQ(host.loadedMarkup, storedShape);
    EXPECT_EQ(host.selectionCommands, std::vector<bool>{true});

    // Selecting again adds only a reload: a third inspector entry and no second "show".
    s->setSelected(true);  // already selected: the page is only reloaded
    EXPECT_EQ(host.inspector.back(), "load s");
    EXPECT_EQ(host.inspector.size(), 3u);

    // Deselecting hides the frame pen, resets its colour to blue and clears the inspector page.
    s->setSelected(false);
    EXPECT_FALSE(s->selected);
    EXPECT_FALSE(s->frame->penVisible());
    EXPECT_EQ(s->frame->penColour(), QColor(Qt::blue));
    EXPECT_EQ(host.inspector.back(), "clear s");
}

TEST_F(ShapeTest, HoverOutlineFollowsTheRolloverOptionAndClearHover) {
    auto s = shape();
    // A move with no button held shows the hover outline only when the host's rollover option is
    // on, and then in blue.
    s->frameMouseMove(false, 50, 50);
    EXPECT_FALSE(s->frame->penVisible());
    host.rollovers = true;
    s->frameMouseMove(false, 50, 50);
    EXPECT_TRUE(s->frame->penVisible());
    EXPECT_EQ(s->frame->penColour(), QColor(Qt::blue));
    s->clearHover();
    EXPECT_FALSE(s->frame->penVisible());

    auto chosen = selectedShape();
    // clearHover does not hide the frame of a selected shape.
    chosen->clearHover();
    EXPECT_TRUE(chosen->frame->penVisible());
}

TEST_F(ShapeTest, TheIdleCursorShowsTheZones) {
    auto s = shape();
    // With no gesture running, the frame's own cursor shows the zone under the mouse. (91, 50) is
    // in the right zone, (50, 94) in the bottom zone, and (90, 93) in neither, which shows a
    // pointing hand.
    const std::pair<QPoint, Qt::CursorShape> zones[] = {
        {{91, 50}, Qt::SizeHorCursor}, {{50, 94}, Qt::SizeVerCursor}, {{90, 93}, Qt::PointingHandCursor}};
    for (const auto& [at, cursor] : zones) {
        s->frameMouseMove(false, at.x(), at.y());
        EXPECT_EQ(s->frame->cursor().shape(), cursor) << at.x() << "," << at.y();
    }
    // Hovering never pushes an override cursor; only a press does.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ShapeTest, TheBandSelectsByItsCornersOnThePageOnly) {
    auto s = shape();
    // From (300, 400) to (111, 201) the band stops one pixel short of the right edge at 110 and
    // the bottom edge at 200.
    s->selectIfInRect(300, 400, 111, 201);
    EXPECT_FALSE(s->selected);
    // Drawn from bottom right to top left, touching the corner.
    s->selectIfInRect(300, 400, 110, 200);
    EXPECT_TRUE(s->selected);
    EXPECT_EQ(host.selectionCommands.back(), true);

    // A shape whose feedback tag names a box is not caught even by a band that covers it.
    auto boxed = shape(setTag(storedShape, "feedback", "Feedback202401010101017"));
    boxed->selectIfInRect(0, 0, 500, 500);
    EXPECT_FALSE(boxed->selected);
}

struct PressCase {
    const char* name;
    bool selectedBefore;
    bool shift;
    bool selectedAfter;
    bool othersDeselected;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class PressSelectionTest : public ShapeTest, public testing::WithParamInterface<PressCase> {};

TEST_P(PressSelectionTest, PlainPressSelectsAloneShiftToggles) {
    const auto& c = GetParam();
    // A second selected shape placed at x = 300 shows whether the press deselected the rest of the
    // group.
    auto other = selectedShape(setTag(storedShape, "ShapeLeft", "300"));
    auto s = shape(storedShape, c.selectedBefore);
    // (50, 50) lies in the middle of the 100 by 100 frame, so the press starts a move.
    s->frameMouseDown(Qt::LeftButton, c.shift, 50, 50);
    EXPECT_EQ(host.syncs, 1);
    EXPECT_EQ(s->selected, c.selectedAfter);
    EXPECT_EQ(other->selected, !c.othersDeselected);
    EXPECT_EQ(host.deselectAlls, c.othersDeselected ? 1 : 0);
    // The host is told the feedback owner "0" is being deselected whenever the pressed shape ends
    // up selected.
    EXPECT_EQ(host.feedbackDeselected, c.selectedAfter ? std::vector<std::string>{"0"} : std::vector<std::string>{});
    // The press point sets the gesture whatever the selection became; a
    // deselected shape then ignores the moves.
    EXPECT_EQ(s->dragMode, dragMoving);
    // A move of (10, 10) sends one drag to the host only if the press left the shape selected.
    s->frameMouseMove(false, 60, 60);
    EXPECT_EQ(host.drags.size(), c.selectedAfter ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PressSelectionTest, testing::Values(
    PressCase{"PlainOnUnselected", false, false, true, true},
    PressCase{"PlainOnSelectedKeepsTheGroup", true, false, true, false},
    PressCase{"ShiftOnUnselectedAdds", false, true, true, false},
    PressCase{"ShiftOnSelectedRemoves", true, true, false, false}));

// --- mouse gestures

struct PressZoneCase {
    const char* name;
    int x, y;
    int dragMode;
    Qt::CursorShape screenCursor;
    bool offsetsRecorded;
};

void PrintTo(const PressZoneCase& c, std::ostream* os) { *os << c.name; }

class FramePressTest : public ShapeTest, public testing::WithParamInterface<PressZoneCase> {};

// A move press records the press point on the page, (10 + x, 100 + y), with the host, and keeps
// the frame-relative point as the drag offset. A resize press records neither. Each press pushes
// the matching override cursor.
TEST_P(FramePressTest, ThePressPointChoosesTheGesture) {
    const auto& c = GetParam();
    auto s = selectedShape();
    s->frameMouseDown(Qt::LeftButton, false, c.x, c.y);
    EXPECT_EQ(s->dragMode, c.dragMode);
    EXPECT_TRUE(screenCursorIs(c.screenCursor));
    if (c.offsetsRecorded) {
        EXPECT_EQ(host.offsets, (std::vector<std::pair<int, int>>{{10 + c.x, 100 + c.y}}));
        EXPECT_EQ(s->dragOffsetX, c.x);
        EXPECT_EQ(s->dragOffsetY, c.y);
    } else {
        EXPECT_TRUE(host.offsets.empty());
    }
}

// These cases reuse the zone edges above: 90 and 93 move, while 91 and 94 resize.
INSTANTIATE_TEST_SUITE_P(Cases, FramePressTest, testing::Values(
    PressZoneCase{"TenFromTheRightMoves", 90, 50, dragMoving, Qt::DragMoveCursor, true},
    PressZoneCase{"NineFromTheRightSizesTheWidth", 91, 50, dragWidth, Qt::SizeHorCursor, false},
    PressZoneCase{"SevenFromTheBottomMoves", 50, 93, dragMoving, Qt::DragMoveCursor, true},
    PressZoneCase{"SixFromTheBottomSizesTheHeight", 50, 94, dragHeight, Qt::SizeVerCursor, false}));

TEST_F(ShapeTest, AMouseResizeStaysAbove20AndReachesTheShapeOnlyAtTheCommit) {
    auto s = selectedShape();
    // x = 95 in a 100-wide frame falls in the width zone.
    s->frameMouseDown(Qt::LeftButton, false, 95, 50);
    // A width of 20 is refused and the frame keeps 100, while 21 is taken, so a mouse resize never
    // goes below 21.
    s->frameMouseMove(false, 20, 50);
    EXPECT_EQ(s->frame->width(), 100);
    s->frameMouseMove(false, 21, 50);
    EXPECT_EQ(s->frame->width(), 21);
    s->frameMouseMove(false, 60, 50);
    EXPECT_EQ(s->frame->geometry(), QRect(10, 100, 60, 100));
    // During the drag only the frame and the inspector's shown value change. The control and the
    // stored markup keep 100 until release.
    EXPECT_EQ(host.shownValues["ShapeWidth"], 60);
    EXPECT_EQ(s->shapeControl->width(), 100);
    EXPECT_EQ(getTag(s->markup, "ShapeWidth"), "100");

    // The release commits once, records a text212 step at 1, writes the width to the markup,
    // resizes the control, returns to idle and pops the override cursor.
    s->frameMouseUp();
    EXPECT_EQ(host.commits, 1);
    EXPECT_EQ(host.historySteps, (Steps{{1, "text212"}}));
    EXPECT_EQ(getTag(s->markup, "ShapeWidth"), "60");
    EXPECT_EQ(s->shapeControl->geometry(), QRect(10, 100, 60, 100));
    EXPECT_EQ(s->dragMode, dragIdle);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(s->currentStep, 1);  // the release told the objects the new position
}

TEST_F(ShapeTest, TheFrameHandsItsMouseEventsToTheShape) {
    auto s = shape();
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys) {
        // A real QMouseEvent with matching local and global positions, sent straight to the frame
        // so its handlers forward it to the shape.
        QMouseEvent event(type, QPointF(at), s->frame->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, keys);
        QCoreApplication::sendEvent(s->frame, &event);
    };
    host.rollovers = true;
    send(QEvent::MouseMove, {50, 50}, Qt::NoButton, Qt::NoModifier);  // passing over it
    EXPECT_TRUE(s->frame->penVisible());
    // Shift on an unselected shape selects it without deselecting others. At x = 95 the press
    // starts a width drag.
    send(QEvent::MouseButtonPress, {95, 50}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(s->selected);
    EXPECT_EQ(host.deselectAlls, 0);  // Shift adds to the selection
    EXPECT_EQ(s->dragMode, dragWidth);
    send(QEvent::MouseMove, {60, 50}, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(s->frame->width(), 60);
    send(QEvent::MouseButtonRelease, {60, 50}, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(host.commits, 1);
    EXPECT_EQ(getTag(s->markup, "ShapeWidth"), "60");
}

TEST_F(ShapeTest, AHeightResizeSnapsToTheGrid) {
    auto s = selectedShape();
    host.snapping = true;
    host.gridY = 30;
    // y = 95 in a 100-high frame falls in the height zone.
    s->frameMouseDown(Qt::LeftButton, false, 50, 95);
    // Releasing at y = 75 gives a height of 75, which snaps down on the 30 grid to 60.
    s->frameMouseMove(false, 50, 75);
    EXPECT_EQ(s->frame->height(), 60);
    // A height of 25 would snap to 0, so it is refused and 60 stays.
    s->frameMouseMove(false, 50, 25);  // snaps to 0: refused
    EXPECT_EQ(s->frame->height(), 60);
    EXPECT_EQ(host.shownValues["ShapeHeight"], 60);
}

TEST_F(ShapeTest, DraggingTheSelectionMovesEachByItsOwnOffsetAsOneStep) {
    auto a = selectedShape();
    // b stands at (200, 50), and idle at x = 400 is unselected, so the drag must leave it in
    // place.
    auto b = selectedShape(setTag(setTag(storedShape, "ShapeLeft", "200"), "ShapeTop", "50"));
    auto idle = shape(setTag(storedShape, "ShapeLeft", "400"));
    host.snapping = true;
    host.gridX = 30;
    host.gridY = 30;

    // The move of 64 across and 55 down is applied to each selected shape, and each snaps on its
    // own. a goes from (10, 100) to (74, 155), then to (60, 150). b goes from (200, 50) to (264,
    // 105), then to (240, 90).
    a->frameMouseDown(Qt::LeftButton, false, 20, 20);  // (30, 120) on the page
    a->frameMouseMove(false, 84, 75);                    // (94, 175)
    EXPECT_EQ(a->frame->pos(), QPoint(60, 150));         // (74, 155) snapped
    EXPECT_EQ(a->shapeControl->pos(), QPoint(60, 150));
    EXPECT_EQ(b->frame->pos(), QPoint(240, 90));         // (264, 105) snapped
    EXPECT_EQ(b->shapeControl->pos(), QPoint(240, 90));
    EXPECT_EQ(idle->frame->pos(), QPoint(400, 100));
    EXPECT_EQ(host.shownValues["ShapeLeft"], 60);
    EXPECT_EQ(host.shownValues["ShapeTop"], 150);

    // The release writes each selected shape's new place and records one text211 step per shape,
    // both at step 1.
    a->frameMouseUp();
    EXPECT_EQ(host.historySteps, (Steps{{1, "text211"}, {1, "text211"}}));
    EXPECT_EQ(getTag(a->markup, "ShapeLeft"), "60");
    EXPECT_EQ(getTag(a->markup, "ShapeTop"), "150");
    EXPECT_EQ(getTag(b->markup, "ShapeLeft"), "240");
    EXPECT_EQ(getTag(b->markup, "ShapeTop"), "90");
    EXPECT_EQ(idle->markup, setTag(storedShape, "ShapeLeft", "400"));
}

TEST_F(ShapeTest, ArrowKeysMoveOnePixelAndTheReleaseStoresIt) {
    auto s = selectedShape();
    // Each right arrow moves frame and control one pixel and updates the shown value. arrowHome
    // leaves the position as it is. The stored markup waits for the key's release.
    s->arrowMove("arrowRight");
    s->arrowMove("arrowRight");
    s->arrowMove("arrowHome");
    EXPECT_EQ(s->frame->pos(), QPoint(12, 100));
    EXPECT_EQ(s->shapeControl->pos(), QPoint(12, 100));
    EXPECT_EQ(host.shownValues["ShapeLeft"], 12);
    EXPECT_EQ(s->markup, storedShape);

    // The release arrives as an arrow setting with an empty value, and writes the pixels moved as
    // one text211 step.
    s->changeSetting("arrowRight", "");
    EXPECT_EQ(host.historySteps, (Steps{{1, "text211"}}));
    EXPECT_EQ(getTag(s->markup, "ShapeLeft"), "12");

    // After the host's history position advances, the next commit lands at step 2.
    host.syncHistoryPosition();
    s->arrowMove("arrowUp");
    s->changeSetting("arrowUp", "");
    EXPECT_EQ(host.historySteps.back(), (std::pair<int, std::string>{2, "text211"}));
    EXPECT_EQ(getTag(s->markup, "ShapeTop"), "99");
    EXPECT_EQ(host.shownValues["ShapeTop"], 99);

    // An unselected shape ignores arrow keys.
    s->setSelected(false);
    s->arrowMove("arrowLeft");
    EXPECT_EQ(s->frame->pos(), QPoint(12, 99));
}

// A locked shape refuses every push the same way.
struct RefusalCase {
    const char* name;
    std::function<void(mvShape&, FakeHost&)> push;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class LockRefusalTest : public ShapeTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(LockRefusalTest, DeselectsWarnsAndZoomsOut) {
    // Locked via markup and already selected, so every push below reaches the lock check.
    auto s = selectedShape(setTag(storedShape, "ShapeLockPosition", "1"));
    GetParam().push(*s, host);
    // Whatever the push, the shape ends deselected and idle, warns with lock6 once, plays a
    // zoom-out over its bounds, keeps its geometry, leaves no override cursor and clears the
    // inspector.
    EXPECT_FALSE(s->selected);
    EXPECT_EQ(s->dragMode, dragIdle);
    EXPECT_EQ(host.warnings, std::vector<std::string>{"lock6"});
    EXPECT_EQ(effects.shown, effectBounds(zoomOutFrames(10, 100, 100, 100)));
    EXPECT_EQ(s->frame->geometry(), templateBounds);
    EXPECT_EQ(s->shapeControl->geometry(), templateBounds);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(host.inspector.back(), "clear s");
}

// The last case never touches the shape directly. The host's group drag, set from page point (20,
// 120), reaches it because the shape is registered in host.objects.
INSTANTIATE_TEST_SUITE_P(Cases, LockRefusalTest, testing::Values(
    RefusalCase{"ArrowKey", [](mvShape& s, FakeHost&) { s.arrowMove("arrowLeft"); }},
    RefusalCase{"MouseMove", [](mvShape& s, FakeHost&) {
        s.frameMouseDown(Qt::LeftButton, false, 50, 50);
        s.frameMouseMove(false, 70, 70);
    }},
    RefusalCase{"MouseResize", [](mvShape& s, FakeHost&) {
        s.frameMouseDown(Qt::LeftButton, false, 95, 50);
        s.frameMouseMove(false, 60, 50);
    }},
    RefusalCase{"AnotherShapeDragsTheGroup", [](mvShape&, FakeHost& host) {
        host.setXYoffsetPriorToDrag(20, 120);
        host.mouseDrag(40, 140);
    }}));

// --- undo, delete, layers, play

TEST_F(ShapeTest, GotoStepSwapsTheMarkupAndRereadsTheLayer) {
    auto s = selectedShape();
    // Changing a setting at step 0 snapshots the stored markup under step 0 and records step 1, so
    // going to step 0 can restore it.
    s->changeSetting("ShapeLayer", "x");  // recorded as step 1
    EXPECT_EQ(s->layer, 8);
    host.syncHistoryPosition();

    // Going back restores the snapshot, rereads the layer from it (6), and reloads the inspector
    // with that markup.
    s->gotoStep(0);
    EXPECT_EQ(s->markup, storedShape);
    EXPECT_EQ(s->layer, 6);
    EXPECT_EQ(host.inspector.back(), "load s");
    EXPECT_EQ(host.loadedMarkup, storedShape);
    s->currentStep = 0;
    // Going forward again puts back the markup holding "x". Its layer is read by the constructor's
    // rule (6), not held as 8 the way a live change holds it.
    s->gotoStep(1);
    EXPECT_EQ(getTag(s->markup, "ShapeLayer"), "x");
    EXPECT_EQ(s->layer, 6);  // read as the constructor reads it
    EXPECT_NE(s->frame, nullptr);

    // A step without a snapshot changes nothing and reloads nothing.
    host.inspector.clear();
    s->currentStep = 1;
    s->gotoStep(2);
    EXPECT_EQ(getTag(s->markup, "ShapeLayer"), "x");
    EXPECT_TRUE(host.inspector.empty());
}

TEST_F(ShapeTest, GotoStepBeforeCreationTakesTheControlsAway) {
    // Created at step 2, so any step before 2 lies before the shape existed.
    auto s = std::make_unique<mvShape>(host, &host.page, 0, 2, storedShape, true);
    s->buildControls(0, -1);
    // Going before creation marks the shape not alive, deselects it, removes its widgets and
    // parent, and keeps the markup for a redo.
    s->gotoStep(1);
    EXPECT_FALSE(s->alive);
    EXPECT_FALSE(s->selected);
    EXPECT_EQ(s->frame, nullptr);
    EXPECT_EQ(s->shapeControl, nullptr);
    EXPECT_EQ(s->parent, nullptr);
    EXPECT_EQ(s->markup, storedShape);
}

TEST_F(ShapeTest, DeletingKeepsTheShapeForUndoAtTheCurrentStep) {
    auto chosen = selectedShape();
    auto other = shape();
    chosen->currentStep = 5;
    other->currentStep = 5;
    // Only the selected shape is deleted. deletedAtStep takes the current step, 5, its widgets and
    // parent go away, and it writes nothing.
    chosen->deleteIfSelected();
    other->deleteIfSelected();
    EXPECT_FALSE(chosen->alive);
    EXPECT_EQ(chosen->deletedAtStep, 5);
    EXPECT_EQ(chosen->frame, nullptr);
    EXPECT_EQ(chosen->shapeControl, nullptr);
    EXPECT_EQ(chosen->parent, nullptr);
    EXPECT_EQ(chosen->writeMarkup(), "");
    EXPECT_TRUE(other->alive);
    EXPECT_EQ(other->deletedAtStep, mvObject::neverDeleted);

    // A feedback box deletes its contents whether selected or not.
    other->deleteObject();
    EXPECT_FALSE(other->alive);
    EXPECT_EQ(other->deletedAtStep, 5);

    // Undoing the delete brings it back; the window then builds it again.
    chosen->gotoStep(4);
    EXPECT_TRUE(chosen->alive);
    chosen->buildOn(0, -1, "0", &host.page);
    EXPECT_NE(chosen->frame, nullptr);
}

TEST_F(ShapeTest, BuildOnTakesOnlyItsLayerAndItsOwner) {
    QWidget panel;
    // The shape belongs to feedback box Feedback9 and has the default layer 6. It is built with no
    // page at all.
    auto s = std::make_unique<mvShape>(host, nullptr, 0, 0, setTag(storedShape, "feedback", "Feedback9"), false);
    // A layer that matches but an owner of "0", and then the right owner with layer 5, both build
    // nothing. buildOn needs the layer and the owner to both match.
    s->buildOn(0, 6, "0", &host.page);
    s->buildOn(0, 5, "Feedback9", &panel);
    EXPECT_EQ(s->shapeControl, nullptr);
    EXPECT_EQ(s->parent, nullptr);

    // With layer 6 and owner Feedback9 the frame and the control are both built on the given
    // panel.
    s->buildOn(0, 6, "Feedback9", &panel);
    EXPECT_EQ(s->parent, &panel);
    ASSERT_NE(s->frame, nullptr);
    EXPECT_EQ(s->frame->parentWidget(), &panel);
    EXPECT_EQ(s->shapeControl->parentWidget(), &panel);
}

TEST_F(ShapeTest, InPlayModeAShapeHasNoFrameAndIgnoresEditing) {
    auto s = shape(storedShape, false, 1);
    EXPECT_NE(s->shapeControl, nullptr);
    EXPECT_EQ(s->frame, nullptr);
    // In play mode selecting, band selection and pressing are all ignored: no syncs and no
    // inspector calls.
    s->setSelected(true);
    s->selectIfInRect(0, 0, 500, 500);
    s->frameMouseDown(Qt::LeftButton, false, 50, 50);
    EXPECT_FALSE(s->selected);
    EXPECT_EQ(host.syncs, 0);
    EXPECT_TRUE(host.inspector.empty());

    // A page built for design and then played loses its frames.
    auto designed = selectedShape();
    // Rebuilding a designed shape in play mode removes its frame but keeps the drawn control.
    designed->buildControls(1, -1);
    EXPECT_EQ(designed->frame, nullptr);
    EXPECT_NE(designed->shapeControl, nullptr);
}

}  // namespace shape_test
