// The numbers of the builder's texts that its shell shows: start-up's
// warnings, help, the tutorial, printing, the About window and the web
// pages; "s" + the number is each message's audio key.
#pragma once

namespace shellTexts {
inline constexpr int version = 9;             // the About window's version words, set at start-up
inline constexpr int credits = 10;            // the About window's second page, set at start-up
inline constexpr int webSite = 11;            // the maker's web site, without "http://"
inline constexpr int printFailed = 12;        // the printer could not be started
inline constexpr int tutorialTitle = 13;      // the tutorial's window title
inline constexpr int noButtonsFolder = 15;    // start-up ends
inline constexpr int noStylesFolder = 16;     // no TesselTemplates folder: start-up ends
inline constexpr int noHelp = 23;             // the help folder is missing
inline constexpr int noTutorial = 24;         // the tutorial program is missing
inline constexpr int screenTooSmall = 63;     // Yes: help, No: go on, Cancel: end
inline constexpr int fileTypeMissing = 64;    // set files do not open in the builder yet
inline constexpr int handOffRefusals = 99;    // heads what sets handed over at once had to say

inline constexpr int all[] = {version,         credits,        webSite, printFailed, tutorialTitle,  noButtonsFolder,
                              noStylesFolder,  noHelp,         noTutorial, screenTooSmall, fileTypeMissing, handOffRefusals};
}  // namespace shellTexts
