/*
 * Splits the embedded control script and page script into lines, strips indentation, drops blank
 * lines and lines beginning with "//", and ends each kept line with a carriage return. The control
 * script is parsed once into its top-level functions and everything else. controlScriptFunctions
 * orders those functions into slots, and scriptIdentifiers appends helper and global names to the
 * fixed table of 73 names. fillScriptTexts then swaps the "@A<k>@" and "@B<k>@" markers for
 * escaped interface texts. Every result lives in a function-local static, so the string_views
 * handed out stay valid for the whole run.
 */
#include "controlScript.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "scriptSources.h"

namespace {

// The identifiers of the writer's table, in its order; slot 39 is empty.
constexpr std::array<std::string_view, 73> tableIdentifiers = {
    "qDetailsG", "qOptionsG", "qElementsListG", "qTypesListG", "qMarksListG", "userAnswersG", "correctAnswersG",
    "questionNumberListG", "qMaxSelectionsG", "qfbackCriteriaG", "qshowAllfbs",
    "questionNum", "questionPos", "checkPreTest", "startTest", "restoreAnswer", "examStatus", "checkSelections",
    "sliderMouseDown", "qSliderMax", "removeSelection", "aButtonsG", "checkSlider", "sliderfinish", "selectionsG",
    "startDate", "endDate", "resultsText", "startContent", "pLength", "showHideButtons", "positionSlider",
    "randqList", "qMove", "getUserAnswers", "writeResults", "sliderMMove", "markAnswer",
    "",
    "showAnswer", "sliderClick", "finishTest", "formatDate", "dragfinish", "executeDrag", "moveDrag",
    "qElements", "qUserAnswers", "qTypes", "qMarks", "qAnswers", "qMin", "qMax", "qUser", "qFeedbacks",
    "elementMin", "elementMax", "elementMarks", "elementAnswers", "qcAnswers", "correct", "correctAnswer",
    "obCAnswers", "feedbackArray", "feedbackShown", "totalMax", "totalMin", "totalUser", "textAnswerCorrect",
    "qNum", "allocatedDrags", "listOfHighestAnswers", "highestAnswer"};

// The slots of the functions every control script has.
constexpr std::array<std::string_view, 24> functionSlots = {
    "startContent", "randqList",      "checkPreTest",    "startTest",   "qMove",          "positionSlider",
    "sliderClick",  "checkSlider",    "sliderMMove",     "sliderfinish", "markAnswer",    "",
    "checkSelections", "removeSelection", "restoreAnswer", "showHideButtons", "showAnswer", "getUserAnswers",
    "finishTest",   "writeResults",   "formatDate",      "dragfinish",  "executeDrag",    "moveDrag"};

// Strips leading and trailing whitespace, so an all-blank line comes back empty. The unsigned char
// cast keeps std::isspace defined for bytes above 127.
std::string_view trimmed(std::string_view line) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
    return line;
}

// The name of the function a line "function name(" declares.
std::string_view declaredFunction(std::string_view line) {
    // Only a line that starts with "function " in its first column counts, because parse passes
    // the untrimmed line, so an indented nested function stays inside its enclosing body. The name
    // runs up to "(", or to the end of the line if there is none.
    constexpr std::string_view keyword = "function ";
    if (line.substr(0, keyword.size()) != keyword) return {};
    line.remove_prefix(keyword.size());
    return line.substr(0, line.find('('));
}

// The name of the global a line "var name = ...;" declares.
std::string_view declaredGlobal(std::string_view line) {
    // Same first-column rule as declaredFunction. The name stops at the first blank, "=", ";" or
    // ",", so "var a=1, b;" yields only "a". Without any of these the name runs to the end of the
    // line.
    constexpr std::string_view keyword = "var ";
    if (line.substr(0, keyword.size()) != keyword) return {};
    line.remove_prefix(keyword.size());
    const size_t end = line.find_first_of(" =;,");
    return line.substr(0, end);
}

// A source cut into what the page gets: each line without its indentation
// and ended by a carriage return; empty lines and comment lines left out.
struct ParsedScript {
    // bodies[i] is the text of the function named names[i]; the two vectors grow together.
    std::vector<std::string> bodies;  // whole functions
    std::vector<std::string> names;
    // Every kept line outside a function, in source order, whether or not it declares a var.
    std::string globals;
    // Only names taken from unindented "var " lines.
    std::vector<std::string> globalNames;
    std::string whole;  // everything, in source order
};

// Reads up to each '\n', and the last line needs none. A function opens at an unindented "function
// " line and closes only at a line whose first byte is "}", so a closing brace must start its own
// line. Example: "var x = 1;", "function f() {", "  return x;", "}" gives globals "var x = 1;\r",
// names {"f"} and bodies {"function f() {\rreturn x;\r}\r"}.
ParsedScript parse(std::string_view source) {
    ParsedScript parsed;
    bool inFunction = false;
    size_t start = 0;
    while (start < source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        const std::string_view raw = source.substr(start, end - start);
        start = end + 1;
        const std::string_view line = trimmed(raw);
        // Dropped lines reach no output, but a comment that follows code on the same line is kept.
        if (line.empty() || line.substr(0, 2) == "//") continue;
        std::string written(line);
        written += '\r';
        parsed.whole += written;
        // The declaration line itself falls through and opens the new body.
        if (!inFunction) {
            const std::string_view function = declaredFunction(raw);
            if (!function.empty()) {
                inFunction = true;
                parsed.names.emplace_back(function);
                parsed.bodies.emplace_back();
            } else {
                const std::string_view global = declaredGlobal(raw);
                if (!global.empty()) parsed.globalNames.emplace_back(global);
                parsed.globals += written;
                continue;
            }
        }
        parsed.bodies.back() += written;
        // The closing line has already been appended when the function ends.
        if (raw.substr(0, 1) == "}") inFunction = false;
    }
    return parsed;
}

const ParsedScript& controlScript() {
    // Parsed on first use only; C++ runs this initialisation once, even with concurrent callers.
    static const ParsedScript parsed = parse(controlScriptSource());
    return parsed;
}

}  // namespace

const std::vector<ScriptFunction>& controlScriptFunctions() {
    // Fixed functions come first, in slot order, each carrying its slot index; a fixed name the
    // script does not define is simply absent. Every other parsed function becomes a helper
    // numbered from 24 in source order, so helpers g and h get slots 24 and 25.
    static const std::vector<ScriptFunction> functions = [] {
        const ParsedScript& parsed = controlScript();
        std::vector<ScriptFunction> table;
        for (size_t slot = 0; slot < functionSlots.size(); ++slot) {
            if (functionSlots[slot].empty()) continue;
            for (size_t i = 0; i < parsed.names.size(); ++i)
                if (parsed.names[i] == functionSlots[slot])
                    table.push_back({static_cast<int>(slot), parsed.names[i], parsed.bodies[i]});
        }
        int helperSlot = static_cast<int>(functionSlots.size());
        for (size_t i = 0; i < parsed.names.size(); ++i) {
            bool fixed = false;
            // A function counts as fixed when its name equals any non-empty slot name.
            for (std::string_view name : functionSlots) fixed = fixed || (!name.empty() && name == parsed.names[i]);
            if (!fixed) table.push_back({helperSlot++, parsed.names[i], parsed.bodies[i]});
        }
        return table;
    }();
    return functions;
}

std::string_view controlScriptGlobals() { return controlScript().globals; }

std::string_view pageScript() {
    // Only the whole text of the page script is needed; its functions are not split out.
    static const std::string text = parse(pageScriptSource()).whole;
    return text;
}

const std::vector<std::string_view>& scriptIdentifiers() {
    static const std::vector<std::string_view> names = [] {
        // Only functions with slot 24 or above are added, because the fixed ones already sit in
        // the table. Extra globals follow in source order.
        std::vector<std::string_view> list(tableIdentifiers.begin(), tableIdentifiers.end());
        for (const ScriptFunction& function : controlScriptFunctions())
            if (function.slot >= static_cast<int>(functionSlots.size())) list.push_back(function.name);
        for (const std::string& global : controlScript().globalNames) list.push_back(global);
        return list;
    }();
    return names;
}

// Copies the script up to each '@'. If the '@' does not open a marker, it is kept and the search
// resumes one byte later, so "a@b@A1@" keeps "a@b" and fills the marker. Example: "'@B3@'" with
// three B texts gives "''", since index 3 is out of range.
std::string fillScriptTexts(std::string_view script, const std::vector<std::string>& textsA,
                            const std::vector<std::string>& textsB,
                            const std::function<std::string(std::string_view)>& jsString) {
    std::string filled;
    filled.reserve(script.size());
    size_t at = 0;
    while (at < script.size()) {
        const size_t marker = script.find('@', at);
        if (marker == std::string_view::npos) break;
        // "@A12@": a letter, one or more digits and the closing "@".
        size_t end = marker + 2;
        while (end < script.size() && std::isdigit(static_cast<unsigned char>(script[end]))) ++end;
        // A marker needs a capital A or B, at least one digit, and a closing '@' before the end,
        // so "@A@" and "@C1@" are copied as they stand.
        const bool isMarker = marker + 1 < script.size() && (script[marker + 1] == 'A' || script[marker + 1] == 'B') &&
                              end > marker + 2 && end < script.size() && script[end] == '@';
        if (!isMarker) {
            filled.append(script.substr(at, marker + 1 - at));
            at = marker + 1;
            continue;
        }
        filled.append(script.substr(at, marker - at));
        const auto& texts = script[marker + 1] == 'A' ? textsA : textsB;
        const size_t index = std::stoul(std::string(script.substr(marker + 2, end - marker - 2)));
        if (index < texts.size()) filled += jsString(texts[index]);
        // Scanning resumes after the closing '@'.
        at = end + 1;
    }
    // Whatever follows the last marker is copied unchanged.
    filled.append(script.substr(std::min(at, script.size())));
    return filled;
}
