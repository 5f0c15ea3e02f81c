// A file-size limit on this process, as `ulimit -f` sets it on a program,
// lifted again when it goes. The process takes the limit as both programs
// do from their start: a write past it fails as on a full disk.
#pragma once

#include <sys/resource.h>

#include "shared/replacingFile.h"

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        takeFileSizeLimitAsFailedWrite();
        ::getrlimit(RLIMIT_FSIZE, &before);
        const rlimit limit{bytes, before.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &before); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before{};
};
