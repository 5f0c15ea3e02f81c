#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "shared/Sound.h"

namespace {

// Records every command except mode queries; plays nothing.
class RecordingDevice : public platform::MediaDevice {
public:
    std::vector<std::string> commands;
    std::vector<std::string> aliases;
    std::map<unsigned, platform::MediaMode> modes;
    std::set<std::string> unopenable;
    unsigned nextId = 1;

    int open(const std::string& element, const std::string& alias, unsigned& deviceId) override {
        commands.push_back("open " + element);
        aliases.push_back(alias);
        if (unopenable.count(element)) return 5;
        deviceId = nextId++;
        modes[deviceId] = platform::MediaMode::open;
        return 0;
    }
    int mode(unsigned id, platform::MediaMode& m) override {
        auto it = modes.find(id);
        if (it == modes.end()) return 1;
        m = it->second;
        return 0;
    }
    int play(unsigned id) override { return record("play", id, platform::MediaMode::playing); }
    int stop(unsigned id) override { return record("stop", id, platform::MediaMode::stopped); }
    int seek(unsigned id, int pos) override {
        commands.push_back("seek " + std::to_string(id) + " " + std::to_string(pos));
        return modes.count(id) ? 0 : 1;
    }
    int close(unsigned id) override {
        commands.push_back("close " + std::to_string(id));
        return modes.erase(id) ? 0 : 1;
    }
    std::string errorText(int) override { return "error"; }

private:
    int record(const char* what, unsigned id, platform::MediaMode next) {
        commands.push_back(std::string(what) + " " + std::to_string(id));
        if (!modes.count(id)) return 1;
        modes[id] = next;
        return 0;
    }
};

using Commands = std::vector<std::string>;

TEST(Sound, NothingIsSentBeforeADeviceWasEverOpened) {
    RecordingDevice dev;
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
    RecordingDevice dev;
    mvSound s(dev);
    s.open("a.wav");
    s.play();
    s.play();
    EXPECT_EQ(dev.commands, (Commands{"open a.wav", "seek 1 0", "play 1", "stop 1", "seek 1 0", "play 1"}));
}

TEST(Sound, StopOnAStoppedDeviceSendsNothing) {
    RecordingDevice dev;
    mvSound s(dev);
    s.open("a.wav");
    s.stop();  // opened, never played
    s.play();
    s.stop();
    s.stop();
    EXPECT_EQ(dev.commands, (Commands{"open a.wav", "seek 1 0", "play 1", "stop 1"}));
}

TEST(Sound, EachOpenClosesThePreviousDeviceAndDrawsANewAlias) {
    RecordingDevice dev;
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
    RecordingDevice dev;
    dev.unopenable.insert("bad.xyz");
    mvSound s(dev);
    s.open("a.wav");
    s.open("bad.xyz");
    s.play();
    EXPECT_EQ(dev.commands, (Commands{"open a.wav", "close 1", "open bad.xyz"}));
}

TEST(Sound, DestructorStopsAndClosesAPlayingDevice) {
    RecordingDevice dev;
    {
        mvSound s(dev);
        s.open("a.wav");
        s.play();
        dev.commands.clear();
    }
    EXPECT_EQ(dev.commands, (Commands{"stop 1", "close 1"}));
}

TEST(Sound, ErrorsAreShownOnlyWhenAskedFor) {
    RecordingDevice dev;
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
