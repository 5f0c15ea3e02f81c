// What the builder's three builds need without a widget: filling the
// style's templates with the current set (buildQuestions), the markup of a
// one-question preview, the web test's name, and the builder's texts for
// the export core's failures. The window runs the commands' dialogs and
// hands on the results. Nothing here uses Qt.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "builder/setSlots.h"
#include "export/buildMessages.h"
#include "export/exportState.h"
#include "shared/templateFilling.h"

class ProgressReport;

// Where the builds find what the program holds.
struct SetBuildSetup {
    // The program folder, with its final "/": its TesselTemplates folder
    // holds the styles, its Buttons folder the standard pictures.
    std::string programFolder;
    // The styles found at start-up; the first stands in for a style that
    // is not there.
    std::span<const std::string> styleNames;
};

// A web test built by the builder holds the enabled questions among the
// first this many.
inline constexpr int webQuestionLimit = 29;
// The word of the templates' field names ("Field 1") and the pre-test
// page's name of a test without one.
inline constexpr const char* templateFieldName = "Field";
inline constexpr const char* unnamedTestName = "Test";

// What buildQuestions gives when its templates failed; it has then said so.
inline constexpr const char* templateFileProblem = "templateFileProblem";

// The folder the styles are looked for in, with its final "/".
std::string stylesFolder(const SetBuildSetup& setup);
// The folder of the set's style, with its final "/": the style the set
// names when it is a single folder name that is there, else the first
// style found at start-up; nothing when no style was found at all.
std::optional<std::string> setTemplatesFolder(const SetBuildSetup& setup, std::string_view setMarkup);

// Says why no build can be made of the current set, before anything is
// asked or written: it holds no question (s44), or no graphic style is
// installed (s62, with the folder looked in). True when refused, or when
// no set is current.
bool refuseUnbuildableSet(const OpenSets& sets, const SetBuildSetup& setup, SetUser& user);

// How the builder fills templates: its fields are named "Field 1" to
// "Field 4", an unnamed test is "Test", its messages are texts 37, 38 and
// (web builds, past question 29) 57, a question of a type that is not
// known is named by its tree caption with text 65, and the templates' media
// stay as they are, for the gathering finds them from the style's folder.
FillingRules builderFillingRules(const SetUser& user, bool web);

// Fills the current set's templates and gathers them into `state`:
// question 0 is the whole set with its pre-test page, 1 to 100 that question
// alone; a web build stops at the first enabled question past the 29th.
// Gives "" when no set is current, templateFileProblem when no style is
// installed, a question's type is unknown or a template was missing,
// unusable or too new (each said), else what gathering gives ("0", or "mf"
// and the missing files). Nothing of the set changes.
std::string buildQuestions(const OpenSets& sets, int question, bool web, const SetBuildSetup& setup, SetUser& user,
                           ExportState& state, ProgressReport* progress);

// A copy of the set's markup for a one-question preview: marking and the
// right answers allowed, and marked as a preview (that element first).
std::string previewMarkup(std::string_view setMarkup);

// The texts the builder shows for the export core's failures.
extern const std::array<std::pair<int, int>, 4> builderExportTexts;
