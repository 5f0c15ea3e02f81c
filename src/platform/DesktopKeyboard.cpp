#include "DesktopKeyboard.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWindow>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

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

// The window the X server gives the keyboard to; none when it did not answer.
std::optional<xcb_window_t> serverKeyboardWindow(xcb_connection_t* connection) {
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!reply) return std::nullopt;
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    return focus;
}

enum class Keyboard { here, elsewhere, unknown };

Keyboard whereTheServerHasTheKeyboard(xcb_connection_t* connection) {
    const std::optional<xcb_window_t> focus = serverKeyboardWindow(connection);
    // The keyboard follows the pointer: where it goes is not known here.
    if (!focus || *focus == XCB_INPUT_FOCUS_POINTER_ROOT) return Keyboard::unknown;
    return windowWithId(*focus) ? Keyboard::here : Keyboard::elsewhere;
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

namespace {

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// The program's top-level window the X server has the keyboard in, if any.
QWindow* windowWithTheKeyboard(xcb_connection_t* connection) {
    const std::optional<xcb_window_t> focus = serverKeyboardWindow(connection);
    QWindow* window = focus ? windowWithId(*focus) : nullptr;
    while (window && window->parent()) window = window->parent();
    return window;
}

}  // namespace

void settleKeyboardIn(QWindow* window) {
    xcb_connection_t* connection = xConnection();
    if (!connection || !window || !window->handle() || QGuiApplication::focusWindow() == window) return;
    if (windowWithTheKeyboard(connection) != window) return;
    // The toolkit counts a window of its own active on the request to make
    // it so (its own requests to the window manager reach it too, and count
    // at once). Sent to the window alone, this one reaches this program and
    // no other: the window manager has nothing to do, the keyboard being
    // where it belongs.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = atomNamed(connection, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 1;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

class KeyboardLeftAlone::Filter final : public QAbstractNativeEventFilter {
public:
    explicit Filter(xcb_connection_t* connection)
        : connection(connection),
          protocols(atomNamed(connection, "WM_PROTOCOLS")),
          takeFocus(atomNamed(connection, "WM_TAKE_FOCUS")) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        // The toolkit hands the keyboard on to the modal window as a window
        // behind it gains the keyboard, loses it, or is offered it by the
        // desktop. Heard only once the keyboard has gone to another
        // program, such news is out of date: the hand-over would take the
        // keyboard back from there.
        switch (event->response_type & 0x7f) {
        case XCB_FOCUS_OUT: {
            auto* out = reinterpret_cast<xcb_focus_out_event_t*>(event);
            QWindow* modal = modalInFrontOf(out->event, out->detail, out->mode);
            // Heard as the modal window losing the keyboard, which hands
            // nothing on: the toolkit still learns that the program has
            // lost it.
            if (modal && keyboardLeft()) out->event = static_cast<xcb_window_t>(modal->winId());
            return false;
        }
        case XCB_FOCUS_IN: {
            const auto* in = reinterpret_cast<const xcb_focus_in_event_t*>(event);
            // The window lost the keyboard again since: the loss follows.
            return modalInFrontOf(in->event, in->detail, in->mode) && keyboardLeft();
        }
        case XCB_CLIENT_MESSAGE: {
            const auto* offer = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (offer->format != 32 || offer->type != protocols || offer->data.data32[0] != takeFocus) return false;
            return modalInFrontOf(offer->window, XCB_NOTIFY_DETAIL_NONLINEAR, XCB_NOTIFY_MODE_NORMAL) &&
                   keyboardLeft();
        }
        default:
            return false;
        }
    }

private:
    // The modal window in front of the program's window `id`, for a move of
    // the keyboard that is one: the pointer's moves and a grab's take the
    // keyboard from no one.
    static QWindow* modalInFrontOf(xcb_window_t id, std::uint8_t detail, std::uint8_t mode) {
        if (detail == XCB_NOTIFY_DETAIL_POINTER || mode == XCB_NOTIFY_MODE_GRAB || mode == XCB_NOTIFY_MODE_UNGRAB)
            return nullptr;
        QWindow* behind = windowWithId(id);
        QWindow* modal = QGuiApplication::modalWindow();
        if (!behind || !modal || !modal->handle() || modal == behind || modal->isAncestorOf(behind)) return nullptr;
        return modal;
    }
    bool keyboardLeft() const { return whereTheServerHasTheKeyboard(connection) == Keyboard::elsewhere; }

    xcb_connection_t* connection;
    xcb_atom_t protocols;
    xcb_atom_t takeFocus;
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
