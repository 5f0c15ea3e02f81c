// What a build that did not finish tells the author. The export core names
// its failures by the editor's text numbers; a program with texts of its own
// gives the numbers it uses for them.
#pragma once

#include <span>
#include <string>
#include <utility>

#include "export/exportState.h"

// The text to show (by its number) and what follows it: a line break and
// the file or folder concerned, or nothing.
struct BuildMessage {
    int number = 0;
    std::string detail;
    bool operator==(const BuildMessage&) const = default;
};

// Pairs of (the export core's text number, the program's own number).
using BuildTextNumbers = std::span<const std::pair<int, int>>;

// A failure that names its reason shows that reason's text with the file;
// one that names none (the author stopped it) shows the general text. With
// numbers given, a reason they do not list shows the general text too.
BuildMessage buildFailureMessage(const BuildResult& result, int generalText, BuildTextNumbers numbers = {});
