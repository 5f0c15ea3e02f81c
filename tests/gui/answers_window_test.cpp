// The question window with answer fields, buttons, drag items and feedback
// boxes: making them, keeping them in the file, the answer queues, the
// popups and the help topic.
#include <QAction>
#include <QMenu>
#include <QRect>

#include "../support/EditorFixture.h"
#include "editor/objectTables.h"
#include "objects/dragRules.h"
#include <QDir>
#include <QMdiSubWindow>
#include "objects/DragControls.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvfield.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

// The tests use the EditorFixture's members: its window w, its temporary folder dir, its dialog
// recorder dialogs and MainForm. Each test starts from that state.
class AnswersWindowTest : public EditorFixture {};

// Keeps each path passed to addQuestionFile and does nothing else, so a test can check exactly
// which files the window handed to the question list.
struct CountingList : QuestionListService {
    std::vector<std::string> added;
    void addQuestionFile(const std::string& path) override { added.push_back(path); }
};

// Counts the table entries that are both non-null and alive. An object that is undone but still
// held in the table is not counted.
template <class T, size_t N>
int count(const std::array<T*, N>& table) {
    int n = 0;
    // For example, a table holding {alive object, nullptr, object with alive false} gives 1.
    for (const T* object : table) n += object && object->alive ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(AnswersWindowTest, EveryCreateCommandIsOneStepAndSelectsTheNewObjectAlone) {
    // Each case gives the create command as a member-function pointer, the text number of the
    // history label it should record, and how to reach the slot where the new object lands.
    struct Case {
        const char* name;
        void (TMDIChild::*command)();
        int label;
        std::function<mvEditable*(TMDIChild*)> made;
    };
    const Case cases[] = {
        {"field", &TMDIChild::CreateNewTextField, 8, [](TMDIChild* w) -> mvEditable* { return w->fieldSlots[0]; }},
        {"button", &TMDIChild::CreateNewButton, 14, [](TMDIChild* w) -> mvEditable* { return w->buttonSlots[0]; }},
        {"drag", &TMDIChild::CreateNewDrag, 15, [](TMDIChild* w) -> mvEditable* { return w->dragSlots[0]; }},
        {"feedback", &TMDIChild::CreateNewFeedback, 12,
         [](TMDIChild* w) -> mvEditable* { return w->feedbackSlots[0]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens its own window with no file path, so slot 0 of each table is empty
        // before the command runs.
        TMDIChild* win = MainForm->openQuestionFile("", false);
        // The shape is created first so that it is the selected object; the command must then
        // leave the new object as the only selection.
        win->CreateNewShape();
        const int before = win->historyPosition;
        (win->*c.command)();
        EXPECT_EQ(win->historyPosition, before + 1);
        // rowOfStep maps the history position to a row of historyLabels, and the label found there
        // must be the command's text.
        EXPECT_EQ(win->historyLabels[static_cast<size_t>(rowOfStep(win->historyRowNumbers, win->historyPosition))],
                  text(c.label));
        mvEditable* made = c.made(win);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->selected);
        EXPECT_FALSE(win->shapeSlots[0]->selected);
        // One undo must remove the new object and keep the earlier shape. This proves the command
        // added exactly one step.
        win->undo();
        EXPECT_FALSE(made->alive);
        EXPECT_TRUE(win->shapeSlots[0]->alive);
        // Records the current position as the saved one before the next case opens another window.
        win->savedPosition = win->historyPosition;
    }
}

TEST_F(AnswersWindowTest, AFullFieldTableRecordsAStepAndAddsNothing) {
    // Sixty fields fill the table, so the sixty-first call below has no free slot.
    for (int i = 0; i < 60; ++i) w->CreateNewTextField();
    EXPECT_EQ(count(w->fieldSlots), 60);
    const int before = w->historyPosition;
    // The call on the full table still moves the history on by one step, but the count stays at
    // 60.
    w->CreateNewTextField();
    EXPECT_EQ(w->historyPosition, before + 1);
    EXPECT_EQ(count(w->fieldSlots), 60);
}

TEST_F(AnswersWindowTest, AQuestionOfEveryKindSavesReopensAndSavesTheSameBytes) {
    w->CreateNewTextArea();
    w->CreateNewShape();
    w->CreateNewTextField();
    w->CreateNewButton();
    w->CreateNewDrag();
    w->CreateNewFeedback();
    const std::string path = dir.file("every.mvq");
    // The queued name is the answer the recorded dialog gives when SaveQuestion asks an untitled
    // window for a path.
    dialogs.fileNames.push_back(platform::fromStoredPath(path));
    ASSERT_TRUE(w->SaveQuestion());
    const std::string first = readKindFile(path);
    // Blocks by kind in the writer's order.
    const std::vector<std::string> order = {"<mvField>", "<mvText>", "<mvShape>", "<mvFeedback>", "<mvButton>",
                                            "<mvDrag>"};
    // at starts at 0 and each tag must be found strictly past the previous one. The tags must
    // therefore appear in this order, and even the first block cannot start at offset 0.
    size_t at = 0;
    for (const std::string& tag : order) {
        const size_t found = first.find(tag);
        ASSERT_NE(found, std::string::npos) << tag;
        EXPECT_GT(found, at) << tag;
        at = found;
    }
    w->close();
    // The save path is reopened in a fresh window. Each answer table must come back with exactly
    // its one object.
    TMDIChild* again = MainForm->openQuestionFile(path, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(count(again->fieldSlots), 1);
    EXPECT_EQ(count(again->buttonSlots), 1);
    EXPECT_EQ(count(again->dragSlots), 1);
    EXPECT_EQ(count(again->feedbackSlots), 1);
    // No second file name is queued, so this save writes to the path the window was opened from.
    // Equal bytes show that reading and writing undo each other.
    ASSERT_TRUE(again->SaveQuestion());
    EXPECT_EQ(readKindFile(path), first);
}

TEST_F(AnswersWindowTest, AButtonWithoutAMarkForBeingChosenIsNotBuilt) {
    std::string block = std::string(mvButton::templateMarkup) + "<id>b1</id><ButtonName>B</ButtonName>";
    // With the chosen mark emptied, CreateButton leaves the slot null. The unchanged block then
    // builds normally.
    w->CreateButton(setTag(block, "buttonMarkIfSelected", ""), false);
    EXPECT_EQ(w->buttonSlots[0], nullptr);
    w->CreateButton(block, false);
    EXPECT_NE(w->buttonSlots[0], nullptr);
}

TEST_F(AnswersWindowTest, TheButtonPushedOutOfTheQueueIsReset) {
    // A selection limit of 1 means the queue holds one button, so queueing a second pushes the
    // first out.
    w->changeSetting("numSelections", "1");
    w->CreateNewButton();
    w->CreateNewButton();
    mvButton* first = w->buttonSlots[0];
    mvButton* second = w->buttonSlots[1];
    // The question is being tried.
    w->playMode = 1;
    w->arrangeLayers();
    // The first button is marked chosen by hand, so that the reset done when it leaves the queue
    // can be seen.
    first->state = 1;
    w->queueButtonSelection(first);
    w->queueButtonSelection(second);
    EXPECT_EQ(first->state, 0);
    EXPECT_EQ(w->buttonSelectionQueue[0], second);
}

TEST_F(AnswersWindowTest, ObjectsTheHistoryFreesLeaveBothQueues) {
    // The limit is set first, so three undos take back the limit as well as both creations.
    w->changeSetting("numSelections", "3");
    w->CreateNewButton();
    w->CreateNewDrag();
    mvButton* button = w->buttonSlots[0];
    mvDrag* item = w->dragSlots[0];
    w->queueButtonSelection(button);
    w->queueDragPlacement(item);
    // Undo both creations and the limit, then a new step gives that branch
    // up for good.
    w->undo();
    w->undo();
    w->undo();
    // A new step after the undos ends the redo branch. The objects it held are freed, and their
    // slots and queue entries must be null.
    w->CreateNewShape();
    EXPECT_EQ(w->buttonSlots[0], nullptr);
    EXPECT_EQ(w->dragSlots[0], nullptr);
    for (mvButton* queued : w->buttonSelectionQueue) EXPECT_EQ(queued, nullptr);
    for (mvDrag* queued : w->dragPlacementQueue) EXPECT_EQ(queued, nullptr);
    // The next choice walks the queue: with a freed object left in it this
    // would reset freed memory.
    w->CreateNewButton();
    w->queueButtonSelection(w->buttonSlots[0]);
}

TEST_F(AnswersWindowTest, DragOverlapCountsTouchingEdgesAndNeverTheAskingItem) {
    w->CreateNewDrag();
    mvDrag* a = w->dragSlots[0];
    // The item's control gives the bounds that are passed to the overlap check.
    ASSERT_NE(a->itemControl(), nullptr);
    // Alone on the page, an item overlaps nothing, even where it lies.
    EXPECT_FALSE(w->dragOverlapsOther(a, a->itemControl()->geometry()));
    w->CreateNewDrag();
    mvDrag* b = w->dragSlots[1];
    const QRect other = b->itemControl()->geometry();
    ASSERT_FALSE(other.isEmpty());
    struct Case {
        const char* name;
        QRect bounds;
        bool overlaps;
    };
    // QRect::right() is left + width - 1, so right() + 1 is the first column past the item. A
    // rectangle there shares no pixel but still counts as touching, while right() + 2 leaves a
    // one-pixel gap. "Touching from above" has top() - 10 and height 11, so its bottom() equals
    // other.top().
    const Case cases[] = {
        {"same place", other, true},
        {"touching right edge", QRect(other.right() + 1, other.top(), 10, 10), true},
        {"one pixel apart", QRect(other.right() + 2, other.top(), 10, 10), false},
        {"touching from above", QRect(other.left(), other.top() - 10, 10, 11), true},
        {"far away", QRect(other.right() + 200, other.bottom() + 200, 10, 10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(w->dragOverlapsOther(a, c.bounds), c.overlaps);
    }
}

TEST_F(AnswersWindowTest, ResultsMenuListsNamedAnswersAndGivesThemThePickedText) {
    w->CreateNewTextField();
    w->CreateNewButton();
    // pickedText is what a menu click copies into the chosen target.
    w->pickedText = "Well done";
    w->buildResultsTextMenu();
    QStringList captions;
    // Separators are skipped so that only the clickable captions are compared.
    for (QAction* a : w->TextCopyPopUp->actions())
        if (!a->isSeparator()) captions << a->text();
    const std::string fieldName = getTag(w->fieldSlots[0]->markup, "FieldName");
    const std::string buttonName = getTag(w->buttonSlots[0]->markup, "ButtonName");
    // The first entry is the question's own results text. Each named answer then follows as
    // text(39) plus its name, field before button. The texts go through fromCp1252 to compare with
    // the QAction captions.
    EXPECT_EQ(captions, QStringList({platform::fromCp1252(text(38)),
                                     platform::fromCp1252(text(39) + " " + fieldName),
                                     platform::fromCp1252(text(39) + " " + buttonName)}));
    // Clicking is simulated by passing the caption text. A button's entry writes into
    // buttonResultsText, and the question's entry writes into the settings markup.
    w->resultsTextMenuClick(text(39) + " " + buttonName);
    EXPECT_EQ(getTag(w->buttonSlots[0]->markup, "buttonResultsText"), "Well done");
    w->resultsTextMenuClick(text(38));
    EXPECT_EQ(getTag(w->settingsMarkup, "ResultsText"), "Well done");
}

// A right press on a text area in design picks its text (as typed, and one
// blank) and fills the menu from it.
TEST_F(AnswersWindowTest, ARightPressOnATextPicksItsTextForTheResultsMenu) {
    w->CreateNewTextField();
    w->CreateNewTextArea();
    mvText* area = w->textSlots[0];
    w->changeSetting("mvString", "x < y");
    ASSERT_NE(area->frame, nullptr);
    area->frameMouseDown(Qt::RightButton, false, 5, 5);
    EXPECT_EQ(w->pickedText, "x < y ");
    QStringList captions;
    for (QAction* a : w->TextCopyPopUp->actions())
        if (!a->isSeparator()) captions << a->text();
    EXPECT_EQ(captions.size(), 2);  // the question's results text, and the field's
    // The popup is hidden so it does not stay open after the test.
    w->TextCopyPopUp->hide();
}

TEST_F(AnswersWindowTest, AddToTestAsksForASaveFirstAndHandsTheFileOn) {
    auto list = std::make_unique<CountingList>();
    CountingList* seen = list.get();
    // MainForm takes ownership of the list. seen stays valid because MainForm keeps the object
    // alive for the rest of the test.
    MainForm->questionList = std::move(list);
    // The window is still untitled, so the click shows the text(58) message and adds nothing.
    w->AddToTestClick();
    EXPECT_TRUE(seen->added.empty());
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown.last(), "message: " + platform::fromCp1252(text(58)));

    const std::string path = dir.file("titled.mvq");
    dialogs.fileNames.push_back(platform::fromStoredPath(path));
    ASSERT_TRUE(w->SaveQuestion());
    // After the save the window has a path, and that exact path is handed to the list once.
    w->AddToTestClick();
    EXPECT_EQ(seen->added, std::vector<std::string>{path});
}

TEST_F(AnswersWindowTest, HelpTopicFollowsTheFirstSelectedKind) {
    // With nothing selected, the general page is chosen.
    EXPECT_EQ(w->helpPageForSelection(), "Links.html");
    w->CreateNewDrag();
    EXPECT_EQ(w->helpPageForSelection(), "F72DragLinks.htm");
    // Creating the button deselects the drag, so the drag is selected again afterwards. This
    // checks that with a button and a drag both selected, the button's page wins.
    w->dragSlots[0]->setSelected(true);
    w->CreateNewButton();
    w->dragSlots[0]->setSelected(true);
    EXPECT_EQ(w->helpPageForSelection(), "F68ButtonLinks.htm");
    // A new field is selected alone, so the field page follows.
    w->CreateNewTextField();
    EXPECT_EQ(w->helpPageForSelection(), "F66FieldLinks.htm");
    w->deselectAll();
    w->CreateNewFeedback();
    EXPECT_EQ(w->helpPageForSelection(), "F73Feedback.htm");
}

TEST_F(AnswersWindowTest, ANewTextGoesIntoTheSelectedShownFeedbackBox) {
    w->CreateNewFeedback();
    mvFeedback* box = w->feedbackSlots[0];
    // The box is selected because it was just created. The text area made next records the box's
    // id in its feedback tag.
    ASSERT_TRUE(box->selected);
    w->CreateNewTextArea();
    EXPECT_EQ(getTag(w->textSlots[0]->markup, "feedback"), box->id());
    // With no box selected the next one lies on the page.
    w->deselectAll();
    w->CreateNewShape();
    // The value "0" stands for lying on the page itself.
    EXPECT_EQ(getTag(w->shapeSlots[0]->markup, "feedback"), "0");
}

TEST_F(AnswersWindowTest, ButtonPresetsReachOnlySelectedButtons) {
    w->CreateNewButton();
    w->CreateNewButton();
    // Only the second button, created last, is selected. The preset sets its chosen mark to 0,
    // while the first keeps the template's 1.
    w->buttonPopClick("SelectButtonMenuWrong");
    EXPECT_EQ(getTag(w->buttonSlots[1]->markup, "buttonMarkIfSelected"), "0");
    EXPECT_EQ(getTag(w->buttonSlots[0]->markup, "buttonMarkIfSelected"), "1");
}
