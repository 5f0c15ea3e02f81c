// The editor's small windows (About, the template chooser, progress) are made
// when they are first needed, after the language file was read; this gives a
// new one the captions of the language in use.
#pragma once

class QWidget;

// Makes `window` one of the main window's windows (when there is a main
// window) and applies the language file's lines to it. Later language
// switches reach it like every other window of the editor.
void adoptToolWindow(QWidget* window);
