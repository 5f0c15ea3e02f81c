// The layout aids of the question window without widgets: where the bands
// of the dotted layout grid go, and where the Align command puts each of the
// selected objects.
#pragma once

#include <array>
#include <optional>
#include <vector>

// ---------------------------------------------------------------------------
// The layout grid

// The window keeps at most this many grid bands.
inline constexpr int gridPlaceCount = 200;

// One band, in the window's client coordinates. Its outline is what shows:
// each band covers every other step, so the outlines of all bands draw a
// line at every multiple of the step.
struct GridBand {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const GridBand&) const = default;
};

using GridPlaces = std::array<std::optional<GridBand>, gridPlaceCount>;

// The bands of a window of that outer size (frame included). Horizontal
// bands take places 0 to nH-1 (none when ySnap is 9 or less), the place after
// them stays empty, vertical bands follow (none when xSnap is 9 or less).
// Vertical bands that would lie beyond the last place are left out.
GridPlaces gridBands(int windowWidth, int windowHeight, int xSnap, int ySnap);

// ---------------------------------------------------------------------------
// Align

// Align codes, as the six buttons of the align page give them.
enum AlignCode { alignLeft = 1, alignTop, alignRight, alignBottom, alignCentre, alignMiddle };

// Kinds of the objects that take part, in the order they are collected.
enum AlignKind { alignField = 1, alignText, alignPicture, alignVideo, alignDrag, alignButton, alignShape };

// A selected object: its kind, its slot in its kind's table, its bounds as
// stored (width and height may be 0 or below), and its lock.
struct AlignEntry {
    int kind = 0;
    int slot = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool locked = false;
};

// True for the codes that set an object's Left (left, right, centre); the
// others set its Top. False for an unknown code.
bool alignSetsLeft(int code);

// The new Left or Top of each entry, in entry order. A locked entry neither
// moves nor counts for the bounds; centre skips an entry narrower than 1 and
// middle one lower than 1; halves are truncated toward zero. Every entry is
// empty for an unknown code or when no entry is unlocked. Values are kept
// within the range of a stored whole number.
std::vector<std::optional<int>> alignTargets(const std::vector<AlignEntry>& entries, int code);
