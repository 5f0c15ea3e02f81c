/*
 * Starts a private X server (Xvfb) and window manager (openbox) as child processes, points this
 * process at them through DISPLAY and QT_QPA_PLATFORM, and later stops them and removes the
 * temporary window manager settings file. The file-scope pids, the missing-programs text and the
 * settings path are shared by the start, stop, pause and resume functions. startRealDesktop must
 * run first, because OtherProgram connects to whatever DISPLAY names. OtherProgram is a second X
 * client with its own window. Through it a test can ask the window manager to move the keyboard,
 * send key events to the focused window, and tell whether its window lost focus.
 */
#include "RealDesktop.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "WaitUntil.h"

namespace {

// Generous: the machine may be busy, and each step answers within a moment
// when it is not.
constexpr int deadlineMs = 60000;

// Zero means not started or already stopped. A failed fork leaves -1, so stopRealDesktop skips any
// value of zero or below.
pid_t serverProcess = 0;
pid_t managerProcess = 0;
// Set only when Xvfb or openbox is not installed; other start failures are returned but not kept
// here.
std::string missing;
// Path of the temporary openbox settings file, or empty; stopRealDesktop unlinks it.
std::string managerSettings;

// Empty when the program is not on PATH, which startRealDesktop treats as missing.
std::string findProgram(const char* name) { return QStandardPaths::findExecutable(name).toStdString(); }

// The parent gets the child's pid, or -1 if fork failed. The child closes every descriptor from 3
// to 1023 except keepFd, so only the server holds the pipe's write end. execv needs a full path,
// hence findProgram's result as argv[0]; 127 is the exit status if exec fails.
pid_t spawn(const std::vector<std::string>& arguments, int keepFd = -1) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    const int quiet = ::open("/dev/null", O_RDWR);
    ::dup2(quiet, STDIN_FILENO);
    ::dup2(quiet, STDOUT_FILENO);
    ::dup2(quiet, STDERR_FILENO);
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd) ::close(fd);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// One deadline serves every wait in this file.
bool within(const std::function<bool()>& condition) { return waitUntil(condition, deadlineMs); }

// xcb replies are malloc'd and belong to the caller, so they go to std::free; a null reply is
// never freed.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// only_if_exists is 0, so the server creates the atom if it is new; XCB_ATOM_NONE when no reply
// came.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Asks for up to 64 four-byte units of any type. An absent property has format 0 and gives an
// empty vector. The length is in bytes, so two atoms (8 bytes) give two values.
std::vector<std::uint32_t> propertyValues(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// A request to an EWMH window manager goes to the root with the substructure masks, where the
// manager listens; the flush sends it at once.
void sendToWindowManager(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                         std::uint32_t d0, std::uint32_t d1, std::uint32_t d2, std::uint32_t d3) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    message.data.data32[0] = d0;
    message.data.data32[1] = d1;
    message.data.data32[2] = d2;
    message.data.data32[3] = d3;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

xcb_window_t inputFocus(xcb_connection_t* connection) {
    const Owned<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    return reply ? reply->focus : XCB_NONE;
}

}  // namespace

// Checks for both programs before spawning either, so a skip leaves no processes behind.
std::string startRealDesktop() {
    const std::string server = findProgram("Xvfb");
    const std::string manager = findProgram("openbox");
    if (server.empty() || manager.empty()) {
        missing = "needs Xvfb and openbox (packages xvfb and openbox)";
        return missing;
    }
    // With -displayfd the server writes its display number and a newline to this descriptor once
    // it accepts connections.
    int channel[2];
    if (::pipe(channel) != 0) return "no pipe for the X server's display number";
    // The server picks a display number that is free and says which.
    serverProcess = spawn({server, "-displayfd", std::to_string(channel[1]), "-screen", "0", "1600x1200x24",
                           "-nolisten", "tcp"},
                          channel[1]);
    ::close(channel[1]);
    // Read byte by byte up to the newline: "1\n" gives ":1". If the server exits first, read
    // returns 0 and the number stays empty.
    std::string number;
    char c = 0;
    while (::read(channel[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(channel[0]);
    // The server's pid stays recorded here, so stopRealDesktop still reaps it.
    if (number.empty()) return "the X server did not start";
    const std::string display = ":" + number;
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The window manager's own settings, but for one: a new window gets the
    // keyboard only when its program asks for it, so that what the program
    // asks is what a test sees.
    std::vector<std::string> managerCall = {manager, "--sm-disable"};
    // Without the system defaults openbox starts with its built-in settings and no --config-file.
    std::ifstream defaults("/etc/xdg/openbox/rc.xml");
    if (defaults) {
        std::ostringstream text;
        text << defaults.rdbuf();
        std::string settings = text.str();
        const std::string focusNew = "<focusNew>yes</focusNew>";
        // Only the first occurrence is replaced; when it is absent the copy is passed unchanged.
        if (const size_t at = settings.find(focusNew); at != std::string::npos)
            settings.replace(at, focusNew.size(), "<focusNew>no</focusNew>");
        // mkstemp fills in the Xs and creates the file; on failure openbox gets no settings file.
        char path[] = "/tmp/mvdesktop-rc-XXXXXX";
        const int file = ::mkstemp(path);
        if (file >= 0) {
            (void)!::write(file, settings.data(), settings.size());
            ::close(file);
            managerSettings = path;
            managerCall.insert(managerCall.end(), {"--config-file", managerSettings});
        }
    }
    managerProcess = spawn(managerCall);

    // A connection only for the wait below, closed before returning; xcb needs xcb_disconnect even
    // for a connection in error.
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return "no connection to the X server";
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t check = internAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    // openbox sets this root property once it manages the screen, so it marks readiness.
    const bool managed = within([&] { return !propertyValues(connection, root, check).empty(); });
    xcb_disconnect(connection);
    return managed ? std::string() : "the window manager did not start";
}

const std::string& realDesktopMissing() { return missing; }

// A stopped manager would not act on SIGTERM until continued and waitpid would block, so it is
// resumed first. Clearing the pids makes a second call do nothing.
void stopRealDesktop() {
    resumeWindowManager();
    for (pid_t* process : {&managerProcess, &serverProcess}) {
        if (*process <= 0) continue;
        ::kill(*process, SIGTERM);
        ::waitpid(*process, nullptr, 0);
        *process = 0;
    }
    if (!managerSettings.empty()) ::unlink(managerSettings.c_str());
    managerSettings.clear();
}

// SIGSTOP cannot be caught; requests to the manager wait in its queue until SIGCONT.
void pauseWindowManager() {
    if (managerProcess > 0) ::kill(managerProcess, SIGSTOP);
}

void resumeWindowManager() {
    if (managerProcess > 0) ::kill(managerProcess, SIGCONT);
}

// Placed at 1250,40 with size 300x200 on the 1600x1200 screen. The values follow the mask bits'
// order, background pixel before event mask; focus events feed lostKeyboard.
OtherProgram::OtherProgram() : connection(xcb_connect(nullptr, nullptr)) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    root = screen->root;
    window = xcb_generate_id(connection);
    const std::uint32_t values[] = {screen->white_pixel,
                                    std::uint32_t{XCB_EVENT_MASK_FOCUS_CHANGE} | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 1250, 40, 300, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                      values);
    // sizeof - 1 leaves out the terminating null. WM_CLASS keeps both nulls: instance name, then
    // class name.
    const char name[] = "Terminal";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof name - 1, name);
    const char windowClass[] = "terminal\0Terminal";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        sizeof windowClass, windowClass);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    // Shown once the window manager has framed it and mapped it.
    const xcb_atom_t frame = atom("_NET_FRAME_EXTENTS");
    // The result is not checked; a window the manager never frames only delays the constructor by
    // the deadline.
    within([&] { return !propertyValues(connection, window, frame).empty(); });
}

OtherProgram::~OtherProgram() { xcb_disconnect(connection); }

std::uint32_t OtherProgram::atom(const char* name) { return internAtom(connection, name); }

// True once the server reports target as the focus within the deadline.
bool OtherProgram::giveKeyboardTo(std::uint32_t target) {
    // As a pager asks (source 2): the window manager does as the author says.
    sendToWindowManager(connection, root, target, atom("_NET_ACTIVE_WINDOW"), 2, XCB_CURRENT_TIME, 0, 0);
    return within([&] { return inputFocus(connection) == target; });
}

// Clearing lost here means lostKeyboard reports only focus moves after this turn.
bool OtherProgram::takeKeyboard() {
    if (!giveKeyboardTo(window)) return false;
    // What came before belongs to the time before the author turned here.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) std::free(event);
    lost = false;
    return true;
}

// Bypasses the window manager; if target goes away, focus reverts to its parent.
bool OtherProgram::setKeyboardWindow(std::uint32_t target) {
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, target, XCB_CURRENT_TIME);
    xcb_flush(connection);
    return within([&] { return inputFocus(connection) == target; });
}

// Event mask 0 sends the message to the client that created target, not to listeners on it.
void OtherProgram::offerKeyboard(std::uint32_t target) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = target;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_TAKE_FOCUS");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    // Delivered once the server has answered a later request.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

bool OtherProgram::hasKeyboard() { return inputFocus(connection) == window; }

std::uint32_t OtherProgram::keyboardWindow() { return inputFocus(connection); }

// Matches only the first keysym of each keycode, the unshifted one. With 7 keysyms per code, a
// match at index 14 gives code first + 2. X keycodes start at 8 or above, so 0 can mean not found.
bool OtherProgram::pressKey(std::uint32_t keysym, std::uint16_t modifiers) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const std::uint8_t first = setup->min_keycode;
    const Owned<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, first, setup->max_keycode - first + 1), nullptr),
        &std::free);
    if (!mapping || mapping->keysyms_per_keycode == 0) return false;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int count = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
    xcb_keycode_t code = 0;
    for (int at = 0; at < count && code == 0; at += mapping->keysyms_per_keycode)
        if (symbols[at] == keysym) code = static_cast<xcb_keycode_t>(first + at / mapping->keysyms_per_keycode);
    const xcb_window_t target = inputFocus(connection);
    // None and PointerRoot are not windows to send a key to.
    if (code == 0 || target == XCB_NONE || target == XCB_INPUT_FOCUS_POINTER_ROOT) return false;
    // Sent with SendEvent, so the receiver sees these as synthetic events.
    for (const std::uint8_t type : {std::uint8_t{XCB_KEY_PRESS}, std::uint8_t{XCB_KEY_RELEASE}}) {
        xcb_key_press_event_t key{};
        key.response_type = type;
        key.detail = code;
        key.time = XCB_CURRENT_TIME;
        key.root = root;
        key.event = target;
        key.state = modifiers;
        key.same_screen = 1;
        xcb_send_event(connection, 0, target,
                       type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char*>(&key));
    }
    xcb_flush(connection);
    return true;
}

// Toggling means each call asks for a change the property will show, so the wait below cannot pass
// on an old state. Action 1 adds the state and 0 removes it; source 2 marks a pager.
void OtherProgram::settleWindowManager() {
    // The window manager carries out requests in the order they reach it:
    // once it has carried out one asked now, it has carried out every one
    // the program under test made before.
    above = !above;
    const xcb_atom_t state = atom("_NET_WM_STATE");
    const xcb_atom_t aboveState = atom("_NET_WM_STATE_ABOVE");
    sendToWindowManager(connection, root, window, state, above ? 1 : 0, aboveState, 0, 2);
    within([&] {
        const std::vector<std::uint32_t> states = propertyValues(connection, window, state);
        const bool isAbove = std::find(states.begin(), states.end(), aboveState) != states.end();
        return isAbove == above;
    });
}

bool OtherProgram::lostKeyboard() {
    settleWindowManager();
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        // The top bit marks events sent with SendEvent; masking it out counts those too.
        if ((event->response_type & 0x7f) == XCB_FOCUS_OUT) {
            const auto* out = reinterpret_cast<xcb_focus_out_event_t*>(event);
            // A grab's moves are no one taking the keyboard.
            if (out->event == window && out->detail != XCB_NOTIFY_DETAIL_POINTER &&
                (out->mode == XCB_NOTIFY_MODE_NORMAL || out->mode == XCB_NOTIFY_MODE_WHILE_GRABBED))
                lost = true;
        }
        std::free(event);
    }
    // lost stays set across calls until takeKeyboard; without a recorded FocusOut, a focus
    // elsewhere still counts.
    return lost || !hasKeyboard();
}
