// The question bank: header, scrambled block and packed media.
#include "export/bank.h"

#include "export/gather.h"
#include "export/mediaNames.h"
#include "shared/Mvutils.h"
#include "shared/mediaPairs.h"
#include "shared/progress.h"
#include "shared/replacingFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr int bankKind = 3;
constexpr int lengthDigits = 20;
constexpr int progressFiles = 90;

std::string zeroPadded(std::uint64_t value) {
    std::string digits = std::to_string(value);
    if (digits.size() < lengthDigits) digits.insert(0, lengthDigits - digits.size(), '0');
    return digits;
}

// Every tag that holds the absolute path of a media file, in any block.
std::vector<std::string> absolutePathTags() {
    std::vector<std::string> tags;
    for (MediaBlockKind kind : {MediaBlockKind::questionSettings, MediaBlockKind::background, MediaBlockKind::picture,
                                MediaBlockKind::button, MediaBlockKind::drag, MediaBlockKind::feedback,
                                MediaBlockKind::video})
        for (const MediaPair& pair : mediaPairsOfKind(kind))
            if (std::find(tags.begin(), tags.end(), pair.absTag) == tags.end()) tags.emplace_back(pair.absTag);
    return tags;
}

// The player finds a file by its path in the question with the backslashes
// removed. A file the bank lists under another name (one that held markup,
// or that another file's path already gave) is named in the questions by
// that name, so the player finds it all the same.
std::string withBankNames(std::string text, const MediaNameMap& names) {
    for (const std::string& tag : absolutePathTags()) {
        const std::string open = "<" + tag + ">", close = "</" + tag + ">";
        for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
            const size_t start = at + open.size();
            const size_t end = text.find(close, start);
            if (end == std::string::npos) break;
            const std::string path = decodeMarkupValue(std::string_view(text).substr(start, end - start));
            const std::string name = names.lookup(path);
            // The name holds no markup, so it stands in the markup as it is.
            if (!name.empty() && name != removeBackslashes(path)) {
                text.replace(start, end - start, name);
                at = start + name.size();
            } else {
                at = end;
            }
        }
    }
    return text;
}

}  // namespace

std::string bankHeaderText(const ExportState& state, std::string_view listMarkup) {
    MediaNameMap names(MediaNameMap::Scheme::bank);
    std::string header = "<fileHeader>";
    for (size_t i = 0; i < state.foundFiles.size(); ++i) {
        const std::string& name = names.assign(state.foundFiles[i]);
        header += "<" + name + ">" + std::to_string(state.startOffset[i]) + "," + std::to_string(state.endOffset[i]) +
                  "</" + name + ">";
    }
    header += "</fileHeader><testList>";
    header += listMarkup;
    header += "</testList><questionFileList>" + withBankNames(state.questionText, names) + "</questionFileList>";
    header += "<preTestFileList>" + withBankNames(state.preTestText, names) + "</preTestFileList>";
    return header;
}

std::string bankScrambledBlock(std::string_view header) {
    // The block states its own length: scrambling adds the same number of
    // bytes (marker and salt) to any text.
    const size_t overhead = scrambleText("", bankKind).size();
    return scrambleText(zeroPadded(overhead + lengthDigits + header.size()) + std::string(header), bankKind);
}

namespace {

BuildResult writeBank(ExportState& state, const std::string& bankPath, std::string_view listMarkup,
                      const std::string& packLabel, const std::string& writeLabel, ProgressReport* progress,
                      bool* packedAny) {
    if (progress) progress->setText(packLabel);
    // Offsets from the sizes the files have now; a file gone since the
    // gathering keeps -1,-1 and is not packed.
    std::int64_t packed = 0;
    std::vector<std::int64_t> sizes(state.foundFiles.size(), -1);
    for (size_t i = 0; i < state.foundFiles.size(); ++i) {
        state.startOffset[i] = state.endOffset[i] = -1;
        std::error_code ec;
        const fs::path file(osPath(state.foundFiles[i]));
        if (!fileExists(state.foundFiles[i])) continue;
        const std::uintmax_t size = fs::file_size(file, ec);
        if (ec) continue;
        sizes[i] = static_cast<std::int64_t>(size);
        state.startOffset[i] = packed;
        packed += sizes[i];
        state.endOffset[i] = packed;
    }
    const std::string block = bankScrambledBlock(bankHeaderText(state, listMarkup));
    if (progress) progress->setText(writeLabel);

    // The bank is written beside its target and takes its place only when
    // complete: a failed build leaves the old bank as it was.
    ReplacingFile bank(bankPath);
    if (!bank.write(block)) return BuildResult::failure(exportMessages::writeFailed, bankPath);
    bool any = false;
    for (size_t i = 0; i < state.foundFiles.size(); ++i) {
        if (progress && progress->cancelled()) return BuildResult::failure(0, bankPath);
        if (sizes[i] < 0) continue;
        if (!bank.appendFile(state.foundFiles[i], sizes[i])) {
            if (bank.readFailed()) return BuildResult::failure(exportMessages::readFailed, state.foundFiles[i]);
            return BuildResult::failure(exportMessages::writeFailed, bankPath);
        }
        any = true;
        if (progress && static_cast<int>(i) < progressFiles) progress->step();
    }
    if (!bank.commit(false)) return BuildResult::failure(exportMessages::writeFailed, bankPath);
    if (packedAny) *packedAny = any;
    return BuildResult::success();
}

}  // namespace

BuildResult writeBankFile(ExportState& state, const std::string& bankPath, std::string_view listMarkup,
                          const std::string& packLabel, const std::string& writeLabel, ProgressReport* progress,
                          bool* packedAny) {
    if (packedAny) *packedAny = false;
    BuildResult result = writeBank(state, bankPath, listMarkup, packLabel, writeLabel, progress, packedAny);
    // A build that stopped leaves no offsets that point into no bank.
    if (!result.ok)
        for (size_t i = 0; i < state.foundFiles.size(); ++i) state.startOffset[i] = state.endOffset[i] = -1;
    if (progress) progress->end();
    return result;
}

BankContents readBankHeader(const std::string& bankPath) {
    BankContents contents;
    std::ifstream in(osPath(bankPath), std::ios::binary);
    // Scrambling works byte by byte, so the head of the block unscrambles to
    // the head of the text: its first 20 digits give the block's length.
    const size_t headLength = scrambleText("", bankKind).size() + lengthDigits;
    std::string head(headLength, '\0');
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size()))) return contents;
    bool marker = false;
    const std::string digits = unscrambleText(head, bankKind, &marker);
    if (!marker || digits.size() != lengthDigits) return contents;
    std::error_code ec;
    const std::uintmax_t fileSize = fs::file_size(fs::path(osPath(bankPath)), ec);
    // The block lies within the file: a longer length is a damaged bank.
    std::uint64_t length = 0;
    if (ec || !parseDecimalDigits(digits, fileSize, length) || length < headLength) return contents;
    std::string block(length, '\0');
    in.seekg(0);
    if (!in.read(block.data(), static_cast<std::streamsize>(block.size()))) return contents;
    const std::string text = unscrambleText(block, bankKind, &marker);
    if (!marker || text.compare(0, lengthDigits, digits) != 0) return contents;
    contents.ok = true;
    contents.dataStart = static_cast<std::int64_t>(length);
    contents.header = text.substr(lengthDigits);
    return contents;
}
