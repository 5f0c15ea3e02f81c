// A fresh folder per test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

class TestDir {
public:
    TestDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("mvtest-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TestDir() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    TestDir(const TestDir&) = delete;
    TestDir& operator=(const TestDir&) = delete;

    // The folder as a stored path, ending in "/".
    std::string folder() const { return path.string() + "/"; }
    std::string file(const std::string& relative) const { return folder() + relative; }

    std::string write(const std::string& relative, const std::string& bytes) const {
        const auto full = path / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
        return full.string();
    }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    std::filesystem::path path;
};

// Every entry under a folder by relative path: a file with its bytes, a
// folder, a link with what it names (never followed).
inline std::map<std::string, std::string> filesUnder(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(root, error), end; it != end; it.increment(error)) {
        // Read off the path as found: the file system is not asked again
        // for every folder on the way.
        const std::string relative = it->path().lexically_relative(root).string();
        if (it->is_symlink(error)) files[relative] = "(link to " + std::filesystem::read_symlink(it->path(), error).string() + ")";
        else files[relative] = it->is_regular_file(error) ? TestDir::read(it->path().string()) : "(folder)";
    }
    return files;
}
