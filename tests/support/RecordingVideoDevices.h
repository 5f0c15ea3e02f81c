// Video devices that play nothing and record what they are asked, installed
// as the program's device factory for the lifetime of the object. Each
// device made gets the next number; its calls are recorded as "open N PATH",
// "seek N", "play N", "stop N", "close N", "bar N shown" or "bar N hidden".
// The test sets the clip size the devices report and delivers it when it
// likes, as a player does once it has looked into the file.
#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/VideoDevice.h"

class RecordingVideoDevices {
public:
    class Device : public platform::VideoDevice {
    public:
        Device(RecordingVideoDevices& owner, QWidget* parent, int number)
            : owner(owner), number(number), box(new QWidget(parent)) {
            owner.live.push_back(this);
        }
        ~Device() override {
            std::erase(owner.live, this);
            if (box) box->deleteLater();
        }

        void setSizeHandler(SizeHandler handler) override { sizeHandler = std::move(handler); }
        void setFailureHandler(FailureHandler handler) override { failureHandler = std::move(handler); }
        bool open(const std::string& path) override {
            record("open " + std::to_string(number) + " " + path);
            if (owner.unopenable.count(path)) return false;
            file = path;
            if (owner.sizeAtOpen) deliverSize(owner.clipSize);
            return true;
        }
        int controlBarHeight() const override { return owner.barHeight; }
        void setControlBarVisible(bool visible) override {
            barShown = visible;
            record("bar " + std::to_string(number) + (visible ? " shown" : " hidden"));
        }
        void seekToStart() override { record("seek " + std::to_string(number)); }
        void play() override { record("play " + std::to_string(number)); }
        void stop() override { record("stop " + std::to_string(number)); }
        void close() override {
            record("close " + std::to_string(number));
            closed = true;
        }
        QWidget* widget() override { return box; }

        // What a player reports once it knows: nothing after closing.
        void deliverSize(QSize size) {
            if (closed || file.empty() || !sizeHandler) return;
            const SizeHandler handler = sizeHandler;
            handler(size.width(), size.height());
        }
        void deliverFailure() {
            if (closed || !failureHandler) return;
            const FailureHandler handler = failureHandler;
            handler();
        }

        RecordingVideoDevices& owner;
        const int number;
        QPointer<QWidget> box;
        std::string file;  // opened, "" until then
        bool closed = false;
        bool barShown = true;

    private:
        void record(const std::string& call) { owner.calls.push_back(call); }
        SizeHandler sizeHandler;
        FailureHandler failureHandler;
    };

    RecordingVideoDevices() {
        platform::setVideoDeviceFactory([this](QWidget* parent) -> std::unique_ptr<platform::VideoDevice> {
            return std::make_unique<Device>(*this, parent, ++made);
        });
    }
    ~RecordingVideoDevices() { platform::setVideoDeviceFactory({}); }
    RecordingVideoDevices(const RecordingVideoDevices&) = delete;
    RecordingVideoDevices& operator=(const RecordingVideoDevices&) = delete;

    // Every call of every device, in order.
    std::vector<std::string> calls;
    // Files no device can open.
    std::set<std::string> unopenable;
    // The size the devices report, and whether they report it while opening
    // already (else only when the test delivers it).
    QSize clipSize{320, 240};
    bool sizeAtOpen = false;
    int barHeight = 24;
    // Devices made so far, and those not destroyed yet (oldest first).
    int made = 0;
    std::vector<Device*> live;

    // The clip size reaches every open device's video.
    void deliverSize() {
        for (Device* device : std::vector<Device*>(live)) device->deliverSize(clipSize);
    }
    // The calls with this prefix ("open", "play 3", ...), in order.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        return found;
    }
};
