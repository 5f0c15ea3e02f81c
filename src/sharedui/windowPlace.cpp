#include "sharedui/windowPlace.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace {

QMargins marginsOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect inside = window->geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

bool framed(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    return !window->windowFlags().testFlag(Qt::FramelessWindowHint) && type != Qt::Popup && type != Qt::ToolTip &&
           type != Qt::SplashScreen;
}

// The window's frame once it has one; before, the frame of another window
// of the program, which the same window manager draws alike (a maximised
// window has no side borders, so it does not count).
QMargins frameMargins(const QWidget* window) {
    if (!framed(window)) return {};
    if (const QMargins own = marginsOf(window); window->isVisible() && !own.isNull()) return own;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || !framed(other) || other->isMaximized() || other->isFullScreen())
            continue;
        if (const QMargins margins = marginsOf(other); !margins.isNull()) return margins;
    }
    return {};
}

void place(QWidget* window, const QPoint& wanted);

// The window manager frames a window some time after it is shown: once the
// window has its own frame, it is placed again by that frame, once.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* window, const QPoint& wanted) : QObject(window), wanted(wanted), window(window) {
        setObjectName(name);
        window->installEventFilter(this);
    }
    static constexpr const char* name = "FrameWatch";
    QPoint wanted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == window && (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) &&
            window->isVisible() && !marginsOf(window).isNull()) {
            window->removeEventFilter(this);
            QTimer::singleShot(0, window, [window = window, wanted = wanted] { place(window, wanted); });
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window;
};

void place(QWidget* window, const QPoint& wanted) {
    const QRect area = availableArea(window, wanted);
    if (area.isEmpty()) {
        window->move(wanted);
        return;
    }
    const QMargins frame = frameMargins(window);
    const QSize room = area.size().shrunkBy(frame);
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room).expandedTo(window->minimumSize()));
    window->move(placeWithin(area, wanted, window->size().grownBy(frame)));
}

}  // namespace

QPoint placeWithin(const QRect& area, const QPoint& wanted, const QSize& frame) {
    const int left = std::max(area.left(), std::min(wanted.x(), area.left() + area.width() - frame.width()));
    const int top = std::max(area.top(), std::min(wanted.y(), area.top() + area.height() - frame.height()));
    return {left, top};
}

QRect availableArea(const QWidget* window, const QPoint& point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen && window) screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void placeWindow(QWidget* window, const QPoint& wanted) {
    place(window, wanted);
    if (!framed(window) || (window->isVisible() && !marginsOf(window).isNull())) return;
    // Until then the frame is a guess; one watch per window, for the last place asked.
    if (auto* watch = window->findChild<QObject*>(FrameWatch::name, Qt::FindDirectChildrenOnly))
        static_cast<FrameWatch*>(watch)->wanted = wanted;
    else
        new FrameWatch(window, wanted);
}

void placeWindowOver(QWidget* window, const QRect& over) {
    const QSize frame = window->size().grownBy(frameMargins(window));
    placeWindow(window, over.center() - QPoint(frame.width() / 2, frame.height() / 2));
}
