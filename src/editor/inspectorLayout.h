// Where each control of the property window stands. The window is narrow
// (196 pixels with its tabs), so every page is laid out in rows that fit it:
// a caption beside a small box, a caption above a wide one, the four
// position boxes in two rows. The rows are data, read by one arranger.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace inspector {

enum class Row {
    field,     // caption on the left, a narrow box on the right
    choice,    // a check or radio on the left, the narrow box it needs on the right
    wide,      // caption on the left, the control takes the rest of the row
    above,     // caption on a line of its own, the control across the page below
    pairs,     // caption and box, two pairs to a line (left and top, width and height)
    whole,     // the control across the page, no caption
    buttons,   // several controls sharing one line
    fill,      // across the page, taking the height the other rows leave;
               // captioned above when the row names its caption
};

struct LayoutRow {
    Row row;
    std::vector<std::string> names;  // the controls, in the row's order
    std::string caption = {};        // the caption label's name, when it is not the rule's
};

// The rows of a page ("QuestionTab"), of a part of one ("Select") or of
// the contents of a scroll box; empty for anything else.
const std::vector<LayoutRow>& layoutOf(const std::string& container);

// The name of the label that captions a control: the row's own name for
// it, else the control's name (less "Panel" for a file's panel) + "Label".
std::string captionName(const LayoutRow& row, size_t index);

// Narrow boxes (numbers, marks, colours, short number lists) are this wide.
inline constexpr int narrowWidth = 52;

}  // namespace inspector

// Lays out `container` and the containers within it by their rows: the
// controls are found by name below `root`, the caption labels are made
// (without text: the language file gives it), and the tab order follows
// the rows.
void arrangeInspectorPage(QWidget* root, QWidget* container);
