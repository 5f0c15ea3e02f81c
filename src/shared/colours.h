// Colour text: how object settings store a colour. Shared by the editor,
// which draws with it, and the web writer, which turns it into CSS.
//
// A colour is a 24-bit value in blue-green-red order (0x00BBGGRR), the way
// question files have always stored it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Reads a colour text: a colour constant name such as "clWhite" or
// "clBtnFace" (any letter case), or a number 0x00BBGGRR written with a "0x"
// or "$" prefix or in decimal. False, with bgr untouched, for anything else,
// including numbers beyond 24 bits; the caller decides what a bad colour
// means where it reads one.
bool colourFromText(std::string_view text, std::uint32_t& bgr);

// The text the inspector writes: the constant's name when the value is one of
// the named standard colours, else "$" followed by 8 upper-case hex digits.
std::string colourToText(std::uint32_t bgr);
