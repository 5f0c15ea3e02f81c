// Writing the files of a web test into its resource folder, all or none.
// Every file goes first into a working folder of our own inside the resource
// folder (so on its file system, whatever is mounted or linked there), every
// write is checked, and only when the whole test is written are its files
// put in the place of the old build's: a build that fails leaves the earlier
// test exactly as it was. The folder's manifest lists the files a build
// wrote; a rebuild takes away only the listed files it did not write again,
// and a folder holding files but no manifest was not made by us and is
// refused before anything is written. A build stopped half-way (a crash, a
// power cut) leaves only what the next build knows for its own: the
// manifest already lists every file of ours that may stand in the folder,
// and the working folders are put back or taken away.
#pragma once

#include "export/exportState.h"

#include <functional>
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
    // folder: the resource folder, ending in a separator. It may be a link
    // to a folder (the author's choice of where the test lives).
    explicit CheckedWriter(std::string folder);
    // A build that never finished takes its own folder away.
    ~CheckedWriter();
    CheckedWriter(const CheckedWriter&) = delete;
    CheckedWriter& operator=(const CheckedWriter&) = delete;

    // Makes the resource folder when missing, sets right what a build
    // stopped half-way left in it, reads its manifest, refuses a folder that
    // holds files but no manifest, and makes the working folder this build
    // writes into. Must succeed before any write; no file of the test is
    // touched yet.
    BuildResult open();
    // Writes bytes to a file of the test (relative name, "/"-separated;
    // subfolders are made). A failure names the file in the resource folder.
    BuildResult writeFile(std::string_view name, std::string_view bytes);
    // Copies a file into the test under the name.
    BuildResult copyFile(std::string_view name, const std::string& source);
    // True when this build already wrote that name.
    bool wrote(std::string_view name) const;
    // Puts the written files and the new manifest in the resource folder in
    // place of the old build's, takes away the old build's files this build
    // did not write again and the subfolders they leave empty. A file of the
    // author's that the build did not write stays; a file replaced keeps its
    // mode.
    // `alongside` (when given) runs once the new files stand in place and
    // the old ones are still kept aside: when it fails, or anything before
    // it does, every old file goes back and the new ones go.
    BuildResult finish(const std::function<BuildResult()>& alongside = {});
    // For a build that did not finish: takes away this build's working
    // folder with all it wrote, and the resource folder when this build
    // made it. The test's files were never touched.
    void discard();

    const std::string& folder() const { return root; }
    const std::vector<std::string>& written() const { return writtenNames; }

    // Copies a file outside the managed folder the safe way: temporary file,
    // checked writes, rename.
    static BuildResult copySingleFile(const std::string& target, const std::string& source);

private:
    std::string root;
    // The working folder this build writes into ("" when there is none).
    std::string staging;
    bool opened = false;
    bool madeRoot = false;
    bool hadManifest = false;
    std::vector<std::string> oldNames;
    std::vector<std::string> writtenNames;
    std::set<std::string> writtenSet;
    BuildResult record(std::string_view name);
};
