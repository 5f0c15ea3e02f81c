// The rules of the editor's clipboard that need no widget. The clipboard
// holds object blocks exactly as a question file stores them; pasting takes
// the blocks of each kind in turn, moves a copy off the object it would hide,
// and keeps a copy pasted into a feedback box within the box.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What pasting needs to know of one kind of object.
struct ClipboardKind {
    std::string_view element;  // the block element, as in a question file
    std::string_view idWord;   // starts the new id a pasted copy gets
    // The position tags the paste shift reads and moves; empty for a kind
    // whose copies keep their place (feedback boxes).
    std::string_view leftTag, topTag;
    int blockLimit;         // blocks taken from one clipboard text at most
    bool mayLieInFeedback;  // pasted into a selected, shown feedback box
};

inline constexpr ClipboardKind pastedButtons{"mvButton", "Button", "buttonLeft", "buttonTop", 60, false};
inline constexpr ClipboardKind pastedPictures{"mvPicture", "Picture", "PictureLeft", "PictureTop", 60, true};
inline constexpr ClipboardKind pastedShapes{"mvShape", "Shape", "ShapeLeft", "ShapeTop", 60, true};
inline constexpr ClipboardKind pastedVideos{"mvVideo", "Video", "VideoLeft", "VideoTop", 5, true};
inline constexpr ClipboardKind pastedTexts{"mvText", "Text", "textLeft", "textTop", 60, true};
inline constexpr ClipboardKind pastedFields{"mvField", "Field", "FieldLeft", "FieldTop", 60, false};
inline constexpr ClipboardKind pastedDrags{"mvDrag", "Drag", "DragLeft", "DragTop", 60, false};
inline constexpr ClipboardKind pastedFeedback{"mvFeedback", "Feedback", "", "", 20, false};

// The kinds in the order a paste takes them.
inline constexpr std::array<const ClipboardKind*, 8> pasteOrder = {
    &pastedButtons, &pastedPictures, &pastedShapes, &pastedVideos,
    &pastedTexts,   &pastedFields,   &pastedDrags,  &pastedFeedback};

// The kinds in the order Copy writes the selected objects.
inline constexpr std::array<const ClipboardKind*, 8> copyOrder = {
    &pastedFields, &pastedTexts, &pastedButtons, &pastedPictures,
    &pastedShapes, &pastedVideos, &pastedDrags, &pastedFeedback};

// A block shorter than this holds no object and ends its kind.
inline constexpr size_t shortestPastedBlock = 20;

// The blocks of one kind in a clipboard text, in order: each is the content
// of the first element of the kind still left, which is then taken out. A
// block shorter than shortestPastedBlock ends the kind, and so does the
// kind's limit.
std::vector<std::string> takeBlocks(std::string_view clipboard, const ClipboardKind& kind);

// Where an object stands by its position tags (0 when missing).
struct PagePosition {
    int left = 0;
    int top = 0;
    bool operator==(const PagePosition&) const = default;
};
PagePosition positionOf(std::string_view markup, const ClipboardKind& kind);

// The paste shift. When any object of the kind (in slot order, deleted ones
// and copies pasted earlier included) stands exactly where the block does,
// the block moves 10 pixels right and down, once: a copy pasted twice lands
// on the first copy rather than walking across the page.
std::string shiftOffExisting(std::string block, const ClipboardKind& kind, std::span<const PagePosition> existing);

// A copy pasted into a feedback box whose top (10 when missing) lies below
// the panel's height, or whose left lies beyond its width, is put 10 pixels
// inside on that axis, so that it is not lost out of sight.
std::string keepWithinPanel(std::string block, const ClipboardKind& kind, int panelWidth, int panelHeight);
