/*
 * Shows a metafile inside a frame whose four corners are kept in the vertex list, and plays the
 * picture into the box spanned by corners 1 and 3. Loading a file sets the corners and only then
 * records the path: either from the picture's pixel size at the origin, or fitted into a given
 * rectangle. Both drawing paths convert the corners to view or print coordinates and draw nothing
 * when fewer than four come back. Hit testing goes by the outline of the corners. Serialization
 * keeps the corners, the attributes, a file name and the metafile's own bytes.
 */
#include "entities/CRukMFrame.h"

#include "entities/CEntityDocument.h"
#include "entities/CImageFit.h"
#include "entities/CVertexChain.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CDC.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CArchiveException.h"
#include "platform/win/PathFunctions.h"

#include <algorithm>

IMPLEMENT_SERIAL(CRukMFrame, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr int kCorners = 4;

} // namespace

CRukMFrame::CRukMFrame() {
    m_kind = kKindMFrame;
}

// The order is top-left, bottom-left, bottom-right, top-right, so index 1 is (left, bottom) and
// index 3 is (right, top), the opposite corners that Play takes. Extents follow at once so the box
// matches the new corners.
void CRukMFrame::SetCorners(const RECT& rect) {
    m_points.RemoveAll();
    m_points.Add(POINT{rect.left, rect.top});
    m_points.Add(POINT{rect.left, rect.bottom});
    m_points.Add(POINT{rect.right, rect.bottom});
    m_points.Add(POINT{rect.right, rect.top});
    RecalcExtents();
}

int CRukMFrame::LoadMetaFile(const char* path) {
    // On a failed load the corners and the path stay as they were and 0 is returned.
    if (!m_metafile.LoadFile(path))
        return 0;
    const SIZE size = m_metafile.GetSizePixels();
    SetCorners(CImageFit::PixelSize(size.cx, size.cy, POINT{0, 0}));
    m_filePath = path;
    return 1;
}

int CRukMFrame::LoadMetaFileAt(const char* path, const RECT& rect) {
    if (!m_metafile.LoadFile(path))
        return 0;
    const SIZE size = m_metafile.GetSizePixels();
    SetCorners(CImageFit::Fit(size.cx, size.cy, rect));
    m_filePath = path;
    return 1;
}

void CRukMFrame::RecalcExtents() {
    CVertexChain::RecalcExtents(*this);
}

void CRukMFrame::Play(CDC* dc, POINT first, POINT second) const {
    // Width and height are plain differences of the two points, so either may be negative,
    // depending on the direction of the output's axes; they are passed on unchanged.
    m_metafile.Draw(dc, first.x, first.y, second.x - first.x, second.y - first.y);
}

void CRukMFrame::TraceA(CDC* dc, int originX, int originY, double scale, const CDrawDefaults*,
                        const RECT&, BOOL boxOnly) const {
    if (boxOnly)
        return;
    const std::vector<POINT> points =
        CVertexChain::ToView(*this, originX, originY, scale, dc->IsMetafile());
    // Without all four corners there is no index 3 to take.
    if (points.size() < kCorners)
        return;
    Play(dc, points[1], points[3]);
}

void CRukMFrame::TraceB(CDC* dc, int unitDivisor, double scale, const CDrawDefaults*) {
    const std::vector<POINT> points = CVertexChain::ToPrint(*this, unitDivisor, scale);
    if (points.size() < kCorners)
        return;
    Play(dc, points[1], points[3]);
}

void CRukMFrame::DrawA(const CEntityDocument*, CDC* dc, int originX, int originY, double scale,
                       double, const CDrawDefaults* settings, BOOL, const RECT& clip) const {
    // Drawing is the same as tracing: the picture is played with no pen, fill or colour of the
    // entity.
    TraceA(dc, originX, originY, scale, settings, clip, FALSE);
}

void CRukMFrame::DrawB(CEntityDocument*, CDC* dc, int unitDivisor, double scale, double,
                       const CDrawDefaults* settings, BOOL) {
    TraceB(dc, unitDivisor, scale, settings);
}

int CRukMFrame::HitTest(CDC*, CEntityDocument* document, int x, int y) {
    return CVertexChain::HitOutline(*this, CVertexChain::ToDocumentView(*this, document, 0, 0),
                                    document->LogicalToDevicePoint(x, y));
}

void CRukMFrame::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        m_points.Serialize(ar);
        // The order is corners, layer, child flag byte, tag, keep flag byte, file name and
        // metafile; loading reads the same order.
        ar << m_layerName << static_cast<BYTE>(m_childFlag) << m_tag
           << static_cast<BYTE>(m_keepFile) << StoredFileName(m_filePath);
        m_metafile.Serialize(ar);
        return;
    }
    // Only schema 0 is read; any other schema throws.
    if (ar.GetObjectSchema() != 0)
        AfxThrowArchiveException(CArchiveException::badSchema);
    BYTE childFlag = 0;
    BYTE keepFile = 0;
    CString name;
    m_points.Serialize(ar);
    ar >> m_layerName >> childFlag >> m_tag >> keepFile >> name;
    m_childFlag = childFlag;
    m_keepFile = keepFile;
    // The stored name is not used: the frame keeps no path after a load.
    m_metafile.Serialize(ar);
    RecalcExtents();
}
