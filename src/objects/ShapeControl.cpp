#include "ShapeControl.h"

#include <QPainter>
#include <algorithm>

ShapeControl::ShapeControl(QWidget* parent) : QWidget(parent) {}

void ShapeControl::setFigure(Figure figure) {
    shape = figure;
    update();
}

void ShapeControl::setPen(const QPen& pen) {
    outline = pen;
    update();
}

void ShapeControl::setBrush(const QBrush& brush) {
    fill = brush;
    update();
}

void ShapeControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(outline);
    painter.setBrush(fill);
    // The whole pen lies inside the bounds, so a figure never loses part of
    // its outline to the edge of the widget.
    const qreal penWidth = outline.style() == Qt::NoPen ? 0 : std::max(1, outline.width());
    const QRectF area(penWidth / 2, penWidth / 2, width() - penWidth, height() - penWidth);
    switch (shape) {
    case Figure::roundedRectangle: {
        // Corners of a quarter of the shorter side across.
        const qreal radius = std::min(area.width(), area.height()) / 8;
        painter.drawRoundedRect(area, radius, radius);
        break;
    }
    case Figure::ellipse:
        painter.drawEllipse(area);
        break;
    case Figure::rectangle:
        painter.drawRect(area);
        break;
    }
}
