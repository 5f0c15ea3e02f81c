// What one build gathers and hands from step to step: the media files found
// and missing, where each found file was packed, and the numbered question
// texts the bank and page writers consume. Each build owns its own state;
// nothing here is global.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ExportState {
    // The tables hold at most this many paths each; later additions are
    // counted but not stored (the count tells the caller something was lost).
    static constexpr int maxFiles = 2000;

    // Paths of the media files to pack or copy, in order of first discovery,
    // each once.
    std::vector<std::string> foundFiles;
    // Number of additions to foundFiles, those past maxFiles included.
    int foundCount = 0;
    // Paths of media files that were not found, in order, each once.
    std::vector<std::string> missingFiles;
    int missingCount = 0;
    // Where foundFiles[i] starts and ends (exclusive) in the packed data of a
    // bank; -1 while it is not packed. Always as long as foundFiles.
    std::vector<std::int64_t> startOffset;
    std::vector<std::int64_t> endOffset;
    // The accepted pre-test pages and test questions as numbered blocks:
    // "<questionFile" n ">" markup "</questionFile" n ">" CR LF, n from 0.
    std::string preTestText;
    std::string questionText;

    void clear();
    // Records a path as found or missing. A path shorter than two bytes is
    // ignored; a path already in the table is not added again.
    void addExportFile(bool found, std::string_view path);
};

// The outcome of a build step. A failure names the language text to show
// and the file or folder it concerns.
struct BuildResult {
    bool ok = true;
    int messageNumber = 0;
    std::string path;

    static BuildResult success() { return {}; }
    static BuildResult failure(int message, std::string path) { return {false, message, std::move(path)}; }
};

// Language texts of the failures the export core reports.
namespace exportMessages {
// "The file could not be written:" + path.
inline constexpr int writeFailed = 255;
// The resource folder holds files no build of ours wrote: nothing is written.
inline constexpr int foreignFolder = 256;
// A file of the test could not be read while it was being copied or packed.
inline constexpr int readFailed = 257;
}  // namespace exportMessages
