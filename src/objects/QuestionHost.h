// What a question object needs of the question window that owns it. The
// question window implements it; object tests use a small fake.
#pragma once

#include <cstdint>
#include <string>

class QPixmap;
class QPoint;
class QRect;
class QWidget;
class mvButton;
class mvDrag;

class QuestionHost {
public:
    virtual ~QuestionHost() = default;

    // Records undo step `step` with its History label (one command may call
    // this several times with the same step: it stays one step).
    virtual void addHistoryStep(int step, const std::string& label) = 0;
    // The question file, "" while the question is untitled.
    virtual std::string questionFilePath() const = 0;
    // The question settings (the qSettings content).
    virtual std::string questionSettings() const = 0;
    // Interface text number n of the language file ("" when unset).
    virtual std::string uiText(int n) const = 0;
    // Loads the inspector's question page from settings + background markup.
    virtual void showQuestionPage(const std::string& markup) = 0;
    // The surface the window's objects are built and painted on.
    virtual QWidget* surface() = 0;
    // The window's outer width and height (the frame included).
    virtual int outerWidth() const = 0;
    virtual int outerHeight() const = 0;
    // True when an object of this window already carries the id.
    virtual bool idInUse(const std::string& id) const = 0;
    // True while the window takes its page down for good (it is closing or
    // going): no event of an object's control can be running then, and the
    // page is never built again.
    virtual bool tearingDown() const { return false; }

    // Editing on the page. The window broadcasts each of these to every
    // object of every kind; each object acts only when it concerns it.
    virtual void syncHistoryPosition() = 0;
    virtual void deselectAll() = 0;
    virtual void enableSelectionCommands(bool flag) = 0;
    // The three broadcasts of a mouse gesture on selected objects: (x, y)
    // in the window's coordinates.
    virtual void setXYoffsetPriorToDrag(int x, int y) = 0;
    virtual void mouseDrag(int x, int y) = 0;
    virtual void commitDragBroadcast() = 0;
    // Deselects the feedback box whose id is given (an object inside it was
    // clicked); "0" names no box.
    virtual void deselectFeedback(const std::string& id) = 0;
    virtual int gridStepX() const = 0;
    virtual int gridStepY() const = 0;
    // The editor's options: moves snap to the grid; hover outlines show.
    virtual bool snapToGrid() const = 0;
    virtual bool showRollovers() const = 0;
    // Speaks a warning key (a locked object refusing a move, ...).
    virtual void audioWarning(const std::string& key) = 0;
    // Tells the author something went wrong: interface text n, then the
    // detail (a file name, ...) on its own line, spoken as "s" + n.
    virtual void warnAuthor(int textNumber, const std::string& detail) = 0;
    // The editor's one sound channel: plays the file from its start ("0"
    // stops what plays).
    virtual void playSoundFile(const std::string& path) = 0;

    // Each object that joins the selection takes the next number of this
    // count (0 where the window keeps none).
    virtual std::uint64_t nextSelectionTurn() { return 0; }
    // A selected object left the selection, whichever way: it goes back to
    // its place among the layers. Where others stay selected, the property
    // window shows the page of the one selected most recently.
    virtual void leftSelection() {}

    // The inspector: shows the page of a kind (letter "s" shape, "t" text,
    // ...), loads it from an object's markup, clears it, and shows one value
    // in the edit box of that name while a gesture runs.
    virtual void inspectorShowPage(char letter) = 0;
    virtual void inspectorLoadPage(char letter, const std::string& markup) = 0;
    virtual void inspectorClearPage(char letter) = 0;
    virtual void inspectorShowValue(const std::string& editName, int value) = 0;
    // The inspector's video import: its file dialog, the chosen file handed
    // to the selected videos.
    virtual void inspectorLoadVideoClick() {}

    // The question's tick and cross pictures, shown beside marked answers.
    virtual const QPixmap& tickPicture() const = 0;
    virtual const QPixmap& crossPicture() const = 0;
    // The limit on answers chosen at once while the question is tried: a
    // chosen button or a drag item placed on a target joins its queue, which
    // may reset the one chosen longest ago; a cleared one leaves it.
    virtual void queueButtonSelection(mvButton* button) = 0;
    virtual void unqueueButtonSelection(mvButton* button) = 0;
    virtual void queueDragPlacement(mvDrag* item) = 0;
    virtual void unqueueDragPlacement(mvDrag* item) = 0;
    // True when the control of another drag item overlaps the rectangle
    // (edges that only touch count); the asking item is never compared.
    virtual bool dragOverlapsOther(const mvDrag* asking, const QRect& bounds) = 0;
    // Feedback boxes: the objects whose feedback tag holds a box's id are
    // built on its panel, released from it, deleted and deselected with it.
    virtual void placeFeedbackContents(const std::string& id, QWidget* panel) = 0;
    virtual void releaseFeedbackContents(const std::string& id) = 0;
    virtual void deleteFeedbackContents(const std::string& id) = 0;
    virtual void deselectFeedbackContents(const std::string& id) = 0;
    // The page's feedback boxes brought back above the objects on the page,
    // after one of these was brought to front.
    virtual void keepFeedbackOnTop() {}
    // An object came to front outside the window's stacking of the page (it
    // was selected, or built on its own): the selected objects stay in front
    // in their stored order among themselves.
    virtual void broughtToFront() {}
    // The drag page's target grid: moves its current row to target `slot`
    // without handing the choice back to the window (the item has chosen).
    virtual void inspectorSelectTarget(int /*slot*/) {}
    // One cell of that grid (column 0 the name, 1 the mark) shows `text`;
    // an editor open on another cell stays as it is.
    virtual void inspectorShowTargetCell(int /*slot*/, int /*column*/, const std::string& /*text*/) {}
    // The window's menu of mark presets for answer buttons, popped up at a
    // point on the screen: the select button's menu for type 0, the
    // true/false button's for any other. Its items reach the selected
    // buttons as changeSetting("buttonPop", item name). Offers nothing until
    // the window has the menus.
    virtual void popUpButtonMenu(int /*buttonType*/, const QPoint& /*screenPosition*/) {}
    // The menu that copies a text area's text into the question's results
    // text or an answer object's, popped up at a point on the screen.
    virtual void popUpResultsTextMenu(const std::string& /*text*/, const QPoint& /*screenPosition*/) {}
    // Lists the feedback boxes that exist in the inspector, with the row of
    // the selected one chosen (a box was renamed, shown, hidden, selected).
    virtual void refreshFeedbackList() = 0;
};
