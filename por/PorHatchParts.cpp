/*
 * Measures the variable parts of a hatch record. A cursor walks from the part's list field, and
 * the size is the offset where the cursor ends.
 */
#include "por/PorHatchParts.h"

#include "por/PorRecords.h"
#include "por/PorWord.h"

std::optional<std::size_t> PorHatchEdgeSize(const PorRecord& edge) {
    const auto type = edge.Get(PorHatchEdge::EdgeType);
    if (!type) {
        return std::nullopt;
    }
    PorCursor cursor = edge.CursorAt(PorByteOf(PorHatchEdge::Points.word));
    switch (*type) {
    case PorHatchEdge::LineType:
        if (edge.Size() < PorHatchEdge::LineSize) {
            return std::nullopt;
        }
        return PorHatchEdge::LineSize;
    case PorHatchEdge::ArcType:
    case PorHatchEdge::EllipseType:
    case PorHatchEdge::PolylineType:
    case PorHatchEdge::SplineType:
        if (!cursor.PointList()) {
            return std::nullopt;
        }
        return cursor.Offset();
    case PorHatchEdge::NurbsType:
        // A NURBS edge is its point list followed by two long lists. Any list the cursor cannot
        // read makes the size unknown.
        if (!cursor.PointList() || !cursor.LongList() || !cursor.LongList()) {
            return std::nullopt;
        }
        return cursor.Offset();
    default:
        return std::nullopt;
    }
}

std::optional<std::size_t> PorHatchLineSize(const PorRecord& line) {
    PorCursor cursor = line.CursorAt(PorByteOf(PorHatchLine::Dashes.word));
    if (!cursor.LongList()) {
        return std::nullopt;
    }
    return cursor.Offset();
}
