// Where the keyboard is, as the desktop has it now. On X the toolkit tells
// of a move to another program only some time after it happened (it waits
// for a window of its own to take the keyboard first), and nothing at all
// while the program is busy: a long job would decide on where the keyboard
// was before its last step. The X server is asked instead.
#pragma once

#include <memory>

class QWindow;

namespace platform {

// True when the desktop has the keyboard in a window of another program,
// or in none.
bool keyboardIsWithAnotherProgram();

// The toolkit counts a window active as the desktop reports that it gained
// the keyboard, but also as soon as it asks the desktop to make the window
// active, before the desktop has done so. A window shown and hidden before
// the desktop came to it (a short job's progress window on a busy machine)
// leaves the toolkit counting that window, gone, as active, while the
// desktop kept the keyboard in the window behind: the desktop has no move
// to report, the toolkit asks it for nothing more when that window is to be
// active again, and the keys typed there reach none of its widgets. Called
// once the keyboard was asked back for `window`: when the desktop has it
// there already and the toolkit counts another window active, the toolkit
// is told that `window` is active.
void settleKeyboardIn(QWindow* window);

// Held while a long job runs behind the modal window that shows it. The
// toolkit hands the keyboard on to the modal window as a window behind it
// gains the keyboard, loses it, or is offered it by the desktop, and does so
// even when it hears of that late, the job having held the program's thread,
// once the keyboard has gone to another program: the modal window would
// take it back from there. While this is held, such news heard once the
// keyboard is elsewhere hands nothing on.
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
