// mvVideo: a video clip on the question page or on a feedback box. The clip
// plays in a panel through a video device, which brings its own control bar;
// the panel takes the clip's own size (plus the bar while it shows), and the
// video stores that size back into its settings. A Flash movie cannot be
// played here: its panel only names the file and keeps the size the author
// gave it.
//
// In design the video is edited like every object (mvEditable), with these
// departures: its frame lies 10 pixels outside the panel on every side and
// is only that margin (the panel inside takes the mouse for the video), it
// only moves (its size is its clip's), a second press soon after the first
// opens the inspector's video import, and it has no layer: the window builds
// videos over every layered object. The members below that share a family
// member's name replace it: the window calls them on the video.
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "DesignPanel.h"
#include "Mveditable.h"

namespace platform {
class VideoDevice;
}

// The panel the clip shows on. In design it takes the mouse for the video;
// while the question is tried the clip's own controls have it.
class VideoPanel : public DesignPanel {
    Q_OBJECT

public:
    explicit VideoPanel(QWidget* parent);

    // What the device shows, kept 1 pixel inside the panel's edges; null
    // for none.
    void setContent(QWidget* content);
    QWidget* content() const { return shown; }
    // A line in the middle of an empty panel (the name of a clip that
    // cannot be played); "" for none.
    void setCaption(const QString& caption);
    QString caption() const { return text; }
    // In design, the clip named (a stored path) that shows nothing: not
    // found, not a clip, or refused by the player. The panel then shows the
    // sign a picture without its file shows, naming it, so that a clip that
    // is missing never looks like one that was found. "" for none.
    void setMissingClip(const std::string& file);
    const std::string& missingClip() const { return missing; }
    // Lays the content out again after the panel moved or changed size.
    void placeContent();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* shown = nullptr;
    QString text;
    std::string missing;
};

class mvVideo : public mvEditable {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // A new video, before its id and name.
    static constexpr const char* templateMarkup =
        "<VideoLeft>10</VideoLeft><VideoTop>10</VideoTop><VideoWidth>200</VideoWidth><VideoHeight>200</VideoHeight>"
        "<videoFilePathAbs>0</videoFilePathAbs><videoFilePathRel></videoFilePathRel><videoPosition>0</videoPosition>"
        "<feedback>0</feedback><videoAutoStart>1</videoAutoStart><videoShowControls>1</videoShowControls>"
        "<videoStretch>0</videoStretch><xSnap>0</xSnap><ySnap>0</ySnap><VideoLockPosition>0</VideoLockPosition>";
    // The interface text that tells the author a clip cannot be played.
    static constexpr int textCannotOpen = 226;

    // A video read from a question file or pasted; the window (or the
    // feedback box that holds it) builds its controls afterwards.
    mvVideo(QuestionHost& window, QWidget* parent, int playMode, int step, const std::string& markup, bool selected);
    ~mvVideo() override;
    // A new video from the template, built at once. It has no clip yet, so
    // there is nothing to announce: the window offers the import next.
    static mvVideo* createNew(QuestionHost& window, QWidget* parent, int playMode, int step);

    // Builds the panel (and in design the frame), opens the clip when it is
    // not open yet, takes its size, and in design stands it still at its
    // start; while the question is tried it starts the clip when the author
    // asked for that or hid its controls.
    void buildControls(int mode);
    // Builds on container an alive video whose feedback owner is feedbackId
    // ("0": the question page).
    void buildOn(int mode, const std::string& feedbackId, QWidget* container);
    // The family's forms with a layer argument reach the video too; a video
    // has no layer of its own, so they are called with -1 (any layer).
    using mvEditable::buildControls;
    using mvEditable::buildOn;

    // The panel, while the video is built.
    VideoPanel* panel = nullptr;
    // The player, while it is open on deviceFile.
    std::unique_ptr<platform::VideoDevice> device;
    std::string deviceFile;
    // The clip failedFile could not be opened; no build tries it again
    // until the video names another file.
    bool openFailed = false;
    std::string failedFile;
    // When the last single press came; a press sooner than
    // doubleClickInterval after it opens the video import.
    std::optional<std::chrono::steady_clock::time_point> lastClickTime;
    // A monotonic clock; tests put their own in.
    Clock clock = [] { return std::chrono::steady_clock::now(); };

protected:
    void buildVisibleControl() override;
    void destroyVisibleControl() override;
    QWidget* visibleControl() const override;
    QRect frameBoundsFromTags() const override;
    QRect referenceBounds() const override;
    QRect bandBounds() const override;
    void placeAt(int left, int top) override;
    void applyBoundsTag(const std::string& name) override;
    bool takePress(Qt::MouseButton button, int X, int Y) override;
    void applyKindSetting(const std::string& name) override;
    void refreshMediaTags() override;

private:
    QRect panelBoundsFromTags() const;
    // The panel (and the frame) where the tags say.
    void placePanel();
    bool controlsShown() const;
    void openDevice(const std::string& file);
    void closeDevice();
    // The open failed, at once or later: the author is told, once per file.
    void refuseClip();
    // The missing-clip sign on the panel while it is due, off otherwise.
    void showWhetherClipIsMissing();
    void clipSizeArrived(int width, int height);
    // The clip's size (+ 2, + the bar while it shows) into the size tags.
    void applyClipSize();
    void setSizeTag(const char* tag, int value);
    // The controls go and are built afresh (the clip opened again).
    void rebuildAfresh();

    // The last size the device gave, and the file it was for.
    std::optional<QSize> clipSize;
    std::string clipSizeFile;
};
