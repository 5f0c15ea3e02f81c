// Where the keyboard is, as the desktop has it now. On X the toolkit tells
// of a move to another program only some time after it happened (it waits
// for a window of its own to take the keyboard first), and nothing at all
// while the program is busy: a long job would decide on where the keyboard
// was before its last step. The X server is asked instead.
#pragma once

#include <memory>

namespace platform {

// True when the desktop has the keyboard in a window of another program,
// or in none.
bool keyboardIsWithAnotherProgram();

// Held while a long job runs behind the modal window that shows it. The
// toolkit hands the keyboard of a window behind a modal one on to the modal
// one, and does so even when it hears late, the job having held the
// program's thread, that the keyboard left for another program: the modal
// window would take it back from there. While this is held, a window behind
// the modal one that lost the keyboard to another program is heard as the
// modal one losing it, which hands nothing on.
class KeyboardLeftAlone {
public:
    KeyboardLeftAlone();
    ~KeyboardLeftAlone();
    KeyboardLeftAlone(const KeyboardLeftAlone&) = delete;
    KeyboardLeftAlone& operator=(const KeyboardLeftAlone&) = delete;

private:
    class Filter;
    std::unique_ptr<Filter> filter;
};

}  // namespace platform
