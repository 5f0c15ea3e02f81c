// Small web tests for the page writer's tests: question markup built from
// blocks, a fake control script that uses the script's names, and a build
// with a fixed random sequence.
#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

#include "export/escaping.h"
#include "export/pageWriter.h"
#include "shared/Mvutils.h"

namespace pagefixture {

inline std::string element(const std::string& tag, const std::string& value) {
    return "<" + tag + ">" + value + "</" + tag + ">";
}

// A question file's markup: settings, background, then the blocks.
inline std::string question(const std::string& settings, const std::string& blocks = "",
                            const std::string& background = "<bgFilePathAbs>0</bgFilePathAbs>") {
    return "<mvQuestion><qSettings><version>1</version>" + settings + "</qSettings>" +
           element("mvBackground", background) + blocks + " </mvQuestion>";
}

// The numbered blocks the gathering hands on.
inline std::string numbered(const std::vector<std::string>& questions) {
    std::string text;
    for (size_t n = 0; n < questions.size(); ++n)
        text += "<questionFile" + std::to_string(n) + ">" + questions[n] + "</questionFile" + std::to_string(n) +
                ">\r\n";
    return text;
}

// A control script small enough to read in a golden file: three functions,
// an extra global, a page script, and texts filled in after renaming.
inline ScriptParts fakeScript() {
    ScriptParts script;
    script.functions = {
        {0, "startContent",
         "function startContent() {\rparent.document.title = qDetailsG[0] + ': (' + '@A15@' + ')';\r}\r"},
        {3, "startTest", "function startTest() {\rpLength = 0;\rexamStatus = 1;\r}\r"},
        {14, "restoreAnswer", "function restoreAnswer() {\rvar qElements = qElementsListG[questionNum];\r}\r"},
        {21, "dragfinish", "function dragfinish(ob1) {\rexecuteDrag(ob1, 0, 0);\r}\r"},
    };
    script.extraGlobals = "var loadingG = 0;\r";
    script.pageScript = "var dragInProgress = false;\rfunction dragfinish() {\rparent.control.dragfinish(ob1);\r}\r"
                        "document.onmouseup=dragfinish;\r";
    script.fillTexts = [](std::string_view text, const std::vector<std::string>& a, const std::vector<std::string>&) {
        std::string out(text);
        for (size_t k = 0; k < a.size(); ++k) {
            const std::string marker = "@A" + std::to_string(k) + "@";
            for (size_t at = out.find(marker); at != std::string::npos; at = out.find(marker, at))
                out.replace(at, marker.size(), jsString(a[k])), at += jsString(a[k]).size();
        }
        return out;
    };
    return script;
}

inline std::vector<std::string> textsA() {
    std::vector<std::string> texts;
    for (int k = 0; k < 17; ++k) texts.push_back("A" + std::to_string(k));
    texts[15] = "Don't start yet";
    return texts;
}

// Media names by file name, except below a "Buttons" folder.
inline std::string mediaByRule(std::string_view path) {
    const std::string stored = toStoredPath(path);
    const size_t buttons = stored.find("/Buttons/");
    return buttons != std::string::npos ? stored.substr(buttons + 9) : fileNameOfPath(stored);
}

struct Built {
    WebPagesOutput output;
    std::map<std::string, std::string> files;

    const std::string& file(const std::string& name) const {
        static const std::string none;
        const auto it = files.find(name);
        return it == files.end() ? none : it->second;
    }
};

inline Built build(const WebTestSource& source, unsigned seed = 1, const MediaLookup& media = mediaByRule,
                   const ScriptParts& script = fakeScript()) {
    std::mt19937 engine(seed);
    Built built;
    built.output = writeWebTestFiles(source, media, script, [&] { return static_cast<std::uint32_t>(engine()); });
    for (const auto& f : built.output.files) built.files[f.name] = f.bytes;
    return built;
}

// A source with these questions (and pre-test pages) and list markup.
inline WebTestSource source(const std::vector<std::string>& questions, const std::string& list = "",
                            const std::vector<std::string>& preTest = {}) {
    WebTestSource s;
    s.testName = "Quiz";
    s.listMarkup = list;
    s.questionText = numbered(questions);
    s.preTestText = numbered(preTest);
    s.textsA = textsA();
    s.textsB.assign(19, "B");
    return s;
}

// The value of "var <name> = ...;" on the control page, by the plain name.
inline std::string declared(const Built& built, const std::string& plainName) {
    const std::string& control = built.file("control.htm");
    const std::string start = "var " + built.output.names(plainName) + " = ";
    const size_t at = control.find(start);
    if (at == std::string::npos) return "<none>";
    const size_t end = control.find(";\r", at);
    return control.substr(at + start.size(), end - at - start.size());
}

}  // namespace pagefixture
