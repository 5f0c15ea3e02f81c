// Answer fields and drag items of a question page: their blocks, their
// ticks and crosses, and their entries in the script's arrays.
#include "export/escaping.h"
#include "export/htmlWriters.h"
#include "export/pageWriterState.h"
#include "objects/dragRules.h"
#include "objects/editing.h"
#include "shared/Mvutils.h"

namespace {

// A std::string, so "literal" + lineEnd concatenates.
const std::string lineEnd(pageLineEnd);

// Script text hiding the element's tick and cross. Each key press in a field, or press on a drag
// item, clears a mark already shown.
std::string hideMarks(const std::string& id) {
    return id + "tick.style.visibility = 'hidden'; " + id + "cross.style.visibility = 'hidden';";
}

// The empty placeholder becomes "" in the script. Each answer keeps a trailing comma, which
// trimTrailingComma removes from the last one.
std::string quotedAnswer(std::string_view stored) {
    return "\"" + jsString(stored == emptyPlaceholder ? std::string_view() : stored) + "\",";
}

// A field's script type: 3 text, 4 decimal, 6 whole number; a number field
// with a range is one more. Only the two number modes have ranges, as the
// editor marks them.
int fieldType(int restriction, bool useRange) {
    // With restriction 2 and a range the type is 7. With restriction 0 the range is ignored and
    // the type is 3.
    if (restriction == 1) return useRange ? 5 : 4;
    if (restriction == 2) return useRange ? 7 : 6;
    return 3;
}

// Answers 1 and 2 are always written, empty ones as "". A field without a range then adds answers
// 3 to 20, skipping empty ones. With "a", empty, "c" as the first three the list is ["a","","c"].
void writeField(PageBuild& page, std::string_view block) {
    const std::string id = blockId(block);
    const int restriction = getTagInt(block, "editRestriction", 0);
    const int type = fieldType(restriction, getTagInt(block, "useRange", 0) == 1);
    // Only types 5 and 7 have ranges; a ranged field keeps just its first two answers.
    const bool range = type == 5 || type == 7;

    page.arrays.elements += "'" + id + "', ";
    page.arrays.userAnswers += "'',";
    std::string answers = quotedAnswer(getTagText(block, "FieldAnswer1")) + quotedAnswer(getTagText(block, "FieldAnswer2"));
    if (!range)
        for (int k = 3; k <= 20; ++k) {
            const std::string answer = getTagText(block, "FieldAnswer" + std::to_string(k));
            if (answer != emptyPlaceholder) answers += quotedAnswer(answer);
        }
    page.arrays.correctAnswers += "[" + trimTrailingComma(answers) + "],";
    page.arrays.marks += "[" + scriptMark(getTag(block, "FieldMarkIfCorrect")) + "," +
                         scriptMark(getTag(block, "FieldMarkIfIncorrect")) + "," +
                         scriptMark(getTag(block, "FieldMarkIfNotSelected")) + "], ";

    writeDivOpen("", page.body, id + "0div", "20", attributeValue(block, "FieldLeft"), attributeValue(block, "FieldTop"),
                 attributeValue(block, "FieldWidth"), attributeValue(block, "FieldHeight"), "visible", "0", lineEnd);
    // The id as well as the name: the key filter and the script find the
    // input by its id.
    std::string input = "<input name=\"" + id + "\" id=\"" + id + "\" size=\"" +
                        std::to_string(getTagCoordinate(block, "FieldWidth", 60) * 5 / 36) + "\" ";
    // On each key release the pattern, which has no g flag, removes the first character outside
    // the allowed set. Decimal fields also allow ".", while whole-number fields allow only digits
    // and "-".
    if (restriction == 1)
        input += "onkeyup=\"" + id + ".value = " + id + ".value.replace(/[^.1234567890-]/, '');\" ";
    else if (restriction == 2)
        input += "onkeyup=\"" + id + ".value = " + id + ".value.replace(/[^1234567890-]/, '');\" ";
    input += "onkeydown=\"" + hideMarks(id) + "\" type=\"text\" value=\"\">";
    page.body += input + lineEnd + "</div>" + lineEnd;

    page.arrays.types += std::to_string(type) + ", ";
    // The mark lies 20 above the bottom and 10 left of the right edge.
    writeTickAndCross(page.body, id,
                      getTagCoordinate(block, "FieldTop", 0) + getTagCoordinate(block, "FieldHeight", 0) - 20,
                      getTagCoordinate(block, "FieldLeft", 0) + getTagCoordinate(block, "FieldWidth", 0) - 10);
}

// A drag item without a picture is a button showing its caption. Its block is always 20 high. Its
// table is 68% of the width and 6 less than the height: the defaults 100 and 20 give 68 and 14.
void writeDragButton(PageBuild& page, std::string_view block, const std::string& id) {
    writeDivOpen("", page.body, id + "0div", "30", attributeValue(block, "DragLeft"), attributeValue(block, "DragTop"),
                 attributeValue(block, "DragWidth"), "20", "visible", "0", lineEnd);
    std::string caption = getTagText(block, "DragName");
    // htmlText is applied below, so a caption shows as typed.
    if (caption == emptyPlaceholder) caption.clear();
    page.body += "<button type=\"button\" name=\"" + id + "\" class=\"drag1\" style=\"cursor:hand\"><table width=\"" +
                 std::to_string(getTagCoordinate(block, "DragWidth", 100) * 68 / 100) + "\" height=\"" +
                 std::to_string(getTagCoordinate(block, "DragHeight", 20) - 6) +
                 "\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr><td><div align=\"center\"><font "
                 "face=\"Arial,Helvetica,sans-serif\" size=\"-1\">" +
                 htmlText(caption) + "</font></div></td></tr></table></button>" + lineEnd + "</div>" + lineEnd;
}

// The over and down pictures are written only when both are named. Then three layers at z 20, 21
// and 22 share one image name and class drag2, and every one carries the same handlers.
// Pointer-over shows layer 1, leaving hides layers 1 and 2, and pressing shows both and hides the
// marks. A single picture gets class drag1 and only the mark-hiding press.
void writeDragPictures(PageBuild& page, std::string_view block, const std::string& id) {
    const std::string over = getTagText(block, "dragOverFilePathAbs"), down = getTagText(block, "dragDownFilePathAbs");
    const bool layered = namesFile(over) && namesFile(down);
    const std::string handlers =
        layered ? "onMouseOver=\"" + id + "1div.style.visibility = 'visible'; \" onMouseOut=\"" + id +
                      "1div.style.visibility = 'hidden'; " + id + "2div.style.visibility = 'hidden'; \" onMouseDown=\"" +
                      id + "1div.style.visibility = 'visible'; " + id + "2div.style.visibility = 'visible'; " +
                      hideMarks(id) + "\" "
                : "onMouseOver=\"\" onMouseOut=\"\" onMouseDown=\"" + hideMarks(id) + "\" ";
    const std::string kind = layered ? "drag2" : "drag1";
    const std::string left = attributeValue(block, "DragLeft"), top = attributeValue(block, "DragTop"),
                      width = attributeValue(block, "DragWidth"), height = attributeValue(block, "DragHeight");
    auto layer = [&](int k, const char* z, const char* visibility, std::string_view picture) {
        writeDivOpen("", page.body, id + std::to_string(k) + "div", z, left, top, width, height, visibility, "0",
                     lineEnd);
        page.body += "<img src=\"" + page.mediaSource(picture) + "\" class=\"" + kind +
                     "\" style=\"cursor:hand\" name=\"" + id + "\" width=\"" + width + "\" height=\"" + height + "\" " +
                     handlers + "border=\"0\" cache=\"true\">" + lineEnd + "</div>" + lineEnd;
    };
    layer(0, "20", "visible", getTagText(block, "dragFilePathAbs"));
    if (layered) {
        layer(1, "21", "hidden", over);
        layer(2, "22", "hidden", down);
    }
}

// The user's answer starts at -1. Marks hold only the not-placed mark, since each target's mark
// travels in its record. A home of 10,20 and one target at 100,50 of size 80 by 30 give
// [10,20,"m,100,50,80,30"], where m is the target's mark after parseHundredths and
// formatHundredths.
void writeDrag(PageBuild& page, std::string_view block) {
    const std::string id = blockId(block);
    page.arrays.elements += "'" + id + "', ";
    page.arrays.userAnswers += "-1,";
    page.arrays.marks += "[" + scriptMark(getTag(block, "DragMarkIfNotSelected")) + "], ";

    // The home position, then one record per target: mark, left, top,
    // width, height, as the shared targets reader reads the stored text.
    std::string answers = std::to_string(getTagCoordinate(block, "DragLeft", 0)) + "," +
                          std::to_string(getTagCoordinate(block, "DragTop", 0)) + ",";
    DragTargets targets;
    readTargets(getTagText(block, "targets"), targets);
    for (const DragTarget& target : targets)
        if (target.inUse())
            answers += "\"" + formatHundredths(parseHundredths(target.mark)) + "," + std::to_string(target.left) +
                       "," + std::to_string(target.top) + "," + std::to_string(target.width) + "," +
                       std::to_string(target.height) + "\",";
    page.arrays.correctAnswers += "[" + trimTrailingComma(answers) + "],";

    // Type 10 is a picture item and 8 a button item. An item that may overlap others is one more,
    // 11 or 9.
    int type = 10;
    // The raw tag is compared with noFile, not its text.
    if (getTag(block, "dragFilePathAbs") == noFile) {
        type = 8;
        writeDragButton(page, block, id);
    } else {
        writeDragPictures(page, block, id);
    }
    writeTickAndCross(page.body, id,
                      getTagCoordinate(block, "DragTop", 0) + getTagCoordinate(block, "DragHeight", 0) - 20,
                      getTagCoordinate(block, "DragLeft", 0) + getTagCoordinate(block, "DragWidth", 0) - 10);
    if (getTagInt(block, "dragCanIntersect", 0) == 1) ++type;
    page.arrays.types += std::to_string(type) + ",";
}

}  // namespace

// Writes each mvField block in turn.
void writeAnswerFields(PageBuild& page) {
    forEachBlock(page, "mvField", [&](const std::string& block) { writeField(page, block); });
}

// Writes each mvDrag block in turn.
void writeDragItems(PageBuild& page) {
    forEachBlock(page, "mvDrag", [&](const std::string& block) { writeDrag(page, block); });
}
