// Paths, media file checks and the relative half of a media path pair.
#include "Mvutils.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

bool isPathSeparator(char c) { return c == '/' || c == '\\'; }

std::string folderOfPath(std::string_view path) {
    for (size_t i = path.size(); i > 0; --i)
        if (isPathSeparator(path[i - 1])) return std::string(path.substr(0, i));
    return {};
}

std::string fileNameOfPath(std::string_view path) {
    for (size_t i = path.size(); i > 0; --i)
        if (isPathSeparator(path[i - 1])) return std::string(path.substr(i));
    return std::string(path);
}

std::string lowerExtension(std::string_view path) {
    const std::string name = fileNameOfPath(path);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    std::string ext = name.substr(dot);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

std::string toStoredPath(std::string_view path) {
    std::string s(path);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

bool fileExists(std::string_view path) {
    if (path.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(osPath(path)), ec);
}

std::string withExtension(std::string_view chosen, std::string_view extension) {
    const std::string name = fileNameOfPath(chosen);
    const size_t dot = name.rfind('.');
    const size_t keep = dot == std::string::npos || dot == 0 ? chosen.size() : chosen.size() - (name.size() - dot);
    return std::string(chosen.substr(0, keep)) + std::string(extension);
}

bool isSameFile(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty()) return false;
    if (a == b) return true;
    // Through "..", "." and links alike; a file that does not exist yet is
    // compared by the canonical form of the folders that do.
    std::error_code ec;
    const fs::path canonicalA = fs::weakly_canonical(fs::path(osPath(a)), ec);
    if (ec) return false;
    const fs::path canonicalB = fs::weakly_canonical(fs::path(osPath(b)), ec);
    return !ec && canonicalA == canonicalB;
}

int byteSum(std::string_view bytes) {
    int sum = 0;
    for (char c : bytes) sum += static_cast<signed char>(c);
    return sum;
}

bool isMediaFileValid(const std::string& path) {
    // Anything we cannot open as a file is left to the caller's own
    // existence test.
    if (!fileExists(path)) return true;
    std::ifstream in(osPath(path), std::ios::binary);
    if (!in) return true;
    std::array<char, 5> head{};
    in.read(head.data(), head.size());
    const auto got = static_cast<size_t>(in.gcount());
    const std::string_view bytes(head.data(), got);
    const int sum4 = byteSum(bytes.substr(0, 4));
    const int sum2 = byteSum(bytes.substr(0, 2));
    const auto byteAt = [&](size_t i) { return i < got ? static_cast<unsigned char>(head[i]) : 0u; };

    const std::string ext = lowerExtension(path);
    if (ext == ".jpg" || ext == ".jpeg") {
        // Every JPEG starts with the SOI marker followed by another marker,
        // whatever segment (JFIF, Exif, ...) comes first.
        const bool jpegMarker = got >= 3 && byteAt(0) == 0xFF && byteAt(1) == 0xD8 && byteAt(2) == 0xFF;
        return jpegMarker || sum4 == -74;
    }
    if (ext == ".bmp") return sum2 == 143;
    if (ext == ".avi") return sum4 == 294 || sum4 == 295;
    if (ext == ".mp3") {
        const bool id3 = bytes.substr(0, 3) == "ID3";
        const bool frameSync = got >= 2 && byteAt(0) == 0xFF && (byteAt(1) & 0xE0) == 0xE0;
        return id3 || frameSync || sum2 == -14;
    }
    if (ext == ".wav") return sum4 == 295;
    if (ext == ".aif") return sum4 == 308;
    return true;
}

namespace {

std::vector<std::string> splitFolders(std::string_view folder) {
    std::vector<std::string> names;
    std::string current;
    for (char c : folder) {
        if (isPathSeparator(c)) {
            if (!current.empty()) names.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) names.push_back(current);
    return names;
}

// The path from folder to media when no copy of media was found below folder.
std::string plainRelativePath(const std::string& folder, std::string_view media) {
    // Without drive letters, the only "drive" a path has is its root: a rooted
    // and an unrooted path cannot be related, so media stays as it is.
    if (isRootedPath(folder) != isRootedPath(media)) return toStoredPath(media);
    const std::vector<std::string> from = splitFolders(folder);
    const std::vector<std::string> to = splitFolders(folderOfPath(media));
    size_t shared = 0;
    while (shared < from.size() && shared < to.size() && from[shared] == to[shared]) ++shared;
    std::string result;
    for (size_t i = shared; i < from.size(); ++i) result += "../";
    for (size_t i = shared; i < to.size(); ++i) result += to[i] + "/";
    return result + fileNameOfPath(media);
}

}  // namespace

std::string makeRelativeMediaPath(std::string_view base, std::string_view media) {
    const std::string folder = folderOfPath(base);
    constexpr int maxLevels = 20;
    std::array<std::string, maxLevels> names;
    std::string_view rest = media;
    for (int i = 0; i < maxLevels; ++i) {
        size_t sep = std::string_view::npos;
        for (size_t k = 0; k < rest.size(); ++k)
            if (isPathSeparator(rest[k])) {
                sep = k;
                break;
            }
        if (sep == std::string_view::npos) break;
        names[i] = std::string(rest.substr(0, sep));
        rest.remove_prefix(sep + 1);
    }
    std::string r = toStoredPath(rest);
    // An untitled document has no folder: nothing is looked up from the
    // working folder on its behalf.
    if (!isRootedPath(folder)) return plainRelativePath(folder, media);
    if (fileExists(folder + r)) return r;
    // The shortest trailing part of media that exists below folder wins.
    for (int i = maxLevels - 1; i >= 0; --i) {
        if (names[i].empty()) continue;
        r = names[i] + "/" + r;
        if (fileExists(folder + r)) return r;
    }
    return plainRelativePath(folder, media);
}
