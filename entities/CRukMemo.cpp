/*
 * Draws, hit tests and sizes a multi-line note. The text is split into lines by SplitLines. Screen
 * and print drawing select a font from the stored height, scaled by the text scale and the output
 * scale, and draw the whole text into the rectangle of the two corners; metafile output instead
 * writes the text line by line downwards. Hit testing stacks one box per line down from the first
 * corner. FitTextToBox measures the text twice and rescales the height so that the text fills the
 * rectangle along its tighter side.
 */
#include "entities/CRukMemo.h"

#include "entities/CEntityDocument.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CRgn.h"
#include "platform/mfc/CArchive.h"
#include "settings/CDrawDefaults.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

IMPLEMENT_SERIAL(CRukMemo, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// An empty line still takes the height of one blank.
CString Measured(const CString& line) {
    // Blank lines are measured as one blank, so they still add a line's height to totals and
    // offsets.
    return line.IsEmpty() ? CString(" ") : line;
}

// The text scale of the hit test, which gets no settings.
constexpr double kHitTextScale = 1.0;

} // namespace

CRukMemo::CRukMemo() {
    m_kind = kKindMemo;
}

void CRukMemo::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_x1 << m_y1 << m_x2 << m_y2 << m_layerName << m_faceName << m_height
           << static_cast<UINT>(m_savedColor) << m_text << static_cast<BYTE>(m_childFlag) << m_tag;
        return;
    }
    // Schemas 0 and 1 are read. LoadHead reads the leading fields and is told whether the archive
    // is schema 1 or later.
    const UINT schema = ar.GetObjectSchema();
    if (schema > 1)
        AfxThrowArchiveException(CArchiveException::badSchema);
    LoadHead(ar, schema >= 1);
    UINT color = 0;
    BYTE childFlag = 0;
    ar >> color >> m_text >> childFlag >> m_tag;
    m_color = color;
    m_childFlag = childFlag;
    // The saved colour starts equal to the loaded colour.
    m_savedColor = m_color;
    RecalcExtents();
}

void CRukMemo::RecalcExtents() {
    CRukEntity::RecalcExtents();
}

void CRukMemo::SetCorner2(int x, int y) {
    // Only the first corner is adjusted: it moves left to any smaller x and up to any larger y of
    // the new second point. Example: first (10, 50), second (4, 70) gives first (4, 70).
    m_x1 = std::min(m_x1, x);
    m_y1 = std::max(m_y1, y);
    m_x2 = x;
    m_y2 = y;
}

std::vector<CString> CRukMemo::SplitLines(const CString& text) {
    std::vector<CString> lines;
    CString line;
    for (const char c : text.str()) {
        if (c == '\n') {
            lines.push_back(line);
            line = CString();
        } else if (c != '\r') {
            // Dropping '\r' makes "\r\n" text split the same way as "\n" text.
            line += c;
        }
    }
    // "a\nb" gives ["a", "b"], "a\n" gives ["a", ""] and "" gives no lines.
    if (!line.IsEmpty() || text.str().ends_with('\n'))
        lines.push_back(line);
    return lines;
}

SIZE CRukMemo::MeasureLines(CDC* dc, const std::vector<CString>& lines) {
    SIZE total{0, 0};
    for (const CString& line : lines) {
        const CSize size = dc->GetTextExtent(Measured(line));
        total.cx = std::max(total.cx, size.cx);
        // Widths take the maximum while heights add up, so the result is the block of all the
        // lines stacked.
        total.cy = TruncInt(static_cast<double>(total.cy) + size.cy);
    }
    return total;
}

// ---- Drawing

void CRukMemo::TraceA(CDC* dc, int originX, int originY, double scale,
                      const CDrawDefaults* settings, const RECT&, BOOL boxOnly) const {
    if (boxOnly)
        return;
    const bool metafile = dc->IsMetafile();
    // In a metafile the line offsets are negated on output and the angle term is mirrored: 3600 -
    // sign * angle becomes 3600 + angle.
    const int sign = metafile ? -1 : 1;
    dc->SetBkMode(TRANSPARENT);
    const UINT oldAlign = dc->SetTextAlign(TA_LEFT | TA_TOP);
    // The font height in logical units is height x text scale x scale, rounded. Example: 200 x 1.0
    // x 0.05 = 10, plus 0.5 truncates to 10.
    const int f = TruncInt(m_height * settings->m_textScale * scale + 0.5);
    SIZE device{f, f};
    // The height is taken to device pixels only on screen, where it decides whether the text is
    // drawn at all.
    if (!metafile)
        dc->LPtoDP(&device);
    CFont font;
    CreateTextFont(&font, -f, 3600 - sign * m_angle, 0);
    CFont* oldFont = dc->SelectObject(&font);
    const POINT first = ToViewPoint(m_x1, m_y1, originX, originY, scale);
    const POINT second = ToViewPoint(m_x2, m_y2, originX, originY, scale);
    if (metafile) {
        double y = first.y;
        for (const CString& line : SplitLines(m_text)) {
            // Empty lines are not written, but they still move y down by one blank's height.
            if (!line.IsEmpty())
                dc->TextOut(first.x, TruncInt(sign * y), line);
            y -= dc->GetTextExtent(Measured(line)).cy;
        }
    } else if (std::abs(device.cy) > 1) {
        RECT box{first.x, first.y, second.x, second.y};
        dc->DrawTextA(m_text.c_str(), m_text.GetLength(), &box, DT_LEFT | DT_TOP | DT_NOCLIP);
    }
    dc->SelectObject(oldFont);
    dc->SetTextAlign(oldAlign);
}

void CRukMemo::TraceB(CDC* dc, int unitDivisor, double scale, const CDrawDefaults* settings) {
    // A unit divisor of 0 counts as 1.
    const double divisor = unitDivisor == 0 ? 1.0 : unitDivisor;
    dc->SetBkMode(TRANSPARENT);
    const UINT oldAlign = dc->SetTextAlign(TA_LEFT | TA_TOP);
    // Example: height 300, divisor 10, text scale 1, scale 0.3 gives 300 / 10 x 0.3 x 100 = 900.
    // Text is printed only when u is 10 or more.
    const int u = TruncInt(m_height / divisor * settings->m_textScale * scale * 100 + 0.5);
    CFont font;
    CreateTextFont(&font, -u, 3600 - m_angle, 0);
    CFont* oldFont = dc->SelectObject(&font);
    const POINT first = ToPrintPoint(m_x1, m_y1, unitDivisor, scale);
    const POINT second = ToPrintPoint(m_x2, m_y2, unitDivisor, scale);
    if (u > 9) {
        RECT box{first.x, first.y, second.x, second.y};
        dc->DrawTextA(m_text.c_str(), m_text.GetLength(), &box, DT_LEFT | DT_TOP | DT_NOCLIP);
    }
    dc->SelectObject(oldFont);
    dc->SetTextAlign(oldAlign);
}

// A memo draws nothing while it is dragged.
void CRukMemo::DrawMoved(CEntityDocument*, CDC*, int, int, const CDrawDefaults*) {}

// ---- Hit test and fit

int CRukMemo::HitTest(CDC* dc, CEntityDocument* document, int x, int y) {
    if (!dc || !document)
        return 0;
    const POINT test = document->LogicalToDevicePoint(x, y);
    const POINT corner = document->LogicalToDevicePoint(m_x1, m_y1);
    CFont font;
    // There are no settings here, so the font comes from the document's view scale and the fixed
    // hit text scale.
    CreateTextFont(&font, -TruncInt(m_height * document->ViewScale() * kHitTextScale + 0.5),
                   3600 - m_angle, 0);
    CFont* oldFont = dc->SelectObject(&font);
    double top = corner.y;
    int hit = 0;
    for (const CString& line : SplitLines(m_text)) {
        const CSize size = dc->GetTextExtent(Measured(line));
        if (!line.IsEmpty()) {
            // Each line's box runs down from the current top by its measured height and right from
            // the corner by its width. The first box that holds the point ends the search.
            const LONG y0 = TruncInt(top);
            const LONG y1 = TruncInt(top - size.cy);
            const LONG x1 = TruncInt(static_cast<double>(corner.x) + size.cx);
            const POINT box[4] = {{corner.x, y0}, {corner.x, y1}, {x1, y1}, {x1, y0}};
            CRgn region;
            if (region.CreatePolygonRgn(box, 4, ALTERNATE) && region.PtInRegion(test)) {
                hit = 1;
                break;
            }
        }
        // Empty lines get no box but still push the next box down.
        top -= size.cy;
    }
    dc->SelectObject(oldFont);
    return hit;
}

void CRukMemo::FitTextToBox(CEntityDocument* document, CDC* dc, const CString& text,
                            const CDrawDefaults* settings) {
    // The text is set first, so it is kept even when the fit returns early.
    m_text = text;
    if (!document || !dc)
        return;
    const double width = std::fabs(static_cast<double>(m_x1) - m_x2);
    const double height = std::fabs(static_cast<double>(m_y1) - m_y2);
    const double textScale = settings ? settings->m_textScale : 1.0;
    const double viewScale = document->ViewScale();
    // With a zero width, height or scale product, the height is left unchanged.
    if (width == 0 || height == 0 || textScale * viewScale == 0)
        return;
    const double ratio = width / height;
    const std::vector<CString> lines = SplitLines(m_text);
    CFont* oldFont = nullptr;
    // The factor that makes the measured text fill the box at that font
    // height; 0 when the text measures empty.
    const auto factorAt = [&](int fontHeight) {
        CFont font;
        font.CreateFontA(-fontHeight, 0, 3600, 0, FW_NORMAL, 0, 0, 0,
                         m_charSet == SHIFTJIS_CHARSET ? SHIFTJIS_CHARSET : ANSI_CHARSET,
                         OUT_TT_PRECIS, CLIP_LH_ANGLES, DEFAULT_QUALITY, VARIABLE_PITCH,
                         m_faceName.c_str());
        CFont* previous = dc->SelectObject(&font);
        // Only the first selection captures the DC's own font, so both measurements restore that
        // one.
        if (!oldFont)
            oldFont = previous;
        const SIZE measured = MeasureLines(dc, lines);
        dc->SelectObject(oldFont);
        // The extents in device units divided by the view scale give drawing units.
        const double mw = std::abs(RndInt(measured.cx / viewScale));
        const double mh = std::abs(RndInt(measured.cy / viewScale));
        if (mw == 0 || mh == 0)
            return 0.0;
        // Text that is relatively wider than the box is limited by width, otherwise by height.
        // Example: a 400 x 100 box (ratio 4) and text measuring 800 x 100 give 400 / 800 = 0.5;
        // text of 200 x 100 gives 100 / 100 = 1.0.
        return mw / mh >= ratio ? width / mw : height / mh;
    };
    // g is the current height in device units.
    const int g = TruncInt(m_height * viewScale * textScale + 0.5);
    const double k = g > 0 ? factorAt(g) : 0.0;
    const int fitted = TruncInt(g * k);
    if (fitted <= 0)
        return;
    // The text is measured again at the rescaled height, so the final factor comes from the size
    // the text will have.
    const double k2 = factorAt(fitted);
    if (k2 == 0)
        return;
    // Dividing by text scale x view scale gives drawing units again. Example: 20 x 1.0 / (1.0 x
    // 0.1) = 200, plus 0.5 truncates to 200.
    m_height = TruncInt(fitted * k2 / (textScale * viewScale) + 0.5);
}
