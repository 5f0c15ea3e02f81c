// A value typed into a box of the property window and not yet left belongs
// to the question before any command writes, prints or tries it: stored as
// leaving the box stores it, one undo step, whether the command comes by
// its key from the property window or from the main window's menus.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "../support/EditorFixture.h"
#include "../support/PdfPrintDialogs.h"
#include "../support/TabKeys.h"
#include "../support/WaitUntil.h"
#include "editor/inspect.h"
#include "objects/Mvfield.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

class PropertyTypingTest : public EditorFixture {
public:
    // The author clicks into the box on the property window and types
    // `typed` over what it holds, without leaving it.
    static QWidget* typeInto(const char* name, const QString& typed) {
        QWidget* box = clickInto(name);
        if (!box) return nullptr;
        tabkeys::press(Qt::Key_A, Qt::ControlModifier);
        tabkeys::type(typed);
        EXPECT_EQ(tabkeys::textOf(box), typed);
        return box;
    }
    static QWidget* clickInto(const char* name) {
        QWidget* box = Inspector->findChild<QLineEdit*>(name);
        if (!box) box = Inspector->findChild<QPlainTextEdit*>(name);
        EXPECT_NE(box, nullptr) << name;
        if (!box) return nullptr;
        for (int p = 0; p < Inspector->Pages->count(); ++p)
            if (Inspector->Pages->widget(p)->isAncestorOf(box)) Inspector->Pages->setCurrentIndex(p);
        Inspector->activateWindow();
        QApplication::setActiveWindow(Inspector);
        EXPECT_TRUE(QTest::qWaitForWindowActive(Inspector));
        QTest::mouseClick(Inspector->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          box->mapTo(Inspector, box->rect().center()));
        EXPECT_EQ(tabkeys::focused(), box);
        return box;
    }

    // An item of the main window's menu bar chosen with the pointer: a
    // click on the menu's title, then one on the item in the open menu.
    void choose(const char* menuName, const char* itemName) {
        QMenuBar* bar = form->menuBar();
        QMenu* menu = nullptr;
        for (QAction* title : bar->actions())
            if (title->menu() && title->menu()->objectName() == menuName) menu = title->menu();
        ASSERT_NE(menu, nullptr) << menuName;
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          bar->mapTo(form.get(), bar->actionGeometry(menu->menuAction()).center()));
        ASSERT_TRUE(runEventsUntil([menu] { return menu->isVisible(); })) << menuName;
        QAction* item = nullptr;
        for (QAction* a : menu->actions())
            if (a->objectName() == itemName) item = a;
        ASSERT_NE(item, nullptr) << itemName;
        ASSERT_TRUE(item->isEnabled()) << itemName;
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
    }

    // The tag of the first block of `kind` in a question file, read back
    // with the project's own reader.
    static std::string storedIn(const std::string& path, const char* kind, const char* tag) {
        return getTag(getTag(readKindFile(path), kind), tag);
    }

    // A saved question holding one answer field, selected: its page shows.
    mvField* savedField(const std::string& name) {
        savedWindow(name)->CreateNewTextField();
        EXPECT_TRUE(w->SaveQuestion());
        EXPECT_EQ(storedIn(dir.file(name), "mvField", "FieldMarkIfCorrect"), "1");
        return w->fieldSlots[0];
    }

    // A new question window, saved as `name`.
    TMDIChild* savedWindow(const std::string& name) {
        w = MainForm->openQuestionFile("", false);
        dialogs.fileNames.push_back(platform::fromStoredPath(dir.file(name)));
        EXPECT_TRUE(w->SaveQuestion());
        return w;
    }

    bool askedToSave() const { return !dialogs.shown.filter("yesnocancel: ").isEmpty(); }

    PdfPrintDialogs printDialogs;
};

// A command the author gives while still in the box.
struct CommandCase {
    const char* name;
    std::function<void(PropertyTypingTest&)> run;
    // The file the command itself writes ("" when it writes none).
    const char* writes;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class TypedBeforeCommandTest : public PropertyTypingTest, public testing::WithParamInterface<CommandCase> {};

TEST_P(TypedBeforeCommandTest, TheValueTypedIsStoredFirstAsOneStep) {
    const CommandCase& c = GetParam();
    mvField* field = savedField("marks.mvq");
    ASSERT_NE(field, nullptr);
    const int saved = w->historyPosition;
    printDialogs.pdf = dir.file("page.pdf");
    dialogs.fileNames.push_back(platform::fromStoredPath(dir.file("saved as.mvq")));
    dialogs.answers.push_back(platform::Answer::yes);  // closing asks to save
    dialogs.shown.clear();

    typeInto("FieldMarkIfCorrect", "2.5");
    ASSERT_EQ(w->newestStep, saved) << "nothing is stored while the box is being typed in";
    QPointer<TMDIChild> window = w;
    c.run(*this);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    if (*c.writes) {
        EXPECT_EQ(storedIn(dir.file(c.writes), "mvField", "FieldMarkIfCorrect"), "2.5");
    }
    if (!window) {
        EXPECT_TRUE(askedToSave()) << "the typed value made the question modified";
        return;
    }
    EXPECT_FALSE(askedToSave());
    EXPECT_EQ(getTag(field->markup, "FieldMarkIfCorrect"), "2.5");
    EXPECT_EQ(w->newestStep, saved + 1) << "one step";
    EXPECT_EQ(w->historyPosition, saved + 1);
    EXPECT_EQ(w->modified(), !*c.writes);
    if (w->playMode) choose("Control1", "Pause1");

    choose("Edit1", "Undo");
    EXPECT_EQ(w->historyPosition, saved);
    EXPECT_EQ(getTag(field->markup, "FieldMarkIfCorrect"), "1");
    choose("Edit1", "Redo");
    EXPECT_EQ(w->historyPosition, saved + 1);
    EXPECT_EQ(getTag(field->markup, "FieldMarkIfCorrect"), "2.5");

    // Exit asks only about what was never written.
    choose("File1", "FileExit1");
    EXPECT_EQ(askedToSave(), !*c.writes);
}

// A command of the menus, chosen with the pointer.
std::function<void(PropertyTypingTest&)> menu(const char* menuName, const char* itemName) {
    return [menuName, itemName](PropertyTypingTest& t) { t.choose(menuName, itemName); };
}

// Its key, pressed in the box.
std::function<void(PropertyTypingTest&)> keys(Qt::Key key) {
    return [key](PropertyTypingTest&) { tabkeys::press(key, Qt::ControlModifier); };
}

INSTANTIATE_TEST_SUITE_P(Commands, TypedBeforeCommandTest, testing::Values(
    CommandCase{"CtrlS", keys(Qt::Key_S), "marks.mvq"},
    CommandCase{"FileSave", menu("File1", "Save1"), "marks.mvq"},
    CommandCase{"FileSaveAs", menu("File1", "SaveAs1"), "saved as.mvq"},
    CommandCase{"FilePrint", menu("File1", "Print1"), ""},
    CommandCase{"CtrlP", keys(Qt::Key_P), ""},
    CommandCase{"ControlPlay", menu("Control1", "Play1"), ""},
    CommandCase{"FileClose", menu("File1", "Close1"), "marks.mvq"}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// Every kind of box: what it holds is stored by Ctrl+S as leaving it would.
struct BoxCase {
    const char* name;
    void (TMDIChild::*create)();  // the object whose page holds the box (none: the question's page)
    const char* box;
    const char* typed;
    const char* block;  // where the file stores it
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class TypedBoxTest : public PropertyTypingTest, public testing::WithParamInterface<BoxCase> {};

TEST_P(TypedBoxTest, CtrlSStoresItAsOneStep) {
    const BoxCase& c = GetParam();
    savedWindow("boxes.mvq");
    if (c.create) {
        (w->*c.create)();
        ASSERT_TRUE(w->SaveQuestion());
    }
    const int saved = w->historyPosition;
    typeInto(c.box, c.typed);
    tabkeys::press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(storedIn(dir.file("boxes.mvq"), c.block, c.box), c.typed);
    EXPECT_EQ(w->newestStep, saved + 1);
    EXPECT_FALSE(w->modified());
}

INSTANTIATE_TEST_SUITE_P(Boxes, TypedBoxTest, testing::Values(
    BoxCase{"AnswerBox", &TMDIChild::CreateNewTextField, "FieldAnswer1", "Paris", "mvField"},
    BoxCase{"NameBox", &TMDIChild::CreateNewTextArea, "textName", "Greeting", "mvText"},
    BoxCase{"QuestionResultsMemo", nullptr, "ResultsText", "Well done", "qSettings"}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// A box only passed through, or given back the value it held, stores
// nothing; one already stored with Return is not stored again.
TEST_F(PropertyTypingTest, ABoxAlreadyStoredOrUnchangedAddsNoStep) {
    struct Case {
        const char* name;
        std::function<void()> typing;
        const char* stored;
        int steps;
    };
    const Case cases[] = {
        {"clicked into", [] {}, "1", 0},
        {"the value it held typed again", [] { tabkeys::type("1"); }, "1", 0},
        {"stored with Return", [] {
             tabkeys::type("2.5");
             tabkeys::press(Qt::Key_Return);
         }, "2.5", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + ".mvq";
        mvField* field = savedField(file);
        const int saved = w->historyPosition;
        clickInto("FieldMarkIfCorrect");
        tabkeys::press(Qt::Key_A, Qt::ControlModifier);
        c.typing();
        tabkeys::press(Qt::Key_S, Qt::ControlModifier);
        tabkeys::press(Qt::Key_P, Qt::ControlModifier);
        ASSERT_EQ(w->playMode, 1);
        EXPECT_EQ(storedIn(dir.file(file), "mvField", "FieldMarkIfCorrect"), c.stored);
        EXPECT_EQ(getTag(field->markup, "FieldMarkIfCorrect"), c.stored);
        EXPECT_EQ(w->newestStep, saved + c.steps);
        EXPECT_FALSE(w->modified());
    }
}

}  // namespace
