// mvpack: turns a readable source (UTF-8) into a data file of the kind its
// extension names, and back.
//
//   mvpack pack     SOURCE TARGET  e.g. data/EdLang/English.txt -> EdLang/English.mvc
//   mvpack question SOURCE TARGET  a question the editor opens, e.g. data/Examples/Capitals.txt ->
//                                  Examples/Capitals.mvq, packed with its media paths as the
//                                  editor writes them at TARGET (the source names its files
//                                  relative to the question)
//   mvpack unpack   SOURCE TARGET  e.g. Templates/Blank.mvq -> Blank.txt
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "shared/Mvutils.h"
#include "shared/mediaPairs.h"
#include "shared/replacingFile.h"

namespace {

int usage() {
    std::cerr << "usage: mvpack pack|question|unpack SOURCE TARGET\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // A write past a file-size limit fails as on a full disk: the tool
    // cleans up and says what it could not write.
    takeFileSizeLimitAsFailedWrite();
    if (argc != 4) return usage();
    const std::string verb = argv[1];
    // The command line names files as the system does (UTF-8, "Dossier été");
    // the data-file functions take a path as the programs store it, so both
    // are turned into that once, and back with osPath for the streams here.
    const std::string source = storedPathFromOs(argv[2]);
    const std::string target = storedPathFromOs(argv[3]);
    initScrambler();
    if (verb == "pack" || verb == "question") {
        std::ifstream in(osPath(source), std::ios::binary);
        if (!in) {
            std::cerr << "mvpack: cannot read " << argv[2] << "\n";
            return 1;
        }
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string packed = utf8ToCp1252(text);
        // Stored as a save by the editor where the question lies stores it,
        // so that a copy the author saves elsewhere still finds its files.
        if (verb == "question")
            packed = withSettledMediaPairs(packed, storedPathFromOs(std::filesystem::absolute(osPath(target)).generic_string()));
        if (!writeKindFile(target, packed)) {
            std::cerr << "mvpack: cannot write " << argv[3] << "\n";
            return 1;
        }
        return 0;
    }
    if (verb == "unpack") {
        DataFileStatus status = DataFileStatus::ok;
        const std::string text = readKindFile(source, &status);
        if (status != DataFileStatus::ok) {
            std::cerr << "mvpack: " << argv[2]
                      << (status == DataFileStatus::unreadable ? " cannot be read\n" : " is not a data file of its kind\n");
            return 1;
        }
        // Through a file beside the target, so that a write that fails part-way
        // (a full disk, a quota) leaves the old file as it was.
        if (!writeWholeFile(target, cp1252ToUtf8(text), true)) {
            std::cerr << "mvpack: cannot write " << argv[3] << "\n";
            return 1;
        }
        return 0;
    }
    return usage();
}
