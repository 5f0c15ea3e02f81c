// Rules of the main window's file commands that need no window.
#pragma once

#include <string>

// The file of the template named `name` (as the template chooser lists it) in
// the program's Templates folder; "" for a name that is not a plain file name.
std::string templateFilePath(const std::string& name);

// What Open does with a chosen file, by its extension in any case.
enum class OpenedFileKind { question, list, set, other };
OpenedFileKind openedFileKind(const std::string& path);
