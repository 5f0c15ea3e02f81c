// The web test's folder: the resource folder beside the start page, the
// standard button files, the media, the start page, frame.htm and blank.htm.
// The question pages and the control script are written by a page writer
// handed in by the caller.
#pragma once

#include "export/checkedWriter.h"
#include "export/exportState.h"
#include "export/mediaNames.h"

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

class ProgressReport;
class ReplacingFile;

// "MyQuizres" for ".../My Quiz.htm": the start page's file name without its
// last four characters and without blanks, then "res".
std::string resourceFolderName(std::string_view startPagePath);
// The resource folder's full path, ending in "/".
std::string resourceFolderPath(std::string_view startPagePath);

// The standard files copied into the "Buttons" subfolder, in copying order.
extern const std::array<const char*, 31> standardWebFiles;

// Everything a page writer needs to write the pages of one web test.
struct WebPageContext {
    const ExportState& state;
    const MediaNameMap& media;
    CheckedWriter& writer;
    ProgressReport* progress;
    std::string testName;
    std::string startPagePath;
    std::string listMarkup;
    std::vector<std::string> textsA;  // 17 interface texts
    std::vector<std::string> textsB;  // 19 day and month names
    std::mt19937& random;
};

// Writes the question pages, the control page and its script.
using PageWriter = std::function<BuildResult(const WebPageContext&)>;

// The texts of the start pages, by meaning (the editor's texts 393 to 397).
struct StartPageTexts {
    std::string titleWord;
    std::string buttonCaption;
    std::string browserLine1;
    std::string browserLine2;
    std::string screenTooSmall;
    // Shown instead of opening the test when the start page was opened from
    // the disk, where a browser does not let the test's frames work
    // together (the editor's text 258).
    std::string openedFromDisk;
};

// The three pages, as bytes.
std::string startPageHtml(std::string_view testName, std::string_view startPagePath, const StartPageTexts& texts,
                          int windowSize);
std::string framePageHtml(std::string_view testName);
std::string blankPageHtml();
// windowSize of the first test question (0 when none).
int firstWindowSize(const ExportState& state);

// Opens the resource folder (refusing a foreign one), copies the standard
// files (the style's first) and the media, filling the name map.
BuildResult prepareWebFolder(const ExportState& state, CheckedWriter& writer, MediaNameMap& media,
                             const std::string& programFolder, const std::string& styleFolder,
                             const std::string& label, ProgressReport* progress);

// Writes the start page's bytes into `startPage` (the caller puts it in
// place with the folder), then frame.htm and blank.htm.
BuildResult writeWebStartPages(const ExportState& state, CheckedWriter& writer, std::string_view testName,
                               const std::string& startPagePath, const StartPageTexts& texts, ReplacingFile& startPage);

struct WebBuildRequest {
    std::string startPagePath;
    std::string testName;
    std::string listMarkup;
    std::string programFolder;
    std::string styleFolder;  // "" in the editor
    std::string copyLabel;    // shown while the media are copied
    std::string startPagesLabel;  // shown while the start pages are written ("": the label stays)
    StartPageTexts startTexts;
    std::vector<std::string> textsA;
    std::vector<std::string> textsB;
};

// The whole web build after gathering: folder, start pages, the page
// writer (when given), then the manifest. Stops at the first failure. The
// new test is written apart from the old one and put in its place only once
// every file is written, so a build that fails leaves the earlier test (or
// the lack of one) exactly as it was; a build stopped dead is set right by
// the next one.
BuildResult buildWebTest(const ExportState& state, const WebBuildRequest& request, ProgressReport* progress,
                         const PageWriter& pageWriter, std::mt19937& random);
