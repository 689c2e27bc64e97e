/*
 * Closed Bezier curve built on the polygon's body. Serialisation reuses the shared curve body, and
 * the extents come from the closed spline through the control points. Drawing goes through
 * CBezierOutput with the closed flag set. Dashed drawing is tried first, and the plain trace draws
 * instead when it returns false.
 */
#include "entities/CRukCBezier.h"

#include "entities/CBezierOutput.h"
#include "entities/EntityKinds.h"
#include "platform/mfc/CArchive.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"

IMPLEMENT_SERIAL(CRukCBezier, CObject, VERSIONABLE_SCHEMA | 0)

CRukCBezier::CRukCBezier() {
    m_kind = kKindCBezier;
}

void CRukCBezier::Serialize(CArchive& ar) {
    // Storing needs nothing after the body. Loading recomputes the extents so that they match the
    // points just read.
    SerializeCurveBody(ar);
    if (ar.IsLoading())
        RecalcExtents();
}

void CRukCBezier::RecalcExtents() {
    RecalcClosedSplineExtents();
}

int CRukCBezier::CreateFromRecord(const PorRecord* record, CEntityDocument*, int defaultWidth) {
    return FillFromRecord(record, PorCBezier::Type, PorCBezier::Points, defaultWidth);
}

void CRukCBezier::TraceA(CDC* dc, int originX, int originY, double scale, const CDrawDefaults*,
                         const RECT&, BOOL) const {
    // true marks the curve as closed, where CRukBezier passes false.
    CBezierOutput::TraceA(*this, dc, originX, originY, scale, true);
}

void CRukCBezier::TraceB(CDC* dc, int unitDivisor, double scale, const CDrawDefaults*) {
    CBezierOutput::TraceB(*this, dc, unitDivisor, scale);
}

void CRukCBezier::LineTypeA(const CEntityDocument* document, CDC* dc, int originX, int originY,
                            double scale, double patternFactor, const CDrawDefaults* settings,
                            const RECT& clip) const {
    if (!CBezierOutput::DashedA(*this, document, dc, originX, originY, scale, patternFactor,
                                settings))
        TraceA(dc, originX, originY, scale, settings, clip, FALSE);
}

void CRukCBezier::LineTypeB(CEntityDocument* document, CDC* dc, int unitDivisor, double scale,
                            double patternFactor, const CDrawDefaults* settings) {
    // When the dashed printer path returns false, the plain trace draws the curve.
    if (!CBezierOutput::DashedB(*this, document, dc, unitDivisor, scale, patternFactor))
        TraceB(dc, unitDivisor, scale, settings);
}
