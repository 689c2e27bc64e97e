#pragma once

#include <cstdint>

// How much memory decoding a compressed picture may hold at once: the
// decoder's buffers and the bitmap together. A decode may always hold
// kAlwaysHeldBytes; beyond it, no more than kMaxExpansion times the bytes the
// file holds for the picture. The compressions picture writers use pack no
// denser than that but on trivial pictures, and those big enough to pass
// the first bound are rare, so a header that claims more pixels than its
// data can hold is refused before anything is allocated.
class CDecodeBound {
public:
    static constexpr std::uint64_t kAlwaysHeldBytes = std::uint64_t{64} << 20;
    static constexpr std::uint64_t kMaxExpansion = 2048;

    static constexpr bool Fits(std::uint64_t heldBytes, std::uint64_t storedBytes) {
        return heldBytes <= kAlwaysHeldBytes || heldBytes / kMaxExpansion <= storedBytes;
    }
};
