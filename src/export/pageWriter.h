// The page writer of a web test: from the gathered questions it writes
// every pre-test and question page with their feedback and sound pages, the
// control page with its script and the page script p.js.
//
// writeWebTestFiles is a pure function from its inputs to the files (name
// and bytes, in writing order); writeWebTestPages writes them through the
// build's checked writer, reporting progress, and stops at the first failure.
#pragma once

#include "export/exportState.h"
#include "export/scriptIdentifiers.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct WebPageContext;

// A language text the build shows when a list has no test question: the
// start page would open a question page that does not exist.
namespace pageMessages {
inline constexpr int noTestQuestion = 259;
}

// What the pages are written from.
struct WebTestSource {
    std::string testName;
    std::string listMarkup;
    // The numbered "questionFile" blocks of the pre-test pages and questions.
    std::string preTestText;
    std::string questionText;
    std::vector<std::string> textsA;  // 17 interface texts
    std::vector<std::string> textsB;  // 19 day and month names
};

// The name a media file (by the absolute path the gathered markup holds)
// has inside the resource folder, "/"-separated.
using MediaLookup = std::function<std::string(std::string_view absolutePath)>;

// The control script as the page writer takes it.
struct ScriptFunctionText {
    int slot = 0;
    std::string name;
    std::string body;
};
struct ScriptParts {
    std::vector<ScriptFunctionText> functions;  // by slot
    std::string extraGlobals;                  // after the glide variables
    std::string pageScript;                    // p.js
    std::vector<std::string_view> identifiers; // empty: the standard 73 slots
    // Fills the "@A<k>@" / "@B<k>@" markers of a renamed script with the
    // interface texts; none: the script is written as it stands.
    std::function<std::string(std::string_view script, const std::vector<std::string>& textsA,
                              const std::vector<std::string>& textsB)>
        fillTexts;
};

struct WebFile {
    std::string name;
    std::string bytes;
};

struct WebPagesOutput {
    BuildResult result;
    std::vector<WebFile> files;
    int pagesTried = 0;  // page numbers tried in both phases (progress)
    ScriptNames names;   // the names this build gave the script's identifiers
};

// The files of the test, in writing order. A list with no test question is
// refused (nothing is written).
WebPagesOutput writeWebTestFiles(const WebTestSource& source, const MediaLookup& media, const ScriptParts& script,
                                 const RandomDraw& random);

// The page writer a web build calls, with the given control script.
BuildResult writeWebTestPagesWith(const WebPageContext& context, const ScriptParts& script);

// The control script built into the program.
const ScriptParts& controlScriptParts();
// The page writer a web build calls: writeWebTestPagesWith over the
// built-in control script. It fits the build's PageWriter.
BuildResult writeWebTestPages(const WebPageContext& context);
