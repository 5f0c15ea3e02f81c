// The rules of editing objects on a page that need no widget: where a press
// on an object's frame starts a move or a resize, how a position snaps to
// the grid, and what a rubber band catches. The objects apply them to their
// frames; tests call them directly.
#pragma once

#include <chrono>
#include <string_view>

// What a mouse gesture on an object's frame is doing.
inline constexpr int dragIdle = 0;
inline constexpr int dragMoving = 1;
inline constexpr int dragWidth = 2;
inline constexpr int dragHeight = 3;

// A second press this soon after the last single click on an object is a
// double click. Measured on a monotonic clock: the time of day may jump.
inline constexpr std::chrono::microseconds doubleClickInterval{259200};
inline bool isDoubleClick(std::chrono::steady_clock::duration sinceLastClick) {
    return sinceLastClick < doubleClickInterval;
}

// The gesture a press at (x, y) of a width x height box starts: within 10
// pixels of the right edge it sizes the width, else within 7 pixels of the
// bottom edge the height, else it moves the object. The right edge wins in
// the corner.
int pressZone(int x, int y, int width, int height);

// value on a grid of the given step: step times value / step, truncated
// toward zero (so -29 snaps to 0 on a 30 grid). A step of 0 or less leaves
// the value as it is.
int snapToStep(int value, int step);

// True when the box [left, left + width] x [top, top + height] and the band
// with corners (x1, y1) and (x2, y2), given in either order, share a point on
// both axes. All ranges are closed: a band that only touches an edge catches
// the box.
bool bandTouches(int left, int top, int width, int height, int x1, int y1, int x2, int y2);

// Positions and sizes read from a question or typed by the author are held
// within this many pixels of the page's origin, so that no sum of them
// (a right edge, an outline around a box) can overflow.
inline constexpr int coordinateLimit = 30000;
// getTagInt for a position or size: the fallback when missing or not a
// number, and never beyond coordinateLimit either way.
int getTagCoordinate(std::string_view markup, std::string_view tag, int fallback);
