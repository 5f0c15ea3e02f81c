// Media files of a given size for the export benchmarks, filled with
// random bytes so that nothing on the way can shrink them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

inline void writeBytes(const std::filesystem::path& file, std::uint64_t size, std::mt19937_64& random) {
    std::ofstream f(file, std::ios::binary);
    std::string block(1 << 20, '\0');
    while (size > 0) {
        for (size_t i = 0; i < block.size(); i += 8) {
            const std::uint64_t r = random();
            std::memcpy(block.data() + i, &r, 8);
        }
        const std::uint64_t n = std::min<std::uint64_t>(size, block.size());
        f.write(block.data(), static_cast<std::streamsize>(n));
        size -= n;
    }
}
