#include "QtVideoDevice.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <algorithm>
#include <utility>

#include "Texts.h"

namespace platform {

namespace {

VideoDeviceFactory& installedFactory() {
    static VideoDeviceFactory factory;
    return factory;
}

}  // namespace

// The picture is an ordinary widget painted from the player's frames. A
// widget of the toolkit's own would draw in a window of the system's own:
// it makes the controls beside it windows too, which then lie over it, and
// its first picture is drawn for the size it had before the clip's own.
class QtVideoDevice::Picture final : public QWidget {
public:
    explicit Picture(QWidget* parent) : QWidget(parent), frames(new QVideoSink(this)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        QObject::connect(frames, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            last = frame;
            shown = QImage();
            update();
        });
    }
    QVideoSink* sink() const { return frames; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        // Turned into an image only when painted: nothing is spent on the
        // pictures of a clip that plays out of sight.
        if (shown.isNull() && last.isValid()) shown = last.toImage();
        if (shown.isNull()) return;
        // Whole and centred, as large as the widget lets it be.
        QRect place(QPoint(), shown.size().scaled(size(), Qt::KeepAspectRatio));
        place.moveCenter(rect().center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(place, shown);
    }

private:
    QVideoSink* frames;
    QVideoFrame last;
    QImage shown;
};

// The player hands each picture to this thread and waits only a moment
// (a third of a second) for it to be taken; when this thread is held up
// longer, by a loaded machine or a box being opened, the picture is
// dropped. A playing clip soon gives the next one, but a clip standing
// still has only the picture it stopped at and would stay black for good.
// So the picture awaited is watched for and, while none comes, the clip is
// brought to its start again, which pictures it anew (paused: nothing plays
// or sounds), every second or few. A clip that never gives a picture
// is given up in the end, and nothing is watched once one has come.
class QtVideoDevice::FirstPicture final : public QObject {
public:
    FirstPicture(QMediaPlayer* player, QVideoSink* frames, QObject* parent) : QObject(parent), player(player) {
        again.setSingleShot(true);
        QObject::connect(&again, &QTimer::timeout, this, [this] { look(); });
        QObject::connect(frames, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            arrived = frame.isValid();
            if (arrived) again.stop();
        });
    }
    // Whether a picture has come (and is still in view) since one was last
    // awaited.
    bool hasArrived() const { return arrived; }
    // The clip has been brought to stand at its start.
    void await() {
        arrived = false;
        tries = 0;
        again.start(patience());
    }
    void cancel() { again.stop(); }

private:
    // Only a clip standing still, loaded, with pictures to give is brought
    // back: one that plays gives pictures of its own, and one that failed
    // or has no video track gives none.
    bool standsStill() const {
        const QMediaPlayer::MediaStatus status = player->mediaStatus();
        return player->playbackState() == QMediaPlayer::PausedState && player->hasVideo() &&
               (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia);
    }
    void look() {
        if (arrived || tries == lastTry || !standsStill()) return;
        ++tries;
        // Stopping may hold this thread up to a second while the player
        // finishes a picture it was still making, which is lost then; the
        // pause after it asks for a new one, and this thread is free to
        // take it.
        player->stop();
        player->pause();
        again.start(patience());
    }
    // Soon, so that the picture comes within seconds whatever the load; a
    // little longer each time, up to a few seconds, so that a picture
    // still being made on a very busy machine is given the time it needs.
    int patience() const { return std::min(1000 + 500 * tries, 3000); }

    // About a minute of tries.
    static constexpr int lastTry = 20;
    QMediaPlayer* player;
    QTimer again;
    int tries = 0;
    bool arrived = false;
};

std::unique_ptr<VideoDevice> makeVideoDevice(QWidget* parent) {
    if (installedFactory()) return installedFactory()(parent);
    return std::make_unique<QtVideoDevice>(parent);
}

void setVideoDeviceFactory(VideoDeviceFactory factory) { installedFactory() = std::move(factory); }

QtVideoDevice::QtVideoDevice(QWidget* parent) {
    box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    view = new Picture(box);
    column->addWidget(view, 1);

    bar = new QWidget(box);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    playButton = new QToolButton(bar);
    playButton->setAutoRaise(true);
    playButton->setIcon(box->style()->standardIcon(QStyle::SP_MediaPlay));
    row->addWidget(playButton);
    position = new QSlider(Qt::Horizontal, bar);
    row->addWidget(position, 1);
    bar->setFixedHeight(bar->sizeHint().height());
    column->addWidget(bar);

    player = new QMediaPlayer(box);
    player->setVideoOutput(view->sink());
    firstPicture = new FirstPicture(player, view->sink(), box);

    // The connections name the widgets, never the device: the box (and
    // what it holds) may outlive the device until its deferred deletion.
    QMediaPlayer* media = player;
    QToolButton* button = playButton;
    QSlider* slider = position;
    QVideoSink* frames = view->sink();
    FirstPicture* watch = firstPicture;
    QObject::connect(button, &QToolButton::clicked, media, [media] {
        if (media->playbackState() == QMediaPlayer::PlayingState)
            media->pause();
        else
            media->play();
    });
    QObject::connect(media, &QMediaPlayer::playbackStateChanged, button, [button](QMediaPlayer::PlaybackState state) {
        button->setIcon(button->style()->standardIcon(state == QMediaPlayer::PlayingState ? QStyle::SP_MediaPause
                                                                                          : QStyle::SP_MediaPlay));
    });
    QObject::connect(media, &QMediaPlayer::durationChanged, slider,
                     [slider](qint64 duration) { slider->setRange(0, static_cast<int>(duration)); });
    QObject::connect(media, &QMediaPlayer::positionChanged, slider, [slider](qint64 at) {
        // The author's own dragging of the slider is not fought.
        if (!slider->isSliderDown()) slider->setValue(static_cast<int>(at));
    });
    QObject::connect(slider, &QSlider::sliderMoved, media, [media](int at) { media->setPosition(at); });

    // The clip's size is known once the player has looked into the file:
    // from its description, or else from the first picture shown. The
    // handlers run from the event loop, never inside the player's own
    // signal, so that they may close the device.
    const auto reportSize = [shared = handlers](QSize size) {
        if (!size.isValid() || size.isEmpty()) return;
        const SizeHandler handler = shared->size;  // a copy: the handler may close the device
        if (handler) handler(size.width(), size.height());
    };
    QObject::connect(media, &QMediaPlayer::metaDataChanged, media, [media, reportSize] {
        reportSize(media->metaData().value(QMediaMetaData::Resolution).toSize());
    }, Qt::QueuedConnection);
    QObject::connect(frames, &QVideoSink::videoSizeChanged, frames, [frames, reportSize] {
        reportSize(frames->videoSize());
    }, Qt::QueuedConnection);
    // While the clip loads the player is left alone: a seek or a pause then
    // holds up this thread while the player waits on it to start showing
    // pictures, and it gives up after a while and shows nothing for good.
    // A clip that is to stand still is paused once it has loaded, which
    // shows its first picture. Only the load that was waited for does it:
    // the player may report the clip loaded again later (stopping does).
    QObject::connect(media, &QMediaPlayer::mediaStatusChanged, media,
                     [media, watch, shared = handlers](QMediaPlayer::MediaStatus status) {
        if (status != QMediaPlayer::LoadedMedia || !std::exchange(shared->pauseOnceLoaded, false)) return;
        if (!shared->standingStill) return;
        if (media->playbackState() == QMediaPlayer::PausedState) media->stop();
        media->pause();
        watch->await();
    }, Qt::QueuedConnection);
    QObject::connect(media, &QMediaPlayer::errorOccurred, media, [watch, shared = handlers](QMediaPlayer::Error error) {
        if (error == QMediaPlayer::NoError) return;
        watch->cancel();
        const FailureHandler handler = shared->failure;
        if (handler) handler();
    }, Qt::QueuedConnection);
}

QtVideoDevice::~QtVideoDevice() {
    *handlers = {};
    if (!box) return;
    firstPicture->cancel();
    player->stop();
    box->hide();
    // It may be the widget whose event is running.
    box->deleteLater();
}

void QtVideoDevice::setSizeHandler(SizeHandler handler) { handlers->size = std::move(handler); }

void QtVideoDevice::setFailureHandler(FailureHandler handler) { handlers->failure = std::move(handler); }

bool QtVideoDevice::open(const std::string& path) {
    if (!box) return false;
    const QFileInfo file(fromStoredPath(path));
    if (!file.isFile() || !file.isReadable()) return false;
    if (!audio) {
        audio = new QAudioOutput(box);
        player->setAudioOutput(audio);
    }
    player->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    return player->error() == QMediaPlayer::NoError;
}

int QtVideoDevice::controlBarHeight() const { return box ? bar->minimumHeight() : 0; }

void QtVideoDevice::setControlBarVisible(bool visible) {
    if (box) bar->setVisible(visible);
}

bool QtVideoDevice::loading() const { return player->mediaStatus() == QMediaPlayer::LoadingMedia; }

void QtVideoDevice::seekToStart() {
    // A clip still loading stands at its start already.
    if (!box || loading()) return;
    // Only a clip standing elsewhere moves, and the picture from there is
    // then the wrong one.
    const bool moves = player->position() != 0;
    player->setPosition(0);
    if (moves) firstPicture->await();
}

void QtVideoDevice::play() {
    handlers->standingStill = false;
    handlers->pauseOnceLoaded = false;
    if (!box) return;
    firstPicture->cancel();
    player->play();
}

void QtVideoDevice::stop() {
    handlers->standingStill = true;
    if (!box) return;
    if (loading()) {
        handlers->pauseOnceLoaded = true;
        return;
    }
    // Paused rather than stopped: a stopped player shows no picture.
    const bool moves = player->playbackState() != QMediaPlayer::PausedState;
    player->pause();
    // A clip brought to stand gives its picture; one already standing but
    // black (its picture lost, or given up on) is tried again.
    if (moves || !firstPicture->hasArrived()) firstPicture->await();
}

void QtVideoDevice::close() {
    *handlers = {};
    if (!box) return;
    firstPicture->cancel();
    player->stop();
    player->setSource(QUrl());
}

QWidget* QtVideoDevice::widget() { return box; }

}  // namespace platform
