// Scrambled data files: the keyed substitution, the scrambler and the file
// reader and writer.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Mvutils.h"
#include "replacingFile.h"
#include "scramblertables.h"

namespace {

constexpr int alphabetCount = 95;
constexpr size_t markerLength = 17;
constexpr size_t saltLength = 300;
constexpr size_t headerLength = markerLength + saltLength;

// Every alphabet as a byte map: forward[a][c] is what c becomes under
// alphabet a, backward[a] undoes it. Bytes outside the base alphabet map to
// themselves, which is what lets line breaks pass through unchanged.
struct Tables {
    std::string baseAlphabet;
    std::array<std::string, alphabetCount> substitutionAlphabets;
    std::string keyTable[5][7];
    std::string checkMarker;
    std::array<unsigned char, 256> alphabetOfKeyChar{};  // 0 when not in the base
    std::array<std::array<unsigned char, 256>, alphabetCount> forward{};
    std::array<std::array<unsigned char, 256>, alphabetCount> backward{};
    // What an empty key does: nothing.
    std::array<unsigned char, 256> identity{};
};

void buildMaps(Tables& t) {
    std::array<int, 256> basePosition;
    basePosition.fill(-1);
    for (size_t p = 0; p < t.baseAlphabet.size(); ++p)
        basePosition[static_cast<unsigned char>(t.baseAlphabet[p])] = static_cast<int>(p);
    for (int c = 0; c < 256; ++c) {
        t.alphabetOfKeyChar[c] = static_cast<unsigned char>(basePosition[c] < 0 ? 0 : basePosition[c]);
        t.identity[c] = static_cast<unsigned char>(c);
    }
    for (int a = 0; a < alphabetCount; ++a) {
        auto& fwd = t.forward[a];
        auto& bwd = t.backward[a];
        for (int c = 0; c < 256; ++c) fwd[c] = bwd[c] = static_cast<unsigned char>(c);
        const std::string& alpha = t.substitutionAlphabets[a];
        for (int c = 0; c < 256; ++c)
            if (basePosition[c] >= 0) fwd[c] = static_cast<unsigned char>(alpha[basePosition[c]]);
        for (size_t p = 0; p < alpha.size(); ++p)
            bwd[static_cast<unsigned char>(alpha[p])] = static_cast<unsigned char>(t.baseAlphabet[p]);
    }
}

std::string substituteWith(const Tables& t, std::string_view text, std::string_view key, bool forward);

const Tables& tables() {
    static const Tables built = [] {
        Tables t;
        t.baseAlphabet = scrambler_store::baseAlphabet;
        for (int a = 0; a < alphabetCount; ++a)
            t.substitutionAlphabets[a] = scrambler_store::substitutionAlphabets[a];
        t.checkMarker = scrambler_store::checkMarker;
        buildMaps(t);
        // The keys of the five document kinds are stored substituted, so the
        // program holds none of them in readable form.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 7; ++col) {
                const std::string stored = scrambler_store::keyTable[row][col];
                t.keyTable[row][col] =
                    col <= 4 ? substituteWith(t, stored, scrambler_store::keyTableKey, true) : stored;
            }
        return t;
    }();
    return built;
}

int clampKind(int kind) { return kind < 0 || kind > 6 ? 0 : kind; }

// The byte map of every character of a key, in key order; an empty key
// has one map that changes nothing.
using KeyMaps = std::vector<const unsigned char*>;

KeyMaps keyMapsOf(const Tables& t, std::string_view key, bool forward) {
    if (key.empty()) return {t.identity.data()};
    const auto& maps = forward ? t.forward : t.backward;
    KeyMaps keyMaps(key.size());
    for (size_t j = 0; j < key.size(); ++j)
        keyMaps[j] = maps[t.alphabetOfKeyChar[static_cast<unsigned char>(key[j])]].data();
    return keyMaps;
}

// Maps n bytes from in to out (which may be the same place); the key's
// character at keyAt maps the first, and keyAt moves on with every byte.
void mapBytes(const KeyMaps& maps, const unsigned char* in, unsigned char* out, size_t n, size_t& keyAt) {
    const size_t k = maps.size();
    for (size_t i = 0; i < n;) {
        const size_t run = std::min(k - keyAt, n - i);
        const unsigned char* const* map = maps.data() + keyAt;
        for (size_t j = 0; j < run; ++j) out[i + j] = map[j][in[i + j]];
        i += run;
        keyAt = (keyAt + run) % k;
    }
}

// A text is substituted a small piece at a time into a string that is only
// reserved, never filled first: its bytes are written once.
constexpr size_t pieceSize = 4096;

std::string substituteWith(const Tables& t, std::string_view text, std::string_view key, bool forward) {
    const KeyMaps maps = keyMapsOf(t, key, forward);
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    std::string out;
    out.reserve(text.size());
    unsigned char piece[pieceSize];
    size_t keyAt = 0;
    for (size_t i = 0; i < text.size(); i += pieceSize) {
        const size_t n = std::min(pieceSize, text.size() - i);
        mapBytes(maps, in + i, piece, n, keyAt);
        out.append(reinterpret_cast<const char*>(piece), n);
    }
    return out;
}

// Unscrambles a data file's bytes as they come, a piece at a time, straight
// into the document: the check marker chooses the key, the salt follows,
// and every later byte is undone under both in one step. The document is the
// only string made, whatever the size of the file.
class Unscrambler {
public:
    Unscrambler(const Tables& t, int kind) : t(t), column(clampKind(kind)) {}

    void add(const unsigned char* bytes, size_t n, std::string& document) {
        const size_t toHead = std::min(n, headerLength - headSize);
        std::copy(bytes, bytes + toHead, head.begin() + static_cast<std::ptrdiff_t>(headSize));
        headSize += toHead;
        bytes += toHead;
        n -= toHead;
        if (headSize < headerLength) return;
        if (saltMaps.empty()) startBody();
        unsigned char piece[pieceSize];
        for (size_t i = 0; i < n; i += pieceSize) {
            const size_t m = std::min(pieceSize, n - i);
            undoBoth(bytes + i, piece, m);
            document.append(reinterpret_cast<const char*>(piece), m);
        }
    }

    // Whether the check marker read under one of the kind's keys, once every
    // byte was added.
    bool markerFound() {
        chooseKey();
        return found;
    }

private:
    const Tables& t;
    int column;
    std::array<unsigned char, headerLength> head{};
    size_t headSize = 0;
    bool chosen = false;
    bool found = false;
    int row = 4;
    KeyMaps keyMaps, saltMaps;
    size_t keyAt = 0, saltAt = 0;

    // The first key whose reading of the head is the check marker; the
    // last when none is.
    void chooseKey() {
        if (chosen) return;
        chosen = true;
        if (headSize < markerLength) return;
        const std::string_view marker(reinterpret_cast<const char*>(head.data()), markerLength);
        for (int r = 0; r < 5; ++r)
            if (substituteWith(t, marker, t.keyTable[r][column], false) == t.checkMarker) {
                row = r;
                found = true;
                return;
            }
    }

    // The key's map and then the salt's for every byte, in runs where
    // neither wraps round.
    void undoBoth(const unsigned char* in, unsigned char* out, size_t n) {
        const size_t k = keyMaps.size(), ks = saltMaps.size();
        for (size_t i = 0; i < n;) {
            const size_t run = std::min({k - keyAt, ks - saltAt, n - i});
            const unsigned char* const* key = keyMaps.data() + keyAt;
            const unsigned char* const* salt = saltMaps.data() + saltAt;
            for (size_t j = 0; j < run; ++j) out[i + j] = salt[j][key[j][in[i + j]]];
            i += run;
            keyAt = (keyAt + run) % k;
            saltAt = (saltAt + run) % ks;
        }
    }

    void startBody() {
        chooseKey();
        keyMaps = keyMapsOf(t, t.keyTable[row][column], false);
        std::array<unsigned char, headerLength> inner{};
        mapBytes(keyMaps, head.data(), inner.data(), headerLength, keyAt);
        const std::string_view salt(reinterpret_cast<const char*>(inner.data()) + markerLength, saltLength);
        saltMaps = keyMapsOf(t, salt, false);
    }
};

// Salts and key rows are drawn from a generator seeded from the document
// itself: the same document always scrambles to the same bytes, so saving an
// unchanged document leaves its file exactly as it was, while different
// documents get different salts. No other code's random numbers are touched.
std::mt19937 scramblerRandom(std::string_view text, int kind) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    const auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    mix(static_cast<unsigned char>(kind));
    for (char c : text) mix(static_cast<unsigned char>(c));
    std::seed_seq seed{static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(hash >> 32)};
    return std::mt19937(seed);
}

}  // namespace

int dataFileKind(std::string_view fileName) {
    const std::string ext = lowerExtension(fileName);
    if (ext == ".mvl") return 1;
    if (ext == ".mvs") return 2;
    if (ext == ".mvb") return 3;
    if (ext == ".mvr") return 4;
    if (ext == ".mvc") return 5;
    return 0;
}

bool isPlainTextFile(std::string_view fileName) { return lowerExtension(fileName) == ".txt"; }

void initScrambler() { (void)tables(); }

std::string substituteText(std::string_view text, std::string_view key) {
    return substituteWith(tables(), text, key, true);
}

std::string unsubstituteText(std::string_view text, std::string_view key) {
    return substituteWith(tables(), text, key, false);
}

std::string scrambleText(std::string_view text, int kind) {
    const Tables& t = tables();
    std::mt19937 random = scramblerRandom(text, clampKind(kind));
    std::string salt(saltLength, '\0');
    for (char& c : salt) c = t.baseAlphabet[random() % 92];
    std::string inner;
    inner.reserve(headerLength + text.size());
    inner += t.checkMarker;
    inner += salt;
    inner += substituteWith(t, text, salt, true);
    const int row = static_cast<int>(random() % 5);
    return substituteWith(t, inner, t.keyTable[row][clampKind(kind)], true);
}

std::string unscrambleText(std::string_view text, int kind, bool* markerFound) {
    Unscrambler unscrambler(tables(), kind);
    std::string document;
    document.reserve(text.size() > headerLength ? text.size() - headerLength : 0);
    unscrambler.add(reinterpret_cast<const unsigned char*>(text.data()), text.size(), document);
    const bool found = unscrambler.markerFound();
    if (markerFound) *markerFound = found;
    return document;
}

std::string readKindFile(const std::string& fileName, DataFileStatus* status) {
    // Opened without waiting, so that a pipe with no writer cannot stall the
    // caller; anything but a regular file is then turned away unread.
    const int fd = ::open(osPath(fileName).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        if (status) *status = DataFileStatus::unreadable;
        return {};
    }
    // The bytes go from each read straight into the document (unscrambled
    // on the way), up to the first zero byte; the rest is read all the same,
    // so that a file that cannot be read to its end is still reported.
    const bool plain = isPlainTextFile(fileName);
    const auto size = static_cast<size_t>(st.st_size);
    std::string document;
    document.reserve(plain || size <= headerLength ? size : size - headerLength);
    Unscrambler unscrambler(tables(), dataFileKind(fileName));
    bool zeroSeen = false;
    bool read = true;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            read = false;
            break;
        }
        if (zeroSeen) continue;
        size_t kept = static_cast<size_t>(n);
        if (const void* zero = std::memchr(buffer, 0, kept)) {
            kept = static_cast<size_t>(static_cast<const char*>(zero) - buffer);
            zeroSeen = true;
        }
        if (plain)
            document.append(buffer, kept);
        else
            unscrambler.add(reinterpret_cast<const unsigned char*>(buffer), kept, document);
    }
    ::close(fd);
    if (!read) {
        if (status) *status = DataFileStatus::unreadable;
        return {};
    }
    if (plain) {
        if (status) *status = DataFileStatus::ok;
        return document;
    }
    const bool found = unscrambler.markerFound();
    if (status) *status = found ? DataFileStatus::ok : DataFileStatus::markerMissing;
    return document;
}

int writeKindFile(const std::string& fileName, std::string_view text) {
    const std::string contents = isPlainTextFile(fileName) ? std::string(text) : scrambleText(text, dataFileKind(fileName));
    return writeWholeFile(fileName, contents, true) ? 1 : 0;
}
