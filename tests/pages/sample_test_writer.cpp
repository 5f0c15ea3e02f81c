// Builds a whole web test from the page goldens' small test of every object
// kind, the way the editor builds one: question files written with the
// project's own writer, gathered, the folder prepared, every page written.
// The browser tests load what it writes.
//
// web_sample_writer <golden case folder> <program folder> <output folder> [seed]
// The start page is <output folder>/site/Sample Test.htm.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "export/gather.h"
#include "export/pageWriter.h"
#include "export/webFolder.h"
#include "shared/Mvutils.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; a file that cannot be opened gives empty text.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The search resumes after the inserted text, so a replacement that itself contains `from` is not
// replaced again. For example, swapping "/media/" for an output path ending in ".../media/" ends
// instead of looping.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A one-pixel GIF, and a few bytes for every other medium.
std::string mediaBytes(const std::string& name) {
    static const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00,
                                        0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00,
                                        0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02,
                                        0x44, 0x01, 0x00, 0x3b};
    // The byte array has no terminator, so its length comes from sizeof rather than from a string
    // scan.
    if (lowerExtension(name) == ".gif") return std::string(reinterpret_cast<const char*>(gif), sizeof gif);
    return "sample " + name;
}

// The question with its media paths pointed at files made in the media folder.
std::string questionFile(const fs::path& input, const fs::path& out, const std::string& programFolder) {
    std::string markup = readBytes(input);
    const std::string media = (out / "media/").string();
    for (size_t at = markup.find("/media/"); at != std::string::npos; at = markup.find("/media/", at + 1)) {
        const size_t end = markup.find('<', at);
        const std::string name = markup.substr(at + 7, end - at - 7);
        std::ofstream(out / "media" / name, std::ios::binary) << mediaBytes(name);
    }
    replaceAll(markup, "/media/", media);
    replaceAll(markup, "/prog/Buttons/Default/", programFolder + "Buttons/");
    // Named after the input with the extension swapped: q3.txt becomes questions/q3.mvq.
    const std::string path = (out / "questions" / input.filename()).replace_extension(".mvq").string();
    writeKindFile(path, markup);
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: web_sample_writer <golden case folder> <program folder> <output folder> [seed]\n";
        return 2;
    }
    const fs::path input = fs::path(argv[1]) / "input";
    std::string programFolder = fs::absolute(argv[2]).string();
    // The trailing slash is needed because "Buttons/" is appended straight onto this folder here
    // and in questionFile.
    if (!programFolder.empty() && programFolder.back() != '/') programFolder += '/';
    const fs::path out = fs::absolute(argv[3]);
    fs::create_directories(out / "media");
    fs::create_directories(out / "questions");
    fs::create_directories(out / "site");
    initScrambler();

    GatherRequest gather;
    gather.programFolder = programFolder;
    // The "p" files are read first, then the "q" files. Each set is numbered from 0 and stops at
    // the first gap, so without p0.txt no pre-test file is read even if p1.txt exists. The "p"
    // files go to the pre-test list and the "q" files to the question list.
    for (const char* prefix : {"p", "q"})
        for (int n = 0; fs::exists(input / (prefix + std::to_string(n) + ".txt")); ++n)
            (prefix[0] == 'p' ? gather.preTestList : gather.questionList) +=
                "<qFile>" + questionFile(input / (prefix + std::to_string(n) + ".txt"), out, programFolder) + "</qFile>";
    ExportState state;
    // Only the text "0" counts as success; any other text is printed and the program exits with 1.
    if (const std::string gathered = collectTestFiles(state, gather, nullptr); gathered != "0") {
        std::cerr << "gathering failed: " << gathered << "\n";
        return 1;
    }

    WebBuildRequest request;
    request.startPagePath = (out / "site" / "Sample Test.htm").string();
    request.testName = readBytes(input / "name.txt");
    request.listMarkup = readBytes(input / "list.txt");
    request.programFolder = programFolder;
    request.copyLabel = "Copying";
    request.startTexts = {"Test:", "Start", "This browser cannot run the test.", "Use a current browser.",
                          "The screen is too small for this test.", "Open this test from a web site."};
    // Seventeen texts run from "Text 329 it's" to "Text 345 it's".
    for (int k = 0; k < 17; ++k) request.textsA.push_back("Text " + std::to_string(329 + k) + " it's");
    // Nineteen names run from Name0 to Name18.
    for (int k = 0; k < 19; ++k) request.textsB.push_back("Name" + std::to_string(k));
    // The optional fourth argument seeds the generator and defaults to 1, so a given seed always
    // drives the build with the same random sequence. Text that is not a number parses as 0.
    std::mt19937 random(argc > 4 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)) : 1u);
    const BuildResult result = buildWebTest(state, request, nullptr, writeWebTestPages, random);
    if (!result.ok) {
        std::cerr << "build failed: text " << result.messageNumber << " " << result.path << "\n";
        return 1;
    }
    // On success the start page's path is the only output on standard output.
    std::cout << request.startPagePath << "\n";
    return 0;
}
