#include "elementTaker.h"

#include <algorithm>

#include "Mvutils.h"

namespace {

bool trimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

size_t before(size_t place, size_t tagLength) { return place + 1 >= tagLength ? place + 1 - tagLength : 0; }

}  // namespace

ElementTaker::ElementTaker(std::string text, std::string_view name)
    : open("<" + std::string(name) + ">"), close("</" + std::string(name) + ">") {
    restartFrom(std::move(text));
}

void ElementTaker::restartFrom(std::string text) {
    done.clear();
    source = std::move(text);
    from = 0;
    to = source.size();
}

std::string ElementTaker::rest() const { return slice(0, size()); }

std::string ElementTaker::slice(size_t start, size_t length) const {
    std::string part;
    part.reserve(length);
    if (start < done.size()) part.append(done, start, std::min(length, done.size() - start));
    const size_t sourceStart = std::max(start, done.size()) - done.size();
    const size_t sourceEnd = start + length - done.size();
    if (start + length > done.size()) part.append(source, from + sourceStart, sourceEnd - sourceStart);
    return part;
}

size_t ElementTaker::find(const std::string& tag, size_t start) const {
    if (start < done.size()) {
        // Wholly inside the prefix, or across its end.
        if (size_t p = done.find(tag, start); p != std::string::npos) return p;
        const size_t joinStart = std::max(start, before(done.size(), tag.size()));
        const std::string join = done.substr(joinStart) + source.substr(from, std::min(tag.size(), to - from));
        if (size_t p = join.find(tag); p != std::string::npos && joinStart + p < done.size()) return joinStart + p;
        start = done.size();
    }
    const std::string_view rest(source.data() + from, to - from);
    const size_t p = rest.find(tag, start - done.size());
    return p == std::string_view::npos ? std::string::npos : done.size() + p;
}

bool ElementTaker::holdsElement() const {
    const size_t p = find(open, openHint);
    const size_t q = find(close, closeHint);
    return p != std::string::npos && q != std::string::npos && q >= p + open.size();
}

std::string ElementTaker::take() {
    const size_t p = find(open, openHint);
    const size_t q = find(close, closeHint);
    // getTag: nothing without both tags; nothing when the first closing tag
    // comes before the element's content. removeTag then leaves the text.
    if (p == std::string::npos || q == std::string::npos) return {};
    const size_t start = p + open.size();
    std::string value = q >= start ? slice(start, q - start) : std::string();
    const bool whole = q >= start;

    if (p < done.size()) {
        // An opening tag across the prefix's end (a hand-made file): done
        // the plain way.
        restartFrom(removeTag(rest(), open.substr(1, open.size() - 2)));
    } else {
        // removeTag: the text before the element, trimmed, then the text
        // after the first closing tag found from one past that trimmed part.
        size_t lead = 0;
        if (done.empty())
            while (lead < p && trimmed(at(lead))) ++lead;
        size_t end = p;
        while (end > lead && trimmed(at(end - 1))) --end;
        const size_t kept = end - lead;
        const size_t restStart = std::min(kept + 1, size());
        const size_t r = find(close, restStart);
        const size_t restEnd = r == std::string::npos ? restStart : r + close.size();
        if (restEnd < done.size()) {
            restartFrom(removeTag(rest(), open.substr(1, open.size() - 2)));
        } else {
            const size_t doneBefore = done.size();
            // The prefix ends in a kept character, so the part before the
            // element only ever adds to it: growing it in place keeps a long
            // run of other elements from being copied once per element.
            if (lead == 0 && end >= doneBefore)
                done.append(source, from, end - doneBefore);
            else
                done = slice(lead, kept);
            from += restEnd - doneBefore;
            while (from < to && trimmed(source[from])) ++from;
            while (to > from && trimmed(source[to - 1])) --to;
        }
    }
    if (whole) {
        openHint = before(done.size(), open.size());
        closeHint = before(done.size(), close.size());
    } else {
        openHint = closeHint = 0;
    }
    return value;
}
