#include "questionBlocks.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 11> structureElements = {
    "mvQuestion", "qSettings", "mvBackground", "mvText",  "mvField",   "mvPicture",
    "mvShape",    "mvDrag",    "mvVideo",      "mvButton", "mvFeedback"};

}  // namespace

std::string withoutStructureTags(std::string_view block) {
    std::string result(block);
    for (std::string_view element : structureElements) {
        for (const std::string& tag : {"<" + std::string(element) + ">", "</" + std::string(element) + ">"})
            for (size_t at = result.find(tag); at != std::string::npos; at = result.find(tag, at))
                result.erase(at, tag.size());
    }
    return result;
}
