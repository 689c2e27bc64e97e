/*
 * Draws circles, ellipses and their arcs from an outline that each subclass supplies through
 * Outline and IsClosed. Filled drawing passes the entity and a screen or printer output to
 * CFilledShape. Plain tracing maps the outline to view or print units and hands it to DrawChain,
 * which draws a polygon for a closed shape and a polyline for an arc. Line types first try a
 * dashed walk along the same points and fall back to a plain trace. The file also archives the arc
 * body, imports an arc record with its pen, and draws and hit-tests grip boxes at given points.
 */
#include "entities/CRukConic.h"

#include "entities/CCurveChain.h"
#include "entities/CEntityBody.h"
#include "entities/CEntityDocument.h"
#include "entities/CFilledShape.h"
#include "entities/CShapeOutput.h"
#include "platform/gdi/CDC.h"
#include "platform/mfc/CArchive.h"
#include "por/PorPen.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"

void CRukConic::DrawA(const CEntityDocument* document, CDC* dc, int originX, int originY,
                      double scale, double patternFactor, const CDrawDefaults* settings,
                      BOOL drawBlack, const RECT& clip) const {
    CFilledShape::DrawA(*this, dc, settings, drawBlack,
                        CShapeOutput::Screen(*this, document, dc, originX, originY, scale,
                                             patternFactor, settings, clip));
}

void CRukConic::DrawB(CEntityDocument* document, CDC* dc, int unitDivisor, double scale,
                      double patternFactor, const CDrawDefaults* settings, BOOL drawBlack) {
    CFilledShape::DrawB(
        *this, dc, settings, drawBlack,
        CShapeOutput::Printer(*this, document, dc, unitDivisor, scale, patternFactor, settings));
}

// A conic with any fill type other than 0 returns no box, so CRukEntity::SetsNoPixelOnScreen never
// skips drawing a filled conic.
std::optional<RECT> CRukConic::ThinOutlineBox() const {
    if (m_fillType != 0)
        return std::nullopt;
    return OutlineBox();
}

void CRukConic::DrawChain(CDC* dc, const std::vector<POINT>& chain) const {
    if (IsClosed())
        CCurveChain::Polygon(dc, chain);
    else
        CCurveChain::Polyline(dc, chain);
}

void CRukConic::TraceA(CDC* dc, int originX, int originY, double scale, const CDrawDefaults*,
                       const RECT&, BOOL) const {
    // A metafile skips both pixel shortcuts below and maps every outline point, passing the
    // metafile flag on to ToView.
    const bool metafile = dc->IsMetafile();
    if (!metafile) {
        // Mapping to the view keeps the order of coordinates, so a box that
        // falls on one pixel holds the whole outline there: a drawing fitted
        // into the view has many rings smaller than a pixel.
        if (const std::optional<RECT> box = OutlineBox()) {
            const POINT corner = ToViewPoint(box->left, box->top, originX, originY, scale);
            const POINT opposite = ToViewPoint(box->right, box->bottom, originX, originY, scale);
            // When the two mapped corners of the box set no pixel, the whole conic is skipped
            // before any outline is computed.
            if (dc->SetsNoPixelWithin(corner, opposite, IsClosed()))
                return;
        }
        // One buffer for every conic painted: no chain is allocated per conic.
        static thread_local std::vector<POINT> chain;
        // The shortcut is used only when the context drops repeated pixels and the subclass fills
        // the chain; a false from PixelOutline falls through to the full outline below.
        if (dc->DropsRepeatedPixels(IsClosed()) &&
            PixelOutline(*dc, originX, originY, scale, chain)) {
            DrawChain(dc, chain);
            return;
        }
    }
    // This is the general path: every outline point is mapped to the view. An empty outline, where
    // the corners are missing, reaches DrawChain as an empty chain.
    DrawChain(dc, CCurveChain::ToView(Outline(), originX, originY, scale, metafile));
}

void CRukConic::TraceB(CDC* dc, int unitDivisor, double scale, const CDrawDefaults*) {
    DrawChain(dc, CCurveChain::ToPrint(Outline(), unitDivisor, scale));
}

void CRukConic::LineTypeA(const CEntityDocument* document, CDC* dc, int originX, int originY,
                          double scale, double patternFactor, const CDrawDefaults* settings,
                          const RECT& clip) const {
    // When DashedA returns false, the outline is traced plainly with whatever pen the caller
    // selected.
    if (!CCurveChain::DashedA(*this, document, dc, Outline(), IsClosed(), originX, originY, scale,
                              patternFactor, settings))
        TraceA(dc, originX, originY, scale, settings, clip, FALSE);
}

void CRukConic::LineTypeB(CEntityDocument* document, CDC* dc, int unitDivisor, double scale,
                          double patternFactor, const CDrawDefaults* settings) {
    // The printer path follows the same rule: a false from DashedB leads to a plain TraceB.
    if (!CCurveChain::DashedB(*this, document, dc, Outline(), IsClosed(), unitDivisor, scale,
                              patternFactor))
        TraceB(dc, unitDivisor, scale, settings);
}

void CRukConic::SerializeArcBody(CArchive& ar) {
    if (ar.IsStoring()) {
        // Storing writes no schema of its own; the loader reads the schema from the archive and
        // checks it against the range 0 to 2 this body accepts.
        m_points.Serialize(ar);
        ar << m_x1 << m_y1 << m_x2 << m_y2;
        CEntityBody::StoreOpen(*this, ar);
        return;
    }
    const UINT schema = ar.GetObjectSchema();
    // An archive newer than schema 2 is refused with an exception before any field is read.
    if (schema > 2)
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_points.Serialize(ar);
    ar >> m_x1 >> m_y1 >> m_x2 >> m_y2;
    // The open shapes' fields include the part added in schema 1 only when the archive has it.
    CEntityBody::LoadOpen(*this, ar, schema >= 1);
    if (schema < 2)
        CEntityBody::MendInvisibleLineType(*this);
    // RestoreColor copies m_savedColor back into m_color, so the loaded colour becomes the one it
    // returns to.
    m_savedColor = m_color;
}

void CRukConic::TakePen(const PorPen& pen, int defaultWidth) {
    m_lineType = pen.lineType;
    m_lineTypeScale = pen.lineTypeScale;
    // Only a negative width takes the default. For example, a width of -1 with a default of 25
    // gives 25, and a width of 0 stays 0.
    m_lineWidth = pen.width < 0 ? defaultWidth : pen.width;
    m_color = pen.color;
    m_savedColor = m_color;
}

int CRukConic::FillFromArcRecord(const PorRecord* record, LONG type, int defaultWidth) {
    // A null record or one of another type returns 0 before any member changes.
    if (!record || record->Type() != type)
        return 0;
    const auto corners = record->Get(PorArcBase::Corners);
    const auto start = record->Get(PorArcBase::Start);
    const auto end = record->Get(PorArcBase::End);
    const auto pen = record->Get(PorArcBase::Pen);
    // When any of the four required fields is missing, the method returns 0 and leaves the entity
    // untouched. The id and layer below are read without such a check.
    if (!corners || !start || !end || !pen)
        return 0;
    m_id = record->Get(PorArcBase::Id);
    m_layerName = record->Get(PorArcBase::Layer);
    m_sourceLayer = m_layerName;
    // The corners are appended after any points the entity already holds.
    for (const POINT& corner : *corners)
        m_points.Add(corner);
    TakePen(*pen, defaultWidth);
    m_x1 = start->x;
    m_y1 = start->y;
    m_x2 = end->x;
    m_y2 = end->y;
    // RecalcExtents is virtual, so each conic builds its own box from the new corners.
    RecalcExtents();
    return 1;
}

void CRukConic::DrawGripsAt(CDC* dc, const std::vector<POINT>& grips, int originX, int originY,
                            double scale) const {
    // Grips are mapped without the metafile flag, because DrawChain's metafile flip does not apply
    // to grip boxes.
    const std::vector<POINT> mapped = CCurveChain::ToView(grips, originX, originY, scale, false);
    DrawGripBoxes(dc, mapped.data(), static_cast<int>(mapped.size()));
}

int CRukConic::HitGripAt(CDC* dc, CEntityDocument* document, const std::vector<POINT>& grips, int x,
                         int y, int* grip) const {
    // The test point and the grips are both mapped through the document, so the grip boxes are
    // compared in one device space.
    const POINT test = document->LogicalToDevicePoint(x, y);
    const std::vector<POINT> mapped = CCurveChain::ToDocumentView(grips, document, 0, 0);
    for (std::size_t i = 0; i < mapped.size(); ++i) {
        // The first grip whose box holds the point wins; on a miss, *grip is left unchanged and 0
        // is returned.
        if (HitGripBox(dc, mapped[i], test)) {
            *grip = static_cast<int>(i);
            return 1;
        }
    }
    return 0;
}
