// Writes the scripts of a web test as a build gives them, for the browser
// tests: the control script's own globals and functions in a shuffled
// order, every identifier renamed, the interface texts filled in escaped;
// p.js renamed the same way; and the table of given names, so that the
// tests can reach the script's state.
//
// web_fixture_writer <folder> <language file> <seed> [<number>=<text>]...
// A text given on the command line replaces the language file's.
//
// web_fixture_writer build <fixture> <folder> <language file> <program folder>
// builds a whole test as the list inspector does, through the export core
// and the page writer: the fixture holds the list markup (list.txt), the
// test name (name.txt) and the markup of its pre-test pages and questions
// (p<n>.txt, q<n>.txt, where "@BUTTONS@" stands for the program's button
// folder); the start page is <folder>/Test.htm.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "export/escaping.h"
#include "export/exportBuilds.h"
#include "export/pageWriter.h"
#include "export/script/controlScript.h"
#include "export/scriptIdentifiers.h"
#include "shared/Mvutils.h"

namespace {

std::map<int, std::string> readNumberedTexts(const std::string& path) {
    std::map<int, std::string> texts;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 5 && line[4] == ' ' && line.find_first_not_of("0123456789") == 4)
            texts[std::stoi(line.substr(0, 4))] = line.substr(5);
    }
    return texts;
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string replaced(const std::string& text, const std::string& marker, const std::string& by) {
    std::string out;
    size_t from = 0;
    for (size_t at; (at = text.find(marker, from)) != std::string::npos; from = at + marker.size())
        out.append(text, from, at - from).append(by);
    return out.append(text, from, std::string::npos);
}

int buildTest(const std::filesystem::path& fixture, const std::filesystem::path& folder, const std::string& language,
              const std::string& programFolder) {
    namespace fs = std::filesystem;
    fs::remove_all(folder);
    fs::create_directories(folder / "questions");
    std::map<int, std::string> texts = readNumberedTexts(language);
    std::vector<TestReference> references;
    for (const char* prefix : {"p", "q"}) {
        for (int n = 0; fs::exists(fixture / (prefix + std::to_string(n) + ".txt")); ++n) {
            const std::string name = prefix + std::to_string(n);
            const std::string markup =
                replaced(readFile(fixture / (name + ".txt")), "@BUTTONS@", programFolder + "Buttons/");
            const std::string path = (folder / "questions" / (name + ".mvq")).string();
            if (writeKindFile(path, markup) != 1) return 1;
            references.push_back({path, prefix[0] == 'p', ""});
        }
    }
    WebBuildRequest request;
    request.startPagePath = (folder / "Test.htm").string();
    request.testName = readFile(fixture / "name.txt");
    request.listMarkup = readFile(fixture / "list.txt");
    request.programFolder = programFolder;
    request.startTexts = {texts[393], texts[394], texts[395], texts[396], texts[397], texts[475]};
    for (int n = 329; n <= 345; ++n) request.textsA.push_back(texts[n]);
    for (int n = 346; n <= 364; ++n) request.textsB.push_back(texts[n]);
    std::mt19937 random(20020903);
    const BuildOutcome outcome = buildWebTestFromList(references, request, nullptr,
                                                      [](const std::string&) { return true; }, writeWebTestPages, random);
    if (!outcome.result.ok || outcome.gatherResult != "0") {
        std::cerr << "the build failed: " << outcome.gatherResult << " " << outcome.result.messageNumber << " "
                  << outcome.result.path << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::string(argv[1]) == "build") return buildTest(argv[2], argv[3], argv[4], argv[5]);
    if (argc < 4) {
        std::cerr << "usage: web_fixture_writer <folder> <language file> <seed> [<number>=<text>]...\n";
        return 2;
    }
    const std::string folder = argv[1];
    std::map<int, std::string> texts = readNumberedTexts(argv[2]);
    for (int i = 4; i < argc; ++i) {
        const std::string given = argv[i];
        const size_t equals = given.find('=');
        if (equals != std::string::npos) texts[std::stoi(given.substr(0, equals))] = given.substr(equals + 1);
    }
    std::vector<std::string> textsA, textsB;
    for (int n = 329; n <= 345; ++n) textsA.push_back(texts[n]);
    for (int n = 346; n <= 364; ++n) textsB.push_back(texts[n]);

    std::mt19937 random(static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)));
    const ScriptNames names = ScriptNames::draw([&random] { return static_cast<std::uint32_t>(random()); });

    std::vector<std::string_view> bodies;
    for (const ScriptFunction& f : controlScriptFunctions()) bodies.push_back(f.body);
    std::shuffle(bodies.begin(), bodies.end(), random);
    std::string script(controlScriptGlobals());
    for (std::string_view body : bodies) script += body;
    const auto js = [](std::string_view text) { return jsString(text); };
    script = fillScriptTexts(renameIdentifiers(script, names), textsA, textsB, js);

    std::ostringstream table;
    for (std::string_view plain : scriptIdentifiers())
        if (!plain.empty()) table << plain << ' ' << names(plain) << '\n';

    const bool written = writeFile(folder + "/script.js", script) &&
                         writeFile(folder + "/p.js", renameIdentifiers(pageScript(), names)) &&
                         writeFile(folder + "/names.txt", table.str());
    if (!written) {
        std::cerr << "cannot write into " << folder << "\n";
        return 1;
    }
    return 0;
}
