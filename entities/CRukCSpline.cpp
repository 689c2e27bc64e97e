/*
 * Closed spline that samples its curve through SampleClosedSpline and hands the samples to
 * CCurveChain for the polygon trace and the dashed outline. Its extents come from the shared
 * closed-spline extents. Unlike the NURBS curve, the sampling takes no tolerance, so screen and
 * printer get the same points, only mapped differently.
 */
#include "entities/CRukCSpline.h"

#include "entities/CCurveChain.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CDC.h"
#include "platform/mfc/CArchive.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"

IMPLEMENT_SERIAL(CRukCSpline, CObject, VERSIONABLE_SCHEMA | 0)

CRukCSpline::CRukCSpline() {
    m_kind = kKindCSpline;
}

void CRukCSpline::Serialize(CArchive& ar) {
    // Storing ends with the body. Loading rebuilds the extents from the points just read.
    SerializeCurveBody(ar);
    if (ar.IsLoading())
        RecalcExtents();
}

void CRukCSpline::RecalcExtents() {
    RecalcClosedSplineExtents();
}

int CRukCSpline::CreateFromRecord(const PorRecord* record, CEntityDocument*, int defaultWidth) {
    return FillFromRecord(record, PorCSpline::Type, PorCSpline::Points, defaultWidth);
}

void CRukCSpline::TraceA(CDC* dc, int originX, int originY, double scale, const CDrawDefaults*,
                         const RECT&, BOOL) const {
    // The samples are mapped to view coordinates with the origin and scale, and ToView is told
    // whether the device is a metafile.
    CCurveChain::Polygon(
        dc, CCurveChain::ToView(SampleClosedSpline(), originX, originY, scale, dc->IsMetafile()));
}

void CRukCSpline::TraceB(CDC* dc, int unitDivisor, double scale, const CDrawDefaults*) {
    // The printer path maps the same samples through unitDivisor and scale instead of an origin.
    CCurveChain::Polygon(dc, CCurveChain::ToPrint(SampleClosedSpline(), unitDivisor, scale));
}

void CRukCSpline::LineTypeA(const CEntityDocument* document, CDC* dc, int originX, int originY,
                            double scale, double patternFactor, const CDrawDefaults* settings,
                            const RECT& clip) const {
    // true marks the chain as closed for dashing. When the dashed drawing returns false, the plain
    // polygon draws instead.
    if (!CCurveChain::DashedA(*this, document, dc, SampleClosedSpline(), true, originX, originY,
                              scale, patternFactor, settings))
        TraceA(dc, originX, originY, scale, settings, clip, FALSE);
}

void CRukCSpline::LineTypeB(CEntityDocument* document, CDC* dc, int unitDivisor, double scale,
                            double patternFactor, const CDrawDefaults* settings) {
    if (!CCurveChain::DashedB(*this, document, dc, SampleClosedSpline(), true, unitDivisor, scale,
                              patternFactor))
        TraceB(dc, unitDivisor, scale, settings);
}
