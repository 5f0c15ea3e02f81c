#include "DragControls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "../shared/Mvutils.h"
#include "Mvobject.h"

DragPiece::DragPiece(QWidget* parent, bool isButton) : QWidget(parent), button(isButton) {
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void DragPiece::setCaption(const QString& value) {
    if (text == value) return;
    text = value;
    update();
}

namespace {

// The style keeps the look of a push button it has drawn, known again by
// its palette's identity; every piece has a palette object of its own,
// though they hold the same colours. Handing the style one palette for all
// that look alike lets a page of drag items draw that look once, not once
// for every piece at every paint.
QPalette sharedPalette(const QPalette& palette) {
    static QPalette shared;
    if (!(shared == palette) || shared.resolveMask() != palette.resolveMask()) shared = palette;
    QPalette same = shared;
    same.setCurrentColorGroup(palette.currentColorGroup());
    return same;
}

}  // namespace

void DragPiece::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (button) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.palette = sharedPalette(option.palette);
        option.text = text;
        option.state |= held ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        return;
    }
    if (!picture.isNull()) {
        painter.drawPixmap(0, 0, picture);
        return;
    }
    // A file that exists but could not be read.
    mvObject::drawUnreadablePicture(painter, rect(), file);
}

void DragPiece::mousePressEvent(QMouseEvent* event) {
    held = true;
    update();
    const QPoint at = event->position().toPoint();
    emit pressed(at.x(), at.y());
}

void DragPiece::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit moved(at.x(), at.y());
}

void DragPiece::mouseReleaseEvent(QMouseEvent*) {
    held = false;
    update();
    emit released();
}

TargetFrame::TargetFrame(QWidget* parent) : DesignFrame(parent) {
    setPenVisible(true);
    setPenColour(QColor(0, 0x80, 0));
}

void TargetFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(penColour(), 1, Qt::DotLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
}
