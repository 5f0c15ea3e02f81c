// The inspector: what its pages show for stored markup, which keys its boxes
// let through, and that each edit reaches the shown question window as one
// undo step (and that loading a page never does).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../support/RecordingMediaDevice.h"
#include "../support/ScriptedDialogs.h"
#include "../support/TabKeys.h"
#include "../unit/testdir.h"
#include "editor/ChildWin.h"
#include "editor/Main.h"
#include "editor/historyWin.h"
#include "editor/inspect.h"
#include "editor/programIdentity.h"
#include "editor/textLimit.h"
#include "objects/Mvobject.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

using inspector::Kind;
using inspector::KeyFilter;

// ---------------------------------------------------------------------------
// Rules without widgets

TEST(InspectorRules, KeyFilters) {
    // A row holds the filter, the key typed, the box's text before the key, and whether the key is
    // let through.
    struct Case {
        KeyFilter filter;
        char typed;
        const char* text;
        bool accepted;
    };
    // Integer boxes take digits and '-' but no '.'; real boxes take one '.' only, refusing it into
    // "1.5"; free boxes take every key here except '_', the backslash and the double quote, '\xA3'
    // being a byte above 127 passed as a char.
    const Case cases[] = {
        {KeyFilter::integer, 'a', "", false}, {KeyFilter::integer, '.', "1", false},
        {KeyFilter::integer, '-', "1-", true}, {KeyFilter::integer, '7', "", true},
        {KeyFilter::real, '.', "1", true},     {KeyFilter::real, '.', "1.5", false},
        {KeyFilter::real, '-', "-", true},     {KeyFilter::real, 'x', "", false},
        {KeyFilter::free, '_', "", false},     {KeyFilter::free, '\\', "", false},
        {KeyFilter::free, '\xA3', "", true},   {KeyFilter::free, '~', "", true},
        {KeyFilter::free, '"', "", false},
    };
    // The message names the key and the text, so a failing row can be found among the others.
    for (const Case& c : cases)
        EXPECT_EQ(inspector::keyAccepted(c.filter, c.typed, c.text), c.accepted)
            << "'" << c.typed << "' into \"" << c.text << "\"";
}

TEST(InspectorRules, ShownValues) {
    // The placeholder stays visible in a name box but shows as an empty box for answers and memos;
    // an encoded markup value is shown decoded.
    EXPECT_EQ(inspector::shownText(Kind::name, "-empty45646-"), "-empty45646-");
    EXPECT_EQ(inspector::shownText(Kind::answer, "-empty45646-"), "");
    EXPECT_EQ(inspector::shownText(Kind::memo, "-empty45646-"), "");
    EXPECT_EQ(inspector::shownText(Kind::name, encodeMarkupValue("</mvText>")), "</mvText>");
    // "0" and an empty text both mean no file; a path shows only its last part, whichever slash
    // separates it.
    EXPECT_EQ(inspector::fileLabel("0"), "");
    EXPECT_EQ(inspector::fileLabel(""), "");
    EXPECT_EQ(inspector::fileLabel("C:\\pics\\cat.gif"), "cat.gif");
    EXPECT_EQ(inspector::fileLabel("/home/a/dog.jpg"), "dog.jpg");
    // A "0" or an empty colour takes the given default; any other text is kept as stored.
    EXPECT_EQ(inspector::colourOrDefault("0", "clWhite"), "clWhite");
    EXPECT_EQ(inspector::colourOrDefault("", "clRed"), "clRed");
    EXPECT_EQ(inspector::colourOrDefault("$00FF0000", "clRed"), "$00FF0000");
    // A box left holding only blanks stores the placeholder; other text is stored trimmed.
    EXPECT_EQ(inspector::emptyExitValue("   "), "-empty45646-");
    EXPECT_EQ(inspector::emptyExitValue("  Tom "), "Tom");
    // "0" and "1" pick those buttons; an empty or unknown value such as "7" picks button 2.
    EXPECT_EQ(inspector::alignmentButton(""), 2);
    EXPECT_EQ(inspector::alignmentButton("0"), 0);
    EXPECT_EQ(inspector::alignmentButton("1"), 1);
    EXPECT_EQ(inspector::alignmentButton("7"), 2);
}

TEST(InspectorRules, TargetRowsHoldTargetSlotsNeverAHeader) {
    // Rows are indexed by each entry's leading number, so "3,Lid" fills rows[3]; marks lose
    // trailing zeros, "1.00" giving "1" and "0.50" giving "0.5"; the leading blank before the
    // first entry does not stop slot 0 from filling.
    const auto rows = inspector::targetRows(" 0,Box,1.00,1,2,3,4;100,Far,1,0,0,1,1;3,Lid,0.50,0,0,1,1;7,tail");
    EXPECT_EQ(rows[0].name, "Box");
    EXPECT_EQ(rows[0].mark, "1");
    EXPECT_EQ(rows[3].name, "Lid");
    EXPECT_EQ(rows[3].mark, "0.5");
    EXPECT_EQ(rows[7].name, "") << "a text after the last ';' is ignored";
    // A text with no ';' at all fills no row.
    for (const auto& row : inspector::targetRows("0,Box,1.00")) EXPECT_EQ(row.name, "");
}

TEST(InspectorRules, TypingStopsAtTheLimit) {
    struct Case {
        // length is the box's length with the insertion counted, inserted the characters being
        // added, kept how many of them stay under the limit.
        int length, inserted, kept;
    };
    // Traced: 500 with 120 inserted means 380 were already there, so 20 fit; 400 with 1 leaves
    // exactly room for it; 401 or 450 means the box was already full, so nothing is kept.
    for (const Case& c : {Case{400, 1, 1}, Case{401, 1, 0}, Case{500, 120, 20}, Case{450, 3, 0}, Case{10, 0, 0}})
        EXPECT_EQ(inspector::keptInsertion(c.length, c.inserted, 400), c.kept) << c.length << " " << c.inserted;
}

// ---------------------------------------------------------------------------
// The window in the editor

class InspectorTest : public testing::Test {
protected:
    // The settings folder is set before the form is built so the form reads and writes there;
    // highlightWait is replaced by a function that returns at once.
    void SetUp() override {
        qputenv("MV_SETTINGS_DIR", QByteArray::fromStdString(settingsDir.path.string()));
        mvObject::highlightWait = [](int) {};
        form = std::make_unique<TMainForm>(nullptr, &device);
        form->resize(1000, 800);
        form->show();
        // Every test starts with this empty question window open and shown by the global
        // inspector; the assertions stop the test if either is not so.
        w = MainForm->openQuestionFile("", false);
        ASSERT_NE(Inspector, nullptr);
        ASSERT_EQ(Inspector->shownWindow, w);
    }
    void TearDown() override {
        // Clears any colour picker a test set, so it cannot answer for the next test.
        setColourPicker({});
        for (int i = MainForm->MDIChildCount() - 1; i >= 0; --i) {
            TMDIChild* child = MainForm->MDIChildren(i);
            // Each window is marked as saved so closing the form finds no unsaved changes in any
            // of them.
            child->savedPosition = child->historyPosition;
        }
        form.reset();
    }

    template <class W = QWidget>
    W* control(const char* name) const {
        // Widgets are found by object name; a missing one records a failure naming it and returns
        // null.
        W* widget = Inspector->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // The focus events are sent straight to the box, so its focus handlers run without real focus
    // having to move between windows.
    static void focusIn(QWidget* box) {
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(box, &in);
    }
    static void leave(QWidget* box) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
    // Types into a box the way the author does: it gets the focus first.
    static void type(QWidget* box, const QString& keys) {
        focusIn(box);
        QTest::keyClicks(box, keys);
    }
    // CreateNewShape leaves the new shape selected; the first selected shape in the slots is
    // returned, or null when none is.
    mvShape* newShape(TMDIChild* window) {
        window->CreateNewShape();
        for (mvShape* s : window->shapeSlots)
            if (s && s->selected) return s;
        return nullptr;
    }
    std::string colourText(const char* name) const {
        // Colour buttons carry their colour's name in the "colourText" property; it is turned into
        // Windows-1252 bytes to compare with stored text.
        return platform::toCp1252(control<QPushButton>(name)->property("colourText").toString());
    }

    TestDir settingsDir;
    RecordingMediaDevice device;
    // Answers the form's file dialogs from fileNames and records each dialog shown; once fileNames
    // is used up, the next dialog comes back cancelled.
    ScriptedDialogs dialogs;
    // Declared after device and dialogs, so the form is destroyed before them.
    std::unique_ptr<TMainForm> form;
    TMDIChild* w = nullptr;
};

TEST_F(InspectorTest, QuestionPageLoadsDefaultsAndFileNames) {
    // A bgColour of "0" and an empty gridColour fall back to their defaults; bgPosition 9 is
    // outside its list, so no item is shown; crossFileAbs "0" means no file; the placeholder
    // results text shows as an empty box.
    Inspector->showQuestionPage(
        "<bgColour>0</bgColour><gridColour></gridColour><windowSize>2</windowSize><bgPosition>9</bgPosition>"
        "<tickFileAbs>C:\\pics\\tick.gif</tickFileAbs><crossFileAbs>0</crossFileAbs>"
        "<ResultsText>-empty45646-</ResultsText><numSelections>12</numSelections>");
    EXPECT_EQ(colourText("bgColour"), "clWhite");
    EXPECT_EQ(colourText("gridColour"), "clRed");
    EXPECT_EQ(control<QComboBox>("windowSize")->currentIndex(), 2);
    EXPECT_EQ(control<QComboBox>("bgPosition")->currentIndex(), -1);
    EXPECT_EQ(control<QLabel>("TickGraphic")->text(), "tick.gif");
    EXPECT_EQ(control<QLabel>("CrossGraphic")->text(), "");
    EXPECT_EQ(control<QPlainTextEdit>("ResultsText")->toPlainText(), "");
    EXPECT_EQ(control<QLineEdit>("numSelections")->text(), "12");
    // The question page is enabled because a question window is shown.
    EXPECT_TRUE(Inspector->page(TInspector::questionPage)->isEnabled());
}

TEST_F(InspectorTest, ObjectPagesLoadByTheirRules) {
    // No mvAlignment and no layer tag here: right alignment is checked and the layer list shows
    // item 6; the name box keeps the placeholder as it stands.
    Inspector->loadPage('t', "<textName>-empty45646-</textName><mvFontSize>11</mvFontSize><mvFontName>NoSuchFont</mvFontName>");
    EXPECT_TRUE(control<QToolButton>("RightAlign")->isChecked());
    // Drawn in a font the screen puts in the missing one's place, at 11 points.
    EXPECT_EQ(control<QComboBox>("FontSize")->currentText(), "11");
    EXPECT_GE(control<QComboBox>("FontName")->currentIndex(), 0);
    EXPECT_NE(control<QComboBox>("FontName")->currentText(), "NoSuchFont");
    EXPECT_EQ(control<QComboBox>("TextLayer")->currentIndex(), 6);
    EXPECT_EQ(control<QLineEdit>("textName")->text(), "-empty45646-");
    // A second load replaces all the first one showed: size 12 and alignment 1, the centre button.
    Inspector->loadPage('t', "<mvFontSize>12</mvFontSize><mvAlignment>1</mvAlignment>");
    EXPECT_EQ(control<QComboBox>("FontSize")->currentText(), "12");
    EXPECT_TRUE(control<QToolButton>("CenterAlign")->isChecked());

    // The pen style list is usable only at pen width 1; at width 3 it is disabled and shows no
    // item; a shape with no colour tag shows clYellow.
    Inspector->loadPage('s', "<ShapePenWidth>1</ShapePenWidth><ShapePenStyle>2</ShapePenStyle>");
    EXPECT_EQ(control<QComboBox>("ShapePenStyle")->currentIndex(), 2);
    EXPECT_TRUE(control("ShapePenStyle")->isEnabled());
    EXPECT_EQ(colourText("ShapeColor"), "clYellow");
    Inspector->loadPage('s', "<ShapePenWidth>3</ShapePenWidth><ShapePenStyle>2</ShapePenStyle>");
    EXPECT_EQ(control<QComboBox>("ShapePenStyle")->currentIndex(), -1);
    EXPECT_FALSE(control("ShapePenStyle")->isEnabled());

    // A position of 9 is outside the list, so none is shown; the file label keeps only the last
    // part of the path.
    Inspector->loadPage('p', "<picPosition>9</picPosition><picFilePathAbs>/a/b/cat.gif</picFilePathAbs>");
    EXPECT_EQ(control<QComboBox>("PictureLayer")->currentIndex(), 6);
    EXPECT_EQ(control<QComboBox>("picPosition")->currentIndex(), -1);
    EXPECT_EQ(control<QLabel>("PictureFileName")->text(), "cat.gif");
    EXPECT_TRUE(control("picOverFilePathAbsAdd")->isEnabled());

    // With controls hidden the auto-start box is disabled and shown partly checked, whatever
    // videoAutoStart holds.
    Inspector->loadPage('v', "<videoShowControls>0</videoShowControls><videoAutoStart>1</videoAutoStart>");
    EXPECT_EQ(control<QCheckBox>("videoAutoStart")->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(control("videoAutoStart")->isEnabled());

    // Row 0 of the grid is target slot 0: its name and its mark, "1.00" shown as "1".
    Inspector->loadPage('d', "<targets>0,Box,1.00,1,1,1,1;100,Far,1,0,0,1,1;</targets>");
    EXPECT_EQ(Inspector->DragTargetGrid->item(0, 0)->text(), "Box");
    EXPECT_EQ(Inspector->DragTargetGrid->item(0, 1)->text(), "1");

    // Criterion 5 checks FeedbackAlways, the sixth in the list counted from 0; loading 9
    // afterwards must still end with it checked; a missing colour shows clYellow.
    Inspector->loadPage('y', "<FeedbackCriteria>5</FeedbackCriteria>");
    Inspector->loadPage('y', "<FeedbackCriteria>9</FeedbackCriteria>");
    EXPECT_TRUE(control<QAbstractButton>("FeedbackAlways")->isChecked());
    EXPECT_EQ(colourText("FeedbackColor"), "clYellow");

    // editRestriction 1 with useRange on enables the second answer box but not the third, and the
    // placeholder first answer shows as empty.
    Inspector->loadPage('f', "<editRestriction>1</editRestriction><useRange>1</useRange>"
                             "<FieldAnswer1>-empty45646-</FieldAnswer1>");
    EXPECT_TRUE(control<QAbstractButton>("FieldRangeTrue")->isChecked());
    EXPECT_TRUE(control("FieldAnswer2")->isEnabled());
    EXPECT_FALSE(control("FieldAnswer3")->isEnabled());
    EXPECT_EQ(control<QLineEdit>("FieldAnswer1")->text(), "");
}

// The templates' texts name a font this computer may lack, and the title a
// size the list does not hold: the boxes show the font and size each text is
// drawn with, a screen font by its own name, and showing them stores nothing.
TEST_F(InspectorTest, TheFontBoxesShowTheFontAndSizeATextIsDrawnWith) {
    // A template from the program's folder, so its texts name the fonts and sizes the program
    // ships with.
    TMDIChild* page = MainForm->openQuestionFile(platform::programFolder() + "Templates/Title and question.mvq", false);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Inspector->shownWindow, page);
    const auto textNamed = [page](const std::string& name) -> mvText* {
        for (mvText* t : page->textSlots)
            if (t && getTagText(t->markup, "textName") == name) return t;
        return nullptr;
    };
    ASSERT_NE(textNamed("Question"), nullptr);
    // The first font in the list is installed here; storing it as the question's font makes one
    // text use a font found by its own name, and arrangeLayers redraws the page with it.
    const std::string screenFont = platform::toCp1252(control<QComboBox>("FontName")->itemText(0));
    textNamed("Question")->markup = setTag(textNamed("Question")->markup, "mvFontName", screenFont);
    page->arrangeLayers();
    // The history position is taken after that edit, so later comparisons see only what showing
    // the texts records.
    const int steps = page->historyPosition;
    auto* names = control<QComboBox>("FontName");
    auto* sizes = control<QComboBox>("FontSize");
    // The list's own length, to see a size that is added for one text and removed again.
    const int listedSizes = sizes->count();
    struct Case {
        const char* name;
        const char* size;
    };
    // The title is visited twice, so a size that is not in the list must not be added a second
    // time on return.
    for (const Case& c : {Case{"Title", "20"}, Case{"Question", "12"}, Case{"Title", "20"}}) {
        SCOPED_TRACE(c.name);
        mvText* text = textNamed(c.name);
        ASSERT_NE(text, nullptr);
        ASSERT_NE(text->label, nullptr);
        const std::string before = text->markup;
        // Selecting only this text loads its page into the inspector.
        page->deselectAll();
        text->setSelected(true);
        // QFontInfo reports the family the label is actually drawn with, which differs from the
        // stored name when that font is not installed.
        const QString drawn = QFontInfo(text->label->font()).family();
        EXPECT_FALSE(drawn.isEmpty());
        EXPECT_EQ(names->currentText(), drawn);
        if (std::string(c.name) == "Question") {
            EXPECT_EQ(platform::toCp1252(drawn), screenFont);
        }
        EXPECT_EQ(sizes->currentText(), c.size);
        EXPECT_EQ(QFontInfo(text->label->font()).pointSize(), QString(c.size).toInt());
        // A size that is not one of the list's is there once, in its place.
        EXPECT_EQ(sizes->count(), listedSizes + (std::string(c.size) == "20" ? 1 : 0));
        EXPECT_EQ(sizes->findText("20"), std::string(c.size) == "20" ? sizes->findText("18") + 1 : -1);
        // Showing a text's page must not write anything back to its markup.
        EXPECT_EQ(text->markup, before);
        // A picture of the page for the title, when MV_SHOTS_DIR names a
        // folder (run by hand).
        if (const QString folder = qEnvironmentVariable("MV_SHOTS_DIR"); !folder.isEmpty() && c.size == std::string("20"))
            Inspector->grab().save(QDir(folder).filePath("text-page-drawn-font.png"));
    }
    // With nothing selected the added size is gone, and no history step was recorded by any of the
    // visits.
    page->deselectAll();
    EXPECT_EQ(sizes->count(), listedSizes);
    EXPECT_EQ(page->historyPosition, steps);
}

// The property window keeps out of the window manager's close (tried by
// hand: the toolkit gives no offscreen way to send one), but never out of
// the program's own: when the program ends, its quit closes every window,
// the property window too, so nothing keeps the program running.
TEST_F(InspectorTest, TheProgramsQuitClosesThePropertyWindow) {
    Inspector->show();
    // Waits until the window is really on screen, so that closeAllWindows meets a visible window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Inspector));
    // Marked as saved, so closing the question window is not held up by unsaved changes.
    w->savedPosition = w->historyPosition;
    QApplication::closeAllWindows();
    EXPECT_FALSE(Inspector->isVisible());
}

TEST_F(InspectorTest, AMissingLayerShowsLayerSix) {
    // Objects without a layer tag stand on layer 6; the list shows that item.
    struct Case {
        char letter;
        const char* list;
    };
    for (const Case& c : {Case{'t', "TextLayer"}, Case{'s', "ShapeLayer"}, Case{'p', "PictureLayer"},
                          Case{'b', "ButtonLayer"}}) {
        // This markup holds no layer tag of any kind.
        Inspector->loadPage(c.letter, "<id>x</id>");
        EXPECT_EQ(control<QComboBox>(c.list)->currentIndex(), 6) << c.list;
        // One markup holds all four layer tags, so the same text serves every page and each page
        // reads its own.
        Inspector->loadPage(c.letter, "<TextLayer>2</TextLayer><ShapeLayer>2</ShapeLayer><PictureLayer>2</PictureLayer>"
                                      "<ButtonLayer>2</ButtonLayer>");
        EXPECT_EQ(control<QComboBox>(c.list)->currentIndex(), 2) << c.list;
    }
}

TEST_F(InspectorTest, AFeedbackBoxLoadedAfterAClearCanBeGivenItsCriterion) {
    const char* criteria[] = {"FeedbackMaxScore",     "FeedbackMinScore",   "FeedbackScoreEquals",
                              "FeedbackScoreBetween", "FeedbackLastResort", "FeedbackAlways"};
    // After a clear, every criterion button is disabled.
    Inspector->clearPage('y');
    for (const char* name : criteria) EXPECT_FALSE(control(name)->isEnabled()) << name;
    // Loading any criterion enables all six again; criterion 2 checks FeedbackScoreEquals and
    // enables its score box and label.
    Inspector->loadPage('y', "<FeedbackCriteria>2</FeedbackCriteria>");
    for (const char* name : criteria) EXPECT_TRUE(control(name)->isEnabled()) << name;
    EXPECT_TRUE(control("FeedbackLeftLabel")->isEnabled());
    EXPECT_TRUE(control<QAbstractButton>("FeedbackScoreEquals")->isChecked());
    EXPECT_TRUE(control("FeedbackScoreMatch")->isEnabled());
}

TEST_F(InspectorTest, AFocusMovedByLoadingOrClearingCommitsNothing) {
    // The author is typing in the text's name box when the text is
    // deselected, or when another object's page comes to the front.
    const std::function<void()> changes[] = {
        [this] { w->deselectAll(); },
        [] { Inspector->showPage('s'); },
    };
    // Each change is tried on a fresh text, created selected, so its page is the one being edited.
    for (const auto& change : changes) {
        w->CreateNewTextArea();
        mvText* text = nullptr;
        for (mvText* t : w->textSlots)
            if (t && t->selected) text = t;
        ASSERT_NE(text, nullptr);
        // The inspector is made active and the text page put in front, so that setFocus really
        // gives the box focus.
        QApplication::setActiveWindow(Inspector);
        Inspector->Pages->setCurrentIndex(TInspector::textPage);
        auto* name = control<QLineEdit>("textName");
        name->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(name->hasFocus());
        const std::string before = getTag(text->markup, "textName");
        // setText changes the box without leaving it; the change below moves focus away, and
        // neither the markup nor the history may change.
        name->setText("Typed");
        const int position = w->historyPosition;
        change();
        EXPECT_EQ(getTag(text->markup, "textName"), before);
        EXPECT_EQ(w->historyPosition, position);
    }
}

TEST_F(InspectorTest, ResultsTextsTakeAtMost400Characters) {
    struct Case {
        char letter;
        const char* memo;
    };
    for (const Case& c : {Case{'q', "ResultsText"}, Case{'f', "FieldResultsText"}, Case{'b', "buttonResultsText"},
                          Case{'d', "DragResultsText"}}) {
        // Empty markup loads each page's defaults, so the memo starts empty.
        Inspector->loadPage(c.letter, "");
        auto* memo = control<QPlainTextEdit>(c.memo);
        memo->setFocus();
        // A single insertion of 380 + 1 + 119 = 500 characters keeps 400: the 380 a's, the newline
        // counted as one, and 19 b's.
        memo->insertPlainText(QString(380, 'a') + "\n" + QString(119, 'b'));
        EXPECT_EQ(memo->toPlainText(), QString(380, 'a') + "\n" + QString(19, 'b')) << c.memo;
        memo->moveCursor(QTextCursor::Start);
        // Typing into a full memo adds nothing, even at its start: the length stays 400 and the
        // first character is still 'a'.
        QTest::keyClicks(memo, "cd");
        EXPECT_EQ(memo->toPlainText().size(), 400) << c.memo;
        EXPECT_TRUE(memo->toPlainText().startsWith('a')) << c.memo;
        // A longer text stored in the file is shown whole.
        const std::string stored(450, 'x');
        // The limit holds only for what is typed or inserted; a 450-character stored text is
        // loaded and shown whole.
        Inspector->loadPage(c.letter, "<" + std::string(c.memo) + ">" + stored + "</" + c.memo + ">");
        EXPECT_EQ(memo->toPlainText().size(), 450) << c.memo;
    }
}

TEST_F(InspectorTest, ToolWindowCaptionsAreTheirOwn) {
    // Set up as the program does: a display name would be appended by the
    // window system to every window's caption, "QI" reading "QI - Morvane
    // Editor", so the program sets none.
    setEditorIdentity();
    // The display name equals the application name, so the window system adds nothing different to
    // the captions.
    EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), QCoreApplication::applicationName().toStdString());
    EXPECT_EQ(platform::programTitle().toStdString(), "Morvane Editor");
    EXPECT_EQ(History->windowTitle().toStdString(), "History");
    EXPECT_EQ(Inspector->windowTitle().toStdString(), "QI");
}

TEST_F(InspectorTest, TheSelectButtonsSoundIsCaptionedByText51) {
    Inspector->loadPage('b', "<buttonType>0</buttonType><ButtonSound1>/s/ding.wav</ButtonSound1>");
    auto* caption = control<QLabel>("ButtonSound1Label");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(platform::toCp1252(caption->text()), MainForm->uiText(51));
    EXPECT_EQ(control<QLabel>("ButtonSound1")->text(), "ding.wav");
    // Choosing the select type again keeps the caption.
    auto* type = control<QComboBox>("buttonType");
    // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
    // choice would emit it.
    type->setCurrentIndex(0);
    emit type->activated(0);
    EXPECT_EQ(platform::toCp1252(caption->text()), MainForm->uiText(51));
}

TEST_F(InspectorTest, LoadingAndClearingNeverRecordAStep) {
    // The undo brings back the shape's earlier width, so the shape page holds values that differ
    // from what the loads below show.
    newShape(w);
    w->changeSetting("ShapeWidth", "120");
    w->undo();
    const int position = w->historyPosition;
    const int newest = w->newestStep;
    // Loading the page the undo restored, and clearing it, commit nothing.
    for (char letter : std::string("qtspfbvdy")) {
        Inspector->loadPage(letter, "<ShapeWidth>77</ShapeWidth><ShapeLockPosition>1</ShapeLockPosition>"
                                    "<ShapePenWidth>2</ShapePenWidth><windowSize>1</windowSize>");
        Inspector->clearPage(letter);
    }
    EXPECT_EQ(w->historyPosition, position);
    // The newest step is compared as well as the position, so a step recorded past the undo point
    // would also be caught.
    EXPECT_EQ(w->newestStep, newest);
}

TEST_F(InspectorTest, NumberBoxesLetThroughOnlyTheirKeys) {
    Inspector->loadPage('f', "<FieldLeft>1</FieldLeft><FieldMarkIfCorrect></FieldMarkIfCorrect><FieldName>N</FieldName>");
    struct Case {
        const char* box;
        QString keys;
        QString shown;
    };
    // From "1", 'a' and '.' are refused and "-2" is let through; an empty real box takes "1.5" and
    // refuses the second '.', then takes both '-'; the name box refuses '_' and the backslash and
    // takes '\xA3'.
    const Case cases[] = {
        {"FieldLeft", "a.-2", "1-2"},
        {"FieldMarkIfCorrect", "1.5.", "1.5"},
        {"FieldMarkIfCorrect", "--2", "1.5--2"},
        {"FieldName", QString("a_b\\c") + QChar(0xA3), QString("Nabc") + QChar(0xA3)},
    };
    for (const Case& c : cases) {
        auto* box = control<QLineEdit>(c.box);
        // type gives the box focus first and then adds the keys to the text it already holds.
        type(box, c.keys);
        EXPECT_EQ(box->text(), c.shown) << c.box;
        EXPECT_TRUE(box->isReadOnly()) << "read-only again after each key";
    }
    auto* left = control<QLineEdit>("FieldLeft");
    // Pasting "99" with Ctrl+V does not change the box, while Backspace still deletes a character.
    QApplication::clipboard()->setText("99");
    QTest::keyClick(left, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(left->text(), "1-2");
    left->end(false);
    QTest::keyClick(left, Qt::Key_Backspace);
    EXPECT_EQ(left->text(), "1-");
}

TEST_F(InspectorTest, EnterCommitsOnceAndLeavingCommitsOnlyAChange) {
    mvShape* shape = newShape(w);
    auto* width = control<QLineEdit>("ShapeWidth");
    // Focus enters first, so the box records the text it held on entry.
    focusIn(width);
    width->selectAll();
    QTest::keyClick(width, Qt::Key_Delete);
    QTest::keyClicks(width, "150");
    const int before = w->historyPosition;
    // Return commits the typed width at once, as one history step.
    QTest::keyClick(width, Qt::Key_Return);
    EXPECT_EQ(getTag(shape->markup, "ShapeWidth"), "150");
    EXPECT_EQ(w->historyPosition, before + 1);
    // Leaving the box: its text differs from what it held on entry, but the
    // shape already holds it, so no second step.
    leave(width);
    EXPECT_EQ(w->historyPosition, before + 1);
    // Entering and leaving without a change records nothing.
    focusIn(width);
    leave(width);
    EXPECT_EQ(w->historyPosition, before + 1);
    focusIn(width);
    // Backspace turns "150" into "15", which leaving the box commits as a second step.
    QTest::keyClick(width, Qt::Key_Backspace);
    leave(width);
    EXPECT_EQ(getTag(shape->markup, "ShapeWidth"), "15");
    EXPECT_EQ(w->historyPosition, before + 2);
}

TEST_F(InspectorTest, NameBoxesCommitTrimmedOrThePlaceholder) {
    w->CreateNewTextArea();
    // The first text created in an empty window lands in slot 0.
    mvText* text = w->textSlots[0];
    ASSERT_NE(text, nullptr);
    auto* name = control<QLineEdit>("textName");
    struct Case {
        QString typed;
        std::string stored;
    };
    const QString pound = QString(QChar(0xA3)) + "5";
    for (const Case& c : {Case{"  Tom  ", "Tom"}, Case{"   ", "-empty45646-"}, Case{pound, "\xA3" "5"}}) {
        focusIn(name);
        // The pound case is typed key by key so it passes the name box's key filter, the others
        // are set directly; it is stored as the single Windows-1252 byte.
        name->setText(c.typed == pound ? QString() : c.typed);
        if (c.typed == pound) QTest::keyClicks(name, c.typed);
        leave(name);
        EXPECT_EQ(getTag(text->markup, "textName"), c.stored) << c.typed.toStdString();
    }
}

TEST_F(InspectorTest, EnterInAnAnswerOrResultsBoxCleansAndMovesOn) {
    // The results text is a question setting: its commit is visible at once.
    Inspector->activateWindow();
    QApplication::setActiveWindow(Inspector);
    Inspector->Pages->setCurrentIndex(TInspector::questionPage);
    auto* results = control<QPlainTextEdit>("ResultsText");
    results->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(results->hasFocus());
    // Runs of blanks inside become one and blanks at the ends are dropped, so "  a  b " becomes "a
    // b".
    results->setPlainText("  a  b ");
    const int before = w->historyPosition;
    QTest::keyClick(results, Qt::Key_Return);
    EXPECT_EQ(results->toPlainText(), "a b");
    // Return moves the focus on, and commits the cleaned text as one step to the question's
    // settings.
    EXPECT_FALSE(results->hasFocus());
    EXPECT_EQ(getTag(w->settingsMarkup, "ResultsText"), "a b");
    EXPECT_EQ(w->historyPosition, before + 1);

    Inspector->loadPage('f', "<FieldAnswer3>x</FieldAnswer3>");
    Inspector->Pages->setCurrentIndex(TInspector::fieldPage);
    // The third answer box cleans its text and gives up the focus the same way.
    auto* answer = control<QLineEdit>("FieldAnswer3");
    answer->setFocus(Qt::TabFocusReason);
    answer->setText("  a  b ");
    QTest::keyClick(answer, Qt::Key_Return);
    EXPECT_EQ(answer->text(), "a b");
    EXPECT_FALSE(answer->hasFocus());
}

// On every page, Tab leaves each box for the next control and types
// nothing, the several-line results boxes too; Ctrl+Tab types into none.
TEST_F(InspectorTest, TabLeavesEveryBoxAndCtrlTabTypesIntoNone) {
    // Advanced options are turned on so their boxes are shown and tested too.
    QAction* advanced = MainForm->findChild<QAction*>("ShowAdvancedOptions");
    ASSERT_NE(advanced, nullptr);
    if (!advanced->isChecked()) advanced->trigger();
    QStringList tested;
    for (const char letter : std::string("qtspfbdvy")) {
        SCOPED_TRACE(std::string("page ") + letter);
        Inspector->loadPage(letter, "");
        // reveal is handed to the helper, so it can bring this page back to the front.
        const auto reveal = [letter] { Inspector->showPage(letter); };
        reveal();
        const QList<QWidget*> boxes = tabkeys::shownBoxes(Inspector);
        tested << tabkeys::namesOf(boxes);
        tabkeys::expectTabLeavesEachBox(boxes, reveal);
    }
    // These names must have been among those tested, proving the several-line results boxes and a
    // name, answer and position box were reached.
    for (const char* name : {"ResultsText", "FieldResultsText", "buttonResultsText", "DragResultsText", "textName",
                             "FieldAnswer1", "PictureLeft"})
        EXPECT_TRUE(tested.contains(name)) << name;
}

TEST_F(InspectorTest, CheckBoxesCommitOnClickAndOnTheSpaceBar) {
    mvShape* shape = newShape(w);
    auto* lock = control<QCheckBox>("ShapeLockPosition");
    ASSERT_FALSE(lock->isChecked());
    int before = w->historyPosition;
    // A mouse click and the space bar each toggle the box and commit one step, storing "1" and
    // then "0".
    QTest::mouseClick(lock, Qt::LeftButton);
    EXPECT_EQ(getTag(shape->markup, "ShapeLockPosition"), "1");
    EXPECT_EQ(w->historyPosition, before + 1);
    before = w->historyPosition;
    QTest::keyClick(lock, Qt::Key_Space);
    EXPECT_EQ(getTag(shape->markup, "ShapeLockPosition"), "0");
    EXPECT_EQ(w->historyPosition, before + 1);
}

TEST_F(InspectorTest, ListsColoursAndFilesCommitWhatWasChosen) {
    mvShape* shape = newShape(w);
    int before = w->historyPosition;
    auto* layer = control<QComboBox>("ShapeLayer");
    // The Down key selects the next layer, and its index is stored as text.
    QTest::keyClick(layer, Qt::Key_Down);
    EXPECT_EQ(getTag(shape->markup, "ShapeLayer"), std::to_string(layer->currentIndex()));
    EXPECT_EQ(w->historyPosition, before + 1);

    // The picker returns blue, stored by its name; an invalid QColor is how the picker reports a
    // cancel.
    setColourPicker([](QWidget*, const QColor&) { return QColor(0, 0, 255); });
    before = w->historyPosition;
    QTest::mouseClick(control<QPushButton>("ShapeColor"), Qt::LeftButton);
    EXPECT_EQ(getTag(shape->markup, "ShapeColor"), "clBlue");
    EXPECT_EQ(w->historyPosition, before + 1);
    setColourPicker([](QWidget*, const QColor&) { return QColor(); });
    QTest::mouseClick(control<QPushButton>("ShapeColor"), Qt::LeftButton);
    EXPECT_EQ(w->historyPosition, before + 1) << "a cancelled colour commits nothing";

    // The question's tick picture: chosen, the folder kept; removed, "0".
    dialogs.fileNames = {"/pics/tick.gif"};
    // The dialog opens in lastPictureDir, and the chosen file's folder becomes the new
    // lastPictureDir.
    MainForm->lastPictureDir = "/start/";
    QTest::mouseClick(control<QToolButton>("tickFileAbsAdd"), Qt::LeftButton);
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown.last(), "open: Import Picture... in /start/");
    EXPECT_EQ(getTag(w->settingsMarkup, "tickFileAbs"), "/pics/tick.gif");
    EXPECT_EQ(MainForm->lastPictureDir, "/pics/");
    // The remove button stores "0" for no picture.
    QTest::mouseClick(control<QToolButton>("tickFileAbsMin"), Qt::LeftButton);
    EXPECT_EQ(getTag(w->settingsMarkup, "tickFileAbs"), "0");
    const int afterRemove = w->historyPosition;
    // fileNames is used up, so this dialog comes back cancelled.
    QTest::mouseClick(control<QToolButton>("tickFileAbsAdd"), Qt::LeftButton);
    EXPECT_EQ(w->historyPosition, afterRemove) << "a cancelled dialog changes nothing";
    EXPECT_EQ(MainForm->lastPictureDir, "/pics/");
    // A chosen path is stored as chosen: accents, doubled blanks and all.
    dialogs.fileNames = {QString::fromUtf8("/pics/caf\u00e9  \"d\u00e9j\u00e0\"/tick.gif")};
    QTest::mouseClick(control<QToolButton>("tickFileAbsAdd"), Qt::LeftButton);
    // getTagText returns the decoded value, stored as Windows-1252 bytes, with the accents,
    // doubled blanks and quotes kept.
    EXPECT_EQ(getTagText(w->settingsMarkup, "tickFileAbs"), "/pics/caf\xe9  \"d\xe9j\xe0\"/tick.gif");
}

// The video dialog offers the editor's own kinds, the kinds a web test can
// play (which authors are told to convert to), and every file.
TEST_F(InspectorTest, TheVideoDialogListsWebVideoAndEveryFile) {
    QTest::mouseClick(MainForm->findChild<QToolButton*>("VideoButton"), Qt::LeftButton);
    ASSERT_FALSE(dialogs.shown.isEmpty());
    ASSERT_TRUE(dialogs.shown.last().startsWith("open: Import Video...")) << dialogs.shown.last().toStdString();
    // "Name (*.a *.b)" entries, named from the language file.
    const QStringList entries = dialogs.lastFilter.split(";;");
    // Finds the entry whose text starts with the given language text followed by " (", or returns
    // an empty string.
    const auto named = [&entries](int text) {
        const QString name = platform::fromCp1252(MainForm->uiText(text)) + " (";
        for (const QString& entry : entries)
            if (entry.startsWith(name)) return entry;
        return QString();
    };
    // The patterns lie between the last '(' and the closing ')': in "Video (*.avi *.mp4)" the '('
    // is at 6, so mid(7, 19 - 6 - 2) gives "*.avi *.mp4".
    const auto lists = [](const QString& entry, const char* file) {
        const qsizetype open = entry.lastIndexOf('(');
        const QStringList patterns = entry.mid(open + 1, entry.size() - open - 2).split(' ');
        return QDir::match(patterns, file);
    };
    // The first entry lists every video kind, text 52's entry the web kinds, and the last entry,
    // text 59's, every file.
    ASSERT_EQ(entries.first(), named(46)) << "all video kinds come first, as the dialog opens";
    const QString web = named(52);
    ASSERT_FALSE(web.isEmpty()) << dialogs.lastFilter.toStdString();
    ASSERT_EQ(entries.last(), named(59)) << dialogs.lastFilter.toStdString();
    struct Case {
        const char* file;
        bool video;
        bool forTheWeb;
    };
    // Only mp4, webm, ogv and ogg are web kinds; notes.txt is listed only by the last entry.
    for (const Case& c : {Case{"clip.avi", true, false}, Case{"clip.mpg", true, false}, Case{"clip.mpeg", true, false},
                          Case{"clip.mov", true, false}, Case{"clip.swf", true, false}, Case{"clip.mp4", true, true},
                          Case{"clip.webm", true, true}, Case{"clip.ogv", true, true}, Case{"clip.ogg", true, true},
                          Case{"notes.txt", false, false}}) {
        EXPECT_EQ(lists(entries.first(), c.file), c.video) << c.file;
        EXPECT_EQ(lists(web, c.file), c.forTheWeb) << c.file;
        EXPECT_TRUE(lists(entries.last(), c.file)) << c.file;
    }
    // The editor's own kinds keep their filters.
    for (int text : {47, 48, 49, 50}) EXPECT_FALSE(named(text).isEmpty()) << text;
}

TEST_F(InspectorTest, CommitsFollowTheAuthorBetweenWindows) {
    mvShape* first = newShape(w);
    // Opening a second question window makes it the one the inspector shows.
    TMDIChild* other = MainForm->openQuestionFile("", false);
    ASSERT_NE(other, w);
    EXPECT_EQ(Inspector->shownWindow, other);
    mvShape* second = newShape(other);
    auto* width = control<QLineEdit>("ShapeWidth");
    // The width is committed to the selected shape of the shown window only.
    width->setText("61");
    QTest::keyClick(width, Qt::Key_Return);
    EXPECT_EQ(getTag(second->markup, "ShapeWidth"), "61");
    EXPECT_NE(getTag(first->markup, "ShapeWidth"), "61");

    // Activating the first window makes it the shown one again and deselects its objects, so the
    // shape page is disabled until a shape is selected.
    MainForm->mdiArea->setActiveSubWindow(w->subWindow());
    EXPECT_EQ(Inspector->shownWindow, w);
    EXPECT_FALSE(first->selected) << "switching windows deselects the new window's objects";
    EXPECT_FALSE(Inspector->page(TInspector::shapePage)->isEnabled());
    w->deselectAll();
    // With the first shape reselected, the commit reaches it alone, and only its window's history
    // moves.
    first->setSelected(true);
    const int before = w->historyPosition;
    const int otherBefore = other->historyPosition;
    width->setText("42");
    QTest::keyClick(width, Qt::Key_Return);
    EXPECT_EQ(getTag(first->markup, "ShapeWidth"), "42");
    EXPECT_EQ(getTag(second->markup, "ShapeWidth"), "61");
    EXPECT_EQ(w->historyPosition, before + 1);
    EXPECT_EQ(other->historyPosition, otherBefore);
}

TEST_F(InspectorTest, GridOptionsAreStored) {
    auto* show = control<QCheckBox>("ShowGrid");
    auto* snap = control<QCheckBox>("SnapToGrid");
    const bool showWas = show->isChecked();
    const bool snapWas = snap->isChecked();
    // Each click toggles the main form's flag and stores it in the settings.
    QTest::mouseClick(show, Qt::LeftButton);
    QTest::mouseClick(snap, Qt::LeftButton);
    EXPECT_EQ(MainForm->ShowGrid != 0, !showWas);
    EXPECT_EQ(MainForm->SnapToGrid != 0, !snapWas);
    // The old values are the read defaults, so a key that was never written reads back unchanged
    // and fails the check.
    EXPECT_EQ(MainForm->settings().readBool("ShowGrid", showWas), !showWas);
    EXPECT_EQ(MainForm->settings().readBool("SnapToGrid", snapWas), !snapWas);
}

TEST_F(InspectorTest, WithoutAQuestionWindowNothingIsCommitted) {
    newShape(w);
    // Marked as saved so the window closes without asking, leaving no question window active.
    w->savedPosition = w->historyPosition;
    w->subWindow()->close();
    ASSERT_EQ(MainForm->ActiveMDIChild(), nullptr);
    dialogs.fileNames = {"/pics/a.gif"};
    // With no active window the add button opens no dialog.
    QTest::mouseClick(control<QToolButton>("tickFileAbsAdd"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.shown.isEmpty()) << "no dialog opens without a window";
    Inspector->commitProperty("numSelections", "5");  // must not reach the closed window
}

}  // namespace

namespace {

TEST_F(InspectorTest, ShrinkAndGrowSwapThePagesAndTheButton) {
    ASSERT_NE(Inspector, nullptr);
    EXPECT_TRUE(Inspector->Shrink1->isEnabled());
    EXPECT_FALSE(Inspector->Grow1->isEnabled());
    // Shrinking hides the pages and shows the expand button, leaves the window 47 pixels high and
    // swaps which of the two actions is enabled.
    Inspector->Shrink1->trigger();
    EXPECT_TRUE(Inspector->Pages->isHidden());
    EXPECT_FALSE(Inspector->ExpandButton->isHidden());
    EXPECT_EQ(Inspector->height(), 47);
    EXPECT_TRUE(Inspector->Grow1->isEnabled());
    EXPECT_FALSE(Inspector->Shrink1->isEnabled());
    // The expand button brings the pages back, hides itself and disables Grow1 again.
    QTest::mouseClick(Inspector->ExpandButton, Qt::LeftButton);
    EXPECT_FALSE(Inspector->Pages->isHidden());
    EXPECT_TRUE(Inspector->ExpandButton->isHidden());
    EXPECT_FALSE(Inspector->Grow1->isEnabled());
}

}  // namespace
