// A panel that shows an object and, in design, takes the mouse for it: its
// presses, moves and releases reach the object as the design frame's do.
// While the question is tried it only keeps clicks from reaching the page
// under it; what lies on it has the mouse.
#pragma once

#include <QFrame>
#include <QPoint>
#include <Qt>

class DesignPanel : public QFrame {
    Q_OBJECT

public:
    explicit DesignPanel(QWidget* parent);

    void setDesigning(bool designing);
    bool isDesigning() const { return designing; }

signals:
    // Positions are relative to the panel.
    void pressed(Qt::MouseButton button, bool shift, int x, int y);
    // Also sent while no button is held.
    void moved(bool shift, int x, int y);
    void released();

protected:
    // The pointer moves over the panel in design with no button held: the
    // panel may show by its cursor what a press there would do.
    virtual void hovering(QPoint) {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool designing = true;
};
