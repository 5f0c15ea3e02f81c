/*
 * Shared helpers for the round trips: reading a save back from disk, and reporting where two saved
 * documents first differ.
 */
#include "RoundTrip.h"

#include <algorithm>

#include "shared/Mvutils.h"

std::string describeDifference(const std::string& a, const std::string& b) {
    const size_t at = static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    // Shows 120 bytes of each text, starting 40 bytes before the first difference: a mismatch at
    // byte 100 prints bytes 60 to 179.
    const size_t from = at > 40 ? at - 40 : 0;
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at byte " +
           std::to_string(at) + ":\n  first:  ..." + a.substr(from, 120) + "\n  second: ..." + b.substr(from, 120);
}

std::string savedDocument(bool saved, const std::string& path, const char* which, std::string& fault) {
    if (!saved) {
        fault = std::string("the ") + which + " save failed";
        return {};
    }
    DataFileStatus status = DataFileStatus::ok;
    std::string document = readKindFile(path, &status);
    if (status != DataFileStatus::ok) fault = std::string("the ") + which + " save cannot be read back";
    return document;
}
