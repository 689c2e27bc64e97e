/*
 * Draws, prints, edits and archives a two-point line. DrawA (screen), DrawB (printer) and
 * DrawStyled each choose a colour and width and hand a CShapeOutput to DrawOpenShape, which picks
 * a pen by line type and then dashes or traces that output. TraceA, TraceB and DrawMoved stroke
 * the bare segment through DrawSegment. LineTypeA and LineTypeB first try CDashedChain and fall
 * back to tracing. Every edit of the endpoints ends in RecalcExtents, so the cached extents follow
 * the points.
 */
#include "entities/CRukLine.h"
#include "entities/CEntityBody.h"

#include "entities/CDashedChain.h"
#include "entities/CEntityDocument.h"
#include "entities/ColorRules.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "platform/mfc/CArchive.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"
#include "settings/CDrawDefaults.h"

#include <algorithm>

// Reading accepts schemas 0 to 2; writing always produces the current layout.
IMPLEMENT_SERIAL(CRukLine, CObject, VERSIONABLE_SCHEMA | 2)

namespace {

// DrawB contrasts the colour against white paper, and DrawStyled turns white lines black.
constexpr COLORREF kWhite = 0xFFFFFF;
// Some printer drivers lose very long horizontal strokes: such lines go out
// in pieces of this many units.
constexpr long long kPrintPieceLength = 5000;

// Metafile output flips y, so a view y of 120 is written as -120.
LONG MetafileY(LONG y, bool metafile) {
    return metafile ? TruncInt(-static_cast<double>(y)) : y;
}

// centre + trunc((value - centre) x factor), saturating.
int ScaledAbout(int value, int centre, double factor) {
    // Truncation runs toward zero: value 150 about centre 100 with factor 0.5 gives 125; value 99
    // gives 100 + trunc(-0.5) = 100.
    return TruncInt(static_cast<double>(centre) +
                    TruncInt((static_cast<double>(value) - centre) * factor));
}

int Shifted(int value, int delta) {
    // The sum is formed in double and passed through TruncInt, not added in int.
    return TruncInt(static_cast<double>(value) + delta);
}

} // namespace

CRukLine::CRukLine() {
    m_kind = kKindLine;
}

void CRukLine::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_x1 << m_y1 << m_x2 << m_y2;
        StoreAttributes(ar);
        return;
    }
    const UINT schema = ar.GetObjectSchema();
    // A schema newer than 2 throws rather than misreading fields.
    if (schema > 2)
        AfxThrowArchiveException(CArchiveException::badSchema);
    ar >> m_x1 >> m_y1 >> m_x2 >> m_y2;
    LoadAttributes(ar, schema);
}

void CRukLine::StoreAttributes(CArchive& ar) const {
    CEntityBody::StoreOpen(*this, ar);
}

void CRukLine::LoadAttributes(CArchive& ar, UINT schema) {
    // The flag tells LoadOpen whether the archive is schema 1 or later.
    CEntityBody::LoadOpen(*this, ar, schema >= 1);
    // Schemas 0 and 1 also pass through MendInvisibleLineType after loading.
    if (schema < 2)
        CEntityBody::MendInvisibleLineType(*this);
    // The saved colour starts as the loaded one, as it does in CreateFromRecord.
    m_savedColor = m_color;
    RecalcExtents();
}

// ---- Drawing

bool CRukLine::StrokesAsPath(const CDrawDefaults* settings) const {
    // The wide line type is stroked as a path only when m_bWindowsNT is off.
    return m_lineType == kWideLineType && !settings->m_bWindowsNT;
}

void CRukLine::DrawOpenShape(CDC* dc, const CDrawDefaults* settings, COLORREF color, int width,
                             const CShapeOutput& output, bool styledPens, bool emulateFineDots,
                             DWORD wideJoin) const {
    // Without this setting, line type 0 gets a null pen and leaves no mark.
    const bool showInvisible = settings->m_outlineInvisibleLines != 0;
    CPen pen;
    bool dashed = false;
    // The wide type uses a geometric pen with square caps and the caller's join. A negative width
    // is clamped to 0 before the DWORD cast.
    if (m_lineType == kWideLineType) {
        const LOGBRUSH brush{BS_SOLID, color, 0};
        pen.ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | wideJoin,
                         static_cast<DWORD>(std::max(width, 0)), brush, 0, nullptr);
    } else if (styledPens) {
        // With styled pens, type 0 shown as an outline draws solid. Types 5 to 7 are drawn solid
        // and dashed by the output when fine dots are emulated. Every other type gets its pen from
        // the output.
        if (m_lineType == 0 && showInvisible) {
            pen.CreatePen(PS_SOLID, width, color);
        } else if (emulateFineDots && m_lineType >= 5 && m_lineType <= 7) {
            pen.CreatePen(PS_SOLID, width, color);
            dashed = true;
        } else {
            output.LinePen(&pen, color, width);
        }
    } else {
        // Without styled pens, any nonzero type draws solid and is dashed by the output. Type 0
        // draws with PS_NULL unless invisible lines are outlined.
        pen.CreatePen(m_lineType != 0 || showInvisible ? PS_SOLID : PS_NULL, width, color);
        dashed = m_lineType != 0;
    }
    // The previous pen goes back before the local pen is destroyed on return.
    CPen* oldPen = dc->SelectObject(&pen);
    if (dashed)
        output.Dashed();
    else
        output.Trace();
    dc->SelectObject(oldPen);
}

void CRukLine::DrawA(const CEntityDocument* document, CDC* dc, int originX, int originY,
                     double scale, double patternFactor, const CDrawDefaults* settings,
                     BOOL drawBlack, const RECT& clip) const {
    // drawBlack passes colour 0 into the contrast check against the screen background. Styled pens
    // are used only under m_bWindowsNT, and never into a metafile.
    const COLORREF color = GetContrastColor(drawBlack ? 0 : m_color, settings->m_bkColor);
    const int width = GetDeviceLineWidth(dc, m_lineWidth, settings);
    DrawOpenShape(dc, settings, color, width,
                  CShapeOutput::Screen(*this, document, dc, originX, originY, scale, patternFactor,
                                       settings, clip),
                  settings->m_bWindowsNT && !dc->IsMetafile(), true, 0);
}

void CRukLine::DrawB(CEntityDocument* document, CDC* dc, int unitDivisor, double scale,
                     double patternFactor, const CDrawDefaults* settings, BOOL drawBlack) {
    // The printer gets the stored line width in place of a device width.
    const COLORREF color = GetContrastColor(drawBlack ? 0 : m_color, kWhite);
    DrawOpenShape(
        dc, settings, color, m_lineWidth,
        CShapeOutput::Printer(*this, document, dc, unitDivisor, scale, patternFactor, settings),
        settings->m_bWindowsNT && !dc->IsMetafile(), true, 0);
}

std::optional<RECT> CRukLine::ThinOutlineBox() const {
    // Normalised so that left and top are the smaller values: a line from (30,5) to (10,20) gives
    // {10,5,30,20}.
    return RECT{std::min(m_x1, m_x2), std::min(m_y1, m_y2), std::max(m_x1, m_x2),
                std::max(m_y1, m_y2)};
}

void CRukLine::DrawStyled(CEntityDocument* document, CDC* dc, int originX, int originY,
                          double scale, double patternFactor, const CDrawDefaults* settings,
                          BOOL drawBlack, const RECT& clip) {
    // White is replaced by black directly, with no contrast check. Styled pens here depend only on
    // m_bWindowsNT, and fine dots are never emulated.
    const COLORREF color = drawBlack || m_color == kWhite ? 0 : m_color;
    const int width = GetDeviceLineWidth(dc, m_lineWidth, settings);
    DrawOpenShape(dc, settings, color, width,
                  CShapeOutput::Screen(*this, document, dc, originX, originY, scale, patternFactor,
                                       settings, clip),
                  settings->m_bWindowsNT != 0, false, 0);
}

void CRukLine::DrawSegment(CDC* dc, POINT from, POINT to, bool chained,
                           const CDrawDefaults* settings) const {
    // Stroking a path draws the segment with the selected pen as one stroked path.
    if (StrokesAsPath(settings)) {
        dc->BeginPath();
        dc->MoveTo(from);
        dc->LineTo(to);
        dc->EndPath();
        dc->StrokePath();
        return;
    }
    dc->MoveTo(from);
    // A chained horizontal segment is drawn in pieces. From x 0 to 12000 it draws to 5000, 10000,
    // then 12000; from 12000 to 0 it draws to 7000, 2000, then 0. The 64-bit x cannot overflow
    // near int's limits.
    if (chained && from.y == to.y) {
        const long long step = to.x >= from.x ? kPrintPieceLength : -kPrintPieceLength;
        for (long long x = from.x + step; step > 0 ? x < to.x : x > to.x; x += step)
            dc->LineTo(static_cast<int>(x), to.y);
    }
    dc->LineTo(to);
}

void CRukLine::TraceA(CDC* dc, int originX, int originY, double scale,
                      const CDrawDefaults* settings, const RECT&, BOOL) const {
    const bool metafile = dc->IsMetafile();
    POINT from = ToViewPoint(m_x1, m_y1, originX, originY, scale);
    POINT to = ToViewPoint(m_x2, m_y2, originX, originY, scale);
    from.y = MetafileY(from.y, metafile);
    to.y = MetafileY(to.y, metafile);
    // Segments are chained only when the DC is printing.
    DrawSegment(dc, from, to, dc->m_bPrinting != 0, settings);
}

void CRukLine::TraceB(CDC* dc, int unitDivisor, double scale, const CDrawDefaults* settings) {
    DrawSegment(dc, ToPrintPoint(m_x1, m_y1, unitDivisor, scale),
                ToPrintPoint(m_x2, m_y2, unitDivisor, scale), true, settings);
}

void CRukLine::LineTypeA(const CEntityDocument* document, CDC* dc, int originX, int originY,
                         double scale, double patternFactor, const CDrawDefaults* settings,
                         const RECT& clip) const {
    // When no dashes are computed, or the chain does not draw, the line is traced solid.
    if (ComputeDashes(document, m_lineType, scale, patternFactor, settings,
                      document->m_deviceSpanX) &&
        CDashedChain::Draw(*this, dc,
                           {ToViewPoint(m_x1, m_y1, originX, originY, scale),
                            ToViewPoint(m_x2, m_y2, originX, originY, scale)}))
        return;
    TraceA(dc, originX, originY, scale, settings, clip, FALSE);
}

void CRukLine::LineTypeB(CEntityDocument* document, CDC* dc, int unitDivisor, double scale,
                         double patternFactor, const CDrawDefaults* settings) {
    // Like LineTypeA, but with printer dashes and print points; a failure falls back to TraceB.
    if (ComputeDashesPrinter(document, m_lineType, unitDivisor, scale, patternFactor) &&
        CDashedChain::Draw(*this, dc,
                           {ToPrintPoint(m_x1, m_y1, unitDivisor, scale),
                            ToPrintPoint(m_x2, m_y2, unitDivisor, scale)}))
        return;
    TraceB(dc, unitDivisor, scale, settings);
}

void CRukLine::DrawMoved(CEntityDocument* document, CDC* dc, int dx, int dy,
                         const CDrawDefaults* settings) {
    // The offset is applied in logical units before conversion to device points; the segment is
    // never chained.
    DrawSegment(dc, document->LogicalToDevicePoint(Shifted(m_x1, dx), Shifted(m_y1, dy)),
                document->LogicalToDevicePoint(Shifted(m_x2, dx), Shifted(m_y2, dy)), false,
                settings);
}

void CRukLine::DrawGrips(CDC* dc, int originX, int originY, double scale, const CDrawDefaults*) {
    const POINT grips[2] = {ToViewPoint(m_x1, m_y1, originX, originY, scale),
                            ToViewPoint(m_x2, m_y2, originX, originY, scale)};
    DrawGripBoxes(dc, grips, 2);
}

// ---- Hit tests and editing

int CRukLine::HitTest(CDC*, CEntityDocument* document, int x, int y) {
    // The test runs in device space; a line whose ends fall on the same device point never hits.
    const POINT test = document->LogicalToDevicePoint(x, y);
    const POINT from = document->LogicalToDevicePoint(m_x1, m_y1);
    const POINT to = document->LogicalToDevicePoint(m_x2, m_y2);
    if (from.x == to.x && from.y == to.y)
        return 0;
    CRgn band;
    MakeSegmentRegion(&band, from, to);
    return band.PtInRegion(test) ? 1 : 0;
}

int CRukLine::HitGrip(CDC* dc, CEntityDocument* document, int x, int y, int* grip) {
    const POINT test = document->LogicalToDevicePoint(x, y);
    // Grip 0 is checked first, so where both grip boxes cover the point, grip 0 wins.
    if (HitGripBox(dc, document->LogicalToDevicePoint(m_x1, m_y1), test)) {
        *grip = 0;
        return 1;
    }
    if (HitGripBox(dc, document->LogicalToDevicePoint(m_x2, m_y2), test)) {
        *grip = 1;
        return 1;
    }
    return 0;
}

void CRukLine::MoveVertex(int dx, int dy, int index, int, int, UINT) {
    // Any index other than 0 moves the second end.
    if (index != 0) {
        m_x2 = Shifted(m_x2, dx);
        m_y2 = Shifted(m_y2, dy);
    } else {
        m_x1 = Shifted(m_x1, dx);
        m_y1 = Shifted(m_y1, dy);
    }
    RecalcExtents();
}

void CRukLine::ScaleAbout(int cx, int cy, double sx, double sy) {
    m_x1 = ScaledAbout(m_x1, cx, sx);
    m_y1 = ScaledAbout(m_y1, cy, sy);
    m_x2 = ScaledAbout(m_x2, cx, sx);
    m_y2 = ScaledAbout(m_y2, cy, sy);
    RecalcExtents();
}

int CRukLine::SetPoint(int x, int y, int index) {
    // Only indices 0 and 1 are accepted; any other returns 0 and changes nothing.
    if (index == 0) {
        m_x1 = x;
        m_y1 = y;
    } else if (index == 1) {
        m_x2 = x;
        m_y2 = y;
    } else {
        return 0;
    }
    RecalcExtents();
    return 1;
}

int CRukLine::CreateFromRecord(const PorRecord* record, CEntityDocument*, int defaultWidth) {
    if (!record || record->Type() != PorLine::Type)
        return 0;
    const auto start = record->Get(PorLine::Start);
    const auto end = record->Get(PorLine::End);
    const auto pen = record->Get(PorLine::Pen);
    // A missing start, end or pen returns 0 before any field changes.
    if (!start || !end || !pen)
        return 0;
    m_id = record->Get(PorLine::Id);
    m_x1 = start->x;
    m_y1 = start->y;
    m_x2 = end->x;
    m_y2 = end->y;
    m_lineType = pen->lineType;
    m_lineTypeScale = pen->lineTypeScale;
    // A negative pen width takes the caller's default: width -1 with default 25 gives 25.
    m_lineWidth = pen->width < 0 ? defaultWidth : pen->width;
    m_color = pen->color;
    m_savedColor = m_color;
    m_layerName = record->Get(PorLine::Layer);
    m_sourceLayer = m_layerName;
    RecalcExtents();
    return 1;
}
