// The frame every pre-test and question page shares: head, body tag, the
// cover or the start-test button, the background picture, the page's sound,
// the sound frame and the feedback boxes with their own pages.
#include "export/escaping.h"
#include "export/htmlWriters.h"
#include "export/pageWriterState.h"
#include "objects/editing.h"
#include "shared/Mvutils.h"

namespace {

const std::string lineEnd(pageLineEnd);

const char* metaLine = "<meta http-equiv=\"content-type\" content=\"text/html;charset=ISO-8859-1\">";

// Zeroes the margins and padding of p elements on every page and feedback page.
std::string styleLines() {
    return "<style media=\"screen\" type=\"text/css\"><!--" + lineEnd +
           "p { margin-top: 0px; margin-bottom: 0px; padding-top: 0px; padding-bottom: 0px }" + lineEnd +
           "// --></style>" + lineEnd;
}

// Leaves the head open: writeWebTestFiles adds </head> when it joins the head and the body.
void writeHead(PageBuild& page) {
    page.head += "<html>" + lineEnd + "<head>" + lineEnd + metaLine + lineEnd +
                 "<script src=\"p.js\" name=\"pCode\"></script>" + lineEnd + styleLines();
}

// On load the page calls the control frame under this build's names: question pages restore their
// answer and pre-test pages check the pre-test. A missing or bad bgColour gives white.
void writeBodyTag(PageBuild& page) {
    const std::string onLoad = page.phase == 1 ? page.name("restoreAnswer") : page.name("checkPreTest");
    std::string tag = "<body marginwidth=\"0\" marginheight=\"0\" topmargin=\"0\" leftmargin=\"0\" onLoad=\"parent.control." +
                      onLoad + "();\" bgcolor=\"#" + cssColour(getTag(page.markup, "bgColour"), "ffffff") + "\"";
    const std::string background = getTagText(page.markup, "bgFilePathAbs");
    // bgPosition 5 puts the picture on the body tag, which HTML repeats across the page.
    // writeBackground skips that case, so the picture is written only once.
    if (namesFile(background) && getTagInt(page.markup, "bgPosition", 0) == 5)
        tag += " background=\"" + page.mediaSource(background) + "\"";
    page.body += tag + ">" + lineEnd;
}

// A hidden div the size of the whole page, holding blank.gif at z-index 50, above the feedback
// boxes and the tick and cross at 30.
void writeCover(PageBuild& page) {
    const std::string w = std::to_string(page.width), h = std::to_string(page.height);
    writeDivOpen("", page.body, "cover", "50", "0", "0", w, h, "hidden", "0", lineEnd);
    page.body += "<img src=\"" + std::string(pageButtonFolder) + "blank.gif\" width=\"" + w + "\" height=\"" + h +
                 "\" border=\"0\" cache=\"true\">" + lineEnd + "</div>" + lineEnd;
}

// Three stacked images, one per state, centred: on a 640 by 434 page, left is 320-55 = 265 and top
// is 217-100 = 117. All start hidden. Over shows div1, down shows div2, out hides both, and
// release calls the control's startTest. The handlers name the divs by their ids.
void writeStartTestButton(PageBuild& page) {
    const std::string left = std::to_string(page.width / 2 - 55), top = std::to_string(page.height / 2 - 100);
    for (int k = 0; k < 3; ++k) {
        writeDivOpen("", page.body, "StartTestdiv" + std::to_string(k), "50", left, top, "110", "26", "hidden", "0",
                     lineEnd);
        page.body += "<img src=\"" + std::string(pageButtonFolder) + "StartTest" + std::to_string(k) +
                     ".gif\" width=\"110\" height=\"26\" cache=\"true\" "
                     "onMouseOver=\"StartTestdiv1.style.visibility = 'visible';\" "
                     "onMouseDown=\"StartTestdiv2.style.visibility = 'visible';\" " +
                     lineEnd +
                     "onMouseOut=\"StartTestdiv1.style.visibility = 'hidden'; StartTestdiv2.style.visibility = "
                     "'hidden';\" " +
                     lineEnd + "onMouseUp=\"parent.control." + page.name("startTest") + "();\" border=\"0\">" +
                     lineEnd + "</div>" + lineEnd;
    }
}

// Position 1 is top left, 2 top right, 3 bottom left and 4 bottom right; any other value but 5
// centres the picture, with 25 pixels kept below it. A 200 by 100 picture on 640 by 434 gives
// bottom 434-125 = 309 and right 440, so centred it sits at top 154, left 220.
void writeBackground(PageBuild& page) {
    const std::string picture = getTagText(page.markup, "bgFilePathAbs");
    const int position = getTagInt(page.markup, "bgPosition", 0);
    if (!namesFile(picture) || position == 5) return;
    // Held within the page's limits, so that the placement sums cannot overflow.
    const int bw = getTagCoordinate(page.markup, "bgWidth", 1), bh = getTagCoordinate(page.markup, "bgHeight", 1);
    const int bottom = page.height - (bh + 25), right = page.width - bw;
    int top = 0, left = 0;
    switch (position) {
    case 1: break;
    case 2: left = right; break;
    case 3: top = bottom; break;
    case 4: top = bottom; left = right; break;
    default: top = bottom / 2; left = right / 2;
    }
    page.body += "<div id=\"back\" style=\"position: absolute; top: " + std::to_string(top) +
                 "px; left: " + std::to_string(left) + "px; width: " + std::to_string(bw) +
                 "px; height: " + std::to_string(bh) + "px; z-index: 1; visibility: visible;\">" + lineEnd +
                 "<img src=\"" + page.mediaSource(picture) + "\"  border=\"0\">" + lineEnd + "</div>" + lineEnd;
}

// The embed is written by script at load time and only while the control's examStatus is not 2, so
// the sound does not start in that status.
void writeQuestionSound(PageBuild& page) {
    const std::string sound = getTagText(page.markup, "questionAudioAbs");
    if (!namesFile(sound)) return;
    // The source is a URL (no quote or backslash in it), so the element
    // stands in the script string as it is.
    page.body += "<script><!--" + lineEnd + "if (parent.control." + page.name("examStatus") +
                 " != 2) document.write('" + soundEmbed(page, sound, false) + "');" + lineEnd + "//-->" + lineEnd +
                 "</script>" + lineEnd;
}

void writeSoundFrame(PageBuild& page) {
    page.body += "<div id=\"b\" style=\"position: absolute; top: 0px; left: 0px; width: 1px; height: 1px; z-index: "
                 "1; visibility: visible;\">" +
                 lineEnd +
                 "<iframe src=\"blank.htm\" name=\"bs\" scrolling=\"no\" width=\"1\" height=\"1\" marginwidth=\"0\" "
                 "marginheight=\"0\" frameborder=\"no\"> " +
                 lineEnd + "</iframe>" + lineEnd + "</div>" + lineEnd;
}

// The single-border box's frame: browsers draw no border for frameborder
// "yes" alone, so the border is declared in full, a black line as the
// editor draws it, within the box's own size.
constexpr const char* singleBorderFrame =
    "frameborder=\"yes\" style=\"border: 1px solid #000000; box-sizing: border-box;\"> ";

// Each box claims the first free slot under "fb" plus its id less the first eight characters. With
// all 20 slots taken, the box is dropped whole: no criteria entry and no div.
void writeFeedbackBox(PageBuild& page, const std::string& box) {
    const std::string id = blockId(box);
    const std::string boxName = "fb" + (id.size() > 8 ? id.substr(8) : std::string());
    FeedbackSlot* slot = nullptr;
    for (auto& candidate : page.slots)
        if (candidate.boxName.empty()) {
            slot = &candidate;
            break;
        }
    if (!slot) return;  // a 21st box has no page to show in
    slot->boxName = boxName;

    // One entry per box, in the question's open inner list: the box name, its criteria, then its
    // minimum, maximum and matching marks as script numbers.
    page.arrays.feedbackCriteria += "[\"" + boxName + "\"," + scriptInt(getTag(box, "FeedbackCriteria")) + "," +
                                    scriptMark(getTag(box, "FeedbackScoreMin")) + "," +
                                    scriptMark(getTag(box, "FeedbackScoreMax")) + "," +
                                    scriptMark(getTag(box, "FeedbackScoreMatch")) + "], ";

    const std::string colour = cssColour(getTag(box, "FeedbackColor"), "ffffff");
    // The box's own page, with right-click and text selection turned off. It stays open so later
    // parts can add to it, and writeWebTestFiles closes it with </body>.
    slot->page = "<html>" + lineEnd + "<head>" + lineEnd + metaLine + lineEnd + "<script><!--" + lineEnd +
                 "document.oncontextmenu=new Function(\"return false\");" + lineEnd +
                 "document.onselectstart=new Function(\"return false\");" + lineEnd + "//-->" + lineEnd +
                 "</script>" + lineEnd + styleLines() + "</head>" + lineEnd +
                 "<body marginwidth=\"0\" marginheight=\"0\" topmargin=\"0\" leftmargin=\"0\" bgcolor=\"#" +
                 colour + "\">" + lineEnd;

    // Width and height are empty when the tags hold no number; the same values size both the div
    // and the frame. Style 2 gets the single black border; any other style has none.
    const std::string width = attributeValue(box, "FeedbackWidth"), height = attributeValue(box, "FeedbackHeight");
    writeDivOpen("", page.body, boxName + "div", "30", attributeValue(box, "FeedbackLeft"),
                 attributeValue(box, "FeedbackTop"), width, height, "hidden", colour, lineEnd);
    // The script finds the frame by its id, to load the box's page into it.
    page.body += "<iframe src=\"blank.htm\" name=\"" + boxName + "frame\" id=\"" + boxName +
                 "frame\" scrolling=\"no\" width=\"" + width +
                 "\" height=\"" + height + "\" marginwidth=\"0\" marginheight=\"0\" " +
                 (getTagInt(box, "FeedbackStyle", 0) == 2 ? singleBorderFrame : "frameborder=\"no\"> ") +
                 lineEnd + "</iframe>" + lineEnd + "</div>" + lineEnd;

    // The feedback sound goes into the box's page, not into the main page, so it plays only once
    // that page is loaded into its frame.
    const std::string sound = getTagText(box, "FeedbackAudioAbs");
    if (namesFile(sound)) slot->page += soundEmbed(page, sound, false) + lineEnd;
}

}  // namespace

// The calls run in the order of the page's text: head and body tag, then the cover on questions or
// the start button on pre-test pages, then background, sound, sound frame and boxes. The list
// markup is not read.
void writePageFrame(PageBuild& page, std::string_view) {
    writeHead(page);
    writeBodyTag(page);
    if (page.phase == 1)
        writeCover(page);
    else
        writeStartTestButton(page);
    writeBackground(page);
    writeQuestionSound(page);
    writeSoundFrame(page);
    // Boxes are written only on question pages whose list turns feedback on. Their blocks are
    // taken out of the page's markup, so the parts that run later do not see them.
    if (page.showFeedback)
        forEachBlock(page, "mvFeedback", [&](const std::string& box) { writeFeedbackBox(page, box); });
}
