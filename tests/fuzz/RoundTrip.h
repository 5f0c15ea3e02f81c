// What the round trips of the fuzz targets share.
#pragma once

#include <string>

// What a round trip found.
struct RoundTrip {
    bool accepted = false;  // the file was taken; a refused file ends the trip
    std::string firstSave;  // the documents as saved
    std::string secondSave;
    std::string fault;      // "" when every step held, else what broke
};

// Where two texts part: the offset of the first differing byte and a little
// of each text from there, for reports.
std::string describeDifference(const std::string& a, const std::string& b);
// The document a save wrote at `path`, or "" with `fault` set when the
// save (`which`: "first" or "second") failed or cannot be read back.
std::string savedDocument(bool saved, const std::string& path, const char* which, std::string& fault);
