// A drawn figure: a rectangle, a rounded rectangle or an ellipse filling the
// widget, outlined with a pen and filled with a brush. Only the figure is
// painted; outside it (and inside it when the brush is clear) the parent
// shows through.
#pragma once

#include <QBrush>
#include <QPen>
#include <QWidget>

class ShapeControl : public QWidget {
    Q_OBJECT

public:
    enum class Figure { rectangle, roundedRectangle, ellipse };

    explicit ShapeControl(QWidget* parent);

    void setFigure(Figure figure);
    Figure figure() const { return shape; }
    // Qt::NoPen: no outline. The pen is drawn inside the bounds.
    void setPen(const QPen& pen);
    QPen pen() const { return outline; }
    // Qt::NoBrush: no fill.
    void setBrush(const QBrush& brush);
    QBrush brush() const { return fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Figure shape = Figure::rectangle;
    QPen outline{Qt::black};
    QBrush fill{Qt::white};
};
