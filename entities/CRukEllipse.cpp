/*
 * An ellipse held as the four corners of its frame in m_points. Frame builds a CEllipseFrame from
 * those corners; its Ring is the outline that CRukConic draws and that HitTest and DrawMoved use.
 * The corners serve as the grips. The extents come from the frame's ExtentPoints once four corners
 * exist, and from the corners alone before that.
 */
#include "entities/CRukEllipse.h"

#include "entities/CCurveChain.h"
#include "entities/CEntityBody.h"
#include "entities/CEntityDocument.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CDC.h"
#include "platform/mfc/CArchive.h"
#include "platform/win/Cursors.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"

#include <algorithm>

IMPLEMENT_SERIAL(CRukEllipse, CObject, VERSIONABLE_SCHEMA | 3)

CRukEllipse::CRukEllipse() {
    m_kind = kKindEllipse;
}

void CRukEllipse::Serialize(CArchive& ar) {
    // Extents are recomputed only when SerializeFilled reports true.
    if (CEntityBody::SerializeFilled(*this, ar))
        RecalcExtents();
}

// ---- Geometry

std::vector<POINT> CRukEllipse::Corners() const {
    // At most the first four points are taken; with fewer points all of them are returned, and
    // with none the vector is empty.
    return std::vector<POINT>(m_points.GetData(),
                              m_points.GetData() + std::min<INT_PTR>(m_points.GetSize(), 4));
}

std::optional<CEllipseFrame> CRukEllipse::Frame() const {
    // Without four corners there is no frame, so Outline is empty, HitTest returns 0 and DrawMoved
    // draws nothing.
    if (m_points.GetSize() < 4)
        return std::nullopt;
    return CEllipseFrame(m_points.GetData());
}

std::vector<POINT> CRukEllipse::Outline() const {
    const std::optional<CEllipseFrame> frame = Frame();
    return frame ? frame->Ring() : std::vector<POINT>{};
}

void CRukEllipse::RecalcExtents() {
    if (m_points.GetSize() < 4) {
        // While an ellipse has fewer than four corners, the box of whatever corners exist stands
        // in for its extents.
        CCurveChain::SetExtents(*this, Corners());
        return;
    }
    CCurveChain::SetExtents(*this, CEllipseFrame::ExtentPoints(m_points.GetData()));
}

int CRukEllipse::AppendPoint(int x, int y) {
    // The first corner comes from m_x1 and m_y1, set earlier through SetFirstPoint.
    m_x2 = x;
    m_y2 = y;
    const int minX = std::min(m_x1, m_x2);
    const int maxX = std::max(m_x1, m_x2);
    const int minY = std::min(m_y1, m_y2);
    const int maxY = std::max(m_y1, m_y2);
    // Four corners are appended from the box the two points span, in the order (minX,maxY),
    // (maxX,maxY), (maxX,minY), (minX,minY). For example, (0,0) dragged to (10,-5) gives (0,0),
    // (10,0), (10,-5), (0,-5).
    m_points.Add(POINT{minX, maxY});
    m_points.Add(POINT{maxX, maxY});
    m_points.Add(POINT{maxX, minY});
    m_points.Add(POINT{minX, minY});
    RecalcExtents();
    return 1;
}

int CRukEllipse::CreateFromRecord(const PorRecord* record, CEntityDocument*, int defaultWidth) {
    if (!record || record->Type() != PorEllipse::Type)
        return 0;
    const auto corners = record->Get(PorEllipse::Corners);
    const auto pen = record->Get(PorEllipse::Pen);
    const auto fill = record->Get(PorEllipse::Fill);
    const auto transparent = record->Get(PorEllipse::Transparent);
    if (!corners || !pen || !fill || !transparent)
        return 0;
    m_id = record->Get(PorEllipse::Id);
    TakePen(*pen, defaultWidth);
    m_fillType = fill->type;
    m_fillColor = fill->color;
    // The fill colour is also saved here, so RestoreFillColor returns to the imported colour.
    m_savedFillColor = m_fillColor;
    m_transparent = *transparent;
    m_layerName = record->Get(PorEllipse::Layer);
    m_sourceLayer = m_layerName;
    for (const POINT& corner : *corners)
        m_points.Add(corner);
    RecalcExtents();
    return 1;
}

// ---- Drawing

void CRukEllipse::DrawMoved(CEntityDocument* document, CDC* dc, int dx, int dy,
                            const CDrawDefaults*) {
    const std::optional<CEllipseFrame> frame = Frame();
    if (frame)
        CCurveChain::Polygon(dc, CCurveChain::ToDocumentView(frame->Ring(), document, dx, dy));
}

void CRukEllipse::DrawGrips(CDC* dc, int originX, int originY, double scale, const CDrawDefaults*) {
    const std::vector<POINT> grips = CCurveChain::ToView(Corners(), originX, originY, scale, false);
    DrawGripBoxes(dc, grips.data(), static_cast<int>(grips.size()));
}

// ---- Hit tests

int CRukEllipse::HitTest(CDC*, CEntityDocument* document, int x, int y) {
    const std::optional<CEllipseFrame> frame = Frame();
    if (!frame)
        return 0;
    // The ring and the test point are both mapped through the document; whether any fill is set is
    // passed on along with a fixed false.
    return CCurveChain::Hit(*this, CCurveChain::ToDocumentView(frame->Ring(), document, 0, 0),
                            document->LogicalToDevicePoint(x, y), m_fillType != 0, false);
}

int CRukEllipse::HitGrip(CDC* dc, CEntityDocument* document, int x, int y, int* grip) {
    return HitGripAt(dc, document, Corners(), x, y, grip);
}

void CRukEllipse::SetGripCursor(int grip) {
    // A grip index outside 0 to 3 leaves the cursor unchanged.
    if (grip < 0 || grip > 3)
        return;
    // With AppendPoint's order, grips 0 and 2 are the (minX,maxY) and (maxX,minY) corners, so they
    // get the north-west to south-east arrows and grips 1 and 3 get the other diagonal.
    SetCursor(LoadStandardCursor(grip % 2 == 1 ? IDC_SIZENESW : IDC_SIZENWSE));
}
