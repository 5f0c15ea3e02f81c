/*
 * Converts stored Windows-1252 bytes to QString and back one character at a time through the
 * shared code-page tables. It adds the stored-path separator rule on top and tests whether text is
 * storable by checking that a round trip returns it unchanged.
 */
#include "Texts.h"

#include "../shared/Mvutils.h"

namespace platform {

QString fromCp1252(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text) out += QChar(static_cast<char16_t>(cp1252ToUnicode(static_cast<unsigned char>(c))));
    return out;
}

std::string toCp1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (const QChar c : text) out += unicodeToCp1252(c.unicode());
    return out;
}

QString fromStoredPath(std::string_view path) { return fromCp1252(::toStoredPath(path)); }

std::string toStoredPath(const QString& path) { return ::toStoredPath(toCp1252(path)); }

// A character outside the code page comes back as '?', so the comparison fails.
bool storable(const QString& text) { return fromCp1252(toCp1252(text)) == text; }

bool storablePath(const QString& path) { return storable(path) && !path.contains(u'\\'); }

}  // namespace platform
