/*
 * Drives one sound through a media device by numeric id. open closes any earlier sound, registers
 * the file under a fresh numbered alias, and keeps the id only when the device accepts it. play,
 * stop, seek and close first ask the device for its mode and act only in the modes they need, and
 * play rewinds each time. Device results pass through checkError, which maps nonzero codes to
 * false and reports them when showErrors is set.
 */
#include "Sound.h"

#include "Mvutils.h"

mvSound::mvSound(platform::MediaDevice& device_, ErrorReporter reporter_)
    : device(device_), reporter(std::move(reporter_)) {}

mvSound::~mvSound() {
    if (deviceId != 0) {
        stop();
        close();
    }
}

void mvSound::open(const std::string& fileName) {
    close();
    const std::string alias = "alias" + std::to_string(aliasRandom() % 10000000);
    unsigned newId = 0;
    if (checkError(device.open(fileName, alias, newId))) deviceId = newId;
}

void mvSound::close() {
    if (!isMode(1)) return;
    checkError(device.close(deviceId));
    // A closed device answers no mode query, so it counts as none from here on.
}

void mvSound::play() {
    if (!isMode(1)) return;
    stop();
    seek(0);
    checkError(device.play(deviceId));
}

void mvSound::stop() {
    // Mode 2 without mode 3 means playing; a stopped or unopened sound is left alone.
    if (isMode(2) && !isMode(3)) checkError(device.stop(deviceId));
}

void mvSound::seek(int position) {
    if (isMode(1)) checkError(device.seek(deviceId, position));
}

bool mvSound::isMode(int kind) {
    platform::MediaMode mode = platform::MediaMode::notReady;
    // With no id the device is not asked, and a failed query counts as not ready, so every mode
    // test is false.
    if (deviceId != 0 && !checkError(device.mode(deviceId, mode))) mode = platform::MediaMode::notReady;
    using M = platform::MediaMode;
    switch (kind) {
        case 1: return mode == M::open || mode == M::playing || mode == M::stopped;
        case 2: return mode == M::playing || mode == M::stopped;
        case 3: return mode == M::stopped;
        default: return false;
    }
}

bool mvSound::checkError(int code) {
    if (code == 0) return true;
    if (showErrors != 0 && reporter) reporter("MCI Error", device.errorText(code).substr(0, 256));
    return false;
}

std::string audioKeyFile(std::string_view soundFolder, std::string_view key, std::size_t minimumKeyLength) {
    if (key.size() < minimumKeyLength) return {};
    const std::string base = std::string(soundFolder) + std::string(key);
    std::string candidate;
    // An MP3 is preferred over a WAV of the same name, and an MP3 that fails the media check gives
    // "" without the WAV being tried.
    if (fileExists(base + ".mp3"))
        candidate = base + ".mp3";
    else if (fileExists(base + ".wav"))
        candidate = base + ".wav";
    else
        return {};
    return isMediaFileValid(candidate) ? candidate : std::string();
}

void playAudioKey(mvSound& player, std::string_view soundFolder, std::string_view key, std::size_t minimumKeyLength) {
    const std::string file = audioKeyFile(soundFolder, key, minimumKeyLength);
    if (file.empty()) return;
    player.open(file);
    player.play();
}
