// Markup, value texts, media checks, relative media paths and the scrambled
// data files that every stored document passes through.
//
// Texts are single-byte (Windows Latin-1) strings; positions and searches are
// byte-wise and case-sensitive. Nothing here uses Qt.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// ---------------------------------------------------------------------------
// Tag markup: "<name>value</name>" elements, no attributes, no escaping.

// The value of the first "<name>" up to the first "</name>" of the whole text;
// "" when either is missing or the closing tag comes first.
std::string getTag(std::string_view text, std::string_view name);
// getTag read as a 32-bit integer (decimal, or hex after "$", "x" or "0x");
// the default for a missing, empty, malformed or out-of-range value.
int getTagInt(std::string_view text, std::string_view name, int defaultValue);
// The text without its first element of that name, the two halves trimmed and
// joined; unchanged when either tag is missing.
std::string removeTag(std::string_view text, std::string_view name);
// "<name>value</name> " followed by removeTag(text, name): the newest element
// always stands first.
std::string setTag(std::string_view text, std::string_view name, std::string_view value);
// "<name>value</name>", and one blank after it when asked: a default markup
// written element by element.
std::string tagElement(std::string_view name, std::string_view value, bool blankAfter = false);

// A byte of code 32 or less: what trimText removes and blanks between elements are made of.
bool isTrimmed(char c);
// Removes leading and trailing bytes of code 32 or less.
std::string trimText(std::string_view text);
// Reads a whole text as a 32-bit integer the way getTagInt does.
bool parseInt32(std::string_view text, int& value);
// Reads a whole text of plain decimal digits (no sign, no blank) as a count
// or a length. Anything else, or a value above maximum, is refused with
// false: a number read from a file never throws and never wraps.
bool parseDecimalDigits(std::string_view text, std::uint64_t maximum, std::uint64_t& value);

// The filter every typed value passes: 93 kept characters, single blanks, trimmed.
std::string cleanText(std::string_view text);

// Marks and scores are whole numbers of hundredths.
int parseHundredths(std::string_view text);
std::string formatHundredths(std::int64_t hundredths);
std::string formatHundredthsShort(std::int64_t hundredths, int count);

// The text an empty value is stored as, and the "no file" value of file tags.
inline constexpr std::string_view emptyPlaceholder = "-empty45646-";
inline constexpr std::string_view noFile = "0";

// ---------------------------------------------------------------------------
// Paths. Stored paths may use "\" or "/"; we always write "/".

bool isPathSeparator(char c);
// The folder part of a path with its final separator ("" when there is none).
std::string folderOfPath(std::string_view path);
// The part after the last separator.
std::string fileNameOfPath(std::string_view path);
// The extension of the file name, from its last ".", in lower case ("" when none).
std::string lowerExtension(std::string_view path);
// Turns every "\" into "/".
std::string toStoredPath(std::string_view path);
// True when the path names an existing regular file (a folder never counts).
bool fileExists(std::string_view path);
// A chosen file name with its extension, whatever was typed, replaced by
// `extension` (a name that only starts with a dot keeps it).
std::string withExtension(std::string_view chosen, std::string_view extension);
// True when the two paths name one file: the same text, or the same file
// reached through "..", "." or a link. The paths themselves stay as chosen.
bool isSameFile(std::string_view a, std::string_view b);

// ---------------------------------------------------------------------------
// Media files.

// Sum of the bytes, each read as a signed 8-bit value.
int byteSum(std::string_view bytes);
// A cheap check that a file's first bytes fit the kind its extension claims.
// A file that cannot be opened passes (callers test existence themselves).
bool isMediaFileValid(const std::string& path);
// The relative twin of a media path, as stored beside the absolute one.
std::string makeRelativeMediaPath(std::string_view base, std::string_view media);
// The markup with the relative tag of a media pair recomputed from its
// absolute tag against base. An unchanged value is left where it stands, so
// that saving an unchanged document writes the same text again.
std::string refreshRelativeTag(std::string_view markup, std::string_view absTag, std::string_view relTag,
                               std::string_view base);
// The two tags of a media reference: the absolute path and its relative twin.
struct MediaPair {
    const char* absTag;
    const char* relTag;
};
// refreshRelativeTag over every pair of one block. Refreshing one pair can
// disturb another in damaged markup whose tags overlap, so the pairs are
// refreshed until the block settles (a few rounds at most; one for every
// well-formed block): the block then saves the same way every time.
std::string refreshRelativeTags(std::string_view markup, std::span<const MediaPair> pairs, std::string_view base);
// True when the path starts at the root of the file system.
bool isRootedPath(std::string_view path);
// The file a media pair stands for: the absolute path when that file exists,
// else the relative path taken from the document's folder when that file
// exists (a document moved together with its media), else the relative path
// a save would store for the absolute one, else "". A document not
// saved yet has no folder, so only its absolute path counts; a path in the
// absolute tag that is not rooted is never looked up from the working folder.
std::string resolveMediaPath(std::string_view absPath, std::string_view relPath, std::string_view documentPath);
// resolveMediaPath over a pair of tags. When the file was found through the
// relative path, the absolute tag is brought up to date in place (finding a
// file again is no edit). "" for "0" (no file) and for a file not found.
std::string resolveMediaTags(std::string& markup, std::string_view absTag, std::string_view relTag,
                             std::string_view documentPath);

// ---------------------------------------------------------------------------
// Scrambled data files.

// Chosen by the lower-case extension: ".mvl" 1, ".mvs" 2, ".mvb" 3, ".mvr" 4,
// ".mvc" 5, anything else (question files included) 0.
int dataFileKind(std::string_view fileName);
bool isPlainTextFile(std::string_view fileName);

// Builds the scrambler tables; safe to call more than once.
void initScrambler();
std::string substituteText(std::string_view text, std::string_view key);
std::string unsubstituteText(std::string_view text, std::string_view key);
// Check marker + salt + document, substituted under one of the kind's keys.
std::string scrambleText(std::string_view text, int kind);
// The document back. When no key of the kind yields the check marker the
// last key's reading is returned; markerFound (when given) tells the caller.
std::string unscrambleText(std::string_view text, int kind, bool* markerFound = nullptr);

enum class DataFileStatus {
    ok,             // read and (when scrambled) the check marker was found
    unreadable,     // missing, not a regular file, or the user may not read it
    markerMissing,  // not a document of this kind, or damaged
};

// Reads a document; ".txt" files are plain, every other file is unscrambled
// under the kind of its extension. The status tells loaders to refuse a file.
std::string readKindFile(const std::string& fileName, DataFileStatus* status = nullptr);
// Writes a document through a temporary file beside the target, then renames
// it over the target: 1 when written, 0 (old file intact) on any failure.
// A link is written through to the file it names; a replaced file keeps its
// mode (and its owner where the user may set it). An existing file the user
// may not write, or anything but a regular file, is refused.
int writeKindFile(const std::string& fileName, std::string_view text);

// ---------------------------------------------------------------------------
// Code page. Stored texts are Windows-1252 bytes; the file system and the
// toolkit speak UTF-8 / Unicode.

// Unicode code point of a Windows-1252 byte.
char32_t cp1252ToUnicode(unsigned char byte);
// The Windows-1252 byte of a code point, or '?' when the code page lacks it.
char unicodeToCp1252(char32_t codePoint);
std::string cp1252ToUtf8(std::string_view text);
std::string utf8ToCp1252(std::string_view text);
// A stored path as the operating system wants it: "/" separators, UTF-8.
std::string osPath(std::string_view storedPath);
// The other way: a path the operating system gave (UTF-8, as on a command
// line) as the documents and the file functions here take it.
std::string storedPathFromOs(std::string_view systemPath);

// ---------------------------------------------------------------------------
// Author values in markup. A typed value could hold the text of a tag and so
// change the structure of the document it is stored in. encodeMarkupValue
// makes such text inert and decodeMarkupValue gives it back exactly:
// "<" before a letter, "/" or "!" becomes "&lt;", and "&" becomes "&amp;"
// where it would otherwise read as one of the two. Ordinary text such as
// "x < y" or "Tom & Jerry" is stored as typed.
std::string encodeMarkupValue(std::string_view value);
std::string decodeMarkupValue(std::string_view stored);
// getTag / setTag for author values and paths.
std::string getTagText(std::string_view text, std::string_view name);
std::string setTagText(std::string_view text, std::string_view name, std::string_view value);
