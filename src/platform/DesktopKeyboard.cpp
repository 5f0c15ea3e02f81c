#include "DesktopKeyboard.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWindow>
#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {
namespace {

xcb_connection_t* xConnection() {
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// A window of this program, by its id on the X server.
QWindow* windowWithId(xcb_window_t id) {
    if (id == XCB_NONE) return nullptr;
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow* window : windows)
        if (window->handle() && window->winId() == id) return window;
    return nullptr;
}

enum class Keyboard { here, elsewhere, unknown };

Keyboard whereTheServerHasTheKeyboard(xcb_connection_t* connection) {
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!reply) return Keyboard::unknown;
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    // The keyboard follows the pointer: where it goes is not known here.
    if (focus == XCB_INPUT_FOCUS_POINTER_ROOT) return Keyboard::unknown;
    return windowWithId(focus) ? Keyboard::here : Keyboard::elsewhere;
}

}  // namespace

bool keyboardIsWithAnotherProgram() {
    if (xcb_connection_t* connection = xConnection()) {
        const Keyboard where = whereTheServerHasTheKeyboard(connection);
        if (where != Keyboard::unknown) return where == Keyboard::elsewhere;
    }
    // Elsewhere the toolkit hears of a move as it happens.
    return QGuiApplication::focusWindow() == nullptr;
}

class KeyboardLeftAlone::Filter final : public QAbstractNativeEventFilter {
public:
    explicit Filter(xcb_connection_t* connection) : connection(connection) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_FOCUS_OUT) return false;
        auto* out = reinterpret_cast<xcb_focus_out_event_t*>(event);
        // The pointer's moves and a grab's take the keyboard from no one.
        if (out->detail == XCB_NOTIFY_DETAIL_POINTER || out->mode == XCB_NOTIFY_MODE_GRAB ||
            out->mode == XCB_NOTIFY_MODE_UNGRAB)
            return false;
        QWindow* behind = windowWithId(out->event);
        QWindow* modal = QGuiApplication::modalWindow();
        if (!behind || !modal || !modal->handle() || modal == behind || modal->isAncestorOf(behind)) return false;
        if (whereTheServerHasTheKeyboard(connection) != Keyboard::elsewhere) return false;
        out->event = static_cast<xcb_window_t>(modal->winId());
        return false;
    }

private:
    xcb_connection_t* connection;
};

KeyboardLeftAlone::KeyboardLeftAlone() {
    if (xcb_connection_t* connection = xConnection()) {
        filter = std::make_unique<Filter>(connection);
        qApp->installNativeEventFilter(filter.get());
    }
}

KeyboardLeftAlone::~KeyboardLeftAlone() {
    if (filter && qApp) qApp->removeNativeEventFilter(filter.get());
}

}  // namespace platform
