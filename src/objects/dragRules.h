// The rules of drag items that need no widget: the targets text, when two
// boxes overlap, where an item settles on a target, the path of its glide,
// where a drop ends, which target shows the answer, and the marking. The
// drag item and the question window apply them; tests call them directly.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int dragTargetCount = 100;

// One target slot of a drag item. A slot is in use when its width or its
// height is not 0; an empty slot is all zero with no name and no mark.
struct DragTarget {
    std::string name;
    std::string mark;  // a hundredths text, as stored
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool inUse() const { return width != 0 || height != 0; }
    bool operator==(const DragTarget&) const = default;
};

using DragTargets = std::array<DragTarget, dragTargetCount>;

// A box by its edges: right = left + width, bottom = top + height.
struct DragBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const DragBox&) const = default;
};

DragBox boxOf(int left, int top, int width, int height);
DragBox boxOf(const DragTarget& target);

struct DragPosition {
    int left = 0;
    int top = 0;

    bool operator==(const DragPosition&) const = default;
};

// ---------------------------------------------------------------------------
// The targets text: one blank, then "slot,name,mark,left,top,width,height;"
// for every slot in use, in slot order.

// Reads the entries of a targets text into the slots. Reading stops when
// the rest is 3 characters or shorter or holds no ";". A slot number that
// is not a number reads as 0, one outside 0 to 99 skips its entry; missing
// or malformed bounds read as 0, 0, 100, 40 (held within the page's
// coordinate limit). Slots the text does not name keep what they held.
void readTargets(std::string_view text, DragTargets& slots);
// The targets text of the slots in use; a single blank when none is.
std::string formatTargets(const DragTargets& slots);
// A name as the targets text can carry it: without the ";" and "," that
// separate its entries and fields.
std::string targetNameForStorage(std::string_view name);

// ---------------------------------------------------------------------------
// Overlap and placement.

// True when the span from a1 to a2 and the span from b1 to b2 share a point:
// a1 or a2 lies between b1 and b2 (inclusive, in either order), or a covers
// b, or b covers a. Touching ends count.
bool spansTouch(int a1, int a2, int b1, int b2);
// Both axes touch: boxes whose edges only meet overlap.
bool boxesOverlap(const DragBox& a, const DragBox& b);

// Where an item of that size lies centred on the target (each half
// truncated toward zero, as the item has always settled).
DragPosition centredOn(const DragTarget& target, int itemWidth, int itemHeight);

// The positions a glide from `from` to `to` shows, one per step: the longer
// axis moves 1 pixel a step and the shorter follows in proportion; the glide
// stops at the step where either coordinate reaches its end (at once when
// the move is purely along one axis) and after 2000 steps at most, then the
// last position is `to` exactly.
std::vector<DragPosition> glidePath(DragPosition from, DragPosition to);

// True when an item placed on that box would overlap another drag item.
using OverlapTest = std::function<bool(const DragBox&)>;

// Where an item goes: onto target `slot` at `at`, or home (slot -1).
struct DragPlacement {
    int slot = -1;
    DragPosition at;

    bool home() const { return slot < 0; }
    bool operator==(const DragPlacement&) const = default;
};

// The drop of an item whose control covers `item`: the first target in use
// (slot order) that the item overlaps takes it, centred, unless the item may
// not overlap other items and would there; then the drop fails and no later
// target is tried. No target overlapped, or a failed drop: home.
DragPlacement dropOutcome(const DragTargets& targets, const DragBox& item, bool mayOverlapOthers,
                          const OverlapTest& overlapsOther);

// The targets whose mark is the best of all and better than leaving the item
// unplaced, in slot order.
std::vector<int> bestTargets(const DragTargets& targets, int notPlacedMark);
// Where the answer shows: the first best target (slot order) on which the
// centred item fits (may overlap, or overlaps no other item); home when none.
DragPlacement answerPlacement(const DragTargets& targets, int itemWidth, int itemHeight, int notPlacedMark,
                              bool mayOverlapOthers, const OverlapTest& overlapsOther);

// ---------------------------------------------------------------------------
// Marking.

enum class DragMark { none, tick, cross };

struct DragMarking {
    int score = 0;    // hundredths
    int maximum = 0;
    int minimum = 0;
    DragMark mark = DragMark::none;

    bool operator==(const DragMarking&) const = default;
};

// An item on target `droppedSlot` (-1: not placed) scoring `droppedScore`:
// an unplaced item scores its not-placed mark; the item's best and worst are
// taken over that mark and every target in use. A placed item shows a tick
// when it scores the best and the best differs from the worst, else a cross.
DragMarking markDrag(const DragTargets& targets, int droppedSlot, int droppedScore, int notPlacedMark);

// The interface texts of an item's report.
struct DragReportTexts {
    std::string item;       // before the item's name
    std::string notPlaced;  // the item lies on no target
    std::string placedOn;   // before the target's name
    std::string score;      // before the item's score
};

// The item's lines in the marking report, each ended by CR LF, with a blank
// line after the score. An empty placeholder name or results text is left
// out; `targetName` is used only when the item is placed.
std::string dragReport(const DragReportTexts& texts, std::string_view itemName, std::string_view resultsText,
                       bool placed, std::string_view targetName, int itemScore);
