// The drag item: its template, what it stores and re-stores, its targets
// edited in design, the drops, answers and marking while the question is
// tried, and its undo labels and lock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../support/FakeHost.h"
#include "../support/Patterns.h"
#include "objects/DesignFrame.h"
#include "objects/DragControls.h"
#include "objects/Mvdrag.h"
#include "shared/Mvutils.h"

namespace {

using Steps = std::vector<std::pair<int, std::string>>;

// Targets of the stored item: Mat scores 1, Rug nothing.
const std::string matAndRug = " 0,Mat,1.00,100,100,100,100;2,Rug,0,300,100,100,100;";

std::string storedItem(const std::vector<std::pair<std::string, std::string>>& tags = {}) {
    // Builds a stored item from the template with a fixed id, the name "Cat" and the Mat and Rug
    // targets, then writes each extra tag over it in order.
    std::string markup = std::string(mvDrag::templateMarkup) + "<id>Drag202401020304051</id><DragName>Cat</DragName>";
    markup = setTag(markup, "targets", matAndRug);
    for (const auto& [name, value] : tags) markup = setTagText(markup, name, value);
    return markup;
}

// A host whose overlap answer depends on the box asked about.
class OverlapHost : public FakeHost {
public:
    // By default no box is occupied; tests replace this to occupy chosen boxes.
    std::function<bool(const QRect&)> occupied = [](const QRect&) { return false; };
    bool dragOverlapsOther(const mvDrag* asking, const QRect& bounds) override {
        // The base call still runs, so the host's record of overlap questions is kept while the
        // answer comes from occupied.
        FakeHost::dragOverlapsOther(asking, bounds);
        return occupied(bounds);
    }
    // The target grid cells the item wrote itself: "slot column text".
    std::vector<std::string> shownCells;
    void inspectorShowTargetCell(int slot, int column, const std::string& text) override {
        // Each grid cell the item writes is recorded as "slot column text", for example "4 1 0".
        shownCells.push_back(std::to_string(slot) + " " + std::to_string(column) + " " + text);
    }
};

// Glides record their steps instead of waiting.
class NoGliding {
public:
    // Swaps the static glide wait for one that only records the milliseconds, so each glide step
    // adds one entry and no test sleeps.
    NoGliding() {
        saved = std::move(mvDrag::glideWait);
        mvDrag::glideWait = [this](int ms) { waits.push_back(ms); };
    }
    // Restores the saved wait, so tests outside this fixture glide as usual.
    ~NoGliding() { mvDrag::glideWait = std::move(saved); }
    std::vector<int> waits;

private:
    std::function<void(int)> saved;
};

class DragTest : public testing::Test {
protected:
    // The host is declared first because the effects recorder takes its page and must be built
    // after it.
    OverlapHost host;
    NoWaiting effects{&host.page};
    NoGliding glides;

    DragTest() {
        // The tick and the cross get different sizes so that tests can tell which sign is shown by
        // its size alone.
        host.tick = QPixmap(16, 16);
        host.cross = QPixmap(12, 12);
    }

    // Builds an item on the host's page and its controls for the given mode, where 0 is design and
    // 1 is trying the question. It also registers the item in host.objects, so overlap checks can
    // find it.
    std::unique_ptr<mvDrag> item(const std::string& markup, int mode = 0, bool selected = false) {
        auto made = std::make_unique<mvDrag>(host, &host.page, mode, 0, markup, selected);
        made->buildControls(mode);
        host.objects.push_back(made.get());
        return made;
    }

    static void send(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held) {
        ASSERT_NE(target, nullptr);
        // The event's global position is mapped from the target, and sendEvent delivers it at
        // once, so the state can be checked right after each call.
        QMouseEvent event(type, QPointF(local), target->mapToGlobal(QPointF(local)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
    // Picks the piece up at `grip`, moves the pointer by (dx, dy) and lets go.
    static void dragBy(QWidget* piece, QPoint grip, int dx, int dy) {
        send(piece, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        send(piece, QEvent::MouseMove, grip + QPoint(dx, dy), Qt::NoButton, Qt::LeftButton);
        send(piece, QEvent::MouseButtonRelease, grip + QPoint(dx, dy), Qt::LeftButton, Qt::NoButton);
    }
    // Drags the item so that its top left lands on (left, top).
    static void dropAt(mvDrag& drag, int left, int top) {
        DragPiece* piece = drag.itemControl();
        ASSERT_NE(piece, nullptr);
        // With the grip at (5, 5), moving by the difference between the wanted and current corner
        // puts the piece's top left at (left, top).
        dragBy(piece, QPoint(5, 5), left - piece->x(), top - piece->y());
    }
};

// ---------------------------------------------------------------------------
// A new item and what it stores

TEST_F(DragTest, ANewItemHasTheTemplateInItsOrderAndItsNumberedName) {
    // Step 3 becomes createdAtStep and the number 7 ends the default name.
    std::unique_ptr<mvDrag> made(mvDrag::createNew(host, &host.page, 0, 3, 7));
    // The whole markup must match in template order. The id is "Drag" followed by at least fifteen
    // digits.
    EXPECT_TRUE(matchesWhole(made->markup, "<DragLayer>6</DragLayer><DragLeft>450</DragLeft><DragTop>350</DragTop>"
                   "<DragHeight>25</DragHeight><DragWidth>100</DragWidth><dragFilePathAbs>0</dragFilePathAbs>"
                   "<dragFilePathRel></dragFilePathRel><dragOverFilePathAbs>0</dragOverFilePathAbs>"
                   "<dragOverFilePathRel></dragOverFilePathRel><dragDownFilePathAbs>0</dragDownFilePathAbs>"
                   "<dragDownFilePathRel></dragDownFilePathRel><DragMarkIfNotSelected>0</DragMarkIfNotSelected>"
                   "<DragResultsText>-empty45646-</DragResultsText><targets></targets>"
                   "<dragCanIntersect>0</dragCanIntersect><DragLockPosition>0</DragLockPosition>"
                   "<id>Drag[0-9]{14}[0-9]+</id><DragName>text110 7</DragName>"))
        << made->markup;
    EXPECT_EQ(made->createdAtStep, 3);
    EXPECT_TRUE(host.historySteps.empty());  // the window records the creation
    ASSERT_NE(made->itemButton, nullptr);
    // The button and the design frame both take the template's box, 450, 350, 100 by 25.
    EXPECT_EQ(made->itemButton->geometry(), QRect(450, 350, 100, 25));
    EXPECT_EQ(made->itemButton->caption(), "text110 7");
    ASSERT_NE(made->frame, nullptr);
    EXPECT_EQ(made->frame->geometry(), QRect(450, 350, 100, 25));
    EXPECT_FALSE(effects.waits.empty());  // announced by the zoom-in effect
}

// Two stored forms are each written, read back from inside their mvDrag block and written again:
// one plain, and one with a picture and a results text holding markup characters. Rebuilding the
// controls for trying and for design must change nothing and record no step.
TEST_F(DragTest, ItsBlockReadsBackAndRebuildsWithoutAChange) {
    QTemporaryDir dir;
    // The picture must exist on disk for the item to load it.
    QImage(40, 30, QImage::Format_RGB32).save(dir.filePath("cat.bmp"));
    host.filePath = dir.filePath("question.mvq").toStdString();
    for (const std::string& stored :
         {storedItem(), storedItem({{"dragFilePathAbs", dir.filePath("cat.bmp").toStdString()},
                                    {"DragResultsText", "Cats <b>sit</b> & purr"}})}) {
        auto first = item(stored, 0, true);
        const std::string block = first->writeMarkup();
        ASSERT_EQ(block.substr(0, 8), "<mvDrag>");
        // getTag takes what lies between the block's mvDrag tags, which is the form an item is
        // built from.
        auto second = item(getTag(block, "mvDrag"));
        EXPECT_EQ(second->writeMarkup(), block);
        second->buildControls(1);
        second->buildControls(0);
        EXPECT_EQ(second->writeMarkup(), block);
        EXPECT_EQ(second->targets, first->targets);
        EXPECT_TRUE(host.historySteps.empty());
    }
}

// The item shows its own 40 by 30 picture at its stored corner. The over and held-down pictures
// stay hidden, and the stored size ends as the held-down picture's 60 by 45 because that one loads
// last. Loading records no step.
TEST_F(DragTest, APictureItemTakesItsPicturesSizeTheHeldDownOneLast) {
    QTemporaryDir dir;
    const auto picture = [&](const char* name, int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(dir.filePath(name));
        return dir.filePath(name).toStdString();
    };
    auto drag = item(storedItem({{"dragFilePathAbs", picture("item.bmp", 40, 30)},
                                 {"dragOverFilePathAbs", picture("over.bmp", 50, 20)},
                                 {"dragDownFilePathAbs", picture("down.bmp", 60, 45)}}));
    EXPECT_EQ(drag->itemButton, nullptr);
    ASSERT_NE(drag->itemImage, nullptr);
    EXPECT_EQ(drag->itemImage->geometry(), QRect(450, 350, 40, 30));
    EXPECT_TRUE(drag->overImage->isHidden());
    EXPECT_TRUE(drag->downImage->isHidden());
    EXPECT_EQ(getTag(drag->markup, "DragWidth"), "60");
    EXPECT_EQ(getTag(drag->markup, "DragHeight"), "45");
    EXPECT_EQ(drag->frame->geometry(), QRect(450, 350, 60, 45));
    EXPECT_TRUE(host.historySteps.empty());

    // Given another size, only the frame follows; the next build restores it.
    drag->setSelected(true);
    // A width of 90 resizes only the design frame; the picture keeps its 40 pixels until the next
    // build sets the stored width back to 60.
    drag->changeSetting("DragWidth", "90");
    EXPECT_EQ(drag->frame->width(), 90);
    EXPECT_EQ(drag->itemImage->width(), 40);
    drag->buildControls(0);
    EXPECT_EQ(getTag(drag->markup, "DragWidth"), "60");
}

// ---------------------------------------------------------------------------
// Targets in design

TEST_F(DragTest, SelectingShowsTheTargetsAndAnEmptyGridRowMakesANewOne) {
    // Selecting shows the grid with row 0 picked and a box for each used slot, 0 and 2. Slot 1 has
    // no target and gets no box.
    auto drag = item(storedItem());
    drag->setSelected(true);
    EXPECT_EQ(host.targetRows, std::vector<int>{0});
    ASSERT_NE(drag->targetShapes[0], nullptr);
    EXPECT_EQ(drag->targetShapes[0]->geometry(), QRect(100, 100, 100, 100));
    EXPECT_NE(drag->targetShapes[2], nullptr);
    EXPECT_EQ(drag->targetShapes[1], nullptr);

    effects.waits.clear();
    // Picking the empty row 4 makes a target there and records it as one step. Its default name
    // ends in the slot number plus one, "5", and it gets mark 0 and the box 200, 200, 100, 100.
    // The grid is reloaded, and the new box is drawn red and flashed.
    drag->selectTarget(4);
    EXPECT_EQ(host.historySteps, (Steps{{1, "text118"}}));
    EXPECT_EQ(getTagText(drag->markup, "targets"), matAndRug + "4,text111 5,0,200,200,100,100;");
    EXPECT_EQ(host.loadedMarkup, drag->markup);  // the grid shows the new row
    ASSERT_NE(drag->targetShapes[4], nullptr);
    EXPECT_EQ(drag->targetShapes[4]->penColour(), QColor(Qt::red));
    EXPECT_FALSE(effects.waits.empty());  // flashed

    // Choosing it again neither makes nor flashes anything.
    effects.waits.clear();
    drag->selectTarget(4);
    EXPECT_EQ(host.historySteps.size(), 1u);
    EXPECT_TRUE(effects.waits.empty());
    // Rows that are no target, and an item that is not selected, do nothing.
    drag->selectTarget(-1);
    drag->selectTarget(100);
    drag->setSelected(false);
    drag->selectTarget(6);
    EXPECT_EQ(host.historySteps.size(), 1u);
}

TEST_F(DragTest, ATargetDraggedAndSizedIsStoredAsOneStepEach) {
    auto drag = item(storedItem(), 0, true);
    TargetFrame* mat = drag->targetShapes[0];
    ASSERT_NE(mat, nullptr);
    // A press inside the Mat box selects that target in the item and in the grid.
    send(mat, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(drag->selectedTarget, 0);
    EXPECT_EQ(host.targetRows.back(), 0);
    send(mat, QEvent::MouseMove, QPoint(50, 30), Qt::NoButton, Qt::LeftButton);
    send(mat, QEvent::MouseButtonRelease, QPoint(50, 30), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(host.historySteps, (Steps{{1, "text118"}}));
    // The 30 by 10 move shifts the box from 100, 100 to 130, 110, recorded as one step.
    EXPECT_EQ(drag->targets[0].left, 130);
    EXPECT_EQ(drag->targets[0].top, 110);

    // The right edge sizes the width.
    send(mat, QEvent::MouseButtonPress, QPoint(95, 20), Qt::LeftButton, Qt::LeftButton);
    send(mat, QEvent::MouseMove, QPoint(150, 20), Qt::NoButton, Qt::LeftButton);
    send(mat, QEvent::MouseButtonRelease, QPoint(150, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(host.historySteps.size(), 2u);
    // The stored width is 150, the pointer's x inside the box at release, rather than 100 plus the
    // 55-pixel move; the height stays 100.
    EXPECT_EQ(getTagText(drag->markup, "targets"), " 0,Mat,1.00,130,110,150,100;2,Rug,0,300,100,100,100;");
}

TEST_F(DragTest, DeleteTakesTheSelectedTargetFirstThenTheItem) {
    auto drag = item(storedItem(), 0, true);
    drag->selectTarget(2);
    // With a target selected, the first delete removes only that target, clears the selection and
    // keeps the item alive.
    drag->deleteIfSelected();
    EXPECT_TRUE(drag->alive);
    EXPECT_EQ(getTagText(drag->markup, "targets"), " 0,Mat,1.00,100,100,100,100;");
    EXPECT_EQ(drag->targetShapes[2], nullptr);
    EXPECT_EQ(drag->selectedTarget, -1);
    drag->deleteIfSelected();
    EXPECT_FALSE(drag->alive);
}

// For the name column, the name comes from the third argument. "  Big;  mat,  " loses its
// semicolon and comma and has its spaces collapsed and trimmed, giving "Big mat". The mark "1.5"
// is stored as "1.50".
TEST_F(DragTest, GridEditsStoreNamesWithoutSeparatorsAndMarksAsTwoDecimals) {
    auto drag = item(storedItem(), 0, true);
    drag->setTargetCell(0, 0, "  Big;  mat,  ", "");
    drag->setTargetCell(2, 1, "Rug", "1.5");
    // Grid edits wait as pending and are written as one step only when the item is deselected.
    EXPECT_TRUE(drag->targetsDirty);
    EXPECT_TRUE(host.historySteps.empty());  // written later, as one step
    drag->setSelected(false);
    EXPECT_EQ(host.historySteps, (Steps{{1, "text118"}}));
    EXPECT_EQ(getTagText(drag->markup, "targets"), " 0,Big mat,1.00,100,100,100,100;2,Rug,1.50,300,100,100,100;");
}

// One way of typing into the empty grid row 4. otherCell is the single grid cell the item fills in
// itself, and storedEntry is the target entry finally stored.
struct EmptyRowCase {
    const char* name;
    int column;
    const char* rowName;  // the name cell's text handed on with the edit
    const char* typed;
    const char* storedEntry;
    const char* otherCell;
};

// Prints the case by its name in test output.
void PrintTo(const EmptyRowCase& c, std::ostream* os) { *os << c.name; }

class TypingIntoAnEmptyRowTest : public DragTest, public testing::WithParamInterface<EmptyRowCase> {};

TEST_P(TypingIntoAnEmptyRowTest, MakesTheTargetThenTheTypingEditsIt) {
    const EmptyRowCase& c = GetParam();
    auto drag = item(storedItem(), 0, true);
    // Typing into an empty row first makes the target with its defaults, as picking the row does;
    // the typed value stays pending as a separate edit.
    drag->setTargetCell(4, c.column, c.rowName, c.typed);
    // Made as a picked row makes it: stored at once, its box shown, flashed.
    EXPECT_EQ(host.historySteps, (Steps{{1, "text118"}}));
    EXPECT_EQ(getTagText(drag->markup, "targets"), matAndRug + "4,text111 5,0,200,200,100,100;");
    ASSERT_NE(drag->targetShapes[4], nullptr);
    EXPECT_EQ(drag->targetShapes[4]->penColour(), QColor(Qt::red));
    EXPECT_EQ(drag->selectedTarget, 4);
    // A typed name leads the item to write the default mark "0" into column 1, and a typed mark
    // leads it to write the default name into column 0.
    EXPECT_EQ(host.shownCells, std::vector<std::string>{c.otherCell});

    // The typing is an edit of its own, written with the next one.
    EXPECT_TRUE(drag->targetsDirty);
    drag->setSelected(false);
    EXPECT_EQ(host.historySteps, (Steps{{1, "text118"}, {2, "text118"}}));
    EXPECT_EQ(getTagText(drag->markup, "targets"), matAndRug + c.storedEntry);
    // Deselecting writes no further grid cells.
    EXPECT_EQ(host.shownCells.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypingIntoAnEmptyRowTest, testing::Values(
    EmptyRowCase{"AName", 0, "Lid", "Lid", "4,Lid,0,200,200,100,100;", "4 1 0"},
    EmptyRowCase{"AMarkKeepsTheDefaultName", 1, "", "1.5", "4,text111 5,1.50,200,200,100,100;", "4 0 text111 5"}));

TEST_F(DragTest, ATargetNameHoldingMarkupOrSeparatorsChangesNothingElse) {
    auto drag = item(storedItem(), 0, true);
    // The name holds both separators and closing tags that could end the targets, the item block
    // or the name early.
    const std::string evil = "a;b,c</targets></mvDrag><DragName>Evil</DragName>";
    drag->setTargetCell(0, 0, evil, "");
    // Writes the pending grid edit into the markup before the block is taken.
    drag->writeTargets();
    const std::string block = drag->writeMarkup();
    const std::string question = "<mvQuestion>" + block + "<mvText>after</mvText></mvQuestion>";

    // Reading the block out of a whole question checks that the name's tags end neither the item
    // block nor the question.
    auto back = item(getTag(question, "mvDrag"));
    EXPECT_EQ(getTagText(back->markup, "DragName"), "Cat");
    EXPECT_EQ(getTag(question, "mvText"), "after");
    // The name keeps its tag-like text and loses only the separators, while slot 2 and Mat's box
    // read back unchanged.
    EXPECT_EQ(back->targets[0].name, "abc</targets></mvDrag><DragName>Evil</DragName>");
    EXPECT_EQ(back->targets[2], drag->targets[2]);
    EXPECT_EQ(back->targets[0].left, 100);
}

TEST_F(DragTest, UndoAfterAGridEditRestoresTheTargetsWithoutAStep) {
    auto drag = item(storedItem(), 0, true);
    const std::string before = drag->markup;
    // Picking empty row 5 makes a target and records step 1.
    drag->selectTarget(5);  // step 1
    host.syncHistoryPosition();
    // This rename stays pending; the undo below must drop it without writing it as a step.
    drag->setTargetCell(0, 0, "Renamed", "");

    // The window's Undo: the objects learn the position, step back, and the
    // page is built again and deselected.
    host.syncHistoryPosition();
    drag->gotoStep(0);
    drag->buildControls(0);
    host.deselectAll();

    EXPECT_EQ(host.historySteps, (Steps{{1, "text118"}}));
    EXPECT_EQ(drag->markup, before);
    EXPECT_EQ(drag->targets[0].name, "Mat");
    // After the undo, slot 5 is empty again, so the target made by picking it is gone.
    EXPECT_FALSE(drag->targets[5].inUse());
}

TEST_F(DragTest, PendingGridEditsCanBeCommittedBeforeTheWindowSteps) {
    auto drag = item(storedItem(), 0, true);
    drag->setTargetCell(0, 0, "Renamed", "");
    // Commits the pending rename as one step; the second call finds nothing pending and records
    // nothing.
    drag->commitTargetEdits();
    drag->commitTargetEdits();
    EXPECT_EQ(host.historySteps, (Steps{{1, "text118"}}));
    host.syncHistoryPosition();
    drag->gotoStep(0);
    drag->buildControls(0);
    // Going back to step 0 then brings back the name from before the commit.
    EXPECT_EQ(drag->targets[0].name, "Mat");
}

// ---------------------------------------------------------------------------
// Settings, labels and lock

struct LabelCase {
    const char* tag;
    const char* value;
    const char* label;
};

// Each setting is recorded under its own label, while left and top share one, and so do width and
// height. DragLayer gets "undefined". A fresh item is used for each case, and the steps are
// cleared before it.
TEST_F(DragTest, EachSettingRecordsItsOwnLabel) {
    const LabelCase cases[] = {
        {"DragLeft", "5", "text112"},          {"DragTop", "5", "text112"},
        {"DragWidth", "50", "text113"},        {"DragHeight", "50", "text113"},
        {"DragName", "Dog", "text114"},        {"dragFilePathAbs", "/nowhere/a.bmp", "text115"},
        {"dragOverFilePathAbs", "/b.bmp", "text116"}, {"dragDownFilePathAbs", "/c.bmp", "text117"},
        {"DragResultsText", "Well done", "text119"}, {"DragMarkIfNotSelected", "0.5", "text120"},
        {"dragCanIntersect", "1", "text121"},  {"DragLockPosition", "1", "text122"},
        {"DragLayer", "3", "undefined"},
    };
    for (const LabelCase& c : cases) {
        host.historySteps.clear();
        auto drag = item(storedItem(), 0, true);
        drag->changeSetting(c.tag, c.value);
        EXPECT_EQ(host.historySteps, (Steps{{1, c.label}})) << c.tag;
    }
}

TEST_F(DragTest, TheNotPlacedMarkIsStoredShortEvenWhenMissing) {
    // The item is built with no not-placed mark tag at all.
    auto drag = item(removeTag(storedItem(), "DragMarkIfNotSelected"), 0, true);
    drag->changeSetting("DragMarkIfNotSelected", "1.50");
    // The tag is added, and "1.50" is stored in its short form "1.5".
    EXPECT_EQ(getTag(drag->markup, "DragMarkIfNotSelected"), "1.5");
    drag->changeSetting("Unheld", "1");
    // A tag the item does not hold is not added to the markup.
    EXPECT_EQ(getTag(drag->markup, "Unheld"), "");
}

TEST_F(DragTest, ANameChangeReachesTheButtonAndARemovedPictureItsRelativePath) {
    auto drag = item(storedItem({{"dragOverFilePathAbs", "/x.bmp"}, {"dragOverFilePathRel", "x.bmp"}}), 0, true);
    drag->changeSetting("DragName", "Dog");
    EXPECT_EQ(drag->itemButton->caption(), "Dog");
    EXPECT_EQ(drag->frame->toolTip(), "Dog");
    drag->changeSetting("dragOverFilePathAbs", "0");
    // Setting the over picture to "0" also sets its relative path tag to "0".
    EXPECT_EQ(getTag(drag->markup, "dragOverFilePathRel"), "0");
}

TEST_F(DragTest, ALockedItemRefusesToMoveWithItsOwnWarning) {
    auto drag = item(storedItem({{"DragLockPosition", "1"}}), 0, true);
    // A locked item gives the "lock3" warning, is deselected and keeps the frame at 450.
    drag->arrowMove("arrowLeft");
    EXPECT_EQ(host.warnings, std::vector<std::string>{"lock3"});
    EXPECT_FALSE(drag->selected);
    EXPECT_EQ(drag->frame->x(), 450);
}

TEST_F(DragTest, ArrowKeysMoveTheItemButNotItsTargets) {
    auto drag = item(storedItem(), 0, true);
    // One arrow press moves the button and the frame by one pixel, from 450 to 451; target boxes
    // stay where they are.
    drag->arrowMove("arrowRight");
    EXPECT_EQ(drag->itemButton->x(), 451);
    EXPECT_EQ(drag->frame->x(), 451);
    EXPECT_EQ(drag->targetShapes[0]->x(), 100);
    // The move is stored only when this setting call arrives, as one step labelled like DragLeft,
    // with the new left 451.
    drag->changeSetting("arrowRight", "");
    EXPECT_EQ(host.historySteps, (Steps{{1, "text112"}}));
    EXPECT_EQ(getTag(drag->markup, "DragLeft"), "451");
}

TEST_F(DragTest, AResizeByTheFrameSizesTheButtonAsOneStep) {
    auto drag = item(storedItem(), 0, true);
    DesignFrame* frame = drag->frame;
    // A press at x 95, near the right edge of the 100-wide frame, sizes the width.
    send(frame, QEvent::MouseButtonPress, QPoint(95, 5), Qt::LeftButton, Qt::LeftButton);
    send(frame, QEvent::MouseMove, QPoint(160, 5), Qt::NoButton, Qt::LeftButton);
    send(frame, QEvent::MouseButtonRelease, QPoint(160, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(host.historySteps, (Steps{{1, "text113"}}));
    // The button takes the new width of 160, the pointer's x at release, while keeping its corner
    // and height.
    EXPECT_EQ(drag->itemButton->geometry(), QRect(450, 350, 160, 25));
}

// ---------------------------------------------------------------------------
// Trying the question

TEST_F(DragTest, ADropOnATargetSettlesCentredAndIsQueued) {
    auto drag = item(storedItem(), 1);
    // While the question is tried, there is no design frame and no target boxes.
    EXPECT_EQ(drag->frame, nullptr);
    EXPECT_EQ(drag->targetShapes[0], nullptr);
    dropAt(*drag, 120, 120);
    // Dropped at (120, 120) over Mat, the item settles on the box. Its left is 100, since both are
    // 100 wide, and its top is 138, which puts the 25-high item around the box's middle at 150.
    EXPECT_EQ(drag->itemButton->pos(), QPoint(100, 138));
    EXPECT_EQ(drag->droppedTarget, 0);
    // Mat's mark of 1.00 gives a score of 100.
    EXPECT_EQ(drag->score, 100);
    EXPECT_EQ(host.queueCalls, (std::vector<std::pair<std::string, const void*>>{{"queue drag", drag.get()}}));
    EXPECT_EQ(glides.waits.size(), 21u);  // from (120, 120): 20 pixels along x
    // dragCanIntersect "0": the centred box was checked, edges as corners.
    ASSERT_EQ(host.overlapQuestions.size(), 1u);
    EXPECT_EQ(host.overlapQuestions[0].left(), 100);
    EXPECT_EQ(host.overlapQuestions[0].right(), 200);
    // The box asked about runs from 100 to 200 across and ends at 138 + 25 = 163.
    EXPECT_EQ(host.overlapQuestions[0].bottom(), 163);

    // Dropped on bare page: home, nothing placed.
    dropAt(*drag, 600, 10);
    // The item glides back to its stored corner, 450, 350, and is taken off the queue.
    EXPECT_EQ(drag->itemButton->pos(), QPoint(450, 350));
    EXPECT_EQ(drag->droppedTarget, -1);
    EXPECT_EQ(drag->score, 0);
    EXPECT_EQ(host.queueCalls.back(), (std::pair<std::string, const void*>{"unqueue drag", drag.get()}));
}

TEST_F(DragTest, WithoutOverlapAllowedAnOccupiedFirstTargetSendsTheDropHome) {
    // Two targets under the drop; the first is taken by another item.
    auto drag = item(setTag(storedItem(), "targets", " 0,Mat,1,100,100,100,100;1,Big,1,100,100,300,300;"), 1);
    // Only boxes whose left is 100 are occupied. Centred on Big, which is 300 wide, the item's box
    // would start at 200 and be free.
    host.occupied = [](const QRect& box) { return box.left() == 100; };
    dropAt(*drag, 120, 120);
    EXPECT_EQ(drag->itemButton->pos(), QPoint(450, 350));
    EXPECT_EQ(drag->droppedTarget, -1);
    EXPECT_EQ(host.overlapQuestions.size(), 1u);  // the free target was not tried
    EXPECT_EQ(host.queueCalls.back().first, "unqueue drag");

    // Allowed to overlap, the same drop stays.
    auto allowed = item(setTag(drag->markup, "dragCanIntersect", "1"), 1);
    // The same drop with overlap allowed keeps the item on the first target, slot 0.
    dropAt(*allowed, 120, 120);
    EXPECT_EQ(allowed->droppedTarget, 0);
}

TEST_F(DragTest, MarkingScoresTheTargetAndShowsTickOrCross) {
    auto drag = item(storedItem({{"DragResultsText", "Cats sit on mats."}}), 1);
    std::int64_t score = 0, maximum = 0, minimum = 0;
    std::string report;
    dropAt(*drag, 120, 120);
    // Marking adds Mat's 100 to the score and to the maximum, and 0 to the minimum, which is the
    // not-placed mark's value. It writes the item's name, results text, target and mark to the
    // report, each line ending in a carriage return and a newline.
    drag->MarkAnswer(score, maximum, minimum, report);
    EXPECT_EQ(score, 100);
    EXPECT_EQ(maximum, 100);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(report, "text123: Cat\r\nCats sit on mats.\r\ntext125 Mat\r\ntext107 1.00\r\n\r\n");
    ASSERT_NE(drag->markImage, nullptr);
    EXPECT_EQ(drag->markImage->size(), QSize(16, 16));  // the tick
    // The 16 by 16 tick sits 20 pixels in from the item's right edge, level with its top.
    EXPECT_EQ(drag->markImage->pos(), QPoint(100 + 100 - 20, 138));

    // Picked up again, the sign goes; on the wrong target, a cross.
    dropAt(*drag, 320, 120);
    EXPECT_EQ(drag->markImage, nullptr);
    report.clear();
    drag->MarkAnswer(score, maximum, minimum, report);
    EXPECT_EQ(drag->markImage->size(), QSize(12, 12));
    // On Rug, the 12 by 12 cross is shown and the report gives Rug with 0.00.
    EXPECT_NE(report.find("text125 Rug\r\ntext107 0.00"), std::string::npos);

    // Not placed: the not-placed mark, no sign.
    drag->ResetQuestion();
    EXPECT_EQ(drag->markImage, nullptr);
    report.clear();
    drag->MarkAnswer(score, maximum, minimum, report);
    // After a reset, the item is unplaced and the report gives the not-placed line with the stored
    // mark 0.00.
    EXPECT_EQ(report, "text123: Cat\r\nCats sit on mats.\r\ntext124\r\ntext107 0.00\r\n\r\n");
    EXPECT_EQ(drag->markImage, nullptr);
}

TEST_F(DragTest, MarkingAddsToTotalsBeyondThirtyTwoBits) {
    // A mark of 20000000 is 2000000000 in hundredths.
    auto drag = item(setTag(storedItem(), "targets", " 0,Rich,20000000,100,100,100,100;"), 1);
    dropAt(*drag, 120, 120);
    std::int64_t score = INT_MAX, maximum = INT_MAX, minimum = INT_MIN;
    std::string report;
    drag->MarkAnswer(score, maximum, minimum, report);
    // Added to INT_MAX, the sum needs 64 bits. The minimum stays INT_MIN because the not-placed
    // mark is 0.
    EXPECT_EQ(score, std::int64_t{INT_MAX} + 2000000000);
    EXPECT_EQ(maximum, std::int64_t{INT_MAX} + 2000000000);
    EXPECT_EQ(minimum, std::int64_t{INT_MIN});
    EXPECT_NE(report.find("text107 20000000.00"), std::string::npos);
}

TEST_F(DragTest, OnlyADraggableItemInPlayIsMarked) {
    std::int64_t score = 0, maximum = 0, minimum = 0;
    std::string report;
    // The item in design mode and the item in play whose picture file cannot be loaded both add
    // nothing to the report or the totals.
    item(storedItem())->MarkAnswer(score, maximum, minimum, report);
    item(storedItem({{"dragFilePathAbs", "/nowhere/cat.bmp"}}), 1)->MarkAnswer(score, maximum, minimum, report);
    EXPECT_EQ(report, "");
    EXPECT_EQ(maximum, 0);
}

TEST_F(DragTest, ShowAnswersUsesTheLowestEqualBestTargetThatFitsThenRestores) {
    auto drag = item(setTag(storedItem(), "targets",
                            " 0,Taken,1,100,100,100,100;1,Half,0.5,300,100,100,100;3,Free,1,500,100,100,100;"
                            "5,AlsoFree,1,700,100,100,100;"),
                     1);
    // Boxes starting left of 250 are occupied, which rules out Taken at 100 but leaves Half at
    // 300, Free at 500 and AlsoFree at 700.
    host.occupied = [](const QRect& box) { return box.left() < 250; };
    drag->ShowAnswers();
    // Among the targets tied on the best mark of 1, Taken is occupied, so the lowest free slot, 3
    // (Free), is shown at 500, 138.
    EXPECT_EQ(drag->itemButton->pos(), QPoint(500, 138));
    EXPECT_EQ(host.queueCalls.back(), (std::pair<std::string, const void*>{"queue drag", drag.get()}));
    EXPECT_EQ(drag->droppedTarget, -1);  // the answer given stays as it was
    const size_t calls = host.queueCalls.size();
    drag->RestoreUserAnswers();
    EXPECT_EQ(drag->itemButton->pos(), QPoint(450, 350));
    // The item was unplaced, so restoring sends it home without touching the queue.
    EXPECT_EQ(host.queueCalls.size(), calls);

    // Placed by the person, restored onto the same target and queued again.
    dropAt(*drag, 320, 120);
    drag->ShowAnswers();
    drag->RestoreUserAnswers();
    // Restoring puts the item back on Half, the target it was dropped on, and queues it again.
    EXPECT_EQ(drag->itemButton->pos(), QPoint(300, 138));
    EXPECT_EQ(host.queueCalls.back().first, "queue drag");
}

TEST_F(DragTest, ANotPlacedMarkAsGoodAsTheBestTargetKeepsTheAnswerHome) {
    auto drag = item(storedItem({{"DragMarkIfNotSelected", "1"}}), 1);
    drag->ShowAnswers();
    // A not-placed mark of 1 equals the best target's mark, so the answer shown is to leave the
    // item home, and nothing is queued.
    EXPECT_EQ(drag->itemButton->pos(), QPoint(450, 350));
    EXPECT_TRUE(host.queueCalls.empty());
}

TEST_F(DragTest, ThePicturesFollowTheHeldItem) {
    QTemporaryDir dir;
    const auto picture = [&](const char* name) {
        QImage(30, 20, QImage::Format_RGB32).save(dir.filePath(name));
        return dir.filePath(name).toStdString();
    };
    auto drag = item(storedItem({{"dragFilePathAbs", picture("a.bmp")},
                                 {"dragOverFilePathAbs", picture("b.bmp")},
                                 {"dragDownFilePathAbs", picture("c.bmp")}}),
                     1);
    DragPiece* piece = drag->itemImage;
    // Hovering with no button held shows the over picture.
    send(piece, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(drag->overImage->isHidden());
    send(piece, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(drag->downImage->isHidden());
    send(piece, QEvent::MouseMove, QPoint(13, -7), Qt::NoButton, Qt::LeftButton);
    // The move of (10, -10) from the grip takes both the piece and the held-down picture from 450,
    // 350 to 460, 340.
    EXPECT_EQ(piece->pos(), QPoint(460, 340));
    EXPECT_EQ(drag->downImage->pos(), QPoint(460, 340));
    send(piece, QEvent::MouseButtonRelease, QPoint(13, -7), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(drag->downImage->isHidden());
    // Released away from every target, the piece glides back to its stored corner and the
    // held-down picture is hidden.
    EXPECT_EQ(piece->pos(), QPoint(450, 350));  // glided home
    send(piece, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(drag->overImage->isHidden());
    drag->clearHover();
    EXPECT_TRUE(drag->overImage->isHidden());
}

TEST_F(DragTest, InDesignThePiecesStartNoAnswer) {
    auto drag = item(storedItem());
    // In design, dragging the button does not start a drag or queue an answer.
    dragBy(drag->itemButton, QPoint(5, 5), -330, -230);
    EXPECT_FALSE(drag->dragging);
    EXPECT_TRUE(host.queueCalls.empty());
}

TEST_F(DragTest, TheWindowsOverlapRuleComparesOtherItemsAsTheyStand) {
    auto other = item(storedItem(), 1);  // its button at 450, 350, 100 x 25
    // The button covers 450 to 550 and 350 to 375 with its edges counted. A box whose corner is at
    // (550, 375) touches it, and one starting at 551 does not.
    EXPECT_TRUE(dragItemOverlaps(*other, rectOfBox(boxOf(550, 375, 10, 10))));  // corner to corner
    EXPECT_FALSE(dragItemOverlaps(*other, rectOfBox(boxOf(551, 350, 10, 10))));
    auto pictureless = item(storedItem({{"dragFilePathAbs", "/nowhere/cat.bmp"}}), 1);
    // An item whose picture failed to load never overlaps, even against a 2000 by 2000 box.
    EXPECT_FALSE(dragItemOverlaps(*pictureless, rectOfBox(boxOf(0, 0, 2000, 2000))));
}

// Pieces drawn as buttons share what the style kept of a look only where
// their colours are the same: each shows exactly what the style draws with
// its own palette, whatever was drawn before it.
TEST(DragPieceLook, EachButtonPieceShowsItsOwnColours) {
    QWidget page;
    page.resize(300, 100);
    // Makes a piece drawn as a button with the caption "Cat" and the given button colour; an
    // invalid colour keeps the default palette.
    const auto pieceOf = [&page](const QColor& button, int left) {
        auto* piece = new DragPiece(&page, true);
        QPalette palette = piece->palette();
        if (button.isValid()) palette.setColor(QPalette::Button, button);
        piece->setPalette(palette);
        piece->setCaption(QStringLiteral("Cat"));
        piece->setGeometry(left, 10, 100, 25);
        return piece;
    };
    const auto drawn = [](DragPiece* piece) {
        QImage image(piece->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        piece->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    };
    // Draws the same button straight through the style, using the piece's own palette, caption and
    // raised state, as the image the piece should match.
    const auto styleDraws = [](DragPiece* piece) {
        QImage image(piece->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionButton option;
        option.initFrom(piece);
        option.text = piece->caption();
        option.state |= QStyle::State_Raised;
        piece->style()->drawControl(QStyle::CE_PushButton, &option, &painter, piece);
        return image;
    };
    DragPiece* plain = pieceOf(QColor(), 0);
    DragPiece* alike = pieceOf(QColor(), 100);
    DragPiece* red = pieceOf(Qt::red, 200);
    // The order draws each piece after a piece of another colour and after one of its own, so any
    // look kept from an earlier piece would show as a mismatch.
    for (DragPiece* piece : {plain, alike, red, plain, red, alike}) EXPECT_EQ(drawn(piece), styleDraws(piece));
    // Checks that the red palette really changes the drawing, so the comparisons above are not
    // between identical images.
    EXPECT_NE(drawn(plain), drawn(red));
}

}  // namespace
