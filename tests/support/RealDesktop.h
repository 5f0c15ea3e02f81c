// A real desktop for the tests of what only a real one shows: an X server of
// the test's own (Xvfb) with a window manager (openbox), and the window of
// another program the author may turn to. On it the toolkit hears of focus
// moves as a real desktop reports them, late, and the window manager
// decides who may take the keyboard.
#pragma once

#include <cstdint>
#include <string>

struct xcb_connection_t;

// Starts the X server and its window manager and points the programs at
// them (DISPLAY, and the toolkit's X platform), before the application is
// made. Empty when they run; otherwise why the desktop could not be had.
std::string startRealDesktop();
// Why the tests are skipped (the programs are not installed), or empty.
const std::string& realDesktopMissing();
void stopRealDesktop();
// The window manager stands still until resumed, as one on a busy machine
// that has not yet come to what it was asked.
void pauseWindowManager();
void resumeWindowManager();

// Another program's window, on a connection of its own: to the server and
// the window manager it is another client, as a terminal would be.
class OtherProgram {
public:
    OtherProgram();
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // The author turns to it, as a click on it would: the window manager
    // is asked as a pager asks, and the keyboard is there on return.
    bool takeKeyboard();
    // The author clicks a window of the program under test, by its id.
    bool giveKeyboardTo(std::uint32_t window);
    bool hasKeyboard();
    // The X server gives the keyboard to a window of the program under test
    // straight away, as a window manager does.
    bool setKeyboardWindow(std::uint32_t window);
    // The program under test is asked to take the keyboard in a window, as
    // a window manager asks.
    void offerKeyboard(std::uint32_t window);
    // Whether the keyboard left this window since it last took it. Every
    // request the program under test made of the window manager before
    // this call has been carried out by then.
    bool lostKeyboard();
    // The window the X server gives the keyboard to now.
    std::uint32_t keyboardWindow();
    // The author presses a key, with the modifiers held (the X server's
    // modifier bits), as the X server brings it to the window it gives the
    // keyboard to now. False when the key is not on the keyboard or no
    // window has the keyboard.
    bool pressKey(std::uint32_t keysym, std::uint16_t modifiers);

private:
    void settleWindowManager();
    std::uint32_t atom(const char* name);

    xcb_connection_t* connection = nullptr;
    std::uint32_t root = 0;
    std::uint32_t window = 0;
    bool above = false;
    bool lost = false;
};
