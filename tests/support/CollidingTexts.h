#pragma once
// Texts that the standard library's own string hash gives one value, as a
// hostile file could name its blocks, ids or layers: libstdc++ hashes with
// 64-bit MurmurHash2 under a fixed seed, and each of its steps can be undone.
// A table hashing file texts that way walks one chain per look-up.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace hashtest {

// Texts of 16 bytes, none of them zero, all hashing alike; empty where the
// library hashes strings another way.
inline std::vector<std::string> CollidingTexts(std::size_t count) {
    constexpr std::uint64_t kMul = 0xc6a4a7935bd1e995ULL;
    constexpr std::uint64_t kSeed = 0xc70f6907ULL;
    constexpr std::uint64_t kLength = 16;
    constexpr std::uint64_t kState = 0x0123456789abcdefULL;
    // The multiplier is odd, so it has an inverse modulo 2^64.
    std::uint64_t inverse = kMul;
    for (int i = 0; i < 6; ++i)
        inverse *= 2 - kMul * inverse;
    // A shift of 47 or more undoes itself.
    const auto shift = [](std::uint64_t v) { return v ^ (v >> 47); };
    const auto mix = [&](std::uint64_t k) { return shift(k * kMul) * kMul; };
    const auto unmix = [&](std::uint64_t y) { return shift(y * inverse) * inverse; };
    // After the first block of eight bytes, the second is chosen so that the
    // state after both is the same for every text.
    const std::uint64_t start = kSeed ^ (kLength * kMul);
    std::vector<std::string> texts;
    for (std::uint64_t i = 0; texts.size() < count; ++i) {
        const std::uint64_t first = 0x4141414141414141ULL + i;
        const std::uint64_t second = unmix(((start ^ mix(first)) * kMul) ^ (kState * inverse));
        std::string text(kLength, '\0');
        std::memcpy(text.data(), &first, sizeof first);
        std::memcpy(text.data() + sizeof first, &second, sizeof second);
        if (text.find('\0') == std::string::npos)
            texts.push_back(std::move(text));
    }
    const std::hash<std::string> hash;
    if (texts.size() > 1 && hash(texts.front()) != hash(texts.back()))
        return {};
    return texts;
}

} // namespace hashtest
