// A media device that plays nothing and records every command but the mode
// queries ("open PATH", "play 1", "stop 1", "seek 1 0", "close 1"), so that a
// test can see what the program asked of its sound channel.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/MediaDevice.h"

class RecordingMediaDevice : public platform::MediaDevice {
public:
    std::vector<std::string> commands;
    std::vector<std::string> aliases;   // one per open, in order
    std::set<std::string> unopenable;   // files whose open fails

    int open(const std::string& element, const std::string& alias, unsigned& deviceId) override {
        commands.push_back("open " + element);
        aliases.push_back(alias);
        if (unopenable.count(element)) return 5;
        deviceId = nextId++;
        modes[deviceId] = platform::MediaMode::open;
        return 0;
    }
    int mode(unsigned id, platform::MediaMode& m) override {
        const auto it = modes.find(id);
        if (it == modes.end()) return 1;
        m = it->second;
        return 0;
    }
    int play(unsigned id) override { return record("play", id, platform::MediaMode::playing); }
    int stop(unsigned id) override { return record("stop", id, platform::MediaMode::stopped); }
    int seek(unsigned id, int position) override {
        commands.push_back("seek " + std::to_string(id) + " " + std::to_string(position));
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
    std::map<unsigned, platform::MediaMode> modes;
    unsigned nextId = 1;
};
