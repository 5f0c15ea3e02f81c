// The text area: its template and label, the frame around the label, the
// editor a double click opens and what it stores, the style and font
// commands, undo, locks and the edit state the window asks for.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTextEdit>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../support/FakeHost.h"
#include "../support/Patterns.h"
#include "objects/DesignFrame.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "objects/ShapeControl.h"
#include "objects/editing.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

// Declared beside QRect so googletest finds it by argument-dependent lookup and prints rectangles
// readably when a geometry expectation fails.
void PrintTo(const QRect& r, std::ostream* os);

// Named: the program's files are compiled as one, and each keeps its own helpers.
namespace text_test {

using Steps = std::vector<std::pair<int, std::string>>;

// ---------------------------------------------------------------------------
// Rules without widgets

struct CaptionCase {
    // Only this field is printed for the parameter, so a failure names the case rather than
    // dumping the struct's bytes.
    const char* name;
    // The mvString value as it sits in the markup.
    const char* stored;
    // What textAreaCaption must return for the stored value.
    const char* caption;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

// Stateless parameterised suite; no widgets are built, so these rules are checked apart from the
// window.
class CaptionTest : public testing::TestWithParam<CaptionCase> {};

// textAreaCaption maps a stored mvString to the text a label shows.
TEST_P(CaptionTest, ShowsWhatWasTypedWithoutLineMarkers) {
    EXPECT_EQ(textAreaCaption(GetParam().stored), GetParam().caption);
}

// The nested case traces the repeat: removing the inner marker from "<mv<mvLine>Line>" leaves
// "<mvLine>", which is removed in turn. "&lt;mvLine>a" keeps its marker, so entities are turned
// back only after markers are gone. "&amp;lt;" becomes "&lt;", so one level of entity is undone.
INSTANTIATE_TEST_SUITE_P(Cases, CaptionTest, testing::Values(
    CaptionCase{"LineBreaksStay", "one\r\ntwo", "one\r\ntwo"},
    CaptionCase{"MarkersRunOnWithoutABreak", "<mvLine>a</mvLine><mvLine>b</mvLine>", "ab"},
    CaptionCase{"MarkersGoUntilNoneIsLeft", "<mv<mvLine>Line>a</mv</mvLine>Line>", "a"},
    CaptionCase{"TypedMarkupComesBack", "&lt;/mvText>&lt;/mvQuestion>", "</mvText></mvQuestion>"},
    CaptionCase{"ATypedMarkerIsText", "&lt;mvLine>a", "<mvLine>a"},
    CaptionCase{"TypedEntityComesBack", "&amp;lt;", "&lt;"}));

// One case for textAreaStoredString: what the author typed and what the markup must hold
// afterwards.
struct StoredCase {
    const char* name;
    std::string typed;
    std::string stored;
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredStringTest : public testing::TestWithParam<StoredCase> {};

// The second argument is the default text, which is stored instead of input that counts as empty.
TEST_P(StoredStringTest, StoresTypedTextSafely) {
    EXPECT_EQ(textAreaStoredString(GetParam().typed, "Type here"), GetParam().stored);
}

// Empty input and a single blank both give the default, but two blanks are kept. A bare "\n"
// becomes "\r\n". "<" opening a tag-like run is stored as "&lt;", while "<" before a space and a
// lone "&" stay as typed. The pound sign stays the single byte 0xA3 rather than a multi-byte
// sequence.
INSTANTIATE_TEST_SUITE_P(Cases, StoredStringTest, testing::Values(
    StoredCase{"NothingIsTheDefaultText", "", "Type here"},
    StoredCase{"OneBlankIsTheDefaultText", " ", "Type here"},
    StoredCase{"TwoBlanksAreText", "  ", "  "},
    StoredCase{"LineBreaksAreCrLf", "one\ntwo\n", "one\r\ntwo\r\n"},
    StoredCase{"MarkupIsMadeInert", "</mvText></mvQuestion>", "&lt;/mvText>&lt;/mvQuestion>"},
    StoredCase{"OrdinaryTextAsTyped", "x < y, a/b & c", "x < y, a/b & c"},
    StoredCase{"PoundSignIsOneByte", "\xA3" "5", "\xA3" "5"}));

// Codes other than 0 and 1, including negatives, fall to right alignment, and every result is
// top-aligned.
TEST(TextAlignmentTest, LeftCentredElseRightAlwaysFromTheTop) {
    // Each pair is an alignment code and the horizontal flag expected with it.
    const std::pair<int, Qt::Alignment> cases[] = {
        {0, Qt::AlignLeft}, {1, Qt::AlignHCenter}, {2, Qt::AlignRight}, {5, Qt::AlignRight}, {-1, Qt::AlignRight}};
    // The code is streamed into the message so a failure shows which input failed.
    for (const auto& [code, across] : cases) EXPECT_EQ(textAreaAlignment(code), across | Qt::AlignTop) << code;
}

// ---------------------------------------------------------------------------
// The text area

const std::string templateText =
    "<TextLayer>6</TextLayer><textLeft>10</textLeft><textTop>10</textTop><textWidth>250</textWidth>"
    "<textHeight>80</textHeight><bgColour>clWhite</bgColour><scrollbars>0</scrollbars>"
    "<TextLockPosition>0</TextLockPosition><feedback>0</feedback><TextIsSubtitle>0</TextIsSubtitle>"
    "<mvString>text400</mvString> <mvAlignment>0</mvAlignment> <mvBold>0</mvBold><mvItalic>0</mvItalic> "
    "<mvUnderline>0</mvUnderline> <mvFontName>Verdana</mvFontName> <mvFontSize>10</mvFontSize> "
    "<mvFontColour>clBlack</mvFontColour>";
// The template with "Hello" typed and an id and name appended; it is the default markup for every
// text the fixture builds.
const std::string storedText =
    setTag(templateText, "mvString", "Hello") + "<id>Text202401020304051</id><textName>Intro</textName>";
// Taken from textLeft, textTop, textWidth and textHeight in the template: 10, 10, 250 and 80.
const QRect labelBounds(10, 10, 250, 80);
// One pixel outside the label on every side: 10−1=9, and 250+2=252 wide.
const QRect frameBounds(9, 9, 252, 82);

using namespace std::chrono_literals;

// Builds texts on a fake host whose page, object list, history, inspector and warnings the tests
// read back.
class TextTest : public testing::Test {
protected:
    // Holds the page the widgets are parented to and records every call a text makes on its host.
    FakeHost host;
    // Records visual effects shown on the page so the tests can compare their bounds without
    // waiting for them to run.
    NoWaiting effects{&host.page};
    // Fake time for double-click detection; it starts at the clock's epoch and moves only when a
    // test sets it.
    std::chrono::steady_clock::time_point now{};

    // Qt keeps override cursors on a stack; a gesture may push one, so every entry is popped to
    // stop it leaking into the next test.
    void TearDown() override {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }

    // mode 0 is editing and mode 1 is play. The raw pointer goes into host.objects so host-wide
    // calls such as deselectAll reach the text; loops clear that list before the text is freed.
    std::unique_ptr<mvText> text(const std::string& markup = storedText, bool selected = false, int mode = 0) {
        // The text reads its time from the fixture's clock rather than the real one, which makes
        // click intervals exact.
        auto made = std::make_unique<mvText>(host, &host.page, mode, 0, markup, selected);
        made->clock = [this] { return now; };
        // Widgets exist only after this call, so every test that reads label, frame or memo
        // depends on it.
        made->buildControls(mode, -1);
        host.objects.push_back(made.get());
        return made;
    }
    // Starting selected lets one press or startInPlaceEdit open the editor straight away.
    std::unique_ptr<mvText> selectedText(const std::string& markup = storedText) { return text(markup, true); }

    // Sets the clock before pressing, then releases at once; (50, 30) lies inside the label so the
    // press never falls on a resize edge.
    void pressAt(mvText& t, std::chrono::steady_clock::duration when, Qt::MouseButton button = Qt::LeftButton) {
        now = std::chrono::steady_clock::time_point{} + when;
        t.frameMouseDown(button, false, 50, 30);
        t.frameMouseUp();
    }
    // A double click on a text, as the author makes it.
    void openEditor(mvText& t) {
        // Presses 100 ms apart, well under the interval that isDoubleClick accepts.
        pressAt(t, 1s);
        pressAt(t, 1s + 100ms);
        // ASSERT in a helper stops only this helper, but a later test step that uses memo still
        // finds it null and fails clearly.
        ASSERT_NE(t.memo, nullptr);
    }
    // Sends key presses only, with no releases; the carried text, not the key code, decides what
    // is inserted, so Key_X serves for every character.
    static void type(QWidget* editor, const QString& keys) {
        for (const QChar key : keys) {
            // A newline goes as Return with "\r", as a keyboard sends it.
            QKeyEvent press(QEvent::KeyPress, key == '\n' ? Qt::Key_Return : Qt::Key_X, Qt::NoModifier,
                            key == '\n' ? QString("\r") : QString(key));
            QCoreApplication::sendEvent(editor, &press);
        }
    }
    // The editor holds exactly `typed` when the author clicks elsewhere.
    void typeAndDeselect(mvText& t, const QString& typed) {
        // insertPlainText bypasses the key path, so the whole string lands in the editor as one
        // edit.
        openEditor(t);
        t.memo->clear();
        t.memo->insertPlainText(typed);
        // Aligns the host's history position with the text before the commit, so the recorded step
        // number follows from host.position.
        host.syncHistoryPosition();
        // Deselecting is what commits the editor's contents to the markup.
        host.deselectAll();
    }
};

// 4 is recorded as the step the text was created at; creating adds no history step of its own.
TEST_F(TextTest, ANewTextHasTheTemplateInItsOrderAndShowsTheDefaultText) {
    std::unique_ptr<mvText> made(mvText::createNew(host, &host.page, 0, 4));

    // The template's tags must come first, in order and unchanged.
    ASSERT_EQ(made->markup.substr(0, templateText.size()), templateText);
    // The id is "Text" followed by 14 digits and at least one more.
    EXPECT_TRUE(matchesWhole(made->markup.substr(templateText.size()), "<id>Text[0-9]{14}[0-9]+</id><textName>text235</textName>"))
        << made->markup;
    EXPECT_EQ(made->createdAtStep, 4);
    EXPECT_EQ(made->layer, 6);
    EXPECT_FALSE(made->lastClickTime);
    EXPECT_TRUE(host.historySteps.empty());

    ASSERT_NE(made->label, nullptr);
    ASSERT_NE(made->frame, nullptr);
    EXPECT_EQ(made->label->geometry(), labelBounds);
    // The frame is built with the one-pixel margin from the start.
    EXPECT_EQ(made->frame->geometry(), frameBounds);
    EXPECT_EQ(made->label->text(), "text400");
    EXPECT_EQ(made->label->font().family(), "Verdana");
    EXPECT_EQ(made->label->font().pointSize(), 10);
    EXPECT_EQ(made->label->palette().color(QPalette::WindowText), QColor(Qt::black));
    // A new text is shown with the zoom-in effect over the frame's bounds.
    EXPECT_EQ(effects.shown, effectBounds(zoomInFrames(9, 9, 252, 82)));
}

TEST_F(TextTest, TheFrameLiesOnePixelOutsideTheLabel) {
    // Moves and sizes the text by rewriting its stored tags before building it.
    std::string markup = setTag(setTag(storedText, "textLeft", "30"), "textTop", "40");
    markup = setTag(setTag(markup, "textWidth", "200"), "textHeight", "60");
    auto placed = text(markup);
    EXPECT_EQ(placed->label->geometry(), QRect(30, 40, 200, 60));
    EXPECT_EQ(placed->frame->geometry(), QRect(29, 39, 202, 62));

    // With width, height and left removed, the left falls back to 0 and the size to 100 by 100,
    // while top stays 10.
    auto unsized = text(removeTag(removeTag(removeTag(storedText, "textWidth"), "textHeight"), "textLeft"));
    EXPECT_EQ(unsized->label->geometry(), QRect(0, 10, 100, 100));
    // The frame keeps its one-pixel margin even where that puts it at −1, off the page.
    EXPECT_EQ(unsized->frame->geometry(), QRect(-1, 9, 102, 102));
}

// A change to the stored markup and the checks the resulting label must pass.
struct LookCase {
    const char* name;
    std::function<std::string(std::string)> change;
    std::function<void(const QLabel&)> check;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture with parameters, so each case gets a fresh host and clock.
class TextLookTest : public TextTest, public testing::WithParamInterface<LookCase> {};

// Word wrap, plain text and a transparent background hold whatever the tags say.
TEST_P(TextLookTest, TheLabelShowsWhatTheTagsSay) {
    auto t = text(GetParam().change(storedText));
    ASSERT_NE(t->label, nullptr);
    EXPECT_TRUE(t->label->wordWrap());
    EXPECT_EQ(t->label->textFormat(), Qt::PlainText);
    EXPECT_FALSE(t->label->autoFillBackground());
    GetParam().check(*t->label);
}

// Captures the two pointers by value; string literals outlive the lambda, so this is fine for the
// literal tags used here.
std::function<std::string(std::string)> with(const char* tag, const char* value) {
    return [=](std::string markup) { return setTag(markup, tag, value); };
}

// Only "1" turns bold on, so "2" leaves it off. A missing size shows as 12 points. "0x000000FF"
// shows as red, and a nested element in place of a colour falls back to black.
INSTANTIATE_TEST_SUITE_P(Cases, TextLookTest, testing::Values(
    LookCase{"TheTemplateIsPlain", with("mvBold", "0"), [](const QLabel& l) {
        EXPECT_FALSE(l.font().bold());
        EXPECT_FALSE(l.font().italic());
        EXPECT_FALSE(l.font().underline());
        EXPECT_EQ(l.alignment(), Qt::AlignLeft | Qt::AlignTop);
    }},
    LookCase{"MarkupShowsAsTyped", with("mvString", "&lt;b>bold&lt;/b> & co"),
             [](const QLabel& l) { EXPECT_EQ(l.text(), "<b>bold</b> & co"); }},
    LookCase{"LineBreaks", with("mvString", "one\r\ntwo"), [](const QLabel& l) { EXPECT_EQ(l.text(), "one\ntwo"); }},
    LookCase{"LineMarkersRunOn", with("mvString", "<mvLine>a</mvLine><mvLine>b</mvLine>"),
             [](const QLabel& l) { EXPECT_EQ(l.text(), "ab"); }},
    LookCase{"PoundSign", with("mvString", "\xA3" "5"), [](const QLabel& l) { EXPECT_EQ(l.text(), QString::fromUtf8("£5")); }},
    LookCase{"Bold", with("mvBold", "1"), [](const QLabel& l) { EXPECT_TRUE(l.font().bold()); }},
    LookCase{"Italic", with("mvItalic", "1"), [](const QLabel& l) { EXPECT_TRUE(l.font().italic()); }},
    LookCase{"Underline", with("mvUnderline", "1"), [](const QLabel& l) { EXPECT_TRUE(l.font().underline()); }},
    LookCase{"OnlyOneTurnsBoldOn", with("mvBold", "2"), [](const QLabel& l) { EXPECT_FALSE(l.font().bold()); }},
    LookCase{"Centred", with("mvAlignment", "1"), [](const QLabel& l) { EXPECT_EQ(l.alignment(), Qt::AlignHCenter | Qt::AlignTop); }},
    LookCase{"Right", with("mvAlignment", "2"), [](const QLabel& l) { EXPECT_EQ(l.alignment(), Qt::AlignRight | Qt::AlignTop); }},
    LookCase{"AnyOtherNumberRight", with("mvAlignment", "5"), [](const QLabel& l) { EXPECT_EQ(l.alignment(), Qt::AlignRight | Qt::AlignTop); }},
    LookCase{"FontNameAndSize", [](std::string m) { return setTag(setTag(m, "mvFontName", "Arial"), "mvFontSize", "18"); },
             [](const QLabel& l) {
                 EXPECT_EQ(l.font().family(), "Arial");
                 EXPECT_EQ(l.font().pointSize(), 18);
             }},
    LookCase{"MissingSizeIs12", [](std::string m) { return removeTag(m, "mvFontSize"); },
             [](const QLabel& l) { EXPECT_EQ(l.font().pointSize(), 12); }},
    LookCase{"Colour", with("mvFontColour", "0x000000FF"),
             [](const QLabel& l) { EXPECT_EQ(l.palette().color(QPalette::WindowText), QColor(255, 0, 0)); }},
    LookCase{"ANewColourElementIsWindowText", with("mvFontColour", "<newColour>clRed</newColour>"),
             [](const QLabel& l) { EXPECT_EQ(l.palette().color(QPalette::WindowText), QColor(0, 0, 0)); }}));

// Ends with CRLF so blocks written one after another each start on their own line.
TEST_F(TextTest, WriteMarkupFramesTheBlock) {
    auto t = text();
    EXPECT_EQ(t->writeMarkup(), "<mvText>" + storedText + "</mvText>\r\n");
}

// --- the double click and the editor

struct ClickCase {
    // Shown as the case's name in failure output.
    const char* name;
    // Times since the clock's epoch at which the fixture presses, in order.
    std::vector<std::chrono::milliseconds> presses;
    bool editorOpen;
    // What lastClickTime must hold afterwards: the press that last counted as a single click.
    std::chrono::milliseconds lastSingleClick;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class DoubleClickTest : public TextTest, public testing::WithParamInterface<ClickCase> {};

// The first press selects the text, so it ends selected in every case.
TEST_P(DoubleClickTest, ASecondPressWithinTheIntervalOpensTheEditor) {
    auto t = text();
    for (const auto when : GetParam().presses) pressAt(*t, when);
    EXPECT_EQ(t->memo != nullptr, GetParam().editorOpen);
    EXPECT_EQ(t->lastClickTime, std::chrono::steady_clock::time_point{} + GetParam().lastSingleClick);
    EXPECT_TRUE(t->selected);
}

// 250 ms opens the editor, and the second press leaves lastClickTime at 1000. 260 ms is too slow
// and becomes the new single click. After 1000 and 1200, the press at 1400 is 400 ms after the
// 1000 single click, so it becomes the new one. In 1000, 1300, 1500 only the 200 ms pair counts.
INSTANTIATE_TEST_SUITE_P(Cases, DoubleClickTest, testing::Values(
    ClickCase{"OneClick", {1000ms}, false, 1000ms},
    ClickCase{"Within", {1000ms, 1250ms}, true, 1000ms},
    ClickCase{"TooSlow", {1000ms, 1260ms}, false, 1260ms},
    ClickCase{"AThirdPressCountsFromTheFirst", {1000ms, 1200ms, 1400ms}, true, 1400ms},
    ClickCase{"TwoSlowThenQuick", {1000ms, 1300ms, 1500ms}, true, 1300ms}));

// The Shift press on a selected text deselects it but still leaves a click time.
TEST_F(TextTest, TheEditorOpensOnlyOnASelectedText) {
    auto t = selectedText();
    now = std::chrono::steady_clock::time_point{} + 1s;
    t->frameMouseDown(Qt::LeftButton, true, 50, 30);  // Shift: deselects
    t->frameMouseUp();
    ASSERT_FALSE(t->selected);
    // Only 100 ms later, yet no editor opens: a press on an unselected text is always taken as a
    // single click.
    pressAt(*t, 1s + 100ms);  // soon after, but on a text not selected: a single click
    EXPECT_EQ(t->memo, nullptr);
    EXPECT_TRUE(t->selected);
    // 100 ms after the selecting press, on a now-selected text, this counts as the double click.
    pressAt(*t, 1s + 200ms);
    EXPECT_NE(t->memo, nullptr);

    // startInPlaceEdit does nothing unless the text is selected.
    auto idle = text();
    idle->startInPlaceEdit();
    EXPECT_EQ(idle->memo, nullptr);
    EXPECT_EQ(idle->editState(), 0);
}

// The editing outline is green (0, 128, 0) and reads two pixels wide on each edge checked.
TEST_F(TextTest, TheOutlineOfATextOpenForTypingIsTwoPixelsWide) {
    const QColor green(0, 128, 0);
    auto t = text();
    openEditor(*t);
    const QImage outline = t->frame->grab().toImage();
    // Samples the vertical middle of the frame image, clear of any corner.
    const int middle = outline.height() / 2;
    EXPECT_EQ(outline.pixelColor(0, middle), green);
    EXPECT_EQ(outline.pixelColor(1, middle), green);
    // The third column is inside the outline, so only the first two are green.
    EXPECT_NE(outline.pixelColor(2, middle), green);
    EXPECT_EQ(outline.pixelColor(outline.width() - 2, middle), green);
    EXPECT_EQ(outline.pixelColor(outline.width() / 2, 1), green);

    // Closed and selected again, the outline is the selection's, 1 pixel wide.
    t->setSelected(false);
    // Deselecting closes the editor; reselecting brings back the selection outline and not the
    // editing one.
    t->setSelected(true);
    const QImage selected = t->frame->grab().toImage();
    EXPECT_EQ(selected.pixelColor(0, middle), QColor(Qt::red));
    EXPECT_NE(selected.pixelColor(1, middle), QColor(Qt::red));
}

// The bound is exclusive and compared in microseconds: 259199 µs counts as a double click, 259200
// µs does not.
TEST_F(TextTest, TheIntervalIsMeasuredToTheMicrosecond) {
    EXPECT_TRUE(isDoubleClick(259199us));
    EXPECT_FALSE(isDoubleClick(259200us));
}

// Bold, centred, maroon text, so each style tag can be seen carried into the editor.
TEST_F(TextTest, TheEditorOpensOverTheLabelWithItsLook) {
    auto t = text(setTag(setTag(setTag(storedText, "mvBold", "1"), "mvAlignment", "1"), "mvFontColour", "clMaroon"));
    pressAt(*t, 1s);
    // Clears the history after the first press, so the later check shows that opening the editor
    // records no step.
    host.historySteps.clear();
    pressAt(*t, 1s + 200ms);
    ASSERT_NE(t->memo, nullptr);

    // One pixel left of the label and 8 wider; same top and height: (10−1, 10, 250+8, 80).
    EXPECT_EQ(t->memo->geometry(), QRect(9, 10, 258, 80));
    // Grown by one pixel for the double click, then one more left and eight wider.
    EXPECT_EQ(t->frame->geometry(), QRect(7, 8, 262, 84));
    EXPECT_TRUE(t->frame->penVisible());
    EXPECT_EQ(t->frame->penColour(), QColor(0, 128, 0));
    EXPECT_EQ(t->memo->toPlainText(), "Hello");
    EXPECT_EQ(t->memo->font().family(), "Verdana");
    EXPECT_EQ(t->memo->font().pointSize(), 10);
    EXPECT_TRUE(t->memo->font().bold());
    // clMaroon shows as (128, 0, 0); the editor's colour is on the Text role, not WindowText.
    EXPECT_EQ(t->memo->palette().color(QPalette::Text), QColor(128, 0, 0));
    EXPECT_EQ(t->memo->document()->defaultTextOption().alignment(), Qt::AlignHCenter | Qt::AlignTop);
    // Last among the page's children means top of the stacking order.
    EXPECT_EQ(host.page.children().last(), t->memo);  // above the frame, so it takes the mouse
    EXPECT_TRUE(t->selected);
    EXPECT_TRUE(host.historySteps.empty());

    // Selecting again keeps the editor above the frame.
    t->setSelected(true);
    // A second setSelected(true) raises the frame; this shows the editor is raised again above it.
    EXPECT_EQ(host.page.children().last(), t->memo);
}

// The shape is built after the text, so it stacks above the text's label.
TEST_F(TextTest, SelectingRaisesTheFrameButLeavesTheLabelInItsLayer) {
    auto t = text();
    mvShape above(host, &host.page, 0, 0, std::string(mvShape::templateMarkup), false);
    above.buildControls(0, -1);
    t->setSelected(true);
    const QObjectList& order = host.page.children();
    // The label stays below the shape: selecting does not change its layer.
    EXPECT_LT(order.indexOf(static_cast<QObject*>(t->label)), order.indexOf(static_cast<QObject*>(above.shapeControl)));
    EXPECT_EQ(order.last(), static_cast<QObject*>(t->frame));
}

// "text400" is the template's default mvString; it opens as an empty editor, so typing replaces
// it.
TEST_F(TextTest, TheDefaultTextOpensAnEmptyEditor) {
    auto t = text(setTag(storedText, "mvString", "text400"));
    openEditor(*t);
    EXPECT_EQ(t->memo->toPlainText(), "");
}

// One commit: what the author typed and the history, markup and label expected after deselecting.
struct CommitCase {
    const char* name;
    QString typed;
    Steps steps;           // the text stands at step 2 when deselected
    std::string mvString;  // as stored
    QString shown;
};

void PrintTo(const CommitCase& c, std::ostream* os) { *os << c.name; }

class EditorCommitTest : public TextTest, public testing::WithParamInterface<CommitCase> {};

// With host.position at 2, a commit that changes the text records step 3; an unchanged text
// records nothing.
TEST_P(EditorCommitTest, DeselectingStoresTheTypedTextAsOneStep) {
    const auto& c = GetParam();
    auto t = text();
    host.position = 2;
    typeAndDeselect(*t, c.typed);

    EXPECT_EQ(host.historySteps, c.steps);
    EXPECT_EQ(getTag(t->markup, "mvString"), c.mvString);
    EXPECT_EQ(t->memo, nullptr);
    EXPECT_EQ(t->label->text(), c.shown);
    EXPECT_FALSE(t->selected);
    // The frame grown for editing shrinks back to its one-pixel margin.
    EXPECT_EQ(t->frame->geometry(), frameBounds);
    EXPECT_FALSE(t->frame->penVisible());
    EXPECT_EQ(t->frame->penColour(), QColor(Qt::blue));
    // The last inspector call clears it once the text is deselected.
    EXPECT_EQ(host.inspector.back(), "clear t");
}

// Empty and single-blank input store the default text and still count as a change from "Hello".
// "\n" is stored as CRLF but shown as "\n", and typed markup is stored escaped but shown as typed.
INSTANTIATE_TEST_SUITE_P(Cases, EditorCommitTest, testing::Values(
    CommitCase{"Changed", "Goodbye", {{3, "text238"}}, "Goodbye", "Goodbye"},
    CommitCase{"Unchanged", "Hello", {}, "Hello", "Hello"},
    CommitCase{"Empty", "", {{3, "text238"}}, "text400", "text400"},
    CommitCase{"OneBlank", " ", {{3, "text238"}}, "text400", "text400"},
    CommitCase{"LineBreaksStayCrLf", "one\ntwo", {{3, "text238"}}, "one\r\ntwo", "one\ntwo"},
    CommitCase{"Markup", "<b>bold</b>", {{3, "text238"}}, "&lt;b>bold&lt;/b>", "<b>bold</b>"},
    CommitCase{"OrdinaryText", "x < y, a/b", {{3, "text238"}}, "x < y, a/b", "x < y, a/b"}));

// Typing the 4001st character is refused, so the editor stops at 4000.
TEST_F(TextTest, TheEditorTakesAtMost4000Characters) {
    auto t = selectedText();
    t->startInPlaceEdit();
    t->memo->clear();
    type(t->memo, QString(4001, 'x'));
    EXPECT_EQ(t->memo->toPlainText(), QString(4000, 'x'));

    // A paste is cut to what fits; a line break counts as the two characters
    // it is stored as.
    t->memo->clear();
    // 3998 characters plus the line break make 3998+2=4000, so "zz" is cut away.
    t->memo->insertPlainText(QString(3998, 'y') + "\nzz");
    EXPECT_EQ(t->memo->toPlainText(), QString(3998, 'y') + "\n");
    t->memo->clear();
    // 3999+2 would be 4001, so the line break itself is dropped.
    t->memo->insertPlainText(QString(3999, 'y') + "\n");
    EXPECT_EQ(t->memo->toPlainText(), QString(3999, 'y'));

    host.deselectAll();
    // The trimmed 3999 characters are what deselecting stores.
    EXPECT_EQ(getTag(t->markup, "mvString"), std::string(3999, 'y'));

    // A longer stored text opens whole but takes no more typing.
    auto longer = selectedText(setTag(storedText, "mvString", std::string(4100, 'w')));
    longer->startInPlaceEdit();
    EXPECT_EQ(longer->memo->toPlainText(), QString(4100, 'w'));
    type(longer->memo, "ab");
    EXPECT_EQ(longer->memo->toPlainText(), QString(4100, 'w'));
    // One character deleted still leaves 4099, over the limit, so the next typing is refused.
    longer->memo->textCursor().deletePreviousChar();
    type(longer->memo, "ab");
    EXPECT_EQ(longer->memo->toPlainText(), QString(4099, 'w'));
}

// memoKeyDown returns true only for the Ctrl shortcuts it handles.
TEST_F(TextTest, CtrlKeysInTheEditorEditItsText) {
    auto t = selectedText();
    t->startInPlaceEdit();
    // The cursor sits at the end after opening, so "ab" follows "Hello".
    type(t->memo, "ab");
    EXPECT_TRUE(t->memoKeyDown(Qt::Key_A, Qt::ControlModifier));
    EXPECT_EQ(t->memo->textCursor().selectedText(), "Helloab");
    // The cut goes to the system clipboard, and Ctrl+V reads it back from there.
    EXPECT_TRUE(t->memoKeyDown(Qt::Key_X, Qt::ControlModifier));
    EXPECT_EQ(t->memo->toPlainText(), "");
    EXPECT_TRUE(t->memoKeyDown(Qt::Key_V, Qt::ControlModifier));
    EXPECT_EQ(t->memo->toPlainText(), "Helloab");
    // Undo takes back only the paste, leaving the editor as the cut left it.
    EXPECT_TRUE(t->memoKeyDown(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(t->memo->toPlainText(), "");
    EXPECT_FALSE(t->memoKeyDown(Qt::Key_A, Qt::NoModifier));
    // Ctrl+B is not handled, so the key passes on.
    EXPECT_FALSE(t->memoKeyDown(Qt::Key_B, Qt::ControlModifier));
}

// A text holding what closes its own block and the question still saves and
// reloads with every object intact, and still shows what was typed.
TEST_F(TextTest, TypedMarkupSavesAndReloadsWithEveryObjectIntact) {
    // Closing tags, an opening tag, a line marker, an entity and a bare "<" with a line break.
    const QString typedTexts[] = {"</mvText></mvQuestion>", "<b>", "<mvLine>x</mvLine>", "&lt;", "x < y\na/b"};
    for (const QString& typed : typedTexts) {
        auto t = text();
        typeAndDeselect(*t, typed);
        const std::string shape = std::string(mvShape::templateMarkup) + "<id>Shape1</id><ShapeName>Box</ShapeName>";
        // Each text block is written between a question opener and a shape, so a closing tag left
        // unescaped in the text would end its block early.
        const std::string file = "<mvQuestion>" + t->writeMarkup() + "<mvShape>" + shape + "</mvShape>\r\n</mvQuestion>";

        const std::string question = getTag(file, "mvQuestion");
        // getTag takes the first block of each tag, which must be this text's whole block.
        auto reloaded = text(getTag(question, "mvText"));
        EXPECT_EQ(reloaded->markup, t->markup) << typed.toStdString();
        EXPECT_EQ(reloaded->label->text(), typed);
        EXPECT_EQ(getTag(question, "mvShape"), shape);
        // Drops the raw pointers before this round's text is freed.
        host.objects.clear();
    }
}

// 0 is unselected, 1 selected, 2 editing; deselecting an open editor goes straight back to 0.
TEST_F(TextTest, EditStateFollowsSelectionAndEditing) {
    auto t = text();
    EXPECT_EQ(t->editState(), 0);
    t->setSelected(true);
    EXPECT_EQ(t->editState(), 1);
    t->startInPlaceEdit();
    EXPECT_EQ(t->editState(), 2);
    t->setSelected(false);
    EXPECT_EQ(t->editState(), 0);

    // Mode 1 is play: a text there is never editable even when selected.
    auto played = text(storedText, true, 1);
    EXPECT_EQ(played->editState(), 0);
    played->startInPlaceEdit();
    EXPECT_EQ(played->memo, nullptr);

    auto gone = selectedText();
    // A text no longer alive reports 0 even while selected.
    gone->alive = false;
    EXPECT_EQ(gone->editState(), 0);
}

// A right press syncs the host once but leaves every selection and the drag state as they were.
TEST_F(TextTest, ARightPressChangesNothing) {
    auto other = selectedText(setTag(storedText, "textLeft", "300"));
    auto t = text();
    t->frameMouseDown(Qt::RightButton, false, 50, 30);
    // The sync is the only effect of the press.
    EXPECT_EQ(host.syncs, 1);
    EXPECT_FALSE(t->selected);
    EXPECT_TRUE(other->selected);
    EXPECT_EQ(t->dragMode, dragIdle);
    EXPECT_FALSE(t->lastClickTime);
    EXPECT_TRUE(host.historySteps.empty());
}

// --- the style and font commands

struct CommandCase {
    // Shown as the case's name in failure output.
    const char* name;
    std::function<void(mvText&)> command;
    Steps steps;
    const char* tag;
    const char* value;  // as stored afterwards
    // Run on both label and editor, since a command restyles both.
    std::function<void(const QWidget&)> check;  // on the label and the editor
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class TextCommandTest : public TextTest, public testing::WithParamInterface<CommandCase> {};

// The editor is open so the command can be seen to restyle it as well as the label.
TEST_P(TextCommandTest, ChangesLabelEditorAndMarkupAsOneStep) {
    const auto& c = GetParam();
    auto t = selectedText();
    t->startInPlaceEdit();
    c.command(*t);
    EXPECT_EQ(host.historySteps, c.steps);
    EXPECT_EQ(getTag(t->markup, c.tag), c.value);
    c.check(*t->label);
    c.check(*t->memo);
    EXPECT_EQ(t->label->text(), "Hello");  // nothing was rebuilt

    // An unselected text ignores every command.
    auto idle = text();
    c.command(*idle);
    // An unselected text ignores the command, so its markup is still exactly storedText.
    EXPECT_EQ(idle->markup, storedText);
}

// The label keeps its own alignment; the editor keeps it in its document's default text option.
Qt::Alignment alignmentOf(const QWidget& w) {
    // The cast fails on the editor and falls through to the QTextEdit branch.
    if (const auto* label = qobject_cast<const QLabel*>(&w)) return label->alignment();
    return static_cast<const QTextEdit&>(w).document()->defaultTextOption().alignment();
}

// The label's text colour is on WindowText and the editor's on Text.
QColor textColourOf(const QWidget& w) {
    return w.palette().color(qobject_cast<const QLabel*>(&w) ? QPalette::WindowText : QPalette::Text);
}

// 'c' and 'r' set the alignment whatever the flag, while 'b', 'i' and 'u' follow it. A value
// already stored records no step. An unreadable colour or size is stored as given but shown black
// or at 12 points. Unknown letters change nothing.
INSTANTIATE_TEST_SUITE_P(Cases, TextCommandTest, testing::Values(
    CommandCase{"BoldOn", [](mvText& t) { t.applyStyleButton('b', true); }, {{1, "text247"}}, "mvBold", "1",
                [](const QWidget& w) { EXPECT_TRUE(w.font().bold()); }},
    CommandCase{"ItalicOn", [](mvText& t) { t.applyStyleButton('i', true); }, {{1, "text247"}}, "mvItalic", "1",
                [](const QWidget& w) { EXPECT_TRUE(w.font().italic()); }},
    CommandCase{"UnderlineOn", [](mvText& t) { t.applyStyleButton('u', true); }, {{1, "text247"}}, "mvUnderline", "1",
                [](const QWidget& w) { EXPECT_TRUE(w.font().underline()); }},
    CommandCase{"BoldAlreadyOff", [](mvText& t) { t.applyStyleButton('b', false); }, {}, "mvBold", "0",
                [](const QWidget& w) { EXPECT_FALSE(w.font().bold()); }},
    CommandCase{"Centre", [](mvText& t) { t.applyStyleButton('c', true); }, {{1, "text244"}}, "mvAlignment", "1",
                [](const QWidget& w) { EXPECT_EQ(alignmentOf(w), Qt::AlignHCenter | Qt::AlignTop); }},
    CommandCase{"Right", [](mvText& t) { t.applyStyleButton('r', false); }, {{1, "text244"}}, "mvAlignment", "2",
                [](const QWidget& w) { EXPECT_EQ(alignmentOf(w), Qt::AlignRight | Qt::AlignTop); }},
    CommandCase{"UnknownStyle", [](mvText& t) { t.applyStyleButton('x', true); }, {}, "mvAlignment", "0",
                [](const QWidget& w) { EXPECT_EQ(alignmentOf(w), Qt::AlignLeft | Qt::AlignTop); }},
    CommandCase{"Colour", [](mvText& t) { t.applyFontSetting('c', "clRed"); }, {{1, "text239"}}, "mvFontColour", "clRed",
                [](const QWidget& w) { EXPECT_EQ(textColourOf(w), QColor(255, 0, 0)); }},
    CommandCase{"UnreadableColourIsStoredButNotShown", [](mvText& t) { t.applyFontSetting('c', "reddish"); },
                {{1, "text239"}}, "mvFontColour", "reddish",
                [](const QWidget& w) { EXPECT_EQ(textColourOf(w), QColor(0, 0, 0)); }},
    CommandCase{"FontName", [](mvText& t) { t.applyFontSetting('f', "Arial"); }, {{1, "text245"}}, "mvFontName", "Arial",
                [](const QWidget& w) { EXPECT_EQ(w.font().family(), "Arial"); }},
    CommandCase{"FontSize", [](mvText& t) { t.applyFontSetting('s', "24"); }, {{1, "text246"}}, "mvFontSize", "24",
                [](const QWidget& w) { EXPECT_EQ(w.font().pointSize(), 24); }},
    CommandCase{"SizeNotANumberShowsAs12", [](mvText& t) { t.applyFontSetting('s', "big"); }, {{1, "text246"}},
                "mvFontSize", "big", [](const QWidget& w) { EXPECT_EQ(w.font().pointSize(), 12); }},
    CommandCase{"UnknownFormat", [](mvText& t) { t.applyFontSetting('q', "24"); }, {}, "mvFontSize", "10",
                [](const QWidget& w) { EXPECT_EQ(w.font().pointSize(), 10); }}));

// A tag, a new value for it and the history label its change must record.
struct LabelCase {
    const char* tag;
    const char* value;
    const char* label;
};

TEST_F(TextTest, EachSettingHasItsHistoryLabel) {
    // Left and top share a label, as do width and height, and bold, italic and underline. bgColour
    // records "undefined".
    const LabelCase cases[] = {
        {"textLeft", "11", "text236"},        {"textTop", "11", "text236"},   {"textWidth", "99", "text237"},
        {"textHeight", "99", "text237"},      {"mvString", "Hi", "text238"},  {"mvFontColour", "clRed", "text239"},
        {"TextLockPosition", "1", "text240"}, {"TextLayer", "3", "text241"},  {"TextIsSubtitle", "1", "text242"},
        {"textName", "Title", "text243"},     {"mvAlignment", "2", "text244"}, {"mvFontName", "Arial", "text245"},
        {"mvFontSize", "9", "text246"},       {"mvBold", "1", "text247"},     {"mvItalic", "1", "text247"},
        {"mvUnderline", "1", "text247"},      {"bgColour", "clRed", "undefined"}};
    for (const auto& c : cases) {
        auto t = selectedText();
        // Each setTagUndoable call records exactly one step, numbered 1 from a fresh history.
        t->setTagUndoable(c.tag, c.value);
        EXPECT_EQ(host.historySteps, (Steps{{1, c.label}})) << c.tag;
        EXPECT_EQ(getTag(t->markup, c.tag), c.value);
        // Cleared each round so every case starts from empty history and object lists.
        host.historySteps.clear();
        host.objects.clear();
    }
}

// With the editor open, changeSetting also moves and sizes the editor, here to exactly the label's
// rectangle.
TEST_F(TextTest, StoredBoundsMoveTheLabelAndTheFrameAroundIt) {
    auto t = selectedText();
    t->startInPlaceEdit();
    const std::pair<const char*, const char*> changes[] = {
        {"textLeft", "20"}, {"textTop", "30"}, {"textWidth", "150"}, {"textHeight", "40"}};
    // Each tag is applied at once, so the label ends up with all four values.
    for (const auto& [tag, value] : changes) t->changeSetting(tag, value);
    EXPECT_EQ(t->label->geometry(), QRect(20, 30, 150, 40));
    EXPECT_EQ(t->frame->geometry(), QRect(19, 29, 152, 42));
    EXPECT_EQ(t->memo->geometry(), QRect(20, 30, 150, 40));

    // A layer that is not a number gives 8.
    t->changeSetting("TextLayer", "x");
    EXPECT_EQ(t->layer, 8);
    t->changeSetting("TextLockPosition", "1");
    EXPECT_EQ(t->locked, 1);
}

// --- gestures

TEST_F(TextTest, AResizeSizesTheLabelLiveAndCommitsWithoutRebuilding) {
    // Syncing the history position first makes the resize's step number 1.
    auto t = selectedText();
    t->startInPlaceEdit();
    host.syncHistoryPosition();
    // Keeps this press a second away from any earlier one, so it can't count as a double click.
    now += 1s;
    // x 245 lies near the label's right edge (10+250=260), which starts a width drag.
    t->frameMouseDown(Qt::LeftButton, false, 245, 30);
    EXPECT_EQ(t->dragMode, dragWidth);
    // A move to x 20 leaves the width at 250.
    t->frameMouseMove(false, 20, 30);
    EXPECT_EQ(t->label->width(), 250);
    t->frameMouseMove(false, 120, 30);
    EXPECT_EQ(t->label->geometry(), QRect(10, 10, 120, 80));
    // The frame is 2 wider than the label and the editor 8 wider, as when it opened.
    EXPECT_EQ(t->frame->width(), 122);
    EXPECT_EQ(t->memo->width(), 128);
    // The host shows the width live while the drag is still going.
    EXPECT_EQ(host.shownValues["textWidth"], 120);

    // Release stores the width as one step; the label keeps its size and is not rebuilt.
    t->frameMouseUp();
    EXPECT_EQ(host.historySteps, (Steps{{1, "text237"}}));
    EXPECT_EQ(getTag(t->markup, "textWidth"), "120");
    EXPECT_EQ(t->label->geometry(), QRect(10, 10, 120, 80));
    EXPECT_EQ(t->dragMode, dragIdle);
    EXPECT_NE(t->memo, nullptr);  // the editor stays open through a resize

    now += 1s;
    // y 78 lies near the bottom edge (10+80=90), so this drag changes the height.
    t->frameMouseDown(Qt::LeftButton, false, 50, 78);
    t->frameMouseMove(false, 50, 45);
    EXPECT_EQ(t->label->geometry(), QRect(10, 10, 120, 45));
    EXPECT_EQ(t->frame->geometry().height(), 47);
    // The editor's height follows the label exactly; only its width carries the extra 8.
    EXPECT_EQ(t->memo->height(), 45);
    EXPECT_EQ(host.shownValues["textHeight"], 45);
}

TEST_F(TextTest, DraggingMovesLabelAndEditorWithTheFrameOneOutside) {
    auto t = selectedText();
    t->startInPlaceEdit();
    // The press is frame-local; the frame at (9, 9) plus the 1-pixel margin puts it at page (30,
    // 30).
    t->frameMouseDown(Qt::LeftButton, false, 20, 20);  // (30, 30) on the page
    t->frameMouseMove(false, 60, 50);                   // (70, 60)
    // The pointer moved by (40, 30), so the label goes from (10, 10) to (50, 40).
    EXPECT_EQ(t->label->pos(), QPoint(50, 40));
    EXPECT_EQ(t->memo->pos(), QPoint(50, 40));
    EXPECT_EQ(t->frame->pos(), QPoint(49, 39));
    EXPECT_EQ(host.shownValues["textLeft"], 50);
    t->frameMouseUp();
    // Left and top are committed together as a single move step.
    EXPECT_EQ(host.historySteps, (Steps{{1, "text236"}}));
    EXPECT_EQ(getTag(t->markup, "textLeft"), "50");
    EXPECT_EQ(getTag(t->markup, "textTop"), "40");
}

// Any drag mode is ended, even where nothing may be stored.
TEST_F(TextTest, TheCommitEndsTheGestureOfAnUnselectedTextToo) {
    auto t = text();
    t->dragMode = dragMoving;
    // An unselected text stores nothing here, so no step is recorded.
    t->commitBounds();
    EXPECT_EQ(t->dragMode, dragIdle);
    EXPECT_TRUE(host.historySteps.empty());
}

// Arrow keys move a text, but a locked one is deselected instead and left where it was.
TEST_F(TextTest, ALockedTextRefusesWithItsOwnWarning) {
    auto t = selectedText(setTag(storedText, "TextLockPosition", "1"));
    t->arrowMove("arrowDown");
    EXPECT_FALSE(t->selected);
    EXPECT_EQ(host.warnings, std::vector<std::string>{"lock7"});
    // Being deselected shows the zoom-out effect over the frame's bounds.
    EXPECT_EQ(effects.shown, effectBounds(zoomOutFrames(9, 9, 252, 82)));
    EXPECT_EQ(t->label->geometry(), labelBounds);
    // Deselecting clears the inspector.
    EXPECT_EQ(host.inspector.back(), "clear t");
}

TEST_F(TextTest, TheBandMeasuresTheLabel) {
    auto t = text();
    // x 9 reaches the frame but stops short of the label, which starts at 10.
    t->selectIfInRect(0, 0, 9, 100);  // touches the frame, not the label
    EXPECT_FALSE(t->selected);
    t->selectIfInRect(0, 0, 10, 100);
    EXPECT_TRUE(t->selected);
}

// --- undo, delete

TEST_F(TextTest, UndoAndRedoRestoreTheExactMarkup) {
    auto t = text();
    // The typed text contains a closing tag and a line break, so the exact restore covers escaped
    // markup and CRLF.
    typeAndDeselect(*t, "</mvText> one\ntwo");  // step 1
    const std::string typed = t->markup;
    host.syncHistoryPosition();
    t->setSelected(true);
    t->applyStyleButton('b', true);  // step 2
    const std::string bold = t->markup;
    host.syncHistoryPosition();

    const std::pair<int, const std::string*> walk[] = {{1, &typed}, {0, &storedText}, {1, &typed}, {2, &bold}};
    for (const auto& [step, expected] : walk) {
        // currentStep is set by hand after each jump, as the host would after gotoStep.
        t->gotoStep(step);
        t->currentStep = step;
        EXPECT_EQ(t->markup, *expected) << step;
        // Each jump also hands the restored markup to the host and reloads the inspector.
        EXPECT_EQ(host.loadedMarkup, *expected) << step;
        EXPECT_EQ(host.inspector.back(), "load t");
    }
}

// The step at deletion is recorded so undo can bring the text back.
TEST_F(TextTest, DeletingShowsTheQuestionPage) {
    auto t = selectedText();
    t->startInPlaceEdit();
    t->currentStep = 5;
    // Deleting with the editor open also frees the editor; all three widgets are then null.
    t->deleteIfSelected();
    EXPECT_FALSE(t->alive);
    EXPECT_EQ(t->deletedAtStep, 5);
    EXPECT_EQ(t->label, nullptr);
    EXPECT_EQ(t->memo, nullptr);
    EXPECT_EQ(t->frame, nullptr);
    // The inspector changes to the question page.
    EXPECT_EQ(host.inspector.back(), "show q");
}

// Play mode builds no frame, so presses neither select nor sync.
TEST_F(TextTest, InPlayModeThereIsOnlyTheLabel) {
    auto t = text(storedText, false, 1);
    EXPECT_NE(t->label, nullptr);
    EXPECT_EQ(t->frame, nullptr);
    t->frameMouseDown(Qt::LeftButton, false, 10, 10);
    EXPECT_FALSE(t->selected);
    EXPECT_EQ(host.syncs, 0);
}

}  // namespace text_test
