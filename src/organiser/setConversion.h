// Converting a set of the template test builder (".mvs") into editor
// material: a folder beside the set with a pre-test page and one question
// file per enabled question, filled from the set's graphic style, and a
// question list of them, which is then opened. The conversion talks to the
// author only through SetConversionUser, so it runs the same under a test
// as in the editor. Nothing here uses Qt.
#pragma once

#include <string>

#include "shared/progress.h"

// What the conversion needs of the program around it.
class SetConversionUser {
public:
    virtual ~SetConversionUser() = default;
    // Interface text n of the language file.
    virtual std::string text(int number) const = 0;
    // A plain message box, after the audio message of that key.
    virtual void tell(const std::string& audioKey, const std::string& message) = 0;
    // A warning box with Yes and No, after the audio message; true for Yes.
    virtual bool askYesNo(const std::string& audioKey, const std::string& question) = 0;
    virtual ProgressReport& progress() = 0;
    // Opens the written list file in the list inspector.
    virtual void loadList(const std::string& listPath) = 0;
};

struct SetConversionSetup {
    // The folder of the graphic styles (program folder + "TesselTemplates/"),
    // with its final "/".
    std::string stylesFolder;
    // The markup of a new question list: the start of the converted list.
    std::string defaultListMarkup;
};

enum class SetConversionOutcome {
    converted,        // list written and opened
    setRefused,       // the set file cannot be read or is no set
    noFolderName,     // the set's name gives no name for a folder of its own
    styleMissing,     // no such graphic style
    templateProblem,  // a template is missing, unreadable or too new
    declined,         // the author kept the existing folder as it is
    writeFailed,      // a question or list file could not be written
    cancelled,        // the author stopped it in the progress window
};

// Texts of the conversion.
inline constexpr int textOutputFolderExists = 374;  // ... folder ...
inline constexpr int textReplaceOutputs = 375;
inline constexpr int textStyleMissing = 376;
inline constexpr int textConvertingPreTest = 377;
inline constexpr int textConversionCaption = 378;
inline constexpr int textTemplateProblem = 379;
inline constexpr int textTemplateTooNew = 380;
inline constexpr int textUnnamedTest = 381;
inline constexpr int textConvertingQuestions = 382;
inline constexpr int textFieldName = 383;
inline constexpr int textWritingList = 384;
inline constexpr int textConverted = 385;
inline constexpr int textNotASet = 285;
inline constexpr int textEntriesLeftOut = 286;  // ... + the set: questions past the hundredth or never closed
inline constexpr int textSetUnreadable = 407;
inline constexpr int textNoFolderName = 270;

// At most this many questions of a set are converted.
inline constexpr int convertedQuestionLimit = 100;

// The folder a set converts into: the set's path without its extension,
// with a final "/".
std::string conversionFolderOf(const std::string& setPath);
// False when that folder would be no folder of the set's own: a set named
// only by its extension (".mvs") would convert into the folder it stands
// in, and "..mvs" or "...mvs" into that folder or the one above it.
bool givesConversionFolder(const std::string& setPath);

// Converts the set file at setPath. Every template the set needs is checked
// before anything is written or deleted; an existing output folder is kept
// unless the author agrees, and then only the files an earlier conversion
// of the set wrote there are replaced.
SetConversionOutcome convertSetFile(const std::string& setPath, const SetConversionSetup& setup,
                                    SetConversionUser& user);
