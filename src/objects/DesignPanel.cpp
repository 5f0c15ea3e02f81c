/*
 * Passes mouse presses, moves and releases on as signals only while designing; setDesigning
 * switches mouse tracking and the pointing cursor on or off with it. Outside design, the three
 * handlers do nothing.
 */
#include "DesignPanel.h"

#include <QMouseEvent>

namespace {

bool shiftHeld(const QMouseEvent* event) { return event->modifiers().testFlag(Qt::ShiftModifier); }

}  // namespace

DesignPanel::DesignPanel(QWidget* parent) : QFrame(parent) { setDesigning(true); }

void DesignPanel::setDesigning(bool flag) {
    designing = flag;
    setMouseTracking(flag);
    if (flag)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void DesignPanel::mousePressEvent(QMouseEvent* event) {
    if (!designing) return;
    const QPoint at = event->position().toPoint();
    emit pressed(event->button(), shiftHeld(event), at.x(), at.y());
}

void DesignPanel::mouseMoveEvent(QMouseEvent* event) {
    if (!designing) return;
    const QPoint at = event->position().toPoint();
    // Runs only when no button is held, and before moved is sent.
    if (event->buttons() == Qt::NoButton) hovering(at);
    emit moved(shiftHeld(event), at.x(), at.y());
}

void DesignPanel::mouseReleaseEvent(QMouseEvent*) {
    if (designing) emit released();
}
