// The most characters an author may put into a multi-line box, as a line
// edit's maximum length does for one line: typing and pasting stop at the
// limit, while a longer text set by the program is shown whole.
#pragma once

class QPlainTextEdit;

namespace inspector {

// Of `inserted` characters just typed or pasted into a box that now holds
// `length` characters, how many may stay under `limit`.
int keptInsertion(int length, int inserted, int limit);

}  // namespace inspector

// Holds `memo` to `limit` characters from now on. Texts set while the box's
// signals are blocked (loading a page) are left whole.
void limitTextLength(QPlainTextEdit* memo, int limit);
