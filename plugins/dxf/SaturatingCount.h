#pragma once
// Counts of what a drawing places, which a hostile file can drive past any
// size: they stop at the largest value instead of wrapping.

#include <cstddef>
#include <limits>

inline std::size_t SaturatingSum(std::size_t a, std::size_t b) {
    return b > std::numeric_limits<std::size_t>::max() - a ? std::numeric_limits<std::size_t>::max()
                                                           : a + b;
}

inline std::size_t SaturatingProduct(std::size_t a, std::size_t b) {
    return a != 0 && b > std::numeric_limits<std::size_t>::max() / a
               ? std::numeric_limits<std::size_t>::max()
               : a * b;
}
