// The readable sources of the control script and the page script, as the
// build embeds them.
#pragma once

#include <string_view>

std::string_view controlScriptSource();
std::string_view pageScriptSource();
