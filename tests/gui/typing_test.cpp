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
#include "objects/Mvfeedback.h"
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

// --- a text in a feedback box, with an object of the page partly under the box

struct UnderBoxCase {
    const char* name;
    bool shape;  // the page object is a shape, else a text
    bool moved;  // the author drags it a little, else only selects it
};

void PrintTo(const UnderBoxCase& c, std::ostream* os) { *os << c.name; }

class TypingInBoxTest : public TypingTest, public testing::WithParamInterface<UnderBoxCase> {
protected:
    // A press and a release where the author points, on whatever is there.
    void clickAt(QPoint at) {
        QWidget* under = w->childAt(at);
        if (!under) under = w;
        QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(w, at));
    }
};

TEST_P(TypingInBoxTest, ADoubleClickOnTheBoxsTextOpensItForTyping) {
    const UnderBoxCase& c = GetParam();
    // The object on the page reaches from under the new box (10,100 to
    // 210,220) out to the right of it.
    mvEditable* onPage = nullptr;
    if (c.shape) {
        w->CreateNewShape();
        onPage = w->shapeSlots[0];
    } else {
        w->CreateNewTextArea();
        onPage = w->textSlots[0];
    }
    for (const auto& [tag, value] : {std::pair{onPage->kind.leftTag, "100"}, {onPage->kind.topTag, "90"},
                                     {onPage->kind.widthTag, "400"}, {onPage->kind.heightTag, "100"}})
        w->changeSetting(std::string(tag), value);
    w->CreateNewFeedback();
    mvFeedback* box = w->feedbackSlots[0];
    w->CreateNewTextArea();
    mvText* boxed = w->textSlots[c.shape ? 0 : 1];
    ASSERT_EQ(getTag(boxed->markup, "feedback"), box->id());
    // However slowly this machine handles the presses, two of them are a
    // double click.
    boxed->clock = [] { return std::chrono::steady_clock::time_point{}; };

    // The author picks the page object where it shows beside the box, then
    // the bare page.
    const QPoint beside(400, 140);
    if (c.moved) {
        QWidget* under = w->childAt(beside);
        ASSERT_NE(under, nullptr);
        const QPoint at = under->mapFrom(w, beside);
        QTest::mousePress(under, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseMove(under, at + QPoint(0, 10));
        QTest::mouseRelease(under, Qt::LeftButton, Qt::NoModifier, at + QPoint(0, 10));
        ASSERT_EQ(getTag(onPage->markup, std::string(onPage->kind.topTag)), "100");
    } else {
        clickAt(beside);
    }
    ASSERT_TRUE(onPage->selected);
    clickAt(QPoint(700, 450));
    ASSERT_FALSE(onPage->selected);

    // A double click on the box's text, where the page object lies under it.
    const QPoint onText(150, 150);
    clickAt(onText);
    clickAt(onText);
    ASSERT_NE(boxed->memo, nullptr);
    EXPECT_TRUE(boxed->selected);
    EXPECT_FALSE(onPage->selected);
    EXPECT_FALSE(box->selected);
    QTest::keyClicks(boxed->memo, "Well done");
    clickAt(QPoint(700, 450));
    EXPECT_EQ(storedString(boxed), "Well done");
}

INSTANTIATE_TEST_SUITE_P(Cases, TypingInBoxTest, testing::Values(
    UnderBoxCase{"TextSelected", false, false},
    UnderBoxCase{"TextMoved", false, true},
    UnderBoxCase{"ShapeSelected", true, false}));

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
