/*
 * Reads a stored window place, Left + "x" + Top, accepting it only when both numbers are above 0.
 */
#include "shared/windowPosition.h"

#include "shared/Mvutils.h"

bool parseWindowPosition(std::string_view text, int& left, int& top) {
    if (text.size() <= 1) return false;
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    // A part that cannot be read is set to 0, which alone makes the result false.
    if (!parseInt32(text.substr(0, x), left)) left = 0;
    if (!parseInt32(text.substr(x + 1), top)) top = 0;
    return left > 0 && top > 0;
}
