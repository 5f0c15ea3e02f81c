// The numbers of the builder's texts (its language file's "NNNN text"
// lines) that the set rules and the builds show or build captions from;
// "s" + the number is each message's audio key.
#pragma once

namespace setTexts {
inline constexpr int saveNewSet = 17;          // save the changes of a set never saved?
inline constexpr int saveChangesTo = 18;       // ... + " " + name + "?"
inline constexpr int tooManySets = 19;         // all 20 slots in use
inline constexpr int tooManyQuestions = 20;    // a set holds 100 questions
inline constexpr int newerVersion = 21;        // ... + the set of a later version
inline constexpr int recentSetMissing = 22;    // a Reopen item's file is gone
inline constexpr int copyQuestion = 25;        // copy into the other set?
inline constexpr int deleteQuestion = 26;      // delete this question?
inline constexpr int replaceFile = 29;         // the file chosen to save into exists: replace it?
inline constexpr int nameNotStorable = 32;     // a chosen name the stored texts cannot spell
inline constexpr int setCaption = 55;          // the word of a set's tree node
inline constexpr int question = 86;            // title label of a choice question; field labels
inline constexpr int statement = 112;          // true/false row labels
inline constexpr int choice = 113;             // choice row labels
inline constexpr int instructions = 114;       // title label of true/false and text questions
inline constexpr int saveFailed = 115;         // ... + the set file that could not be written
inline constexpr int saveNotReadable = 98;     // ... + the set file: what a save would write could not be opened
inline constexpr int openInAnotherSlot = 116;  // Save As onto a set open as another set
inline constexpr int notASet = 117;            // damaged, or no set of the builder
inline constexpr int setUnreadable = 118;      // a folder, or not readable by the user
inline constexpr int entriesLeftOut = 119;     // ... + the set file: questions it cannot show, which a save leaves out
inline constexpr int furtherQuestionBlocks = 88; // ... + the set file: questions of a second question block, which a save keeps


// The builds: Preview, Build and Create Web Pages.
inline constexpr int noPlayerForPreview = 27;   // Preview: no player found
inline constexpr int fillingBank = 28;          // Build: label while the templates are filled
inline constexpr int bankCaption = 30;          // Build: progress caption
inline constexpr int bankFilesMissing = 31;     // Build: first line of the missing files (Yes, Cancel)
inline constexpr int creatingBank = 33;         // Build: label once the templates are filled
inline constexpr int bankNotWritten = 34;       // the bank was not written
inline constexpr int bankWithoutPlayer = 35;    // Build: bank written, no player
inline constexpr int openBankInPlayer = 36;     // Build: open the bank in the player? (Yes, No)
inline constexpr int templateMissing = 37;      // ... + " " + the template's path
inline constexpr int templateTooNew = 38;       // ... + " " + the pre-test template's path
inline constexpr int webCaption = 39;           // Web: progress caption
inline constexpr int fillingWeb = 40;           // Web: label while the templates are filled
inline constexpr int preparingWebFolder = 41;   // Web: label while its folder is prepared
inline constexpr int writingStartPages = 42;    // Web: label while the start pages are written
inline constexpr int writingTestPages = 43;     // Web: label while the test pages are written
inline constexpr int setWithoutQuestions = 44;  // Build, Web: the set holds no question at all
inline constexpr int openWebTest = 45;          // Web: open the built test? (Yes, No)
inline constexpr int packingMedia = 46;         // label while the media files are packed
inline constexpr int writingBank = 47;          // label while the bank is written
inline constexpr int copyingMedia = 48;         // Web: label while the media files are copied
inline constexpr int fileNotWritten = 49;       // ... + the file that could not be written
inline constexpr int foreignWebFolder = 50;     // ... + the web test's folder, not made by a build
inline constexpr int fileNotRead = 51;          // ... + the file that could not be read
inline constexpr int openedFromDisk = 52;       // the start page opened from the disk
inline constexpr int noTestQuestion = 53;       // Web: every question it would build is left out
inline constexpr int webNotBuilt = 54;          // Web: the test was not built
inline constexpr int fillingFailed = 56;        // Preview, Build: the templates could not be filled
inline constexpr int webQuestionLimit = 57;     // Web: questions past the 29th are left out
inline constexpr int previewFolderMissing = 58; // Preview: no folder of the user's own for it
inline constexpr int webTestAddress = 59;       // Web: the address the test opens at
inline constexpr int noBrowser = 60;            // Web: no browser started; its address
inline constexpr int noPreviewServer = 61;      // Web: the builder's server did not start
inline constexpr int noGraphicStyle = 62;       // ... + the folder where the styles are looked for
inline constexpr int unknownQuestionType = 65;  // ... + the question (as its tree node names it)
inline constexpr int startPageFirst = 66;       // 66 to 69: title word, button, two browser lines
inline constexpr int screenTooSmall = 87;       // start page: the screen is too small
inline constexpr int pageTextFirst = 70;        // 70 to 86: the 17 texts of the test pages
inline constexpr int dayNameFirst = 90;         // 90 to 96: Sunday to Saturday
inline constexpr int monthNameFirst = 100;      // 100 to 111: January to December

inline constexpr int all[] = {saveNewSet,     saveChangesTo,   tooManySets,       tooManyQuestions, newerVersion,
                              recentSetMissing, copyQuestion,  deleteQuestion,  replaceFile,       nameNotStorable,
                              setCaption,     question,        statement,       choice,            instructions,
                              saveFailed,     openInAnotherSlot, notASet,       setUnreadable,
                              saveNotReadable, entriesLeftOut, furtherQuestionBlocks,
                              noPlayerForPreview, fillingBank, bankCaption, bankFilesMissing, creatingBank,
                              bankNotWritten, bankWithoutPlayer, openBankInPlayer, templateMissing, templateTooNew,
                              webCaption, fillingWeb, preparingWebFolder, writingStartPages, writingTestPages,
                              setWithoutQuestions, noGraphicStyle, unknownQuestionType,
                              openWebTest, packingMedia, writingBank, copyingMedia, fileNotWritten,
                              foreignWebFolder, fileNotRead, openedFromDisk, noTestQuestion, webNotBuilt,
                              fillingFailed, webQuestionLimit, previewFolderMissing, webTestAddress, noBrowser,
                              noPreviewServer, 66, 67, 68, 69, screenTooSmall,
                              70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86,
                              90, 91, 92, 93, 94, 95, 96,
                              100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111};
}  // namespace setTexts
