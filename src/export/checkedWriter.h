// Writing the files of a web test into its resource folder. Every file is
// written to a temporary file and renamed over its target, every write is
// checked, and each name is recorded in the folder's manifest before it is
// written. A rebuild removes only the files the manifest lists and the new
// build did not write again; a folder holding files but no manifest was not
// made by us and is refused before anything is written.
#pragma once

#include "export/exportState.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

// The manifest's file name inside the resource folder.
inline constexpr std::string_view manifestFileName = ".mvexport-manifest";

// The names a manifest lists ("/"-separated, relative to the folder), in
// order; names that would leave the folder are dropped.
std::vector<std::string> readManifest(const std::string& folder);

class CheckedWriter {
public:
    // folder: the resource folder, ending in a separator.
    explicit CheckedWriter(std::string folder);

    // Creates the folder when missing, reads its manifest and refuses a
    // folder that holds files but no manifest. Must succeed before any write.
    BuildResult open();
    // Writes bytes to a file of the folder (relative name, "/"-separated;
    // subfolders are created).
    BuildResult writeFile(std::string_view name, std::string_view bytes);
    // Copies a file into the folder under the name, replacing what is there.
    BuildResult copyFile(std::string_view name, const std::string& source);
    // True when this build already wrote that name.
    bool wrote(std::string_view name) const;
    // Removes the files of the old manifest that this build did not write,
    // and the subfolders they leave empty, then writes the new manifest.
    BuildResult finish();
    // For a build that did not finish: removes the files it made where
    // there were none, the subfolders they leave empty, and the folder with
    // its manifest when the build made the folder. What was there before
    // stays, and an old build's names stay listed for the next build.
    void discard();

    const std::string& folder() const { return root; }
    const std::vector<std::string>& written() const { return writtenNames; }

    // Writes a file outside the managed folder (the start page) the same safe
    // way: temporary file, checked writes, rename.
    static BuildResult writeSingleFile(const std::string& path, std::string_view bytes);
    static BuildResult copySingleFile(const std::string& target, const std::string& source);

private:
    std::string root;
    bool opened = false;
    bool madeFolder = false;
    std::vector<std::string> oldNames;
    // The names this build wrote where nothing stood before.
    std::vector<std::string> madeNames;
    std::vector<std::string> writtenNames;
    std::set<std::string> writtenSet;
    BuildResult record(std::string_view name);
};
