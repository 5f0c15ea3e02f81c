// mvDrag: an answer object the person trying a question picks up with the
// mouse and drops onto one of up to 100 targets of the page. Each target has
// a name and a mark; the item scores the mark of the target it lies on, or
// its not-placed mark. It shows its picture (with optional pointer-over and
// held-down pictures) or, without one, a push button captioned with its name.
//
// In design it is edited like every object (mvEditable); while it is
// selected its targets show as dotted outlines that the author drags, sizes,
// creates from the property window's target grid and deletes. While the
// question is tried it is dragged, and on release it glides onto the centre
// of the first target it overlaps, or back home.
#pragma once

#include <QRect>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "Mveditable.h"
#include "dragRules.h"

class DragPiece;
class QLabel;
class TargetFrame;

class mvDrag : public mvEditable {
public:
    // A new drag item, before its id and name. The targets tag starts empty;
    // the first target written fills it.
    static constexpr const char* templateMarkup =
        "<DragLayer>6</DragLayer><DragLeft>450</DragLeft><DragTop>350</DragTop><DragHeight>25</DragHeight>"
        "<DragWidth>100</DragWidth><dragFilePathAbs>0</dragFilePathAbs><dragFilePathRel></dragFilePathRel>"
        "<dragOverFilePathAbs>0</dragOverFilePathAbs><dragOverFilePathRel></dragOverFilePathRel>"
        "<dragDownFilePathAbs>0</dragDownFilePathAbs><dragDownFilePathRel></dragDownFilePathRel>"
        "<DragMarkIfNotSelected>0</DragMarkIfNotSelected><DragResultsText>-empty45646-</DragResultsText>"
        "<targets></targets><dragCanIntersect>0</dragCanIntersect><DragLockPosition>0</DragLockPosition>";

    // An item read from a question file or pasted; the window builds its
    // controls afterwards.
    mvDrag(QuestionHost& window, QWidget* parent, int playMode, int step, const std::string& markup, bool selected);
    ~mvDrag() override;
    // A new item from the template, named after `number` (the window's slot
    // number + 1), built at once and announced by the zoom-in effect.
    static mvDrag* createNew(QuestionHost& window, QWidget* parent, int playMode, int step, int number);

    // The window builds drag items on every layer, always on the question
    // page.
    using mvEditable::buildControls;
    void buildControls(int mode);
    // Besides the shared settings, the not-placed mark is always stored
    // (as a short mark text), even when the item does not hold it yet.
    void changeSetting(const std::string& name, const std::string& value);
    // The targets are read again from the markup of the step arrived at; a
    // grid edit not yet written is dropped, never recorded during the undo.
    void gotoStep(int n);
    // With a target selected only that target goes, as the change of the
    // step the window's command has recorded; otherwise the item.
    void deleteIfSelected();

    // ---- Targets, in design, on a selected item
    // Outlines for the targets in use (true), or none (false).
    void showTargets(bool show);
    // A row of the target grid was chosen: that target is selected (and made,
    // when the slot is not in use) and flashed.
    void selectTarget(int slot);
    // A cell of the target grid was edited (column 0 the name, 1 the mark);
    // the targets tag is written later, by writeTargets. Typing into a row
    // that holds no target makes that target first, as selectTarget does.
    void setTargetCell(int slot, int column, const std::string& name, const std::string& text);
    // Stores the targets in use as the targets tag (one undo step when it
    // changed).
    void writeTargets();
    // Writes the grid edits still pending. The window calls it before it
    // moves through the history, so that Undo takes back the edit itself.
    void commitTargetEdits();
    // The mouse on a target's outline, positions relative to it.
    void targetMouseDown(int slot, int x, int y);
    void targetMouseMove(int slot, int x, int y);
    void targetMouseUp(int slot);

    // ---- While the question is tried
    // The mouse on the item's piece, positions relative to it.
    void itemMouseDown(int x, int y);
    void itemMouseMove(int x, int y);
    void itemMouseUp();
    // Moves the item to (x, y) in visible steps.
    void glideTo(int x, int y);
    // Adds the item's score, best and worst (hundredths) to the running
    // totals and its lines to the report; a placed item shows a tick or a
    // cross. Only while the question is tried, and only for an item that
    // can be dragged.
    void MarkAnswer(std::int64_t& score, std::int64_t& maximum, std::int64_t& minimum, std::string& report);
    // Puts the item on its best target that fits (the window has sent every
    // item home and emptied its queue first); the recorded answer stays.
    void ShowAnswers();
    // Back onto the target the person chose, or home.
    void RestoreUserAnswers();
    // Home, nothing chosen, no mark.
    void ResetQuestion();

    // The piece that is dragged: the picture, or else the button; null for
    // a picture item whose picture is not found.
    DragPiece* itemControl() const;

    // How a glide waits after each step it shows; tests replace it so that
    // nothing sleeps.
    static std::function<void(int milliseconds)> glideWait;
    static constexpr int glideStepMs = 1;

    DragPiece* itemImage = nullptr;   // the item's picture
    DragPiece* itemButton = nullptr;  // the item without a picture
    DragPiece* overImage = nullptr;   // shown while the pointer is over the item
    DragPiece* downImage = nullptr;   // shown while the item is held
    QLabel* markImage = nullptr;      // tick or cross after marking
    // A target's name or mark was edited in the grid and not yet written.
    bool targetsDirty = false;
    bool dragging = false;
    int targetDragMode = dragIdle;
    int targetPressX = 0;
    int targetPressY = 0;
    int selectedTarget = -1;
    int score = 0;           // hundredths: the mark of the target dropped on
    int droppedTarget = -1;  // the slot the item lies on, -1 none
    DragTargets targets;
    std::array<TargetFrame*, dragTargetCount> targetShapes{};

protected:
    void buildVisibleControl() override;
    void destroyVisibleControl() override;
    QWidget* visibleControl() const override;
    void placeAt(int left, int top) override;
    void applyBoundsTag(const std::string& name) override;
    void applyKindSetting(const std::string& name) override;
    void clearKindHover() override;
    void refreshMediaTags() override;
    void raiseVisibleControls() override;
    void selectionChanging(bool flag) override;
    void raiseAboveFrame() override;
    void pageShownAgain() override;

private:
    // The item's, the pointer-over and the held-down picture, in that order.
    std::array<DragPiece**, 3> pictures();
    void buildPicture(DragPiece*& piece, const char* absTag);
    // The button's caption and the frame's hint.
    void showName();
    void buildButton();
    void connectPiece(DragPiece* piece);
    void setSizeTags(int width, int height);
    QPoint home() const;
    bool mayOverlapOthers() const;
    // Asks the window whether the box would overlap another drag item.
    bool overlapsOther(const DragBox& box);
    void placeOn(const DragPlacement& placement);
    void flashTarget(int slot);
    // Gives an empty slot its new target (its default name, mark "0" and
    // box), stores the targets and shows them.
    void makeTarget(int slot);
    void paintTargetPens(int redSlot);
    void clearMark();
    // The targets in use as the targets tag holds them.
    std::string targetsText() const;

    // The question page: the item is built on it again after its controls
    // were taken away (an undone creation, a deletion).
    QWidget* page;
};

// The window's overlap test for one other item: whether its piece, as it
// stands, overlaps `bounds` (edges that only touch count). An item that
// cannot be dragged never overlaps. `bounds` carries the asking box's edges:
// left(), top(), right() and bottom() are its left, top, right and bottom.
bool dragItemOverlaps(const mvDrag& other, const QRect& bounds);
// Such a QRect for a box.
QRect rectOfBox(const DragBox& box);
