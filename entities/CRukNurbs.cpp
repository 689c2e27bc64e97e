/*
 * Loads, stores, creates and draws a rational B-spline. Its control points sit in the polyline's
 * vertex list, and its degree, knots and weights sit in the spline data base. Every drawing path
 * evaluates the curve afresh, with a chord tolerance chosen for the view or the printer, converts
 * the points and draws one polyline. The dashed line-type paths fall back to the plain trace when
 * the chain helper reports that it drew nothing. Extents come from a sample at a fixed tolerance,
 * truncated to integers.
 */
#include "entities/CRukNurbs.h"

#include "entities/CCurveChain.h"
#include "entities/CEntityBody.h"
#include "entities/CEntityDocument.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CDC.h"
#include "platform/mfc/CArchive.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"

IMPLEMENT_SERIAL(CRukNurbs, CObject, VERSIONABLE_SCHEMA | 0)

CRukNurbs::CRukNurbs() {
    m_kind = kKindNurbs;
}

void CRukNurbs::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The order is vertex list, open-shape body, then spline tail; loading reads them in the
        // same order.
        m_points.Serialize(ar);
        CEntityBody::StoreOpen(*this, ar);
        StoreTail(ar);
        return;
    }
    if (ar.GetObjectSchema() != 0)
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_points.Serialize(ar);
    CEntityBody::LoadOpen(*this, ar, true);
    // The saved colour starts equal to the loaded colour.
    m_savedColor = m_color;
    // The tail is read after the vertex list and is given the count of control points just read.
    LoadTail(ar, static_cast<std::size_t>(m_points.GetSize()));
    RecalcExtents();
}

std::vector<DPOINT> CRukNurbs::EvaluatedPoints(double tolerance) const {
    return Evaluate(m_points, true, tolerance);
}

void CRukNurbs::RecalcExtents() {
    CCurveChain::SetExtents(
        *this, CCurveChain::Truncated(EvaluatedPoints(CCurveChain::kExtentsTolerance)));
}

int CRukNurbs::CreateFromRecord(const PorRecord* record, CEntityDocument* document,
                                int defaultWidth) {
    // A null record, a null document or a record of another type returns 0.
    if (!record || !document || record->Type() != PorNurbs::Type)
        return 0;
    // The curve needs its weights and knots as much as its points.
    if (!ReadRecord(*record, PorNurbs::Degree, PorNurbs::ControlPoints, document->GetUnit()))
        return 0;
    // The shared filling reads the pen attributes and control points from the same record type and
    // field.
    return FillFromRecord(record, PorNurbs::Type, PorNurbs::ControlPoints, defaultWidth);
}

void CRukNurbs::TraceA(CDC* dc, int originX, int originY, double scale, const CDrawDefaults*,
                       const RECT&, BOOL) const {
    // The tolerance depends on the DC and the scale, so the number of evaluated points follows the
    // output's resolution.
    CCurveChain::Polyline(
        dc, CCurveChain::ToView(EvaluatedPoints(CCurveChain::ViewTolerance(dc, scale)), originX,
                                originY, scale, dc->IsMetafile()));
}

void CRukNurbs::TraceB(CDC* dc, int unitDivisor, double scale, const CDrawDefaults*) {
    CCurveChain::Polyline(
        dc,
        CCurveChain::ToPrint(EvaluatedPoints(CCurveChain::PrintTolerance(dc, unitDivisor, scale)),
                             unitDivisor, scale));
}

void CRukNurbs::LineTypeA(const CEntityDocument* document, CDC* dc, int originX, int originY,
                          double scale, double patternFactor, const CDrawDefaults* settings,
                          const RECT& clip) const {
    // When dashing draws nothing, the curve is traced solid.
    if (!CCurveChain::DashedA(*this, document, dc,
                              EvaluatedPoints(CCurveChain::ViewTolerance(dc, scale)), false,
                              originX, originY, scale, patternFactor, settings))
        TraceA(dc, originX, originY, scale, settings, clip, FALSE);
}

void CRukNurbs::LineTypeB(CEntityDocument* document, CDC* dc, int unitDivisor, double scale,
                          double patternFactor, const CDrawDefaults* settings) {
    if (!CCurveChain::DashedB(*this, document, dc,
                              EvaluatedPoints(CCurveChain::PrintTolerance(dc, unitDivisor, scale)),
                              false, unitDivisor, scale, patternFactor))
        TraceB(dc, unitDivisor, scale, settings);
}
