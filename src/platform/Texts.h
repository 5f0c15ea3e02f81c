// Stored texts are Windows-1252 bytes; widgets and Qt's file APIs take
// QString. These are the only crossings between the two.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform {

QString fromCp1252(std::string_view text);
std::string toCp1252(const QString& text);
// A stored path ("\" or "/" separators) as a Qt path.
QString fromStoredPath(std::string_view path);
// A Qt path as stored ("/" separators, Windows-1252).
std::string toStoredPath(const QString& path);
// True when the text survives being stored: every character is one the
// Windows-1252 code page has.
bool storable(const QString& text);
// True when a path or file name survives being stored: storable, and
// without a "\", which a stored path reads as a separator, so that the
// path would name another file.
bool storablePath(const QString& path);

}  // namespace platform
