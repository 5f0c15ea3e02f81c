// Pictures of a question window: a question with the grid shown, and a page
// holding an answer field, a true/false button, a drag item over its targets
// and a feedback box, in design and after answering.
#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>

#include "../support/EditorFixture.h"
#include "editor/objectTables.h"
#include "objects/DragControls.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfield.h"
#include "shotsFolder.h"

namespace {

class QuestionWindowShots : public EditorFixture {};

TEST_F(QuestionWindowShots, GridShown) {
    w->CreateNewShape();
    w->changeSetting("ShapeLeft", "60");
    w->changeSetting("ShapeTop", "60");
    w->CreateNewTextArea();
    w->changeSetting("textLeft", "240");
    w->changeSetting("textTop", "90");
    w->CreateNewButton();
    w->changeSetting("buttonLeft", "60");
    w->changeSetting("buttonTop", "240");
    w->deselectAll();
    w->drawGrid();
    QApplication::processEvents();
    ASSERT_TRUE(w->subWindow()->grab().save(QDir(shotsFolder()).filePath("grid-shown.png")));
}

TEST_F(QuestionWindowShots, AnswersInDesignAndPlay) {
    const QDir folder(shotsFolder());
    w->changeSetting("windowSize", "1");
    w->CreateNewTextField();
    w->changeSetting("FieldLeft", "40");
    w->changeSetting("FieldTop", "60");
    w->changeSetting("FieldAnswer1", "Paris");
    w->CreateNewButton();
    w->changeSetting("buttonType", "1");
    w->changeSetting("buttonLeft", "40");
    w->changeSetting("buttonTop", "140");
    w->CreateNewDrag();
    w->changeSetting("DragLeft", "40");
    w->changeSetting("DragTop", "240");
    // Two targets made from the property window's grid, as the author does.
    w->selectDragTarget(0);
    w->editDragTarget(0, 0, "Europe", "Europe");
    w->editDragTarget(0, 1, "Europe", "1");
    w->selectDragTarget(1);
    w->editDragTarget(1, 0, "Asia", "Asia");
    w->editDragTarget(1, 1, "Asia", "0");
    eachObject(w->dragSlots, [](mvDrag* d) { d->commitTargetEdits(); });
    w->CreateNewFeedback();
    w->changeSetting("FeedbackLeft", "300");
    w->changeSetting("FeedbackTop", "340");
    w->changeSetting("FeedbackWidth", "360");
    w->changeSetting("FeedbackHeight", "100");
    w->changeSetting("FeedbackCriteria", "0");
    w->deselectAll();
    w->dragSlots[0]->setSelected(true);  // its targets show while it is selected
    ASSERT_TRUE(w->subWindow()->grab().save(folder.filePath("answers-design.png")));
    w->deselectAll();

    // Tried: every answer shown as the author set it, then marked.
    w->playMode = 1;
    w->arrangeLayers();
    // Answered: the field's answer typed, the true half chosen, the item
    // dropped on its first target.
    w->fieldSlots[0]->ShowAnswers();
    w->buttonSlots[0]->tfMouseDown(10);
    w->buttonSlots[0]->tfMouseUp(10);
    mvDrag* item = w->dragSlots[0];
    const DragTarget& target = item->targets[0];
    item->itemMouseDown(5, 5);
    item->itemMouseMove(5 + target.left + 10 - 40, 5 + target.top + 10 - 240);
    item->itemMouseUp();
    w->showFeedbackFor(w->markAnswers());
    ASSERT_TRUE(w->subWindow()->grab().save(folder.filePath("answers-play.png")));
    w->playMode = 0;
    w->arrangeLayers();
}

}  // namespace
