// The editor's windows and the language file: the component lines go on
// them by the rules both programs share; which of the editor's windows a
// line reaches first is the editor's own.
#pragma once

#include <QString>

#include "sharedui/languageApply.h"

// The place of a fixed window in the order its components are searched
// (after the main window's own); -1 for a name that is not one of them.
int languageWindowRank(const QString& windowName);
