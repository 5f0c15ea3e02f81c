// What the round trips of the fuzz targets share.
#pragma once

#include <string>

// Where two texts part: the offset of the first differing byte and a little
// of each text from there, for reports.
std::string describeDifference(const std::string& a, const std::string& b);
