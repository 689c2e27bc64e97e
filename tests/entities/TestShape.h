/*
 * Stands in for a real record entity: the constructor stores two corners under kind 0x10, so
 * drawing can be exercised without a record. TraceA maps both corners through ToViewPoint and
 * draws one rectangle. LineTypeA asks ComputeDashes whether a pattern applies, walks the
 * view-space outline through BuildDashSegments, draws and clears the dash points, and otherwise
 * hands over to TraceA.
 */
#pragma once
// A closed shape for pipeline tests: the rectangle between its two points.
// TraceA draws it; LineTypeA dashes its outline by the emulation as the
// closed classes do, falling back to TraceA.

#include "entities/CEntityDocument.h"
#include "entities/CRukEntity.h"
#include "platform/gdi/CDC.h"

#include <vector>

class TestShape : public CRukEntity {
public:
    TestShape(int x1, int y1, int x2, int y2) {
        m_kind = 0x10;
        m_x1 = x1;
        m_y1 = y1;
        m_x2 = x2;
        m_y2 = y2;
        // Runs last, once all four corner fields hold their final values.
        RecalcExtents();
    }

    void TraceA(CDC* dc, int originX, int originY, double scale, const CDrawDefaults*, const RECT&,
                BOOL) const override {
        const POINT a = ToViewPoint(m_x1, m_y1, originX, originY, scale);
        const POINT b = ToViewPoint(m_x2, m_y2, originX, originY, scale);
        dc->Rectangle(a.x, a.y, b.x, b.y);
    }

    void LineTypeA(const CEntityDocument* document, CDC* dc, int originX, int originY, double scale,
                   double patternFactor, const CDrawDefaults* settings,
                   const RECT& clip) const override {
        if (ComputeDashes(document, m_lineType, scale, patternFactor, settings,
                          document->m_deviceSpanX)) {
            const POINT a = ToViewPoint(m_x1, m_y1, originX, originY, scale);
            const POINT b = ToViewPoint(m_x2, m_y2, originX, originY, scale);
            // Five points: the fifth repeats the first so the dash walk also covers the closing
            // edge back to the start.
            const std::vector<DPOINT> outline = {{double(a.x), double(a.y)},
                                                 {double(b.x), double(a.y)},
                                                 {double(b.x), double(b.y)},
                                                 {double(a.x), double(b.y)},
                                                 {double(a.x), double(a.y)}};
            BuildDashSegments(outline.data(), static_cast<int>(outline.size()));
            if (m_dashPoints.GetSize() > 0) {
                DrawDashSegments(dc);
                // Cleared after drawing so these dash points do not carry into the next call on
                // this const entity.
                m_dashPoints.RemoveAll();
                return;
            }
        }
        // Reached when no pattern applies or the outline produced no dash points.
        TraceA(dc, originX, originY, scale, settings, clip, FALSE);
    }
};
