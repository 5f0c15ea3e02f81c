// How the editor names itself towards the system: its name for settings and
// data folders, and the title of its message boxes.
#pragma once

void setEditorIdentity();
