/*
 * Implements a hatch entity made of boundary loops and fills (pattern lines or one tile), kept in
 * two lists that the hatch owns and deletes. CreateFromRecord reads the loops from the record
 * after its fixed part, then the fill part at an offset the record gives; Serialize archives both
 * lists in the same order. Drawing picks a colour, selects a pen and brush for it, collects each
 * loop's device points, and Paint either fills the loops solid or clips to them and lets the fills
 * draw inside the hatch box. The hatch extents are the union of its boundaries' extents.
 */
#include "entities/CRukHatch.h"

#include "entities/CEntityDocument.h"
#include "entities/CHatchFill.h"
#include "entities/CRukHatchBoundary.h"
#include "entities/CRukHatchPattern.h"
#include "entities/CRukHatchTile.h"
#include "entities/ColorRules.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/mfc/CArchive.h"
#include "por/PorHatchParts.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"
#include "settings/CDrawDefaults.h"

#include <memory>

// Loading accepts only schema 0.
IMPLEMENT_SERIAL(CRukHatch, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr COLORREF kBlack = 0;
constexpr COLORREF kWhite = 0xFFFFFF;

// LoadOwned passes these tests to ReadOwnedObjectIf, one for each of the two lists.
bool IsBoundary(const CObject* object) {
    return dynamic_cast<const CRukHatchBoundary*>(object) != nullptr;
}

bool IsFill(const CObject* object) {
    return dynamic_cast<const CHatchFill*>(object) != nullptr;
}

void DeleteAll(CObList& list) {
    for (POSITION position = list.GetHeadPosition(); position;)
        delete list.GetNext(position);
    list.RemoveAll();
}

// A list written as CObList writes it, read back one new object at a time,
// each the list's own from the moment it is read.
void LoadOwned(CArchive& ar, CObList& list, bool (*accept)(const CObject*)) {
    // The count comes first, as CObList writes it, then one object per entry.
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR i = 0; i < count; ++i)
        list.AddTail(ar.ReadOwnedObjectIf(accept));
}

} // namespace

CRukHatch::CRukHatch() {
    m_kind = kKindHatch;
}

// The hatch owns every boundary and fill, so both lists are deleted with it.
CRukHatch::~CRukHatch() {
    DeleteAll(m_boundaries);
    DeleteAll(m_fills);
}

void CRukHatch::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The saved colour, not the current one, is written; the kind goes as short and the flag
        // as BYTE.
        ar << m_layerName << static_cast<UINT>(m_savedColor) << static_cast<short>(m_hatchKind)
           << static_cast<BYTE>(m_childFlag) << m_tag;
        m_boundaries.Serialize(ar);
        m_fills.Serialize(ar);
        return;
    }
    if (ar.GetObjectSchema() != 0)
        AfxThrowArchiveException(CArchiveException::badSchema);
    UINT color = 0;
    short kind = 0;
    BYTE childFlag = 0;
    // Loading reads the colour into m_color and copies it to m_savedColor below, so a stored and
    // reloaded hatch keeps the saved colour.
    ar >> m_layerName >> color >> kind >> childFlag >> m_tag;
    m_color = color;
    m_hatchKind = kind;
    m_childFlag = childFlag;
    // Boundaries before fills, the order they were stored in.
    LoadOwned(ar, m_boundaries, IsBoundary);
    LoadOwned(ar, m_fills, IsFill);
    m_savedColor = m_color;
    // m_fillColor is not archived; the saved copy takes whatever it holds.
    m_savedFillColor = m_fillColor;
    RecalcExtents();
}

void CRukHatch::RecalcExtents() {
    if (m_boundaries.IsEmpty()) {
        // A hatch without boundaries has a zero box.
        m_minX = m_minY = m_maxX = m_maxY = 0;
        return;
    }
    bool first = true;
    for (POSITION position = m_boundaries.GetHeadPosition(); position;) {
        auto* boundary = static_cast<CRukHatchBoundary*>(m_boundaries.GetNext(position));
        boundary->RecalcExtents();
        // Starting from the first box instead of zeros keeps the origin out of the result: boxes
        // (0,0,10,10) and (5,-2,20,8) give (0,-2,20,10).
        if (first) {
            m_minX = boundary->m_minX;
            m_minY = boundary->m_minY;
            m_maxX = boundary->m_maxX;
            m_maxY = boundary->m_maxY;
            first = false;
        } else {
            boundary->UnionExtents(&m_minX, &m_minY, &m_maxX, &m_maxY);
        }
    }
}

int CRukHatch::CreateFromRecord(const PorRecord* record, CEntityDocument* document, int) {
    // Needs both record and document, the document for its unit; otherwise 0.
    if (!record || !document || record->Type() != PorHatch::Type)
        return 0;
    const UINT unit = document->GetUnit();
    m_id = record->Get(PorHatch::Id);
    // A missing colour defaults to white and a missing kind to the pattern kind; solid hatches get
    // fill type 3, the rest 0.
    m_color = record->Get(PorHatch::Color).value_or(kWhite);
    m_savedColor = m_color;
    m_hatchKind = record->Get(PorHatch::Kind).value_or(kPatternKind);
    m_fillType = m_hatchKind == kSolidKind ? 3 : 0;
    m_layerName = record->Get(PorHatch::Layer);
    m_sourceLayer = m_layerName;

    const LONG loops = record->Get(PorHatch::LoopCount).value_or(0);
    std::size_t offset = PorHatch::FixedSize;
    for (LONG i = 0; i < loops; ++i) {
        auto boundary = std::make_unique<CRukHatchBoundary>();
        const bool walking = boundary->ReadLoop(*record, offset, unit);
        // A loop is kept if reading can go on or it got at least one edge; the first failed read
        // ends the walk, so with 3 loops and a failure on the second, loops 1 and 2 stay and the
        // third is never read.
        if (walking || !boundary->Edges().IsEmpty())
            m_boundaries.AddTail(boundary.release());
        if (!walking)
            break;
    }

    // A missing or negative offset means no fill part, so no fills are read.
    const LONG fillOffset = record->Get(PorHatch::FillOffset).value_or(-1);
    auto fill = fillOffset >= 0 ? record->Part(static_cast<std::size_t>(fillOffset)) : std::nullopt;
    if (m_hatchKind == kTileKind) {
        auto tile = std::make_unique<CRukHatchTile>();
        if (fill && tile->ReadTile(*fill, unit))
            m_fills.AddTail(tile.release());
    } else {
        const LONG patterns = record->Get(PorHatch::PatternCount).value_or(0);
        // Pattern lines lie back to back: each is read, then the part moves past its size; reading
        // stops at the pattern count, a line without a size, a line that fails to read, or when no
        // part is left.
        for (LONG i = 0; i < patterns && fill; ++i) {
            const auto size = PorHatchLineSize(*fill);
            auto pattern = std::make_unique<CRukHatchPattern>();
            if (!size || !pattern->ReadLine(*fill))
                break;
            m_fills.AddTail(pattern.release());
            fill = fill->Part(*size);
        }
    }
    RecalcExtents();
    return 1;
}

// Solid hatches get a null pen and a solid brush, so the loops fill without an outline; other
// kinds get a one-pixel pen and the hollow stock brush.
template <class Trace> void CRukHatch::WithPenAndBrush(CDC* dc, COLORREF color, Trace trace) const {
    CPen pen;
    CBrush brush;
    CGdiObject* oldBrush = nullptr;
    if (m_hatchKind == kSolidKind) {
        pen.CreatePen(PS_NULL, 0, color);
        brush.CreateSolidBrush(color);
        oldBrush = dc->SelectObject(&brush);
    } else {
        pen.CreatePen(PS_SOLID, 1, color);
        oldBrush = dc->SelectStockObject(NULL_BRUSH);
    }
    CPen* oldPen = dc->SelectObject(&pen);
    trace();
    // The old pen and brush go back in before the local ones are destroyed at the end of the
    // scope.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void CRukHatch::DrawA(const CEntityDocument*, CDC* dc, int originX, int originY, double scale,
                      double, const CDrawDefaults* settings, BOOL drawBlack,
                      const RECT& clip) const {
    // The colour is contrasted against the view background; DrawB contrasts against white, and
    // DrawStyled only turns white into black.
    const COLORREF color = GetContrastColor(drawBlack ? kBlack : m_color, settings->m_bkColor);
    WithPenAndBrush(dc, color, [&] { TraceA(dc, originX, originY, scale, settings, clip, FALSE); });
}

void CRukHatch::DrawB(CEntityDocument*, CDC* dc, int unitDivisor, double scale, double,
                      const CDrawDefaults* settings, BOOL drawBlack) {
    const COLORREF color = GetContrastColor(drawBlack ? kBlack : m_color, kWhite);
    WithPenAndBrush(dc, color, [&] { TraceB(dc, unitDivisor, scale, settings); });
}

void CRukHatch::DrawStyled(CEntityDocument*, CDC* dc, int originX, int originY, double scale,
                           double, const CDrawDefaults* settings, BOOL drawBlack,
                           const RECT& clip) {
    const COLORREF color = drawBlack || m_color == kWhite ? kBlack : m_color;
    WithPenAndBrush(dc, color, [&] { TraceA(dc, originX, originY, scale, settings, clip, FALSE); });
}

void CRukHatch::TraceA(CDC* dc, int originX, int originY, double scale,
                       const CDrawDefaults* settings, const RECT&, BOOL) const {
    // The clip rectangle and box-only flag are not used; the loops come as device points from each
    // boundary.
    std::vector<std::vector<POINT>> loops;
    for (POSITION position = m_boundaries.GetHeadPosition(); position;)
        loops.push_back(static_cast<const CRukHatchBoundary*>(m_boundaries.GetNext(position))
                            ->LoopA(dc, originX, originY, scale, settings));
    const COLORREF fillColor = FillColor(dc, settings);
    Paint(dc, loops, [&](const CHatchFill& fill, const CHatchBox& box) {
        fill.DrawA(dc, originX, originY, scale, settings, box, fillColor);
    });
}

void CRukHatch::TraceB(CDC* dc, int unitDivisor, double scale, const CDrawDefaults* settings) {
    std::vector<std::vector<POINT>> loops;
    for (POSITION position = m_boundaries.GetHeadPosition(); position;)
        loops.push_back(static_cast<const CRukHatchBoundary*>(m_boundaries.GetNext(position))
                            ->LoopB(dc, unitDivisor, scale, settings));
    const COLORREF fillColor = FillColor(dc, settings);
    Paint(dc, loops, [&](const CHatchFill& fill, const CHatchBox& box) {
        fill.DrawB(dc, unitDivisor, scale, settings, box, fillColor);
    });
}

template <class DrawFill>
void CRukHatch::Paint(CDC* dc, const std::vector<std::vector<POINT>>& loops,
                      DrawFill drawFill) const {
    std::vector<POINT> points;
    std::vector<int> counts;
    for (const std::vector<POINT>& loop : loops) {
        // Loops of fewer than two points are dropped: sizes 5, 1 and 4 give 9 points, counts {5,
        // 4} and 2 polygons.
        if (loop.size() < 2)
            continue;
        points.insert(points.end(), loop.begin(), loop.end());
        counts.push_back(static_cast<int>(loop.size()));
    }
    if (counts.empty())
        return;
    const int polygons = static_cast<int>(counts.size());
    if (m_hatchKind == kSolidKind) {
        // Solid hatches are one PolyPolygon with the brush that WithPenAndBrush selected.
        dc->PolyPolygon(points.data(), counts.data(), polygons);
        return;
    }
    // Inside the path bracket the polygons form the path instead of being drawn.
    dc->BeginPath();
    dc->PolyPolygon(points.data(), counts.data(), polygons);
    dc->EndPath();
    // The fill stays inside the loops and inside the caller's clip, which
    // the caller gets back whole.
    const int saved = dc->SaveDC();
    // If the path cannot become the clip, no fill is drawn, but the context is still restored.
    if (dc->SelectClipPath(RGN_AND)) {
        const CHatchBox box = Box();
        // Pattern hatches draw every line; other kinds draw only the first fill, the tile.
        if (m_hatchKind == kPatternKind) {
            for (POSITION position = m_fills.GetHeadPosition(); position;)
                drawFill(*static_cast<const CHatchFill*>(m_fills.GetNext(position)), box);
        } else if (!m_fills.IsEmpty()) {
            drawFill(*static_cast<const CHatchFill*>(m_fills.GetHead()), box);
        }
    }
    dc->RestoreDC(saved);
}

COLORREF CRukHatch::FillColor(CDC* dc, const CDrawDefaults* settings) const {
    // On a printer: mode 0 prints black, mode 2 prints black unless the hatch is redline, and
    // white always prints black; otherwise the hatch colour, uncontrasted.
    if (dc->IsPrinting()) {
        if (settings->m_printColorMode == 0 || (settings->m_printColorMode == 2 && !m_redline) ||
            m_color == kWhite)
            return kBlack;
        return m_color;
    }
    const COLORREF color =
        settings->m_mono == 1 || (settings->m_mono == 2 && !m_redline) ? kBlack : m_color;
    return GetContrastColor(color, settings->m_bkColor);
}

CHatchBox CRukHatch::Box() const {
    // The current extents, so RecalcExtents must have run since the boundaries last changed.
    return CHatchBox{m_minX, m_minY, m_maxX, m_maxY};
}
