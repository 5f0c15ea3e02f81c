// The names the found media files take where a build lists or copies them:
// inside a web test's resource folder, or in a bank's list of packed files.
// Every page and every bank entry refers to a media file through this map,
// so two files of the same name from different folders stay two files, and
// no name it gives can be read as markup or take the place of a page.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

class MediaNameMap {
public:
    enum class Scheme {
        // A web test's resource folder: the folder rule below; two names
        // that differ only in case count as one (a server may ignore case),
        // and the names of the page writer's own pages are never given.
        webFolder,
        // A bank's file list: the path without its backslashes, as the
        // player looks it up; names are compared exactly.
        bank,
    };
    explicit MediaNameMap(Scheme scheme = Scheme::webFolder) : scheme(scheme) {}

    // Gives a found file its name and returns it. The same path always gets
    // the same name. "<", ">" and "&" become "_"; a name already taken by
    // another path, or one the build writes itself, gets a free variant
    // ("sun_2.gif").
    const std::string& assign(std::string_view foundPath);
    // Keeps a name the build writes itself (a page, a standard file) from
    // being given to a media file.
    void reserve(std::string_view name);
    // The name of a path given to assign, or "" when it was never assigned.
    // In a web folder "\" and "/" count as the same separator; a bank
    // compares paths exactly.
    std::string lookup(std::string_view foundPath) const;
    bool empty() const { return byPath.empty(); }

private:
    Scheme scheme;
    std::map<std::string, std::string> byPath;
    // Names in use, as compared under the scheme.
    std::set<std::string> taken;

    std::string pathKey(std::string_view path) const;
    std::string comparable(std::string_view name) const;
    bool isFree(const std::string& name) const;
};

// The name a found media file would take by the folder rule alone: a file
// below a "Buttons" folder keeps the part after it (so a style's subfolder
// stays), anything else its file name. A kept part holding an empty, "." or
// ".." component falls back to the file name, so it never leaves the folder.
std::string mediaNameByRule(std::string_view foundPath);

// True for a name the page writer gives one of its own pages in the
// resource folder: "p" or "q", the page's number, letters and digits (a
// sound page's key, a feedback box's name), ".htm"; case is ignored.
bool isPageWriterName(std::string_view name);
