// The names the found media files take inside a web test's resource folder.
// Every page refers to a media file through this map, so two files of the
// same name from different folders stay two files.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

class MediaNameMap {
public:
    // Gives a found file its name inside the resource folder ("/"-separated,
    // relative) and returns it. The same path always gets the same name; a
    // name already taken by another path gets a free variant ("sun_2.gif").
    const std::string& assign(std::string_view foundPath);
    // Keeps a name the build writes itself (a page, a standard file) from
    // being given to a media file.
    void reserve(std::string_view name);
    // The name of a path given to assign, or "" when it was never assigned.
    // "\" and "/" count as the same separator.
    std::string lookup(std::string_view foundPath) const;
    bool empty() const { return byPath.empty(); }

private:
    std::map<std::string, std::string> byPath;
    // Names in use, in lower case: two names that differ only in case would
    // be one file on a server that ignores case.
    std::set<std::string> taken;
};

// The name a found media file would take by the folder rule alone: a file
// below a "Buttons" folder keeps the part after it (so a style's subfolder
// stays), anything else its file name. A kept part holding an empty, "." or
// ".." component falls back to the file name, so it never leaves the folder.
std::string mediaNameByRule(std::string_view foundPath);
