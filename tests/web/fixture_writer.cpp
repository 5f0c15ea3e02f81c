// Writes the scripts of a web test as a build gives them, for the browser
// tests: the control script's own globals and functions in a shuffled
// order, every identifier renamed, the interface texts filled in escaped;
// p.js renamed the same way; and the table of given names, so that the
// tests can reach the script's state.
//
// web_fixture_writer <folder> <language file> <seed> [<number>=<text>]...
// A text given on the command line replaces the language file's.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "export/escaping.h"
#include "export/script/controlScript.h"
#include "export/scriptIdentifiers.h"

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

}  // namespace

int main(int argc, char** argv) {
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
