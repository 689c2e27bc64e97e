#pragma once
// What copies of blocks take: their bytes, and the records the drawing holds
// in them, nested ones included, each an object the program makes. Sums and
// products saturate.

#include <cstddef>

class CPorStream;

struct CDxfCopies {
    std::size_t bytes = 0;
    std::size_t records = 0;

    // What the stream holds.
    static CDxfCopies Of(const CPorStream& stream);

    CDxfCopies& operator+=(const CDxfCopies& other);
    // So many copies of these.
    CDxfCopies Times(std::size_t count) const;
    bool Exceed(const CDxfCopies& budget) const {
        return bytes > budget.bytes || records > budget.records;
    }
};
