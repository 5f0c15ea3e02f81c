// The three small writers every page of a web test is built with: the
// opening tag of an absolutely placed block, the closing of a comma list and
// one button of the control bar. They write what they are given, unchanged:
// the callers pass only their own words, numbers, ids and escaped values.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The subfolder of the resource folder that holds the standard button
// pictures and the help page, as the pages link to it. The web folder is
// laid out with this exact case, so the links hold on any file system.
inline constexpr std::string_view standardFilesFolder = "Buttons/";
inline constexpr std::string_view helpPageName = "Help.htm";

// Appends indentation + "<div " + (id="..." unless the id is "0") + the
// style with top, left, width, height, z-index, (background colour unless
// "0") and visibility, then the line end.
void writeDivOpen(std::string_view indentation, std::string& page, std::string_view id, std::string_view zIndex,
                  std::string_view left, std::string_view top, std::string_view width, std::string_view height,
                  std::string_view visibility, std::string_view backgroundColour, std::string_view lineEnd);

// The statements of a mouse-out handler of an object's picture that hide
// the object's pointer-over layers (the blocks with the ids `overLayers`)
// unless the pointer went into another picture of the same object (all of
// them bear the name `pictureName`). A pointer that crosses the object
// within a move or two never enters a pointer-over layer shown under it,
// so that layer's own mouse-out cannot be relied on to hide it.
std::string hideOverLayersOnLeaving(std::string_view pictureName, std::initializer_list<std::string> overLayers);

// The text trimmed of bytes of code 32 or less at both ends, less one
// trailing comma.
std::string trimTrailingComma(std::string_view text);

// One control bar button named `name`: three image layers (rest, pointer
// over, pressed) of the pictures standardFilesFolder + name + layer + ".gif"
// that switch themselves, and a fourth, inert cover layer
// when asked for. The press action runs on mouse down; the release action on
// mouse up and when the pointer leaves the pressed button (a layer of the
// button shown under the pointer is not leaving it).
void writeToolbarButton(std::string_view left, std::string& page, std::string_view name, std::string_view width,
                        bool withCover, std::string_view pressAction, std::string_view releaseAction,
                        std::string_view blockIndentation, std::string_view pictureIndentation,
                        std::string_view lineEnd);
