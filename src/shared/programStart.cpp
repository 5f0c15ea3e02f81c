/*
 * Reads the command line, builds and parses hand-off entries with the markup helpers, and checks
 * the screen size.
 */
#include "shared/programStart.h"

#include "shared/Mvutils.h"

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) return {};
    // Argument 0 is the verb here, because `arguments` does not include the program's name.
    return {false, arguments[0], arguments[1]};
}

std::string handOffEntry(std::string_view verb, std::string_view document) {
    return "<p1>" + encodeMarkupValue(verb) + "</p1><p2>" + encodeMarkupValue(document) + "</p2>";
}

bool parseHandOffEntry(std::string_view message, HandOffEntry& entry) {
    entry.verb = getTagText(message, "p1");
    entry.document = getTagText(message, "p2");
    // The fields are filled even when the lengths fail; "openShellCall", 13 characters, passes the
    // verb test.
    return entry.verb.size() >= 10 && entry.document.size() >= 5;
}

bool screenTooSmall(int width, int height) { return height < 600 || width < 800; }
