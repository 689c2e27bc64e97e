#pragma once

#include <cstdint>

// How large a picture a compressed file may decode to. A picture may always
// decode to kAlwaysDecodedBytes; beyond it, to no more than kMaxExpansion
// times the bytes the file holds for it. The compressions picture writers
// use pack no denser than that but on trivial pictures, and those big enough
// to pass the first bound are rare, so a header that claims more pixels than
// its data can hold is refused before anything is allocated.
class CDecodeBound {
public:
    static constexpr std::uint64_t kAlwaysDecodedBytes = std::uint64_t{64} << 20;
    static constexpr std::uint64_t kMaxExpansion = 2048;

    static constexpr bool Fits(std::uint64_t decodedBytes, std::uint64_t storedBytes) {
        return decodedBytes <= kAlwaysDecodedBytes || decodedBytes / kMaxExpansion <= storedBytes;
    }
};
