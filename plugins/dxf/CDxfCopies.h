#pragma once
// What copies of blocks take: their bytes, and the records the drawing holds
// in them, nested ones included, each an object the program makes, with the
// bytes those objects take there and the work of painting them. Sums and
// products saturate.

#include <cstddef>

class CPorStream;

struct CDxfCopies {
    std::size_t bytes = 0;
    std::size_t records = 0;
    // The program's objects, in bytes.
    std::size_t held = 0;
    // Their paint, in points stroked (PorRecordPrice).
    std::size_t drawn = 0;

    // What the stream holds.
    static CDxfCopies Of(const CPorStream& stream);

    CDxfCopies& operator+=(const CDxfCopies& other);
    // So many copies of these.
    CDxfCopies Times(std::size_t count) const;
    bool Exceed(const CDxfCopies& budget) const {
        return bytes > budget.bytes || records > budget.records || held > budget.held ||
               drawn > budget.drawn;
    }
};
