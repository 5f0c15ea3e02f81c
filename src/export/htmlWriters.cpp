/*
 * Appends absolutely placed div markup and the layered control bar buttons to a page string, and
 * builds the text of a mouse-out handler and a trimmed comma list. Every value is pasted in
 * verbatim, so escaping and validity are the caller's part.
 */
#include "export/htmlWriters.h"

void writeDivOpen(std::string_view indentation, std::string& page, std::string_view id, std::string_view zIndex,
                  std::string_view left, std::string_view top, std::string_view width, std::string_view height,
                  std::string_view visibility, std::string_view backgroundColour, std::string_view lineEnd) {
    page += indentation;
    page += "<div ";
    // "0" stands for no id here, as it stands for no background colour below.
    if (id != "0") {
        page += "id=\"";
        page += id;
        page += "\" ";
    }
    // For id "q1", z-index "2", left "10", top "20", width "300", height "40", visibility "hidden"
    // and colour "0", this writes: <div id="q1" style="position: absolute; top: 20px; left: 10px;
    // width: 300px; height: 40px; z-index: 2; visibility: hidden; ">.
    page += "style=\"position: absolute; ";
    page += "top: ";
    page += top;
    page += "px; left: ";
    page += left;
    page += "px; width: ";
    page += width;
    page += "px; height: ";
    page += height;
    page += "px; z-index: ";
    page += zIndex;
    page += "; ";
    if (backgroundColour != "0") {
        page += "background-color: #";
        page += backgroundColour;
        page += "; ";
    }
    page += "visibility: ";
    page += visibility;
    page += "; \">";
    page += lineEnd;
}

// A missing relatedTarget, as when the pointer leaves the window, also hides the layers. With the
// layer "q1div1" the body is: q1div1.style.visibility = 'hidden';
std::string hideOverLayersOnLeaving(std::string_view pictureName, std::initializer_list<std::string> overLayers) {
    std::string statements =
        "if (!event.relatedTarget || event.relatedTarget.name != '" + std::string(pictureName) + "') { ";
    for (const std::string& layer : overLayers) statements += layer + ".style.visibility = 'hidden'; ";
    return statements + "} ";
}

// Trimming comes first and only one comma goes: " a, b, \n" gives "a, b", and "a,, " gives "a,".
std::string trimTrailingComma(std::string_view text) {
    size_t start = 0;
    size_t end = text.size();
    while (start < end && static_cast<unsigned char>(text[start]) <= 32) ++start;
    while (end > start && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
    std::string result(text.substr(start, end - start));
    if (!result.empty() && result.back() == ',') result.pop_back();
    return result;
}

void writeToolbarButton(std::string_view left, std::string& page, std::string_view name, std::string_view width,
                        bool withCover, std::string_view pressAction, std::string_view releaseAction,
                        std::string_view blockIndentation, std::string_view pictureIndentation,
                        std::string_view lineEnd) {
    // Mouse-out returns early when the element entered sits in a block whose id starts with name +
    // "div", which is any layer of this button. A pointer leaving while the pressed layer shows
    // runs the release action before that layer is hidden.
    const std::string n(name);
    // Showing the pointer-over or the pressed layer puts it under a pointer
    // that has not moved, and the browser reports the pointer out of the
    // layer below: only a pointer that goes off the button leaves it, or a
    // held Cheat would end its own view at once.
    const std::string events = " onMouseOver=\"" + n + "div1.style.visibility = 'visible';\" onMouseOut=\"" +
                               "if (String(event.relatedTarget && event.relatedTarget.parentNode && "
                               "event.relatedTarget.parentNode.id).indexOf('" + n + "div') == 0) return; " + n +
                               "div1.style.visibility = 'hidden'; if (" + n + "div2.style.visibility == 'visible') {" +
                               std::string(releaseAction) + n + "div2.style.visibility = 'hidden';  } \" onMouseUp=\"" +
                               std::string(releaseAction) + n + "div2.style.visibility = 'hidden'; \" onMouseDown=\"" +
                               std::string(pressAction) + n + "div2.style.visibility = 'visible'; \" ";
    struct Layer {
        const char* stacking;
        bool withEvents;
    };
    // Layer 0 rests visible, layer 1 shows on pointer-over and layer 2 while pressed. The cover
    // has the same z-index as layer 2, but it comes later in the page, so it draws above it and
    // has no handlers of its own.
    const Layer layers[] = {{"z-index: 1; visibility: visible;", true},
                            {"z-index: 2; visibility: hidden;", true},
                            {"z-index: 3; visibility: hidden;", true},
                            {"z-index: 3; visibility: visible;", false}};
    const int count = withCover ? 4 : 3;
    for (int k = 0; k < count; ++k) {
        const std::string digit = std::to_string(k);
        page += blockIndentation;
        page += "<div id=\"" + n + "div" + digit + "\" style=\"position: absolute; top: 2px; left: " +
                std::string(left) + "px; width: " + std::string(width) + "px; height: 26px; " + layers[k].stacking +
                "\">";
        page += lineEnd;
        page += pictureIndentation;
        // For the name "cheat" and layer 2 the picture is "Buttons/cheat2.gif". Every layer is 26
        // pixels high and set 2 pixels from the top.
        page += "<img src=\"" + std::string(standardFilesFolder) + n + digit + ".gif\" width=\"" + std::string(width) +
                "\" height=\"26\" border=\"0\" cache=\"true\"" + (layers[k].withEvents ? events : std::string()) +
                ">";
        page += lineEnd;
        page += blockIndentation;
        page += "</div>";
        page += lineEnd;
    }
}
