// The filling rules the set conversion shares with the template builder
// live with the set file, below both programs.
#pragma once

#include "shared/templateFilling.h"
