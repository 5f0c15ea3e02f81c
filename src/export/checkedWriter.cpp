#include "export/checkedWriter.h"

#include "shared/Mvutils.h"
#include "shared/replacingFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>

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

// A folder's path without its final separator, as the file system takes it.
fs::path folderPath(std::string folder) {
    while (folder.size() > 1 && isPathSeparator(folder.back())) folder.pop_back();
    return fsPath(folder);
}

BuildResult copyInto(const std::string& target, const std::string& shown, const std::string& source, bool followLinks);

// The working folders a build makes inside the resource folder: the new
// test while it is written, the old build's files while the new ones are put
// in place, and those old files once the new test stands. The names say
// what a build stopped half-way left, so that the next one can set it right.
// "gone" is no longer than "aside", so that turning one into the other
// never needs more room in the folder.
constexpr std::string_view buildingPrefix = ".mvbuild-";
constexpr std::string_view asidePrefix = ".mvaside-";
constexpr std::string_view gonePrefix = ".mvgone-";
constexpr std::string_view ownLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t ownSuffixLength = 8;

bool isOwnFolderName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + ownSuffixLength || name.substr(0, prefix.size()) != prefix) return false;
    return name.substr(prefix.size()).find_first_not_of(ownLetters) == std::string_view::npos;
}

// Makes a working folder in `parent` (ending in "/") under a name that
// nothing there has: the folder is made only where nothing stood, so no file
// of the author's is ever taken for ours. "" when none can be made.
std::string makeOwnFolder(const std::string& parent, std::string_view prefix) {
    std::random_device seed;
    std::mt19937 pick(seed());
    std::uniform_int_distribution<size_t> letter(0, ownLetters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = parent + std::string(prefix);
        for (size_t i = 0; i < ownSuffixLength; ++i) name += ownLetters[letter(pick)];
        std::error_code ec;
        if (fs::create_directory(fsPath(name), ec) && !ec) return name + "/";
        if (ec && ec != std::errc::file_exists) return {};
    }
    return {};
}

// True when every folder on the way to `name` inside `root` is a real
// folder: a link could lead outside.
bool realFoldersUpTo(const std::string& root, std::string_view name) {
    for (size_t slash = name.find('/'); slash != std::string_view::npos; slash = name.find('/', slash + 1)) {
        std::error_code ec;
        if (!fs::is_directory(fs::symlink_status(fsPath(root + std::string(name.substr(0, slash))), ec))) return false;
    }
    return true;
}

// Makes the subfolders `name` needs inside `root`, noting those it made;
// false when anything but a real folder stands in the way.
bool makeFoldersFor(const std::string& root, std::string_view name, std::vector<std::string>* made) {
    for (size_t slash = name.find('/'); slash != std::string_view::npos; slash = name.find('/', slash + 1)) {
        const std::string dir = root + std::string(name.substr(0, slash));
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(fsPath(dir), ec);
        if (fs::is_directory(status)) continue;
        if (fs::exists(status) || !fs::create_directory(fsPath(dir), ec) || ec) return false;
        if (made) made->push_back(dir);
    }
    return true;
}

// Moves a file (or a link) of one folder to the same name in another.
bool moveName(const std::string& from, const std::string& to, const std::string& name,
              std::vector<std::string>* madeFolders) {
    if (!makeFoldersFor(to, name, madeFolders)) return false;
    std::error_code ec;
    fs::rename(fsPath(from + name), fsPath(to + name), ec);
    return !ec;
}

// Removes the subfolders of a managed folder that a file's going left empty,
// up to the folder itself.
void removeEmptyFoldersOf(const std::string& root, const std::string& name) {
    std::error_code ec;
    for (std::string folder = name; folder.rfind('/') != std::string::npos;) {
        folder.resize(folder.rfind('/'));
        const fs::path dir = fsPath(root + folder);
        if (!fs::is_directory(fs::symlink_status(dir, ec)) || !fs::is_empty(dir, ec)) break;
        fs::remove(dir, ec);
    }
}

bool isFileOrLink(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(fsPath(path), ec);
    return fs::is_regular_file(status) || fs::is_symlink(status);
}

// Every file and link under a folder of ours, by "/"-separated name, never
// through a link.
std::vector<std::string> namesUnder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path base = folderPath(folder);
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec)) continue;
        names.push_back(it->path().lexically_relative(base).generic_string());
    }
    return names;
}

// Sets right what a build stopped half-way left in the resource folder: the
// old build's files it had set aside go back where they were (the manifest
// in place already lists every file of ours that may stand there, so the
// one kept aside only goes), and a new test that was still being written, or
// an old one already replaced, goes.
void takeBackInterruptedBuild(const std::string& root) {
    std::vector<std::string> aside, leftOver;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folderPath(root), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        if (!it->is_directory(ec) || it->is_symlink(ec)) continue;
        const std::string name = it->path().filename().string();
        if (isOwnFolderName(name, asidePrefix)) aside.push_back(root + name + "/");
        else if (isOwnFolderName(name, buildingPrefix) || isOwnFolderName(name, gonePrefix))
            leftOver.push_back(root + name + "/");
    }
    for (const std::string& folder : aside) {
        for (const std::string& name : namesUnder(folder))
            if (name != manifestFileName) moveName(folder, root, name, nullptr);
        leftOver.push_back(folder);
    }
    for (const std::string& folder : leftOver) fs::remove_all(folderPath(folder), ec);
}

// The permission bits of a regular file reached through real folders of
// `root`; nothing for anything else.
std::optional<fs::perms> regularFileMode(const std::string& root, const std::string& name) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(fsPath(root + name), ec);
    if (ec || !fs::is_regular_file(status) || !realFoldersUpTo(root, name)) return std::nullopt;
    return status.permissions() & fs::perms::all;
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

CheckedWriter::~CheckedWriter() { discard(); }

BuildResult CheckedWriter::open() {
    const fs::path folder = folderPath(root);
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(folder, ec);
    if (!fs::exists(own)) {
        madeRoot = fs::create_directory(folder, ec) && !ec;
        if (!madeRoot) return BuildResult::failure(exportMessages::writeFailed, root);
    } else if (!fs::is_directory(fs::status(folder, ec))) {
        // A file (or a link to anything but a folder) in the folder's place
        // is not ours to replace.
        return BuildResult::failure(exportMessages::foreignFolder, root);
    } else {
        takeBackInterruptedBuild(root);
        const fs::path manifest = fsPath(root + std::string(manifestFileName));
        if (fs::is_regular_file(fs::symlink_status(manifest, ec))) {
            std::ifstream in(manifest, std::ios::binary);
            std::string heading;
            if (!std::getline(in, heading) || heading != manifestHeading)
                return BuildResult::failure(exportMessages::foreignFolder, root);
            oldNames = readManifest(root);
            hadManifest = true;
        } else {
            // No manifest: only a folder with nothing in it (empty subfolders
            // at most) may become a web test's folder.
            for (auto it = fs::recursive_directory_iterator(folder, ec);
                 !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
                if (!it->is_directory(ec) || it->is_symlink(ec))
                    return BuildResult::failure(exportMessages::foreignFolder, root);
            }
            if (ec) return BuildResult::failure(exportMessages::foreignFolder, root);
        }
    }
    // The new test is written apart, so that the old test stays whole until
    // the new one is.
    staging = makeOwnFolder(root, buildingPrefix);
    if (staging.empty()) {
        discard();
        return BuildResult::failure(exportMessages::writeFailed, root);
    }
    opened = true;
    return BuildResult::success();
}

BuildResult CheckedWriter::record(std::string_view name) {
    const std::string full = root + std::string(name);
    if (!opened || !isManagedName(name)) return BuildResult::failure(exportMessages::writeFailed, full);
    if (writtenSet.count(std::string(name))) return BuildResult::success();
    writtenSet.emplace(name);
    writtenNames.emplace_back(name);
    // Subfolders a name needs (a style's pictures keep their folder).
    if (!makeFoldersFor(staging, name, nullptr)) return BuildResult::failure(exportMessages::writeFailed, full);
    return BuildResult::success();
}

BuildResult CheckedWriter::writeFile(std::string_view name, std::string_view bytes) {
    if (BuildResult recorded = record(name); !recorded.ok) return recorded;
    if (!::writeWholeFile(staging + std::string(name), bytes, false, false))
        return BuildResult::failure(exportMessages::writeFailed, root + std::string(name));
    return BuildResult::success();
}

BuildResult CheckedWriter::copyFile(std::string_view name, const std::string& source) {
    if (BuildResult recorded = record(name); !recorded.ok) return recorded;
    return copyInto(staging + std::string(name), root + std::string(name), source, false);
}

bool CheckedWriter::wrote(std::string_view name) const { return writtenSet.count(std::string(name)) != 0; }

BuildResult CheckedWriter::finish(const std::function<BuildResult()>& alongside) {
    const std::string manifest(manifestFileName);
    if (!opened) return BuildResult::failure(exportMessages::writeFailed, root);
    BuildResult result = BuildResult::success();
    const auto failAt = [&result](const std::string& path) {
        if (result.ok) result = BuildResult::failure(exportMessages::writeFailed, path);
    };
    // Set aside: the old build's files, and whatever stands where a new file
    // goes (as a rebuild always replaced it). Only through real folders.
    std::vector<std::string> replaced;
    for (const std::vector<std::string>* names : {&oldNames, &writtenNames})
        for (const std::string& name : *names)
            if (std::find(replaced.begin(), replaced.end(), name) == replaced.end() && realFoldersUpTo(root, name) &&
                isFileOrLink(root + name))
                replaced.push_back(name);
    // A file replaced keeps its mode (a web server may read the test as
    // another user); a new file has the usual one.
    std::error_code ec;
    for (const std::string& name : writtenNames)
        if (const std::optional<fs::perms> mode = regularFileMode(root, name)) {
            fs::permissions(fsPath(staging + name), *mode, ec);
            if (ec) failAt(root + name);
        }
    // Before any file of the test moves, the manifest lists both builds'
    // files: whenever this build stops, every file of ours in the folder is
    // listed, for the next build to replace or take away. The old manifest
    // is kept aside for a failure to bring back. The manifest the build
    // leaves is written now too, while a failure still leaves everything as
    // it was, and only renamed into place at the end.
    std::vector<std::string> listed = oldNames;
    for (const std::string& name : writtenNames)
        if (std::find(listed.begin(), listed.end(), name) == listed.end()) listed.push_back(name);
    const std::optional<fs::perms> manifestMode = regularFileMode(root, manifest);
    const auto stageManifest = [&](const std::vector<std::string>& names) {
        std::string text = std::string(manifestHeading) + "\n";
        for (const std::string& name : names) text += name + "\n";
        std::error_code failed;
        if (!::writeWholeFile(staging + manifest, text, false, false)) return false;
        if (manifestMode) fs::permissions(fsPath(staging + manifest), *manifestMode, failed);
        return !failed;
    };
    const auto placeStagedManifest = [&] {
        std::error_code failed;
        fs::rename(fsPath(staging + manifest), fsPath(root + manifest), failed);
        return !failed;
    };
    std::string aside;
    if (result.ok) {
        aside = makeOwnFolder(root, asidePrefix);
        if (aside.empty()) failAt(root);
    }
    if (result.ok && hadManifest) {
        fs::copy_file(fsPath(root + manifest), fsPath(aside + manifest), ec);
        if (ec) failAt(root + manifest);
    }
    bool manifestPlaced = false;
    if (result.ok) {
        manifestPlaced = stageManifest(listed) && placeStagedManifest();
        if (!manifestPlaced || !stageManifest(writtenNames)) failAt(root + manifest);
    }
    std::vector<std::string> movedAside, movedIn, madeFolders;
    for (const std::string& name : replaced) {
        if (!result.ok) break;
        if (moveName(root, aside, name, nullptr)) movedAside.push_back(name);
        else failAt(root + name);
    }
    for (const std::string& name : writtenNames) {
        if (!result.ok) break;
        if (moveName(staging, root, name, &madeFolders)) movedIn.push_back(name);
        else failAt(root + name);
    }
    if (result.ok && alongside) result = alongside();
    if (!result.ok) {
        // Everything as it was: the new files go, the old ones come back.
        for (auto name = movedIn.rbegin(); name != movedIn.rend(); ++name) fs::remove(fsPath(root + *name), ec);
        for (auto dir = madeFolders.rbegin(); dir != madeFolders.rend(); ++dir)
            if (fs::is_empty(fsPath(*dir), ec) && !ec) fs::remove(fsPath(*dir), ec);
        bool restored = true;
        for (auto name = movedAside.rbegin(); name != movedAside.rend(); ++name)
            restored = moveName(aside, root, *name, nullptr) && restored;
        if (manifestPlaced) {
            if (hadManifest) restored = moveName(aside, root, manifest, nullptr) && restored;
            else fs::remove(fsPath(root + manifest), ec);
        }
        // An old file that could not go back is better kept aside than lost.
        if (restored && !aside.empty()) fs::remove_all(folderPath(aside), ec);
        discard();
        return result;
    }
    // The new test stands. The old files are given a name that no later
    // build puts back before they go, so that a build stopped while they go
    // leaves nothing half-returned; the subfolders they leave empty go while
    // the manifest still lists what was in them; then the manifest lists
    // this build's files alone. Old files that could not be given that name
    // go all the same, but under the manifest of both builds, so that any a
    // stop leaves are still known for ours.
    const std::string suffix = aside.substr(root.size() + asidePrefix.size(), ownSuffixLength);
    const std::string gone = root + std::string(gonePrefix) + suffix + "/";
    fs::rename(folderPath(aside), folderPath(gone), ec);
    const bool oldFilesGone = !ec;
    for (const std::string& name : oldNames)
        if (!writtenSet.count(name)) removeEmptyFoldersOf(root, name);
    if (oldFilesGone) placeStagedManifest();
    fs::remove_all(folderPath(oldFilesGone ? gone : aside), ec);
    madeRoot = false;
    discard();
    return BuildResult::success();
}

void CheckedWriter::discard() {
    std::error_code ec;
    if (!staging.empty()) fs::remove_all(folderPath(staging), ec);
    staging.clear();
    opened = false;
    // A folder this build made goes with it, unless something else found
    // its way in meanwhile.
    if (madeRoot && fs::is_empty(folderPath(root), ec) && !ec) fs::remove(folderPath(root), ec);
    madeRoot = false;
}

BuildResult CheckedWriter::copySingleFile(const std::string& target, const std::string& source) {
    return copyInto(target, target, source, true);
}

namespace {

BuildResult copyInto(const std::string& target, const std::string& shown, const std::string& source, bool followLinks) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(fsPath(source), ec);
    if (ec || !fileExists(source)) return BuildResult::failure(exportMessages::readFailed, source);
    ReplacingFile file(target, followLinks);
    if (!file.appendFile(source, static_cast<std::int64_t>(size)))
        return BuildResult::failure(file.readFailed() ? exportMessages::readFailed : exportMessages::writeFailed,
                                    file.readFailed() ? source : shown);
    if (!file.commit(false)) return BuildResult::failure(exportMessages::writeFailed, shown);
    return BuildResult::success();
}

}  // namespace
