// The rules of answer buttons that need no widget: how a press and a release
// change a button's answer and its place in the window's queue of chosen
// buttons, what the mark presets set, how a button is marked and which
// answer it shows when the answers are shown, and how a button style is
// chosen and found in the program's Buttons folder.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Button types (the buttonType tag).
inline constexpr int selectButton = 0;
inline constexpr int trueFalseButton = 1;

// Answer states. A select button is chosen or not; a true/false button has
// its true half chosen, its false half, or neither.
inline constexpr int notChosen = 0;
inline constexpr int chosen = 1;
inline constexpr int trueChosen = 1;
inline constexpr int falseChosen = 2;

// The state image keys of both types, in stacking order (a later key lies
// above an earlier one); each has its relative twin key + "r".
inline constexpr std::array<std::string_view, 10> buttonImageKeys = {"s1",  "s2",  "s3",  "tf1", "tf2",
                                                                      "tf3", "tf4", "tf5", "tf6", "tf7"};
// The keys a button of that type builds images for: none for an unknown type.
std::vector<std::string_view> imageKeysOfType(int type);

// What a release does to the window's queue of chosen buttons.
enum class QueueCall { enter, leave };

struct ButtonTransition {
    int state;
    QueueCall call;
    bool operator==(const ButtonTransition&) const = default;
};

// A select button: a release chooses an unchosen button and clears a chosen one.
ButtonTransition selectRelease(int state);
// The half of a true/false button the pointer is over, x measured from the
// button's left edge: the true half runs up to and including halfWidth.
bool onTrueHalf(int x, int halfWidth);
// A true/false button: a release on the chosen half clears the answer; a
// release on the other half (or on either with nothing chosen) chooses it,
// and the button enters the queue again.
ButtonTransition trueFalseRelease(int state, bool trueHalf);
// The answer a press shows until its release (0 none, 1 true, 2 false): the
// pressed half, unless that half is the one already chosen.
int trueFalsePressTarget(int state, bool trueHalf);
// The half of a true/false button's first picture, once it is wider than 2
// pixels; until then the previous value stays.
int halfWidthFor(int pictureWidth, int previous);

// The marks of a button, in hundredths.
struct ButtonMarks {
    int ifSelected = 0;
    int ifNotSelected = 0;
    int ifTrue = 0;
    int ifFalse = 0;
    int ifNoSelection = 0;
};
ButtonMarks readButtonMarks(std::string_view markup);
// The five mark tags.
inline constexpr std::array<std::string_view, 5> buttonMarkTags = {
    "buttonMarkIfSelected", "buttonMarkIfNotSelected", "buttonMarkIfTrueSelected", "buttonMarkIfFalseSelected",
    "buttonMarkIfNoTFSelection"};
bool isButtonMarkTag(std::string_view tag);
// A typed mark as stored: at most two decimals, trailing zeros and the point
// dropped ("1.50" is stored as 1.5, a text without digits as 0).
std::string normaliseMark(std::string_view typed);

// The marks a preset of the button popup menus sets (tag, value), in the
// order they are set; none for a name that is not a preset.
std::vector<std::pair<std::string_view, std::string_view>> buttonPresetMarks(std::string_view presetName);

// What a button earns for its answer.
struct ButtonOutcome {
    int score = 0;
    int best = 0;   // the highest mark the button can give
    int worst = 0;  // the lowest
    int stateText = 0;  // the interface text that says what was answered
    bool operator==(const ButtonOutcome&) const = default;
};
// None for a type that is neither select nor true/false.
std::optional<ButtonOutcome> buttonOutcome(int type, int state, const ButtonMarks& marks);
// A right answer earns the tick: the best mark, where best and worst differ.
// Anything else (equal marks included) earns the cross.
bool earnsTick(const ButtonOutcome& outcome);
// The button's lines of the marking report. name and resultsText are the
// author's texts as typed (the empty-value placeholder where none was given).
std::string buttonReport(int type, std::string_view name, std::string_view resultsText, const ButtonOutcome& outcome,
                         const std::function<std::string(int)>& text);
// The answer a button shows while the answers are shown: for a select
// button chosen or not; for a true/false button true, false or neither.
int shownAnswer(int type, const ButtonMarks& marks);

// Button styles. The style list reads: text s44 (the author's own images),
// text s45 (the standard images of the Buttons folder itself), then the
// style folders inside the Buttons folder.
//
// The style folders: the sub-folders of buttonsFolder whose names are longer
// than 3 characters, by name, at most 100, hidden ones left out; names as
// stored texts. The style list is made of them, so an index it sends is an
// index into them.
std::vector<std::string> buttonStyleFolders(const std::string& buttonsFolder);
// The index the style list sent, when it names an item of a list of
// itemCount items: a whole number from 0 to itemCount - 1. Anything else
// (not a number, out of range) is no choice at all.
std::optional<int> checkedStyleIndex(std::string_view value, int itemCount);
// What the buttonStyle tag stores for a chosen item: "0" or "1" for the
// first two, the folder's name for a style folder.
std::string styleTagValue(int index, std::string_view itemText);
// The folder below Buttons that a chosen item takes its images from, with
// its final "/"; "" for the Buttons folder itself.
std::string styleFolderOfItem(int index, std::string_view itemText);
// The folder a stored style names when a question is read: the style when
// it is one of the items after the first, else "" (the Buttons folder).
std::string styleFolderOfStored(std::string_view style, const std::vector<std::string>& items);
// Where a style keeps a key's image: the ".gif", then the ".jpg".
std::array<std::string, 2> styleImageFiles(std::string_view programFolder, std::string_view styleFolder,
                                           std::string_view key);
// The standard image of a key, straight in the Buttons folder.
std::string standardImageFile(std::string_view programFolder, std::string_view key);
