// The folder the screenshot programs write their pictures into: the one
// MV_SHOTS_DIR names, made by the programs' main() before any picture.
#pragma once

#include <QString>
#include <QtGlobal>

inline QString shotsFolder() { return qEnvironmentVariable("MV_SHOTS_DIR"); }
