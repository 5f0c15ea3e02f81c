// Which media pairs (absolute path tag, relative twin) each kind of block
// holds. The objects refresh them on save and the test builds resolve and
// collect them, from this one table.
#pragma once

#include "Mvutils.h"

#include <span>
#include <string_view>
#include <vector>

enum class MediaBlockKind { questionSettings, background, picture, button, drag, feedback, video };

// Every pair a block of the kind may hold, in the order a save refreshes them.
std::span<const MediaPair> mediaPairsOfKind(MediaBlockKind kind);
// The pairs a block really uses, in the order a build records its files: a
// select button (buttonType 0) has its three images and the select sound, a
// true/false button its seven images and its two sounds.
std::vector<MediaPair> mediaPairsInUse(MediaBlockKind kind, std::string_view block);
