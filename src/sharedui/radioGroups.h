// Groups of radio buttons that the keyboard works as the mouse does.
#pragma once

#include <QList>

class QAbstractButton;

// Makes `group` (radio buttons that exclude one another) one Tab stop that
// lands on its checked button, or on its first when none is checked (of the
// buttons shown and enabled: a hidden choice never takes the stop away),
// whoever set the check: a click, the arrow keys or the program showing a
// stored value. The toolkit keeps the stop on the button last focused, and
// moves the check with an arrow key only from a focused button that is
// checked; a check set by the program would leave Tab on a stale button
// whose arrows move the focus ring alone. A focus already inside the group
// follows the check for the same reason. Holds for as long as the first
// button lives.
void keepTabOnCheckedButton(const QList<QAbstractButton*>& group);
