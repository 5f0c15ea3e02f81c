// The scrambler's stored tables, as the program ships them.
#pragma once

namespace scrambler_store {
extern const char* const baseAlphabet;               // 94 characters
extern const char* const keyTableKey;                // 114 characters
extern const char* const checkMarker;                // 17 characters
extern const char* const substitutionAlphabets[95];  // each a rearrangement of baseAlphabet
extern const char* const keyTable[5][7];             // 92 to 224 characters each
}  // namespace scrambler_store
