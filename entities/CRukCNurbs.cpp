/*
 * Closed rational B-spline. The points, weights and knots held through CNurbsData are evaluated
 * into a chain of double points at a chord tolerance, and that chain feeds the extents, the plain
 * polygon trace and the dashed drawing. The screen and printer paths each pick their tolerance
 * from the device and scale, so the chain is evaluated again on every draw. Serialisation writes
 * the shared curve body and then the NURBS tail. Loading reads the tail sized by the loaded point
 * count before rebuilding the extents.
 */
#include "entities/CRukCNurbs.h"

#include "entities/CCurveChain.h"
#include "entities/CEntityDocument.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CDC.h"
#include "platform/mfc/CArchive.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"

IMPLEMENT_SERIAL(CRukCNurbs, CObject, VERSIONABLE_SCHEMA | 0)

CRukCNurbs::CRukCNurbs() {
    m_kind = kKindCNurbs;
}

void CRukCNurbs::Serialize(CArchive& ar) {
    SerializeCurveBody(ar);
    if (ar.IsStoring()) {
        StoreTail(ar);
        return;
    }
    // The tail is read against the number of control points just loaded, so the body must be read
    // first.
    LoadTail(ar, static_cast<std::size_t>(m_points.GetSize()));
    // The extents depend on the tail as well as the points, so they are rebuilt only after both
    // are in.
    RecalcExtents();
}

std::vector<DPOINT> CRukCNurbs::EvaluatedPoints(double tolerance) const {
    return Evaluate(m_points, false, tolerance);
}

void CRukCNurbs::RecalcExtents() {
    // The extents use the fixed extents tolerance rather than a view's, so the box does not change
    // with zoom or device.
    CCurveChain::SetExtents(
        *this, CCurveChain::Truncated(EvaluatedPoints(CCurveChain::kExtentsTolerance)));
}

int CRukCNurbs::CreateFromRecord(const PorRecord* record, CEntityDocument* document,
                                 int defaultWidth) {
    // A missing record, a missing document or a wrong record type gives 0. The document is needed
    // for its unit.
    if (!record || !document || record->Type() != PorCNurbs::Type)
        return 0;
    // The curve needs its weights and knots as much as its points.
    if (!ReadRecord(*record, PorCNurbs::Degree, PorCNurbs::ControlPoints, document->GetUnit()))
        return 0;
    // The shared fill from the record runs only once the NURBS data has been read, and its result
    // is the method's result.
    return FillFromRecord(record, PorCNurbs::Type, PorCNurbs::ControlPoints, defaultWidth);
}

void CRukCNurbs::TraceA(CDC* dc, int originX, int originY, double scale, const CDrawDefaults*,
                        const RECT&, BOOL) const {
    // The chord tolerance follows the device and scale, so a closer zoom evaluates more points.
    CCurveChain::Polygon(dc,
                         CCurveChain::ToView(EvaluatedPoints(CCurveChain::ViewTolerance(dc, scale)),
                                             originX, originY, scale, dc->IsMetafile()));
}

void CRukCNurbs::TraceB(CDC* dc, int unitDivisor, double scale, const CDrawDefaults*) {
    CCurveChain::Polygon(
        dc,
        CCurveChain::ToPrint(EvaluatedPoints(CCurveChain::PrintTolerance(dc, unitDivisor, scale)),
                             unitDivisor, scale));
}

void CRukCNurbs::LineTypeA(const CEntityDocument* document, CDC* dc, int originX, int originY,
                           double scale, double patternFactor, const CDrawDefaults* settings,
                           const RECT& clip) const {
    // If the dashed drawing returns false, the plain polygon of the same curve is drawn instead.
    if (!CCurveChain::DashedA(*this, document, dc,
                              EvaluatedPoints(CCurveChain::ViewTolerance(dc, scale)), true, originX,
                              originY, scale, patternFactor, settings))
        TraceA(dc, originX, originY, scale, settings, clip, FALSE);
}

void CRukCNurbs::LineTypeB(CEntityDocument* document, CDC* dc, int unitDivisor, double scale,
                           double patternFactor, const CDrawDefaults* settings) {
    // The printer path uses the printer tolerance from unitDivisor and scale, and falls back to
    // the plain trace.
    if (!CCurveChain::DashedB(*this, document, dc,
                              EvaluatedPoints(CCurveChain::PrintTolerance(dc, unitDivisor, scale)),
                              true, unitDivisor, scale, patternFactor))
        TraceB(dc, unitDivisor, scale, settings);
}
