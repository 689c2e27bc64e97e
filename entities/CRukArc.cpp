/*
 * Implements the arc entity on top of the circle's ring: two end points on the ring, with the arc
 * running from the start angle up to the end angle. Outlines, extents, hit tests and pixel
 * outlines come from the rounded angles of Angles, sampled in whole-degree steps. When the ring is
 * stretched, the elliptic frame supplies the arc instead. Drawing picks a pen according to the
 * line type and leaves the tracing to a CShapeOutput built for the screen or for the printer.
 */
#include "entities/CRukArc.h"

#include "entities/CCurveChain.h"
#include "entities/CEntityDocument.h"
#include "entities/CPixelRunChain.h"
#include "entities/CShapeOutput.h"
#include "entities/ColorRules.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/mfc/CArchive.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"
#include "settings/CDrawDefaults.h"

#include <algorithm>

IMPLEMENT_SERIAL(CRukArc, CObject, VERSIONABLE_SCHEMA | 2)

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
// The extents follow the arc in 5-degree steps whatever its radius.
constexpr int kExtentStep = 5;

// Truncated twice: value 110, centre 100 and factor 1.55 give trunc(15.5) = 15, so the result is
// 115.
int ScaledAbout(int value, int centre, double factor) {
    return TruncInt(static_cast<double>(centre) +
                    TruncInt((static_cast<double>(value) - centre) * factor));
}

} // namespace

CRukArc::CRukArc() {
    m_kind = kKindArc;
}

void CRukArc::Serialize(CArchive& ar) {
    SerializeArcBody(ar);
    if (ar.IsLoading())
        RecalcExtents();
}

std::pair<int, int> CRukArc::Angles() const {
    const POINT center = GetCircleCenter();
    // Both angles are rounded to whole degrees. When the start is not below the end, 360 is added,
    // so 350 to 10 becomes 350 to 370 and equal angles give a full turn.
    const int start = TruncInt(GetAngle(center.x, center.y, m_x1, m_y1) * kRadToDeg + 0.5);
    int end = TruncInt(GetAngle(center.x, center.y, m_x2, m_y2) * kRadToDeg + 0.5);
    if (start >= end)
        end += 360;
    return {start, end};
}

std::vector<POINT> CRukArc::Chain(int step) const {
    std::vector<POINT> chain;
    if (!HasCorners())
        return chain;
    const auto [start, end] = Angles();
    const POINT center = m_ring.center;
    const int radius = m_ring.radius;
    // The exact end points bracket samples at each step strictly between the angles; the reserve
    // covers those samples plus both ends.
    chain.reserve(static_cast<std::size_t>((end - start) / step + 2));
    chain.push_back(POINT{m_x1, m_y1});
    for (int angle = start + step; angle < end; angle += step)
        chain.push_back(RingPoint(center, radius, angle));
    chain.push_back(POINT{m_x2, m_y2});
    return chain;
}

bool CRukArc::PixelOutline(const CDC& dc, int originX, int originY, double scale,
                           std::vector<POINT>& chain) const {
    // A stretched ring is refused with false; otherwise the result is true, and runs are added
    // only when the arc has corners.
    if (m_ring.stretched)
        return false;
    CPixelRunChain runs(dc, chain);
    if (!HasCorners())
        return true;
    const auto view = [&](POINT point) {
        return ToViewPoint(point.x, point.y, originX, originY, scale);
    };
    const POINT center = m_ring.center;
    const int radius = m_ring.radius;
    const int step = StepFor(radius);
    const auto [start, end] = Angles();
    const auto sample = [&, start = start](int index) {
        return view(RingPoint(center, radius, start + index * step));
    };
    runs.Add(view(POINT{m_x1, m_y1}));
    // Samples 1 to last lie before the end angle; a quarter ends before the
    // next multiple of 90 degrees.
    const int last = (end - start - 1) / step;
    for (int first = 1; first <= last;) {
        const int angle = start + first * step;
        // Floor division for negative angles too: -10 falls in quarter -1, whose end is 0.
        const int quarter = angle >= 0 ? angle / 90 : -((89 - angle) / 90);
        const int quarterEnd = (quarter + 1) * 90;
        const int through = std::min(last, (quarterEnd - start - 1) / step);
        runs.AddMonotonic(first, through, sample);
        first = through + 1;
    }
    runs.Add(view(POINT{m_x2, m_y2}));
    return true;
}

std::vector<POINT> CRukArc::Outline() const {
    if (const std::optional<CEllipseFrame> ellipse = Stretched())
        return ellipse->Arc(POINT{m_x1, m_y1}, POINT{m_x2, m_y2});
    return Chain(StepFor(m_ring.radius));
}

std::optional<RECT> CRukArc::OutlineBox() const {
    // The base-class box is widened to take in both exact end points.
    std::optional<RECT> box = CRukCircle::OutlineBox();
    for (const POINT end : {POINT{m_x1, m_y1}, POINT{m_x2, m_y2}}) {
        box->left = std::min(box->left, end.x);
        box->top = std::min(box->top, end.y);
        box->right = std::max(box->right, end.x);
        box->bottom = std::max(box->bottom, end.y);
    }
    return box;
}

void CRukArc::RecalcExtents() {
    // KeepRing runs before any sampling, since Chain and Outline read m_ring.
    KeepRing();
    // A stretched arc bounds its extents as an elliptic arc does.
    CCurveChain::SetExtents(*this, m_ring.stretched ? Outline() : Chain(kExtentStep));
}

void CRukArc::ScaleAbout(int cx, int cy, double sx, double sy) {
    // Only the end points are scaled here; the base class scales the rest about the same centre.
    m_x1 = ScaledAbout(m_x1, cx, sx);
    m_y1 = ScaledAbout(m_y1, cy, sy);
    m_x2 = ScaledAbout(m_x2, cx, sx);
    m_y2 = ScaledAbout(m_y2, cy, sy);
    CRukEntity::ScaleAbout(cx, cy, sx, sy);
}

void CRukArc::SetStartPoint(int x, int y) {
    m_x1 = x;
    m_y1 = y;
}

void CRukArc::SetEndPoint(int x, int y) {
    m_x2 = x;
    m_y2 = y;
}

int CRukArc::CreateFromRecord(const PorRecord* record, CEntityDocument*, int defaultWidth) {
    return FillFromArcRecord(record, PorArc::Type, defaultWidth);
}

// ---- Drawing

void CRukArc::DrawOpen(CDC* dc, const CDrawDefaults* settings, COLORREF color, int width,
                       const CShapeOutput& output, bool styledPens) const {
    const bool showInvisible = settings->m_outlineInvisibleLines != 0;
    CPen pen;
    if (styledPens) {
        // With styled pens, line type 0 is drawn solid only when invisible lines are shown; any
        // other case takes the output's pen. Unstyled pens use a null pen for line type 0 unless
        // invisible lines are shown.
        if (m_lineType == 0 && showInvisible)
            pen.CreatePen(PS_SOLID, width, color);
        else
            output.LinePen(&pen, color, width);
    } else {
        pen.CreatePen(m_lineType != 0 || showInvisible ? PS_SOLID : PS_NULL, width, color);
    }
    CPen* oldPen = dc->SelectObject(&pen);
    // An unstyled pen draws a nonzero line type dash by dash through the output; otherwise the
    // selected pen traces the outline.
    if (!styledPens && m_lineType != 0)
        output.Dashed();
    else
        output.Trace();
    // The old pen goes back before the local pen is destroyed.
    dc->SelectObject(oldPen);
}

void CRukArc::DrawA(const CEntityDocument* document, CDC* dc, int originX, int originY,
                    double scale, double patternFactor, const CDrawDefaults* settings,
                    BOOL drawBlack, const RECT& clip) const {
    // Screen drawing uses a colour contrasted with the background and a width converted for the
    // device; styled pens are used only on NT and never into a metafile.
    DrawOpen(dc, settings, GetContrastColor(drawBlack ? 0 : m_color, settings->m_bkColor),
             GetDeviceLineWidth(dc, m_lineWidth, settings),
             CShapeOutput::Screen(*this, document, dc, originX, originY, scale, patternFactor,
                                  settings, clip),
             settings->m_bWindowsNT && !dc->IsMetafile());
}

void CRukArc::DrawB(CEntityDocument* document, CDC* dc, int unitDivisor, double scale,
                    double patternFactor, const CDrawDefaults* settings, BOOL drawBlack) {
    // Printing uses a colour contrasted with white and the stored width unchanged.
    DrawOpen(
        dc, settings, GetContrastColor(drawBlack ? 0 : m_color, kWhite), m_lineWidth,
        CShapeOutput::Printer(*this, document, dc, unitDivisor, scale, patternFactor, settings),
        settings->m_bWindowsNT && !dc->IsMetafile());
}

int CRukArc::HitTest(CDC*, CEntityDocument* document, int x, int y) {
    // The outline is put into document view at origin (0, 0) and tested against the point
    // converted to device units.
    return CCurveChain::Hit(*this, CCurveChain::ToDocumentView(Outline(), document, 0, 0),
                            document->LogicalToDevicePoint(x, y), false, false);
}
