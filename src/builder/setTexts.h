// The numbers of the builder's texts (its language file's "NNNN text"
// lines) that the set rules show or build captions from; "s" + the number
// is each message's audio key.
#pragma once

namespace setTexts {
inline constexpr int saveNewSet = 17;          // save the changes of a set never saved?
inline constexpr int saveChangesTo = 18;       // ... + " " + name + "?"
inline constexpr int tooManySets = 19;         // all 20 slots in use
inline constexpr int tooManyQuestions = 20;    // a set holds 100 questions
inline constexpr int newerVersion = 21;        // a set of a later version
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
inline constexpr int saveFailed = 115;         // the set file could not be written
inline constexpr int openInAnotherSlot = 116;  // Save As onto a set open as another set
inline constexpr int notASet = 117;            // damaged, or no set of the builder
inline constexpr int setUnreadable = 118;      // a folder, or not readable by the user

inline constexpr int all[] = {saveNewSet,     saveChangesTo,   tooManySets,       tooManyQuestions, newerVersion,
                              recentSetMissing, copyQuestion,  deleteQuestion,  replaceFile,       nameNotStorable,
                              setCaption,     question,        statement,       choice,            instructions,
                              saveFailed,     openInAnotherSlot, notASet,       setUnreadable};
}  // namespace setTexts
