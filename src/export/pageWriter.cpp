/*
 * Builds every file of a web test as name and bytes, without writing anything to disk.
 * writeWebTestFiles reads the pre-test blocks and then the question blocks, up to 30 of each. For
 * each block it makes a PageBuild that shares the output file list and the script arrays. The
 * frame, the objects and, on question pages, the answer parts add to the page's head, body and
 * feedback slots before the page and its slot pages are stored. The arrays are closed once all
 * pages are done and feed the control page, which is written after the pages and before p.js.
 */
#include "export/pageWriter.h"

#include "export/escaping.h"
#include "export/htmlWriters.h"
#include "export/pageWriterState.h"
#include "objects/editing.h"
#include "shared/Mvutils.h"
#include "shared/colours.h"

#include <algorithm>
#include <cstdio>

// ---------------------------------------------------------------------------
// Rules every part of a page uses.

std::string PageBuild::mediaSource(std::string_view absolutePath) const {
    std::string name = media ? media(absolutePath) : std::string();
    // A path the gathering did not copy has no file in the folder: its file
    // name at least tells what is missing.
    if (name.empty() && namesFile(absolutePath)) name = fileNameOfPath(absolutePath);
    return urlPath(name);
}

// Drops the first six characters of the key and keeps the rest: with phase 1, number 3 and a key
// of "abcdef12" the name is "q3s12.htm". A key of six characters or fewer adds nothing between "s"
// and the suffix.
std::string PageBuild::soundPageName(std::string_view id, std::string_view suffix) const {
    const std::string key = idText(id);
    return pagePrefix() + std::to_string(number) + "s" + (key.size() > 6 ? key.substr(6) : std::string()) +
           std::string(suffix) + ".htm";
}

// Free slots have an empty name and are skipped, so an empty boxName never matches one.
std::string* PageBuild::slotPage(std::string_view boxName) {
    for (auto& slot : slots)
        if (!slot.boxName.empty() && slot.boxName == boxName) return &slot.page;
    return nullptr;
}

bool namesFile(std::string_view path) { return !path.empty() && path != noFile; }

std::string soundMediaType(std::string_view path) {
    const std::string extension = lowerExtension(path);
    if (extension == ".mp3") return "audio/mpeg";
    if (extension == ".wav") return "audio/wav";
    return "";
}

std::string soundTypeAttribute(std::string_view path) {
    const std::string type = soundMediaType(path);
    return type.empty() ? std::string() : "type=\"" + type + "\" ";
}

// The 8 by 8 hidden embed starts playing on load; cache adds cache="true", which soundPageText
// sets and the page and feedback sounds do not.
std::string soundEmbed(const PageBuild& page, std::string_view soundPath, bool cache) {
    return "<embed src=\"" + page.mediaSource(soundPath) + "\" width=\"8\" height=\"8\" " +
           soundTypeAttribute(soundPath) + "controller=\"false\" autoplay=\"true\" autostart=\"true\" hidden=\"true\"" +
           (cache ? " cache=\"true\">" : ">");
}

std::string soundPageText(const PageBuild& page, std::string_view soundPath) {
    return " " + soundEmbed(page, soundPath, true) + " ";
}

// The colour holds red in its low byte, then green, then blue: 0x00FF8000 gives red 00, green 80
// and blue ff, written "0080ff". Eight characters hold the six digits and the terminator.
std::string cssColour(std::string_view colourText, std::string_view fallback) {
    std::uint32_t bgr = 0;
    if (!colourFromText(colourText, bgr)) return std::string(fallback);
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", static_cast<unsigned>(bgr & 0xFF),
                  static_cast<unsigned>((bgr >> 8) & 0xFF), static_cast<unsigned>((bgr >> 16) & 0xFF));
    return text;
}

std::string scriptMark(std::string_view stored) { return formatHundredthsShort(parseHundredths(stored), 2); }

std::string scriptInt(std::string_view stored, int defaultValue) {
    int value = 0;
    return std::to_string(parseInt32(trimText(stored), value) ? value : defaultValue);
}

std::string attributeValue(std::string_view markup, std::string_view tag) {
    // A stored value stands in a style and in size attributes: only a number
    // may, or a crafted question could add style rules of its own.
    int value = 0;
    if (!parseInt32(getTag(markup, tag), value)) return "";
    // A value past the limit is held at it, so even a huge stored size gives a bounded number.
    return std::to_string(std::clamp(value, -coordinateLimit, coordinateLimit));
}

std::string blockId(std::string_view block) { return idText(getTag(block, "id")); }

// Two hidden 40 by 40 divs with ids id+"tick" and id+"cross" share one place at z-index 30, each
// showing the button folder's picture of that name.
void writeTickAndCross(std::string& page, std::string_view id, int top, int left) {
    const std::string place = "top: " + std::to_string(top) + "px; left: " + std::to_string(left) + "px; ";
    for (const char* mark : {"tick", "cross"}) {
        page += "<div id=\"" + std::string(id) + mark + "\" style=\"position: absolute; " + place +
                "width: 40px; height: 40px; z-index: 30; visibility: hidden;\">";
        page += pageLineEnd;
        page += "<img src=\"" + std::string(pageButtonFolder) + mark +
                ".gif\" width=\"40\" height=\"40\" border=\"0\" cache=\"true\">";
        page += pageLineEnd;
        page += "</div>";
        page += pageLineEnd;
    }
}

// ---------------------------------------------------------------------------
// The driver.

namespace {

constexpr int pagesPerPhase = 30;

struct PageSize {
    int width;
    int height;
};

// A windowSize of 1 or 2 picks the larger pages; 0, a missing tag or any other value gives 640 by
// 434.
PageSize pageSizeOf(int windowSize) {
    switch (windowSize) {
    case 1: return {800, 554};
    case 2: return {1024, 722};
    default: return {640, 434};
    }
}

std::string questionBlock(const std::string& phaseText, int n) {
    return getTag(phaseText, "questionFile" + std::to_string(n));
}

// Closes one question's inner list: its last comma goes, "], " follows.
void closeInner(std::string& text) { text = trimTrailingComma(text) + "], "; }

std::string closeOuter(const std::string& text) { return trimTrailingComma(text); }

// A missing tag counts as 1, so an option is on unless the list sets it to something other than 1.
std::string optionFlag(std::string_view listMarkup, std::string_view tag) {
    return getTagInt(listMarkup, tag, 1) == 1 ? "1," : "0,";
}

}  // namespace

WebPagesOutput writeWebTestFiles(const WebTestSource& source, const MediaLookup& media, const ScriptParts& script,
                                 const RandomDraw& random) {
    WebPagesOutput out;
    // Without a questionFile0 block of at least 20 characters there is no first question, so the
    // build is refused and no file is made.
    if (questionBlock(source.questionText, 0).size() < 20) {
        out.result = BuildResult::failure(pageMessages::noTestQuestion, "");
        return out;
    }

    // Drawn before any page is written, because every page and the control page call the script's
    // functions under these names.
    out.names = ScriptNames::draw(random, script.identifiers);
    const ScriptNames& names = out.names;
    ScriptArrays arrays;
    // The examiner "0" stands for none.
    std::string examiner = getTagText(source.listMarkup, "ExaminerName");
    if (examiner == noFile) examiner.clear();
    arrays.details = "\"" + jsString(source.testName) + "\",\"" + jsString(examiner) + "\",\"" +
                     jsString(getTagText(source.listMarkup, "creationDisplayDate")) + "\",";

    const PageSize size = pageSizeOf(getTagInt(source.questionText, "windowSize", 0));
    const bool showFeedback = getTagInt(source.listMarkup, "ShowFeedback", 0) == 1;
    int preTestPages = 0;

    for (int phase = 0; phase < 2; ++phase) {
        const std::string& phaseText = phase == 0 ? source.preTestText : source.questionText;
        for (int n = 0; n < pagesPerPhase; ++n) {
            // Counted before the length check, so the try that finds no block and ends the phase
            // counts too; the build's progress bar is measured by it.
            ++out.pagesTried;
            std::string block = questionBlock(phaseText, n);
            // A missing or short block ends the phase: later numbers are never read, so a gap
            // hides every page after it.
            if (block.size() < 20) break;

            // The page writes into out.files and arrays by reference, so files a part adds with
            // addFile come before the page itself in the output.
            PageBuild page{.names = names,
                           .media = media,
                           .files = out.files,
                           .arrays = arrays,
                           .phase = phase,
                           .number = n,
                           .width = size.width,
                           .height = size.height,
                           .showFeedback = phase == 1 && showFeedback,
                           .markup = std::move(block),
                           .head = {},
                           .body = {},
                           .slots = {}};

            // Pre-test pages are only counted, for the control page. Each question opens one inner
            // list in every per-element array and adds one entry to each per-question array, so
            // all of the arrays stay in step by question.
            if (phase == 0) {
                ++preTestPages;
            } else {
                for (std::string* list : {&arrays.elements, &arrays.types, &arrays.marks, &arrays.userAnswers,
                                          &arrays.correctAnswers, &arrays.feedbackCriteria})
                    *list += "[";
                arrays.showAllFeedback += scriptInt(getTag(page.markup, "ShowAllFeedbackMatches")) + ",";
                arrays.questionNumbers += std::to_string(n) + ",";
                arrays.maxSelections += scriptInt(getTag(page.markup, "numSelections")) + ",";
            }

            // The frame comes first: it opens the head and body and claims the feedback slots that
            // later parts can reach through slotPage.
            writePageFrame(page, source.listMarkup);
            writePageObjects(page);
            if (phase == 1) {
                writeAnswerButtons(page);
                writeAnswerFields(page);
                writeDragItems(page);
            }

            out.files.push_back({page.pagePrefix() + std::to_string(n) + ".htm",
                                 page.head + "</head>" + std::string(pageLineEnd) + page.body + "</body>" +
                                     std::string(pageLineEnd) + "</html>"});
            // Feedback pages exist only for questions, named "q" + n + the box name and closed
            // with </body>; free slots are skipped.
            if (phase == 1) {
                for (const auto& slot : page.slots)
                    if (!slot.boxName.empty())
                        out.files.push_back(
                            {"q" + std::to_string(n) + slot.boxName + ".htm", slot.page + "</body>"});
                for (std::string* list : {&arrays.elements, &arrays.types, &arrays.marks, &arrays.userAnswers,
                                          &arrays.correctAnswers, &arrays.feedbackCriteria})
                    closeInner(*list);
            }
        }
    }

    arrays.options = optionFlag(source.listMarkup, "allowFinishedQuestionViewing") +
                     optionFlag(source.listMarkup, "allowPrinting") +
                     optionFlag(source.listMarkup, "PresentInRandomOrder");
    // Each list loses its last trailing comma, so no array ends in one.
    for (std::string* list :
         {&arrays.elements, &arrays.types, &arrays.marks, &arrays.userAnswers, &arrays.correctAnswers,
          &arrays.questionNumbers, &arrays.maxSelections, &arrays.feedbackCriteria, &arrays.showAllFeedback,
          &arrays.details, &arrays.options})
        *list = closeOuter(*list);

    // The control page is built only now, from the finished arrays and the count of pre-test
    // pages.
    const ControlPageInput control{size.width, source.listMarkup, preTestPages, arrays,
                                   script,     source.textsA,     source.textsB};
    out.files.push_back({"control.htm", controlPageText(control, names, random)});
    out.files.push_back({"p.js", pageScriptText(script, names)});
    return out;
}
