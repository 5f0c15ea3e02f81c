// The question loader's round trip: a question document is written as a
// question file, opened, saved, opened again from what was saved and saved
// again. The two saves must be the same bytes, and what the editor saved it
// must open again. Needs the editor's main window (MainForm) to be running.
#pragma once

#include <string>

#include "RoundTrip.h"

using QuestionRoundTrip = RoundTrip;

// Runs the trip in `folder` (which must exist and be writable), from the
// plain question document `markup`.
QuestionRoundTrip runQuestionRoundTrip(const std::string& markup, const std::string& folder);
