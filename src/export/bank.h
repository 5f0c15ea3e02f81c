// The question bank: one file holding the scrambled header (file list with
// offsets, the list markup, the numbered questions) followed by the bytes of
// every found media file.
#pragma once

#include "export/exportState.h"

#include <cstdint>
#include <string>
#include <string_view>

class ProgressReport;

// The header text that follows the 20-digit length in the scrambled block.
std::string bankHeaderText(const ExportState& state, std::string_view listMarkup);
// The whole scrambled block for a header: the decimal length of the block,
// zero-padded to 20 digits, then the header, scrambled as a bank.
std::string bankScrambledBlock(std::string_view header);

// Writes the bank from a gathered state: packs every found file in order and
// records its offsets in the state (a file that vanished keeps -1,-1). The
// bank is written to a temporary file beside it and renamed over it only
// when every write succeeded; on failure the old bank is untouched.
// `packedAny` tells whether any media file went in (the caller's "nothing
// packed" message).
BuildResult writeBankFile(ExportState& state, const std::string& bankPath, std::string_view listMarkup,
                          const std::string& packLabel, const std::string& writeLabel, ProgressReport* progress,
                          bool* packedAny = nullptr);

// What a reader of a bank sees: the unscrambled header and where the packed
// data begins. ok is false when the file is not a bank.
struct BankContents {
    bool ok = false;
    std::int64_t dataStart = 0;
    std::string header;
};
BankContents readBankHeader(const std::string& bankPath);
