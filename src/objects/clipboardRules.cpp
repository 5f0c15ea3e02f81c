#include "clipboardRules.h"

#include <algorithm>

#include "../shared/Mvutils.h"
#include "../shared/elementTaker.h"
#include "editing.h"

namespace {

// How far a pasted copy moves off the object it would hide, and where a copy
// that lies outside a feedback box is put instead.
constexpr int pasteShift = 10;
constexpr int insidePanel = 10;

}  // namespace

std::vector<std::string> takeBlocks(std::string_view clipboard, const ClipboardKind& kind) {
    std::vector<std::string> blocks;
    ElementTaker rest{std::string(clipboard), kind.element};
    for (int i = 0; i < kind.blockLimit; ++i) {
        std::string block = rest.take();
        if (block.size() < shortestPastedBlock) break;
        blocks.push_back(std::move(block));
    }
    return blocks;
}

PagePosition positionOf(std::string_view markup, const ClipboardKind& kind) {
    // Read as the objects read their place, so that no sum below can overflow.
    return {getTagCoordinate(markup, kind.leftTag, 0), getTagCoordinate(markup, kind.topTag, 0)};
}

std::string shiftOffExisting(std::string block, const ClipboardKind& kind, std::span<const PagePosition> existing) {
    if (kind.leftTag.empty()) return block;
    const PagePosition at = positionOf(block, kind);
    if (std::find(existing.begin(), existing.end(), at) == existing.end()) return block;
    block = setTag(block, kind.leftTag, std::to_string(at.left + pasteShift));
    return setTag(block, kind.topTag, std::to_string(at.top + pasteShift));
}

std::string keepWithinPanel(std::string block, const ClipboardKind& kind, int panelWidth, int panelHeight) {
    if (kind.leftTag.empty()) return block;
    if (getTagCoordinate(block, kind.topTag, insidePanel) > panelHeight)
        block = setTag(block, kind.topTag, std::to_string(insidePanel));
    if (getTagCoordinate(block, kind.leftTag, insidePanel) > panelWidth)
        block = setTag(block, kind.leftTag, std::to_string(insidePanel));
    return block;
}
