/*
 * Revision cloud: a polygon of at least three vertices whose edges are replaced by a chain of
 * small arcs. RecalcExtents rebuilds this chain into m_outline whenever the points, the arc size
 * or the arc ratio change. Each edge is cut into steps of the arc size, and each step gets an arc
 * whose bulge comes from the ratio, sampled every 5 degrees. The outline then serves the extents,
 * the plain polygon trace and the hit test, and drawing is skipped below three vertices.
 * Serialisation stores the points, the filled body and the two arc values.
 */
#include "entities/CRukCloud.h"

#include "entities/CCurveChain.h"
#include "entities/CEntityBody.h"
#include "entities/CEntityDocument.h"
#include "entities/CFilledShape.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CDC.h"
#include "platform/mfc/CArchive.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CRukCloud, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// This ratio is used when the stored ratio is NaN.
constexpr double kDefaultRatio = 0.52056705;
// Other ratios are clamped to the range from kMinRatio to kMaxRatio.
constexpr double kMinRatio = 0.001;
constexpr double kMaxRatio = 1000.0;
// A cloud gets about this many arcs at most, however many its edges: the
// outline is kept with the cloud.
constexpr double kMaxArcs = 10000.0;
// Degrees between the sampled points inside each arc.
constexpr int kArcStep = 5;

} // namespace

CRukCloud::CRukCloud() {
    m_kind = kKindCloud;
}

void CRukCloud::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        m_points.Serialize(ar);
        CEntityBody::StoreFilled(*this, ar, {});
        // The write order is points, body, size and ratio, and loading reads them in the same
        // order.
        ar << m_arcSize << m_arcRatio;
        return;
    }
    const UINT schema = ar.GetObjectSchema();
    // Schemas above 1 cannot be read and throw badSchema.
    if (schema > 1)
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_points.Serialize(ar);
    // The third load flag is set only for bodies of schema 1 or later.
    const BYTE transparent = CEntityBody::LoadFilled(*this, ar, {true, true, schema >= 1});
    ar >> m_arcSize >> m_arcRatio;
    // Schema 1 takes transparency from the stored byte. Schema 0 derives it: an unfilled cloud is
    // transparent, and a filled one is not.
    if (schema == 1)
        CEntityBody::SettleTransparent(*this, transparent);
    else
        m_transparent = m_fillType == 0 ? 1 : 0;
    CEntityBody::SaveColors(*this);
    // The outline is not stored, so it is rebuilt here from the loaded points and arc values.
    RecalcExtents();
}

void CRukCloud::SetArcSize(double size) {
    // Each setter rebuilds the outline, so the extents follow the new value at once.
    m_arcSize = size;
    RecalcExtents();
}

void CRukCloud::SetArcRatio(double ratio) {
    m_arcRatio = ratio;
    RecalcExtents();
}

bool CRukCloud::HasOutline() const {
    return m_points.GetSize() >= 3;
}

// ---- The outline

double CRukCloud::UsableArcSize(double size, double length) {
    // For example, a perimeter of 50000 gives a least size of 5, so a size of 2 becomes 5 and the
    // cloud keeps to about 10000 arcs, while a perimeter of 4000 gives a least size of 1. A NaN
    // size fails the comparison and also becomes the least size.
    const double least = std::max(1.0, length / kMaxArcs);
    return size >= least ? size : least;
}

double CRukCloud::UsableArcRatio(double ratio) {
    // NaN would pass through std::clamp, so it is replaced before clamping.
    if (std::isnan(ratio))
        return kDefaultRatio;
    return std::clamp(ratio, kMinRatio, kMaxRatio);
}

void CRukCloud::RebuildOutline() {
    const INT_PTR count = m_points.GetSize();
    // Needs three vertices; with fewer, it returns at once.
    if (count < 3)
        return;
    // Only the sign of the area counts, whatever the unit.
    const double area = GetPolygonArea(1);
    // The perimeter includes the closing edge from the last vertex to the first.
    double length = GetDistance(m_points[count - 1], m_points[0]);
    for (INT_PTR i = 0; i + 1 < count; ++i)
        length += GetDistance(m_points[i], m_points[i + 1]);
    const double size = UsableArcSize(m_arcSize, length);
    m_outline.clear();
    // Positive area walks the vertices forward and any other area walks them backward. This way
    // the traversal direction, and with it the side the arcs bulge to, does not depend on the
    // order the vertices were given in.
    if (area > 0) {
        for (INT_PTR i = 0; i + 1 < count; ++i)
            AddEdgeArcs(m_points[i], m_points[i + 1], size);
        AddEdgeArcs(m_points[count - 1], m_points[0], size);
    } else {
        for (INT_PTR i = count - 1; i > 0; --i)
            AddEdgeArcs(m_points[i], m_points[i - 1], size);
        AddEdgeArcs(m_points[0], m_points[count - 1], size);
    }
}

void CRukCloud::AddEdgeArcs(POINT p1, POINT p2, double size) {
    const double chord = GetDistance(p1, p2);
    // A zero edge (repeated vertex) has no arc to draw.
    if (chord == 0.0)
        return;
    const double angle = GetAngleD(p1.x, p1.y, p2.x, p2.y);
    // For example, chord 25 and size 10 give limit 15. Two arcs end at 10 and 20 along the edge,
    // the run of 20 stops the loop, and a last arc of 5 reaches p2. With chord 8 the limit is
    // negative, and one arc spans the whole edge.
    const LONG limit = TruncInt(chord - size);
    POINT q = p1;
    if (limit > 0) {
        // The step is rounded once and reused, so any rounding drift builds up along the edge, and
        // the closing arc to p2 absorbs it.
        const LONG stepX = TruncInt(size * std::cos(angle) + 0.5);
        const LONG stepY = TruncInt(size * std::sin(angle) + 0.5);
        const LONG advance = TruncInt(size);
        // The run is summed in long long, so a long edge cannot overflow it.
        long long run = 0;
        do {
            const POINT next{TruncInt(static_cast<double>(q.x) + stepX),
                             TruncInt(static_cast<double>(q.y) + stepY)};
            AddArc(q, next, m_arcRatio);
            run += advance;
            q = next;
        } while (run < limit);
    }
    AddArc(q, p2, m_arcRatio);
}

void CRukCloud::AddArc(POINT p1, POINT p2, double bulge) {
    const double chord = GetDistance(p1, p2);
    if (chord == 0.0)
        return;
    const double heading = GetAngleD(p1.x, p1.y, p2.x, p2.y);
    // For example, a ratio of 1 gives alpha of 90 degrees and a radius of half the chord, so the
    // centre lands on the chord's midpoint and the arc is a half circle.
    const double alpha = 2.0 * std::atan(UsableArcRatio(bulge));
    const double radius = chord * 0.5 / std::sin(alpha);
    const POINT center{TruncInt(radius * std::cos(kHalfPi - alpha + heading) + p1.x + 0.5),
                       TruncInt(radius * std::sin(kHalfPi - alpha + heading) + p1.y + 0.5)};
    const int start = TruncInt(GetAngle(center, p1) * kRadToDeg + 0.5);
    int end = TruncInt(GetAngle(center, p2) * kRadToDeg + 0.5);
    // When the end angle is below the start, 360 is added so the walk runs counter-clockwise. For
    // example, start 350 and end 10 become 350 to 370, sampled at 355, 360 and 365.
    if (end < start)
        end += 360;
    // Both ends are pushed exactly as given, so consecutive arcs repeat their shared point.
    m_outline.push_back(p1);
    for (int angle = start + kArcStep; angle < end; angle += kArcStep) {
        const double a = angle * kDegToRad;
        // Summed as doubles: a centre near the edge of the coordinate range
        // plus the radius leaves int32.
        m_outline.push_back(
            POINT{TruncInt(static_cast<double>(center.x) + TruncInt(radius * std::cos(a) + 0.5)),
                  TruncInt(static_cast<double>(center.y) + TruncInt(radius * std::sin(a) + 0.5))});
    }
    m_outline.push_back(p2);
}

void CRukCloud::RecalcExtents() {
    // The outline must be built before the extents are taken from it.
    RebuildOutline();
    CCurveChain::SetExtents(*this, m_outline);
}

// ---- Drawing

void CRukCloud::DrawA(const CEntityDocument* document, CDC* dc, int originX, int originY,
                      double scale, double patternFactor, const CDrawDefaults* settings,
                      BOOL drawBlack, const RECT& clip) const {
    // Below three vertices nothing is drawn, because the outline is not built.
    if (HasOutline())
        CFilledShape::DrawA(*this, dc, settings, drawBlack,
                            CShapeOutput::Screen(*this, document, dc, originX, originY, scale,
                                                 patternFactor, settings, clip));
}

void CRukCloud::DrawB(CEntityDocument* document, CDC* dc, int unitDivisor, double scale,
                      double patternFactor, const CDrawDefaults* settings, BOOL drawBlack) {
    if (HasOutline())
        CFilledShape::DrawB(*this, dc, settings, drawBlack,
                            CShapeOutput::Printer(*this, document, dc, unitDivisor, scale,
                                                  patternFactor, settings));
}

void CRukCloud::DrawStyled(CEntityDocument* document, CDC* dc, int originX, int originY,
                           double scale, double patternFactor, const CDrawDefaults* settings,
                           BOOL drawBlack, const RECT& clip) {
    if (HasOutline())
        CRukPolygon::DrawStyled(document, dc, originX, originY, scale, patternFactor, settings,
                                drawBlack, clip);
}

void CRukCloud::TraceA(CDC* dc, int originX, int originY, double scale, const CDrawDefaults*,
                       const RECT&, BOOL) const {
    // The outline is drawn as one polygon, so a filled cloud is filled inside its arcs.
    CCurveChain::Polygon(dc,
                         CCurveChain::ToView(m_outline, originX, originY, scale, dc->IsMetafile()));
}

void CRukCloud::TraceB(CDC* dc, int unitDivisor, double scale, const CDrawDefaults*) {
    CCurveChain::Polygon(dc, CCurveChain::ToPrint(m_outline, unitDivisor, scale));
}

int CRukCloud::HitTest(CDC*, CEntityDocument* document, int x, int y) {
    // The outline is rebuilt on every test, so the hit follows the current points even if
    // RecalcExtents has not run since they changed.
    RebuildOutline();
    return CCurveChain::Hit(*this, CCurveChain::ToDocumentView(m_outline, document, 0, 0),
                            document->LogicalToDevicePoint(x, y), m_fillType != 0, true);
}
