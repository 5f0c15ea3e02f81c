// Media devices on QtMultimedia: one player with its audio output per device.
#pragma once

#include <map>
#include <memory>

#include "MediaDevice.h"

class QMediaPlayer;
class QAudioOutput;

namespace platform {

class QtMediaDevice final : public MediaDevice {
public:
    QtMediaDevice();
    ~QtMediaDevice() override;

    int open(const std::string& element, const std::string& alias, unsigned& deviceId) override;
    int mode(unsigned deviceId, MediaMode& mode) override;
    int play(unsigned deviceId) override;
    int stop(unsigned deviceId) override;
    int seek(unsigned deviceId, int position) override;
    int close(unsigned deviceId) override;
    std::string errorText(int code) override;

    // The codes start at 1, because every method returns 0 on success.
    enum Error { noSuchDevice = 1, cannotOpen = 2 };

private:
    struct Device {
        std::unique_ptr<QAudioOutput> output;
        std::unique_ptr<QMediaPlayer> player;
        // Set by the first play and never cleared; mode uses it to tell a device that was never
        // played from a stopped one.
        bool played = false;
    };
    std::map<unsigned, Device> devices;
    // Ids are handed out from 1 upward, one for each successful open.
    unsigned nextId = 1;
};

}  // namespace platform
