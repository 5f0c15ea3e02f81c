// The stacking of the page's objects while the author selects, moves and
// deselects them, on the example the editor opens at its first start, in
// the editor as the program starts it. A selected object lies in front;
// deselected, every object lies where the stored order puts it, as a reopen
// shows it, so nothing stays hidden behind what was selected.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QImage>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "../support/ForgetChanges.h"
#include "../support/RecordingMediaDevice.h"
#include "../support/ScopedEnv.h"
#include "../support/ScriptedDialogs.h"
#include "../support/TabKeys.h"
#include "../support/PickFromList.h"
#include "../support/PointerClick.h"
#include "../unit/testdir.h"
#include "editor/ChildWin.h"
#include "editor/Main.h"
#include "editor/inspect.h"
#include "objects/DesignFrame.h"
#include "objects/DragControls.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvfield.h"
#include "objects/Mvpicture.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "objects/Mvvideo.h"
#include "objects/ShapeControl.h"
#include "organiser/listInspectorSetup.h"
#include "platform/Texts.h"
#include "sharedui/startUpEnvironment.h"
#include "shared/Mvutils.h"

namespace {

// What shows of each kind on the page besides its frame.
QWidget* controlOf(const mvText* o) { return o->label; }
QWidget* controlOf(const mvShape* o) { return o->shapeControl; }
QWidget* controlOf(const mvPicture* o) { return o->mainImage ? o->mainImage : o->placeholder; }
QWidget* controlOf(const mvField* o) { return o->placeholderShape; }
QWidget* controlOf(const mvButton* o) { return o->stateImages[0]; }
QWidget* controlOf(const mvVideo* o) { return o->panel; }
QWidget* controlOf(const mvDrag* o) { return o->itemControl(); }
QWidget* controlOf(const mvFeedback* o) { return o->panel; }

enum class Which { all, selected };

template <class Table>
void nameControls(const Table& table, Which which, std::vector<std::pair<const QWidget*, std::string>>& names) {
    for (const auto* object : table)
        if (object && object->alive && (which == Which::all || object->selected)) {
            const std::string id = getTag(object->markup, "id");
            names.emplace_back(controlOf(object), id + " control");
            names.emplace_back(object->frame, id + " frame");
        }
}

// The page's controls from the bottom up, each named by its object's id.
std::vector<std::string> stacking(const TMDIChild& window, Which which = Which::all) {
    std::vector<std::pair<const QWidget*, std::string>> names;
    nameControls(window.textSlots, which, names);
    nameControls(window.shapeSlots, which, names);
    nameControls(window.pictureSlots, which, names);
    nameControls(window.fieldSlots, which, names);
    nameControls(window.buttonSlots, which, names);
    nameControls(window.videoSlots, which, names);
    nameControls(window.dragSlots, which, names);
    nameControls(window.feedbackSlots, which, names);
    std::vector<std::string> order;
    for (const QObject* child : window.children())
        for (const auto& [widget, name] : names)
            if (widget && widget == child) order.push_back(name);
    return order;
}

class StackingTest : public testing::Test {
protected:
    void SetUp() override {
        mvObject::highlightWait = [](int) {};
        // The first start opens the example the program ships.
        form = std::make_unique<TMainForm>(nullptr, &device, TMainForm::StartUp::byStartCall);
        installListInspector(*form);
        StartUpEnvironment environment;
        environment.screen = QSize(1380, 860);
        environment.fileTypeRegistered = [] { return true; };
        ASSERT_FALSE(form->startCall({}, environment).has_value());
        w = form->ActiveMDIChild();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(fileNameOfPath(w->filePath), "Welcome.mvq");
        sun = named(w->pictureSlots, "PictureName", "Sun");
        frame = named(w->shapeSlots, "ShapeName", "Frame");
        ASSERT_NE(sun, nullptr);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(sun->mainImage, nullptr) << "the example's picture is found";
    }
    void TearDown() override {
        if (form) forgetUnsavedChanges(*form);
        form.reset();
    }

    template <class Table>
    static typename Table::value_type named(const Table& table, const char* tag, const std::string& name) {
        for (auto* object : table)
            if (object && getTagText(object->markup, tag) == name) return object;
        return nullptr;
    }

    // The pointer on the editor's window at a point of the question page.
    QPoint onWindow(QPoint page) const { return w->mapTo(form.get(), page); }
    void clickAt(QPoint page, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, keys, onWindow(page));
    }
    void dragFromTo(QPoint from, QPoint to) {
        QWindow* window = form->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, onWindow(from));
        QTest::mouseMove(window, onWindow((from + to) / 2));
        QTest::mouseMove(window, onWindow(to));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, onWindow(to));
    }
    void command(QAction* action) {
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }
    // A key as the keyboard gives it to the editor's window, whose question
    // page has the focus once it was clicked.
    void press(int key, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(w->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w);
        QTest::keyClick(form->windowHandle(), static_cast<Qt::Key>(key), keys);
    }
    QPoint frameGrip() const { return frame->frame->geometry().topLeft() + QPoint(8, 8); }
    // The frame selected by a click and its Lock position ticked in the
    // property window, then the bare page clicked.
    void lockTheFrame() {
        clickAt(frameGrip());
        ASSERT_TRUE(frame->selected);
        auto* lock = Inspector->findChild<QCheckBox*>("ShapeLockPosition");
        ASSERT_NE(lock, nullptr);
        QApplication::setActiveWindow(Inspector);
        clickWithThePointer(lock);
        ASSERT_EQ(getTag(frame->markup, "ShapeLockPosition"), "1");
        clickAt(bare);
        ASSERT_FALSE(frame->selected);
    }

    QRect sunPlace() const { return sun->frame->geometry(); }
    // The page shows the picture there, not what lies around it.
    void expectSunInSight() {
        ASSERT_NE(sun->mainImage, nullptr);
        const QPoint inside(20, 20);  // clear of the selection outline
        const QColor own = sun->mainImage->grab().toImage().pixelColor(inside);
        const QColor shown = w->grab().toImage().pixelColor(sunPlace().topLeft() + inside);
        EXPECT_EQ(shown.name().toStdString(), own.name().toStdString()) << "the sun is hidden";
    }
    // A click where the picture shows selects the picture.
    void expectClickSelectsSun() {
        clickAt(sunPlace().topLeft() + QPoint(20, 20));
        EXPECT_TRUE(sun->selected);
        EXPECT_FALSE(frame->selected);
    }
    // The entries of the objects not selected now.
    std::vector<std::string> unselectedOnly(std::vector<std::string> order) const {
        const std::vector<std::string> selected = stacking(*w, Which::selected);
        std::erase_if(order, [&](const std::string& entry) { return std::ranges::count(selected, entry) > 0; });
        return order;
    }
    std::string text(int n) const { return form->uiText(n); }
    int place(const QWidget* widget) const { return static_cast<int>(w->children().indexOf(widget)); }
    std::vector<std::string> reopened(const std::string& name) {
        dialogs.fileNames.push_back(QString::fromStdString(dir.file(name)));
        EXPECT_TRUE(w->SaveAsQuestion());
        // A copy, as the saved file itself would only bring its window up.
        std::filesystem::copy_file(dir.path / name, dir.path / ("again-" + name));
        TMDIChild* again = form->openQuestionFile(dir.file("again-" + name), false);
        EXPECT_NE(again, nullptr);
        EXPECT_NE(again, w);
        if (!again) return {};
        const std::vector<std::string> shown = stacking(*again);
        // Closed again, so that the pointer and the keys reach the window
        // under test.
        again->subWindow()->close();
        EXPECT_EQ(form->ActiveMDIChild(), w);
        return shown;
    }

    // Bare page, clear of every object of the example.
    const QPoint bare{740, 480};
    TestDir settingsDir{}, dir{};
    ScopedEnv settingsEnv{"MV_SETTINGS_DIR", settingsDir.path.string()};
    RecordingMediaDevice device;
    ScriptedDialogs dialogs;
    std::unique_ptr<TMainForm> form;
    TMDIChild* w = nullptr;
    mvPicture* sun = nullptr;
    mvShape* frame = nullptr;
};

// The frame behind the sun is selected by a click, then the selection ends
// with a click elsewhere: the sun shows again where it was and takes the
// next click.
struct Deselecting {
    const char* name;
    QPoint click;  // on the page
};

void PrintTo(const Deselecting& c, std::ostream* os) { *os << c.name; }

const Deselecting deselectingWays[] = {
    {"ClickOnTheBarePage", QPoint(740, 480)},
    {"ClickOnAnotherObject", QPoint(60, 40)},  // the title
};

class DeselectingTest : public StackingTest, public testing::WithParamInterface<Deselecting> {};

TEST_P(DeselectingTest, TheFrameBehindTheSunSelectedAndDeselectedLeavesTheSunInSight) {
    expectSunInSight();
    const std::vector<std::string> stored = stacking(*w);
    clickAt(frame->frame->geometry().topLeft() + QPoint(8, 8));
    ASSERT_TRUE(frame->selected);
    // Selected, the frame lies in front.
    EXPECT_GT(place(frame->shapeControl), place(sun->mainImage));
    clickAt(GetParam().click);
    EXPECT_FALSE(frame->selected);
    expectSunInSight();
    // What another click selected lies in front; the rest as stored.
    EXPECT_EQ(unselectedOnly(stacking(*w)), unselectedOnly(stored));
    expectClickSelectsSun();
}

INSTANTIATE_TEST_SUITE_P(Ways, DeselectingTest, testing::ValuesIn(deselectingWays),
                         [](const testing::TestParamInfo<Deselecting>& info) { return std::string(info.param.name); });

// A History step deselects too; the frame moved by a drag came to front,
// and Undo and Redo each leave it where the stored order puts it.
TEST_F(StackingTest, TheFrameMovedThenUndoneAndRedoneLeavesTheSunInSight) {
    const std::vector<std::string> stored = stacking(*w);
    const QPoint grip = frame->frame->geometry().topLeft() + QPoint(8, 8);
    dragFromTo(grip, grip + QPoint(-60, 60));
    ASSERT_EQ(getTagInt(frame->markup, "ShapeLeft", 0), 420);
    ASSERT_TRUE(frame->selected);
    EXPECT_GT(place(frame->shapeControl), place(sun->mainImage)) << "moved, it lies in front while selected";
    command(w->Undo);
    EXPECT_EQ(getTagInt(frame->markup, "ShapeLeft", 0), 480);
    EXPECT_FALSE(frame->selected);
    expectSunInSight();
    EXPECT_EQ(stacking(*w), stored);
    command(w->Redo);
    EXPECT_EQ(getTagInt(frame->markup, "ShapeLeft", 0), 420);
    expectSunInSight();
    EXPECT_EQ(stacking(*w), stored);
    expectClickSelectsSun();
}

// A band over the sun and its frame selects both; both stay in sight in
// their stored order, a drag moves both, and so do Undo and Redo.
TEST_F(StackingTest, ABandOverTheSunAndItsFrameAndADragKeepBothInSight) {
    const std::vector<std::string> stored = stacking(*w);
    const QRect sunBefore = sunPlace();
    const QRect frameBefore = frame->frame->geometry();
    dragFromTo(frameBefore.topLeft() - QPoint(10, 5), frameBefore.bottomRight() + QPoint(10, 10));
    ASSERT_TRUE(sun->selected);
    ASSERT_TRUE(frame->selected);
    expectSunInSight();
    // In front of the rest: the title text is not selected.
    const mvText* title = named(w->textSlots, "textName", "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_GT(place(frame->frame), place(title->frame));

    const QPoint grip = sunBefore.topLeft() + QPoint(20, 20);
    dragFromTo(grip, grip + QPoint(60, 60));
    EXPECT_EQ(sunPlace(), sunBefore.translated(60, 60));
    EXPECT_EQ(frame->frame->geometry(), frameBefore.translated(60, 60));
    ASSERT_TRUE(sun->selected && frame->selected);
    expectSunInSight();

    clickAt(bare);
    expectSunInSight();
    EXPECT_EQ(stacking(*w), stored);
    command(w->Undo);
    EXPECT_EQ(sunPlace(), sunBefore);
    EXPECT_EQ(frame->frame->geometry(), frameBefore);
    expectSunInSight();
    command(w->Redo);
    EXPECT_EQ(sunPlace(), sunBefore.translated(60, 60));
    expectSunInSight();
    EXPECT_EQ(stacking(*w), stored);
    expectClickSelectsSun();
}

// The sun selected, the frame behind it added with Shift, then the sun
// taken out again: the frame keeps its red outline and the property window
// its page, loaded with the frame's values, where typing moves the frame
// and leaves the question as it was.
TEST_F(StackingTest, TheSunShiftClickedOutOfTheSelectionLeavesTheFramesPage) {
    const QPoint onSun = sunPlace().topLeft() + QPoint(20, 20);
    clickAt(onSun);
    clickAt(frame->frame->geometry().topLeft() + QPoint(8, 8), Qt::ShiftModifier);
    ASSERT_TRUE(sun->selected && frame->selected);
    clickAt(onSun, Qt::ShiftModifier);
    ASSERT_FALSE(sun->selected);
    ASSERT_TRUE(frame->selected);

    auto* left = Inspector->findChild<QLineEdit*>("ShapeLeft");
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(Inspector->Pages->currentWidget()->isAncestorOf(left)) << "the frame's page shows";
    EXPECT_EQ(left->text(), "480");
    const std::string settings = w->settingsMarkup;
    tabkeys::retype(left, "300");
    EXPECT_EQ(getTagInt(frame->markup, "ShapeLeft", 0), 300);
    EXPECT_EQ(w->settingsMarkup, settings) << "the question changed";
    command(w->Undo);
    EXPECT_EQ(getTagInt(frame->markup, "ShapeLeft", 0), 480);
    EXPECT_EQ(w->settingsMarkup, settings);
}

// The sun given the deepest layer from its Layer list, picked with the
// pointer: still selected, it stays in front with its frame; deselected, it
// takes its new place, as a reopen shows.
TEST_F(StackingTest, ASelectedPictureGivenADeeperLayerStaysInSightUntilDeselected) {
    form->setAdvancedOptionsVisible(true);
    clickAt(sunPlace().topLeft() + QPoint(20, 20));
    ASSERT_TRUE(sun->selected);
    auto* layers = Inspector->findChild<QComboBox*>("PictureLayer");
    ASSERT_NE(layers, nullptr);
    ASSERT_TRUE(layers->isVisible());
    QApplication::setActiveWindow(Inspector);
    ASSERT_TRUE(pickWithThePointer(layers, 9));
    ASSERT_EQ(getTag(sun->markup, "PictureLayer"), "9");

    EXPECT_TRUE(sun->selected);
    expectSunInSight();
    EXPECT_GT(place(sun->frame), place(frame->frame)) << "the selection frame lies in front";
    clickAt(bare);
    EXPECT_FALSE(sun->selected);
    EXPECT_EQ(stacking(*w), reopened("deeper.mvq"));
}

// A picture on layer 7 lies under a shape on layer 5. Given a new picture
// it comes to front while selected; deselected, it lies under the shape
// again, as a reopen shows.
TEST_F(StackingTest, APictureGivenANewPictureGoesBackUnderAShapeOfAHigherLayer) {
    w->CreateNewShape();
    mvShape* shape = named(w->shapeSlots, "ShapeName", text(210));
    ASSERT_NE(shape, nullptr);
    w->changeSetting("ShapeLeft", "40");
    w->changeSetting("ShapeTop", "330");
    w->changeSetting("ShapeLayer", "5");
    const std::string examples = folderOfPath(w->filePath);
    dialogs.fileNames.push_back(QString::fromStdString(examples + "welcome-sun.gif"));
    w->CreateNewPicture();
    mvPicture* picture = named(w->pictureSlots, "PictureName", text(195));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->mainImage, nullptr);
    w->changeSetting("PictureLeft", "60");
    w->changeSetting("PictureTop", "350");
    w->changeSetting("PictureLayer", "7");
    // Still selected, it stays in front whatever its layer.
    ASSERT_GT(place(picture->mainImage), place(shape->shapeControl));
    w->changeSettingPath("picFilePathAbs", examples + "welcome-tile.gif");
    EXPECT_GT(place(picture->mainImage), place(shape->shapeControl)) << "selected, it lies in front";
    clickAt(bare);
    ASSERT_FALSE(picture->selected);
    EXPECT_LT(place(picture->mainImage), place(shape->shapeControl));
    EXPECT_EQ(stacking(*w), reopened("Layers.mvq"));
}

// For every kind: two objects made on the example's page, the first
// selected and moved by a drag (it comes to front), then deselected. The page's stacking is the one a
// reopen of the saved question shows.
struct KindCase {
    const char* name;
    void (TMDIChild::*create)();
    mvEditable* (*newest)(const TMDIChild&);
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

template <auto Table>
mvEditable* newestOf(const TMDIChild& window) {
    mvEditable* found = nullptr;
    for (auto* object : window.*Table)
        if (object && object->alive) found = object;
    return found;
}

const KindCase kinds[] = {
    {"TextArea", &TMDIChild::CreateNewTextArea, newestOf<&TMDIChild::textSlots>},
    {"Shape", &TMDIChild::CreateNewShape, newestOf<&TMDIChild::shapeSlots>},
    {"Picture", &TMDIChild::CreateNewPicture, newestOf<&TMDIChild::pictureSlots>},
    {"AnswerField", &TMDIChild::CreateNewTextField, newestOf<&TMDIChild::fieldSlots>},
    {"Button", &TMDIChild::CreateNewButton, newestOf<&TMDIChild::buttonSlots>},
    {"Video", &TMDIChild::CreateNewVideo, newestOf<&TMDIChild::videoSlots>},
    {"DragItem", &TMDIChild::CreateNewDrag, newestOf<&TMDIChild::dragSlots>},
    {"FeedbackBox", &TMDIChild::CreateNewFeedback, newestOf<&TMDIChild::feedbackSlots>},
};

class KindStackingTest : public StackingTest, public testing::WithParamInterface<KindCase> {
protected:
    mvEditable* make(int left, int top) {
        (w->*GetParam().create)();
        mvEditable* made = GetParam().newest(*w);
        EXPECT_NE(made, nullptr);
        if (!made) return nullptr;
        EXPECT_TRUE(made->selected);
        w->changeSetting(std::string(made->kind.leftTag), std::to_string(left));
        w->changeSetting(std::string(made->kind.topTag), std::to_string(top));
        return made;
    }
};

TEST_P(KindStackingTest, AfterDeselectingThePageIsStackedAsAReopenShowsIt) {
    mvEditable* first = make(40, 310);
    mvEditable* second = make(300, 310);
    ASSERT_TRUE(first && second);
    ASSERT_NE(first->frame, nullptr);
    const QPoint grip = first->frame->geometry().topLeft() + QPoint(8, 8);
    dragFromTo(grip, grip + QPoint(30, 30));
    ASSERT_TRUE(first->selected);
    ASSERT_FALSE(second->selected);
    ASSERT_EQ(getTagInt(first->markup, std::string(first->kind.leftTag), 0), 70);
    EXPECT_GT(place(first->frame), place(second->frame)) << "selected, it lies in front";
    clickAt(bare);
    ASSERT_FALSE(first->selected);
    const std::vector<std::string> shown = stacking(*w);
    EXPECT_EQ(shown, reopened(std::string(GetParam().name) + ".mvq"));
    expectSunInSight();
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindStackingTest, testing::ValuesIn(kinds),
                         [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// The frame locked, then pushed by the pointer or by an arrow key, alone or
// selected with the sun: it refuses and leaves the selection, and goes back
// behind the sun, which shows, takes the next click and makes the move the
// frame refused; Undo and Redo right after keep the page so.
class LockedPushTest;

struct LockedPush {
    const char* name;
    bool withTheSun;  // selected together by a band before the push
    void (*push)(LockedPushTest& test);
    QPoint sunMovedBy;
};

void PrintTo(const LockedPush& c, std::ostream* os) { *os << c.name; }

class LockedPushTest : public StackingTest, public testing::WithParamInterface<LockedPush> {
public:
    static void dragTheFrame(LockedPushTest& t) { t.dragFromTo(t.frameGrip(), t.frameGrip() + QPoint(30, 30)); }
    static void selectTheFrameAndPressAnArrow(LockedPushTest& t) {
        t.clickAt(t.frameGrip());
        ASSERT_TRUE(t.frame->selected);
        t.press(Qt::Key_Right);
    }
    static void dragTheSun(LockedPushTest& t) {
        const QPoint grip = t.sunPlace().topLeft() + QPoint(20, 20);
        t.dragFromTo(grip, grip + QPoint(30, 30));
    }
    static void pressAnArrow(LockedPushTest& t) { t.press(Qt::Key_Right); }
};

const LockedPush lockedPushes[] = {
    {"ByThePointer", false, &LockedPushTest::dragTheFrame, QPoint(0, 0)},
    {"ByAnArrowKey", false, &LockedPushTest::selectTheFrameAndPressAnArrow, QPoint(0, 0)},
    {"WithTheSunByThePointer", true, &LockedPushTest::dragTheSun, QPoint(30, 30)},
    {"WithTheSunByAnArrowKey", true, &LockedPushTest::pressAnArrow, QPoint(1, 0)},
};

TEST_P(LockedPushTest, TheLockedFrameRefusingAMoveLeavesTheSunInSight) {
    const std::vector<std::string> stored = stacking(*w);
    const QRect sunBefore = sunPlace();
    const QRect sunMoved = sunBefore.translated(GetParam().sunMovedBy);
    lockTheFrame();
    expectSunInSight();
    if (GetParam().withTheSun) {
        const QRect both = frame->frame->geometry();
        dragFromTo(both.topLeft() - QPoint(10, 5), both.bottomRight() + QPoint(10, 10));
        ASSERT_TRUE(sun->selected && frame->selected);
    }
    const int steps = w->historyPosition;
    GetParam().push(*this);
    EXPECT_FALSE(frame->selected);
    EXPECT_EQ(getTagInt(frame->markup, "ShapeLeft", 0), 480);
    EXPECT_EQ(sun->selected, GetParam().withTheSun);
    EXPECT_EQ(sunPlace(), sunMoved);
    EXPECT_EQ(w->historyPosition, steps + (GetParam().withTheSun ? 1 : 0)) << "a refused move is no step";
    expectSunInSight();
    EXPECT_EQ(unselectedOnly(stacking(*w)), unselectedOnly(stored));

    command(w->Undo);
    EXPECT_EQ(sunPlace(), sunBefore);
    expectSunInSight();
    EXPECT_EQ(stacking(*w), stored);
    command(w->Redo);
    EXPECT_EQ(sunPlace(), sunMoved);
    expectSunInSight();
    EXPECT_EQ(stacking(*w), stored);
    expectClickSelectsSun();
}

INSTANTIATE_TEST_SUITE_P(Ways, LockedPushTest, testing::ValuesIn(lockedPushes),
                         [](const testing::TestParamInfo<LockedPush>& info) { return std::string(info.param.name); });

// The frame behind the sun copied by a key: the copy Duplicate makes stays
// selected and lies in front; the one Paste makes is not selected. Either
// way, deselected, the copy lies where the stored order puts it, behind the
// sun, as a reopen shows; Undo takes it away and Redo brings it back there.
struct Copying {
    const char* name;
    std::vector<Qt::Key> keys;  // each with Ctrl held
    bool copySelected;
};

void PrintTo(const Copying& c, std::ostream* os) { *os << c.name; }

const Copying copyingWays[] = {
    {"Duplicate", {Qt::Key_D}, true},
    {"Paste", {Qt::Key_C, Qt::Key_V}, false},
};

class CopyingTest : public StackingTest, public testing::WithParamInterface<Copying> {};

TEST_P(CopyingTest, TheFramesCopyLiesInFrontOnlyWhileSelected) {
    const std::vector<std::string> stored = stacking(*w);
    const std::size_t shapes = std::ranges::count_if(w->shapeSlots, [](const mvShape* s) { return s && s->alive; });
    clickAt(frameGrip());
    ASSERT_TRUE(frame->selected);
    for (const Qt::Key key : GetParam().keys) press(key, Qt::ControlModifier);
    mvShape* copy = nullptr;
    for (mvShape* shape : w->shapeSlots)
        if (shape && shape->alive && shape != frame && getTagText(shape->markup, "ShapeName") == "Frame") copy = shape;
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(std::ranges::count_if(w->shapeSlots, [](const mvShape* s) { return s && s->alive; }), shapes + 1);
    ASSERT_TRUE(copy->frame && copy->shapeControl);
    ASSERT_TRUE(copy->frame->geometry().intersects(sunPlace()));
    EXPECT_EQ(copy->selected, GetParam().copySelected);
    EXPECT_FALSE(frame->selected);
    if (copy->selected) {
        EXPECT_GT(place(copy->shapeControl), place(sun->mainImage)) << "selected, the copy lies in front";
        EXPECT_GT(place(copy->frame), place(sun->frame));
    }

    clickAt(bare);
    ASSERT_FALSE(copy->selected);
    EXPECT_LT(place(copy->shapeControl), place(sun->mainImage));
    expectSunInSight();
    const std::vector<std::string> withTheCopy = stacking(*w);
    EXPECT_EQ(withTheCopy, reopened(std::string(GetParam().name) + ".mvq"));

    command(w->Undo);
    EXPECT_FALSE(copy->alive);
    EXPECT_EQ(stacking(*w), stored);
    expectSunInSight();
    command(w->Redo);
    EXPECT_TRUE(copy->alive);
    EXPECT_EQ(stacking(*w), withTheCopy);
    expectSunInSight();
    expectClickSelectsSun();
}

INSTANTIATE_TEST_SUITE_P(Ways, CopyingTest, testing::ValuesIn(copyingWays),
                         [](const testing::TestParamInfo<Copying>& info) { return std::string(info.param.name); });

// The frame selected (in front), then a step that ends the selection:
// Delete takes the frame away; a new shape takes the selection and Undo
// takes the shape away. The page is then stacked as a reopen shows it, and
// so it is after the step is gone back on and made again.
struct EndingStep {
    const char* name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    QAction* TMDIChild::*back;
    QAction* TMDIChild::*again;
};

void PrintTo(const EndingStep& c, std::ostream* os) { *os << c.name; }

const EndingStep endingSteps[] = {
    {"Delete", {{Qt::Key_Delete, Qt::NoModifier}}, &TMDIChild::Undo, &TMDIChild::Redo},
    {"UndoPastANewShape", {{Qt::Key_2, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier}}, &TMDIChild::Redo,
     &TMDIChild::Undo},
};

class EndingStepTest : public StackingTest, public testing::WithParamInterface<EndingStep> {};

TEST_P(EndingStepTest, TheStepLeavesThePageInStoredOrder) {
    clickAt(frameGrip());
    ASSERT_TRUE(frame->selected);
    ASSERT_GT(place(frame->shapeControl), place(sun->mainImage));
    for (const auto& [key, keys] : GetParam().keys) press(key, keys);
    EXPECT_FALSE(frame->selected);
    EXPECT_TRUE(stacking(*w, Which::selected).empty());
    const std::vector<std::string> after = stacking(*w);
    EXPECT_EQ(after, reopened(std::string(GetParam().name) + ".mvq"));
    expectSunInSight();

    command(w->*GetParam().back);
    EXPECT_TRUE(stacking(*w, Which::selected).empty());
    EXPECT_EQ(stacking(*w), reopened(std::string(GetParam().name) + "-back.mvq"));
    expectSunInSight();
    command(w->*GetParam().again);
    EXPECT_EQ(stacking(*w), after);
    expectSunInSight();
    expectClickSelectsSun();
}

INSTANTIATE_TEST_SUITE_P(Steps, EndingStepTest, testing::ValuesIn(endingSteps),
                         [](const testing::TestParamInfo<EndingStep>& info) { return std::string(info.param.name); });

}  // namespace
