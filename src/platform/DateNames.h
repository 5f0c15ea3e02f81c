// The day and month names that dates shown in a built test are written
// with, taken from the locale the program runs in.
#pragma once

#include "shared/creationDates.h"

namespace platform {

// The full day names from Sunday and month names from January of the
// program's locale (the system's, unless the program was given another), in
// the stored code page.
DateNames localDateNames();

}  // namespace platform
