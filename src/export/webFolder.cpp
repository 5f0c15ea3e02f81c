// The web test's resource folder and its three start pages.
#include "export/webFolder.h"

#include "export/escaping.h"
#include "shared/Mvutils.h"
#include "shared/progress.h"
#include "shared/replacingFile.h"

#include <cstdint>

namespace {

// Ends every generated HTML line.
constexpr std::string_view crlf = "\r\n";
// Progress position reported once the standard files are copied, before the media.
constexpr int copyProgressPosition = 40;

struct WindowRule {
    int screenWidth, screenHeight, windowWidth, windowHeight;
};

// Sizes 1 and 2 select the larger rules, and any other value, 0 included, falls back to the
// smallest. Each window is 37 pixels shorter than the screen it requires, for example 600 − 563
// for size 1.
WindowRule windowRule(int windowSize) {
    switch (windowSize) {
    case 1: return {800, 600, 800, 563};
    case 2: return {1024, 768, 1024, 731};
    default: return {640, 480, 640, 443};
    }
}

// The start page waits under this name beside its place until the whole
// test is written: one name per start page, so that the next build of the
// same test takes the place of one that a crash or a power cut left.
std::string startPageTempName(std::string_view startPagePath) {
    // Hashes only the file name, not its folder. The 64 bits are then written as 16 hex digits,
    // highest first, after ".mvpage-".
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a: the same name on every run and machine
    for (const unsigned char c : fileNameOfPath(startPagePath)) hash = (hash ^ c) * 1099511628211ull;
    static constexpr char digits[] = "0123456789abcdef";
    std::string name = ".mvpage-";
    for (int shift = 60; shift >= 0; shift -= 4) name += digits[(hash >> shift) & 0xF];
    return name;
}

}  // namespace

const std::array<const char*, 31> standardWebFiles = {
    "blank.gif",   "slideline.gif", "owl.gif",     "tick.gif",    "cross.gif",      "Help.htm",
    "Help0.gif",   "Help1.gif",     "Help2.gif",   "Arrow10.gif", "Arrow11.gif",    "Arrow12.gif",
    "Slider.gif",  "Arrow20.gif",   "Arrow21.gif", "Arrow22.gif", "Cheat0.gif",     "Cheat1.gif",
    "Cheat2.gif",  "Cheat3.gif",    "Finish0.gif", "Finish1.gif", "Finish2.gif",    "Finish3.gif",
    "Mark0.gif",   "Mark1.gif",     "Mark2.gif",   "Mark3.gif",   "StartTest0.gif", "StartTest1.gif",
    "StartTest2.gif"};

std::string resourceFolderName(std::string_view startPagePath) {
    std::string name = fileNameOfPath(startPagePath);
    // Drops the last four characters, and a name of four or fewer becomes empty: "a.htm" gives
    // "ares" and "x.js" gives "res".
    name.resize(name.size() > 4 ? name.size() - 4 : 0);
    std::string out;
    for (char c : name)
        if (c != ' ') out += c;
    return out + "res";
}

std::string resourceFolderPath(std::string_view startPagePath) {
    return toStoredPath(folderOfPath(startPagePath)) + resourceFolderName(startPagePath) + "/";
}

// Defaults to 0, which windowRule turns into the smallest rule.
int firstWindowSize(const ExportState& state) { return getTagInt(state.questionText, "windowSize", 0); }

// The start page refuses to run when opened through file:. It then checks that the browser has
// getElementById, window.open and frames, and that the screen meets the window rule, before
// opening frame.htm in the resource folder as a fixed-size window. Texts inside script strings go
// through jsString, and texts in markup through htmlText or htmlAttribute.
std::string startPageHtml(std::string_view testName, std::string_view startPagePath, const StartPageTexts& texts,
                          int windowSize) {
    const WindowRule rule = windowRule(windowSize);
    const std::string folder = urlPath(resourceFolderName(startPagePath));
    const std::string title = htmlText(texts.titleWord + " " + std::string(testName));
    const std::string nl(crlf);
    std::string page;
    page += "<html>" + nl + "<head>" + nl;
    page += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">" + nl;
    page += "<title>" + title + "</title>" + nl;
    page += "<script language=\"JavaScript\">" + nl;
    // Returning false from oncontextmenu suppresses the browser's right-click menu.
    page += "document.oncontextmenu=new Function(\"return false\");" + nl;
    page += "function startTest() {" + nl;
    page += "  if (location.protocol == 'file:') {" + nl;
    page += "    alert('" + jsString(texts.openedFromDisk) + "');" + nl;
    page += "    return;" + nl;
    page += "  }" + nl;
    // Any browser with what the test pages use may run the test.
    page += "  if (document.getElementById && window.open && window.frames) {" + nl;
    page += "    if ((screen.width < " + std::to_string(rule.screenWidth) + ") || (screen.height < " +
            std::to_string(rule.screenHeight) + ")) {" + nl;
    page += "      alert('" + jsString(texts.screenTooSmall) + "');" + nl;
    page += "    } else {" + nl;
    page += "      window.open('" + jsString(folder + "/frame.htm") +
            "', 'Test', 'menubar=no,scrollbars=no,status=no,resizable=no,width=" + std::to_string(rule.windowWidth) +
            ",height=" + std::to_string(rule.windowHeight) + "');" + nl;
    page += "    }" + nl;
    page += "  } else {" + nl;
    // The C++ "\\r" writes the JavaScript escape \r, so the alert shows the two texts on separate
    // lines.
    page += "    alert('" + jsString(texts.browserLine1) + "\\r" + jsString(texts.browserLine2) + "');" + nl;
    page += "  }" + nl;
    page += "}" + nl;
    page += "</script>" + nl;
    page += "</head>" + nl;
    page += "<body bgcolor=\"#ffffff\">" + nl;
    page += "<center>" + nl;
    page += "<table border=\"1\" cellpadding=\"5\" cellspacing=\"5\" width=\"500\"><tr><td>" + nl;
    page += "<center>" + nl;
    page += "<h2><font face=\"Verdana,Arial,Helvetica,sans-serif\" color=\"#756928\">" + title + "</font></h2>" + nl;
    page += "<form>" + nl;
    page += "<table width=\"300\" height=\"30\"><tr><td></td></tr></table>" + nl;
    page += "<input type=\"button\" name=\"ClickHere\" value=\"" + htmlAttribute(texts.buttonCaption) +
            "\" onclick=\"startTest()\">" + nl;
    page += "</form>" + nl;
    page += "<table width=\"300\" height=\"70\"><tr><td></td></tr></table>" + nl;
    page += "<table width=\"300\"><tr><td><img src=\"" + htmlAttribute(folder + "/Buttons/owl.gif") +
            "\" width=\"80\" height=\"72\" border=\"0\"></td><td><center></center></td></tr></table>" + nl;
    page += "</center>" + nl;
    page += "</td></tr></table>" + nl;
    page += "</center>" + nl;
    page += "</body>" + nl;
    page += "</html>" + nl;
    return page;
}

std::string framePageHtml(std::string_view testName) {
    const std::string nl(crlf);
    std::string page;
    page += "<html>" + nl + "<head>" + nl;
    page += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">" + nl;
    page += "<title>" + htmlText(testName) + "</title>" + nl;
    page += "</head>" + nl;
    // The question frame takes all the height except the 30-pixel control frame below it, and it
    // starts on blank.htm.
    page += "<frameset rows=\"*,30\">" + nl;
    page += "<frame name=\"question\" src=\"blank.htm\" noresize scrolling=\"no\">" + nl;
    page += "<frame name=\"control\" src=\"control.htm\" noresize scrolling=\"no\">" + nl;
    page += "<noframes>" + nl;
    page += "<p>This browser is incapable of displaying questions. Try Internet Explorer version 5 or above.</p>" + nl;
    page += "</noframes>" + nl;
    page += "</frameset>" + nl;
    page += "</html>" + nl;
    return page;
}

std::string blankPageHtml() { return "<html> <head></head> <body bgcolor=\"#ffffff\"></body> </html>"; }

BuildResult prepareWebFolder(const ExportState& state, CheckedWriter& writer, MediaNameMap& media,
                             const std::string& programFolder, const std::string& styleFolder,
                             const std::string& label, ProgressReport* progress) {
    // If the folder cannot be opened, nothing is copied and the failed result is returned
    // unchanged.
    if (BuildResult opened = writer.open(); !opened.ok) return opened;
    const std::string buttons = programFolder + "Buttons/";
    std::string style = toStoredPath(styleFolder);
    // A non-empty style folder gets a trailing slash so that it joins the button path.
    if (!style.empty() && style.back() != '/') style += '/';
    // The style's file first, else the standard one; a file in neither
    // place is left out.
    for (const char* name : standardWebFiles) {
        const std::string target = std::string("Buttons/") + name;
        // Reserved even when the file is found in neither place, so no media file can take a
        // standard file's name.
        media.reserve(target);
        std::string source = buttons + style + name;
        if (style.empty() || !fileExists(source)) source = buttons + name;
        if (!fileExists(source)) continue;
        if (BuildResult copied = writer.copyFile(target, source); !copied.ok) return copied;
    }
    // Names the build writes itself are never given to a media file.
    for (const char* name : {"Buttons", "frame.htm", "blank.htm", "control.htm", "p.js"}) media.reserve(name);
    media.reserve(manifestFileName);
    if (progress) {
        progress->setText(label);
        progress->step(copyProgressPosition);
    }
    for (const std::string& found : state.foundFiles) {
        // Cancellation is checked once per media file. Stopping returns a failure with code 0 and
        // the folder, which buildWebTest then discards.
        if (progress && progress->cancelled()) return BuildResult::failure(0, writer.folder());
        const std::string& name = media.assign(found);
        // A name the writer has already written is not copied again.
        if (writer.wrote(name)) continue;
        if (BuildResult copied = writer.copyFile(name, found); !copied.ok) return copied;
    }
    return BuildResult::success();
}

BuildResult writeWebStartPages(const ExportState& state, CheckedWriter& writer, std::string_view testName,
                               const std::string& startPagePath, const StartPageTexts& texts, ReplacingFile& startPage) {
    // The start page goes into the ReplacingFile rather than the writer, while frame.htm and
    // blank.htm go into the resource folder.
    if (!startPage.write(startPageHtml(testName, startPagePath, texts, firstWindowSize(state))))
        return BuildResult::failure(exportMessages::writeFailed, startPagePath);
    if (BuildResult r = writer.writeFile("frame.htm", framePageHtml(testName)); !r.ok) return r;
    return writer.writeFile("blank.htm", blankPageHtml());
}

BuildResult buildWebTest(const ExportState& state, const WebBuildRequest& request, ProgressReport* progress,
                         const PageWriter& pageWriter, std::mt19937& random) {
    CheckedWriter writer(resourceFolderPath(request.startPagePath));
    // The start page waits beside its place until the whole test is written.
    ReplacingFile startPage(request.startPagePath, true, startPageTempName(request.startPagePath));
    MediaNameMap media;
    BuildResult result = prepareWebFolder(state, writer, media, request.programFolder, request.styleFolder,
                                          request.copyLabel, progress);
    // An empty label leaves the copy label showing.
    if (result.ok && progress && !request.startPagesLabel.empty()) progress->setText(request.startPagesLabel);
    if (result.ok)
        result = writeWebStartPages(state, writer, request.testName, request.startPagePath, request.startTexts, startPage);
    // Without a page writer, only the folder, the media and the start pages are written.
    if (result.ok && pageWriter) {
        const WebPageContext context{state,           media,         writer,          progress,
                                     request.testName, request.startPagePath, request.listMarkup, request.textsA,
                                     request.textsB,  random};
        result = pageWriter(context);
    }
    // A test that was not built leaves the earlier one as it was, and nothing
    // of its own beside it: the start page and the folder's files are put in
    // place together or not at all.
    if (result.ok) result = writer.finish([&] {
        // The start page is committed from the callback handed to writer.finish; a false commit
        // becomes a writeFailed failure for the start page path.
        return startPage.commit(false) ? BuildResult::success()
                                       : BuildResult::failure(exportMessages::writeFailed, request.startPagePath);
    });
    // A failure from any step, or from finish itself, discards what the writer wrote.
    if (!result.ok) writer.discard();
    // The progress report is ended on success and failure alike.
    if (progress) progress->end();
    return result;
}
