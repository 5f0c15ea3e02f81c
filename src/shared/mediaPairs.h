// Which media pairs (absolute path tag, relative twin) each kind of block
// holds. The objects refresh them on save and the test builds resolve and
// collect them, from this one table.
#pragma once

#include "Mvutils.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class MediaBlockKind { questionSettings, background, picture, button, drag, feedback, video };

// Every pair a block of the kind may hold, in the order a save refreshes them.
std::span<const MediaPair> mediaPairsOfKind(MediaBlockKind kind);
// The pairs a block really uses, in the order a build records its files: a
// select button (buttonType 0) has its three images and the select sound, a
// true/false button its seven images and its two sounds.
std::vector<MediaPair> mediaPairsInUse(MediaBlockKind kind, std::string_view block);
// A question document with every media pair as the editor leaves it after
// opening the document at documentPath and saving it there: a file found
// through its relative path is stored under its absolute path, and every
// relative path is taken from its absolute one. A pair whose file is found
// nowhere stays as it was. The program's own questions are packed this way,
// so that a copy saved elsewhere still finds their files.
std::string withSettledMediaPairs(std::string_view document, std::string_view documentPath);
