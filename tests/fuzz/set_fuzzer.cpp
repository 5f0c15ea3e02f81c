// libFuzzer target for the set file. Each input is a set document in plain
// markup; it is written as a set file and taken on the round trip through
// the builder's own Open and Save (open, save, open again, save again). A
// fault in the trip, or any sanitizer report, stops the run with the input
// saved.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../unit/testdir.h"
#include "SetRoundTrip.h"

namespace {

TestDir* files = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every save is flushed to the disk before it replaces the file; in a
    // memory folder that costs nothing, and the run tries many more inputs.
    if (std::filesystem::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 0);
    files = new TestDir;  // lives for the whole run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const std::string document(reinterpret_cast<const char*>(data), size);
    const SetRoundTrip trip = runSetRoundTrip(document, files->folder());
    if (!trip.fault.empty()) {
        std::fprintf(stderr, "set round trip: %s\n", trip.fault.c_str());
        std::abort();
    }
    return 0;
}
