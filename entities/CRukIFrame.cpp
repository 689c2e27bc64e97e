/*
 * Places a raster picture on a frame of four corner points, which may be followed by four outline
 * points, and draws the picture clipped to that outline. The picture comes from a file on disk,
 * from a POR record or from an archive, and it is shared through the common picture shelf. A
 * picture archived as file bytes is kept as a stored picture, so it is written back unchanged. An
 * upright frame is drawn by stretching the picture into the corners' box; any other frame goes
 * through a world transform, with the device context saved before the clip and modes are set and
 * restored afterwards.
 */
#include "entities/CRukIFrame.h"

#include "entities/CEntityDocument.h"
#include "entities/CImageFit.h"
#include "entities/CVertexChain.h"
#include "entities/EntityKinds.h"
#include "image/CPictureShelf.h"
#include "platform/gdi/CDC.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CArchiveException.h"
#include "platform/mfc/CFile.h"
#include "platform/win/CDialogService.h"
#include "platform/win/PathFunctions.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"
#include "settings/CDrawDefaults.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CRukIFrame, CObject, VERSIONABLE_SCHEMA | 2)

namespace {

// The frame's corner points come first; a chain of kWithOutline points or more has its outline in
// points 4 to 7.
constexpr int kCorners = 4;
constexpr int kWithOutline = 8;
// Stored files larger than this are taken for a damaged archive.
constexpr LONG kMaxStoredFile = 1 << 30;

// Reads a whole file for archiving. Files larger than kMaxStoredFile are refused, so the length
// fits the LONG written before the bytes; a short read also returns false.
bool ReadWholeFile(const CString& path, std::vector<BYTE>* bytes) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone))
        return false;
    const ULONGLONG length = file.GetLength();
    if (length > static_cast<ULONGLONG>(kMaxStoredFile))
        return false;
    bytes->resize(static_cast<std::size_t>(length));
    return file.Read(bytes->data(), static_cast<UINT>(length)) == length;
}

} // namespace

CRukIFrame::CRukIFrame() {
    m_kind = kKindIFrame;
}

// The stored file's name when archived bytes are held but gave no picture; empty otherwise.
CString CRukIFrame::UnshownPictureName() const {
    return m_stored && !m_image ? m_stored->StoredName() : CString();
}

const CRasterImage& CRukIFrame::GetImage() const {
    // Without a picture this returns a shared empty image, so callers can ask its size without a
    // null check.
    static const CRasterImage none;
    return m_image ? *m_image : none;
}

// ---- Loading a file

bool CRukIFrame::LoadImage(const char* path) {
    CFile file;
    CFileException error;
    // A file that cannot be opened is reported to the user with the system's message, and the
    // frame's picture stays as it was.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone, &error)) {
        char message[256] = {};
        error.GetErrorMessage(message, sizeof message);
        AfxMessageBox(message);
        return false;
    }
    auto picture = std::make_unique<CRasterImage>();
    // A picture that does not load also drops the frame's current picture.
    if (picture->LoadFile(file, 1) != 1) {
        m_image.reset();
        return false;
    }
    // The new picture is shared through the common shelf and any stored file bytes are dropped, so
    // the next save reads the file from its path again.
    m_image = CPictureShelf::Common().Share(std::move(picture));
    m_stored.reset();
    return true;
}

// Corners in the order left-top, left-bottom, right-bottom, right-top: point 3 lies straight right
// of point 0, which IsTurned reads as upright.
void CRukIFrame::SetCorners(int left, int top, int right, int bottom) {
    m_points.RemoveAll();
    m_points.Add(POINT{left, top});
    m_points.Add(POINT{left, bottom});
    m_points.Add(POINT{right, bottom});
    m_points.Add(POINT{right, top});
}

int CRukIFrame::LoadImageFile(const char* path, int left, int top, int right, int bottom) {
    if (!LoadImage(path))
        return 0;
    const RECT fitted = CImageFit::Fit(GetImage().GetWidth(), GetImage().GetHeight(),
                                       RECT{left, top, right, bottom});
    SetCorners(fitted.left, fitted.top, fitted.right, fitted.bottom);
    m_imagePath = path;
    RecalcExtents();
    return 1;
}

int CRukIFrame::LoadImageFileEx(const char* path, POINT origin, int width, int height) {
    if (!LoadImage(path))
        return 0;
    RECT target{origin.x, origin.y, origin.x + width, origin.y + height};
    // A zero width or height places the picture at its pixel size from origin; otherwise the
    // picture is fitted into the given rectangle.
    if (width == 0 || height == 0)
        target = CImageFit::PixelSize(GetImage().GetWidth(), GetImage().GetHeight(), origin);
    else
        target = CImageFit::Fit(GetImage().GetWidth(), GetImage().GetHeight(), target);
    SetCorners(target.left, target.top, target.right, target.bottom);
    m_imagePath = path;
    RecalcExtents();
    return 1;
}

// ---- Geometry

void CRukIFrame::RecalcExtents() {
    const INT_PTR count = m_points.GetSize();
    if (count < kCorners)
        return;
    // When outline points are present, the extents come from point 4 on, so eight points give the
    // outline's box alone; exactly four points give the corners' box.
    const INT_PTR first = count > kCorners ? kCorners : 0;
    m_minX = m_maxX = m_points[first].x;
    m_minY = m_maxY = m_points[first].y;
    for (INT_PTR i = first; i < count; ++i) {
        m_minX = std::min<int>(m_minX, m_points[i].x);
        m_maxX = std::max<int>(m_maxX, m_points[i].x);
        m_minY = std::min<int>(m_minY, m_points[i].y);
        m_maxY = std::max<int>(m_maxY, m_points[i].y);
    }
}

std::vector<POINT> CRukIFrame::Outline(const std::vector<POINT>& points) const {
    // Eight points or more give points 4 to 7; fewer give at most the first four.
    if (points.size() >= kWithOutline)
        return std::vector<POINT>(points.begin() + kCorners, points.begin() + kWithOutline);
    return std::vector<POINT>(points.begin(),
                              points.begin() + std::min<std::size_t>(points.size(), kCorners));
}

int CRukIFrame::HitTest(CDC*, CEntityDocument* document, int x, int y) {
    const std::vector<POINT> points = CVertexChain::ToDocumentView(*this, document, 0, 0);
    // A frame with fewer than four view points is never hit.
    if (points.size() < kCorners)
        return 0;
    return CVertexChain::HitOutline(*this, Outline(points), document->LogicalToDevicePoint(x, y));
}

// ---- Drawing

bool CRukIFrame::IsTurned() const {
    // Point 3 straight right of point 0 (or on it) leaves the picture upright.
    return m_points.GetSize() >= kCorners &&
           (m_points[3].y != m_points[0].y || m_points[3].x < m_points[0].x);
}

void CRukIFrame::DrawImage(CDC* dc, const std::vector<POINT>& points, const RECT* clip, DWORD rop,
                           const CDrawDefaults* settings) const {
    if (points.size() < kCorners || GetImage().IsEmpty())
        return;
    if (IsTurned()) {
        DrawTurnedImage(dc, points, clip, rop, settings);
        return;
    }
    // The upright frame's device box is the bounds of its four corners.
    RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < kCorners; ++i) {
        box.left = std::min(box.left, points[i].x);
        box.right = std::max(box.right, points[i].x);
        box.top = std::min(box.top, points[i].y);
        box.bottom = std::max(box.bottom, points[i].y);
    }
    // A frame without width or height shows nothing.
    if (box.right == box.left || box.bottom == box.top)
        return;
    // The picture fills the frame on both axes, whatever the frame's aspect.
    const double scaleX = static_cast<double>(GetImage().GetWidth()) / (box.right - box.left);
    // A 200-pixel-wide picture in a box 100 units wide gives a scaleX of 2.0; the height is taken
    // without its sign.
    const double scaleY =
        std::abs(static_cast<double>(GetImage().GetHeight())) / (box.bottom - box.top);
    RECT target = box;
    // The target is the box cut down to the caller's clip, and drawing stops if nothing is left.
    if (clip) {
        target.left = std::max(target.left, clip->left);
        target.top = std::max(target.top, clip->top);
        target.right = std::min(target.right, clip->right);
        target.bottom = std::min(target.bottom, clip->bottom);
        if (target.right <= target.left || target.bottom <= target.top)
            return;
    }
    // Saved so that RestoreDC undoes the outline clip and background mode set below.
    const int saved = dc->SaveDC();
    ClipToOutline(dc, points);
    // Halftone stretching is asked for only when settings exist and their stretch mode is nonzero.
    const BOOL halftone = settings && settings->m_imageStretchMode != 0;
    const POINT origin{box.left, box.top};
    if (dc->IsMetafile())
        // The points' y is turned on a metafile, whose y runs down: the
        // picture is named from its lower edge with a negative height, so
        // that it runs up the device as on the screen.
        GetImage().Draw(dc, target.left, target.bottom, target.right - target.left,
                        target.top - target.bottom, rop, halftone, scaleX, scaleY, origin);
    else
        GetImage().Draw(dc, target.left, target.top, target.right - target.left,
                        target.bottom - target.top, rop, halftone, scaleX, scaleY, origin);
    dc->RestoreDC(saved);
}

void CRukIFrame::DrawTurnedImage(CDC* dc, const std::vector<POINT>& points, const RECT* clip,
                                 DWORD rop, const CDrawDefaults* settings) const {
    // Point 0 to point 3 runs along the picture's lower or upper edge: its
    // top lies on the side counter-clockwise of that edge in the drawing,
    // where y runs up, so the picture is never mirrored. The device then
    // reads the picture where its pixels fall, through a world transform
    // that places the upright picture on the corners.
    const double acrossX = static_cast<double>(m_points[3].x) - m_points[0].x;
    const double acrossY = static_cast<double>(m_points[3].y) - m_points[0].y;
    const double sideX = static_cast<double>(m_points[1].x) - m_points[0].x;
    const double sideY = static_cast<double>(m_points[1].y) - m_points[0].y;
    // The cross product of the along-edge and side vectors, positive when point 1 lies
    // counter-clockwise of the edge from point 0. With corners 0 at (0, 0), 1 at (0, 50) and 3 at
    // (200, 0), turn is 200 × 50 = 10000, so point 0 is the lower left.
    const double turn = acrossX * sideY - acrossY * sideX;
    // A frame without area shows nothing.
    if (turn == 0.0)
        return;
    const POINT& lowerLeft = turn > 0 ? points[0] : points[1];
    const POINT& upperLeft = turn > 0 ? points[1] : points[0];
    const double width = GetImage().GetWidth();
    const double height = std::abs(static_cast<double>(GetImage().GetHeight()));
    // Maps picture units onto the corners: x along the edge from point 0 to point 3 divided by the
    // picture's width, y from lower left to upper left divided by its height, then moved to the
    // lower left. A 100-pixel-wide picture on an edge 200 units long gets a factor of 2 along x.
    const XFORM placement{
        static_cast<float>((static_cast<double>(points[3].x) - points[0].x) / width),
        static_cast<float>((static_cast<double>(points[3].y) - points[0].y) / width),
        static_cast<float>((static_cast<double>(upperLeft.x) - lowerLeft.x) / height),
        static_cast<float>((static_cast<double>(upperLeft.y) - lowerLeft.y) / height),
        static_cast<float>(lowerLeft.x),
        static_cast<float>(lowerLeft.y)};
    const int saved = dc->SaveDC();
    ClipToOutline(dc, points);
    // The caller's rectangle is cut into the outline clip, where the upright path uses its target
    // rectangle instead.
    if (clip)
        dc->IntersectClipRect(clip);
    const BOOL halftone = settings && settings->m_imageStretchMode != 0;
    // In the placed picture's own units, y runs up from its lower edge.
    if (dc->SetGraphicsMode(GM_ADVANCED) != 0 &&
        dc->ModifyWorldTransform(&placement, MWT_LEFTMULTIPLY))
        GetImage().Draw(dc, 0, 0, GetImage().GetWidth(), static_cast<int>(height), rop, halftone,
                        1.0, 1.0, POINT{0, 0});
    dc->RestoreDC(saved);
}

void CRukIFrame::ClipToOutline(CDC* dc, const std::vector<POINT>& points) const {
    // RGN_COPY replaces the caller's clip; callers save the device context first so that it comes
    // back.
    const std::vector<POINT> outline = Outline(points);
    dc->BeginPath();
    dc->Polygon(outline.data(), static_cast<int>(outline.size()));
    dc->EndPath();
    dc->SelectClipPath(RGN_COPY);
    dc->SetBkMode(TRANSPARENT);
}

void CRukIFrame::TraceA(CDC* dc, int originX, int originY, double scale,
                        const CDrawDefaults* settings, const RECT& clip, BOOL boxOnly) const {
    // A box-only trace draws nothing for a picture frame.
    if (boxOnly)
        return;
    const bool metafile = dc->IsMetafile();
    const std::vector<POINT> points =
        CVertexChain::ToView(*this, originX, originY, scale, metafile);
    DWORD rop = SRCCOPY;
    if (GetImage().GetBitCount() == 1 && settings && settings->m_imageTransparent == 1) {
        // Black lines of a one-bit scan over the drawing: ANDed on white,
        // turned white and ORed on a dark background.
        const COLORREF background = settings->m_bkColor;
        // Perceived brightness of the background: white gives 255 and so SRCAND, black gives 0 and
        // so MERGEPAINT. Printing always uses SRCAND.
        const double luminance = 0.30 * GetRValue(background) + 0.59 * GetGValue(background) +
                                 0.11 * GetBValue(background);
        rop = dc->IsPrinting() || luminance >= 128 ? SRCAND : MERGEPAINT;
    }
    // On a metafile the view clip is not applied.
    DrawImage(dc, points, metafile ? nullptr : &clip, rop, settings);
}

void CRukIFrame::TraceB(CDC* dc, int unitDivisor, double scale, const CDrawDefaults* settings) {
    const std::vector<POINT> points = CVertexChain::ToPrint(*this, unitDivisor, scale);
    // Printed output uses SRCAND for a transparent one-bit picture, whatever the background.
    const bool transparent =
        GetImage().GetBitCount() == 1 && settings && settings->m_imageTransparent == 1;
    DrawImage(dc, points, nullptr, transparent ? SRCAND : SRCCOPY, settings);
}

void CRukIFrame::DrawA(const CEntityDocument*, CDC* dc, int originX, int originY, double scale,
                       double, const CDrawDefaults* settings, BOOL, const RECT& clip) const {
    // The line style and pattern factor play no part in drawing a picture.
    TraceA(dc, originX, originY, scale, settings, clip, FALSE);
}

void CRukIFrame::DrawB(CEntityDocument*, CDC* dc, int unitDivisor, double scale, double,
                       const CDrawDefaults* settings, BOOL) {
    TraceB(dc, unitDivisor, scale, settings);
}

// Drawing a frame by line type draws its picture as well.
void CRukIFrame::LineTypeA(const CEntityDocument*, CDC* dc, int originX, int originY, double scale,
                           double, const CDrawDefaults* settings, const RECT& clip) const {
    TraceA(dc, originX, originY, scale, settings, clip, FALSE);
}

// ---- POR record

int CRukIFrame::CreateFromRecord(const PorRecord* record, CEntityDocument*, int) {
    // Only a record of the frame type with both its corners and its image bytes makes a frame;
    // otherwise 0 is returned before any field changes.
    if (!record || record->Type() != PorIFrame::Type)
        return 0;
    const auto frame = record->Get(PorIFrame::Frame);
    const auto bytes = record->Get(PorIFrame::Image);
    if (!frame || !bytes)
        return 0;
    m_id = record->Get(PorIFrame::Id);
    m_imagePath = record->Get(PorIFrame::ImageName);
    m_layerName = record->Get(PorIFrame::Layer);
    m_sourceLayer = m_layerName;
    // Line type and colour are taken only when present, and the entity's current values stay
    // otherwise; the colour is also kept as the saved colour.
    if (const auto lineType = record->Get(PorIFrame::LineType))
        m_lineType = *lineType;
    if (const auto color = record->Get(PorIFrame::Color)) {
        m_color = *color;
        m_savedColor = m_color;
    }
    m_points.RemoveAll();
    for (const POINT& point : *frame)
        m_points.Add(point);
    // A conversion's records carry a copy of the picture per placement.
    m_image = CPictureShelf::Common().FromBytes(*bytes);
    RecalcExtents();
    return 1;
}

// ---- Archive

void CRukIFrame::ReadStoredFile(CArchive& ar, const CString& name) {
    LONG length = 0;
    ar >> length;
    // The length must lie between 0 and kMaxStoredFile, so a damaged count throws instead of
    // allocating a huge buffer; a short read throws as end of file.
    if (length < 0 || length > kMaxStoredFile)
        AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<BYTE> bytes(static_cast<std::size_t>(length));
    if (ar.Read(bytes.data(), static_cast<UINT>(length)) != static_cast<UINT>(length))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // The stored picture keeps the bytes, so saving writes them back; the frame's path and picture
    // come from it, and the picture may be absent.
    m_stored = CStoredPicture::Open(name, std::move(bytes), m_keepFile != 0);
    m_imagePath = m_stored->Path();
    m_image = m_stored->Picture();
}

void CRukIFrame::ReadImageArchiveForm(CArchive& ar) {
    // The picture is read inline from the archive and shared through the common shelf.
    auto picture = std::make_unique<CRasterImage>();
    picture->Serialize(ar);
    m_image = CPictureShelf::Common().Share(std::move(picture));
}

void CRukIFrame::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        m_points.Serialize(ar);
        // Storing always writes the schema 2 layout: points, layer, child flag, tag and the
        // keep-file byte, then the picture.
        ar << m_layerName << static_cast<BYTE>(m_childFlag) << m_tag
           << static_cast<BYTE>(m_keepFile);
        if (m_stored) {
            // What was read goes back as it was, shown or not.
            ar << m_stored->StoredName() << static_cast<LONG>(m_stored->Bytes().size());
            ar.Write(m_stored->Bytes().data(), static_cast<UINT>(m_stored->Bytes().size()));
            return;
        }
        // Without stored bytes, the file at the image path is archived when it has a stored name
        // and reads whole; otherwise an empty name marks the picture as stored inline.
        const CString name = StoredFileName(m_imagePath);
        std::vector<BYTE> bytes;
        if (!name.IsEmpty() && ReadWholeFile(m_imagePath, &bytes)) {
            ar << name << static_cast<LONG>(bytes.size());
            ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        } else {
            ar << CString();
            GetImage().Store(ar);
        }
        return;
    }
    const UINT schema = ar.GetObjectSchema();
    // Schemas 0 to 2 are read; a newer schema throws.
    if (schema > 2)
        AfxThrowArchiveException(CArchiveException::badSchema);
    BYTE childFlag = 0;
    if (schema == 0) {
        // Schema 0 kept two corners, which become four points in frame order with x1, y2 first:
        // (0, 0) and (10, 20) give (0, 20), (0, 0), (10, 0), (10, 20).
        LONG x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        ar >> x1 >> y1 >> x2 >> y2;
        m_points.RemoveAll();
        m_points.Add(POINT{x1, y2});
        m_points.Add(POINT{x1, y1});
        m_points.Add(POINT{x2, y1});
        m_points.Add(POINT{x2, y2});
    } else {
        m_points.Serialize(ar);
    }
    ar >> m_layerName >> childFlag >> m_tag;
    m_childFlag = childFlag;
    // Only schema 2 has the keep-file byte and a file name; a non-empty name means file bytes
    // follow, and an empty one means an inline picture.
    if (schema == 2) {
        BYTE keepFile = 0;
        CString name;
        ar >> keepFile >> name;
        m_keepFile = keepFile;
        if (!name.IsEmpty())
            ReadStoredFile(ar, name);
        else
            ReadImageArchiveForm(ar);
    } else {
        ReadImageArchiveForm(ar);
    }
    // Extents are recomputed from the points read, as the archive does not hold them.
    RecalcExtents();
}
