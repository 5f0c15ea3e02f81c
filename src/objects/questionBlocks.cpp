#include "questionBlocks.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 11> structureElements = {
    "mvQuestion", "qSettings", "mvBackground", "mvText",  "mvField",   "mvPicture",
    "mvShape",    "mvDrag",    "mvVideo",      "mvButton", "mvFeedback"};

// True when an element tag of the structure stands anywhere in the block.
// Every element's name starts with "mv" or "q", which few other tags do.
bool holdsStructureTag(std::string_view block) {
    for (size_t at = block.find('<'); at != std::string_view::npos; at = block.find('<', at + 1)) {
        std::string_view rest = block.substr(at + 1);
        if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        if (!rest.starts_with("mv") && !rest.starts_with('q')) continue;
        for (std::string_view element : structureElements)
            if (rest.size() > element.size() && rest.starts_with(element) && rest[element.size()] == '>') return true;
    }
    return false;
}

}  // namespace

std::string withoutStructureTags(std::string_view block) {
    // A block of an undamaged file holds none and comes back at once:
    // looking for each of the 22 tags in turn would go through it 22 times.
    if (!holdsStructureTag(block)) return std::string(block);
    std::string result(block);
    for (std::string_view element : structureElements) {
        for (const std::string& tag : {"<" + std::string(element) + ">", "</" + std::string(element) + ">"})
            for (size_t at = result.find(tag); at != std::string::npos; at = result.find(tag, at))
                result.erase(at, tag.size());
    }
    return result;
}
