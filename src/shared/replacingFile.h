// Writing a file in place of another without ever losing the old one: the
// bytes go to a temporary file beside the target, every write is checked,
// and only commit() puts the new file in the target's place. A file that is
// never committed leaves no trace.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class ReplacingFile {
public:
    // fileName is a stored path. With followLinks a link is written through
    // to the file it names (the link stays a link); without, a link in the
    // target's place is itself replaced, so nothing outside the folder is
    // touched. An existing target the user may not write, or anything but a
    // regular file, is refused (ok() is then false).
    explicit ReplacingFile(const std::string& fileName, bool followLinks = true);
    // The same, with the temporary file under a name of the caller's own
    // beside the target, so that one left by a run stopped half-way (a crash,
    // a power cut) is known for what it is: the next run takes its place.
    ReplacingFile(const std::string& fileName, bool followLinks, std::string_view ownTempName);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool ok() const { return fd >= 0 && good; }
    bool write(std::string_view bytes);
    // Appends exactly `size` bytes of the source file; false when the source
    // cannot be read or holds fewer bytes.
    bool appendFile(const std::string& source, std::int64_t size);
    // Puts the new file in the target's place with the old file's mode (a new
    // file gets the usual permissions). syncFirst flushes it to disk first.
    bool commit(bool syncFirst);
    // True when the last failure was reading a source rather than writing.
    bool readFailed() const { return sourceFailed; }

private:
    bool prepare(const std::string& fileName, bool followLinks);
    std::string target;
    std::string temp;
    int fd = -1;
    bool good = false;
    bool replacing = false;
    bool sourceFailed = false;
    unsigned oldMode = 0;
    unsigned oldUid = 0;
    unsigned oldGid = 0;
};

// The whole file written through a ReplacingFile: true when written.
bool writeWholeFile(const std::string& fileName, std::string_view bytes, bool syncFirst, bool followLinks = true);

// A file-size limit (ulimit -f) would end the process in the middle of a
// write, with its temporary file left beside the target and nothing said,
// and every other unsaved document lost. Once this is called, a write past
// the limit fails as a full disk's does: the temporary file goes and the
// caller says what it could not write. Each program calls it first thing.
void takeFileSizeLimitAsFailedWrite();
