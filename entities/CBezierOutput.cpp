/*
 * Routes a curve entity's drawing to the device. Screen and printer paths pass its mapped vertices
 * straight to PolyBezier. A metafile drawing and both dashed paths instead use the curve flattened
 * by FlattenBezier and hand it to CCurveChain.
 */
#include "entities/CBezierOutput.h"

#include "entities/CCurveChain.h"
#include "entities/CRukEntity.h"
#include "entities/CVertexChain.h"
#include "platform/gdi/CDC.h"

void CBezierOutput::TraceA(const CRukEntity& entity, CDC* dc, int originX, int originY,
                           double scale, bool closed) {
    if (dc->IsMetafile()) {
        // The flattened points are mapped with y negated for the metafile; closed picks a filled
        // Polygon over a Polyline.
        const std::vector<POINT> curve =
            CCurveChain::ToView(entity.FlattenBezier(), originX, originY, scale, true);
        if (closed)
            CCurveChain::Polygon(dc, curve);
        else
            CCurveChain::Polyline(dc, curve);
        return;
    }
    const std::vector<POINT> control = CVertexChain::ToView(entity, originX, originY, scale, false);
    dc->PolyBezier(control.data(), static_cast<int>(control.size()));
}

void CBezierOutput::TraceB(const CRukEntity& entity, CDC* dc, int unitDivisor, double scale) {
    const std::vector<POINT> control = CVertexChain::ToPrint(entity, unitDivisor, scale);
    dc->PolyBezier(control.data(), static_cast<int>(control.size()));
}

bool CBezierOutput::DashedA(const CRukEntity& entity, const CEntityDocument* document, CDC* dc,
                            int originX, int originY, double scale, double patternFactor,
                            const CDrawDefaults* settings) {
    // Dashes always run open, whatever the curve's closure.
    return CCurveChain::DashedA(entity, document, dc, entity.FlattenBezier(), false, originX,
                                originY, scale, patternFactor, settings);
}

bool CBezierOutput::DashedB(const CRukEntity& entity, const CEntityDocument* document, CDC* dc,
                            int unitDivisor, double scale, double patternFactor) {
    return CCurveChain::DashedB(entity, document, dc, entity.FlattenBezier(), false, unitDivisor,
                                scale, patternFactor);
}
