// What a start of either program carries, without Qt: the command line (a
// verb and a document), the hand-off entry a later start sends to the copy
// already running, and the screen check. Each program decides itself what
// a verb does with a document.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The verb that opens a document; the editor also knows a print verb.
inline constexpr std::string_view openVerb = "openShellCall";

// Argument 1 is the verb and argument 2 the document (made absolute by the
// start that got it, UTF-8 as given: the running program checks the name);
// further arguments are ignored. Fewer than two arguments is a plain start.
struct CommandLine {
    bool plain = true;
    std::string verb;
    std::string document;
};
// `arguments` without the program's own name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// A running program keeps at most this many hand-off entries waiting.
inline constexpr int handOffEntryLimit = 200;

// One hand-off entry: "<p1>" + verb + "</p1><p2>" + document + "</p2>",
// each stored as a markup value, so that a document whose name holds "<",
// ">" or "&" is handed over whole.
std::string handOffEntry(std::string_view verb, std::string_view document);
// An entry as received. A malformed entry (verb under 10 or document under
// 5 characters) is not taken; the entries after it are.
struct HandOffEntry {
    std::string verb;
    std::string document;
};
bool parseHandOffEntry(std::string_view message, HandOffEntry& entry);

// A desktop below 800 x 600 is too small for either program's windows.
bool screenTooSmall(int width, int height);
