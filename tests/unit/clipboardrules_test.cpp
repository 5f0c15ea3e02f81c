// The clipboard's rules: which blocks a paste takes, where a pasted copy
// lands, and how a copy pasted into a feedback box stays within it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "objects/clipboardRules.h"
#include "shared/Mvutils.h"

namespace {

// n blocks of an element, each long enough to hold an object and told
// apart by its number.
std::vector<std::string> someBlocks(int n, const std::string& tag = "x") {
    // Each block is over 20 characters long, so takeBlocks accepts it.
    std::vector<std::string> blocks;
    for (int i = 0; i < n; ++i) blocks.push_back("<" + tag + ">block number " + std::to_string(i) + "</" + tag + ">");
    return blocks;
}

// The blocks as the clipboard holds them: each in its element, followed by CR LF.
std::string clipboardOf(const std::string& element, const std::vector<std::string>& blocks) {
    std::string text;
    for (const std::string& block : blocks) text += "<" + element + ">" + block + "</" + element + ">\r\n";
    return text;
}

std::vector<std::string> firstOf(std::vector<std::string> blocks, size_t n) {
    // Keeps the first n blocks, used to state what a kind's limit lets through.
    blocks.resize(n);
    return blocks;
}

struct TakeCase {
    const char* what;
    std::string clipboard;
    const ClipboardKind* kind;
    std::vector<std::string> taken;
};

void PrintTo(const TakeCase& c, std::ostream* os) { *os << c.what; }

class TakeBlocksTest : public testing::TestWithParam<TakeCase> {};

TEST_P(TakeBlocksTest, OneKindAtATime) {
    const TakeCase& c = GetParam();
    // takeBlocks reads only the element of the given kind and skips every other element.
    EXPECT_EQ(takeBlocks(c.clipboard, *c.kind), c.taken);
}

// Block lengths on either side of the 20-character minimum a block needs in order to be taken.
const std::string twenty = "12345678901234567890";
const std::string nineteen = "1234567890123456789";

// Blocks are read in order and stop at the first one under 20 characters, keeping the blocks
// before it. An unclosed element is not a block, and each kind stops at its own limit: 60 shapes,
// 5 videos or 20 feedback boxes.
INSTANTIATE_TEST_SUITE_P(Cases, TakeBlocksTest, testing::Values(
    TakeCase{"BlocksOfTheKindInOrder", clipboardOf("mvShape", someBlocks(3)), &pastedShapes, someBlocks(3)},
    TakeCase{"OtherKindsAreLeftOut",
             clipboardOf("mvText", someBlocks(2, "t")) + clipboardOf("mvShape", someBlocks(1)) +
                 clipboardOf("mvText", someBlocks(1, "u")),
             &pastedTexts, {someBlocks(2, "t")[0], someBlocks(2, "t")[1], someBlocks(1, "u")[0]}},
    TakeCase{"ABlockOfTwentyCharactersIsTaken", clipboardOf("mvText", {twenty}), &pastedTexts, {twenty}},
    TakeCase{"ABlockOfNineteenEndsTheKind", clipboardOf("mvText", {nineteen, twenty}), &pastedTexts, {}},
    TakeCase{"AShortBlockKeepsWhatCameBefore", clipboardOf("mvText", {twenty, nineteen, twenty}), &pastedTexts,
             {twenty}},
    TakeCase{"AnUnclosedBlockIsNone", "<mvShape>" + twenty, &pastedShapes, {}},
    TakeCase{"NothingOnTheClipboard", "", &pastedButtons, {}},
    TakeCase{"SixtyShapesAtMost", clipboardOf("mvShape", someBlocks(61)), &pastedShapes,
             firstOf(someBlocks(61), 60)},
    TakeCase{"FiveVideosAtMost", clipboardOf("mvVideo", someBlocks(6)), &pastedVideos, firstOf(someBlocks(6), 5)},
    TakeCase{"TwentyFeedbackBoxesAtMost", clipboardOf("mvFeedback", someBlocks(21)), &pastedFeedback,
             firstOf(someBlocks(21), 20)}
));

struct ShiftCase {
    const char* what;
    const ClipboardKind* kind;
    std::string block;
    std::vector<PagePosition> existing;  // in slot order
    std::string expected;
};

void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.what; }

class PasteShiftTest : public testing::TestWithParam<ShiftCase> {};

TEST_P(PasteShiftTest, MovesOffTheObjectItWouldHideOnce) {
    const ShiftCase& c = GetParam();
    // The existing objects are scanned in slot order for one at exactly the block's left and top.
    // On the first hit the block moves 10 right and 10 down and the scan stops, so the copy may
    // land on a later object.
    EXPECT_EQ(shiftOffExisting(c.block, *c.kind, c.existing), c.expected);
}

const std::string shapeAt10 = "<ShapeLeft>10</ShapeLeft><ShapeTop>10</ShapeTop><ShapeWidth>50</ShapeWidth>";
// In the shifted form, top and left are written first, followed by a space and the rest of the
// block without its old position tags.
const std::string shapeAt20 = "<ShapeTop>20</ShapeTop> <ShapeLeft>20</ShapeLeft><ShapeWidth>50</ShapeWidth>";

// The objects at 10,11 and 11,10 miss by one pixel, so only an exact match moves a copy. A button
// left of 2147483647 is first held to 30000, meets the object at 30000,5 and moves to 30010,15.
INSTANTIATE_TEST_SUITE_P(Cases, PasteShiftTest, testing::Values(
    ShiftCase{"NothingThereKeepsThePlace", &pastedShapes, shapeAt10, {{20, 20}, {10, 11}, {11, 10}}, shapeAt10},
    ShiftCase{"AnObjectExactlyThere", &pastedShapes, shapeAt10, {{0, 0}, {10, 10}}, shapeAt20},
    ShiftCase{"TwoObjectsThereShiftOnlyOnce", &pastedShapes, shapeAt10, {{10, 10}, {10, 10}}, shapeAt20},
    // The second paste of the same block finds the original first and
    // lands on the first copy.
    ShiftCase{"PastedAgainLandsOnTheFirstCopy", &pastedShapes, shapeAt10, {{10, 10}, {20, 20}}, shapeAt20},
    ShiftCase{"MissingPositionTagsCountAsZero", &pastedTexts, "<textWidth>50</textWidth>", {{0, 0}},
              "<textTop>10</textTop> <textLeft>10</textLeft> <textWidth>50</textWidth>"},
    ShiftCase{"ANumberBeyondThePageStopsAtItsEdge", &pastedButtons,
              "<buttonLeft>2147483647</buttonLeft><buttonTop>5</buttonTop>", {{30000, 5}},
              "<buttonTop>15</buttonTop> <buttonLeft>30010</buttonLeft>"},
    ShiftCase{"FeedbackBoxesKeepTheirPlace", &pastedFeedback,
              "<FeedbackLeft>10</FeedbackLeft><FeedbackTop>10</FeedbackTop>", {{10, 10}},
              "<FeedbackLeft>10</FeedbackLeft><FeedbackTop>10</FeedbackTop>"}
));

struct PanelCase {
    const char* what;
    std::string block;
    int width, height;
    std::string expected;
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.what; }

class KeepWithinPanelTest : public testing::TestWithParam<PanelCase> {};

TEST_P(KeepWithinPanelTest, APositionBeyondThePanelBecomesTen) {
    const PanelCase& c = GetParam();
    // A left beyond the panel width or a top beyond its height becomes 10; a value equal to the
    // edge stays.
    EXPECT_EQ(keepWithinPanel(c.block, pastedPictures, c.width, c.height), c.expected);
}

const std::string pictureAt = "<PictureLeft>150</PictureLeft><PictureTop>100</PictureTop>";

// When either value moves, both position tags are written at the front. Missing tags count as 10,
// so they are added only in a panel smaller than 10, such as 9 by 9.
INSTANTIATE_TEST_SUITE_P(Cases, KeepWithinPanelTest, testing::Values(
    PanelCase{"InsideStaysPut", pictureAt, 200, 120, pictureAt},
    PanelCase{"OnTheEdgesStaysPut", pictureAt, 150, 100, pictureAt},
    PanelCase{"BelowThePanel", pictureAt, 200, 99, "<PictureTop>10</PictureTop> <PictureLeft>150</PictureLeft>"},
    PanelCase{"RightOfThePanel", pictureAt, 149, 120, "<PictureLeft>10</PictureLeft> <PictureTop>100</PictureTop>"},
    PanelCase{"OutsideBoth", pictureAt, 100, 50, "<PictureLeft>10</PictureLeft> <PictureTop>10</PictureTop>"},
    PanelCase{"MissingTagsCountAsTenAndStayMissing", "<PictureWidth>5</PictureWidth>", 200, 120,
              "<PictureWidth>5</PictureWidth>"},
    PanelCase{"MissingTagsInAPanelSmallerThanTen", "<PictureWidth>5</PictureWidth>", 9, 9,
              "<PictureLeft>10</PictureLeft> <PictureTop>10</PictureTop> <PictureWidth>5</PictureWidth>"}
));

TEST(KeepWithinPanel, FeedbackBoxesAreNeverMovedIntoAPanel) {
    const std::string box = "<FeedbackLeft>500</FeedbackLeft><FeedbackTop>500</FeedbackTop>";
    // Feedback kinds have no position tags and may not lie in a feedback box, so the block comes
    // back as given however far out it sits.
    EXPECT_EQ(keepWithinPanel(box, pastedFeedback, 10, 10), box);
}

// The kinds as question files store them: a paste that read other tags
// would stack every copy on its original.
struct KindCase {
    const char* element;
    const char* idWord;
    const char* left;
    const char* top;
    // The most blocks of this kind one paste takes.
    int limit;
    // Whether a copy of this kind may be pasted into a feedback box.
    bool intoFeedback;
};

TEST(ClipboardKinds, OrderTagsAndLimitsOfEveryKind) {
    const KindCase expected[] = {
        {"mvButton", "Button", "buttonLeft", "buttonTop", 60, false},
        {"mvPicture", "Picture", "PictureLeft", "PictureTop", 60, true},
        {"mvShape", "Shape", "ShapeLeft", "ShapeTop", 60, true},
        {"mvVideo", "Video", "VideoLeft", "VideoTop", 5, true},
        {"mvText", "Text", "textLeft", "textTop", 60, true},
        {"mvField", "Field", "FieldLeft", "FieldTop", 60, false},
        {"mvDrag", "Drag", "DragLeft", "DragTop", 60, false},
        {"mvFeedback", "Feedback", "", "", 20, false},
    };
    // pasteOrder must list exactly these eight kinds, in this order.
    ASSERT_EQ(pasteOrder.size(), std::size(expected));
    for (size_t i = 0; i < pasteOrder.size(); ++i) {
        const ClipboardKind& kind = *pasteOrder[i];
        const KindCase& c = expected[i];
        SCOPED_TRACE(c.element);
        EXPECT_EQ(kind.element, c.element);
        EXPECT_EQ(kind.idWord, c.idWord);
        EXPECT_EQ(kind.leftTag, c.left);
        EXPECT_EQ(kind.topTag, c.top);
        EXPECT_EQ(kind.blockLimit, c.limit);
        EXPECT_EQ(kind.mayLieInFeedback, c.intoFeedback);
    }
    // Copying walks its own order, with fields and text first, which differs from the paste order.
    std::string copied;
    for (const ClipboardKind* kind : copyOrder) copied += std::string(kind->element) + " ";
    EXPECT_EQ(copied, "mvField mvText mvButton mvPicture mvShape mvVideo mvDrag mvFeedback ");
}

}  // namespace
