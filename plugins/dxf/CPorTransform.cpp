/*
 * Moves POR records in place by a block reference's insertion point, scales and rotation. Apply
 * reads each record's type word and places that record's points. Whole points go through Place,
 * while vectors such as hatch steps go through Turn, which has no translation. Arcs, texts and
 * hatches each have their own steps for what a mirror or a rotation changes besides the points. A
 * point whose words do not both lie in the record is left as it was.
 */
#include "plugins/dxf/CPorTransform.h"

#include "geometry/Geometry.h"
#include "plugins/dxf/DxfGeometry.h"
#include "plugins/dxf/PorRecordsInPlace.h"
#include "plugins/dxf/PorWordAt.h"
#include "por/PorHatchParts.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

// A point is its x word followed by its y word.
constexpr std::size_t PointSize = 2 * PorWordSize;

// Results outside LONG's range stick at its ends instead of wrapping.
LONG Saturate(long long value) {
    return static_cast<LONG>(std::clamp<long long>(value, std::numeric_limits<LONG>::min(),
                                                   std::numeric_limits<LONG>::max()));
}

// The angle in hundredths of a degree, 0..35999.
DWORD Hundredths(double radians) {
    // Truncated, then wrapped: −0.5° gives −50, which becomes 35950.
    long long value = TruncInt(radians * kRadToDeg * 100.0) % 36000;
    return static_cast<DWORD>(value < 0 ? value + 36000 : value);
}

} // namespace

CPorTransform::CPorTransform(double x, double y, double xScale, double yScale, double angleDegrees,
                             unsigned unit)
    : m_x(x), m_y(y), m_xScale(xScale), m_yScale(yScale), m_angle(angleDegrees), m_unit(unit) {}

bool CPorTransform::Mirrors() const {
    // Exactly one negative scale mirrors; two negative scales make a half turn, which keeps the
    // winding.
    return (m_xScale < 0) != (m_yScale < 0);
}

void CPorTransform::Place(POINT& point) const {
    RotateScalePoint(point, m_x, m_y, m_xScale, m_yScale, m_angle, m_unit);
}

POINT CPorTransform::Turn(LONG dx, LONG dy) const {
    // Only scale and rotation, without the insertion point: for vectors such as a hatch line's
    // step, which must not move with the reference.
    const double theta = m_angle * kDegToRad;
    const double x = dx * m_xScale;
    const double y = dy * m_yScale;
    return {TruncInt(x * std::cos(theta) - y * std::sin(theta)),
            TruncInt(x * std::sin(theta) + y * std::cos(theta))};
}

void CPorTransform::PlacePointAt(std::span<BYTE> record, std::size_t offset) const {
    const auto x = LoadPorWordAt(record, offset);
    const auto y = LoadPorWordAt(record, offset + PorWordSize);
    if (!x || !y) {
        return;
    }
    POINT point{*x, *y};
    Place(point);
    StorePorWordAt(record, offset, point.x);
    StorePorWordAt(record, offset + PorWordSize, point.y);
}

void CPorTransform::PlacePoints(std::span<BYTE> record, std::size_t offset,
                                std::size_t count) const {
    for (std::size_t i = 0; i < count; ++i) {
        PlacePointAt(record, offset + i * PointSize);
    }
}

void CPorTransform::PlacePointList(std::span<BYTE> record, std::size_t countOffset) const {
    PlacePoints(record, countOffset + PorWordSize, PorCountAt(record, countOffset, PointSize));
}

void CPorTransform::ScaleWidth(std::span<BYTE> record, int word) const {
    // A mirroring reference has one negative scale; the width keeps its sign.
    const LONG factor = TruncInt(std::min(std::fabs(m_xScale), std::fabs(m_yScale)));
    if (const auto width = LoadPorWordAt(record, PorByteOf(word))) {
        StorePorWordAt(record, PorByteOf(word), Saturate(static_cast<long long>(*width) * factor));
    }
}

void CPorTransform::Apply(std::span<BYTE> record) const {
    const auto type = LoadPorWordAt(record, 0);
    if (!type) {
        return;
    }
    // Types not listed keep every word. A block reference sends each child through Apply again, so
    // references are placed at every depth.
    switch (*type) {
    case PorLine::Type:
        PlacePointAt(record, PorByteOf(PorLine::Start.word));
        PlacePointAt(record, PorByteOf(PorLine::End.word));
        break;
    case PorPolyline::Type:
    case PorPolygon::Type:
    case PorCSpline::Type:
        PlacePointList(record, PorByteOf(PorOpenList::Points.word));
        ScaleWidth(record, PorOpenList::Pen.word + 2);
        break;
    case PorSpline::Type:
        PlacePointList(record, PorByteOf(PorSpline::Points.word));
        break;
    case PorCircle::Type:
    case PorEllipse::Type:
        PlacePoints(record, PorByteOf(PorConic::Corners.word), PorConic::Corners.count);
        break;
    case PorArc::Type:
    case PorEArc::Type:
        PlaceArc(record);
        break;
    case PorText::Type:
        PlaceText(record);
        break;
    case PorIFrame::Type:
        // All eight frame points: the clip outline moves with the frame.
        PlacePoints(record, PorByteOf(PorIFrame::Frame.word), PorIFrame::Frame.count);
        break;
    case PorDot::Type:
        PlacePointAt(record, PorByteOf(PorDot::Position.word));
        break;
    case PorInsert::Type:
        ForEachPorChild(record, [this](std::span<BYTE> child) { Apply(child); });
        break;
    case PorHatch::Type:
        PlaceHatch(record);
        break;
    case PorNurbs::Type:
    case PorCNurbs::Type:
        PlacePointList(record, PorByteOf(PorNurbs::ControlPoints.word));
        break;
    default:
        break;
    }
}

void CPorTransform::SwapEnds(std::span<BYTE> record, std::size_t start, std::size_t end) const {
    // Mirrored, an arc would run clockwise: its ends trade places first.
    if (Mirrors() && record.size() >= end + PointSize) {
        std::swap_ranges(record.begin() + static_cast<std::ptrdiff_t>(start),
                         record.begin() + static_cast<std::ptrdiff_t>(start + PointSize),
                         record.begin() + static_cast<std::ptrdiff_t>(end));
    }
}

void CPorTransform::PlaceArc(std::span<BYTE> record) const {
    const std::size_t start = PorByteOf(PorArcBase::Start.word);
    const std::size_t end = PorByteOf(PorArcBase::End.word);
    // The ends trade places while they still hold the block's own coordinates, and then both are
    // placed.
    SwapEnds(record, start, end);
    PlacePointAt(record, start);
    PlacePointAt(record, end);
    PlacePoints(record, PorByteOf(PorArcBase::Corners.word), PorArcBase::Corners.count);
}

void CPorTransform::PlaceText(std::span<BYTE> record) const {
    const auto x1 = LoadPorWordAt(record, PorByteOf(PorText::First.word));
    const auto y1 = LoadPorWordAt(record, PorByteOf(PorText::First.word + 1));
    const auto x2 = LoadPorWordAt(record, PorByteOf(PorText::Second.word));
    const auto y2 = LoadPorWordAt(record, PorByteOf(PorText::Second.word + 1));
    const auto angle = LoadPorWordAt(record, PorByteOf(PorText::Angle.word));
    const auto height = LoadPorWordAt(record, PorByteOf(PorText::Height.word));
    // A text with any of these six words outside the record is left untouched.
    if (!x1 || !y1 || !x2 || !y2 || !angle || !height) {
        return;
    }
    // The box stays axis-parallel; the turn goes into the rotation.
    double turn = m_angle + (m_xScale < 0 ? 180.0 : 0.0) + (m_yScale < 0 ? 180.0 : 0.0);
    // Angles are in tenths of a degree: a text at 900, placed with a rotation of 30 and a negative
    // x scale, turns by 210 and ends at 3000.
    long long rotation = (static_cast<long long>(*angle) + TruncInt(10.0 * turn)) % 3600;
    StorePorWordAt(record, PorByteOf(PorText::Angle.word),
                   static_cast<LONG>(rotation < 0 ? rotation + 3600 : rotation));

    // Only the corner at First x and Second y is placed. The box is rebuilt from it with the
    // scaled width and height, unrotated, so with a y scale of 2 and a box 20 high, First's y lies
    // 40 below the placed corner.
    POINT corner{*x1, *y2};
    Place(corner);
    StorePorWordAt(record, PorByteOf(PorText::First.word), corner.x);
    StorePorWordAt(record, PorByteOf(PorText::First.word + 1),
                   Saturate(static_cast<long long>(corner.y) -
                            TruncInt(m_yScale * (static_cast<double>(*y2) - *y1))));
    StorePorWordAt(record, PorByteOf(PorText::Second.word),
                   Saturate(static_cast<long long>(corner.x) +
                            TruncInt(m_xScale * (static_cast<double>(*x2) - *x1))));
    StorePorWordAt(record, PorByteOf(PorText::Second.word + 1), corner.y);
    // The height takes only the size of the y scale; its sign went into the rotation above.
    StorePorWordAt(record, PorByteOf(PorText::Height.word),
                   TruncInt(std::fabs(m_yScale) * *height));
}

void CPorTransform::PlaceHatch(std::span<BYTE> record) const {
    const auto hatch = PorRecord::Frame(record);
    if (!hatch) {
        return;
    }
    PorWalkHatchEdges(*hatch, [&](const PorRecord& edge, std::size_t offset, std::size_t) {
        PlaceHatchEdge(record, edge, offset);
    });
    PlacePatternLines(record, *hatch);
}

void CPorTransform::PlaceHatchEdge(std::span<BYTE> record, const PorRecord& edge,
                                   std::size_t offset) const {
    const LONG type = *edge.Get(PorHatchEdge::EdgeType);
    const std::size_t start = offset + PorByteOf(PorHatchEdge::Start.word);
    const std::size_t end = offset + PorByteOf(PorHatchEdge::End.word);
    if (type == PorHatchEdge::ArcType || type == PorHatchEdge::EllipseType) {
        // Arc and ellipse edges trade ends when mirrored, just as whole arcs do.
        SwapEnds(record, start, end);
    }
    if (type == PorHatchEdge::LineType || type == PorHatchEdge::ArcType ||
        type == PorHatchEdge::EllipseType) {
        PlacePointAt(record, start);
        PlacePointAt(record, end);
    }
    // Every edge except a line carries a point list, which is placed here besides the ends of arcs
    // and ellipses.
    if (type != PorHatchEdge::LineType) {
        PlacePointList(record, offset + PorByteOf(PorHatchEdge::Points.word));
    }
}

void CPorTransform::PlacePatternLines(std::span<BYTE> record, const PorRecord& hatch) const {
    const auto kind = hatch.Get(PorHatch::Kind);
    const auto at = hatch.Get(PorHatch::FillOffset);
    const auto lines = hatch.Get(PorHatch::PatternCount);
    // Only pattern hatches have lines, and only when the offset to the first line is not negative.
    if (!kind || *kind != PorHatch::PatternKind || !at || *at < 0 || !lines) {
        return;
    }
    std::size_t offset = static_cast<std::size_t>(*at);
    for (LONG line = 0; line < *lines; ++line) {
        const auto part = hatch.Part(offset);
        const auto size = part ? PorHatchLineSize(*part) : std::nullopt;
        // A line whose part cannot be framed or sized stops the walk, as the next line's offset
        // depends on this one's size.
        if (!size) {
            return;
        }
        const auto angle = part->Get(PorHatchLine::Angle);
        const auto step = part->Get(PorHatchLine::Offset);
        const auto dashes = part->Get(PorHatchLine::Dashes);
        const double radians = static_cast<DWORD>(*angle) / 100.0 * kDegToRad;
        // The line's unit direction, scaled: at 45° with x scale 2 and y scale 1 it is (1.414,
        // 0.707). That makes along 1.581 and the new angle 26.57° plus the rotation, stored as
        // 2656.
        const double along = std::hypot(m_xScale * std::cos(radians), m_yScale * std::sin(radians));
        const double turned = m_angle * kDegToRad + std::atan2(m_yScale * std::sin(radians),
                                                               m_xScale * std::cos(radians));
        StorePorWordAt(record, offset + PorByteOf(PorHatchLine::Angle.word),
                       static_cast<LONG>(Hundredths(turned)));
        PlacePointAt(record, offset + PorByteOf(PorHatchLine::Base.word));
        // The step between lines is a vector, so it is turned and scaled but not moved.
        const POINT turnedStep = Turn(step->x, step->y);
        StorePorWordAt(record, offset + PorByteOf(PorHatchLine::Offset.word), turnedStep.x);
        StorePorWordAt(record, offset + PorByteOf(PorHatchLine::Offset.word + 1), turnedStep.y);
        const std::size_t first = offset + PorByteOf(PorHatchLine::Dashes.word + 1);
        for (std::size_t i = 0; i < dashes->size(); ++i) {
            // Dash lengths lie along the line and take its stretch: in the example above, a dash
            // of 100 becomes 158.
            StorePorWordAt(record, first + i * PorWordSize, TruncInt(along * (*dashes)[i]));
        }
        offset += *size;
    }
}
