// Select and true/false buttons of a question page: a stack of image layers
// per button whose handlers switch them, report the choice to the control
// script and play the button's sounds, then the button's tick and cross.
#include "export/htmlWriters.h"
#include "export/pageWriterState.h"
#include "objects/editing.h"
#include "shared/Mvutils.h"

namespace {

// Holding the line end as a std::string lets every "literal" + lineEnd below concatenate.
const std::string lineEnd(pageLineEnd);

// Builds the script statements one button's handlers are made of. id is the button block's id, and
// the other two are the page's names for the control script's functions. Layer k's element is id,
// k, "div", the same name writeLayers gives it: for id "b3", layer(2) is "b32div".
struct ButtonStatements {
    std::string id;
    std::string checkSelections;
    std::string removeSelection;

    std::string layer(int k) const { return id + std::to_string(k) + "div"; }
    std::string show(int k) const { return layer(k) + ".style.visibility = 'visible'; "; }
    std::string hide(int k) const { return layer(k) + ".style.visibility = 'hidden'; "; }
    // Every picture of the button bears this name.
    std::string pictureName() const { return id + "0"; }
    // Opens an if block and leaves it open: the caller writes the matching "} else { ... } " and
    // the closing brace itself, as the true/false handlers do.
    std::string visible(int k) const { return "if (" + layer(k) + ".style.visibility == 'visible') { "; }
    std::string hideMarks() const {
        return id + "cross.style.visibility = 'hidden'; " + id + "tick.style.visibility = 'hidden'; ";
    }
    // Reports this button's id to the control script in the parent frame; takenBack below
    // withdraws it the same way.
    std::string chosen() const { return "parent.control." + checkSelections + "('" + id + "'); "; }
    std::string takenBack() const { return "parent.control." + removeSelection + "('" + id + "'); "; }
    // Plays a sound by loading its sound page into the element bs. It does not depend on the
    // button, hence static.
    static std::string play(const std::string& soundPage) { return "bs.location = '" + soundPage + "'; "; }
};

// One picture layer of a button. imageTag names the block tag holding the picture's path.
// visibility is the layer's starting state. With cache false the cache attribute is left out.
struct Layer {
    std::string imageTag;  // the stored image path's tag
    const char* visibility;
    std::string handlers;  // attribute texts, each followed by a blank
    bool cache = true;
};

// Every layer gets the block's position and size and its own div, id, k, "div", at z-index 20 + k.
// A later layer in the list therefore lies above an earlier one: the seven true/false layers take
// 20 to 26. Every picture bears the name id + "0".
void writeLayers(PageBuild& page, std::string_view block, const std::string& id, const std::vector<Layer>& layers) {
    const std::string left = attributeValue(block, "buttonLeft"), top = attributeValue(block, "buttonTop"),
                      width = attributeValue(block, "buttonWidth"), height = attributeValue(block, "buttonHeight");
    for (size_t k = 0; k < layers.size(); ++k) {
        const Layer& layer = layers[k];
        writeDivOpen("", page.body, id + std::to_string(k) + "div", std::to_string(20 + k), left, top, width, height,
                     layer.visibility, "0", lineEnd);
        page.body += "<img src=\"" + page.mediaSource(getTagText(block, layer.imageTag)) + "\" name=\"" + id +
                     "0\" width=\"" + width + "\" height=\"" + height + "\" " + layer.handlers + "border=\"0\"" +
                     (layer.cache ? " cache=\"true\"" : "") + ">" + lineEnd + "</div>" + lineEnd;
    }
}

// Gives event="statements" followed by a blank. Handler texts can then be joined directly, and
// writeLayers appends border right after them.
std::string attribute(const char* event, const std::string& statements) {
    return std::string(event) + "=\"" + statements + "\" ";
}

// A sound is set unless its tag holds "0" or nothing.
bool soundSet(std::string_view block, const char* tag) { return namesFile(getTagText(block, tag)); }

// Pressing toggles the choice. The first layer is shown at the start, and pointer-over shows layer
// 1 above it. Pressing layer 1 shows layer 2, hides the marks, reports the choice and plays the
// sound. Pressing layer 2 hides it again, hides the marks and withdraws the choice.
void writeSelectButton(PageBuild& page, std::string_view block, const ButtonStatements& s) {
    std::string playSound;
    const bool sound = soundSet(block, "ButtonSound1");
    // The sound page's name is needed for the handler text. Its file is added only when
    // ButtonSound1 names a sound (see below).
    const std::string soundPage = page.soundPageName(s.id);
    if (sound) playSound = ButtonStatements::play(soundPage);
    writeLayers(page, block, s.id,
                {{"s1", "visible",
                  attribute("onMouseOver", s.show(1)) +
                      attribute("onMouseOut", hideOverLayersOnLeaving(s.pictureName(), {s.layer(1)}))},
                 {"s2", "hidden",
                  attribute("onMouseOut", s.hide(1)) +
                      attribute("onMouseDown", s.show(2) + s.hideMarks() + s.chosen() + playSound)},
                 {"s3", "hidden", attribute("onMouseDown", s.hide(2) + s.hideMarks() + s.takenBack())}});
    if (sound) page.addFile(soundPage, soundPageText(page, getTagText(block, "ButtonSound1")));
}

// The button's left and right halves work as two choices, told apart by event.offsetX against half
// the width. Layer 3 shows a left choice and layer 4 a right choice. Pressing the chosen half
// again hides it and withdraws the choice. Pressing the other half hides the other choice, shows
// its own and reports it.
void writeTrueFalseButton(PageBuild& page, std::string_view block, const ButtonStatements& s) {
    // With no width tag the width counts as 80, so the halves meet at offsetX 40.
    const std::string half = std::to_string(getTagCoordinate(block, "buttonWidth", 80) / 2);
    const bool leftSound = soundSet(block, "ButtonSound2"), rightSound = soundSet(block, "ButtonSound3");
    // Each half plays its own page; with both sounds the left one's page
    // takes a name of its own.
    const std::string rightPage = page.soundPageName(s.id);
    // With only the left sound, both names are the same. That is harmless: only the left page's
    // file is then added.
    const std::string leftPage = rightSound ? page.soundPageName(s.id, "L") : rightPage;

    // On moving: the right half shows layer 2 and hides layer 1, the left half the reverse. Layer
    // 5 shows over the right half while the left choice is shown, and layer 6 over the left half
    // while the right choice is shown; otherwise both stay hidden.
    const std::string move = attribute(
        "onMouseMove", "if (event.offsetX > " + half + ") { " + s.hide(1) + s.show(2) + s.visible(3) + s.show(5) +
                           s.hide(6) + "} else { " + s.hide(5) + s.hide(6) + "} } else { " + s.show(1) + s.hide(2) +
                           s.visible(4) + s.hide(5) + s.show(6) + "} else { " + s.hide(5) + s.hide(6) + "} } ");
    const std::string press = attribute(
        "onMouseDown", "if (event.offsetX > " + half + ") { " + s.hide(3) + s.visible(4) + s.hide(4) + s.hide(5) +
                           s.hide(6) + s.takenBack() + "} else { " + s.show(4) + s.hide(5) + s.show(6) + s.chosen() +
                           (rightSound ? ButtonStatements::play(rightPage) : "") + "} } else { " + s.hide(4) +
                           s.visible(3) + s.hide(3) + s.hide(5) + s.hide(6) + s.takenBack() + "} else { " +
                           s.show(3) + s.show(5) + s.hide(6) + s.chosen() +
                           (leftSound ? ButtonStatements::play(leftPage) : "") + "} } " + s.hideMarks());
    // Each layer given out(k) is layer k itself, so it hides itself when the pointer leaves it.
    auto out = [&](int k) { return attribute("onMouseOut", s.hide(k)); };
    // The pictures without a pointer-over picture of their own hide all of
    // them when the pointer leaves the button.
    const std::string leaving = attribute(
        "onMouseOut", hideOverLayersOnLeaving(s.pictureName(), {s.layer(1), s.layer(2), s.layer(5), s.layer(6)}));
    // tf1, the starting picture, is the only layer without a press handler or cache attribute.
    std::vector<Layer> layers = {{"tf1", "visible", leaving + move, false},
                                 {"tf2", "hidden", out(1) + press + move},
                                 {"tf3", "hidden", out(2) + press + move},
                                 {"tf4", "hidden", leaving + press + move},
                                 {"tf5", "hidden", leaving + press + move},
                                 {"tf6", "hidden", out(5) + press + move},
                                 {"tf7", "hidden", out(6) + press + move}};
    writeLayers(page, block, s.id, layers);
    if (leftSound) page.addFile(leftPage, soundPageText(page, getTagText(block, "ButtonSound2")));
    if (rightSound) page.addFile(rightPage, soundPageText(page, getTagText(block, "ButtonSound3")));
}

}  // namespace

// Each button adds one entry to every one of the page's script arrays in the same order. Index i
// of elements, userAnswers, correctAnswers, types and marks therefore describes the same element.
// The answer starts at 0 and the correct-answer list is empty. A select button is type 1 with two
// marks; any other buttonType is true/false, type 2, with three.
void writeAnswerButtons(PageBuild& page) {
    forEachBlock(page, "mvButton", [&](const std::string& block) {
        const ButtonStatements s{blockId(block), page.name("checkSelections"), page.name("removeSelection")};
        page.arrays.elements += "'" + s.id + "', ";
        page.arrays.userAnswers += "0,";
        page.arrays.correctAnswers += "[],";
        if (getTagInt(block, "buttonType", 0) == 0) {
            page.arrays.types += "1, ";
            page.arrays.marks += "[" + scriptMark(getTag(block, "buttonMarkIfSelected")) + "," +
                                 scriptMark(getTag(block, "buttonMarkIfNotSelected")) + "], ";
            writeSelectButton(page, block, s);
        } else {
            page.arrays.types += "2, ";
            page.arrays.marks += "[" + scriptMark(getTag(block, "buttonMarkIfTrueSelected")) + "," +
                                 scriptMark(getTag(block, "buttonMarkIfFalseSelected")) + "," +
                                 scriptMark(getTag(block, "buttonMarkIfNoTFSelection")) + "], ";
            writeTrueFalseButton(page, block, s);
        }
        // Tick and cross sit 35 above the bottom edge and 15 left of the right edge. At top 100,
        // height 50, left 200, width 80 that is top 115, left 265.
        writeTickAndCross(page.body, s.id,
                          getTagCoordinate(block, "buttonTop", 0) + getTagCoordinate(block, "buttonHeight", 0) - 35,
                          getTagCoordinate(block, "buttonLeft", 0) + getTagCoordinate(block, "buttonWidth", 0) - 15);
    });
}
