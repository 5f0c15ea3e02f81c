#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/RecordingMediaDevice.h"
#include "shared/Sound.h"

namespace {

using Commands = std::vector<std::string>;

TEST(Sound, NothingIsSentBeforeADeviceWasEverOpened) {
    RecordingMediaDevice dev;
    {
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
    EXPECT_EQ(dev.commands, (Commands{"open a.wav", "seek 1 0", "play 1", "stop 1", "seek 1 0", "play 1"}));
}

TEST(Sound, StopOnAStoppedDeviceSendsNothing) {
    RecordingMediaDevice dev;
    mvSound s(dev);
    s.open("a.wav");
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
    EXPECT_EQ(s.deviceId, 2u);
    ASSERT_EQ(dev.aliases.size(), 2u);
    EXPECT_NE(dev.aliases[0], dev.aliases[1]);
    for (const auto& alias : dev.aliases) {
        ASSERT_EQ(alias.rfind("alias", 0), 0u);
        EXPECT_LT(std::stoul(alias.substr(5)), 10000000u);
    }
}

TEST(Sound, AFailedOpenLeavesNothingOpenToPlay) {
    RecordingMediaDevice dev;
    dev.unopenable.insert("bad.xyz");
    mvSound s(dev);
    s.open("a.wav");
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
        dev.commands.clear();
    }
    EXPECT_EQ(dev.commands, (Commands{"stop 1", "close 1"}));
}

TEST(Sound, ErrorsAreShownOnlyWhenAskedFor) {
    RecordingMediaDevice dev;
    dev.unopenable.insert("bad.xyz");
    std::vector<std::string> shown;
    mvSound s(dev, [&](const std::string& title, const std::string& text) { shown.push_back(title + ": " + text); });
    s.open("bad.xyz");
    EXPECT_TRUE(shown.empty());
    s.showErrors = 1;
    s.open("bad.xyz");
    EXPECT_EQ(shown, (std::vector<std::string>{"MCI Error: error"}));
}

}  // namespace
