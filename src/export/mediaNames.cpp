#include "export/mediaNames.h"

#include "export/gather.h"
#include "shared/Mvutils.h"

#include <vector>

namespace {

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool isLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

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

// A bank lists its files as elements named after them, and the pages and
// the manifest name them too: a name holding markup would rewrite the
// bank's own structure.
std::string withoutMarkup(std::string name) {
    for (char& c : name)
        if (c == '<' || c == '>' || c == '&') c = '_';
    return name;
}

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

bool isPageWriterName(std::string_view name) {
    const std::string lower = lowerCase(name);
    constexpr std::string_view extension = ".htm";
    if (lower.size() < 2 + extension.size() || (lower[0] != 'p' && lower[0] != 'q') || lower[1] < '0' ||
        lower[1] > '9' || !lower.ends_with(extension))
        return false;
    for (size_t i = 2; i < lower.size() - extension.size(); ++i)
        if (!isLetterOrDigit(lower[i])) return false;
    return true;
}

std::string MediaNameMap::comparable(std::string_view name) const {
    return scheme == Scheme::webFolder ? lowerCase(name) : std::string(name);
}

bool MediaNameMap::isFree(const std::string& name) const {
    if (taken.count(comparable(name))) return false;
    return scheme != Scheme::webFolder || !isPageWriterName(name);
}

std::string MediaNameMap::pathKey(std::string_view path) const {
    // A bank's question markup names each file by the exact path it was found under.
    return scheme == Scheme::bank ? std::string(path) : toStoredPath(path);
}

const std::string& MediaNameMap::assign(std::string_view foundPath) {
    const std::string key = pathKey(foundPath);
    if (auto known = byPath.find(key); known != byPath.end()) return known->second;
    std::string name;
    if (scheme == Scheme::bank) {
        name = withoutMarkup(removeBackslashes(foundPath));
    } else {
        name = withoutMarkup(mediaNameByRule(foundPath));
        if (!isSafePart(fileNameOfPath(name))) name = "media";
    }
    if (!isFree(name)) {
        // The next free variant, in the same folder, keeping the extension
        // the browser goes by. A variant holds "_", which no page of the
        // page writer's does.
        const std::string folder = folderOfPath(name);
        const std::string file = fileNameOfPath(name);
        const size_t dot = file.rfind('.');
        const std::string stem = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
        const std::string extension = dot == std::string::npos || dot == 0 ? std::string() : file.substr(dot);
        for (int n = 2;; ++n) {
            std::string candidate = folder + stem + "_" + std::to_string(n) + extension;
            if (isFree(candidate)) {
                name = std::move(candidate);
                break;
            }
        }
    }
    taken.insert(comparable(name));
    return byPath.emplace(key, std::move(name)).first->second;
}

void MediaNameMap::reserve(std::string_view name) { taken.insert(comparable(name)); }

std::string MediaNameMap::lookup(std::string_view foundPath) const {
    const auto known = byPath.find(pathKey(foundPath));
    return known == byPath.end() ? std::string() : known->second;
}
