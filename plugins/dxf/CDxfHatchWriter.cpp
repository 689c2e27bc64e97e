/*
 * Turns a parsed HATCH into one hatch record. Write gathers each boundary path through AppendPath,
 * which hands each edge to AppendEdge and from there to the line, arc, ellipse or spline writer.
 * The same walk keeps a running count of the bytes the paths take in the record, which can be more
 * than the words they write. Pattern lines come from AppendLine, each with its own counted size.
 * The pattern area starts at the fixed part plus that boundary count, and both areas are padded to
 * their counted ends. Points and lengths go through the shared emitter, and a spline may charge
 * the emitter's curve budget against the target stream.
 */
#include "plugins/dxf/CDxfHatchWriter.h"

#include "plugins/dxf/CDxfCurveBudget.h"
#include "plugins/dxf/CDxfHatch.h"
#include "plugins/dxf/CDxfPrimitiveEmitter.h"
#include "plugins/dxf/CPorStream.h"
#include "plugins/dxf/DxfGeometry.h"
#include "por/PorRecordBuilder.h"
#include "por/PorRecords.h"
#include "por/PorWord.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Bytes a path head takes: its four words of four bytes (flags, bulge flag, closed flag, edge
// count).
constexpr std::size_t PathHeadSize = 16;
// Ten words: type, direction, two points, a zero, the line count and two zeros.
constexpr std::size_t LineEdgeSize = 40;
// Eight head words plus four corner points, so sixteen words.
constexpr std::size_t ArcEdgeSize = 64;
// Eight head words before the point list of a polyline or spline edge.
constexpr std::size_t ListEdgeHeadSize = 32;
// An empty weight or knot list is written as its count alone, yet the
// record keeps room for one value.
constexpr std::size_t EmptyListSize = 8;
// A pattern line takes 32 + 4d bytes, yet the area counts 36 + 4d.
constexpr std::size_t PatternLineCounted = 36;
// Arc and ellipse edges carry the four corners of their bounding box.
constexpr LONG ArcCorners = 4;
constexpr LONG LineCount = 1;
// Angle sums this close to a full turn make a full circle.
constexpr double FullCircleTolerance = 0.1;

// Only types from line to spline in enumeration order get words. AppendEdge writes nothing for any
// other type, so the path's edge count must skip the same edges.
bool IsWritten(const CHatchEdge& edge) {
    return edge.type >= CHatchEdge::LineType && edge.type <= CHatchEdge::SplineType;
}

// Clockwise edges run the other way round the mirrored angles.
std::pair<double, double> CounterClockwise(const CHatchEdge& edge) {
    if (edge.ccw != 0) {
        return {edge.startAngle, edge.endAngle};
    }
    // Example: a clockwise arc from 30 to 90 becomes 270 to 330, with start and end swapped so the
    // sweep still runs counterclockwise.
    return {360.0 - edge.endAngle, 360.0 - edge.startAngle};
}

LONG CountWord(std::size_t count) {
    return CDxfPrimitiveEmitter::CountWord(count);
}

} // namespace

// The boundary words and the byte count must come first, because the pattern area's offset depends
// on that count.
void CDxfHatchWriter::Write(const CDxfHatch& hatch, CPorStream& target) const {
    std::vector<LONG> boundary;
    std::size_t boundaryBytes = 0;
    for (const CHatchBoundary& path : hatch.paths) {
        AppendPath(path, boundary, boundaryBytes, target);
    }
    std::vector<LONG> pattern;
    std::size_t patternBytes = 0;
    for (const CHatchPatternLine& line : hatch.lines) {
        AppendLine(line, pattern);
        // Example: lines with 2 dashes and with none count (36 + 8) + 36 = 80 bytes. That is one
        // word more per line than AppendLine writes, and the last PadTo fills the gap.
        patternBytes += PatternLineCounted + line.dashes.size() * PorWordSize;
    }
    // The offset uses the counted boundary bytes, not the size of the words gathered, so the
    // record reader finds the pattern where the counts say it is.
    const std::size_t patternOffset = PorHatch::FixedSize + boundaryBytes;

    PorRecordBuilder record(PorHatch::Type);
    record.Set(PorHatch::Color, hatch.color);
    record.Set(PorHatch::Kind, hatch.solid);
    record.Set(PorHatch::FillSize, CountWord(patternBytes));
    record.Set(PorHatch::FillOffset, CountWord(patternOffset));
    record.Set(PorHatch::PatternCount, CountWord(hatch.lines.size()));
    record.Set(PorHatch::LoopCount, CountWord(hatch.paths.size()));
    record.AppendLongs(boundary);
    // Fills the room reserved but not written, such as the extra word kept for an empty weight or
    // knot list.
    record.PadTo(patternOffset);
    record.AppendLongs(pattern);
    record.PadTo(patternOffset + patternBytes);
    // Handle and layer come after both padded areas.
    record.Set(PorHatch::Id, hatch.tag.handle);
    record.Set(PorHatch::Layer, hatch.tag.layer);
    target.AppendRecord(record);
}

void CDxfHatchWriter::AppendPath(const CHatchBoundary& path, std::vector<LONG>& words,
                                 std::size_t& reserved, CPorStream& target) const {
    // A polyline path is always written as exactly one edge.
    std::size_t edges = 1;
    if (!path.IsPolyline()) {
        edges = 0;
        for (const CHatchEdge& edge : path.edges) {
            edges += IsWritten(edge) ? 1 : 0;
        }
    }
    // The head is the same for both kinds of path. Only the edge count differs.
    words.insert(words.end(), {path.flags, path.hasBulge, path.closed, CountWord(edges)});
    reserved += PathHeadSize;
    if (!path.IsPolyline()) {
        for (const CHatchEdge& edge : path.edges) {
            AppendEdge(edge, words, reserved, target);
        }
        return;
    }
    // The whole polyline as one edge of its own type.
    words.insert(words.end(),
                 {PorHatchEdge::PolylineType, 0, 0, 0, 0, 0, 0, CountWord(path.vertices.size())});
    for (const DPOINT& vertex : path.vertices) {
        const POINT p = m_emitter.ToUnits(vertex);
        words.insert(words.end(), {p.x, p.y});
    }
    // Example: four vertices reserve 32 + 4 × 2 × 4 = 64 bytes.
    reserved += ListEdgeHeadSize + path.vertices.size() * 2 * PorWordSize;
}

void CDxfHatchWriter::AppendEdge(const CHatchEdge& edge, std::vector<LONG>& words,
                                 std::size_t& reserved, CPorStream& target) const {
    switch (edge.type) {
    case CHatchEdge::LineType: {
        const POINT start = m_emitter.ToUnits(edge.first);
        const POINT end = m_emitter.ToUnits(edge.second);
        words.insert(words.end(), {PorHatchEdge::LineType, edge.ccw, start.x, start.y, end.x, end.y,
                                   0, LineCount, 0, 0});
        // Reserved bytes match the ten words just written.
        reserved += LineEdgeSize;
        break;
    }
    case CHatchEdge::ArcType:
        AppendArc(edge, words);
        reserved += ArcEdgeSize;
        break;
    case CHatchEdge::EllipseType:
        AppendEllipse(edge, words);
        reserved += ArcEdgeSize;
        break;
    case CHatchEdge::SplineType:
        // The spline adds its own reserve, since its size depends on its lists.
        AppendSpline(edge, words, reserved, target);
        break;
    default:
        // Unwritten types add neither words nor bytes, which keeps the count from IsWritten in
        // step.
        break;
    }
}

void CDxfHatchWriter::AppendArc(const CHatchEdge& edge, std::vector<LONG>& words) const {
    // Start and end points sit on the circle at the counterclockwise angles, converted to units.
    const auto [start, end] = CounterClockwise(edge);
    const DPOINT c = edge.first;
    const double r = edge.radius;
    const auto at = [&](double degrees) {
        const double t = degrees * kDegToRad;
        return m_emitter.ToUnits(DPOINT{c.x + r * std::cos(t), c.y + r * std::sin(t)});
    };
    const POINT startPoint = at(start);
    // Example: 0 to 360, or 0 to 359.95, counts as full. The end point then reuses the start
    // point, so rounding cannot open a gap.
    const bool full = std::fabs(std::fabs(start - end) - 360.0) < FullCircleTolerance;
    const POINT endPoint = full ? startPoint : at(end);
    words.insert(words.end(), {PorHatchEdge::ArcType, edge.ccw, startPoint.x, startPoint.y,
                               endPoint.x, endPoint.y, 0, ArcCorners});
    // The box corners in the order (−r,+r), (−r,−r), (+r,−r), (+r,+r) about the center.
    for (const DPOINT& corner : {DPOINT{c.x - r, c.y + r}, DPOINT{c.x - r, c.y - r},
                                 DPOINT{c.x + r, c.y - r}, DPOINT{c.x + r, c.y + r}}) {
        const POINT p = m_emitter.ToUnits(corner);
        words.insert(words.end(), {p.x, p.y});
    }
}

void CDxfHatchWriter::AppendEllipse(const CHatchEdge& edge, std::vector<LONG>& words) const {
    const auto [start, end] = CounterClockwise(edge);
    const double scale = m_emitter.Scale();
    // The major semi-axis is the length of the axis vector in the second point, times the scale.
    // The minor one is that length times the ratio kept in radius.
    const double a = PointDistance(0.0, 0.0, edge.second.x, edge.second.y) * scale;
    const double b = a * edge.radius;
    // The ellipse is laid out unturned and then turned by the axis angle.
    const double turn = VectorAngle(0.0, 0.0, edge.second.x, edge.second.y) * kRadToDeg;
    const double cx = edge.first.x * scale;
    const double cy = edge.first.y * scale;
    // A point of the unturned ellipse about the origin, turned and moved.
    const auto place = [&](double x, double y) {
        POINT p{TruncInt(x), TruncInt(y)};
        RotateScalePoint(p, cx, cy, 1.0, 1.0, turn, 1);
        return p;
    };
    POINT startPoint{0, 0};
    POINT endPoint{0, 0};
    // A flat ellipse keeps both end points at (0,0). Its corners are still written.
    if (a != 0.0 && b != 0.0) {
        startPoint = place(a * std::cos(start * kDegToRad), b * std::sin(start * kDegToRad));
        endPoint = place(a * std::cos(end * kDegToRad), b * std::sin(end * kDegToRad));
    }
    words.insert(words.end(), {PorHatchEdge::EllipseType, edge.ccw, startPoint.x, startPoint.y,
                               endPoint.x, endPoint.y, 0, ArcCorners});
    // Corners of the unturned box, each turned and moved like the end points.
    for (const POINT& p : {place(-a, -b), place(a, -b), place(a, b), place(-a, b)}) {
        words.insert(words.end(), {p.x, p.y});
    }
}

void CDxfHatchWriter::AppendSpline(const CHatchEdge& edge, std::vector<LONG>& words,
                                   std::size_t& reserved, CPorStream& target) const {
    const std::size_t count = edge.controlPoints.size();
    // TakeCurve decides whether the spline keeps its own degree or becomes its control polygon.
    const bool sampled = m_emitter.TakeCurve(count, edge.knots, edge.degree, target);
    words.insert(words.end(), {PorHatchEdge::NurbsType, edge.ccw, 0, 0, 0, 0,
                               sampled ? edge.degree : 1, CountWord(count)});
    for (const DPOINT& point : edge.controlPoints) {
        const POINT p = m_emitter.ToUnits(point);
        words.insert(words.end(), {p.x, p.y});
    }
    // Example: five control points reserve 32 + 5 × 8 = 72 bytes.
    reserved += ListEdgeHeadSize + count * 2 * PorWordSize;
    std::vector<LONG> weights;
    std::vector<LONG> knots;
    if (sampled) {
        // Example: four control points, five declared weights and two read give four weights: the
        // two read, then two of value 1.
        for (double weight : edge.weights) {
            weights.push_back(m_emitter.ToUnits(weight));
        }
        // Declared weights the file left out are 1, up to one per control point.
        weights.resize(std::max(weights.size(), std::min(edge.declaredWeights, count)),
                       m_emitter.ToUnits(1.0));
        for (double knot : edge.knots) {
            knots.push_back(m_emitter.ToUnits(knot));
        }
    } else {
        // Equal weights: the sampler asks for one per control point.
        weights.assign(count, m_emitter.ToUnits(1.0));
        for (std::size_t i = 0; i < count + 2; ++i) {
            knots.push_back(CDxfCurveBudget::PolygonKnot(i, count));
        }
    }
    for (const std::vector<LONG>* list : {&weights, &knots}) {
        words.push_back(CountWord(list->size()));
        words.insert(words.end(), list->begin(), list->end());
        // Each list writes its count and then its values. Example: three weights reserve (1 + 3) ×
        // 4 = 16 bytes, while an empty list reserves 8 for its single count word.
        reserved += list->empty() ? EmptyListSize : (1 + list->size()) * PorWordSize;
    }
}

void CDxfHatchWriter::AppendLine(const CHatchPatternLine& line, std::vector<LONG>& words) const {
    const POINT base = m_emitter.ToUnits(line.base);
    const POINT offset = m_emitter.ToUnits(line.offset);
    // The angle is stored in hundredths of a degree, truncated: 45.678 becomes 4567.
    words.insert(words.end(), {TruncInt(line.angle * 100.0), base.x, base.y, offset.x, offset.y, 0,
                               static_cast<LONG>(line.color), CountWord(line.dashes.size())});
    for (double dash : line.dashes) {
        words.push_back(m_emitter.ToUnits(dash));
    }
}
