// What the property window's pages show while the author selects and moves
// objects on a question page: selecting loads pages and stores nothing, and
// the page of a moved object follows it, however it was moved. Mouse and
// keys are real events on the real question and property windows.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "../support/EditorFixture.h"
#include "../support/HoursApart.h"
#include "../support/PickFromList.h"
#include "../support/TabKeys.h"
#include "../support/WaitUntil.h"
#include "editor/inspect.h"
#include "objects/DesignFrame.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvfield.h"
#include "objects/Mvpicture.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "objects/DragControls.h"
#include "objects/Mvvideo.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

using Settings = std::vector<std::pair<const char*, const char*>>;

// One kind on the page: how the author makes one, and the settings its two
// objects get, which its page shows differently.
struct KindCase {
    const char* name;
    void (TMDIChild::*create)();
    std::function<std::vector<mvEditable*>(TMDIChild*)> objects;
    Settings first, second;
};

template <class T, size_t N>
std::vector<mvEditable*> alive(const std::array<T*, N>& table) {
    std::vector<mvEditable*> found;
    for (T* object : table)
        if (object && object->alive) found.push_back(object);
    return found;
}

const KindCase kinds[] = {
    {"text", &TMDIChild::CreateNewTextArea, [](TMDIChild* w) { return alive(w->textSlots); },
     {{"mvAlignment", "0"}}, {{"mvAlignment", "2"}}},
    {"picture", &TMDIChild::CreateNewPicture, [](TMDIChild* w) { return alive(w->pictureSlots); },
     {{"picPosition", "0"}}, {{"picPosition", "2"}}},
    {"shape", &TMDIChild::CreateNewShape, [](TMDIChild* w) { return alive(w->shapeSlots); },
     {{"ShapePenWidth", "1"}, {"ShapePenStyle", "2"}}, {{"ShapePenWidth", "3"}, {"ShapeShape", "2"}}},
    // A whole number field with a list of answers, and a decimal one with a
    // range: the page of either sets the range radios its own way.
    {"field", &TMDIChild::CreateNewTextField, [](TMDIChild* w) { return alive(w->fieldSlots); },
     {{"editRestriction", "2"}, {"FieldAnswer1", "42"}},
     {{"editRestriction", "1"}, {"useRange", "1"}, {"FieldAnswer1", "1"}, {"FieldAnswer2", "2"}}},
    {"button", &TMDIChild::CreateNewButton, [](TMDIChild* w) { return alive(w->buttonSlots); },
     {{"buttonType", "0"}}, {{"buttonType", "1"}}},
    {"drag", &TMDIChild::CreateNewDrag, [](TMDIChild* w) { return alive(w->dragSlots); },
     {{"DragMarkIfNotSelected", "1"}}, {}},
    {"video", &TMDIChild::CreateNewVideo, [](TMDIChild* w) { return alive(w->videoSlots); },
     {{"videoShowControls", "1"}}, {{"videoShowControls", "0"}}},
    {"feedback", &TMDIChild::CreateNewFeedback, [](TMDIChild* w) { return alive(w->feedbackSlots); },
     {{"FeedbackCriteria", "0"}}, {{"FeedbackCriteria", "3"}, {"FeedbackStyle", "2"}}},
};

class SelectionPagesTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // Two objects of every kind, a row per kind, all small enough to
        // leave bare page on the right.
        for (size_t k = 0; k < std::size(kinds); ++k) {
            for (int i = 0; i < 2; ++i) {
                (w->*kinds[k].create)();
                mvEditable* made = kinds[k].objects(w).back();
                alone(made);
                const int left = 10 + i * 150;
                const int top = 10 + static_cast<int>(k) * 45;
                w->changeSetting(std::string(made->kind.leftTag), std::to_string(left));
                w->changeSetting(std::string(made->kind.topTag), std::to_string(top));
                w->changeSetting(std::string(made->kind.widthTag), "80");
                w->changeSetting(std::string(made->kind.heightTag), "30");
                for (const auto& [tag, value] : i == 0 ? kinds[k].first : kinds[k].second) w->changeSetting(tag, value);
            }
        }
        // Two presses on a video are never a double click here, however
        // quickly this machine makes them.
        for (mvVideo* video : w->videoSlots)
            if (video) video->clock = hoursApart();
        w->deselectAll();
    }

    void alone(mvEditable* object) {
        w->deselectAll();
        object->setSelected(true);
    }
    std::vector<mvEditable*> everyObject() const {
        std::vector<mvEditable*> all;
        for (const KindCase& k : kinds)
            for (mvEditable* object : k.objects(w)) all.push_back(object);
        return all;
    }
    // The question as its file would hold it.
    std::string document() const {
        std::string text = w->settingsMarkup;
        for (mvEditable* object : everyObject()) text += object->writeMarkup();
        return text;
    }
    int selectedCount() const {
        int n = 0;
        for (mvEditable* object : everyObject()) n += object->selected ? 1 : 0;
        return n;
    }
    // Where the author points at the object: the middle of its frame, in
    // the window's coordinates.
    QPoint middleOf(const mvEditable* object) const {
        return object->frame->mapTo(w, object->frame->rect().center());
    }
    // A click as the author makes it, on whatever lies under the point.
    void click(QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QWidget* under = w->childAt(at);
        if (!under) under = w;
        QTest::mouseClick(under, Qt::LeftButton, keys, under->mapFrom(w, at));
    }
    void drag(const mvEditable* object, QPoint by) {
        const QPoint from = middleOf(object);
        QWidget* under = w->childAt(from);
        ASSERT_NE(under, nullptr);
        QTest::mousePress(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(w, from));
        QTest::mouseMove(under, under->mapFrom(w, from + by / 2));
        QTest::mouseRelease(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(w, from + by));
    }
    void key(int code) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
    }
    static QPoint barePage() { return {560, 20}; }

    // The author selects the first object of a kind, then adds the second.
    std::vector<mvEditable*> selectBoth(const KindCase& k) {
        const std::vector<mvEditable*> pair = k.objects(w);
        click(barePage());
        click(middleOf(pair[0]));
        click(middleOf(pair[1]), Qt::ShiftModifier);
        return pair;
    }
    // The author clicks into a box of the property window.
    static QLineEdit* clickInto(const char* boxName) {
        auto* box = Inspector->findChild<QLineEdit*>(boxName);
        if (!box) return nullptr;
        for (int p = 0; p < Inspector->Pages->count(); ++p)
            if (Inspector->Pages->widget(p)->isAncestorOf(box)) Inspector->Pages->setCurrentIndex(p);
        QApplication::setActiveWindow(Inspector);
        QTest::mouseClick(box, Qt::LeftButton);
        return box;
    }
    // The two ways the author leaves a box of the property window.
    struct Exit {
        const char* name;
        std::function<void(QLineEdit* box)> run;
    };
    static inline const Exit exits[] = {
        {"the question window clicked", [](QLineEdit*) { QApplication::setActiveWindow(MainForm); }},
        {"tabbed out of the box", [](QLineEdit* box) { QTest::keyClick(box, Qt::Key_Tab); }},
    };
};

TEST_F(SelectionPagesTest, SelectingLoadsPagesAndStoresNothing) {
    struct Gesture {
        const char* name;
        std::function<void()> run;
        int selected;  // how many objects end up selected
    };
    const int all = static_cast<int>(everyObject().size());
    const Gesture gestures[] = {
        {"each object clicked alone",
         [&] {
             for (mvEditable* object : everyObject()) click(middleOf(object));
         },
         1},
        {"the bare page clicked, then Select All",
         [&] {
             click(barePage());
             w->SelectAll->trigger();
         },
         all},
        {"a rubber band over everything",
         [&] {
             click(barePage());
             QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
             QTest::mouseMove(w, QPoint(300, 200));
             QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(400, 420));
         },
         all},
        {"each object added to the selection with Shift",
         [&] {
             click(barePage());
             for (mvEditable* object : everyObject()) click(middleOf(object), Qt::ShiftModifier);
         },
         all},
    };
    ASSERT_EQ(all, 16);
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        const std::string before = document();
        const int position = w->historyPosition;
        const int newest = w->newestStep;
        g.run();
        EXPECT_EQ(selectedCount(), g.selected);
        EXPECT_EQ(w->historyPosition, position);
        EXPECT_EQ(w->newestStep, newest);
        EXPECT_TRUE(document() == before) << "the question changed";
    }
    // The answer field page shows the range of the field loaded last, on
    // its radios, without giving it to the other field.
    const std::vector<mvEditable*> fields = alive(w->fieldSlots);
    EXPECT_EQ(getTag(fields[0]->markup, "useRange"), "0");
    EXPECT_EQ(getTag(fields[0]->markup, "FieldAnswer1"), "42");
}

TEST_F(SelectionPagesTest, ThePageOfAMovedObjectFollowsItWhateverMovedIt) {
    struct Move {
        const char* name;
        std::function<void(mvEditable* object, mvEditable* partner)> run;
    };
    const Move moves[] = {
        {"the partner dragged", [&](mvEditable*, mvEditable* partner) { drag(partner, QPoint(37, 23)); }},
        {"arrow keys on the pair",
         [&](mvEditable*, mvEditable*) {
             key(Qt::Key_Right);
             key(Qt::Key_Right);
             key(Qt::Key_Down);
         }},
        {"Align right on the property window",
         [&](mvEditable*, mvEditable*) {
             Inspector->Pages->setCurrentIndex(TInspector::alignPage);
             QTest::mouseClick(Inspector->findChild<QToolButton*>("AlignRightButton"), Qt::LeftButton);
         }},
    };
    const std::vector<mvEditable*> shapes = alive(w->shapeSlots);
    for (const KindCase& k : kinds)
        for (const Move& m : moves) {
            SCOPED_TRACE(std::string(k.name) + ", " + m.name);
            mvEditable* object = k.objects(w).front();
            // The partner lies in the second column, of another kind.
            mvEditable* partner = std::string(k.name) == "shape" ? alive(w->pictureSlots)[1] : shapes[1];
            click(barePage());
            click(middleOf(object));
            click(middleOf(partner), Qt::ShiftModifier);
            ASSERT_TRUE(object->selected && partner->selected);
            // The author looks at the object's page, the Left box focused.
            auto* leftBox = Inspector->findChild<QLineEdit*>(QString::fromStdString(std::string(object->kind.leftTag)));
            ASSERT_NE(leftBox, nullptr);
            int page = 0;
            while (page < Inspector->Pages->count() && !Inspector->Pages->widget(page)->isAncestorOf(leftBox)) ++page;
            ASSERT_LT(page, Inspector->Pages->count());
            Inspector->Pages->setCurrentIndex(page);
            leftBox->setFocus();
            const std::string leftBefore = getTag(object->markup, std::string(object->kind.leftTag));
            const int start = w->historyPosition;

            m.run(object, partner);

            Inspector->Pages->setCurrentIndex(page);
            const std::string left = getTag(object->markup, std::string(object->kind.leftTag));
            const std::string top = getTag(object->markup, std::string(object->kind.topTag));
            auto* topBox = Inspector->findChild<QLineEdit*>(QString::fromStdString(std::string(object->kind.topTag)));
            EXPECT_EQ(platform::toCp1252(leftBox->text()), left);
            EXPECT_EQ(platform::toCp1252(topBox->text()), top);
            // Leaving the property window commits what the Left box shows:
            // the object stays where it was moved, and no step is added.
            const int newest = w->newestStep;
            if (Inspector->focusWidget() == leftBox) Inspector->FormDeactivate();
            EXPECT_EQ(getTag(object->markup, std::string(object->kind.leftTag)), left);
            EXPECT_EQ(w->newestStep, newest);
            // Every kind but the feedback box, which Align leaves where it
            // is, has moved.
            if (std::string(m.name) != "Align right on the property window" || std::string(k.name) != "feedback") {
                EXPECT_NE(left, leftBefore);
            }
            while (w->historyPosition > start) w->undo();
        }
}

TEST_F(SelectionPagesTest, AFocusedBoxLeftUnchangedStoresNothingOnTheSelectedObjects) {
    // The page shows the values of the object loaded last; the other
    // selected object of its kind holds its own, until the author types.
    struct BoxCase {
        const char* kind;
        const char* box;
        const char* firstValue;  // given to the two objects first, when set
        const char* secondValue;
        const char* typed;
        const char* stored;  // what both then hold
    };
    const BoxCase boxes[] = {
        {"shape", "ShapeLeft", nullptr, nullptr, "77", "77"},
        {"text", "textName", "Alpha", "Beta", "Gamma", "Gamma"},
        // A name emptied to blanks still takes the empty value on the way out.
        {"text", "textName", "Alpha", "Beta", "   ", "-empty45646-"},
        {"field", "FieldAnswer1", nullptr, nullptr, "7", "7"},
    };
    for (const BoxCase& c : boxes) {
        const KindCase& k = *std::find_if(std::begin(kinds), std::end(kinds),
                                          [&](const KindCase& kind) { return std::string(kind.name) == c.kind; });
        if (c.firstValue) {
            const std::vector<mvEditable*> pair = k.objects(w);
            alone(pair[0]);
            w->changeSetting(c.box, c.firstValue);
            alone(pair[1]);
            w->changeSetting(c.box, c.secondValue);
        }
        for (const Exit& exit : exits) {
            SCOPED_TRACE(std::string(c.box) + " \"" + c.typed + "\", " + exit.name);
            const int start = w->historyPosition;
            const std::vector<mvEditable*> pair = selectBoth(k);
            ASSERT_TRUE(pair[0]->selected && pair[1]->selected);
            ASSERT_NE(getTag(pair[0]->markup, c.box), getTag(pair[1]->markup, c.box));
            const std::string before = document();
            const int newest = w->newestStep;

            QLineEdit* box = clickInto(c.box);
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->hasFocus());
            exit.run(box);
            EXPECT_FALSE(box->hasFocus());
            EXPECT_EQ(w->historyPosition, start);
            EXPECT_EQ(w->newestStep, newest);
            EXPECT_TRUE(document() == before) << "the question changed";

            // What the author types reaches both.
            ASSERT_EQ(clickInto(c.box), box);
            ASSERT_TRUE(box->hasFocus());
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, c.typed);
            exit.run(box);
            EXPECT_EQ(getTag(pair[0]->markup, c.box), c.stored);
            EXPECT_EQ(getTag(pair[1]->markup, c.box), c.stored);
            EXPECT_GT(w->historyPosition, start);
            while (w->historyPosition > start) w->undo();
        }
    }
}

TEST_F(SelectionPagesTest, ABoxWhoseObjectsMovedUnderItStoresNothingWhenLeft) {
    // The Left box holds the focus while the two selected shapes move and
    // the page follows the one loaded last: what the box shows now is what
    // it was loaded with, not something the author typed.
    const KindCase& shapeKind = kinds[2];
    ASSERT_EQ(std::string(shapeKind.name), "shape");
    for (const Exit& exit : exits) {
        SCOPED_TRACE(exit.name);
        const int start = w->historyPosition;
        const std::vector<mvEditable*> pair = selectBoth(shapeKind);
        ASSERT_TRUE(pair[0]->selected && pair[1]->selected);
        QLineEdit* left = clickInto("ShapeLeft");
        ASSERT_NE(left, nullptr);
        ASSERT_TRUE(left->hasFocus());
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        ASSERT_TRUE(left->hasFocus());
        const std::string moved = document();
        const int position = w->historyPosition;
        const int newest = w->newestStep;
        ASSERT_NE(moved.find("<ShapeLeft>12</ShapeLeft>"), std::string::npos);
        ASSERT_NE(moved.find("<ShapeLeft>162</ShapeLeft>"), std::string::npos);

        exit.run(left);
        EXPECT_EQ(w->historyPosition, position);
        EXPECT_EQ(w->newestStep, newest);
        EXPECT_TRUE(document() == moved) << "a shape moved again";
        while (w->historyPosition > start) w->undo();
    }
}

// The page of the property window that holds a control.
int pageHolding(const QWidget* control) {
    for (int p = 0; p < Inspector->Pages->count(); ++p)
        if (Inspector->Pages->widget(p)->isAncestorOf(control)) return p;
    return -1;
}

// A click given to the property window, which the toolkit routes to the
// control under the point.
void clickOnInspector(QWidget* control, QPoint at) {
    QTest::mouseClick(Inspector->windowHandle(), Qt::LeftButton, Qt::NoModifier, control->mapTo(Inspector, at));
}

TEST_F(SelectionPagesTest, ALayerPickedFromTheListKeepsTheObjectsPage) {
    MainForm->setAdvancedOptionsVisible(true);
    const std::pair<const char*, const char*> layered[] = {
        {"text", "TextLayer"}, {"shape", "ShapeLayer"}, {"picture", "PictureLayer"}, {"button", "ButtonLayer"}};
    for (const auto& [kindName, layerTag] : layered) {
        SCOPED_TRACE(kindName);
        const KindCase& k = *std::find_if(std::begin(kinds), std::end(kinds),
                                          [&](const KindCase& c) { return std::string(c.name) == kindName; });
        mvEditable* object = k.objects(w).back();
        click(barePage());
        click(middleOf(object));
        ASSERT_TRUE(object->selected);
        auto* layers = Inspector->findChild<QComboBox*>(layerTag);
        ASSERT_NE(layers, nullptr);
        const int page = pageHolding(layers);
        ASSERT_EQ(Inspector->Pages->currentIndex(), page);

        // The list opened with a click, and layer 3 picked with the pointer.
        ASSERT_TRUE(pickWithThePointer(layers, 3));

        EXPECT_EQ(getTag(object->markup, layerTag), "3");
        EXPECT_TRUE(object->selected);
        EXPECT_EQ(Inspector->Pages->currentIndex(), page) << "the page of the selected object stays";
        EXPECT_TRUE(Inspector->Pages->widget(page)->isEnabled());
        EXPECT_EQ(layers->currentIndex(), 3);
    }
}

TEST_F(SelectionPagesTest, DeletingADragTargetKeepsTheDragPage) {
    mvDrag* item = w->dragSlots[0];
    ASSERT_NE(item, nullptr);
    click(barePage());
    click(middleOf(item));
    ASSERT_TRUE(item->selected);
    QTableWidget* grid = Inspector->DragTargetGrid;
    const int page = pageHolding(grid);
    ASSERT_EQ(Inspector->Pages->currentIndex(), page);
    // Row 2 picked in the grid makes the second target; its box on the page
    // is pressed and deleted.
    clickOnInspector(grid->viewport(), grid->visualRect(grid->model()->index(1, 0)).center());
    ASSERT_TRUE(item->targets[1].inUse());
    TargetFrame* box = item->targetShapes[1];
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(MainForm->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      box->mapTo(MainForm, box->rect().center()));
    w->Delete1->trigger();

    EXPECT_FALSE(item->targets[1].inUse());
    EXPECT_TRUE(item->selected);
    EXPECT_EQ(Inspector->Pages->currentIndex(), page) << "the drag item's page stays";
    EXPECT_TRUE(Inspector->Pages->widget(page)->isEnabled());
    ASSERT_NE(grid->item(1, 0), nullptr);
    EXPECT_EQ(grid->item(1, 0)->text(), "") << "the target is gone from the grid";
}

}  // namespace

// Three objects selected one after another, then the last taken out of the
// selection: the property window shows the page of the one selected before
// it, loaded with its values, and what the author types there changes that
// object, not the question. Every kind stays in turn; the object taken out
// is of another kind, or of the same kind.
class ObjectLeavingTheSelectionTest : public SelectionPagesTest {
protected:
    void SetUp() override {
        SelectionPagesTest::SetUp();
        // A text pressed to drag the selection is not opened for typing.
        for (mvText* text : w->textSlots)
            if (text) text->clock = hoursApart();
    }
    // The name box of the kind's page, or its Left box where the page has
    // no name, and what the author types into it.
    static std::pair<std::string, std::string> boxAndTyping(const mvEditable* object) {
        const std::string name(object->kind.nameTag);
        if (Inspector->findChild<QLineEdit*>(QString::fromStdString(name))) return {name, "Kept"};
        return {std::string(object->kind.leftTag), "123"};
    }
};

TEST_F(ObjectLeavingTheSelectionTest, ThePageOfTheObjectSelectedBeforeItStays) {
    struct Leaving {
        const char* name;
        // Given before the three are selected, so that the last refuses.
        bool lockLast;
        std::function<void(mvEditable* kept, mvEditable* last)> run;
    };
    const Leaving leavingWays[] = {
        {"Shift-clicked out", false, [&](mvEditable*, mvEditable* last) { click(middleOf(last), Qt::ShiftModifier); }},
        {"locked, refusing an arrow move", true, [&](mvEditable*, mvEditable*) { key(Qt::Key_Right); }},
        {"locked, refusing a drag of the selection", true,
         [&](mvEditable* kept, mvEditable*) { drag(kept, QPoint(30, 0)); }},
    };
    // Objects of three kinds the others are taken from.
    const std::vector<mvEditable*> pool = {alive(w->shapeSlots)[1], alive(w->pictureSlots)[1],
                                           alive(w->textSlots)[1]};
    for (const KindCase& k : kinds)
        for (const bool sameKind : {false, true})
            for (const Leaving& way : leavingWays) {
                mvEditable* kept = k.objects(w)[0];
                std::vector<mvEditable*> others;
                for (mvEditable* object : pool)
                    if (&object->kind != &kept->kind) others.push_back(object);
                mvEditable* last = sameKind ? k.objects(w)[1] : others[0];
                mvEditable* first = others[sameKind ? 0 : 1];
                SCOPED_TRACE(std::string(k.name) + " kept, " + (sameKind ? "its own kind" : "another kind") + " " +
                             way.name);
                const int start = w->historyPosition;
                const auto [boxName, typed] = boxAndTyping(kept);
                if (way.lockLast) {
                    alone(last);
                    w->changeSetting(std::string(last->kind.lockTag), "1");
                }

                click(barePage());
                click(middleOf(first));
                click(middleOf(kept), Qt::ShiftModifier);
                click(middleOf(last), Qt::ShiftModifier);
                ASSERT_TRUE(first->selected && kept->selected && last->selected);
                way.run(kept, last);
                ASSERT_FALSE(last->selected);
                ASSERT_TRUE(first->selected && kept->selected);

                auto* box = Inspector->findChild<QLineEdit*>(QString::fromStdString(boxName));
                ASSERT_NE(box, nullptr);
                const int page = pageHolding(box);
                EXPECT_EQ(Inspector->Pages->currentIndex(), page) << "the page of the object selected last";
                EXPECT_TRUE(Inspector->Pages->widget(page)->isEnabled());
                const std::string shown = getTag(kept->markup, boxName);
                EXPECT_EQ(platform::toCp1252(box->text()), shown);

                // The author types into the page shown and tabs on.
                const std::string settings = w->settingsMarkup;
                const std::string firstBefore = first->markup;
                tabkeys::retype(box, QString::fromStdString(typed));
                EXPECT_EQ(getTag(kept->markup, boxName), typed);
                EXPECT_EQ(first->markup, firstBefore);
                EXPECT_EQ(w->settingsMarkup, settings) << "the question changed";

                // Edit > Undo takes the typing back.
                const int typedAt = w->historyPosition;
                w->Undo->trigger();
                EXPECT_EQ(w->historyPosition, typedAt - 1);
                EXPECT_EQ(getTag(kept->markup, boxName), shown);
                EXPECT_EQ(w->settingsMarkup, settings);
                while (w->historyPosition > start) w->undo();
            }
}

// Commands after which objects stay selected: the property window shows the
// page of one of them, as a band over them would, loaded with its values,
// and typing there changes that object, not the question.
TEST_F(ObjectLeavingTheSelectionTest, ACommandThatLeavesObjectsSelectedShowsThePageOfOne) {
    struct Command {
        const char* name;
        // Runs the command; returns the object whose page shows.
        std::function<mvEditable*()> run;
    };
    const Command commands[] = {
        {"Duplicate of a shape and a picture",
         [&]() -> mvEditable* {
             click(barePage());
             click(middleOf(alive(w->shapeSlots)[0]));
             click(middleOf(alive(w->pictureSlots)[0]), Qt::ShiftModifier);
             w->Duplicate->trigger();
             // Pictures before shapes: the band's order.
             return alive(w->shapeSlots).back();
         }},
        {"Delete of a text and a drag item's chosen target",
         [&]() -> mvEditable* {
             mvDrag* item = w->dragSlots[0];
             click(barePage());
             click(middleOf(alive(w->textSlots)[0]));
             click(middleOf(item), Qt::ShiftModifier);
             // Row 2 picked in the grid makes a target; its box is pressed.
             QTableWidget* grid = Inspector->DragTargetGrid;
             clickOnInspector(grid->viewport(), grid->visualRect(grid->model()->index(1, 0)).center());
             TargetFrame* box = item->targetShapes[1];
             if (!box) return nullptr;
             QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
             w->Delete1->trigger();
             EXPECT_FALSE(item->targets[1].inUse());
             return item;
         }},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        const int start = w->historyPosition;
        const std::string settings = w->settingsMarkup;
        mvEditable* shown = c.run();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(shown->selected);
        const auto [boxName, typed] = boxAndTyping(shown);
        auto* box = Inspector->findChild<QLineEdit*>(QString::fromStdString(boxName));
        ASSERT_NE(box, nullptr);
        const int page = pageHolding(box);
        EXPECT_EQ(Inspector->Pages->currentIndex(), page);
        EXPECT_TRUE(Inspector->Pages->widget(page)->isEnabled());
        const std::string before = getTag(shown->markup, boxName);
        EXPECT_EQ(platform::toCp1252(box->text()), before);

        tabkeys::retype(box, QString::fromStdString(typed));
        EXPECT_EQ(getTag(shown->markup, boxName), typed);
        EXPECT_EQ(w->settingsMarkup, settings) << "the question changed";
        w->Undo->trigger();
        EXPECT_EQ(getTag(shown->markup, boxName), before);
        while (w->historyPosition > start) w->undo();
    }
}
