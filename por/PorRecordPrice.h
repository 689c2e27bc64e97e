#pragma once
// What one record costs the program that reads it: the bytes of the object
// it becomes there, its points included, and the work of painting it, in
// points stroked. A filled point costs more than a stroked one, and every
// record costs a paint call of its own, a hatch most of all. The points are
// reckoned from the record's bytes past its fixed part (a point is two
// words), so the price is known without reading the record's fields.

#include "platform/win/WinTypes.h"

#include <cstddef>
#include <span>

struct PorRecordPrice {
    // Bytes of the program's object, with what it allocates.
    std::size_t held = 0;
    // Paint work, in points stroked.
    std::size_t drawn = 0;

    // A record of the type and size in bytes; children nested in a block
    // reference are not part of its own price.
    static PorRecordPrice Of(LONG type, std::size_t size);
    // The first count records of the span, with the children nested in
    // their block references; the walk ends at a record that does not frame.
    static PorRecordPrice OfRecords(std::span<const BYTE> records, std::size_t count);

    PorRecordPrice& operator+=(const PorRecordPrice& other) {
        held += other.held;
        drawn += other.drawn;
        return *this;
    }
};
