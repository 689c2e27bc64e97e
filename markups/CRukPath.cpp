/*
 * Implements a cut-out markup, a group of child markups each holding outlines. The first outline
 * that traces becomes the area, and every later outline is subtracted from it as a hole.
 * PutShapeFirst runs after loading: it moves the child whose box encloses all the others to the
 * front and marks the roles, so that BuildRegion meets the outer outline first. Screen drawing,
 * printer output and hit testing all build that region through a Tracer the caller supplies and
 * clip to it. Editing calls go to the child recorded in m_hitChild by the last HitTest or HitGrip,
 * and a value of 0 stands for the whole path when moving.
 */
#include "markups/CRukPath.h"

#include "entities/CFilledShape.h"
#include "entities/CSelectionLook.h"
#include "entities/CShapeOutput.h"
#include "entities/EntityKinds.h"
#include "geometry/Geometry.h"
#include "markups/CMarkupDocument.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CArchiveException.h"
#include "settings/CDrawDefaults.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CRukPath, CObject, 0)

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
// In this select mode an inverted look still skips a path whose layer is not shown; see Draw.
constexpr int kSelectFilled = 1;
// Wide enough for every outline in view units.
constexpr RECT kEverywhere{-0x40000000, -0x40000000, 0x40000000, 0x40000000};

// A snapshot of the children that skips nulls, so callers can remove and re-add children while
// walking it, as PutShapeFirst does.
std::vector<CRukEntity*> ChildrenOf(const CRukEntity& group) {
    std::vector<CRukEntity*> children;
    for (POSITION position = group.GetHeadPosition(); position;)
        if (CRukEntity* child = group.GetNext(position))
            children.push_back(child);
    return children;
}

// The test is inclusive: two equal boxes hold each other.
bool BoxHolds(const CRukEntity& outer, const CRukEntity& inner) {
    return outer.m_minX <= inner.m_minX && outer.m_minY <= inner.m_minY &&
           outer.m_maxX >= inner.m_maxX && outer.m_maxY >= inner.m_maxY;
}

// PutShapeFirst writes these roles into m_childFlag, and Serialize archives them as one byte.
constexpr int kShapeRole = 3;
constexpr int kHoleRole = 4;

// The markup and its outlines take the role.
void GiveRole(CRukEntity& markup, int role) {
    markup.m_childFlag = role;
    for (CRukEntity* outline : ChildrenOf(markup))
        outline->m_childFlag = role;
}

// One outline traced into a path of its own, as a region.
bool TracedRegion(CDC* dc, const CRukPath::Tracer& trace, CRukEntity& outline, CRgn* region) {
    // Each outline gets a path of its own, so a hole becomes a separate region that can be
    // subtracted.
    dc->BeginPath();
    trace(outline);
    dc->EndPath();
    return dc->PathToRegion(region) != FALSE;
}

// Draws only within the region and the clip the context has (a band's, a
// strip's); the depth to restore, which gives the clip back.
int ClipTo(CDC* dc, CRgn* region) {
    // The returned depth lets the caller's RestoreDC drop the intersected clip together with
    // anything selected after it.
    const int saved = dc->SaveDC();
    dc->SelectClipRgn(region, RGN_AND);
    return saved;
}

} // namespace

// Markup number 0x14, whose row in the kinds table has no view tool.
CRukPath::CRukPath() : CRukMark(MarkupKind(0x14)) {}

// Positions count from 0 in list order. Null is returned past the end, so a stale m_hitChild makes
// the calls that rely on it do nothing.
CRukEntity* CRukPath::ChildAtPosition(int position) const {
    int at = 0;
    for (POSITION cursor = GetHeadPosition(); cursor; ++at) {
        CRukEntity* child = GetNext(cursor);
        if (at == position)
            return child;
    }
    return nullptr;
}

// Example: for children A, B and C where only C's box holds all three, the list becomes C, A, B. C
// takes the shape role and A and B take the hole role. Roles are written only when the order
// changes.
void CRukPath::PutShapeFirst() {
    const std::vector<CRukEntity*> children = ChildrenOf(*this);
    if (children.size() < 2)
        return;
    const auto holdsAll = [&children](const CRukEntity* outer) {
        return std::all_of(children.begin(), children.end(),
                           [outer](const CRukEntity* child) { return BoxHolds(*outer, *child); });
    };
    // The first child already encloses the rest, so the roles stay as they were read.
    if (holdsAll(children.front()))
        return;
    const auto shape = std::find_if(children.begin() + 1, children.end(), holdsAll);
    // No child encloses all the others: the order stays, and BuildRegion still treats the first
    // traced outline as the area.
    if (shape == children.end())
        return;
    // All children are removed first, so they are re-added with the shape first and the rest in
    // their previous order.
    for (CRukEntity* child : children)
        m_children.Remove(child);
    m_children.Add(*shape);
    GiveRole(**shape, kShapeRole);
    for (CRukEntity* child : children) {
        if (child == *shape)
            continue;
        m_children.Add(child);
        GiveRole(*child, kHoleRole);
    }
}

// The name is set on outlines, children and the path alike, because HitTest checks each child's
// layer separately.
void CRukPath::SetLayerName(const CString& name) {
    for (CRukEntity* child : ChildrenOf(*this)) {
        for (CRukEntity* outline : ChildrenOf(*child))
            outline->SetLayerName(name);
        child->SetLayerName(name);
    }
    CRukEntity::SetLayerName(name);
}

// When the children give no union, the box keeps its old values. The corner fields follow the box:
// the first corner at minX, maxY and the second at maxX, minY.
void CRukPath::RecalcExtents() {
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    if (!m_children.UnionExtents(&minX, &minY, &maxX, &maxY))
        return;
    m_minX = minX;
    m_minY = minY;
    m_maxX = maxX;
    m_maxY = maxY;
    m_x1 = minX;
    m_y1 = maxY;
    m_x2 = maxX;
    m_y2 = minY;
}

// ---- The region

bool CRukPath::BuildRegion(CDC* dc, const Tracer& trace, CRgn* region, CRukEntity** outer) const {
    // The first outline that traces into a region becomes the area and is reported through outer.
    // Outlines that fail before it are skipped. Every later outline, from any child, is
    // subtracted, and a hole that fails to trace is ignored.
    bool built = false;
    for (CRukEntity* child : ChildrenOf(*this)) {
        for (CRukEntity* outline : ChildrenOf(*child)) {
            if (!built) {
                built = TracedRegion(dc, trace, *outline, region);
                if (built && outer)
                    *outer = outline;
                continue;
            }
            CRgn hole;
            if (TracedRegion(dc, trace, *outline, &hole))
                region->CombineRgn(region, &hole, RGN_DIFF);
        }
    }
    return built;
}

// For a path, the holes are cut out. For any other object, all outlines go into one path, so
// overlaps follow the context's polygon fill mode. kEverywhere keeps the tracing from clipping any
// outline away.
bool CRukPath::RegionOf(CRukEntity& object, CDC* dc, int originX, int originY, double scale,
                        const CDrawDefaults* settings, CRgn* region) {
    const Tracer trace = [&](CRukEntity& outline) {
        outline.TraceA(dc, originX, originY, scale, settings, kEverywhere, FALSE);
    };
    if (auto* path = dynamic_cast<CRukPath*>(&object))
        return path->BuildRegion(dc, trace, region, nullptr);
    const std::vector<CRukEntity*> outlines = ChildrenOf(object);
    if (outlines.empty())
        return false;
    dc->BeginPath();
    for (CRukEntity* outline : outlines)
        trace(*outline);
    dc->EndPath();
    return dc->PathToRegion(region) != FALSE;
}

// ---- Drawing

void CRukPath::Draw(CEntityDocument* document, CDC* dc, int originX, int originY, double scale,
                    COLORREF color, const CDrawDefaults* settings, const RECT& clip) {
    const int width = GetDeviceLineWidth(dc, m_lineWidth, settings);
    // The null brush keeps the outline drawing from filling the area, and it is put back on both
    // exits.
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    CRgn region;
    CRukEntity* outer = nullptr;
    const Tracer trace = [&](CRukEntity& outline) {
        outline.DrawForward(dc, originX, originY, scale, settings, clip, FALSE);
    };
    // No outline traced into a region, so nothing is drawn.
    if (!BuildRegion(dc, trace, &region, &outer)) {
        dc->SelectObject(oldBrush);
        return;
    }
    // From here every stroke is cut to the area, which is why the outlines below get double width.
    const int saved = ClipTo(dc, &region);
    const int mode = settings->m_selectMode;
    const CSelectionLook::Look look = SelectionLook(mode);
    {
        // The inner braces end the look's scope before RestoreDC pops the saved context.
        const CSelectionLook scope(dc, look, color, m_color);
        // Twice the width: the clip leaves the inner half of every outline.
        const auto drawOutline = [&](CRukEntity& outline) {
            CPen pen;
            CPen* oldPen = outline.SelectPen(document, dc, &pen, scale, 2 * width, color, settings);
            trace(outline);
            dc->SelectObject(oldPen);
        };
        // A layer state of 1 counts as shown, both here and in HitTest.
        const bool shown = document->GetLayerState(m_layerName) == 1;
        // Normal look on a shown layer: an area look draws only the outer outline, and any other
        // look draws every outline of every child. An inverted look draws the outer outline unless
        // the mode is kSelectFilled and the layer is hidden. A normal look on a hidden layer draws
        // nothing.
        if (!look.m_inverted && shown) {
            if (look.m_showsArea) {
                drawOutline(*outer);
            } else {
                for (CRukEntity* child : ChildrenOf(*this))
                    for (CRukEntity* outline : ChildrenOf(*child))
                        drawOutline(*outline);
            }
        } else if (look.m_inverted && (mode != kSelectFilled || shown)) {
            drawOutline(*outer);
        }
    }
    dc->RestoreDC(saved);
    dc->SelectObject(oldBrush);
}

CSelectionLook::Look CRukPath::SelectionLook(int selectMode) const {
    return CSelectionLook::For(selectMode, m_fillType, true);
}

// Screen and printer output share this code. The caller's tracer and line-pen maker carry the
// coordinates, and the printer flag chooses CFilledShape::DrawB over DrawA and the stored line
// width over the device one.
void CRukPath::DrawOutput(const CEntityDocument*, CDC* dc, const CDrawDefaults* settings,
                          BOOL drawBlack, bool printer, const Tracer& trace,
                          const std::function<void(CPen*, COLORREF, int)>& linePen) const {
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    CRgn region;
    CRukEntity* outer = nullptr;
    if (!BuildRegion(dc, trace, &region, &outer)) {
        dc->SelectObject(oldBrush);
        return;
    }
    const int saved = ClipTo(dc, &region);
    // The outer outline stands for the shape, dashed or not.
    class OuterOutput final : public CShapeOutput {
    public:
        // This object holds references only, so it is valid just within this call. Both Trace and
        // Dashed give the outer outline alone, so the fill covers the area and leaves the holes to
        // the clip.
        OuterOutput(const Tracer& trace, CRukEntity& outer,
                    const std::function<void(CPen*, COLORREF, int)>& linePen)
            : m_trace(trace), m_outer(outer), m_linePen(linePen) {}
        void Trace() const override { m_trace(m_outer); }
        void Dashed() const override { m_trace(m_outer); }
        void LinePen(CPen* pen, COLORREF color, int width) const override {
            m_linePen(pen, color, width);
        }

    private:
        const Tracer& m_trace;
        CRukEntity& m_outer;
        const std::function<void(CPen*, COLORREF, int)>& m_linePen;
    } const output(trace, *outer, linePen);
    if (printer)
        CFilledShape::DrawB(*this, dc, settings, drawBlack, output);
    else
        CFilledShape::DrawA(*this, dc, settings, drawBlack, output);
    // With a line type of 0 only the fill is drawn. Any other type strokes every outline at twice
    // the width, clipped like the fill, so only the inner half of each stroke shows.
    if (m_lineType != 0) {
        COLORREF penColor = 0;
        COLORREF fillColor = 0;
        COLORREF thirdColor = 0;
        ResolveColors(dc, &penColor, &fillColor, &thirdColor, kWhite, drawBlack);
        const int width = printer ? m_lineWidth : GetDeviceLineWidth(dc, m_lineWidth, settings);
        CPen pen;
        linePen(&pen, penColor, 2 * width);
        CPen* oldPen = dc->SelectObject(&pen);
        // The null brush is selected again so that tracing the outlines only strokes them.
        dc->SelectStockObject(NULL_BRUSH);
        for (CRukEntity* child : ChildrenOf(*this))
            for (CRukEntity* outline : ChildrenOf(*child))
                trace(*outline);
        dc->SelectObject(oldPen);
    }
    dc->RestoreDC(saved);
    dc->SelectObject(oldBrush);
}

void CRukPath::DrawA(const CEntityDocument* document, CDC* dc, int originX, int originY,
                     double scale, double patternFactor, const CDrawDefaults* settings,
                     BOOL drawBlack, const RECT& clip) const {
    // Screen output: outlines are traced with the caller's clip, and line pens take the scale, the
    // pattern factor and the document's device span.
    DrawOutput(
        document, dc, settings, drawBlack, false,
        [&](CRukEntity& outline) {
            outline.TraceA(dc, originX, originY, scale, settings, clip, FALSE);
        },
        [&](CPen* pen, COLORREF color, int width) {
            CreateLinePen(document, pen, m_lineType, width, color, scale, patternFactor, settings,
                          document->m_deviceSpanX);
        });
}

void CRukPath::DrawStyled(CEntityDocument* document, CDC* dc, int originX, int originY,
                          double scale, double patternFactor, const CDrawDefaults* settings,
                          BOOL drawBlack, const RECT& clip) {
    // Styled drawing is the same screen output as DrawA.
    DrawA(document, dc, originX, originY, scale, patternFactor, settings, drawBlack, clip);
}

void CRukPath::DrawB(CEntityDocument* document, CDC* dc, int unitDivisor, double scale,
                     double patternFactor, const CDrawDefaults* settings, BOOL drawBlack) {
    // Printer output: outlines are traced with TraceB, and pens come from the printer pen maker
    // with the unit divisor.
    DrawOutput(
        document, dc, settings, drawBlack, true,
        [&](CRukEntity& outline) { outline.TraceB(dc, unitDivisor, scale, settings); },
        [&](CPen* pen, COLORREF color, int width) {
            CreateLinePenPrinter(document, pen, m_lineType, width, color, unitDivisor, scale,
                                 patternFactor, settings);
        });
}

void CRukPath::TraceA(CDC* dc, int originX, int originY, double scale,
                      const CDrawDefaults* settings, const RECT& clip, BOOL boxOnly) const {
    // Traces only the child hit last, and nothing when m_hitChild is past the end.
    if (CRukEntity* child = ChildAtPosition(m_hitChild))
        child->TraceA(dc, originX, originY, scale, settings, clip, boxOnly);
}

// ---- Editing: the whole cut-out, or the child hit last

void CRukPath::MoveVertex(int dx, int dy, int index, int x, int y, UINT flags) {
    // Only the hit child's vertex moves, after which the path's box is recomputed from all
    // children.
    if (CRukEntity* child = ChildAtPosition(m_hitChild)) {
        child->MoveVertex(dx, dy, index, x, y, flags);
        child->RecalcExtents();
    }
    RecalcExtents();
}

void CRukPath::Offset(int dx, int dy) {
    // An m_hitChild of 0, set by a hit on the fill or on the first child, moves every child; any
    // other value moves only that child. Every child's box is recomputed either way.
    CRukEntity* only = m_hitChild == 0 ? nullptr : ChildAtPosition(m_hitChild);
    for (CRukEntity* child : ChildrenOf(*this)) {
        if (!only || child == only)
            child->Offset(dx, dy);
        child->RecalcExtents();
    }
    RecalcExtents();
}

void CRukPath::DrawMoved(CEntityDocument* document, CDC* dc, int dx, int dy,
                         const CDrawDefaults* settings) {
    // Chooses the same children as Offset.
    CRukEntity* only = m_hitChild == 0 ? nullptr : ChildAtPosition(m_hitChild);
    for (CRukEntity* child : ChildrenOf(*this))
        if (!only || child == only)
            child->DrawMoved(document, dc, dx, dy, settings);
}

// Children are tried in order, and the first hit on a shown layer wins, with its position kept in
// m_hitChild. Only after that, and only for a filled path, is the point tested against the area
// with its holes cut out, so a point inside a hole misses.
int CRukPath::HitTest(CDC* dc, CEntityDocument* document, int x, int y) {
    int position = 0;
    for (CRukEntity* child : ChildrenOf(*this)) {
        if (child->HitTest(dc, document, x, y) &&
            document->GetLayerState(child->GetLayerName()) == 1) {
            m_hitChild = position;
            return 1;
        }
        ++position;
    }
    const CMarkupDocument* markupDocument = MarkupDocument(document);
    if (m_fillType == 0 || !markupDocument || !dc)
        return 0;
    // The point goes from logical units to document device units and then through the context's
    // mapping, so it matches the region traced below.
    POINT test = document->LogicalToDevicePoint(x, y);
    dc->LPtoDP(&test);
    const POINT origin = markupDocument->ViewOrigin();
    // Default drawing settings are used, with the view's origin and scale.
    const CDrawDefaults settings;
    CRgn region;
    const Tracer trace = [&](CRukEntity& outline) {
        outline.TraceA(dc, origin.x, origin.y, document->ViewScale(), &settings, kEverywhere,
                       FALSE);
    };
    if (!BuildRegion(dc, trace, &region, nullptr) || !region.PtInRegion(test))
        return 0;
    // A fill hit sets 0, so Offset and DrawMoved then act on every child.
    m_hitChild = 0;
    return 1;
}

// Unlike HitTest, a grip counts whatever the child's layer state.
int CRukPath::HitGrip(CDC* dc, CEntityDocument* document, int x, int y, int* grip) {
    int position = 0;
    for (CRukEntity* child : ChildrenOf(*this)) {
        if (child->HitGrip(dc, document, x, y, grip)) {
            m_hitChild = position;
            return 1;
        }
        ++position;
    }
    return 0;
}

void CRukPath::SetGripCursor(int grip) {
    if (CRukEntity* child = ChildAtPosition(m_hitChild))
        child->SetGripCursor(grip);
}

// ---- Archive

void CRukPath::Serialize(CArchive& ar) {
    // The stored order must match the read order below, field for field.
    if (ar.IsStoring()) {
        ar << m_layerName << static_cast<short>(m_lineType) << m_lineTypeScale
           << static_cast<short>(m_lineWidth) << static_cast<UINT>(m_color)
           << static_cast<short>(m_fillType) << static_cast<UINT>(m_fillColor)
           << static_cast<UINT>(m_thirdColor) << static_cast<BYTE>(m_transparent)
           << static_cast<BYTE>(m_childFlag) << m_tag << m_name;
        m_children.Serialize(ar);
        return;
    }
    // Only schema 0, the one IMPLEMENT_SERIAL declares, is read.
    if (ar.GetObjectSchema() > 0)
        AfxThrowArchiveException(CArchiveException::badSchema);
    short lineType = 0;
    short lineWidth = 0;
    short fillType = 0;
    UINT color = 0;
    UINT fillColor = 0;
    UINT thirdColor = 0;
    BYTE transparent = 0;
    BYTE childFlag = 0;
    ar >> m_layerName >> lineType >> m_lineTypeScale >> lineWidth >> color >> fillType >>
        fillColor >> thirdColor >> transparent >> childFlag >> m_tag >> m_name;
    // The 16-bit fields are signed: -1 stays -1 in the whole member.
    m_lineType = lineType;
    m_lineWidth = lineWidth;
    m_fillType = fillType;
    // The saved colours start out equal to the read ones.
    m_color = m_savedColor = color;
    m_fillColor = m_savedFillColor = fillColor;
    m_thirdColor = thirdColor;
    m_transparent = transparent;
    m_childFlag = childFlag;
    m_children.Serialize(ar);
    // Both steps need the children read just before: the enclosing child is moved first, then the
    // box is taken from all of them.
    PutShapeFirst();
    RecalcExtents();
}
