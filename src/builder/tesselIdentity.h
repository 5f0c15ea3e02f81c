// How the builder names itself towards the system: its settings, the file
// HarvelMorvaneTL.ini of the maker's folder, apart from the editor's.
#pragma once

inline constexpr const char* tesselSettingsOrganisation = "Harvel";
inline constexpr const char* tesselSettingsApplication = "HarvelMorvaneTL";
