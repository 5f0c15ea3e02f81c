// The hint handler of the whole application: every hint shown in a status
// bar, over any of the editor's windows, goes to the main window, which
// remembers the spoken key of a hint it knows.
#pragma once

class TMainForm;

// Watches the application's status tips for `form` for as long as it lives.
void watchApplicationHints(TMainForm* form);
