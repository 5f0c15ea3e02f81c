// The list file's round trip in the list inspector: a list document is
// written as a list file, opened, saved, opened again from what was saved
// and saved again. The two saves must be the same bytes, and the second
// opening must show all that the first save kept: the references, the
// categories, the details, the options and the results rules.
// Needs the list inspector installed (the global Test).
#pragma once

#include <string>

#include "RoundTrip.h"

using ListRoundTrip = RoundTrip;

// Runs the trip in `folder` (which must exist and be writable), from the
// plain list document `document` (the whole file text, "<mvTestList>" and all).
ListRoundTrip runListRoundTrip(const std::string& document, const std::string& folder);
