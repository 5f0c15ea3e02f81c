// The command interface the sound player drives: one device per opened file,
// addressed by a number, asked for its mode and told to play, stop, seek and
// close. The real devices sit on QtMultimedia; tests use a recording fake.
// This header is free of Qt so that the toolkit-free core can use it.
#pragma once

#include <string>

namespace platform {

enum class MediaMode {
    notReady = 0,
    open,     // opened, not yet played
    playing,
    stopped,  // stopped or played to its end
};

class MediaDevice {
public:
    virtual ~MediaDevice() = default;
    // Each call returns 0 for success, otherwise an error code.
    // Opens the file as a new device under the alias; the device type is
    // chosen from the file's extension.
    virtual int open(const std::string& element, const std::string& alias, unsigned& deviceId) = 0;
    virtual int mode(unsigned deviceId, MediaMode& mode) = 0;
    virtual int play(unsigned deviceId) = 0;
    virtual int stop(unsigned deviceId) = 0;
    virtual int seek(unsigned deviceId, int position) = 0;
    virtual int close(unsigned deviceId) = 0;
    virtual std::string errorText(int code) = 0;
};

}  // namespace platform
