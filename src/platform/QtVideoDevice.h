// The video device on QtMultimedia: a player showing in a widget of our own, with
// a small control bar of our own under it (play or pause, and the position).
#pragma once

#include <QPointer>
#include <memory>

#include "VideoDevice.h"

class QAudioOutput;
class QMediaPlayer;
class QSlider;
class QToolButton;

namespace platform {

class QtVideoDevice final : public VideoDevice {
public:
    explicit QtVideoDevice(QWidget* parent);
    ~QtVideoDevice() override;

    void setSizeHandler(SizeHandler handler) override;
    void setFailureHandler(FailureHandler handler) override;
    bool open(const std::string& path) override;
    int controlBarHeight() const override;
    void setControlBarVisible(bool visible) override;
    void seekToStart() override;
    void play() override;
    void stop() override;
    void close() override;
    QWidget* widget() override;

private:
    class Picture;
    class FirstPicture;
    bool loading() const;
    // What the player's signals reach. They may arrive after the device
    // closed (they are queued): the handlers are emptied then.
    struct Handlers {
        SizeHandler size;
        FailureHandler failure;
        // Asked to stand still rather than play.
        bool standingStill = false;
        // To be paused once the clip being loaded has loaded.
        bool pauseOnceLoaded = false;
    };
    std::shared_ptr<Handlers> handlers = std::make_shared<Handlers>();
    // Owns everything below; it may go with its parent before the device.
    QPointer<QWidget> box;
    Picture* view = nullptr;
    FirstPicture* firstPicture = nullptr;
    QWidget* bar = nullptr;
    QToolButton* playButton = nullptr;
    QSlider* position = nullptr;
    QMediaPlayer* player = nullptr;
    QAudioOutput* audio = nullptr;
};

}  // namespace platform
