// The recent lists of the Reopen menu.
#pragma once

#include <span>
#include <string>

// Puts a list path first; an empty path or one not starting at the root of
// the file system is left out. Returns whether it entered.
bool addRecentList(std::span<std::string> table, const std::string& path);
