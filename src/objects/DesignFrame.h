// The design frame: the outline an editable object lays over its visible
// controls while the question is designed. It takes the mouse for the
// object and shows whether the object is selected or hovered; the object
// decides what a press, a move or a release means.
#pragma once

#include <QColor>
#include <QWidget>
#include <Qt>

// The cursor over an object where a press would start the gesture `zone`
// (dragWidth or dragHeight sizes, anything else moves).
Qt::CursorShape gestureCursor(int zone);

class DesignFrame : public QWidget {
    Q_OBJECT

public:
    explicit DesignFrame(QWidget* parent);

    // The outline: clear (nothing drawn) or solid, drawn inside the bounds
    // (1 pixel wide unless set otherwise). Nothing else is drawn, so what
    // lies under the frame shows.
    void setPenVisible(bool visible);
    bool penVisible() const { return visible; }
    void setPenColour(const QColor& colour);
    QColor penColour() const { return colour; }
    void setPenWidth(int width);
    int penWidth() const { return outlineWidth; }
    // Only a ring this wide along the edges is the frame's (0: all of it).
    // Inside it the frame is not there at all: what lies under it shows and
    // takes the mouse itself, even a clip the system draws in a window of
    // its own, which a frame merely left unpainted would cover.
    void setRingWidth(int width);
    int ringWidth() const { return ring; }

signals:
    // Positions are relative to the frame.
    void pressed(Qt::MouseButton button, bool shift, int x, int y);
    // Also sent while no button is held, so the object can show its hover
    // outline and its sizing cursors.
    void moved(bool shift, int x, int y);
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool visible = false;
    QColor colour = Qt::blue;
    int outlineWidth = 1;
    int ring = 0;
    void cutOutInside();
};
