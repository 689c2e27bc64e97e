/*
 * A point entity. It is archived with its position, layer, colour, child flag and tag, built from
 * an imported dot record, and drawn as one short stroke in a colour that contrasts with the
 * background. LineTypeA draws nothing, so a line-type pass leaves a dot unseen and only DrawA and
 * TraceA show it.
 */
#include "entities/CRukDot.h"

#include "entities/ColorRules.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/mfc/CArchive.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"
#include "settings/CDrawDefaults.h"

#include <algorithm>

IMPLEMENT_SERIAL(CRukDot, CObject, VERSIONABLE_SCHEMA | 1)

CRukDot::CRukDot() {
    m_kind = kKindDot;
}

void CRukDot::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // m_savedColor is written here, not m_color, so a colour changed through SetColor since
        // the last load or import is not archived.
        ar << m_x1 << m_y1 << m_layerName << static_cast<UINT>(m_savedColor)
           << static_cast<BYTE>(m_childFlag) << m_tag;
        return;
    }
    const UINT schema = ar.GetObjectSchema();
    if (schema > 1)
        AfxThrowArchiveException(CArchiveException::badSchema);
    // Schema 0 reads no fields: position, layer and colour keep the values they were constructed
    // with.
    if (schema == 1) {
        UINT color = 0;
        BYTE childFlag = 0;
        ar >> m_x1 >> m_y1 >> m_layerName >> color >> childFlag >> m_tag;
        m_color = color;
        m_childFlag = childFlag;
    }
    // Runs for every schema, so RestoreColor returns to the loaded colour.
    m_savedColor = m_color;
    RecalcExtents();
}

void CRukDot::RecalcExtents() {
    m_minX = m_maxX = m_x1;
    m_minY = m_maxY = m_y1;
}

int CRukDot::CreateFromRecord(const PorRecord* record, CEntityDocument*, int) {
    if (!record || record->Type() != PorDot::Type)
        return 0;
    const auto position = record->Get(PorDot::Position);
    const auto mode = record->Get(PorDot::Mode);
    const auto size = record->Get(PorDot::Size);
    const auto color = record->Get(PorDot::Color);
    if (!position || !mode || !size || !color)
        return 0;
    m_id = record->Get(PorDot::Id);
    m_x1 = position->x;
    m_y1 = position->y;
    // The point mode and size are kept only in memory; Serialize neither writes nor reads them.
    m_pointMode = *mode;
    m_pointSize = *size;
    m_color = *color;
    m_savedColor = m_color;
    m_layerName = record->Get(PorDot::Layer);
    m_sourceLayer = m_layerName;
    RecalcExtents();
    return 1;
}

void CRukDot::DrawA(const CEntityDocument*, CDC* dc, int originX, int originY, double scale, double,
                    const CDrawDefaults* settings, BOOL drawBlack, const RECT& clip) const {
    // In black drawing, black (0) is passed to GetContrastColor, so the dot still shows against a
    // dark background.
    const COLORREF color = GetContrastColor(drawBlack ? 0 : m_color, settings->m_bkColor);
    CPen pen;
    pen.CreatePen(PS_SOLID, 0, color);
    CPen* oldPen = dc->SelectObject(&pen);
    TraceA(dc, originX, originY, scale, settings, clip, FALSE);
    dc->SelectObject(oldPen);
}

void CRukDot::TraceA(CDC* dc, int originX, int originY, double scale, const CDrawDefaults*,
                     const RECT&, BOOL) const {
    POINT point = ToViewPoint(m_x1, m_y1, originX, originY, scale);
    // Metafiles take y negated, and the negation saturates at the int range.
    if (dc->IsMetafile())
        point.y = TruncInt(-static_cast<double>(point.y));
    // A stroke one device pixel long in the selected pen marks the point.
    SIZE pixel{1, 1};
    // One device pixel is converted to logical units. When the result is below 1, std::max still
    // makes the stroke one unit long, so it never collapses to an empty line.
    dc->DPtoLP(&pixel);
    const POINT mark[2] = {
        point,
        POINT{TruncInt(static_cast<double>(point.x) + std::max<LONG>(pixel.cx, 1)), point.y}};
    dc->Polyline(mark, 2);
}

void CRukDot::LineTypeA(const CEntityDocument*, CDC*, int, int, double, double,
                        const CDrawDefaults*, const RECT&) const {}
