/*
 * Plays sound and video files as numbered devices. open checks that the stored path names a file,
 * builds a player wired to an audio output of its own, and files it under a fresh id; every other
 * call looks that id up and returns noSuchDevice once it is gone. stop pauses instead of stopping,
 * so a later play goes on from the same place. mode reads the player's state together with the
 * played flag, and close stops the player and erases the device with its output.
 */
#include "QtMediaDevice.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include "Texts.h"

namespace platform {

QtMediaDevice::QtMediaDevice() = default;
QtMediaDevice::~QtMediaDevice() = default;

int QtMediaDevice::open(const std::string& element, const std::string& /*alias*/, unsigned& deviceId) {
    const QString path = fromStoredPath(element);
    // An empty path, or one that is not a regular file, fails before any player is made.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return cannotOpen;
    Device d;
    d.output = std::make_unique<QAudioOutput>();
    d.player = std::make_unique<QMediaPlayer>();
    d.player->setAudioOutput(d.output.get());
    d.player->setSource(QUrl::fromLocalFile(path));
    // A source the player rejects at once returns cannotOpen; d is then destroyed, and no id is
    // used up.
    if (d.player->error() != QMediaPlayer::NoError) return cannotOpen;
    deviceId = nextId++;
    devices.emplace(deviceId, std::move(d));
    return 0;
}

int QtMediaDevice::mode(unsigned deviceId, MediaMode& mode) {
    auto it = devices.find(deviceId);
    if (it == devices.end()) return noSuchDevice;
    switch (it->second.player->playbackState()) {
        case QMediaPlayer::PlayingState: mode = MediaMode::playing; break;
        // A stopped device keeps its place, so it is paused underneath.
        case QMediaPlayer::PausedState: mode = MediaMode::stopped; break;
        // StoppedState before any play reports open; after a play it reports stopped.
        case QMediaPlayer::StoppedState: mode = it->second.played ? MediaMode::stopped : MediaMode::open; break;
    }
    return 0;
}

int QtMediaDevice::play(unsigned deviceId) {
    auto it = devices.find(deviceId);
    if (it == devices.end()) return noSuchDevice;
    it->second.played = true;
    it->second.player->play();
    return 0;
}

int QtMediaDevice::stop(unsigned deviceId) {
    auto it = devices.find(deviceId);
    if (it == devices.end()) return noSuchDevice;
    it->second.player->pause();
    return 0;
}

int QtMediaDevice::seek(unsigned deviceId, int position) {
    auto it = devices.find(deviceId);
    if (it == devices.end()) return noSuchDevice;
    // The position goes to setPosition unchanged, so it counts milliseconds.
    it->second.player->setPosition(position);
    return 0;
}

int QtMediaDevice::close(unsigned deviceId) {
    auto it = devices.find(deviceId);
    if (it == devices.end()) return noSuchDevice;
    it->second.player->stop();
    devices.erase(it);
    return 0;
}

std::string QtMediaDevice::errorText(int code) {
    switch (code) {
        case noSuchDevice: return "The device is not open.";
        case cannotOpen: return "The file cannot be opened as a sound or video.";
        default: return "Unknown media device error.";
    }
}

}  // namespace platform
