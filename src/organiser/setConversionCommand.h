// The set conversion as the list inspector starts it: from its menu command
// (the open dialog OpenTesselDialog) or for a set file opened elsewhere. It
// speaks through the editor's texts, audio messages, message boxes and
// progress window.
#pragma once

#include <functional>
#include <string>

#include "organiser/setConversion.h"

class FileDialogTexts;
class OrganiserHost;
class QObject;
class QWidget;

// What the list inspector gives the conversion: the editor it speaks
// through, the markup of a new list and the way to open the written list.
struct SetConversionTarget {
    OrganiserHost& editor;
    std::string defaultListMarkup;
    std::function<void(const std::string& listPath)> loadList;
};

// The open dialog's texts (title and filter), a component of the inspector
// so that the language file reaches them.
FileDialogTexts* makeOpenTesselDialog(QObject* inspector);

// Converts the set at a stored path; messages stand over `parent`.
SetConversionOutcome convertSetInEditor(QWidget* parent, const std::string& setPath, const SetConversionTarget& target);

// The menu command: the author picks one set, starting in the last question
// folder, which then becomes the set's folder; the set is converted. False
// when no set was chosen.
bool convertChosenSet(QWidget* parent, const FileDialogTexts& dialog, const SetConversionTarget& target);
