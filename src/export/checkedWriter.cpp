#include "export/checkedWriter.h"

#include "shared/Mvutils.h"
#include "shared/replacingFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The manifest's first line, so that a stray file of that name is not taken
// for a list of files to remove.
constexpr std::string_view manifestHeading = "Files written by the web test build";

// A name the manifest may hold: relative, "/"-separated, no empty, "." or
// ".." part, no line break, not the manifest itself.
bool isManagedName(std::string_view name) {
    if (name.empty() || name == manifestFileName) return false;
    size_t start = 0;
    for (;;) {
        const size_t end = name.find('/', start);
        const std::string_view part = name.substr(start, end == std::string_view::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return name.find_first_of("\r\n\\") == std::string_view::npos;
}

fs::path fsPath(std::string_view storedPath) { return fs::path(osPath(storedPath)); }

BuildResult copyInto(const std::string& target, const std::string& source, bool followLinks);

// Removes a file (or a link, never a folder) of a managed folder, then the
// subfolders it leaves empty, up to the folder itself.
void removeManagedFile(const std::string& root, const std::string& name) {
    std::error_code ec;
    const fs::path file = fsPath(root + name);
    const fs::file_status status = fs::symlink_status(file, ec);
    if (fs::is_regular_file(status) || fs::is_symlink(status)) fs::remove(file, ec);
    for (std::string folder = name; folder.rfind('/') != std::string::npos;) {
        folder.resize(folder.rfind('/'));
        const fs::path dir = fsPath(root + folder);
        if (!fs::is_directory(fs::symlink_status(dir, ec)) || !fs::is_empty(dir, ec)) break;
        fs::remove(dir, ec);
    }
}

}  // namespace

std::vector<std::string> readManifest(const std::string& folder) {
    std::ifstream in(fsPath(folder + std::string(manifestFileName)), std::ios::binary);
    std::vector<std::string> names;
    std::string line;
    if (!std::getline(in, line) || line != manifestHeading) return names;
    while (std::getline(in, line))
        if (isManagedName(line) && std::find(names.begin(), names.end(), line) == names.end()) names.push_back(line);
    return names;
}

CheckedWriter::CheckedWriter(std::string folder) : root(std::move(folder)) {
    if (!root.empty() && !isPathSeparator(root.back())) root += '/';
}

BuildResult CheckedWriter::open() {
    const fs::path folder = fsPath(root);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(folder, ec);
    if (!fs::exists(status)) {
        if (!fs::create_directory(folder, ec) || ec)
            return BuildResult::failure(exportMessages::writeFailed, root);
        madeFolder = true;
    } else if (!fs::is_directory(status)) {
        // A file or a link in the folder's place is not ours to replace.
        return BuildResult::failure(exportMessages::foreignFolder, root);
    }
    const fs::path manifest = fsPath(root + std::string(manifestFileName));
    if (fs::is_regular_file(fs::symlink_status(manifest, ec))) {
        std::ifstream in(manifest, std::ios::binary);
        std::string heading;
        if (!std::getline(in, heading) || heading != manifestHeading)
            return BuildResult::failure(exportMessages::foreignFolder, root);
        oldNames = readManifest(root);
    } else {
        // No manifest: only a folder with nothing in it (empty subfolders at
        // most) may become a web test's folder.
        for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_directory(ec) || it->is_symlink(ec)) return BuildResult::failure(exportMessages::foreignFolder, root);
        }
        if (ec) return BuildResult::failure(exportMessages::foreignFolder, root);
    }
    // The manifest stands before any file of this build does, and keeps the
    // old build's names until finish(): a build that stops half-way can still
    // be cleaned up by the next one.
    std::string text = std::string(manifestHeading) + "\n";
    for (const std::string& name : oldNames) text += name + "\n";
    if (!::writeWholeFile(root + std::string(manifestFileName), text, false, false))
        return BuildResult::failure(exportMessages::writeFailed, root + std::string(manifestFileName));
    opened = true;
    return BuildResult::success();
}

BuildResult CheckedWriter::record(std::string_view name) {
    const std::string full = root + std::string(name);
    if (!opened || !isManagedName(name)) return BuildResult::failure(exportMessages::writeFailed, full);
    if (writtenSet.count(std::string(name))) return BuildResult::success();
    const bool known = std::find(oldNames.begin(), oldNames.end(), name) != oldNames.end();
    if (!known) {
        std::ofstream out(fsPath(root + std::string(manifestFileName)), std::ios::binary | std::ios::app);
        out << name << '\n';
        out.flush();
        if (!out) return BuildResult::failure(exportMessages::writeFailed, root + std::string(manifestFileName));
    }
    writtenSet.emplace(name);
    writtenNames.emplace_back(name);
    std::error_code absent;
    if (!fs::exists(fs::symlink_status(fsPath(full), absent))) madeNames.emplace_back(name);
    // Subfolders a name needs (a style's pictures keep their folder).
    // A folder that is a link could lead outside: only real folders.
    for (size_t slash = name.find('/'); slash != std::string_view::npos; slash = name.find('/', slash + 1)) {
        std::error_code ec;
        const fs::path dir = fsPath(root + std::string(name.substr(0, slash)));
        const fs::file_status status = fs::symlink_status(dir, ec);
        if (!fs::exists(status)) fs::create_directory(dir, ec);
        else if (!fs::is_directory(status)) return BuildResult::failure(exportMessages::writeFailed, full);
        if (ec) return BuildResult::failure(exportMessages::writeFailed, full);
    }
    return BuildResult::success();
}

BuildResult CheckedWriter::writeFile(std::string_view name, std::string_view bytes) {
    if (BuildResult recorded = record(name); !recorded.ok) return recorded;
    const std::string full = root + std::string(name);
    if (!::writeWholeFile(full, bytes, false, false)) return BuildResult::failure(exportMessages::writeFailed, full);
    return BuildResult::success();
}

BuildResult CheckedWriter::copyFile(std::string_view name, const std::string& source) {
    if (BuildResult recorded = record(name); !recorded.ok) return recorded;
    return copyInto(root + std::string(name), source, false);
}

bool CheckedWriter::wrote(std::string_view name) const { return writtenSet.count(std::string(name)) != 0; }

BuildResult CheckedWriter::finish() {
    if (!opened) return BuildResult::failure(exportMessages::writeFailed, root);
    for (const std::string& name : oldNames)
        if (!writtenSet.count(name)) removeManagedFile(root, name);
    std::string text = std::string(manifestHeading) + "\n";
    for (const std::string& name : writtenNames) text += name + "\n";
    if (!::writeWholeFile(root + std::string(manifestFileName), text, false, false))
        return BuildResult::failure(exportMessages::writeFailed, root + std::string(manifestFileName));
    oldNames = writtenNames;
    return BuildResult::success();
}

void CheckedWriter::discard() {
    for (const std::string& name : madeNames) removeManagedFile(root, name);
    madeNames.clear();
    if (!madeFolder) return;
    std::error_code ec;
    const fs::path manifest = fsPath(root + std::string(manifestFileName));
    if (fs::is_regular_file(fs::symlink_status(manifest, ec))) fs::remove(manifest, ec);
    // Only when nothing else found its way in meanwhile.
    const fs::path folder = fsPath(root);
    if (fs::is_empty(folder, ec) && !ec) fs::remove(folder, ec);
    opened = false;
}

BuildResult CheckedWriter::writeSingleFile(const std::string& path, std::string_view bytes) {
    if (!::writeWholeFile(path, bytes, false, true)) return BuildResult::failure(exportMessages::writeFailed, path);
    return BuildResult::success();
}

BuildResult CheckedWriter::copySingleFile(const std::string& target, const std::string& source) {
    return copyInto(target, source, true);
}

namespace {

BuildResult copyInto(const std::string& target, const std::string& source, bool followLinks) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(fsPath(source), ec);
    if (ec || !fileExists(source)) return BuildResult::failure(exportMessages::readFailed, source);
    ReplacingFile file(target, followLinks);
    if (!file.appendFile(source, static_cast<std::int64_t>(size)))
        return BuildResult::failure(file.readFailed() ? exportMessages::readFailed : exportMessages::writeFailed,
                                    file.readFailed() ? source : target);
    if (!file.commit(false)) return BuildResult::failure(exportMessages::writeFailed, target);
    return BuildResult::success();
}

}  // namespace
