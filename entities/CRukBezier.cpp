/*
 * Gives the open Bezier curve its record loading and its four drawing paths, each handing this
 * curve to CBezierOutput. The dashed paths try CBezierOutput's dashed drawing first and fall back
 * to the plain trace when that returns false. The polyline base supplies the rest.
 */
#include "entities/CRukBezier.h"

#include "entities/CBezierOutput.h"
#include "entities/EntityKinds.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"

// VERSIONABLE_SCHEMA lets loading ask the archive for the stored schema instead of failing on a
// mismatch.
IMPLEMENT_SERIAL(CRukBezier, CObject, VERSIONABLE_SCHEMA | 2)

CRukBezier::CRukBezier() {
    m_kind = kKindBezier;
}

int CRukBezier::CreateFromRecord(const PorRecord* record, CEntityDocument*, int defaultWidth) {
    return FillFromRecord(record, PorBezier::Type, PorBezier::Points, defaultWidth);
}

void CRukBezier::TraceA(CDC* dc, int originX, int originY, double scale, const CDrawDefaults*,
                        const RECT&, BOOL) const {
    // The false argument marks the curve as open; the closed Bezier passes true here.
    CBezierOutput::TraceA(*this, dc, originX, originY, scale, false);
}

void CRukBezier::TraceB(CDC* dc, int unitDivisor, double scale, const CDrawDefaults*) {
    CBezierOutput::TraceB(*this, dc, unitDivisor, scale);
}

void CRukBezier::LineTypeA(const CEntityDocument* document, CDC* dc, int originX, int originY,
                           double scale, double patternFactor, const CDrawDefaults* settings,
                           const RECT& clip) const {
    // When the dashed drawing declines, the whole curve is traced instead, with the clip passed
    // through and boxOnly off.
    if (!CBezierOutput::DashedA(*this, document, dc, originX, originY, scale, patternFactor,
                                settings))
        TraceA(dc, originX, originY, scale, settings, clip, FALSE);
}

void CRukBezier::LineTypeB(CEntityDocument* document, CDC* dc, int unitDivisor, double scale,
                           double patternFactor, const CDrawDefaults* settings) {
    if (!CBezierOutput::DashedB(*this, document, dc, unitDivisor, scale, patternFactor))
        TraceB(dc, unitDivisor, scale, settings);
}
