#pragma once
// Turns the NURBS curves of placed records into the degree-1 curves of their
// control polygons, in place: the records keep their sizes, and a copy of a
// block placed beyond the drawing's curve budget costs no sampling. Fields
// that do not lie inside their record are left alone.

#include "platform/win/WinTypes.h"

#include <cstddef>
#include <span>

class CPorControlPolygons {
public:
    // The first count records of the span, nested records included.
    static void Draw(std::span<BYTE> records, unsigned count);

private:
    static void DrawRecord(std::span<BYTE> record);
    static void DrawHatch(std::span<BYTE> record);
    // The curve whose degree word lies at offset, followed by its control
    // points, weights and knots, each a count and its values.
    static void DrawCurve(std::span<BYTE> record, std::size_t offset);
};
