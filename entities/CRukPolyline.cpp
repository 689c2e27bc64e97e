/*
 * Gives an open vertex chain its archive layout, drawing, dashing, hit tests and editing, mostly
 * by handing the vertices to CVertexChain for mapping, bounds, grips and edge hits. Each draw
 * entry picks a colour and width and passes a CShapeOutput to the inherited DrawOpenShape. The
 * trace methods stroke the mapped chain through DrawChain, and the line-type methods try
 * CDashedChain first and fall back to the plain trace. FillFromRecord is shared with subclasses:
 * it appends through the virtual AppendPoint and ends with the virtual RecalcExtents, so a
 * subclass gets its own versions of both.
 */
#include "entities/CRukPolyline.h"

#include "entities/CDashedChain.h"
#include "entities/CEntityDocument.h"
#include "entities/CVertexChain.h"
#include "entities/ColorRules.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CDC.h"
#include "platform/mfc/CArchive.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"
#include "settings/CDrawDefaults.h"

// Schema 2 is the newest layout here; Serialize refuses anything newer when loading.
IMPLEMENT_SERIAL(CRukPolyline, CObject, VERSIONABLE_SCHEMA | 2)

namespace {

// Printer output weighs its colour against white paper, and DrawStyled turns a white line black.
constexpr COLORREF kWhite = 0xFFFFFF;

} // namespace

CRukPolyline::CRukPolyline() {
    m_kind = kKindPolyline;
}

// Both directions put the vertices before the attributes, so the load order must stay in step with
// the store order; the schema goes on to LoadAttributes so it can read the older layouts.
void CRukPolyline::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        m_points.Serialize(ar);
        StoreAttributes(ar);
        return;
    }
    const UINT schema = ar.GetObjectSchema();
    if (schema > 2)
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_points.Serialize(ar);
    LoadAttributes(ar, schema);
}

void CRukPolyline::RecalcExtents() {
    CVertexChain::RecalcExtents(*this);
}

// Appends just like AppendPoint, so calling it on a chain that already has vertices adds to that
// chain rather than starting a new one.
void CRukPolyline::SetFirstPoint(int x, int y) {
    CVertexChain::Append(*this, x, y);
}

int CRukPolyline::AppendPoint(int x, int y) {
    CVertexChain::Append(*this, x, y);
    // Always 0 once the point is appended.
    return 0;
}

// ---- Drawing

void CRukPolyline::DrawA(const CEntityDocument* document, CDC* dc, int originX, int originY,
                         double scale, double patternFactor, const CDrawDefaults* settings,
                         BOOL drawBlack, const RECT& clip) const {
    // drawBlack forces black before the contrast rule, which then weighs that colour against the
    // view's background colour.
    const COLORREF color = GetContrastColor(drawBlack ? 0 : m_color, settings->m_bkColor);
    const int width = GetDeviceLineWidth(dc, m_lineWidth, settings);
    // The flag passed is true only when the settings mark NT and the DC is not a metafile.
    DrawOpenShape(dc, settings, color, width,
                  CShapeOutput::Screen(*this, document, dc, originX, originY, scale, patternFactor,
                                       settings, clip),
                  settings->m_bWindowsNT && !dc->IsMetafile(), false, PS_JOIN_MITER);
}

void CRukPolyline::DrawB(CEntityDocument* document, CDC* dc, int unitDivisor, double scale,
                         double patternFactor, const CDrawDefaults* settings, BOOL drawBlack) {
    // Printing weighs the colour against white paper and passes the stored width unconverted.
    const COLORREF color = GetContrastColor(drawBlack ? 0 : m_color, kWhite);
    DrawOpenShape(
        dc, settings, color, m_lineWidth,
        CShapeOutput::Printer(*this, document, dc, unitDivisor, scale, patternFactor, settings),
        settings->m_bWindowsNT && !dc->IsMetafile(), false, PS_JOIN_MITER);
}

void CRukPolyline::DrawStyled(CEntityDocument* document, CDC* dc, int originX, int originY,
                              double scale, double patternFactor, const CDrawDefaults* settings,
                              BOOL drawBlack, const RECT& clip) {
    // No contrast rule here: drawBlack or a white line gives black (0) and any other colour stays.
    // The NT flag is passed even for a metafile.
    const COLORREF color = drawBlack || m_color == kWhite ? 0 : m_color;
    const int width = GetDeviceLineWidth(dc, m_lineWidth, settings);
    DrawOpenShape(dc, settings, color, width,
                  CShapeOutput::Screen(*this, document, dc, originX, originY, scale, patternFactor,
                                       settings, clip),
                  settings->m_bWindowsNT != 0, false, PS_JOIN_MITER);
}

void CRukPolyline::DrawChain(CDC* dc, const std::vector<POINT>& chain,
                             const CDrawDefaults* settings) const {
    // An empty chain draws nothing, so chain.data() is never handed to GDI for an empty vector.
    if (chain.empty())
        return;
    const int count = static_cast<int>(chain.size());
    // When StrokesAsPath holds, the polyline is recorded as a path and stroked as a whole;
    // otherwise it goes straight to Polyline.
    if (StrokesAsPath(settings)) {
        dc->BeginPath();
        dc->Polyline(chain.data(), count);
        dc->EndPath();
        dc->StrokePath();
        return;
    }
    dc->Polyline(chain.data(), count);
}

void CRukPolyline::TraceA(CDC* dc, int originX, int originY, double scale,
                          const CDrawDefaults* settings, const RECT&, BOOL) const {
    const std::vector<POINT> chain =
        CVertexChain::ToView(*this, originX, originY, scale, dc->IsMetafile());
    // Two vertices that land on the same view point, a zero-length line, draw nothing. clip and
    // boxOnly are not used.
    if (chain.size() == 2 && chain[0].x == chain[1].x && chain[0].y == chain[1].y)
        return;
    DrawChain(dc, chain, settings);
}

std::optional<RECT> CRukPolyline::ThinOutlineBox() const {
    return std::nullopt;
}

void CRukPolyline::TraceB(CDC* dc, int unitDivisor, double scale, const CDrawDefaults* settings) {
    DrawChain(dc, CVertexChain::ToPrint(*this, unitDivisor, scale), settings);
}

void CRukPolyline::LineTypeA(const CEntityDocument* document, CDC* dc, int originX, int originY,
                             double scale, double patternFactor, const CDrawDefaults* settings,
                             const RECT& clip) const {
    // The dashed pen is used only if ComputeDashes sets up a pattern and CDashedChain then draws
    // the chain; either one failing falls back to the solid trace. Here the chain is mapped with
    // the metafile flag off, unlike in TraceA.
    if (ComputeDashes(document, m_lineType, scale, patternFactor, settings,
                      document->m_deviceSpanX) &&
        CDashedChain::Draw(*this, dc, CVertexChain::ToView(*this, originX, originY, scale, false)))
        return;
    TraceA(dc, originX, originY, scale, settings, clip, FALSE);
}

void CRukPolyline::LineTypeB(CEntityDocument* document, CDC* dc, int unitDivisor, double scale,
                             double patternFactor, const CDrawDefaults* settings) {
    // Same rule as LineTypeA, with the printer mapping: no dashes or a failed dashed draw gives
    // the solid TraceB.
    if (ComputeDashesPrinter(document, m_lineType, unitDivisor, scale, patternFactor) &&
        CDashedChain::Draw(*this, dc, CVertexChain::ToPrint(*this, unitDivisor, scale)))
        return;
    TraceB(dc, unitDivisor, scale, settings);
}

void CRukPolyline::DrawMoved(CEntityDocument* document, CDC* dc, int dx, int dy,
                             const CDrawDefaults* settings) {
    // The drag preview draws the chain shifted by dx, dy through the document's own mapping.
    DrawChain(dc, CVertexChain::ToDocumentView(*this, document, dx, dy), settings);
}

void CRukPolyline::DrawGrips(CDC* dc, int originX, int originY, double scale,
                             const CDrawDefaults*) {
    CVertexChain::DrawGrips(*this, dc, originX, originY, scale);
}

// ---- Hit tests and editing

int CRukPolyline::HitTest(CDC*, CEntityDocument* document, int x, int y) {
    // The chain and the test point both go through the document's mapping, so HitEdges compares
    // them in device space.
    return CVertexChain::HitEdges(*this, CVertexChain::ToDocumentView(*this, document, 0, 0),
                                  document->LogicalToDevicePoint(x, y));
}

int CRukPolyline::HitGrip(CDC* dc, CEntityDocument* document, int x, int y, int* grip) {
    return CVertexChain::HitGrip(*this, dc, document, x, y, grip);
}

void CRukPolyline::MoveVertex(int dx, int dy, int index, int, int, UINT) {
    // Extents are refreshed only when Move reports a change; x, y and flags are ignored.
    if (CVertexChain::Move(*this, index, dx, dy))
        RecalcExtents();
}

// The vertices scale; the line's two points mean nothing here.
void CRukPolyline::ScaleAbout(int cx, int cy, double sx, double sy) {
    // The qualified call goes straight to CRukEntity and skips CRukLine's version.
    CRukEntity::ScaleAbout(cx, cy, sx, sy);
}

int CRukPolyline::SetPoint(int x, int y, int index) {
    // Returns 1 with a refreshed box when Set takes the index, and 0 with nothing recalculated
    // otherwise.
    if (!CVertexChain::Set(*this, index, x, y))
        return 0;
    RecalcExtents();
    return 1;
}

int CRukPolyline::CreateFromRecord(const PorRecord* record, CEntityDocument*, int defaultWidth) {
    // The polyline record type and its point list; subclasses pass their own pair.
    return FillFromRecord(record, PorPolyline::Type, PorPolyline::Points, defaultWidth);
}

int CRukPolyline::FillFromRecord(const PorRecord* record, LONG type, PorPointListField pointsField,
                                 int defaultWidth) {
    // A null record or one of another type returns 0 before any field is read.
    if (!record || record->Type() != type)
        return 0;
    const auto pen = record->Get(PorOpenHead::Pen);
    // A count that claims more points than the record holds rejects it.
    const auto points = record->Get(pointsField);
    // Pen and points must both be present; a missing one returns 0 with the entity unchanged.
    if (!pen || !points)
        return 0;
    m_id = record->Get(PorOpenHead::Id);
    m_lineType = pen->lineType;
    m_lineTypeScale = pen->lineTypeScale;
    // A negative pen width takes the caller's default: width -1 with defaultWidth 3 gives 3, while
    // width 0 stays 0.
    m_lineWidth = pen->width < 0 ? defaultWidth : pen->width;
    m_color = pen->color;
    // The saved colour starts equal to the record's colour, just as the source layer starts equal
    // to the layer name.
    m_savedColor = m_color;
    m_layerName = record->Get(PorOpenHead::Layer);
    m_sourceLayer = m_layerName;
    // The count is known: one allocation for every vertex.
    m_points.Reserve(m_points.GetSize() + static_cast<INT_PTR>(points->size()));
    // Points are added after any vertices already present, through the virtual AppendPoint.
    for (const POINT& point : *points)
        AppendPoint(point.x, point.y);
    // RecalcExtents is virtual, so a spline gets the box of its samples rather than of its
    // vertices.
    RecalcExtents();
    return 1;
}
