#include "plugins/dxf/CPorControlPolygons.h"

#include "plugins/dxf/CDxfCurveBudget.h"
#include "plugins/dxf/PorWordAt.h"
#include "por/PorHatchParts.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::size_t ByteOf(int word) {
    return static_cast<std::size_t>(word) * PorWordSize;
}

// The count at offset, as many values as the record holds after it.
std::size_t CountAt(std::span<const BYTE> record, std::size_t offset, std::size_t valueSize) {
    const auto count = LoadPorWordAt(record, offset);
    if (!count || *count <= 0) {
        return 0;
    }
    const std::size_t room = (record.size() - offset - PorWordSize) / valueSize;
    return std::min(static_cast<std::size_t>(*count), room);
}

} // namespace

void CPorControlPolygons::Draw(std::span<BYTE> records, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        const auto record = PorRecord::Frame(records);
        if (!record) {
            return;
        }
        DrawRecord(records.first(record->Size()));
        records = records.subspan(record->Size());
    }
}

void CPorControlPolygons::DrawRecord(std::span<BYTE> record) {
    const auto type = LoadPorWordAt(record, 0);
    if (!type) {
        return;
    }
    switch (*type) {
    case PorNurbs::Type:
    case PorCNurbs::Type:
        DrawCurve(record, ByteOf(PorNurbs::Degree.word));
        break;
    case PorInsert::Type: {
        const auto count = LoadPorWordAt(record, ByteOf(PorInsert::Children.word));
        const std::size_t first = ByteOf(PorInsert::Children.word + 1);
        if (count && *count > 0 && first <= record.size()) {
            Draw(record.subspan(first), static_cast<unsigned>(*count));
        }
        break;
    }
    case PorHatch::Type:
        DrawHatch(record);
        break;
    default:
        break;
    }
}

void CPorControlPolygons::DrawHatch(std::span<BYTE> record) {
    const auto hatch = PorRecord::Frame(record);
    const auto loops = hatch ? hatch->Get(PorHatch::LoopCount) : std::nullopt;
    std::size_t offset = PorHatch::FixedSize;
    for (LONG loop = 0; loops && loop < *loops; ++loop) {
        const auto head = hatch->Part(offset);
        const auto edges = head ? head->Get(PorHatchLoop::EdgeCount) : std::nullopt;
        if (!edges) {
            return;
        }
        offset += PorHatchLoop::HeadSize;
        for (LONG i = 0; i < *edges; ++i) {
            const auto edge = hatch->Part(offset);
            const auto size = edge ? PorHatchEdgeSize(*edge) : std::nullopt;
            if (!size) {
                return;
            }
            if (edge->Get(PorHatchEdge::EdgeType) == PorHatchEdge::NurbsType) {
                DrawCurve(record.first(offset + *size), offset + ByteOf(PorHatchEdge::Degree.word));
            }
            offset += *size;
        }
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
    const std::size_t points = CountAt(record, at, 2 * PorWordSize);
    at += PorWordSize + points * 2 * PorWordSize;
    if (at + PorWordSize > record.size()) {
        return;
    }
    // Equal weights: the polygon's sides are straight whatever their value.
    const std::size_t weights = CountAt(record, at, PorWordSize);
    for (std::size_t i = 0; i < weights; ++i) {
        StorePorWordAt(record, at + ByteOf(1) + i * PorWordSize, 1);
    }
    at += PorWordSize + weights * PorWordSize;
    if (at + PorWordSize > record.size()) {
        return;
    }
    const std::size_t knots = CountAt(record, at, PorWordSize);
    for (std::size_t i = 0; i < knots; ++i) {
        StorePorWordAt(record, at + ByteOf(1) + i * PorWordSize,
                       CDxfCurveBudget::PolygonKnot(i, points));
    }
}
