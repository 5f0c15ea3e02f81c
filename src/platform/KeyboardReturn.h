// The keyboard goes back to where the author was once a box, dialog or
// modal window has closed, however it was answered. Left to the desktop, a
// box over a tool window (the property window, the list inspector and its
// windows, History, help) hands the keyboard to the main window, or even to
// another program's window, where the next keys would change a question,
// list or set the author never meant to touch.
//
// Taken just before a box or dialog shows and ended as soon as it has
// closed: the window that was active then is made active again, in front if
// it is still showing, with the focus where it was. A window closed or
// deleted meanwhile is left alone. Held over a long job, it also minds that
// the author may turn to another program while the job runs: the keyboard
// is then theirs, and the end of the job does not take it back.
#pragma once

#include <QPointer>

class QWidget;

namespace platform {

class KeyboardReturn {
public:
    KeyboardReturn();
    ~KeyboardReturn();
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;

    // Called as a job goes on, while a window of the program shows it, and
    // once more as it ends: the desktop having the keyboard in no window of
    // the program then means that another program has it. The last note
    // counts, so an author who came back gets the keyboard back in the
    // window the job started from.
    void noteWhereTheKeyboardIs();

private:
    QPointer<QWidget> window;
    QPointer<QWidget> focus;
    bool takenByAnotherProgram = false;
};

}  // namespace platform
