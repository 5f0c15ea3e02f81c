// Scrambled data files: the keyed substitution, the scrambler and the file
// reader and writer.
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdint>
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
};

void buildMaps(Tables& t) {
    std::array<int, 256> basePosition;
    basePosition.fill(-1);
    for (size_t p = 0; p < t.baseAlphabet.size(); ++p)
        basePosition[static_cast<unsigned char>(t.baseAlphabet[p])] = static_cast<int>(p);
    for (int c = 0; c < 256; ++c)
        t.alphabetOfKeyChar[c] = static_cast<unsigned char>(basePosition[c] < 0 ? 0 : basePosition[c]);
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

std::string substituteWith(const Tables& t, std::string_view text, std::string_view key, bool forward) {
    std::string out(text.size(), '\0');
    if (key.empty()) {
        // An empty key selects no alphabet; the text is left as it is.
        out.assign(text);
        return out;
    }
    const auto& maps = forward ? t.forward : t.backward;
    std::vector<const unsigned char*> keyMaps(key.size());
    for (size_t j = 0; j < key.size(); ++j)
        keyMaps[j] = maps[t.alphabetOfKeyChar[static_cast<unsigned char>(key[j])]].data();
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    const size_t n = text.size();
    const size_t k = key.size();
    size_t i = 0;
    while (i < n) {
        const size_t run = std::min(k, n - i);
        for (size_t j = 0; j < run; ++j) dst[i + j] = keyMaps[j][in[i + j]];
        i += run;
    }
    return out;
}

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

int clampKind(int kind) { return kind < 0 || kind > 6 ? 0 : kind; }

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
    const Tables& t = tables();
    const int col = clampKind(kind);
    // Only the head decides which key was used; the whole text is then
    // unsubstituted once, under that key (the last one when none fits).
    int row = 4;
    bool found = false;
    const std::string_view head = text.substr(0, markerLength);
    for (int r = 0; r < 5; ++r) {
        if (head.size() == markerLength && substituteWith(t, head, t.keyTable[r][col], false) == t.checkMarker) {
            row = r;
            found = true;
            break;
        }
    }
    if (markerFound) *markerFound = found;
    const std::string inner = substituteWith(t, text, t.keyTable[row][col], false);
    if (inner.size() <= headerLength) return {};
    const std::string_view body = std::string_view(inner).substr(headerLength);
    const std::string_view salt = std::string_view(inner).substr(markerLength, saltLength);
    return substituteWith(t, body, salt, false);
}

namespace {

// Reads all of an open file; false on a read error.
bool readAll(int fd, std::string& text, size_t expected) {
    text.clear();
    text.reserve(expected);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

std::string readKindFile(const std::string& fileName, DataFileStatus* status) {
    // Opened without waiting, so that a pipe with no writer cannot stall the
    // caller; anything but a regular file is then turned away unread.
    const int fd = ::open(osPath(fileName).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    std::string text;
    const bool read = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                      readAll(fd, text, static_cast<size_t>(st.st_size));
    if (fd >= 0) ::close(fd);
    if (!read) {
        if (status) *status = DataFileStatus::unreadable;
        return {};
    }
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    if (isPlainTextFile(fileName)) {
        if (status) *status = DataFileStatus::ok;
        return text;
    }
    bool found = false;
    std::string document = unscrambleText(text, dataFileKind(fileName), &found);
    if (status) *status = found ? DataFileStatus::ok : DataFileStatus::markerMissing;
    return document;
}

int writeKindFile(const std::string& fileName, std::string_view text) {
    const std::string contents = isPlainTextFile(fileName) ? std::string(text) : scrambleText(text, dataFileKind(fileName));
    return writeWholeFile(fileName, contents, true) ? 1 : 0;
}
