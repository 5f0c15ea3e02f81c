/*
 * Implements the frame-editing rules: press zones, grid snapping, rubber-band hits and clamped tag
 * coordinates, each a pure function of its arguments.
 */
#include "editing.h"

#include <algorithm>

#include "../shared/Mvutils.h"

int pressZone(int x, int y, int width, int height) {
    if (x + 10 > width) return dragWidth;
    if (y + 7 > height) return dragHeight;
    return dragMoving;
}

int snapToStep(int value, int step) {
    if (step <= 0) return value;
    // Division truncates toward zero: 47 on a 30 grid gives 30, and -47 gives -30.
    return step * (value / step);
}

namespace {

bool closedRangesMeet(int from, int to, int a, int b) {
    // Two closed ranges meet when each starts no later than the other ends; min and max accept the
    // band's corners in either order.
    return from <= std::max(a, b) && std::min(a, b) <= to;
}

}  // namespace

bool bandTouches(int left, int top, int width, int height, int x1, int y1, int x2, int y2) {
    return closedRangesMeet(left, left + width, x1, x2) && closedRangesMeet(top, top + height, y1, y2);
}

int getTagCoordinate(std::string_view markup, std::string_view tag, int fallback) {
    return std::clamp(getTagInt(markup, tag, fallback), -coordinateLimit, coordinateLimit);
}
