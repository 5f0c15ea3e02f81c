// mvSound: one sound at a time on one media device, the program's only sound
// channel; and the spoken messages both programs play on it by audio key.
#pragma once

#include <functional>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>

#include "../platform/MediaDevice.h"

class mvSound {
public:
    // Shown only while showErrors is not 0: (title, text).
    using ErrorReporter = std::function<void(const std::string&, const std::string&)>;

    explicit mvSound(platform::MediaDevice& device, ErrorReporter reporter = {});
    ~mvSound();
    mvSound(const mvSound&) = delete;
    mvSound& operator=(const mvSound&) = delete;

    int showErrors = 0;
    unsigned deviceId = 0;    // 0: no device was ever opened
    void* callbackWindow = nullptr;

    void open(const std::string& fileName);
    void play();
    void stop();
    void close();
    void seek(int position);
    // Kind 1: open, playing or stopped; kind 2: playing or stopped; kind 3: stopped.
    bool isMode(int kind);
    bool checkError(int code);

private:
    platform::MediaDevice& device;
    ErrorReporter reporter;
    std::mt19937 aliasRandom{std::random_device{}()};
};

// The sound file of an audio key: soundFolder (with its final "/") + key +
// ".mp3", else + ".wav"; "" when the key is shorter than minimumKeyLength,
// when neither file exists, or when the file found fails the media check
// (a damaged ".mp3" is not replaced by the ".wav").
std::string audioKeyFile(std::string_view soundFolder, std::string_view key, std::size_t minimumKeyLength);
// Plays that file from its start on the player, cutting the sound before;
// silence (and no message) when there is none.
void playAudioKey(mvSound& player, std::string_view soundFolder, std::string_view key, std::size_t minimumKeyLength);
