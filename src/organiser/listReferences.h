// The question references of one list: adding, finding, moving, deleting and
// copying them, and the labels the tree shows for them.
#pragma once

#include <string>
#include <vector>

#include "organiser/listFile.h"

using References = std::vector<std::string>;

// A test question reference to a question file, its relative path not yet known.
std::string newReference(const std::string& path);
// The places (other than `except`) whose question file is exactly this path.
std::vector<int> placesOfFile(const References& refs, const std::string& path, int except = -1);
// Appends a reference; its place, or -1 when the list already holds 400.
int addReference(References& refs, const std::string& reference);
// Moves the reference at `from` so that it stands where `to` stood, the
// others keeping their order; a target past the end puts it last. Returns its
// new place (-1 and nothing changes for a bad source).
int moveReference(References& refs, int from, int to);
// Removes one reference; the rest close the gap.
bool deleteReference(References& refs, int place);

// The category names a reference belongs to, trimmed, at most 30.
std::vector<std::string> referenceCategories(const std::string& ref);
// The reference with these categories ("<cat>" name "</cat>" each).
std::string setReferenceCategories(const std::string& ref, const std::vector<std::string>& names);

// A question node's label: the file name without its extension, then in
// brackets the flags: text 310 when the file is missing, text 311 for a
// pre-test page, and each of its categories that is still a list category.
std::string questionNodeLabel(const std::string& ref, const ListCategories& categories, const std::string& missingText,
                              const std::string& preTestText);
// Text 322 + place number (from 1) + ": " + label.
std::string questionNodeCaption(int place, const std::string& label, const std::string& questionText);
// The window caption: text 312, then ": " and the list's name (text 313 when untitled).
std::string inspectorCaption(const ListContents* current, const std::string& inspectorText,
                             const std::string& untitledText);
