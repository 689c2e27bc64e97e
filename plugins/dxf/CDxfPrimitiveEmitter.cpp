/*
 * Turns plain geometry given in drawing units into POR records. Each Write method scales
 * coordinates with ToUnits, builds one record with PorRecordBuilder, appends it to the target
 * stream and then widens the stream's bounds. Helpers in the anonymous namespace lay out the parts
 * the record types share: pen, fill, arrows, and the handle and layer strings padded to a fixed
 * offset for each type. Arcs and elliptic arcs add their end points and the box-side midpoints at
 * the axis angles they cross to the bounds. NURBS curves first pass TakeCurve; a curve it refuses
 * is written as a polyline through its control points.
 */
#include "plugins/dxf/CDxfPrimitiveEmitter.h"

#include "plugins/dxf/CDxfCurveBudget.h"

#include "plugins/dxf/CDxfLineTypeTable.h"
#include "plugins/dxf/CPorStream.h"
#include "plugins/dxf/DxfGeometry.h"
#include "por/PorRecordBuilder.h"
#include "por/PorRecords.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Where each record's identifier starts; the layer name follows it.
constexpr std::size_t LineStrings = 92;
constexpr std::size_t DotStrings = 64;
constexpr std::size_t ConicStrings = 108;
constexpr std::size_t ArcStrings = 124;

// A parameter span of at least this much draws the whole ellipse.
constexpr double FullTurn = 6.2831853;

constexpr LONG SolidFill = 3;
// The value that asks for an arrow at one end of an open record.
constexpr LONG DrawnArrow = 3;

// A closed flag of exactly 1 on two points is taken for an open line;
// other flags, 129 among them, close the record on their low bit.
bool IsClosed(std::size_t pointCount, int closedFlag) {
    // Flag 1 on two points is open, and flag 1 on three points is closed. Flag 129 on two points
    // is closed, since it is not exactly 1. Flag 0 is always open.
    return (closedFlag & 1) != 0 && !(pointCount == 2 && closedFlag == 1);
}

// Each point widens the stream's bounds on its own, so the bounds cover every vertex written.
void ExtendBounds(CPorStream& target, std::span<const POINT> points) {
    for (const POINT& p : points) {
        target.ExtendBounds(p.x, p.y);
    }
}

void SetArrows(PorRecordBuilder& record, unsigned arrows) {
    // A set bit gives DrawnArrow, a clear one 0. With arrows 0x11 both ends are drawn; with 0x10
    // only the end is.
    const auto value = [arrows](unsigned bit) { return (arrows & bit) != 0 ? DrawnArrow : 0; };
    record.Set(PorOpenHead::StartArrow, value(CDxfPrimitiveEmitter::ArrowAtStart));
    record.Set(PorOpenHead::EndArrow, value(CDxfPrimitiveEmitter::ArrowAtEnd));
}

void WriteOpenList(LONG type, std::span<const POINT> points, const PorPen& pen, unsigned arrows,
                   const CDxfEntityTag& tag, CPorStream& target) {
    PorRecordBuilder record(type);
    record.Set(PorOpenList::Pen, pen);
    SetArrows(record, arrows);
    record.Set(PorOpenList::Points, points);
    record.Set(PorOpenList::Id, tag.handle);
    record.Set(PorOpenList::Layer, tag.layer);
    target.AppendRecord(record);
    ExtendBounds(target, points);
}

// The second fill colour always repeats the fill's own.
void WriteClosedList(LONG type, std::span<const POINT> points, const PorPen& pen,
                     const PorFill& fill, const CDxfEntityTag& tag, CPorStream& target) {
    PorRecordBuilder record(type);
    record.Set(PorClosedList::Pen, pen);
    record.Set(PorClosedList::Fill, fill);
    record.Set(PorClosedList::SecondFillColor, fill.color);
    record.Set(PorClosedList::Transparent, 1);
    record.Set(PorClosedList::Points, points);
    record.Set(PorClosedList::Id, tag.handle);
    record.Set(PorClosedList::Layer, tag.layer);
    target.AppendRecord(record);
    ExtendBounds(target, points);
}

// The sum is taken in long long, so two coordinates near the LONG limit do not overflow before
// halving. Integer division then truncates: x values 1 and 2 give 1.
POINT Midpoint(const POINT& a, const POINT& b) {
    return {static_cast<LONG>((static_cast<long long>(a.x) + b.x) / 2),
            static_cast<LONG>((static_cast<long long>(a.y) + b.y) / 2)};
}

// An angle in degrees as a whole number 0..359, rounded.
int WholeDegrees(double degrees) {
    // Adding 0.5 before truncating rounds, and % 360 folds a whole turn back: 359.6 gives 360,
    // which becomes 0. A negative remainder is moved into range, so -90 becomes 270.
    const int whole = TruncInt(degrees + 0.5) % 360;
    return whole < 0 ? whole + 360 : whole;
}

// Calls add(k) for the multiples of 90 from first up to the end of the span
// from start to end (whole degrees, end past start).
template <typename Add> void ForAxisAngles(int start, int end, int first, Add add) {
    // An end below the start means the span wraps past 0, so a turn is added. From 300 to 30, end
    // becomes 390; a first of 360 then calls add(0).
    if (end < start) {
        end += 360;
    }
    for (int k = first; k <= end; k += 90) {
        add(k % 360);
    }
}

void SetStrings(PorRecordBuilder& record, std::size_t at, PorStringField layerField,
                const CDxfEntityTag& tag) {
    // The builder is padded to the record type's fixed offset before the handle and layer strings
    // are written.
    record.PadTo(at);
    record.Set(PorObjectRecord::Id, tag.handle);
    record.Set(layerField, tag.layer);
}

} // namespace

LONG CDxfPrimitiveEmitter::CountWord(std::size_t count) {
    // A count that does not fit a LONG throws instead of wrapping to a wrong or negative record
    // word.
    if (count > static_cast<std::size_t>(std::numeric_limits<LONG>::max())) {
        throw std::length_error("too many values for one POR record");
    }
    return static_cast<LONG>(count);
}

PorPen CDxfPrimitiveEmitter::ToPorPen(const CDxfPen& pen) const {
    // The pen's line-type scale is trunc(header scale × pen scale): scale 100 and 1.5 give 150.
    // Line type, width and colour are passed on unchanged.
    return {pen.lineType, TruncInt(static_cast<double>(m_header.scale) * pen.lineTypeScale),
            pen.width, pen.color};
}

std::vector<POINT> CDxfPrimitiveEmitter::PointsToUnits(std::span<const DPOINT> points) const {
    std::vector<POINT> units;
    units.reserve(points.size());
    for (const DPOINT& p : points) {
        units.push_back(ToUnits(p));
    }
    return units;
}

void CDxfPrimitiveEmitter::WriteLine(const DPOINT& start, const DPOINT& end, const CDxfPen& pen,
                                     const CDxfEntityTag& tag, CPorStream& target) const {
    const POINT p1 = ToUnits(start);
    const POINT p2 = ToUnits(end);
    PorRecordBuilder record(PorLine::Type);
    record.Set(PorLine::Start, p1);
    record.Set(PorLine::End, p2);
    record.Set(PorLine::Pen, ToPorPen(pen));
    SetStrings(record, LineStrings, PorLine::Layer, tag);
    target.AppendRecord(record);
    target.ExtendBounds(p1.x, p1.y);
    target.ExtendBounds(p2.x, p2.y);
}

void CDxfPrimitiveEmitter::WritePoint(const DPOINT& point, COLORREF color, const CDxfEntityTag& tag,
                                      CPorStream& target) const {
    const POINT p = ToUnits(point);
    PorRecordBuilder record(PorDot::Type);
    record.Set(PorDot::Position, p);
    record.Set(PorDot::Mode, m_header.pointMode);
    // The header's point size is scaled like any other length.
    record.Set(PorDot::Size, ToUnits(m_header.pointSize));
    record.Set(PorDot::Color, color);
    SetStrings(record, DotStrings, PorDot::Layer, tag);
    target.AppendRecord(record);
    target.ExtendBounds(p.x, p.y);
}

void CDxfPrimitiveEmitter::WriteTrace(const std::array<DPOINT, 4>& corners, const CDxfPen& pen,
                                      const CDxfEntityTag& tag, CPorStream& target) const {
    // In DXF order the third and fourth corners are swapped. Taking 0, 1, 3, 2 makes the outline
    // go round the quadrilateral instead of crossing itself.
    const POINT points[] = {ToUnits(corners[0]), ToUnits(corners[1]), ToUnits(corners[3]),
                            ToUnits(corners[2])};
    // The outline is drawn without width, and the fill is of style 0 in the pen's colour.
    CDxfPen unwidened = pen;
    unwidened.width = 0;
    WriteClosedList(PorPolygon::Type, points, ToPorPen(unwidened), PorFill{0, pen.color}, tag,
                    target);
}

void CDxfPrimitiveEmitter::WriteSolid(const std::array<DPOINT, 4>& corners, const CDxfPen& pen,
                                      const CDxfEntityTag& tag, CPorStream& target) const {
    std::vector<POINT> points{ToUnits(corners[0]), ToUnits(corners[1])};
    // A fourth corner equal to the first gives a triangle of corners 0, 1 and 2. Otherwise the
    // order is 0, 1, 3, 2. For example, (0,0), (1,0), (0,1), (0,0) gives three points.
    if (corners[3] == corners[0]) {
        points.push_back(ToUnits(corners[2]));
    } else {
        points.push_back(ToUnits(corners[3]));
        points.push_back(ToUnits(corners[2]));
    }
    WriteClosedList(PorPolygon::Type, points, ToPorPen(pen), PorFill{SolidFill, pen.color}, tag,
                    target);
}

void CDxfPrimitiveEmitter::WriteCircle(const DPOINT& corner0, const DPOINT& corner1,
                                       const CDxfPen& pen, const CDxfEntityTag& tag, bool filled,
                                       CPorStream& target) const {
    const POINT p0 = ToUnits(corner0);
    const POINT p1 = ToUnits(corner1);
    // The box runs from (x0,y0) through (x0,y1) and (x1,y1) to (x1,y0), made from the two given
    // corners.
    const POINT corners[] = {{p0.x, p0.y}, {p0.x, p1.y}, {p1.x, p1.y}, {p1.x, p0.y}};
    WriteConic(PorCircle::Type, corners, pen, tag, filled, target);
}

void CDxfPrimitiveEmitter::WriteConic(LONG type, const POINT (&corners)[4], const CDxfPen& pen,
                                      const CDxfEntityTag& tag, bool filled,
                                      CPorStream& target) const {
    // An unfilled conic gets fill style 0 and colour 0 in both fill colour words.
    const COLORREF fillColor = filled ? pen.color : 0;
    PorRecordBuilder record(type);
    record.Set(PorConic::Corners, corners);
    record.Set(PorConic::Pen, ToPorPen(pen));
    record.Set(PorConic::Fill, PorFill{filled ? SolidFill : 0, fillColor});
    record.Set(PorConic::SecondFillColor, fillColor);
    record.Set(PorConic::Transparent, 1);
    SetStrings(record, ConicStrings, PorConic::Layer, tag);
    target.AppendRecord(record);
    ExtendBounds(target, corners);
}

void CDxfPrimitiveEmitter::WriteArc(const DPOINT& centre, double radius, double startAngle,
                                    double endAngle, const CDxfPen& pen, const CDxfEntityTag& tag,
                                    CPorStream& target) const {
    // The box is the centre plus or minus the radius. Its corners run (x0,y1), (x0,y0), (x1,y0),
    // (x1,y1), and the axis midpoints below are chosen from these.
    const LONG x0 = ToUnits(centre.x - radius);
    const LONG y0 = ToUnits(centre.y - radius);
    const LONG x1 = ToUnits(centre.x + radius);
    const LONG y1 = ToUnits(centre.y + radius);
    const POINT corners[] = {{x0, y1}, {x0, y0}, {x1, y0}, {x1, y1}};
    const double a1 = startAngle * kDegToRad;
    const double a2 = endAngle * kDegToRad;
    const POINT start =
        ToUnits(DPOINT{centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)});
    const POINT end =
        ToUnits(DPOINT{centre.x + radius * std::cos(a2), centre.y + radius * std::sin(a2)});

    PorRecordBuilder record(PorArc::Type);
    record.Set(PorArc::Corners, corners);
    record.Set(PorArc::Start, start);
    record.Set(PorArc::End, end);
    record.Set(PorArc::Pen, ToPorPen(pen));
    SetStrings(record, ArcStrings, PorArc::Layer, tag);
    target.AppendRecord(record);

    // The ends are added first. The box is not added, because the arc only reaches the sides it
    // crosses.
    target.ExtendBounds(end.x, end.y);
    target.ExtendBounds(start.x, start.y);
    const int s = WholeDegrees(startAngle);
    // The axis points the arc passes, each the middle of a side of the box.
    ForAxisAngles(s, WholeDegrees(endAngle), s / 90 * 90 + 90, [&](int k) {
        const POINT axis = k == 0     ? Midpoint(corners[2], corners[3])
                           : k == 90  ? Midpoint(corners[3], corners[0])
                           : k == 180 ? Midpoint(corners[1], corners[0])
                                      : Midpoint(corners[2], corners[1]);
        target.ExtendBounds(axis.x, axis.y);
    });
}

void CDxfPrimitiveEmitter::WriteEllipse(const DPOINT& centre, const DPOINT& majorAxis, double ratio,
                                        double startParameter, double endParameter,
                                        const CDxfPen& pen, const CDxfEntityTag& tag, bool filled,
                                        CPorStream& target) const {
    // The angle of the major axis, in degrees, turns the box. The semi-major axis a is scaled to
    // units, and the semi-minor axis b is a × ratio.
    const double turn = VectorAngle(0.0, 0.0, majorAxis.x, majorAxis.y) * kRadToDeg;
    const double a = PointDistance(0.0, 0.0, majorAxis.x, majorAxis.y) * m_header.scale;
    const double b = a * ratio;
    const double cx = static_cast<double>(m_header.scale) * centre.x;
    const double cy = static_cast<double>(m_header.scale) * centre.y;
    // A point of the unturned ellipse about the origin, turned and moved.
    const auto place = [&](double x, double y) {
        POINT p{TruncInt(x), TruncInt(y)};
        RotateScalePoint(p, cx, cy, 1.0, 1.0, turn, 1);
        return p;
    };
    // The box spans ±a by ±b and is then placed by the same turn as every other point of the
    // ellipse.
    const POINT corners[] = {place(-a, -b), place(a, -b), place(a, b), place(-a, b)};

    // The span is tested in either direction: from 0 to 6.2832 reaches FullTurn, so a whole
    // ellipse is written.
    if (std::fabs(endParameter - startParameter) >= FullTurn) {
        WriteConic(PorEllipse::Type, corners, pen, tag, filled, target);
        return;
    }

    const POINT start = place(a * std::cos(startParameter), b * std::sin(startParameter));
    const POINT end = place(a * std::cos(endParameter), b * std::sin(endParameter));
    // The arc's own ends bound it as well as the axis points it passes.
    target.ExtendBounds(start.x, start.y);
    target.ExtendBounds(end.x, end.y);
    // With a zero axis no arc record is written, but its end points have already widened the
    // bounds.
    if (a != 0.0 && b != 0.0) {
        PorRecordBuilder record(PorEArc::Type);
        record.Set(PorEArc::Corners, corners);
        record.Set(PorEArc::Start, start);
        record.Set(PorEArc::End, end);
        record.Set(PorEArc::Pen, ToPorPen(pen));
        SetStrings(record, ArcStrings, PorEArc::Layer, tag);
        target.AppendRecord(record);
    }
    const int s = WholeDegrees(startParameter * kRadToDeg);
    ForAxisAngles(s, WholeDegrees(endParameter * kRadToDeg), s / 90 * 90, [&](int k) {
        // Here k 0 takes the +a side of the turned box, 90 the +b side, 180 the −a side and 270
        // the −b side.
        const POINT axis = k == 0     ? Midpoint(corners[1], corners[2])
                           : k == 90  ? Midpoint(corners[2], corners[3])
                           : k == 180 ? Midpoint(corners[3], corners[0])
                                      : Midpoint(corners[0], corners[1]);
        target.ExtendBounds(axis.x, axis.y);
    });
}

void CDxfPrimitiveEmitter::WritePolyline(std::span<const DPOINT> points, int closedFlag,
                                         const CDxfPen& pen, const CDxfEntityTag& tag, bool filled,
                                         CPorStream& target, unsigned arrows) const {
    if (points.size() < 2) {
        return;
    }
    const std::vector<POINT> units = PointsToUnits(points);
    if (IsClosed(units.size(), closedFlag)) {
        // An unfilled closed polyline gets a default PorFill.
        const PorFill fill = filled ? PorFill{SolidFill, pen.color} : PorFill{};
        WriteClosedList(PorPolygon::Type, units, ToPorPen(pen), fill, tag, target);
    } else {
        WriteOpenList(PorPolyline::Type, units, ToPorPen(pen), arrows, tag, target);
    }
}

void CDxfPrimitiveEmitter::WriteSpline(std::span<const DPOINT> fitPoints, int closedFlag,
                                       const CDxfPen& pen, const CDxfEntityTag& tag,
                                       CPorStream& target, unsigned arrows) const {
    if (fitPoints.size() < 2) {
        return;
    }
    const std::vector<POINT> units = PointsToUnits(fitPoints);
    if (IsClosed(units.size(), closedFlag)) {
        // Closed fit splines are drawn solid whatever line type the entity has.
        CDxfPen solid = pen;
        solid.lineType = CDxfLineTypeTable::Solid;
        WriteClosedList(PorCSpline::Type, units, ToPorPen(solid), PorFill{}, tag, target);
    } else {
        WriteOpenList(PorSpline::Type, units, ToPorPen(pen), arrows, tag, target);
    }
}

bool CDxfPrimitiveEmitter::TakeCurve(std::size_t controlCount, std::span<const double> knots,
                                     int degree, CPorStream& target) const {
    // Without a budget every curve is sampled, so nothing is counted or left out.
    if (!m_curves) {
        return true;
    }
    if (target.IsBlock()) {
        // A curve that costs nothing to sample is never left out.
        const double work = CDxfCurveBudget::Work(controlCount, knots, degree);
        // The second argument is 1 only when the work is positive, so curves that cost nothing are
        // not counted.
        target.AddCurveWork(work, work > 0.0 ? 1 : 0);
        return true;
    }
    // Outside a block, the shared budget decides. A false result makes WriteNurbs fall back to the
    // control polygon.
    return m_curves->Take(controlCount, knots, degree);
}

void CDxfPrimitiveEmitter::WriteNurbs(std::span<const DPOINT> controlPoints,
                                      std::span<const double> knots,
                                      std::span<const double> weights, int degree, int closedFlag,
                                      const CDxfPen& pen, const CDxfEntityTag& tag,
                                      CPorStream& target, unsigned arrows) const {
    // The two record types keep these fields at the same words, so the PorNurbs fields can fill
    // either one.
    static_assert(PorNurbs::Degree.word == PorCNurbs::Degree.word &&
                  PorNurbs::ControlPoints.word == PorCNurbs::ControlPoints.word &&
                  PorNurbs::Pen.word == PorCNurbs::Pen.word);
    if (controlPoints.size() < 2) {
        return;
    }
    if (!TakeCurve(controlPoints.size(), knots, degree, target)) {
        // The fallback polyline is never filled, and it keeps the curve's closed flag and arrows.
        WritePolyline(controlPoints, closedFlag, pen, tag, false, target, arrows);
        return;
    }
    const std::vector<POINT> units = PointsToUnits(controlPoints);
    const bool closed = IsClosed(units.size(), closedFlag);
    PorRecordBuilder record(closed ? PorCNurbs::Type : PorNurbs::Type);
    record.Set(PorNurbs::Pen, ToPorPen(pen));
    // A closed curve gets the transparent flag; an open one gets the arrow words instead.
    if (closed) {
        record.Set(PorCNurbs::Transparent, 1);
    } else {
        SetArrows(record, arrows);
    }
    record.Set(PorNurbs::Degree, degree);
    record.Set(PorNurbs::ControlPoints, units);

    // One weight follows for each control point, scaled like a coordinate. At scale 100 a weight
    // of 1 becomes 100, and a missing weight is taken as 1.0.
    record.AppendLong(CountWord(units.size()));
    for (std::size_t i = 0; i < units.size(); ++i) {
        record.AppendLong(ToUnits(i < weights.size() ? weights[i] : 1.0));
    }
    // The knot count and the scaled knots follow the weights.
    record.AppendLong(CountWord(knots.size()));
    for (double knot : knots) {
        record.AppendLong(ToUnits(knot));
    }
    if (knots.empty()) {
        // Every curve record keeps room for at least one knot.
        record.AppendLong(0);
    }
    record.Set(PorNurbs::Id, tag.handle);
    // The layer string sits at a different field for the closed and the open record type.
    record.Set(closed ? PorCNurbs::Layer : PorNurbs::Layer, tag.layer);
    target.AppendRecord(record);
    // The bounds come from the control points, not from points sampled on the curve.
    ExtendBounds(target, units);
}
