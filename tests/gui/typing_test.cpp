// Typing in place in a question window: what is typed reaches the file and
// the undo history as its own step, whatever the author does next.
#include <QCoreApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "../support/EditorFixture.h"
#include "editor/ChildWin.h"
#include "editor/Main.h"
#include "editor/historyWin.h"
#include "objects/DesignFrame.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

class TypingTest : public EditorFixture {
protected:
    // A new text area of w, open for typing and holding `typed`.
    mvText* typeInNewText(const QString& typed) {
        w->CreateNewTextArea();
        mvText* area = w->textSlots[0];
        EXPECT_NE(area, nullptr);
        area->startInPlaceEdit();
        EXPECT_NE(area->memo, nullptr);
        area->memo->setPlainText(typed);
        return area;
    }
    static std::string storedString(const mvText* area) { return getTagText(area->markup, "mvString"); }
};

// --- what is typed reaches the file

struct HandOnCase {
    const char* name;
    std::function<void(TMDIChild*)> action;
    bool asks;  // the window asks whether to save before it goes
};

void PrintTo(const HandOnCase& c, std::ostream* os) { *os << c.name; }

class TypingHandedOnTest : public TypingTest, public testing::WithParamInterface<HandOnCase> {};

TEST_P(TypingHandedOnTest, WhatIsBeingTypedIsStoredFirst) {
    const HandOnCase& c = GetParam();
    // The question is saved once, so only the typing makes it modified.
    const std::string path = dir.file("typed.mvq");
    dialogs.fileNames.push_back(platform::fromStoredPath(path));
    ASSERT_TRUE(w->SaveQuestion());
    dialogs.shown.clear();
    w->CreateNewTextArea();
    ASSERT_TRUE(w->SaveQuestion());
    mvText* area = w->textSlots[0];
    area->startInPlaceEdit();
    area->memo->setPlainText("Typed in place");

    dialogs.answers.push_back(platform::Answer::yes);
    dialogs.fileNames.push_back(platform::fromStoredPath(path));
    QPointer<TMDIChild> window = w;
    c.action(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(getTagText(readKindFile(path), "mvString"), "Typed in place");
    EXPECT_EQ(!dialogs.shown.filter("yesnocancel: ").isEmpty(), c.asks);
    if (window && !c.asks) {
        EXPECT_FALSE(window->modified());
        EXPECT_EQ(area->memo, nullptr);
        EXPECT_TRUE(area->selected);  // stored, not deselected
        EXPECT_EQ(storedString(area), "Typed in place");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TypingHandedOnTest, testing::Values(
    HandOnCase{"Save", [](TMDIChild* w) { w->Save1->trigger(); }, false},
    HandOnCase{"SaveAs", [](TMDIChild* w) { w->SaveAs1->trigger(); }, false},
    HandOnCase{"ClosingTheWindow", [](TMDIChild* w) { w->subWindow()->close(); }, true},
    HandOnCase{"ClosingTheEditor", [](TMDIChild*) { MainForm->close(); }, true}));

TEST_F(TypingTest, UnchangedTypingLeavesTheQuestionUnmodified) {
    w->CreateNewTextArea();
    dialogs.fileNames.push_back(platform::fromStoredPath(dir.file("same.mvq")));
    ASSERT_TRUE(w->SaveQuestion());
    mvText* area = w->textSlots[0];
    area->startInPlaceEdit();  // opens empty on the default text, and stays so
    ASSERT_TRUE(w->FormCloseSaveChanges());
    EXPECT_TRUE(dialogs.shown.filter("yesnocancel: ").isEmpty());
    EXPECT_EQ(storedString(area), text(400));
}

// --- the typing is a step of its own

TEST_F(TypingTest, PressingAnotherObjectStoresTheTypingAsItsOwnStep) {
    w->CreateNewShape();
    mvShape* shape = w->shapeSlots[0];
    w->changeSetting("ShapeLeft", "300");
    w->changeSetting("ShapeTop", "200");
    mvText* area = typeInNewText("Typed in place");
    const int before = w->historyPosition;

    // Press the shape, drag it 40 pixels right, release.
    QWidget* frame = shape->frame;
    QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseMove(frame, QPoint(60, 20));
    QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, QPoint(60, 20));
    ASSERT_EQ(getTag(shape->markup, "ShapeLeft"), "340");
    EXPECT_EQ(storedString(area), "Typed in place");
    EXPECT_EQ(w->historyPosition, before + 2);
    EXPECT_EQ(w->historyLabels[static_cast<size_t>(rowOfStep(w->historyRowNumbers, before + 1))], text(238));

    w->undo();  // the move
    EXPECT_EQ(getTag(shape->markup, "ShapeLeft"), "300");
    EXPECT_EQ(storedString(area), "Typed in place");
    w->undo();  // the typing
    ASSERT_TRUE(area->alive);
    EXPECT_EQ(storedString(area), text(400));
    EXPECT_EQ(area->label->text(), platform::fromCp1252(text(400)));
    w->redo();
    w->redo();
    EXPECT_EQ(storedString(area), "Typed in place");
    EXPECT_EQ(getTag(shape->markup, "ShapeLeft"), "340");
}

TEST_F(TypingTest, ANewObjectWhileTypingComesAfterTheTypingsStep) {
    mvText* area = typeInNewText("Typed in place");
    const int before = w->historyPosition;
    w->CreateNewShape();
    EXPECT_EQ(w->historyPosition, before + 2);
    w->undo();  // the new shape
    EXPECT_FALSE(w->shapeSlots[0]->alive);
    EXPECT_EQ(storedString(area), "Typed in place");
    w->undo();  // the typing
    EXPECT_EQ(storedString(area), text(400));
}

// --- the History window while typing

TEST_F(TypingTest, AHistoryPickWhileTypingLeavesQuestionGridAndCommandsAlone) {
    w->changeSetting("numSelections", "2");
    mvText* area = typeInNewText("Typed in place");
    const int position = w->historyPosition;
    const int row = rowOfStep(w->historyRowNumbers, position);
    ASSERT_EQ(History->selectedRow(), row);

    History->HistoryGrid->setCurrentCell(0, 0);  // the author picks step 1

    EXPECT_EQ(w->historyPosition, position);
    EXPECT_NE(area->memo, nullptr);
    EXPECT_EQ(History->selectedRow(), row);
    EXPECT_TRUE(w->Undo->isEnabled());
    EXPECT_FALSE(w->Redo->isEnabled());
    EXPECT_EQ(getTag(w->settingsMarkup, "numSelections"), "2");
}

}  // namespace
