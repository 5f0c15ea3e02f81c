// What a video on a question page plays its clip with: one device per video,
// made for the panel the clip shows on. The device offers its own widget
// (the picture with a control bar under it); the caller places it. The real
// device sits on QtMultimedia; tests install a recording fake.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace platform {

class VideoDevice {
public:
    // The clip's own display size, in pixels.
    using SizeHandler = std::function<void(int width, int height)>;
    // A clip that opened turned out not to play after all.
    using FailureHandler = std::function<void()>;

    virtual ~VideoDevice() = default;

    // The size is known only once the clip has been looked into, which may
    // be during open or at any time after it: the handler is told each time
    // it becomes known or changes. The handlers are never called once the
    // device is closed or gone.
    virtual void setSizeHandler(SizeHandler handler) = 0;
    virtual void setFailureHandler(FailureHandler handler) = 0;
    // Opens the file (a stored path); false when it cannot be played.
    virtual bool open(const std::string& path) = 0;
    // The height the control bar takes under the picture while it shows.
    virtual int controlBarHeight() const = 0;
    virtual void setControlBarVisible(bool visible) = 0;
    virtual void seekToStart() = 0;
    virtual void play() = 0;
    // Stands still where it is, the picture kept in view.
    virtual void stop() = 0;
    virtual void close() = 0;
    // The picture and its control bar, a child of the parent the device was
    // made for.
    virtual QWidget* widget() = 0;
};

using VideoDeviceFactory = std::function<std::unique_ptr<VideoDevice>(QWidget* parent)>;

// A device for one video, its widget made on parent: the QtMultimedia one
// unless a test installed its own factory.
std::unique_ptr<VideoDevice> makeVideoDevice(QWidget* parent);
// Installs the factory; an empty one restores QtMultimedia.
void setVideoDeviceFactory(VideoDeviceFactory factory);

}  // namespace platform
