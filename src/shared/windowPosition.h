// A window's place between runs, stored as Left + "x" + Top; the editor's
// windows and the list inspector keep theirs in this form.
#pragma once

#include <string_view>

// True with both numbers when both are above 0; a part that is not a whole
// number counts 0.
bool parseWindowPosition(std::string_view text, int& left, int& top);
