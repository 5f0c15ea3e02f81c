// The control script of a web test and the page script every page loads,
// kept as readable JavaScript beside this file (control.js, p.js) and built
// into the program, so that the page writer needs no file at run time.
//
// What the page writer does with them:
//  1. Writes the globals of the control page, then the lines of
//     controlScriptGlobals() (the extra state the script keeps).
//  2. Renames every identifier of scriptIdentifiers() in the function bodies,
//     the globals, p.js and its own page handlers, as whole-identifier tokens.
//  3. Fills the interface texts: every "@A<k>@" and "@B<k>@" stands inside a
//     single-quoted script string and takes text A[k] or B[k], escaped for a
//     JavaScript string (fillScriptTexts). Renaming comes first, so that a
//     text that happens to hold an identifier keeps it.
//  4. Writes the bodies of controlScriptFunctions() in a random order.
//
// The texts are written with a carriage return after each line and no
// indentation. Handlers the page writer writes pass the browser's event
// where one is read: the slide line's onmousedown calls sliderClick(event).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One function of the control script: its slot in the writer's table (0 to
// 23 for the functions every test has, slot 11 unused; the helpers follow
// from 24), its plain name and its whole text, "function name(...) {" to the
// closing brace, each line ended.
struct ScriptFunction {
    int slot = 0;
    std::string_view name;
    std::string_view body;
};

// Every function of the control script, in slot order.
const std::vector<ScriptFunction>& controlScriptFunctions();

// Declarations of the script's own state beyond the globals the page writer
// declares, one per line; they go right after the line of the glide
// variables.
std::string_view controlScriptGlobals();

// The page script p.js. Its drop handler is named dragfinish, like the
// control script's function it calls, so renaming gives both the same name.
std::string_view pageScript();

// The identifiers that take generated names, in table order: the 73 slots of
// the writer's table (slot 39 holds the empty name), then the names of the
// helpers and of the extra globals.
const std::vector<std::string_view>& scriptIdentifiers();

// Replaces each "@A<k>@" by textsA[k] and each "@B<k>@" by textsB[k], passed
// through jsString (which escapes a text for a single-quoted script string).
// A marker whose text is missing becomes the empty text.
std::string fillScriptTexts(std::string_view script, const std::vector<std::string>& textsA,
                            const std::vector<std::string>& textsB,
                            const std::function<std::string(std::string_view)>& jsString);
