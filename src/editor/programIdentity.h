// How the editor names itself towards the system: its name for settings and
// data folders, and the title of its message boxes.
#pragma once

// The editor's settings: the file HarvelMorvaneEd.ini of the maker's folder.
inline constexpr const char* editorSettingsOrganisation = "Harvel";
inline constexpr const char* editorSettingsApplication = "HarvelMorvaneEd";

void setEditorIdentity();
