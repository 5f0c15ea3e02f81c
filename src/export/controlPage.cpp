// The control page: the script's globals with the test's data, the control
// script's functions in a random order, the control bar and the slider; and
// the page script p.js that every page loads.
#include "export/escaping.h"
#include "export/htmlWriters.h"
#include "export/pageWriterState.h"
#include "shared/Mvutils.h"

#include <map>

namespace {

// Held as a std::string so that string literals can be joined to it with +.
const std::string lineEnd(pageLineEnd);
// Bounds the loop in shuffledBodies, since with sparse slots most draws miss.
constexpr int drawLimit = 5000;

// Emits one global, e.g. "pLength" with value "3" gives "var " plus the renamed pLength, then " =
// 3;" and the line end. The name goes through names so that it matches the renamed script.
std::string declaration(const ScriptNames& names, std::string_view plain, const std::string& value) {
    return "var " + names(plain) + " = " + value + ";" + lineEnd;
}

std::string renamedAndFilled(std::string_view script, const ControlPageInput& input, const ScriptNames& names) {
    // Renaming comes before filling, so texts filled in are not renamed themselves. Without
    // fillTexts the renamed script is returned as it is.
    std::string text = renameIdentifiers(script, names);
    if (input.script.fillTexts) text = input.script.fillTexts(text, input.textsA, input.textsB);
    return text;
}

// The bodies in the order of the draws: a slot is drawn modulo the table's
// size; a slot with no body (an unused one, or one placed already) wastes
// its draw. After the last draw any body not placed yet follows in slot
// order, so the script is always whole.
std::string shuffledBodies(const ControlPageInput& input, const ScriptNames& names, const RandomDraw& random) {
    std::map<int, std::string> bySlot;
    // Functions that share a slot are joined in input order and placed together as one body.
    for (const auto& function : input.script.functions) bySlot[function.slot] += function.body;
    if (bySlot.empty()) return {};
    // Slots 0, 3 and 7 give a table size of 8, so draws landing on 1, 2, 4, 5 or 6 miss.
    const int tableSize = bySlot.rbegin()->first + 1;
    std::string text;
    for (int draws = 0; draws < drawLimit && !bySlot.empty(); ++draws) {
        // Taken modulo in unsigned arithmetic, each draw is a slot from 0 to tableSize - 1.
        const auto it = bySlot.find(static_cast<int>(random() % static_cast<std::uint32_t>(tableSize)));
        if (it == bySlot.end()) continue;
        text += it->second;
        // Erasing the placed body makes a later draw of that slot miss, and the loop ends once the
        // map is empty.
        bySlot.erase(it);
    }
    for (const auto& [slot, body] : bySlot) text += body;
    // Renaming and filling run once, on the joined text, after the order is fixed.
    return renamedAndFilled(text, input, names);
}

// Lays the bar out from both ends. On the left are Help at 2 and the back arrow at 54. On the
// right is Finish at width - 54, then Mark and Cheat each 54 further left when enabled, and the
// forward arrow 28 left of the last of these. With width 600 and both enabled, that gives 546,
// 492, 438 and 410. coveredButtons collects the quoted ids of the right-hand buttons, and
// optionalButtons counts those beyond Finish.
void writeToolbar(std::string& page, int width, std::string_view listMarkup, const ScriptNames& names,
                  std::string& coveredButtons, int& optionalButtons) {
    const std::string move = names("qMove") + "(" + names("questionPos");
    writeToolbarButton("2", page, "Help", "51", false,
                       " window.open('" + std::string(pageButtonFolder) + std::string(helpPageName) +
                           "', 'Help', 'width=500,height=340,menubar=no,scrollbars=no,status=no,"
                           "resizable=no');",
                       "", "", "", lineEnd);
    writeToolbarButton("54", page, "Arrow1", "26", false, move + " - 1);", "", "", "", lineEnd);
    int left = width - 54;
    writeToolbarButton(std::to_string(left), page, "Finish", "52", true, names("finishTest") + "();", "", "", "",
                       lineEnd);
    coveredButtons = "'Finish'";
    optionalButtons = 0;
    // Only the value 1 enables the button; a missing tag reads as 0.
    if (getTagInt(listMarkup, "allowMarking", 0) == 1) {
        left -= 54;
        writeToolbarButton(std::to_string(left), page, "Mark", "52", true, names("markAnswer") + "();", "", "", "",
                           lineEnd);
        coveredButtons += ",'Mark'";
        ++optionalButtons;
    }
    if (getTagInt(listMarkup, "allowCheating", 0) == 1) {
        left -= 54;
        // Cheat is the only button given a second script, restoreAnswer.
        writeToolbarButton(std::to_string(left), page, "Cheat", "52", true, names("showAnswer") + "();",
                           names("restoreAnswer") + "();", "", "", lineEnd);
        coveredButtons += ",'Cheat'";
        ++optionalButtons;
    }
    writeToolbarButton(std::to_string(left - 28), page, "Arrow2", "26", false, move + " + 1);", "", "", "", lineEnd);
}

// Draws two layers at left 82: the 26-pixel knob on top (z-index 4) and the track beneath (z-index
// 1), sliderMax - 56 wide. Clicks on the track call sliderClick.
void writeSlider(std::string& page, int sliderMax, const ScriptNames& names) {
    const std::string line = std::to_string(sliderMax - 56);
    page += "<div id=\"Sliderdiv\" style=\"position: absolute; top: 2px; left: 82px; width: 26px; height: 26px; "
            "z-index: 4; visibility: visible;\">" +
            lineEnd + "<img src=\"" + std::string(pageButtonFolder) +
            "Slider.gif\" width=\"26\" height=\"26\" border=\"0\" class=\"slide\">" + lineEnd + "</div>" + lineEnd;
    page += "<div style=\"position: absolute; top: 2px; left: 82px; width: " + line +
            "px; height: 26px; z-index: 1; visibility: visible;\">" + lineEnd + "<img src=\"" +
            std::string(pageButtonFolder) + "slideline.gif\" width=\"" + line +
            "\" height=\"26\" border=\"0\" onmousedown=\"" + names("sliderClick") + "(event);\">" + lineEnd +
            "</div>" + lineEnd;
}

}  // namespace

std::string controlPageText(const ControlPageInput& input, const ScriptNames& names, const RandomDraw& random) {
    // The bar is written first: the globals need to know which buttons it holds.
    std::string bar;
    std::string coveredButtons;
    int optionalButtons = 0;
    writeToolbar(bar, input.width, input.listMarkup, names, coveredButtons, optionalButtons);
    // The slider loses 54 pixels for each optional button, the room those buttons take. For
    // example, width 600 with Mark alone gives 600 - 110 - 54 = 436, and so a track 380 wide.
    const int sliderMax = input.width - 110 - 54 * optionalButtons;
    writeSlider(bar, sliderMax, names);

    const ScriptArrays& a = input.arrays;
    // Each array's contents arrive already joined; this adds only the brackets.
    auto array = [](const std::string& contents) { return "[" + contents + "]"; };
    std::string page = "<html>" + lineEnd + "<head>" + lineEnd +
                       "<meta http-equiv=\"content-type\" content=\"text/html;charset=ISO-8859-1\">" + lineEnd +
                       "<script><!--" + lineEnd;
    page += declaration(names, "questionNum", "0");
    page += declaration(names, "questionPos", "0");
    page += declaration(names, "sliderMouseDown", "0");
    page += declaration(names, "qSliderMax", std::to_string(sliderMax));
    page += declaration(names, "qElementsListG", array(a.elements));
    page += declaration(names, "qTypesListG", array(a.types));
    page += declaration(names, "qMarksListG", array(a.marks));
    page += declaration(names, "questionNumberListG", array(a.questionNumbers));
    page += declaration(names, "qMaxSelectionsG", array(a.maxSelections));
    page += declaration(names, "userAnswersG", array(a.userAnswers));
    page += declaration(names, "correctAnswersG", array(a.correctAnswers));
    page += declaration(names, "qfbackCriteriaG", array(a.feedbackCriteria));
    page += declaration(names, "qshowAllfbs", array(a.showAllFeedback));
    page += declaration(names, "qDetailsG", array(a.details));
    page += declaration(names, "qOptionsG", array(a.options));
    page += declaration(names, "aButtonsG", array(coveredButtons));
    page += declaration(names, "pLength", std::to_string(input.preTestPages));
    // These handlers go through the same names object as the script bodies, so both refer to the
    // same renamed functions.
    page += "document.onmousedown=" + names("checkSlider") + ";" + lineEnd;
    page += "document.onmouseup=" + names("sliderfinish") + ";" + lineEnd;
    page += declaration(names, "selectionsG", "Array()");
    page += declaration(names, "startDate", "new Date()");
    page += declaration(names, "endDate", "new Date()");
    page += declaration(names, "examStatus", "0");
    page += declaration(names, "resultsText", "''");
    page += "var cd, obj, obj2, obj3, xt, yt, xs, ys, xInc, yInc;" + lineEnd;
    // Extra globals follow the fixed ones and come before the shuffled functions that may use
    // them.
    page += renamedAndFilled(input.script.extraGlobals, input, names);
    page += shuffledBodies(input, names, random);
    page += "//-->" + lineEnd + "</script>" + lineEnd + "</head>" + lineEnd;
    page += "<body marginwidth=\"0\" marginheight=\"0\" topmargin=\"0\" leftmargin=\"0\" bgcolor=\"#ffffff\" "
            "onload=\"" +
            names("startContent") + "();\">" + lineEnd;
    // The bar built earlier is placed as the whole body content, after the script.
    page += bar;
    page += "</body>" + lineEnd + "</html>";
    return page;
}

std::string pageScriptText(const ScriptParts& script, const ScriptNames& names) {
    // p.js is only renamed, with no filling or shuffling. It uses the same names, so its calls
    // match the control page's functions.
    return renameIdentifiers(script.pageScript, names);
}
