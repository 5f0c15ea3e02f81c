/*
 * Works out where the layout grid's bands go from the window size and the snap steps, and the new
 * Left or Top that the Align command gives each selected object. Sums built from file values are
 * made in 64 bits and brought back into int range through clampToInt.
 */
#include "layoutRules.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// Steps come from question files, where any number may stand: the sums are
// made wide and brought back within range.
int clampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// A step of 9 pixels or less draws nothing in its direction.
constexpr int smallestStep = 10;

int bandCount(int windowSize, int step) {
    if (step < smallestStep) return 0;
    // Each band covers two steps, so only about half as many bands as steps are needed: a
    // 400-pixel window with a step of 20 gets 400/20/2+1 = 11 bands, and never more than the
    // places there are.
    return std::min((windowSize / step) / 2 + 1, gridPlaceCount);
}

}  // namespace

GridPlaces gridBands(int windowWidth, int windowHeight, int xSnap, int ySnap) {
    GridPlaces places;
    const int horizontal = bandCount(windowHeight, ySnap);
    for (int i = 0; i < horizontal; ++i)
        places[static_cast<size_t>(i)] =
            GridBand{-1, clampToInt(2 * std::int64_t{i} * ySnap - 1), clampToInt(std::int64_t{windowWidth} + 2),
                     clampToInt(std::int64_t{ySnap} + 1)};
    const int first = horizontal + 1;
    const int vertical = bandCount(windowWidth, xSnap);
    // first + i is checked so that vertical bands never write past the last place when the
    // horizontal bands have already filled most of them.
    for (int i = 0; i < vertical && first + i < gridPlaceCount; ++i)
        places[static_cast<size_t>(first + i)] =
            GridBand{clampToInt(2 * std::int64_t{i} * xSnap - 1), -1, clampToInt(std::int64_t{xSnap} + 1),
                     clampToInt(std::int64_t{windowHeight} + 2)};
    return places;
}

bool alignSetsLeft(int code) { return code == alignLeft || code == alignRight || code == alignCentre; }

std::vector<std::optional<int>> alignTargets(const std::vector<AlignEntry>& entries, int code) {
    std::vector<std::optional<int>> targets(entries.size());
    if (code < alignLeft || code > alignMiddle) return targets;
    bool any = false;
    std::int64_t minLeft = 0, minTop = 0, maxRight = 0, maxBottom = 0;
    for (const AlignEntry& e : entries) {
        if (e.locked) continue;
        const std::int64_t right = std::int64_t{e.left} + e.width;
        const std::int64_t bottom = std::int64_t{e.top} + e.height;
        if (!any) {
            minLeft = e.left;
            minTop = e.top;
            maxRight = right;
            maxBottom = bottom;
            any = true;
            continue;
        }
        minLeft = std::min<std::int64_t>(minLeft, e.left);
        minTop = std::min<std::int64_t>(minTop, e.top);
        maxRight = std::max(maxRight, right);
        maxBottom = std::max(maxBottom, bottom);
    }
    if (!any) return targets;
    // Integer division truncates toward zero, as the halves must.
    const std::int64_t centre = minLeft + (maxRight - minLeft) / 2;
    const std::int64_t middle = minTop + (maxBottom - minTop) / 2;
    for (size_t i = 0; i < entries.size(); ++i) {
        const AlignEntry& e = entries[i];
        if (e.locked) continue;
        switch (code) {
            case alignLeft: targets[i] = clampToInt(minLeft); break;
            case alignTop: targets[i] = clampToInt(minTop); break;
            case alignRight: targets[i] = clampToInt(maxRight - e.width); break;
            case alignBottom: targets[i] = clampToInt(maxBottom - e.height); break;
            case alignCentre:
                if (e.width >= 1) targets[i] = clampToInt(centre - e.width / 2);
                break;
            case alignMiddle:
                if (e.height >= 1) targets[i] = clampToInt(middle - e.height / 2);
                break;
            default: break;
        }
    }
    return targets;
}
