// The rules of the editor's start-up that need no widget: what the command
// line asks for, the hand-off entries a second start sends to the running
// editor, the question windows of the last run and the screen check.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The two verbs a start can carry; any other verb is carried but does nothing.
inline constexpr std::string_view openVerb = "openShellCall";
inline constexpr std::string_view printVerb = "printShellCall";

// More question windows than this are not reopened at start-up.
inline constexpr int reopenedWindowLimit = 20;
// The running editor keeps at most this many hand-off entries waiting.
inline constexpr int handOffEntryLimit = 200;

// Argument 1 is the verb and argument 2 the document (absolute, UTF-8 as
// given: the running editor checks the name); further arguments are
// ignored. Fewer than two arguments is a plain start.
struct CommandLine {
    bool plain = true;
    std::string verb;
    std::string document;
};
// `arguments` without the program's own name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// One hand-off entry: "<p1>" + verb + "</p1><p2>" + document + "</p2>".
std::string handOffEntry(std::string_view verb, std::string_view document);
// An entry as received. A malformed entry (verb under 10 or document under
// 5 characters) is not taken; the entries after it are.
struct HandOffEntry {
    std::string verb;
    std::string document;
};
bool parseHandOffEntry(std::string_view message, HandOffEntry& entry);

// What a document asks for, by its verb and its extension in any case.
enum class DocumentAction { nothing, openQuestion, printQuestion, openList, printList };
DocumentAction documentAction(std::string_view verb, std::string_view document);

// The question files named by a stored lastQFiles text ("<f>" + path +
// "</f>" per window, the active one last): at most `reopenedWindowLimit`,
// in order, ending at the first entry shorter than 3 characters.
std::vector<std::string> lastQuestionFiles(std::string_view stored);

// A desktop below 800 x 600 is too small for a question page and its tools.
bool screenTooSmall(int width, int height);
