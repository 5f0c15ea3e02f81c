// The hint handler of the whole application: every hint shown in a status
// bar, over any of the editor's windows, goes to the main window, which
// remembers the spoken key of a hint it knows. Hints wait and stay as long
// as the editor's author expects them to.
#pragma once

class TMainForm;

// Watches the application's status tips for `form` for as long as it lives,
// and sets the times every hint of the editor waits before it shows and
// stays shown.
void installApplicationHints(TMainForm* form);
