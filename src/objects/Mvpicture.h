// mvPicture: a picture on the question page or on a feedback box. Besides
// its main picture it may carry a picture shown while the pointer is over it,
// one shown while a mouse button is held on it, and a sound played when it
// is clicked; while the question is tried these make it a simple graphic
// button. In design it is edited like every object (mvEditable); the frame
// lies over the pictures and takes the mouse.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QWidget>
#include <string>

#include "Mveditable.h"

// One of a picture's three images: the picture drawn in the widget's bounds
// in one of three ways, and the mouse reported to the owning object.
class PictureImage : public QWidget {
    Q_OBJECT

public:
    enum class Drawing {
        atOwnSize,  // from the top-left corner, cut off at the edges
        stretched,  // filling the widget, whatever the aspect ratio
        centred,    // at its own size in the middle, cut off when larger
    };

    explicit PictureImage(QWidget* parent);

    // Null until a picture was loaded into it.
    QPixmap picture;
    // The file it was read from (a stored path).
    std::string file;
    void setDrawing(Drawing how);
    Drawing drawing() const { return how; }

signals:
    void clicked();
    // Also sent while no button is held: that is what shows the rollover.
    void mouseMoved();
    void mousePressed();
    void mouseReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Drawing how = Drawing::atOwnSize;
    // A click is a left press and a left release on the same image.
    bool leftPressed = false;
};

class mvPicture : public mvEditable {
public:
    // A new picture, before its id and name. Placement 9 gives the picture
    // its file's own size the first time the file is found.
    static constexpr const char* templateMarkup =
        "<PictureLayer>6</PictureLayer><PictureLeft>10</PictureLeft><PictureTop>80</PictureTop>"
        "<PictureWidth>200</PictureWidth><PictureHeight>200</PictureHeight><picFilePathAbs>0</picFilePathAbs>"
        "<picFilePathRel></picFilePathRel><picPosition>9</picPosition><picOverFilePathAbs>0</picOverFilePathAbs>"
        "<picOverFilePathRel></picOverFilePathRel><picDownFilePathAbs>0</picDownFilePathAbs>"
        "<picDownFilePathRel></picDownFilePathRel><feedback>0</feedback><picAudioAbs>0</picAudioAbs>"
        "<picAudioRel></picAudioRel><PictureLockPosition>0</PictureLockPosition>";

    // A picture read from a question file or pasted; the window builds its
    // controls afterwards.
    mvPicture(QuestionHost& window, QWidget* parent, int playMode, int step, const std::string& markup, bool selected);
    ~mvPicture() override;
    // A new picture from the template, built at once. It has no file yet, so
    // there is nothing to announce: the window offers the file dialog next.
    static mvPicture* createNew(QuestionHost& window, QWidget* parent, int playMode, int step);

    // The image's mouse events. While the question is tried they show the
    // rollover and the pressed picture and play the click sound.
    void pictureClick();
    void pictureMouseMove();
    void pictureMouseDown();
    void pictureMouseUp();

    // Each exists only while its file is found; the rollover and the pressed
    // image are hidden until the mouse shows them.
    PictureImage* mainImage = nullptr;
    PictureImage* overImage = nullptr;
    PictureImage* downImage = nullptr;
    // In design only, while no main picture shows (none chosen, or its file
    // not found): an outline where the picture lies, so that the author sees
    // it and can select it, give it a file or delete it. Holds no picture.
    PictureImage* placeholder = nullptr;
    // The click sound found at the last build, "0" for none.
    std::string soundPath;

protected:
    void buildVisibleControl() override;
    void destroyVisibleControl() override;
    QWidget* visibleControl() const override;
    void placeAt(int left, int top) override;
    void applyBoundsTag(const std::string& name) override;
    void resizeLive(int width, int height) override;
    void applyKindSetting(const std::string& name) override;
    void clearKindHover() override;
    void refreshMediaTags() override;
    void raiseVisibleControls() override;

private:
    // The absolute path of a pair, or else the question's folder + its
    // relative path, which is then kept as the absolute one. False when
    // neither names a file (or the pair holds no file).
    bool resolveMediaPair(const char* absTag, const char* relTag);
    // Creates and loads the image once, then places and sizes it by the
    // placement mode.
    void buildImage(PictureImage*& image, const char* absTag);
    void buildPlaceholder();
    void setSizeTags(QSize size);
};
