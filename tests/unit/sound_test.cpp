/*
 * Checks how mvSound drives a media device, using RecordingMediaDevice to record each command as
 * text, such as "open a.wav" or "play 1", where the number is the id drawn by the open. The tests
 * cover when commands are held back: before any open, after a failed open, and on a stop with
 * nothing playing. They also cover restarting playback, drawing aliases, cleaning up in the
 * destructor and reporting errors through a callback. The last test checks that audioKeyFile and
 * playAudioKey choose the same file for a key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/RecordingMediaDevice.h"
#include "shared/Sound.h"
#include "testdir.h"

namespace {

using Commands = std::vector<std::string>;

TEST(Sound, NothingIsSentBeforeADeviceWasEverOpened) {
    RecordingMediaDevice dev;
    {
        // None of these calls, nor the destructor at the end of the block, may send anything while
        // no device has been opened.
        mvSound s(dev);
        s.close();
        s.stop();
        s.seek(10);
        s.play();
    }
    EXPECT_EQ(dev.commands, Commands{});
}

TEST(Sound, PlayAfterPlayRestartsFromTheStart) {
    RecordingMediaDevice dev;
    mvSound s(dev);
    s.open("a.wav");
    s.play();
    s.play();
    // Each play seeks to 0 before playing. A play while already playing first stops, so the second
    // play sends "stop 1" before its seek.
    EXPECT_EQ(dev.commands, (Commands{"open a.wav", "seek 1 0", "play 1", "stop 1", "seek 1 0", "play 1"}));
}

TEST(Sound, StopOnAStoppedDeviceSendsNothing) {
    RecordingMediaDevice dev;
    mvSound s(dev);
    s.open("a.wav");
    // A stop on a device that was opened but never played sends nothing, and so does a second stop
    // after the first.
    s.stop();  // opened, never played
    s.play();
    s.stop();
    s.stop();
    EXPECT_EQ(dev.commands, (Commands{"open a.wav", "seek 1 0", "play 1", "stop 1"}));
}

TEST(Sound, EachOpenClosesThePreviousDeviceAndDrawsANewAlias) {
    RecordingMediaDevice dev;
    mvSound s(dev);
    s.open("a.wav");
    s.open("b.mp3");
    EXPECT_EQ(dev.commands, (Commands{"open a.wav", "close 1", "open b.mp3"}));
    // The id counts the opens: 1 after a.wav, then 2 after b.mp3.
    EXPECT_EQ(s.deviceId, 2u);
    ASSERT_EQ(dev.aliases.size(), 2u);
    EXPECT_NE(dev.aliases[0], dev.aliases[1]);
    for (const auto& alias : dev.aliases) {
        // Each alias must be "alias" followed by a decimal number below ten million. The two opens
        // must draw different aliases.
        ASSERT_EQ(alias.rfind("alias", 0), 0u);
        EXPECT_LT(std::stoul(alias.substr(5)), 10000000u);
    }
}

TEST(Sound, AFailedOpenLeavesNothingOpenToPlay) {
    RecordingMediaDevice dev;
    dev.unopenable.insert("bad.xyz");
    mvSound s(dev);
    s.open("a.wav");
    // The failed open still closes the old device first. The play after it sends nothing because
    // no device is held.
    s.open("bad.xyz");
    s.play();
    EXPECT_EQ(dev.commands, (Commands{"open a.wav", "close 1", "open bad.xyz"}));
}

TEST(Sound, DestructorStopsAndClosesAPlayingDevice) {
    RecordingMediaDevice dev;
    {
        mvSound s(dev);
        s.open("a.wav");
        s.play();
        // Clearing the record here leaves only what the destructor sends.
        dev.commands.clear();
    }
    EXPECT_EQ(dev.commands, (Commands{"stop 1", "close 1"}));
}

TEST(Sound, ErrorsAreShownOnlyWhenAskedFor) {
    RecordingMediaDevice dev;
    dev.unopenable.insert("bad.xyz");
    std::vector<std::string> shown;
    // The second argument receives the title and text of each error that is shown.
    mvSound s(dev, [&](const std::string& title, const std::string& text) { shown.push_back(title + ": " + text); });
    s.open("bad.xyz");
    EXPECT_TRUE(shown.empty());
    // Errors stay silent until showErrors is set. Then the same failed open calls the callback
    // once, with the title "MCI Error".
    s.showErrors = 1;
    s.open("bad.xyz");
    EXPECT_EQ(shown, (std::vector<std::string>{"MCI Error: error"}));
}

// Both programs play a key's sound the same way, each from its own folder
// and with its own shortest key.
TEST(AudioKey, PlaysTheMp3ElseTheWavOfTheKey) {
    // These hold leading bytes that the format check accepts. The "junk" mp3 fails that check, and
    // the wav beside it is then not tried.
    const std::string mp3 = "ID3\x03rest";
    const std::string wav = "RIFF....WAVE";
    struct Case {
        const char* name;
        std::string key;
        // The shortest key length allowed: "s2" plays with a minimum of 2 but not with 3.
        std::size_t minimum;
        std::vector<std::pair<std::string, std::string>> files;
        std::string played;  // "" when nothing plays
    };
    const Case cases[] = {
        {"mp3 before wav", "s23", 3, {{"s23.mp3", mp3}, {"s23.wav", wav}}, "s23.mp3"},
        {"wav without mp3", "s23", 3, {{"s23.wav", wav}}, "s23.wav"},
        {"damaged mp3: wav not tried", "s23", 3, {{"s23.mp3", "junk"}, {"s23.wav", wav}}, ""},
        {"no file", "s24", 3, {{"s23.mp3", mp3}}, ""},
        {"a folder is no file", "s23", 3, {{"s23.mp3/x", mp3}}, ""},
        {"two characters: the builder's minimum is 3", "s2", 3, {{"s2.mp3", mp3}}, ""},
        {"two characters: the editor's minimum is 2", "s2", 2, {{"s2.mp3", mp3}}, "s2.mp3"},
        {"one character", "s", 2, {{"s.mp3", mp3}}, ""},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh folder, so the files of one case cannot satisfy another.
        TestDir sounds;
        for (const auto& [file, bytes] : c.files) sounds.write(file, bytes);
        // audioKeyFile gives the full path of the chosen file, or an empty string. playAudioKey
        // must then send open, seek and play for that same file, or nothing at all.
        EXPECT_EQ(audioKeyFile(sounds.folder(), c.key, c.minimum), c.played.empty() ? "" : sounds.file(c.played))
            << c.name;
        RecordingMediaDevice dev;
        mvSound player(dev);
        playAudioKey(player, sounds.folder(), c.key, c.minimum);
        const Commands expected =
            c.played.empty() ? Commands{} : Commands{"open " + sounds.file(c.played), "seek 1 0", "play 1"};
        EXPECT_EQ(dev.commands, expected) << c.name;
    }
}

}  // namespace
