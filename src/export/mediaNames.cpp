#include "export/mediaNames.h"

#include "shared/Mvutils.h"

#include <vector>

namespace {

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::vector<std::string> splitPath(std::string_view path) {
    std::vector<std::string> parts(1);
    for (char c : path) {
        if (isPathSeparator(c))
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

bool isSafePart(const std::string& part) { return !part.empty() && part != "." && part != ".."; }

}  // namespace

std::string mediaNameByRule(std::string_view foundPath) {
    const std::vector<std::string> parts = splitPath(foundPath);
    const std::string fileName = parts.back();
    // The first folder called "Buttons": a style's subfolder below it stays
    // part of the name, so the pages find the style's own pictures.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i] != "Buttons") continue;
        std::string kept;
        for (size_t k = i + 1; k < parts.size(); ++k) {
            if (!isSafePart(parts[k])) return fileName;
            if (!kept.empty()) kept += '/';
            kept += parts[k];
        }
        return kept;
    }
    return fileName;
}

const std::string& MediaNameMap::assign(std::string_view foundPath) {
    const std::string key = toStoredPath(foundPath);
    if (auto known = byPath.find(key); known != byPath.end()) return known->second;
    std::string name = mediaNameByRule(foundPath);
    if (!isSafePart(fileNameOfPath(name))) name = "media";
    if (taken.count(lowerCase(name))) {
        // Another file already has this name: the next free variant, in the
        // same folder, keeping the extension the browser goes by.
        const std::string folder = folderOfPath(name);
        const std::string file = fileNameOfPath(name);
        const size_t dot = file.rfind('.');
        const std::string stem = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
        const std::string extension = dot == std::string::npos || dot == 0 ? std::string() : file.substr(dot);
        for (int n = 2;; ++n) {
            std::string candidate = folder + stem + "_" + std::to_string(n) + extension;
            if (!taken.count(lowerCase(candidate))) {
                name = std::move(candidate);
                break;
            }
        }
    }
    taken.insert(lowerCase(name));
    return byPath.emplace(key, std::move(name)).first->second;
}

void MediaNameMap::reserve(std::string_view name) { taken.insert(lowerCase(name)); }

std::string MediaNameMap::lookup(std::string_view foundPath) const {
    const auto known = byPath.find(toStoredPath(foundPath));
    return known == byPath.end() ? std::string() : known->second;
}
