/*
 * Implements the drag-item rules: reading and writing the targets text, overlap tests, centring,
 * the glide steps, drop and answer placement, and marking. readTargets and formatTargets convert
 * between the stored text and the fixed array of 100 slots. dropOutcome and answerPlacement both
 * centre the item with centredOn and ask the caller's OverlapTest before placing it; bestTargets
 * chooses the slots answerPlacement tries. markDrag and dragReport turn a placement into a score,
 * a mark and report lines. Coordinates read from the text are clamped to coordinateLimit, so the
 * edge sums in boxOf stay within int range.
 */
#include "dragRules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "../shared/Mvutils.h"
#include "editing.h"

// right and bottom are plain sums: left 10 and width 30 give right 40.
DragBox boxOf(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

DragBox boxOf(const DragTarget& target) { return boxOf(target.left, target.top, target.width, target.height); }

namespace {

// A field of an entry as a whole number, or the fallback; held within the
// page's limits so that no right or bottom edge can overflow.
int coordinateField(std::string_view field, int fallback) {
    int value = 0;
    // A field that parseInt32 rejects takes the fallback; the clamp then bounds both cases, so a
    // stored 99999 reads as 30000.
    if (!parseInt32(field, value)) value = fallback;
    return std::clamp(value, -coordinateLimit, coordinateLimit);
}

// Splits at every comma and keeps empty fields: "3,,5" gives "3", "", "5". A text without a comma
// still gives one field, so the result is never empty, which lets readTargets read fields[0]
// unchecked.
std::vector<std::string_view> splitFields(std::string_view entry) {
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t comma = entry.find(',');
        fields.push_back(entry.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        entry.remove_prefix(comma + 1);
    }
}

// A field past the end of a short entry reads as an empty view, so the entry is handled like one
// whose later fields are blank.
std::string_view fieldOr(const std::vector<std::string_view>& fields, size_t index) {
    return index < fields.size() ? fields[index] : std::string_view();
}

}  // namespace

void readTargets(std::string_view text, DragTargets& slots) {
    // Each pass takes one entry up to its ";". A tail without ";" is ignored, and so is a tail of
    // 3 characters or fewer.
    while (text.size() > 3) {
        const size_t end = text.find(';');
        if (end == std::string_view::npos) return;
        const std::vector<std::string_view> fields = splitFields(text.substr(0, end));
        // The text is advanced before the slot is checked, so the continue below moves on to the
        // next entry rather than looping on the same one.
        text.remove_prefix(end + 1);
        int slot = 0;
        // An unreadable slot number falls back to 0, so a malformed entry overwrites slot 0.
        if (!parseInt32(fields[0], slot)) slot = 0;
        if (slot < 0 || slot >= dragTargetCount) continue;
        DragTarget& target = slots[static_cast<size_t>(slot)];
        target.name = std::string(fieldOr(fields, 1));
        target.mark = std::string(fieldOr(fields, 2));
        target.left = coordinateField(fieldOr(fields, 3), 0);
        target.top = coordinateField(fieldOr(fields, 4), 0);
        target.width = coordinateField(fieldOr(fields, 5), 100);
        target.height = coordinateField(fieldOr(fields, 6), 40);
    }
}

std::string targetNameForStorage(std::string_view name) {
    std::string kept;
    for (char c : name)
        if (c != ';' && c != ',') kept += c;
    return kept;
}

std::string formatTargets(const DragTargets& slots) {
    // With no slot in use, the text stays this single blank, which readTargets then reads as no
    // entries because it is under 4 characters.
    std::string text = " ";
    for (int slot = 0; slot < dragTargetCount; ++slot) {
        const DragTarget& target = slots[static_cast<size_t>(slot)];
        // Slots not in use are skipped, so the slot numbers in the text may have gaps; readTargets
        // puts each entry back by its own number.
        if (!target.inUse()) continue;
        // A separator inside a name or a mark would split the entry and shift
        // every field and every target after it.
        text += std::to_string(slot) + "," + targetNameForStorage(target.name) + "," +
                targetNameForStorage(target.mark) + "," + std::to_string(target.left) + "," +
                std::to_string(target.top) + "," + std::to_string(target.width) + "," +
                std::to_string(target.height) + ";";
    }
    return text;
}

bool spansTouch(int a1, int a2, int b1, int b2) {
    const auto between = [](int value, int from, int to) {
        return std::min(from, to) <= value && value <= std::max(from, to);
    };
    // The containment clauses catch a span that covers the other with both ends outside it: a from
    // 0 to 100 and b from 40 to 60 have no end of a inside b, yet a1 <= b1 and a2 >= b2 holds.
    return between(a1, b1, b2) || between(a2, b1, b2) || (a1 <= b1 && a2 >= b2) || (a1 >= b1 && a2 <= b2);
}

bool boxesOverlap(const DragBox& a, const DragBox& b) {
    return spansTouch(a.left, a.right, b.left, b.right) && spansTouch(a.top, a.bottom, b.top, b.bottom);
}

DragPosition centredOn(const DragTarget& target, int itemWidth, int itemHeight) {
    // Each half is truncated separately: a target at left 100 with width 50 and an item 21 wide
    // give 100 + 25 - 10 = 115.
    return {target.left + target.width / 2 - itemWidth / 2, target.top + target.height / 2 - itemHeight / 2};
}

std::vector<DragPosition> glidePath(DragPosition from, DragPosition to) {
    const int dx = to.left - from.left;
    const int dy = to.top - from.top;
    // The slopes of the two axes, each at most one pixel a step and pointing
    // the way its axis has to go.
    double a = dx == 0 ? 0.0 : std::clamp(static_cast<double>(dy) / dx, -1.0, 1.0);
    double b = dy == 0 ? 0.0 : std::clamp(static_cast<double>(dx) / dy, -1.0, 1.0);
    // Fixes the signs when both axes go negative: dx -10 and dy -4 give a 0.4 and b 2.5 clamped to
    // 1, which become b -1 and a -0.4, so the steps move left and up.
    if ((dx > 0 && b < 0) || (dx < 0 && b > 0)) b = -b;
    if ((dy > 0 && a < 0) || (dy < 0 && a > 0)) a = -a;
    std::vector<DragPosition> path;
    constexpr int longestGlide = 2000;
    for (int i = 0; i < longestGlide; ++i) {
        // Step 0 is `from` itself. From (0,0) to (10,4), b is 1 and a is 0.4, so the tops run 0,
        // 0, 0, 1, 1, 2 and so on, and the loop stops when left reaches 10.
        const DragPosition step{from.left + static_cast<int>(std::trunc(i * b)),
                                from.top + static_cast<int>(std::trunc(i * a))};
        path.push_back(step);
        if (step.left == to.left || step.top == to.top) break;
    }
    // The loop always pushes at least once, so back() is valid. A glide cut short by the step cap
    // jumps straight to `to` here.
    if (path.back() != to) path.push_back(to);
    return path;
}

DragPlacement dropOutcome(const DragTargets& targets, const DragBox& item, bool mayOverlapOthers,
                          const OverlapTest& overlapsOther) {
    for (int slot = 0; slot < dragTargetCount; ++slot) {
        const DragTarget& target = targets[static_cast<size_t>(slot)];
        if (!target.inUse() || !boxesOverlap(boxOf(target), item)) continue;
        const int width = item.right - item.left;
        const int height = item.bottom - item.top;
        const DragPosition at = centredOn(target, width, height);
        // The overlap check uses the centred box, not the spot where the item was let go, so an
        // item that overlaps nothing where it was dropped can still be sent home.
        if (!mayOverlapOthers && overlapsOther(boxOf(at.left, at.top, width, height))) return {};
        return {slot, at};
    }
    return {};
}

std::vector<int> bestTargets(const DragTargets& targets, int notPlacedMark) {
    // best starts at the not-placed mark, so only marks at least that high are collected. With
    // notPlacedMark 0 and marks 0, 50 and 50, the two 50 slots remain.
    int best = notPlacedMark;
    std::vector<int> candidates;
    for (int slot = 0; slot < dragTargetCount; ++slot) {
        const DragTarget& target = targets[static_cast<size_t>(slot)];
        if (!target.inUse()) continue;
        const int mark = parseHundredths(target.mark);
        if (mark > best) {
            candidates.assign(1, slot);
            best = mark;
        } else if (mark == best) {
            candidates.push_back(slot);
        }
    }
    // No target scores more than leaving the item where it is.
    if (best == notPlacedMark) candidates.clear();
    return candidates;
}

DragPlacement answerPlacement(const DragTargets& targets, int itemWidth, int itemHeight, int notPlacedMark,
                              bool mayOverlapOthers, const OverlapTest& overlapsOther) {
    // Unlike dropOutcome, a best target that is blocked by another item does not end the search;
    // the next best target is tried.
    for (int slot : bestTargets(targets, notPlacedMark)) {
        const DragPosition at = centredOn(targets[static_cast<size_t>(slot)], itemWidth, itemHeight);
        if (mayOverlapOthers || !overlapsOther(boxOf(at.left, at.top, itemWidth, itemHeight))) return {slot, at};
    }
    return {};
}

DragMarking markDrag(const DragTargets& targets, int droppedSlot, int droppedScore, int notPlacedMark) {
    DragMarking marking;
    // An unplaced item ignores droppedScore and scores its not-placed mark.
    marking.score = droppedSlot >= 0 ? droppedScore : notPlacedMark;
    // Seeding both bounds with the not-placed mark counts leaving the item unplaced as one
    // outcome. With not-placed 0 and targets 100 and 50, a drop on 100 earns a tick and a drop on
    // 50 a cross.
    marking.maximum = notPlacedMark;
    marking.minimum = notPlacedMark;
    for (const DragTarget& target : targets) {
        if (!target.inUse()) continue;
        const int mark = parseHundredths(target.mark);
        marking.maximum = std::max(marking.maximum, mark);
        marking.minimum = std::min(marking.minimum, mark);
    }
    // An unplaced item keeps DragMark::none.
    if (droppedSlot >= 0)
        marking.mark = marking.score == marking.maximum && marking.maximum != marking.minimum ? DragMark::tick
                                                                                              : DragMark::cross;
    return marking;
}

std::string dragReport(const DragReportTexts& texts, std::string_view itemName, std::string_view resultsText,
                       bool placed, std::string_view targetName, int itemScore) {
    std::string report = texts.item;
    // The name and results line are compared against emptyPlaceholder, not against an empty
    // string.
    if (itemName != emptyPlaceholder) report += ": " + std::string(itemName);
    report += "\r\n";
    if (resultsText != emptyPlaceholder) report += std::string(resultsText) + "\r\n";
    if (placed)
        report += texts.placedOn + " " + std::string(targetName) + "\r\n";
    else
        report += texts.notPlaced + "\r\n";
    report += texts.score + " " + formatHundredths(itemScore) + "\r\n\r\n";
    return report;
}
