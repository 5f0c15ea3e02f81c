// What the parts of the page writer share while they write one test: the
// page being written, its feedback boxes, the script's data arrays and the
// files written so far, with the small rules every part uses (media
// sources, sound types, colours, numbers in the script, tick and cross).
#pragma once

#include "export/pageWriter.h"
#include "shared/Mvutils.h"
#include "shared/elementTaker.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view pageLineEnd = "\r";
#include "export/htmlWriters.h"

// The standard button files as the pages name their folder.
inline constexpr std::string_view pageButtonFolder = standardFilesFolder;

// The texts of the control script's data arrays while they are built.
struct ScriptArrays {
    std::string elements, types, marks, userAnswers, correctAnswers, questionNumbers, maxSelections,
        feedbackCriteria, showAllFeedback, details, options;
};

struct FeedbackSlot {
    std::string boxName;
    std::string page;
};
inline constexpr int feedbackSlotCount = 20;
// At most this many blocks of one kind are taken from a page in one pass.
inline constexpr int blocksPerPass = 100;

struct PageBuild {
    const ScriptNames& names;
    const MediaLookup& media;
    std::vector<WebFile>& files;
    ScriptArrays& arrays;
    int phase = 0;  // 0 pre-test page, 1 question
    int number = 0;
    int width = 640;
    int height = 434;
    bool showFeedback = false;
    std::string markup;  // the page's blocks not written yet
    std::string head;
    std::string body;
    std::array<FeedbackSlot, feedbackSlotCount> slots;

    // A script name under the name this build gave it.
    std::string name(std::string_view plain) const { return names(plain); }
    // The src of a media file: its name in the resource folder as a URL.
    std::string mediaSource(std::string_view absolutePath) const;
    // "q" on question pages, "p" on pre-test pages: the start of the names
    // of the page's own files.
    std::string pagePrefix() const { return phase == 0 ? "p" : "q"; }
    // The sound page of an object: prefix + n + "s" + the id less its kind
    // word's first six characters + suffix + ".htm".
    std::string soundPageName(std::string_view id, std::string_view suffix = "") const;
    void addFile(std::string name, std::string bytes) { files.push_back({std::move(name), std::move(bytes)}); }
    // The page text of the feedback slot holding that box, or nullptr.
    std::string* slotPage(std::string_view boxName);
};

// "audio/mpeg" for mp3, "audio/wav" for wav; "" for every other sound,
// which is then written with no type at all.
std::string soundMediaType(std::string_view path);
// The attribute text ` type="..."` (with a trailing blank) or "".
std::string soundTypeAttribute(std::string_view path);
// The embed element that plays a sound as soon as it is loaded.
std::string soundEmbed(const PageBuild& page, std::string_view soundPath, bool cache);
// A sound page: one embed element that plays the file once.
std::string soundPageText(const PageBuild& page, std::string_view soundPath);
// True when a media tag names a file: not "0" and not empty.
bool namesFile(std::string_view path);

// Six lower-case hex digits, red-green-blue, of a colour text; the fallback
// for a text that is no colour.
std::string cssColour(std::string_view colourText, std::string_view fallback);

// A mark or bound as the script reads it: the stored decimal read to
// hundredths, written with no trailing zeros ("1", "0.5", "-2.25"); an empty
// or non-numeric text gives 0.
std::string scriptMark(std::string_view stored);
// A whole number for the script; an empty or non-numeric text gives the default.
std::string scriptInt(std::string_view stored, int defaultValue = 0);

// A stored position or size as it stands in a style or an attribute: the
// number held within the page's coordinate limits, or "" when the tag is
// missing or holds no whole number.
std::string attributeValue(std::string_view markup, std::string_view tag);
// The id of a block, letters and digits only.
std::string blockId(std::string_view block);

// The hidden tick and cross of an answer element, top left at (left, top).
void writeTickAndCross(std::string& page, std::string_view id, int top, int left);

// Takes the blocks of one kind out of the page's markup in order, at most
// blocksPerPass of them, handing each to `write`; a block shorter than 5
// characters (none left) ends the run. The blocks come out in one pass over
// the markup, which is back in page.markup once the run ends: `write` never
// reads it.
template <typename Write>
void forEachBlock(PageBuild& page, std::string_view tag, Write write) {
    ElementTaker blocks(std::move(page.markup), tag);
    for (int i = 0; i < blocksPerPass; ++i) {
        const std::string block = blocks.take();
        if (block.size() < 5) break;
        write(block);
    }
    page.markup = blocks.rest();
}

// The parts of a page, in writing order.
void writePageFrame(PageBuild& page, std::string_view listMarkup);
void writePageObjects(PageBuild& page);
void writeAnswerButtons(PageBuild& page);
void writeAnswerFields(PageBuild& page);
void writeDragItems(PageBuild& page);

// The control page and p.js.
struct ControlPageInput {
    int width = 640;
    std::string_view listMarkup;
    int preTestPages = 0;
    const ScriptArrays& arrays;
    const ScriptParts& script;
    const std::vector<std::string>& textsA;
    const std::vector<std::string>& textsB;
};
std::string controlPageText(const ControlPageInput& input, const ScriptNames& names, const RandomDraw& random);
std::string pageScriptText(const ScriptParts& script, const ScriptNames& names);
