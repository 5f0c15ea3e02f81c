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

}  // namespace
