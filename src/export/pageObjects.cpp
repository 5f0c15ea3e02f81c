// Shapes, texts and pictures in their layers, then videos: each becomes one
// or more absolutely placed blocks on the page or in its feedback box.
#include "export/escaping.h"
#include "export/htmlWriters.h"
#include "export/pageWriterState.h"
#include "objects/editing.h"
#include "objects/fieldRules.h"
#include "shared/Mvutils.h"

#include <algorithm>

namespace {

// A std::string, so "literal" + lineEnd concatenates.
const std::string lineEnd(pageLineEnd);

// Appends an object's text where it lies: the page, or the page of the
// feedback box it belongs to. An object of a box that has no page here is
// not written.
void place(PageBuild& page, std::string_view block, const std::string& objectText) {
    // A feedback tag of "0" means the page itself.
    const std::string box = getTag(block, "feedback");
    if (box == "0") {
        page.body += objectText;
        return;
    }
    // The slot's key is "fb" followed by the box's id from its ninth character on. An id of eight
    // characters or fewer gives plain "fb", and a null slot page drops the object.
    const std::string id = idText(box);
    if (std::string* boxPage = page.slotPage("fb" + (id.size() > 8 ? id.substr(8) : std::string())))
        *boxPage += objectText;
}

// Objects in a feedback box reach the page's sound frame and control through parent, as the
// picture and video code below does.
bool inFeedbackBox(std::string_view block) { return getTag(block, "feedback") != "0"; }

// A shape with no fill is its border alone: four strips of the pen colour
// round the shape, so that what it surrounds shows and takes the pointer.
// The strips lie within the shape's box, as the editor draws the border: a
// pen wider than half the shape fills it, and never reaches past it.
void writeUnfilledShape(PageBuild& page, std::string_view block, const std::string& z, int pw) {
    // Without a pen an unfilled shape has nothing to show.
    if (pw < 1) return;
    const int left = getTagCoordinate(block, "ShapeLeft", 20), top = getTagCoordinate(block, "ShapeTop", 20),
              width = getTagCoordinate(block, "ShapeWidth", 20), height = getTagCoordinate(block, "ShapeHeight", 20);
    if (width < 1 || height < 1) return;
    const std::string colour = cssColour(getTag(block, "ShapePenColour"), "000000");
    // Top and bottom strips share the height, and the sides get what is left between them. Height
    // 10 with pen 6 gives a top of 6, a bottom of 4 and sides of 0. Width 30 gives sides 6 wide.
    const int topStrip = std::min(pw, height), bottomStrip = std::min(pw, height - topStrip);
    const int leftStrip = std::min(pw, width), rightStrip = std::min(pw, width - leftStrip);
    const int sideHeight = height - topStrip - bottomStrip;
    // Rows are left, top, width and height of the top, bottom, left and right strips.
    const int strips[4][4] = {{left, top, width, topStrip},
                              {left, top + height - bottomStrip, width, bottomStrip},
                              {left, top + topStrip, leftStrip, sideHeight},
                              {left + width - rightStrip, top + topStrip, rightStrip, sideHeight}};
    std::string object;
    for (const auto& strip : strips) {
        // Strips that got no room, such as sides of height 0, are skipped.
        if (strip[2] < 1 || strip[3] < 1) continue;
        writeDivOpen("", object, "0", z, std::to_string(strip[0]), std::to_string(strip[1]), std::to_string(strip[2]),
                     std::to_string(strip[3]), "visible", colour, lineEnd);
        object += "</div>" + lineEnd;
    }
    place(page, block, object);
}

// z is 10 minus the layer, so layer 0 gets 10 and layer 9 gets 1. A filled shape with a pen is a
// full-size pen-coloured block with the fill block inset by the pen width on every side. The fill
// is written second at the same z, so it lies on top: left 20, width 100 and pen 3 give a fill at
// 23, 94 wide.
void writeShape(PageBuild& page, std::string_view block, int layer) {
    const std::string z = std::to_string(10 - layer);
    const int pw = getTagCoordinate(block, "ShapePenWidth", 0);
    if (getTagInt(block, "ShapeTransparent", 0) == 1) {
        writeUnfilledShape(page, block, z, pw);
        return;
    }
    std::string object;
    if (pw >= 1) {
        writeDivOpen("", object, "0", z, attributeValue(block, "ShapeLeft"), attributeValue(block, "ShapeTop"),
                     attributeValue(block, "ShapeWidth"), attributeValue(block, "ShapeHeight"), "visible",
                     cssColour(getTag(block, "ShapePenColour"), "000000"), lineEnd);
        object += "</div>" + lineEnd;
    }
    writeDivOpen("", object, "0", z, std::to_string(getTagCoordinate(block, "ShapeLeft", 20) + pw),
                 std::to_string(getTagCoordinate(block, "ShapeTop", 20) + pw),
                 std::to_string(getTagCoordinate(block, "ShapeWidth", 20) - 2 * pw),
                 std::to_string(getTagCoordinate(block, "ShapeHeight", 20) - 2 * pw), "visible",
                 cssColour(getTag(block, "ShapeColor"), "ffffff"), lineEnd);
    object += "</div>" + lineEnd;
    place(page, block, object);
}

// Maps points to a font size: below 9 gives "0", 9 gives "1", 10–11 "2", 12–13 "3", 14–17 "4",
// 18–23 "5" and anything larger "6". The default of 12 points gives "3".
std::string fontSize(int points) {
    if (points < 9) return "0";
    if (points == 9) return "1";
    if (points <= 11) return "2";
    if (points <= 13) return "3";
    if (points <= 17) return "4";
    if (points <= 23) return "5";
    return "6";
}

// One outer block holds one aligned block per line of the text. Each line is wrapped in the font
// and in whichever of bold, italic and underline are set.
void writeText(PageBuild& page, std::string_view block, int layer) {
    std::string object;
    writeDivOpen("", object, "0", std::to_string(10 - layer), attributeValue(block, "textLeft"),
                 attributeValue(block, "textTop"), attributeValue(block, "textWidth"),
                 attributeValue(block, "textHeight"), "visible", "0", lineEnd);
    const int alignment = getTagInt(block, "mvAlignment", 0);
    const std::string align = alignment == 1 ? "center" : alignment == 2 ? "right" : "left";
    const bool bold = getTagInt(block, "mvBold", 0) == 1, italic = getTagInt(block, "mvItalic", 0) == 1,
               underline = getTagInt(block, "mvUnderline", 0) == 1;
    const std::string font = "<font face=\"" + htmlAttribute(getTagText(block, "mvFontName")) + "\" size=\"" +
                             fontSize(getTagInt(block, "mvFontSize", 12)) + "\" color=\"#" +
                             cssColour(getTag(block, "mvFontColour"), "000000") + "\">";

    // The lines are text: what the author typed shows as typed, markup included.
    std::string rest = getTagText(block, "mvString");
    if (rest == emptyPlaceholder) rest.clear();
    // Each pass takes the text up to the next CRLF; after the last one, it takes all that remains.
    // A line empty between two breaks becomes "<br>", so it stays as a blank line and does not end
    // the loop. The loop ends at an empty line, or after blocksPerPass lines, which drops any text
    // beyond them. "A\r\n\r\nB" gives "A", "<br>" and "B".
    for (int i = 0; i < blocksPerPass; ++i) {
        std::string line;
        if (const size_t crlf = rest.find("\r\n"); crlf != std::string::npos) {
            line = rest.substr(0, crlf);
            rest.erase(0, crlf + 2);
            line = line.empty() ? "<br>" : htmlText(line);
        } else {
            line = htmlText(rest);
            rest.clear();
        }
        if (line.empty()) break;
        object += "<div align=\"" + align + "\">" + lineEnd + font + (bold ? "<b> " : "") + (italic ? "<i> " : "") +
                  (underline ? "<u> " : "") + line + (underline ? "</u> " : "") + (italic ? "</i> " : "") +
                  (bold ? "</b> " : "") + "</font>" + lineEnd + "</div>" + lineEnd;
    }
    object += "</div>" + lineEnd;
    place(page, block, object);
}

// The main picture's block id + "div" may be followed by id + "rolldiv" for pointer-over and id +
// "downdiv" for pressing. All share the picture's z and box, and each later block lies over the
// earlier. A picture named "starttest", in any case, during phase 0 becomes the start button: its
// image is named "stbutton" and pressing it calls startTest.
void writePicture(PageBuild& page, std::string_view block, int layer) {
    const std::string id = blockId(block);
    const std::string z = std::to_string(10 - layer);
    const std::string left = attributeValue(block, "PictureLeft"), top = attributeValue(block, "PictureTop"),
                      width = attributeValue(block, "PictureWidth"), height = attributeValue(block, "PictureHeight");
    const std::string picture = getTagText(block, "picFilePathAbs"), over = getTagText(block, "picOverFilePathAbs"),
                      down = getTagText(block, "picDownFilePathAbs"), sound = getTagText(block, "picAudioAbs");
    // A picture whose file was never chosen would be an image with no source,
    // which the browser shows as a broken picture over the question. As when
    // the question is tried in the editor, nothing shows there: its other
    // pictures and its sound hang on the main one, so none of it is written.
    if (!namesFile(picture)) return;
    const bool startButton = page.phase == 0 && lowerCaseText(getTagText(block, "PictureName")) == "starttest";
    const std::string size = "width=\"" + width + "\" height=\"" + height + "\" ";

    std::string press;
    if (namesFile(down)) press += id + "downdiv.style.visibility = 'visible'; ";
    if (namesFile(sound)) {
        const std::string soundPage = page.soundPageName(id);
        press += std::string(inFeedbackBox(block) ? "parent." : "") + "bs.location = '" + soundPage + "'; ";
        // The sound page is added here as soon as the picture's sound is named.
        page.addFile(soundPage, soundPageText(page, sound));
    }
    if (startButton) press += "parent.control." + page.name("startTest") + "(); ";
    // The main and over images both carry this handler. The down image hides itself on release.
    const std::string pressHandler = press.empty() ? std::string() : "onMouseDown=\"" + press + "\"";

    std::string object;
    writeDivOpen("", object, id + "div", z, left, top, width, height, "visible", "0", lineEnd);
    object += "<img src=\"" + page.mediaSource(picture) + "\" " +
              (startButton ? std::string("name=\"stbutton\" ") : "name=\"" + id + "\" ") + size;
    // Leaving the main image goes through hideOverLayersOnLeaving. The over image also hides
    // itself when the pointer leaves it.
    if (namesFile(over))
        object += "onMouseOver=\"" + id + "rolldiv.style.visibility = 'visible';\" onMouseOut=\"" +
                  hideOverLayersOnLeaving(id, {id + "rolldiv"}) + "\" ";
    object += pressHandler + " border=\"0\">" + lineEnd + "</div>" + lineEnd;

    if (namesFile(over)) {
        writeDivOpen("", object, id + "rolldiv", z, left, top, width, height, "hidden", "0", lineEnd);
        object += "<img src=\"" + page.mediaSource(over) + "\" name=\"" + id + "\" " + size + "onMouseOut=\"" + id +
                  "rolldiv.style.visibility = 'hidden';\" " + pressHandler + " border=\"0\" cache=\"true\">" +
                  lineEnd + "</div>" + lineEnd;
    }
    if (namesFile(down)) {
        writeDivOpen("", object, id + "downdiv", z, left, top, width, height, "hidden", "0", lineEnd);
        object += "<img src=\"" + page.mediaSource(down) + "\" name=\"" + id + "\" " + size + "onMouseUp=\"" + id +
                  "downdiv.style.visibility = 'hidden';\"  border=\"0\" cache=\"true\">" + lineEnd + "</div>" +
                  lineEnd;
    }
    place(page, block, object);
}

// The video is 2 less than its box each way and 20 taller with controls: 320 by 240 with controls
// gives 318 by 258. The block takes that height, so the controls fit. Videos go at z 20, above
// every layered object, whose z is at most 10.
void writeVideo(PageBuild& page, std::string_view block) {
    const std::string id = blockId(block);
    const bool controls = getTag(block, "videoShowControls") == "1";
    const int h = getTagCoordinate(block, "VideoHeight", 10) - 2 + (controls ? 20 : 0);
    const int w = getTagCoordinate(block, "VideoWidth", 10) - 2;
    const std::string file = getTagText(block, "videoFilePathAbs");
    const std::string source = page.mediaSource(file);

    std::string object;
    writeDivOpen("", object, id + "div", "20", attributeValue(block, "VideoLeft"), attributeValue(block, "VideoTop"),
                 attributeValue(block, "VideoWidth"), std::to_string(h), "visible", "0", lineEnd);
    if (lowerExtension(file) == ".swf") {
        object += "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" "
                  "codebase=\"http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=5,0,0,0\" "
                  "width=\"" +
                  std::to_string(w) + "\" height=\"" + std::to_string(getTagCoordinate(block, "VideoHeight", 10) - 2) +
                  "\">" + lineEnd + "<param name=\"movie\" value=\"" + source +
                  "\"> <param name=\"loop\" value=\"false\"> <param name=\"menu\" value=\"false\"> <param "
                  "name=\"quality\" value=\"high\"> <param name=\"bgcolor\" value=\"#ffffff\"> </object>" +
                  lineEnd;
    } else {
        // Current browsers play video through the video element; the source
        // is a URL, so it stands in the script string as it is.
        auto write = [&](bool autoplay) {
            return "document.write('<video src=\"" + source + "\" width=\"" + std::to_string(w) + "\" height=\"" +
                   std::to_string(h) + "\"" + (controls ? " controls" : "") + (autoplay ? " autoplay" : "") +
                   "></video>');" + lineEnd;
        };
        object += "<script><!--" + lineEnd;
        // An autostart of "0" never plays at once, and in a feedback box the video always does. On
        // the page it plays at once only while the control's examStatus is not 2.
        if (getTag(block, "videoAutoStart") == "0")
            object += write(false);
        else if (inFeedbackBox(block))
            object += write(true);
        else
            object += "if (parent.control." + page.name("examStatus") + " != 2) {" + lineEnd + write(true) + "}" +
                      lineEnd + "else {" + lineEnd + write(false) + "}" + lineEnd;
        object += "//-->" + lineEnd + "</script>" + lineEnd;
    }
    object += "</div>" + lineEnd;
    place(page, block, object);
}

// One layered object kind: its block tag, the tag holding its layer, and its writer.
struct LayeredKind {
    const char* tag;
    const char* layerTag;
    void (*write)(PageBuild&, std::string_view, int);
};

}  // namespace

// Layers are written from 9 down to 0. Within a layer, shapes come first, then texts, then
// pictures, so at equal z a picture lies over a text or shape.
void writePageObjects(PageBuild& page) {
    const LayeredKind kinds[] = {{"mvShape", "ShapeLayer", writeShape},
                                 {"mvText", "TextLayer", writeText},
                                 {"mvPicture", "PictureLayer", writePicture}};
    for (int layer = 9; layer >= 0; --layer) {
        std::string setAside;
        for (const auto& kind : kinds) {
            // Blocks of other layers go back after the pass, in their order.
            forEachBlock(page, kind.tag, [&](const std::string& block) {
                // A block of another layer is wrapped in its kind's tags again. It is added to
                // page.markup only after all three kinds were visited in this pass; the next pass,
                // one layer down, meets it there.
                if (getTagInt(block, kind.layerTag, 0) != layer)
                    setAside += "<" + std::string(kind.tag) + ">" + block + "</" + kind.tag + ">";
                else
                    kind.write(page, block, layer);
            });
        }
        page.markup += setAside;
    }
    forEachBlock(page, "mvVideo", [&](const std::string& block) { writeVideo(page, block); });
}
