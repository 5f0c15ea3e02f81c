/*
 * Draws an optional solid outline over an object in design and turns the mouse presses, moves and
 * releases it receives into signals that carry the shift state and a frame-relative position. Each
 * pen setter repaints only when the value really changes. The ring width sets a mask so that only
 * a band along the edges belongs to the widget, and the mask is cut again whenever the frame is
 * resized.
 */
#include "DesignFrame.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include "editing.h"

// Any zone other than the two sizing ones gets the pointing hand.
Qt::CursorShape gestureCursor(int zone) {
    switch (zone) {
    case dragWidth:
        return Qt::SizeHorCursor;
    case dragHeight:
        return Qt::SizeVerCursor;
    default:
        return Qt::PointingHandCursor;
    }
}

DesignFrame::DesignFrame(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void DesignFrame::setPenVisible(bool flag) {
    if (visible == flag) return;
    visible = flag;
    update();
}

void DesignFrame::setPenColour(const QColor& value) {
    if (colour == value) return;
    colour = value;
    update();
}

void DesignFrame::setPenWidth(int value) {
    if (outlineWidth == value) return;
    outlineWidth = value;
    update();
}

void DesignFrame::setRingWidth(int width) {
    if (ring == width) return;
    ring = width;
    cutOutInside();
}

void DesignFrame::cutOutInside() {
    // With ring 4, a 100x50 frame keeps a band 4 pixels wide. If the ring is too wide for the
    // inside to remain (ring 30 on a height of 50 leaves an inside of height -10), the mask is
    // cleared and the whole frame is kept.
    const QRect inside = rect().adjusted(ring, ring, -ring, -ring);
    if (ring <= 0 || inside.isEmpty())
        clearMask();
    else
        setMask(QRegion(rect()).subtracted(QRegion(inside)));
}

// The mask depends on the size, so it is recut on every resize.
void DesignFrame::resizeEvent(QResizeEvent*) { cutOutInside(); }

void DesignFrame::paintEvent(QPaintEvent*) {
    if (!visible) return;
    QPainter painter(this);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, outlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The pen is centred on the path, so moving the path in by half the width keeps the stroke
    // inside the bounds: width 3 on a 100-wide frame draws a 97-wide rectangle starting at 1.5.
    const qreal half = outlineWidth / 2.0;
    painter.drawRect(QRectF(half, half, width() - outlineWidth, height() - outlineWidth));
}

namespace {

bool shiftHeld(const QMouseEvent* event) { return event->modifiers().testFlag(Qt::ShiftModifier); }

}  // namespace

void DesignFrame::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit pressed(event->button(), shiftHeld(event), at.x(), at.y());
}

void DesignFrame::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit moved(shiftHeld(event), at.x(), at.y());
}

void DesignFrame::mouseReleaseEvent(QMouseEvent*) { emit released(); }
