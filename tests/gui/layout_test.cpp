// The question window's layout grid and Align command, and the button image
// chooser: where the bands go and what a press on them does, one undo step
// per Align, and each picture choice reaching the selected button.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QAbstractButton>
#include <QStackedWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../support/EditorFixture.h"
#include "editor/buttonImageChooser.h"
#include "editor/inspect.h"
#include "editor/objectTables.h"
#include "objects/DesignFrame.h"
#include "objects/Mvbutton.h"
#include "objects/Mvfield.h"
#include "objects/Mvpicture.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

// EditorFixture supplies the question window `w`, the folder `dir` and the scripted `dialogs` that
// these tests use.
class LayoutTest : public EditorFixture {
protected:
    // gridLines has empty slots as well as bands; in a small window slot 8 stays null between the
    // row and column bands. Only the bands are counted.
    static int bandCount(const TMDIChild* window) {
        int n = 0;
        for (const QWidget* line : window->gridLines) n += line ? 1 : 0;
        return n;
    }
    // historyRowNumbers keeps empty strings for unused rows, so counting the non-empty ones gives
    // the rows shown in the history.
    static int historyRows(const TMDIChild* window) {
        int n = 0;
        for (const std::string& number : window->historyRowNumbers) n += number.empty() ? 0 : 1;
        return n;
    }
    // A mouse event as the band would get it, at a point of the band.
    static void sendMouse(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button,
                          Qt::MouseButtons held) {
        // The three points are the event's position in the band, in its window and on screen. The
        // band sees the same event Qt would deliver for a real press at `at`.
        QMouseEvent event(type, QPointF(at), QPointF(to->mapTo(to->window(), at)), QPointF(to->mapToGlobal(at)),
                          button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &event);
    }
    // A new text area at `left`, selected alone.
    mvText* textAt(int left) {
        // The new text area is the selected object, so changeSetting moves it. It is returned as
        // the last filled slot of textSlots.
        w->CreateNewTextArea();
        w->changeSetting("textLeft", std::to_string(left));
        return lastOf(w->textSlots);
    }
    template <class T, size_t N>
    static T* lastOf(const std::array<T*, N>& table) {
        T* last = nullptr;
        for (T* object : table)
            if (object) last = object;
        return last;
    }
    template <class... Objects>
    void selectOnly(Objects*... objects) {
        // Deselects everything, then selects each argument through a fold over the pack.
        w->deselectAll();
        (objects->setSelected(true), ...);
    }
    // A file the picture loader finds but cannot read as a picture.
    std::string unreadablePicture() {
        // The .gif name passes any check on the extension, but the text inside is not a picture.
        const std::string path = dir.file("broken.gif");
        std::ofstream(path) << "not a picture";
        return path;
    }
};

// ---------------------------------------------------------------------------
// The grid

TEST_F(LayoutTest, BandsArePlacedBehindTheObjectsAndRemoved) {
    w->CreateNewShape();
    // The window is 640 by 440, the figures the band counts and sizes below are worked out from.
    ASSERT_EQ(w->outerWidth(), 640);
    ASSERT_EQ(w->outerHeight(), 440);  // the design minimum of a small window
    w->drawGrid();
    // 440 div 30 = 14, div 2 = 7, + 1 rows; 640 div 30 = 21, div 2 = 10, + 1 columns.
    EXPECT_EQ(bandCount(w), 19);
    for (int i = 0; i < 8; ++i) ASSERT_NE(w->gridLines[static_cast<size_t>(i)], nullptr) << i;
    EXPECT_EQ(w->gridLines[8], nullptr);
    for (int i = 9; i < 20; ++i) ASSERT_NE(w->gridLines[static_cast<size_t>(i)], nullptr) << i;
    // Band i lies every other 30-pixel row, one pixel above the line, so row band 1 starts at y 59
    // and is 31 high. Bands reach one pixel past each side: 640 + 2 = 642 wide. Column band 10 is
    // the second column, at x 59, and 442 high.
    EXPECT_EQ(w->gridLines[1]->geometry(), QRect(-1, 59, 642, 31));
    EXPECT_EQ(w->gridLines[10]->geometry(), QRect(59, -1, 31, 442));
    const QObjectList stack = w->children();
    for (QWidget* line : w->gridLines)
        if (line) {
            EXPECT_EQ(line->parentWidget(), w);
            EXPECT_TRUE(line->isVisible());
            // A band listed before the shape's frame among the window's children is drawn beneath
            // it, so the bands do not cover the objects.
            EXPECT_LT(stack.indexOf(line), stack.indexOf(w->shapeSlots[0]->frame)) << "behind the objects";
        }

    // Drawing again replaces the bands; clearing frees them.
    const QPointer<QWidget> first = w->gridLines[0];
    w->drawGrid();
    EXPECT_EQ(bandCount(w), 19);
    w->clearGrid();
    EXPECT_EQ(bandCount(w), 0);
    // Deferred deletions are delivered before `first` is checked, so a band freed with deleteLater
    // counts as gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(w->findChildren<QWidget*>("gridLine").isEmpty());
}

TEST_F(LayoutTest, NoBandsWhileTheQuestionIsTried) {
    // While the question is tried, drawGrid makes no bands. The mode is reset so the fixture's
    // later steps see the editor as normal.
    w->playMode = 1;
    w->drawGrid();
    EXPECT_EQ(bandCount(w), 0);
    w->playMode = 0;
}

TEST_F(LayoutTest, TheGridIsDrawnDottedInItsColourAndFollowsTheSettings) {
    MainForm->ShowGrid = 1;
    w->changeSetting("gridColour", "clRed");
    // Setting the colour with ShowGrid on redraws the grid, which is why bands exist without a
    // call to drawGrid.
    ASSERT_EQ(bandCount(w), 19) << "the settings redraw the grid";
    const QImage page = w->grab().toImage();
    // Counts the pure red pixels of row y from fromX up to toX. The span 32 to 56 is 24 pixels,
    // inside the bare area between the column lines at 29 and 59.
    const auto redIn = [&page](int y, int fromX, int toX) {
        int n = 0;
        for (int x = fromX; x < toX; ++x) n += page.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
        return n;
    };
    // Row 29 is a line (k x 30 - 1), dotted: some pixels red, not all. Row
    // 28 is bare page between the columns at 29 and 59.
    EXPECT_GT(redIn(29, 32, 56), 0);
    // Fewer than all 24 pixels are red, so the line is dotted, not solid.
    EXPECT_LT(redIn(29, 32, 56), 24);
    EXPECT_EQ(redIn(28, 32, 56), 0);

    // A new step redraws the bands with it, at once.
    w->changeSetting("xSnap", "40");
    // With a step of 40, column band 1 (slot 10) sits at 2 × 40 - 1 = 79 and is 41 wide.
    EXPECT_EQ(w->gridLines[9 + 1]->geometry(), QRect(79, -1, 41, 442));
    // A larger window: the bands reach past its new size.
    w->changeSetting("windowSize", "1");
    // Band 0's width of 802 is the new width plus 2, so windowSize 1 is 800 pixels wide.
    EXPECT_EQ(w->gridLines[0]->geometry(), QRect(-1, -1, 802, 31));
}

TEST_F(LayoutTest, ANewQuestionWindowDrawsItsGridWhenTheOptionIsOn) {
    MainForm->ShowGrid = 1;
    // A window opened while ShowGrid is on draws its own 19 bands, with no setting change and no
    // call to drawGrid.
    TMDIChild* other = MainForm->openQuestionFile("", false);
    EXPECT_EQ(bandCount(other), 19);
    EXPECT_EQ(other->gridLines[0]->width(), 642);
}

TEST_F(LayoutTest, ShowGridDrawsAndRemovesTheGridOfEveryWindow) {
    TMDIChild* other = MainForm->openQuestionFile("", false);
    // The inspector's ShowGrid box changes the option and every open question window at once,
    // including the inactive one.
    auto* box = Inspector->findChild<QCheckBox*>("ShowGrid");
    ASSERT_FALSE(box->isChecked());
    box->click();
    EXPECT_EQ(MainForm->ShowGrid, 1);
    EXPECT_EQ(bandCount(w), 19);
    EXPECT_EQ(bandCount(other), 19);
    box->click();
    EXPECT_EQ(MainForm->ShowGrid, 0);
    EXPECT_EQ(bandCount(w), 0);
    EXPECT_EQ(bandCount(other), 0);
    // The default of true is only returned when nothing is stored, so false here means the cleared
    // option was saved.
    EXPECT_FALSE(MainForm->settings().readBool("ShowGrid", true));
}

TEST_F(LayoutTest, APressOnABandIsAPressOnThePage) {
    w->drawGrid();
    QWidget* band = w->gridLines[1];
    // Band 1 starts at (-1, 59), so a point (x, y) on it is (x - 1, y + 59) on the page.
    ASSERT_EQ(band->pos(), QPoint(-1, 59));
    sendMouse(band, QEvent::MouseButtonPress, {5, 3}, Qt::LeftButton, Qt::LeftButton);
    ASSERT_NE(w->selectionBand, nullptr) << "the selection band starts";
    // The press at (5, 3) becomes (4, 62) on the page, where the selection band starts.
    EXPECT_EQ(w->bandOriginX, 4);
    EXPECT_EQ(w->bandOriginY, 62);
    EXPECT_EQ(w->selectionBand->pos(), QPoint(4, 62));
    sendMouse(band, QEvent::MouseMove, {25, 13}, Qt::NoButton, Qt::LeftButton);
    // The move to (25, 13) is (24, 72) on the page, so the band is 24 - 4 = 20 wide and 72 - 62 =
    // 10 high.
    EXPECT_EQ(w->selectionBand->size(), QSize(20, 10));
    sendMouse(band, QEvent::MouseButtonRelease, {25, 13}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(w->selectionBand, nullptr);
}

TEST_F(LayoutTest, TheBandCatchesWhatItCoversWhenPressedOnTheGrid) {
    w->CreateNewShape();
    mvShape* shape = w->shapeSlots[0];
    w->changeSetting("ShapeLeft", "100");
    w->changeSetting("ShapeTop", "100");
    w->changeSetting("ShapeWidth", "20");
    w->changeSetting("ShapeHeight", "20");
    w->deselectAll();
    w->drawGrid();
    // Pressed on the row band at 59 and released beyond the shape.
    QWidget* band = w->gridLines[1];
    // On the page, the press is at (90, 90) and the release at (150, 140). That rectangle covers
    // the shape at 100 to 120 on both axes, so the shape is selected.
    sendMouse(band, QEvent::MouseButtonPress, {91, 31}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(band, QEvent::MouseMove, {151, 81}, Qt::NoButton, Qt::LeftButton);
    sendMouse(band, QEvent::MouseButtonRelease, {151, 81}, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(shape->selected);
}

// ---------------------------------------------------------------------------
// Align

TEST_F(LayoutTest, AlignIsOneStepThatOneUndoTakesBack) {
    // Created at lefts 40, 10 and 25. Aligning left (1) moves all three to the smallest, 10.
    mvText* a = textAt(40);
    mvText* b = textAt(10);
    mvText* c = textAt(25);
    selectOnly(a, b, c);
    // The distance between a text's frame and its stored left, which must stay the same after the
    // move.
    const int frameOffset = a->frame->x() - 40;
    const int position = w->historyPosition;
    const int rows = historyRows(w);
    w->alignSelected(1);
    for (mvText* t : {a, b, c}) EXPECT_EQ(getTag(t->markup, "textLeft"), "10");
    EXPECT_EQ(a->frame->x(), 10 + frameOffset) << "the controls move too";
    EXPECT_EQ(w->historyPosition, position + 1);
    // One Align adds exactly one history position and one history row, however many objects move,
    // so one undo restores all three lefts.
    EXPECT_EQ(historyRows(w), rows + 1);
    w->undo();
    EXPECT_EQ(getTag(a->markup, "textLeft"), "40");
    EXPECT_EQ(getTag(b->markup, "textLeft"), "10");
    EXPECT_EQ(getTag(c->markup, "textLeft"), "25");
}

TEST_F(LayoutTest, WhatIsTypedInPlaceIsStoredBeforeAlignMovesTheText) {
    mvText* a = textAt(40);
    mvText* b = textAt(10);
    selectOnly(a, b);
    // The typing lives in the in-place editor until it is stored. Align must store it first, or
    // the text would be lost or moved without it.
    a->startInPlaceEdit();
    ASSERT_NE(a->memo, nullptr);
    a->memo->setPlainText("typed");
    const int position = w->historyPosition;
    w->alignSelected(1);
    EXPECT_EQ(getTagText(a->markup, "mvString"), "typed");
    EXPECT_EQ(getTag(a->markup, "textLeft"), "10");
    // The typing and the Align are a step each.
    EXPECT_EQ(w->historyPosition, position + 2);
    w->undo();
    EXPECT_EQ(getTag(a->markup, "textLeft"), "40");
    EXPECT_EQ(getTagText(a->markup, "mvString"), "typed");
}

TEST_F(LayoutTest, AlignReachesEveryKindThroughItsOwnTags) {
    w->CreateNewTextField();
    // The field spans 0 to 100 and the picture 300 to 350. Align 5 centres both on the middle of
    // the whole span, (0 + 350) / 2 = 175: the field moves to 175 - 50 = 125 and the picture to
    // 175 - 25 = 150.
    w->changeSetting("FieldLeft", "0");
    w->changeSetting("FieldWidth", "100");
    w->CreateNewPicture();  // no file chosen
    w->changeSetting("PictureLeft", "300");
    w->changeSetting("PictureWidth", "50");
    // Selected this way, a field and a picture are each moved through their own tags, FieldLeft
    // and PictureLeft.
    selectOnly(w->fieldSlots[0], w->pictureSlots[0]);
    w->alignSelected(5);
    EXPECT_EQ(getTag(w->fieldSlots[0]->markup, "FieldLeft"), "125");
    EXPECT_EQ(getTag(w->pictureSlots[0]->markup, "PictureLeft"), "150");
}

TEST_F(LayoutTest, ALockedObjectNeitherMovesNorCounts) {
    mvText* a = textAt(40);
    mvText* locked = textAt(0);
    // Locks the object just created, at left 0. Were it counted, the other two would go to 0
    // instead of 25.
    w->changeSetting("TextLockPosition", "1");
    mvText* c = textAt(25);
    selectOnly(a, locked, c);
    w->alignSelected(1);
    EXPECT_EQ(getTag(a->markup, "textLeft"), "25");
    EXPECT_EQ(getTag(c->markup, "textLeft"), "25");
    EXPECT_EQ(getTag(locked->markup, "textLeft"), "0");
}

TEST_F(LayoutTest, AlignWithNothingToMoveRecordsNoStep) {
    mvText* locked = textAt(40);
    w->changeSetting("TextLockPosition", "1");
    const int position = w->historyPosition;
    const int rows = historyRows(w);
    // Neither call moves anything, so neither adds a history position or row.
    w->alignSelected(1);  // only a locked object
    w->deselectAll();
    w->alignSelected(1);  // nothing selected
    EXPECT_EQ(w->historyPosition, position);
    EXPECT_EQ(historyRows(w), rows);
    EXPECT_EQ(getTag(locked->markup, "textLeft"), "40");
}

TEST_F(LayoutTest, AButtonCountsItsFirstImageOr30By20) {
    const std::string unreadable = unreadablePicture();
    struct Case {
        const char* name;
        bool readable;
    };
    for (const Case& c : {Case{"standard image", true}, Case{"no image to show", false}}) {
        SCOPED_TRACE(c.name);
        TMDIChild* win = MainForm->openQuestionFile("", false);
        win->CreateNewButton();
        mvButton* button = win->buttonSlots[0];
        // The button's first state image becomes the unreadable file, so Align must use the 30 by
        // 20 size.
        if (!c.readable) win->changeSettingPath("s1", unreadable);
        win->changeSetting("buttonLeft", "0");
        win->changeSetting("buttonTop", "0");
        // The button's size comes from its first state image when that can be read, and is 30 by
        // 20 otherwise.
        const QSize size = c.readable ? button->stateImages[0]->size() : QSize(30, 20);
        ASSERT_FALSE(size.isEmpty());
        win->CreateNewShape();
        win->changeSetting("ShapeLeft", "200");
        win->changeSetting("ShapeTop", "200");
        win->changeSetting("ShapeWidth", "10");
        win->changeSetting("ShapeHeight", "10");
        win->deselectAll();
        button->setSelected(true);
        win->shapeSlots[0]->setSelected(true);
        // Align 3 lines up the right edges and 4 the bottom edges, at the shape's 200 + 10 = 210.
        // So the button's left is 210 minus its width and its top is 210 minus its height.
        win->alignSelected(3);
        win->alignSelected(4);
        EXPECT_EQ(getTagInt(button->markup, "buttonLeft", -1), 210 - size.width());
        EXPECT_EQ(getTagInt(button->markup, "buttonTop", -1), 210 - size.height());
        win->savedPosition = win->historyPosition;
    }
}

TEST_F(LayoutTest, ObjectsStillOnAnEarlierStepRecordAlignAsAStepOfItsOwn) {
    mvText* a = textAt(40);
    mvText* b = textAt(10);
    selectOnly(a, b);
    // A property edit records its step without telling the objects the
    // step it reached.
    w->changeSetting("textTop", "70");
    const int position = w->historyPosition;
    w->alignSelected(1);
    EXPECT_EQ(w->historyPosition, position + 1);
    w->undo();
    EXPECT_EQ(getTag(a->markup, "textLeft"), "40");
    EXPECT_EQ(getTag(b->markup, "textLeft"), "10");
    EXPECT_EQ(getTag(a->markup, "textTop"), "70") << "the edit before stays";
}

TEST_F(LayoutTest, TheAlignButtonsReachTheActiveWindow) {
    mvText* a = textAt(40);
    w->changeSetting("textTop", "5");
    mvText* b = textAt(10);
    w->changeSetting("textTop", "80");
    selectOnly(a, b);
    // The inspector's buttons act on the active window. a (left 40, top 5) and b (left 10, top 80)
    // end at left 10 and top 5, each the smallest of the two.
    for (const char* name : {"AlignLeftButton", "AlignTopButton"}) Inspector->findChild<QToolButton*>(name)->click();
    for (mvText* t : {a, b}) {
        EXPECT_EQ(getTag(t->markup, "textLeft"), "10");
        EXPECT_EQ(getTag(t->markup, "textTop"), "5");
    }
}

// ---------------------------------------------------------------------------
// The button image chooser

class ChooserTest : public LayoutTest {
protected:
    // A new button of that type, selected, its page shown in the inspector.
    mvButton* newButton(int type) {
        w->CreateNewButton();
        // Any type other than 1 leaves the type a new button is created with.
        if (type == 1) w->changeSetting("buttonType", "1");
        mvButton* button = lastOf(w->buttonSlots);
        w->deselectAll();
        button->setSelected(true);
        return button;
    }
    // The inspector's button opens the chooser; `act` is what the author
    // does in it before closing it.
    void openChooser(std::function<void(QDialog*)> act) {
        // The action is queued before the click, so it runs while the chooser is shown and before
        // it closes.
        dialogs.whileShown.push_back(std::move(act));
        Inspector->findChild<QToolButton*>("ButtonCustomImages")->click();
    }
    // The chooser is a single dialog, OKBottomDlg, so its labels and buttons are found by their
    // names in it.
    static QLabel* label(const char* name) { return OKBottomDlg->findChild<QLabel*>(name); }
    static void click(const char* name) { OKBottomDlg->findChild<QAbstractButton*>(name)->click(); }
};

TEST_F(ChooserTest, EveryRowIsNamedForItsKeyAndCaptionedFromTheLanguageFile) {
    ASSERT_NE(OKBottomDlg, nullptr);
    EXPECT_EQ(OKBottomDlg->objectName(), "OKBottomDlg");
    EXPECT_EQ(OKBottomDlg->windowTitle(), "Button pictures");
    EXPECT_EQ(OKBottomDlg->Pages->widget(0)->objectName(), "Select");
    EXPECT_EQ(OKBottomDlg->Pages->widget(1)->objectName(), "TrueFalse");
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"s1", "a"}, {"s2", "a"}, {"s3", "a"}, {"tf1", "s"}, {"tf2", "s"}, {"tf3", "s"},
        {"tf4", "s"}, {"tf5", "s"}, {"tf6", "s"}, {"tf7", "s"}};
    for (const auto& [key, choose] : rows) {
        SCOPED_TRACE(key);
        // Keys starting with "s" sit on page 0 and the "tf" keys on page 1. A row's choose button
        // is named key + "a" on page 0 and key + "s" on page 1, and its clear button key + "c".
        const QWidget* page = OKBottomDlg->Pages->widget(key[0] == 's' ? 0 : 1);
        ASSERT_NE(page->findChild<QLabel*>(QString::fromStdString(key)), nullptr);
        const auto* chooseButton = page->findChild<QAbstractButton*>(QString::fromStdString(key + choose));
        const auto* clearButton = page->findChild<QAbstractButton*>(QString::fromStdString(key + "c"));
        ASSERT_NE(chooseButton, nullptr);
        ASSERT_NE(clearButton, nullptr);
        EXPECT_EQ(chooseButton->text(), "Choose...");
        EXPECT_EQ(clearButton->text(), "Clear");
    }
    for (const char* state : {"sNornalLabel", "sHighlightLabel", "sSelectedLabel", "tfNormalLabel", "tfTrueHLabel",
                              "tfFalseHLabel", "tfTrueSLabel", "tfFalesSLabel", "tfTrueFalseHLabel",
                              "tfFalseTrueHLabel"}) {
        ASSERT_NE(label(state), nullptr) << state;
        EXPECT_FALSE(label(state)->text().isEmpty()) << state;
    }
    // The last letter of a button's name is dropped to give the key of its row.
    EXPECT_EQ(imageKeyOfButton("tf3s"), "tf3");
    EXPECT_EQ(imageKeyOfButton("s2c"), "s2");
}

TEST_F(ChooserTest, OpensOnThePageOfTheButtonTypeWithItsFiles) {
    mvButton* button = newButton(1);
    w->changeSettingPath("tf2", "/pictures/true over.gif");
    w->changeSetting("tf5", "0");
    // The inspector page is loaded from the button's markup. The chooser then opens on the page of
    // the button's type, with the files stored for it.
    Inspector->loadPage('b', button->markup);
    QString tf2, tf5;
    int page = -1;
    openChooser([&](QDialog*) {
        page = OKBottomDlg->Pages->currentIndex();
        tf2 = label("tf2")->text();
        tf5 = label("tf5")->text();
    });
    EXPECT_TRUE(dialogs.shown.contains("form: OKBottomDlg"));
    EXPECT_EQ(page, 1);
    // Only the file name of the stored path is shown. A state stored as "0", like tf5, shows an
    // empty label.
    EXPECT_EQ(tf2, "true over.gif");
    EXPECT_EQ(tf5, "");

    newButton(0);
    Inspector->loadPage('b', lastOf(w->buttonSlots)->markup);
    openChooser([&](QDialog*) { page = OKBottomDlg->Pages->currentIndex(); });
    EXPECT_EQ(page, 0);
}

TEST_F(ChooserTest, AChosenFileIsStoredAsChosenAndShownByName) {
    mvButton* button = newButton(1);
    Inspector->loadPage('b', button->markup);
    MainForm->lastPictureDir = "/start/here/";
    // The path is stored byte for byte as chosen and decodes back to the same string. The label
    // shows its file name read as Windows-1252.
    const std::string chosen = dir.file("img/f\xE9.gif");  // stored as chosen, accent and all
    dialogs.fileNames.push_back(platform::fromStoredPath(chosen));
    const int position = w->historyPosition;
    QString shown;
    openChooser([&](QDialog*) {
        click("tf3s");
        shown = label("tf3")->text();
    });
    // The file dialog starts in lastPictureDir. After a choice, that becomes the chosen file's
    // folder with a trailing slash.
    EXPECT_TRUE(dialogs.shown.contains("open: Import Picture... in /start/here/"));
    EXPECT_EQ(decodeMarkupValue(getTag(button->markup, "tf3")), chosen);
    EXPECT_EQ(shown, platform::fromCp1252("f\xE9.gif"));
    EXPECT_EQ(MainForm->lastPictureDir, dir.file("img/"));
    // A single choice adds exactly one undo step.
    EXPECT_EQ(w->historyPosition, position + 1);
}

TEST_F(ChooserTest, ACancelledChoiceChangesNothing) {
    mvButton* button = newButton(0);
    Inspector->loadPage('b', button->markup);
    MainForm->lastPictureDir = "/start/here/";
    const std::string before = button->markup;
    const int position = w->historyPosition;
    // No file name is queued, so the file dialog is cancelled. The markup, the last folder and the
    // history all stay as they were.
    openChooser([&](QDialog*) { click("s1a"); });
    EXPECT_EQ(button->markup, before);
    EXPECT_EQ(MainForm->lastPictureDir, "/start/here/");
    EXPECT_EQ(w->historyPosition, position);
}

TEST_F(ChooserTest, ClearingAStateStoresNoFileAndEmptiesItsLabel) {
    mvButton* button = newButton(0);
    w->changeSettingPath("s2", "/pictures/over.gif");
    Inspector->loadPage('b', button->markup);
    QString before, after;
    openChooser([&](QDialog*) {
        before = label("s2")->text();
        click("s2c");
        after = label("s2")->text();
    });
    EXPECT_EQ(before, "over.gif");
    // Clearing stores "0", the value an empty state has, as the tf5 case above shows.
    EXPECT_EQ(getTag(button->markup, "s2"), "0");
    EXPECT_EQ(after, "");
}

TEST_F(ChooserTest, ChoicesOutliveTheDialogAndEachIsAnUndoStep) {
    mvButton* button = newButton(0);
    Inspector->loadPage('b', button->markup);
    const std::string over = dir.file("over.gif");
    const std::string chosen = dir.file("chosen.gif");
    // The two queued names are used in order, the first by s2's button and the second by s3's.
    dialogs.fileNames.push_back(platform::fromStoredPath(over));
    dialogs.fileNames.push_back(platform::fromStoredPath(chosen));
    const std::string overBefore = getTag(button->markup, "s2");
    const std::string chosenBefore = getTag(button->markup, "s3");
    const int position = w->historyPosition;
    openChooser([&](QDialog*) {
        click("s2a");
        click("s3a");
    });
    EXPECT_EQ(decodeMarkupValue(getTag(button->markup, "s2")), over);
    EXPECT_EQ(decodeMarkupValue(getTag(button->markup, "s3")), chosen);
    EXPECT_EQ(w->historyPosition, position + 2);
    QString reopened;
    // Opening the chooser again shows the stored s3 file, so the choices were kept after the
    // dialog closed.
    openChooser([&](QDialog*) { reopened = label("s3")->text(); });
    EXPECT_EQ(reopened, "chosen.gif");
    // Each choice is its own step: the first undo restores s3 only, and the second restores s2.
    w->undo();
    EXPECT_EQ(decodeMarkupValue(getTag(button->markup, "s2")), over);
    EXPECT_EQ(getTag(button->markup, "s3"), chosenBefore);
    w->undo();
    EXPECT_EQ(getTag(button->markup, "s2"), overBefore);
}

}  // namespace
