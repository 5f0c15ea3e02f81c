// The set file's round trip in the builder: a set document is written as a
// set file, opened, saved by the builder's own Save, opened again from what
// was saved and saved again, on a fixed clock. The two saves must be the
// same bytes; the first save must keep every question the first opening
// read and every element of the set as it was (only the dates, and the
// name of a set without one, are the save's own); and the second opening
// must hold exactly what the first save kept. A set that opens can always
// be saved: one whose save would write a file the builder turns away is
// refused when it is opened. Needs no toolkit.
#pragma once

#include <string>

#include "RoundTrip.h"

using SetRoundTrip = RoundTrip;

// Runs the trip in `folder` (which must exist and be writable), from the
// plain set document `document` (the whole file text, "<mvTessel>" and all).
SetRoundTrip runSetRoundTrip(const std::string& document, const std::string& folder);
