// The keys a several-line box shares with the one-line boxes beside it.
#pragma once

class QPlainTextEdit;

// Tab and Shift+Tab leave `box` for the next or the previous control, as
// they leave a one-line box: what such a box stores never holds a tab, and
// the author goes through a form with Tab. Ctrl+Tab and Ctrl+Shift+Tab type
// nothing into it either; they go on to the window around it, as they do
// from a one-line box. Not for a box whose text may hold tabs.
void leaveBoxOnTab(QPlainTextEdit* box);
