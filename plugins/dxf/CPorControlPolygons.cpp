/*
 * Rewrites the NURBS curves in a run of POR records into degree-1 curves through their own control
 * points. This covers curves nested in block references and the NURBS edges of hatches. Draw walks
 * the records, DrawRecord dispatches on the type word, and DrawCurve changes only the degree,
 * weights and knots where they lie, so the point coordinates and every size stay as they were.
 */
#include "plugins/dxf/CPorControlPolygons.h"

#include "plugins/dxf/CDxfCurveBudget.h"
#include "plugins/dxf/PorRecordsInPlace.h"
#include "plugins/dxf/PorWordAt.h"
#include "por/PorHatchParts.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"

void CPorControlPolygons::Draw(std::span<BYTE> records, unsigned count) {
    ForEachPorRecord(records, count, DrawRecord);
}

void CPorControlPolygons::DrawRecord(std::span<BYTE> record) {
    // A record too short to hold its type word is skipped.
    const auto type = LoadPorWordAt(record, 0);
    if (!type) {
        return;
    }
    switch (*type) {
    case PorNurbs::Type:
    case PorCNurbs::Type:
        DrawCurve(record, PorByteOf(PorNurbs::Degree.word));
        break;
    case PorInsert::Type:
        ForEachPorChild(record, DrawRecord);
        break;
    case PorHatch::Type:
        DrawHatch(record);
        break;
    default:
        break;
    }
}

void CPorControlPolygons::DrawHatch(std::span<BYTE> record) {
    if (const auto hatch = PorRecord::Frame(record)) {
        PorWalkHatchEdges(*hatch,
                          [record](const PorRecord& edge, std::size_t offset, std::size_t size) {
                              if (edge.Get(PorHatchEdge::EdgeType) == PorHatchEdge::NurbsType) {
                                  // The span is cut at the edge's end, so the writes of DrawCurve
                                  // stay within this edge.
                                  DrawCurve(record.first(offset + size),
                                            offset + PorByteOf(PorHatchEdge::Degree.word));
                              }
                          });
    }
}

void CPorControlPolygons::DrawCurve(std::span<BYTE> record, std::size_t offset) {
    // Curves of degree 0 or 1 are drawn as they are; their knots may not
    // serve a degree-1 curve.
    const auto degree = LoadPorWordAt(record, offset);
    if (!degree || *degree <= 1) {
        return;
    }
    StorePorWordAt(record, offset, 1);
    std::size_t at = offset + PorWordSize;
    // Each point is two words, so with 4 points the weight count sits one count word plus 8 words
    // further on.
    const std::size_t points = PorCountAt(record, at, 2 * PorWordSize);
    at += PorWordSize + points * 2 * PorWordSize;
    if (at + PorWordSize > record.size()) {
        return;
    }
    // Equal weights: the polygon's sides are straight whatever their value.
    const std::size_t weights = PorCountAt(record, at, PorWordSize);
    for (std::size_t i = 0; i < weights; ++i) {
        // The values start one word past their count.
        StorePorWordAt(record, at + PorByteOf(1) + i * PorWordSize, 1);
    }
    at += PorWordSize + weights * PorWordSize;
    if (at + PorWordSize > record.size()) {
        return;
    }
    const std::size_t knots = PorCountAt(record, at, PorWordSize);
    for (std::size_t i = 0; i < knots; ++i) {
        // The knots come from PolygonKnot for the point count alone, so the old knots and degree
        // play no part.
        StorePorWordAt(record, at + PorByteOf(1) + i * PorWordSize,
                       CDxfCurveBudget::PolygonKnot(i, points));
    }
}
