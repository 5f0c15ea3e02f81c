/*
 * Keeps a list's question references as markup strings, each holding the file's absolute path
 * under mvFileAbs, a relative path, a pre-test flag and an optional Categories block of cat
 * elements. The editing helpers change a References vector in place, and report a bad place or a
 * full list with -1 or false instead of changing it. The label helpers read the same tags back and
 * add the tree's flags, showing a category only when it is also one of the list's own categories.
 */
#include "organiser/listReferences.h"

#include "organiser/listFile.h"
#include "shared/Mvutils.h"

std::string newReference(const std::string& path) {
    // The relative path starts as a single space and the pre-test flag as 0; only the absolute
    // path goes through encodeMarkupValue.
    return "<mvFileAbs>" + encodeMarkupValue(path) + "</mvFileAbs><mvFileRel> </mvFileRel><mvFilePreTest>0</mvFilePreTest>";
}

// The match is an exact string comparison of the tag's text with the path, so a path written with
// different case or separators counts as a different file.
std::vector<int> placesOfFile(const References& refs, const std::string& path, int except) {
    std::vector<int> places;
    for (size_t i = 0; i < refs.size(); ++i)
        if (static_cast<int>(i) != except && getTagText(refs[i], "mvFileAbs") == path) places.push_back(static_cast<int>(i));
    return places;
}

int addReference(References& refs, const std::string& reference) {
    if (refs.size() >= static_cast<size_t>(maxQuestionRefs)) return -1;
    refs.push_back(reference);
    return static_cast<int>(refs.size()) - 1;
}

// Builds a new vector that puts the moved reference just before the one that stood at `to` and
// skips its old place. Example: [A,B,C,D] with from 0 and to 2 gives [B,A,C,D] and returns 1; `to`
// equal to `from` keeps the order unchanged.
int moveReference(References& refs, int from, int to) {
    const int n = static_cast<int>(refs.size());
    if (from < 0 || from >= n) return -1;
    References moved;
    moved.reserve(refs.size());
    int place = -1;
    for (int p = 0; p < n; ++p) {
        if (p == to) {
            place = static_cast<int>(moved.size());
            moved.push_back(refs[static_cast<size_t>(from)]);
        }
        if (p != from) moved.push_back(refs[static_cast<size_t>(p)]);
    }
    // A `to` past the end or below zero never matched a place, so the reference goes last.
    if (place < 0) {
        place = static_cast<int>(moved.size());
        moved.push_back(refs[static_cast<size_t>(from)]);
    }
    refs = std::move(moved);
    return place;
}

bool deleteReference(References& refs, int place) {
    if (place < 0 || place >= static_cast<int>(refs.size())) return false;
    refs.erase(refs.begin() + place);
    return true;
}

std::vector<std::string> referenceCategories(const std::string& ref) {
    std::vector<std::string> names;
    for (const std::string& value : takeElements(getTag(ref, "Categories"), "cat", maxListCategories))
        names.push_back(trimText(decodeMarkupValue(value)));
    return names;
}

std::string setReferenceCategories(const std::string& ref, const std::vector<std::string>& names) {
    std::string block;
    for (const std::string& name : names) block += "<cat>" + encodeMarkupValue(name) + "</cat>";
    return setTag(ref, "Categories", block);
}

std::string questionNodeLabel(const std::string& ref, const ListCategories& categories, const std::string& missingText,
                              const std::string& preTestText) {
    const std::string abs = getTagText(ref, "mvFileAbs");
    std::string flags;
    if (!fileExists(abs)) flags += missingText + " ";
    const std::string name = listNameOfPath(abs);
    if (getTag(ref, "mvFilePreTest") == "1") flags += preTestText + " ";
    // The inner break stops a category from being listed twice when the list holds the same name
    // twice, and empty names never show.
    for (const std::string& category : referenceCategories(ref))
        for (const std::string& listCategory : categories)
            if (!category.empty() && category == listCategory) {
                flags += category + " ";
                break;
            }
    if (flags.empty()) return name;
    return name + " (" + cleanText(flags) + ")";
}

std::string questionNodeCaption(int place, const std::string& label, const std::string& questionText) {
    // Places count from 0, so place 0 shows as number 1.
    return questionText + std::to_string(place + 1) + ": " + label;
}

std::string inspectorCaption(const ListContents* current, const std::string& inspectorText,
                             const std::string& untitledText) {
    if (!current) return inspectorText;
    return inspectorText + ": " + (current->path.empty() ? untitledText : listNameOfPath(current->path));
}
