// Escaping a value for the place it stands in a generated page. A value the
// author typed (a name, a text, an answer, a file name) may hold any of the
// characters that end an attribute, a script string or a script element;
// each helper makes it stand there as one inert value that shows unchanged.
// Ordinary values come out exactly as they went in.
//
// Texts are Windows-1252 bytes; the pages declare that code page, so bytes
// above 127 pass through unchanged except in URLs.
#pragma once

#include <string>
#include <string_view>

// Text between tags: "&", "<" and ">" become entities.
std::string htmlText(std::string_view text);

// An attribute value in double or single quotes: "&", "<", ">", '"' and "'"
// become entities.
std::string htmlAttribute(std::string_view value);

// A relative URL: the Windows-1252 bytes as UTF-8, every byte but the
// unreserved characters and "/" percent-encoded. The result holds only
// letters, digits, "-", ".", "_", "~", "/" and "%", so it stands unchanged
// in an attribute and in a script string as well.
std::string urlPath(std::string_view path);

// The inside of a script string literal in single or double quotes: the
// backslash, both quotes, line breaks and every other control character are
// escaped, and so is "<" so that no "</script>" (or "<!--") can close the
// script element around it. The same text stands safely in document.write.
std::string jsString(std::string_view text);

// An id: only its ASCII letters and digits. Element ids, layer ids, page
// names and script names are built from object ids, so they must not carry
// anything else.
std::string idText(std::string_view id);
