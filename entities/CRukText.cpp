/*
 * Keeps a text as a box from (m_x1, m_y1) to (m_x2, m_y2) anchored at (m_x1, m_y2), with a height,
 * an angle in tenths of a degree, alignment codes, a slant, a width factor, spacing and a fit
 * width. UpdateLayout turns these into four rotated, alignment-shifted corners in m_points, which
 * feed the extents and the region hit test; it runs after loading, record import, Offset,
 * ScaleAbout and measuring. MeasureSize sizes the box from a GDI font, and SetMeasuredSize moves
 * the far corner to match. Plain text is drawn with TextOut; a slant or width factor fills the
 * flattened glyph outline built in a memory DC.
 */
#include "entities/CRukText.h"

#include "entities/CEntityDocument.h"
#include "entities/ColorRules.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/Cp932.h"
#include "platform/mfc/SeededHash.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"
#include "settings/CDrawDefaults.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// Schema 4 is the layout Serialize writes; loading accepts schemas 0 through 4.
IMPLEMENT_SERIAL(CRukText, CObject, VERSIONABLE_SCHEMA | 4)

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
// A device size this large is beyond what a font can be measured at.
constexpr int kMaxMeasurableWidth = 16385;
// Below this device height a text is measured at a hundredfold size.
constexpr int kMinMeasurableHeight = 9;
constexpr int kMeasureMagnification = 100;
// Old archives stored the height in points: 1 pt = 0.3527 mm, in 0.01 mm.
constexpr double kPointsToHundredthsMm = 0.35277777777777775 * 100;
// "・" full-width and "･" half-width middle dots pad a fit width.
constexpr const char* kFullWidthDot = "\x81\x45";
constexpr const char* kHalfWidthDot = "\xA5";

int Shifted(int value, int delta) {
    // Adds in double and truncates the sum back to an int.
    return TruncInt(static_cast<double>(value) + delta);
}

int ScaledAbout(int value, int centre, double factor) {
    // Keeps the centre and scales the offset from it, truncating: 150 about 100 by 1.5 gives 175,
    // and by 0.3 gives 115.
    return TruncInt(static_cast<double>(centre) +
                    TruncInt((static_cast<double>(value) - centre) * factor));
}

// Tenths of a degree within 0..3599, so that a 16-bit field keeps it.
int NormalizedAngle(int angle) {
    // % keeps the sign, so -10 stays -10 here and becomes 3590 below; 7210 becomes 10.
    const int turned = angle % 3600;
    return turned < 0 ? turned + 3600 : turned;
}

// Rounded, not truncated: 4.007 x 1000 falls just short of 4007, and every
// save would lose a thousandth.
int Thousandths(double value) {
    return TruncInt(std::round(value * 1000));
}

} // namespace

const CSharedString& CRukText::DefaultFace() {
    static const CSharedString* face = new CSharedString(kDefaultFace); // outlives static texts
    return *face;
}

CRukText::CRukText() {
    m_kind = kKindText;
}

// ---- Archive

void CRukText::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Writes the schema 4 layout field by field, in the order the load path reads it. The
        // saved colour is written, not the current one; the angle is wrapped to fit its WORD, and
        // the slant and width factor go out as rounded thousandths. The corner points are not
        // stored.
        ar << m_x1 << m_y1 << m_x2 << m_y2 << m_layerName << m_faceName << m_height
           << static_cast<UINT>(m_savedColor) << static_cast<WORD>(NormalizedAngle(m_angle))
           << m_text << static_cast<BYTE>(m_vertAlign) << static_cast<BYTE>(m_horzAlign)
           << Thousandths(m_slant) << Thousandths(m_widthFactor) << m_spacing << m_fitWidth
           << static_cast<BYTE>(m_bold) << static_cast<BYTE>(m_italic)
           << static_cast<BYTE>(m_underline) << static_cast<BYTE>(m_childFlag) << m_tag;
        return;
    }
    const UINT schema = ar.GetObjectSchema();
    if (schema > 4)
        AfxThrowArchiveException(CArchiveException::badSchema);
    // Schema 2 and later hold a full-width height; older ones hold a WORD.
    LoadHead(ar, schema >= 2);
    UINT color = 0;
    WORD angle = 0;
    ar >> color >> angle >> m_text;
    m_color = color;
    m_angle = angle;
    // Each later block is read only from the schema that added it, so older archives leave those
    // fields at their constructed values.
    if (schema >= 1) {
        BYTE vertical = 0;
        BYTE horizontal = 0;
        ar >> vertical >> horizontal;
        m_vertAlign = vertical;
        m_horzAlign = horizontal;
    }
    if (schema >= 3) {
        // Signed thousandths: a text leaning left keeps its negative slant.
        int slant = 0;
        int widthFactor = 0;
        ar >> slant >> widthFactor;
        // A stored -250 reads as a slant of -0.25, and 1000 as a width factor of 1.0.
        m_slant = slant * 0.001;
        m_widthFactor = widthFactor * 0.001;
    }
    if (schema >= 4)
        ar >> m_spacing >> m_fitWidth;
    BYTE bold = 0;
    BYTE italic = 0;
    BYTE underline = 0;
    BYTE childFlag = 0;
    ar >> bold >> italic >> underline >> childFlag >> m_tag;
    m_bold = bold;
    m_italic = italic;
    m_underline = underline;
    m_childFlag = childFlag;
    // Schema 0 stored the height in points: 12 becomes TruncInt(12 x 35.28) = 423 hundredths of a
    // millimetre.
    if (schema == 0)
        m_height = TruncInt(m_height * kPointsToHundredthsMm);
    // The colour read becomes the saved colour as well.
    m_savedColor = m_color;
    // The corners are not archived, so they are rebuilt from the loaded fields.
    UpdateLayout();
}

void CRukText::LoadHead(CArchive& ar, bool wideHeight) {
    // These fields are the same in every schema; only the width of the height field differs.
    ar >> m_x1 >> m_y1 >> m_x2 >> m_y2 >> m_layerName >> m_faceName;
    if (wideHeight) {
        ar >> m_height;
    } else {
        WORD height = 0;
        ar >> height;
        m_height = height;
    }
}

// ---- Record

int CRukText::CreateFromRecord(const PorRecord* record, CEntityDocument*, int) {
    // Only a text record of the expected text kind is taken; anything else returns 0.
    if (!record || record->Type() != PorText::Type ||
        record->Get(PorText::TextKind) != PorText::TextKindValue)
        return 0;
    const auto first = record->Get(PorText::First);
    const auto second = record->Get(PorText::Second);
    // Both corner points are required; the integer fields below read 0 when absent, and the colour
    // reads white.
    if (!first || !second)
        return 0;
    const auto word = [record](PorIntField field) { return record->Get(field).value_or(0); };
    m_id = record->Get(PorText::Id);
    m_x1 = first->x;
    m_y1 = first->y;
    m_x2 = second->x;
    m_y2 = second->y;
    m_angle = word(PorText::Angle);
    m_vertAlign = word(PorText::VerticalAlign);
    m_horzAlign = word(PorText::HorizontalAlign);
    m_text = record->Get(PorText::Text);
    // Signed thousandths: a negative slant leans the text left.
    m_slant = word(PorText::Slant) * 0.001;
    m_widthFactor = word(PorText::WidthFactor) * 0.001;
    m_faceName = record->Get(PorText::FaceName);
    // A vertical text gets an "@"-prefixed face, vertical code 2 and 2700 tenths added to its
    // angle: 0 becomes 2700, and 900 becomes 3600, which is wrapped only when it is saved.
    if (word(PorText::Vertical) == 1) {
        m_faceName = CString("@") + m_faceName;
        m_vertAlign = 2;
        m_angle = TruncInt(static_cast<double>(m_angle) + 2700);
    }
    m_height = word(PorText::Height);
    m_spacing = word(PorText::Spacing);
    m_fitWidth = word(PorText::FitWidth);
    m_color = record->Get(PorText::Color).value_or(kWhite);
    m_savedColor = m_color;
    // Underline is set only for exactly 1. Bold is set only from bit 0 of the style; otherwise it
    // keeps its previous value.
    m_underline = word(PorText::Underline) == 1 ? 1 : 0;
    if (word(PorText::Style) & 1)
        m_bold = 1;
    m_layerName = record->Get(PorText::Layer);
    m_sourceLayer = m_layerName;
    UpdateLayout();
    return 1;
}

// ---- Layout

void CRukText::UpdateLayout() {
    // w and h are the box's size whatever the corner order, while rise keeps its sign for the
    // corner offsets.
    const double w = std::fabs(static_cast<double>(m_x2) - m_x1);
    const double h = std::fabs(static_cast<double>(m_y1) - m_y2);
    // The slant moves the top corners; the box keeps its bottom-left corner
    // and becomes as much narrower (wider for a text leaning right).
    double xA = m_x1;
    if (m_slant != 0)
        xA += TruncInt(std::tan(-m_slant * kDegToRad) * h);
    const double width = m_x2 - xA;
    const double rise = static_cast<double>(m_y1) - m_y2;
    const double degrees = m_angle * 0.1;
    // Each offset is truncated, rotated about the origin by the angle in degrees, then added to
    // the anchor b = (m_x1, m_y2).
    const auto turned = [degrees](double x, double y) {
        LONG rx = TruncInt(x);
        LONG ry = TruncInt(y);
        RotatePoint(&rx, &ry, degrees);
        return POINT{rx, ry};
    };
    const POINT b{m_x1, m_y2};
    const auto at = [&b](POINT offset) {
        return POINT{TruncInt(static_cast<double>(b.x) + offset.x),
                     TruncInt(static_cast<double>(b.y) + offset.y)};
    };
    // Top-left, anchor (bottom-left), bottom-right, top-right: the corners run round the box, so
    // HitTest can make a polygon of them in this order.
    const POINT corners[4] = {at(turned(0, rise)), b, at(turned(width, 0)),
                              at(turned(width, rise))};
    const double a = degrees * kDegToRad;
    double dx = 0;
    double dy = 0;
    double d = 0;
    // Horizontal code 1 or 4 moves back by half the width along the text direction, and code 2 by
    // the whole width. For an unrotated box 100 wide with code 2, dx is -100, so the anchor ends
    // at the right edge.
    if (m_horzAlign == 1 || m_horzAlign == 4)
        d = TruncInt(w) / 2;
    else if (m_horzAlign == 2)
        d = TruncInt(w);
    dx -= TruncInt(d * std::cos(a));
    dy -= TruncInt(d * std::sin(a));
    double e = 0;
    // Vertical code 2, or code 0 with horizontal code 4, moves by half the height along the
    // normal; code 3 moves by the whole height, so the anchor ends at the top.
    if (m_vertAlign == 2 || (m_vertAlign == 0 && m_horzAlign == 4))
        e = TruncInt(h) / 2;
    else if (m_vertAlign == 3)
        e = TruncInt(h);
    dx -= TruncInt(e * std::cos(a + 90 * kDegToRad));
    dy -= TruncInt(e * std::sin(a + 90 * kDegToRad));
    m_points.RemoveAll();
    for (const POINT& corner : corners)
        m_points.Add(POINT{TruncInt(corner.x + dx), TruncInt(corner.y + dy)});
    RecalcExtents();
}

void CRukText::RecalcExtents() {
    // Without corners the base class's box is kept.
    if (m_points.GetSize() == 0) {
        CRukEntity::RecalcExtents();
        return;
    }
    m_minX = m_maxX = m_points[0].x;
    m_minY = m_maxY = m_points[0].y;
    for (INT_PTR i = 1; i < m_points.GetSize(); ++i) {
        m_minX = std::min<int>(m_minX, m_points[i].x);
        m_maxX = std::max<int>(m_maxX, m_points[i].x);
        m_minY = std::min<int>(m_minY, m_points[i].y);
        m_maxY = std::max<int>(m_maxY, m_points[i].y);
    }
}

// ---- Transformations

void CRukText::Scale(double factor) {
    // The height scales along with the coordinates. The box is taken from m_points as they stand
    // after the base call, with no layout rebuild.
    CRukEntity::Scale(factor);
    m_height = TruncInt(m_height * factor);
    RecalcExtents();
}

void CRukText::Offset(int dx, int dy) {
    CRukEntity::Offset(dx, dy);
    // The corners are rebuilt from the moved box.
    UpdateLayout();
}

void CRukText::ScaleAbout(int cx, int cy, double sx, double sy) {
    // A zero vertical factor returns with nothing changed, which also keeps sx / sy defined.
    if (sy == 0)
        return;
    m_x1 = ScaledAbout(m_x1, cx, sx);
    m_y1 = ScaledAbout(m_y1, cy, sy);
    m_x2 = ScaledAbout(m_x2, cx, sx);
    m_y2 = ScaledAbout(m_y2, cy, sy);
    // The height follows sy alone, and unequal factors replace the width factor with sx / sy: sx 2
    // and sy 1 give a width factor of 2 and an unchanged height.
    m_height = TruncInt(sy * m_height);
    if (sx != sy)
        m_widthFactor = sx / sy;
    RecalcExtents();
    UpdateLayout();
}

// ---- Measuring

void CRukText::CreateTextFont(CFont* font, int height, int escapement, BYTE underline) const {
    // Callers pass negative heights, which ask GDI for the character height rather than the cell
    // height. The font is bold only when m_bold is 1, and uses the Shift-JIS charset only when the
    // text carries it, ANSI otherwise.
    font->CreateFontA(
        height, 0, escapement, 0, m_bold == 1 ? FW_BOLD : FW_NORMAL, static_cast<BYTE>(m_italic),
        underline, 0, m_charSet == SHIFTJIS_CHARSET ? SHIFTJIS_CHARSET : ANSI_CHARSET,
        OUT_TT_PRECIS, CLIP_LH_ANGLES, DEFAULT_QUALITY, VARIABLE_PITCH, m_faceName.c_str());
}

void CRukText::GetTextExtent(CDC* dc, int, int, double scale, double textScale) {
    // The two int arguments are ignored; the box changes only when MeasureSize returns a size.
    if (const auto size = MeasureSize(dc, scale, textScale))
        SetMeasuredSize(*size);
}

std::optional<SIZE> CRukText::MeasureSize(CDC* dc, double scale, double textScale) const {
    // f is the scaled height, rounded; an f of 0 gives a 1 x 1 size without touching the DC.
    const int f = TruncInt(m_height * scale * textScale + 0.5);
    if (f == 0)
        return SIZE{1, 1};
    if (!dc)
        return std::nullopt;
    CFont font;
    // The escapement 3600 - angle turns the font the opposite way to the stored angle; this
    // normal-size font has no underline.
    CreateTextFont(&font, -f, 3600 - m_angle, 0);
    CFont* oldFont = dc->SelectObject(&font);
    SIZE device{f, f};
    dc->LPtoDP(&device);
    CFont large;
    int divisor = 1;
    // A device width past the limit gives no size. The original font is reselected on this exit
    // and on every other one.
    if (std::abs(device.cx) >= kMaxMeasurableWidth) {
        dc->SelectObject(oldFont);
        return std::nullopt;
    }
    // At 9 device units or less, a font 100 times larger is measured and the result divided by
    // 100: an f of 5 is measured at 500.
    if (std::abs(device.cy) <= kMinMeasurableHeight) {
        const int largeHeight = TruncInt(static_cast<double>(f) * kMeasureMagnification);
        CreateTextFont(&large, -largeHeight, 3600 - m_angle, static_cast<BYTE>(m_underline));
        dc->SelectObject(&large);
        device = SIZE{largeHeight, largeHeight};
        dc->LPtoDP(&device);
        // A zero device height, even at the larger size, gives no size.
        if (device.cy == 0) {
            dc->SelectObject(oldFont);
            return std::nullopt;
        }
        divisor = kMeasureMagnification;
    }
    SIZE extent{0, 0};
    dc->GetTextExtentPoint32A(m_text.c_str(), m_text.GetLength(), &extent);
    dc->SelectObject(oldFont);
    // The width is stretched by the width factor, and both sides go back to document units by
    // dividing by scale and rounding; the result is then divided by the magnification with integer
    // division.
    return SIZE{TruncInt(extent.cx * m_widthFactor / scale + 0.5) / divisor,
                TruncInt(extent.cy / scale + 0.5) / divisor};
}

void CRukText::SetMeasuredSize(SIZE size) {
    // The anchor (m_x1, m_y2) stays put, and the far corner moves out by the measured width and
    // height.
    m_x2 = Shifted(m_x1, size.cx);
    m_y1 = Shifted(m_y2, size.cy);
    UpdateLayout();
}

CRukText::MeasureKey CRukText::GetMeasureKey() const {
    // The face enters the key as the address of its shared string, not as its characters.
    return MeasureKey{m_text.view(), &m_faceName.Get(), m_charSet, m_bold,
                      m_italic,      m_height,          m_angle,   m_widthFactor};
}

std::size_t CRukText::MeasureKeyHash::operator()(const MeasureKey& key) const {
    // The fields are folded one by one, in a fixed order, into the seeded hash of the text; each
    // step mixes in shifts of the running hash, so changing the order changes the result.
    std::size_t hash = SeededHash(key.text);
    const auto mix = [&hash](std::size_t value) {
        hash ^= value + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
    };
    mix(std::hash<const CString*>()(key.face));
    for (const int value : {key.charSet, key.bold, key.italic, key.height, key.angle})
        mix(std::hash<int>()(value));
    mix(std::hash<double>()(key.widthFactor));
    return hash;
}

int CRukText::FitShare(CDC* dc) const {
    const int characters = Cp932::CharCount(m_text.str());
    // With no fit width, or a single character, there is no gap to pad, so the share is 0.
    // Characters are counted by Cp932::CharCount, not by bytes.
    if (m_fitWidth <= 0 || characters <= 1)
        return 0;
    // The padding's width from one dot of each kind, so that no string
    // as long as the record asks is ever built.
    const double full = dc->GetTextExtent(kFullWidthDot, 2).cx;
    const double half = m_fitWidth % 10 > 0 ? dc->GetTextExtent(kHalfWidthDot, 1).cx : 0.0;
    // The tens of the fit width count full dots, and any remaining units add one half dot; the
    // total is spread over the gaps. With fit width 25, a full dot 20 wide, a half dot 10 wide and
    // six characters: 20 x 2 + 10 = 50, and 50 over 5 gaps gives 10.
    const double padding = full * TruncInt(m_fitWidth * 0.1) + half;
    return TruncInt(padding / (characters - 1) + 0.5);
}

// ---- Drawing

void CRukText::DrawA(const CEntityDocument*, CDC* dc, int originX, int originY, double scale,
                     double, const CDrawDefaults* settings, BOOL drawBlack,
                     const RECT& clip) const {
    // The text colour, a one-pixel solid pen in that colour and a hollow brush are set for the
    // trace, and all three are restored after it.
    const COLORREF color = GetContrastColor(drawBlack ? 0 : m_color, settings->m_bkColor);
    const COLORREF oldColor = dc->SetTextColor(color);
    CPen pen;
    pen.CreatePen(PS_SOLID, 0, color);
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    TraceA(dc, originX, originY, scale, settings, clip, FALSE);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    dc->SetTextColor(oldColor);
}

void CRukText::DrawB(CEntityDocument*, CDC* dc, int unitDivisor, double scale, double,
                     const CDrawDefaults* settings, BOOL drawBlack) {
    // Printing weighs the colour against white paper instead of the view's background.
    const COLORREF color = GetContrastColor(drawBlack ? 0 : m_color, kWhite);
    const COLORREF oldColor = dc->SetTextColor(color);
    CPen pen;
    pen.CreatePen(PS_SOLID, 0, color);
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    TraceB(dc, unitDivisor, scale, settings);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    dc->SetTextColor(oldColor);
}

void CRukText::LineTypeA(const CEntityDocument*, CDC* dc, int originX, int originY, double scale,
                         double, const CDrawDefaults* settings, const RECT& clip) const {
    // Text has no line types, so this draws the solid trace.
    TraceA(dc, originX, originY, scale, settings, clip, FALSE);
}

void CRukText::DrawFrame(CDC* dc, POINT first, POINT second) const {
    // The frame moves left by half its width for horizontal codes 1 and 4, and down by half its
    // height for vertical code 2; other codes draw it where the points lie. With (0,0) and
    // (100,40) and code 1, it spans x -50 to 50.
    const int down = m_vertAlign == 2 ? std::abs(first.y - second.y) / 2 : 0;
    const int left = m_horzAlign == 1 || m_horzAlign == 4 ? std::abs(first.x - second.x) / 2 : 0;
    const POINT frame[4] = {{first.x - left, first.y - down},
                            {second.x - left, first.y - down},
                            {second.x - left, second.y - down},
                            {first.x - left, second.y - down}};
    dc->Polygon(frame, 4);
}

POINT CRukText::Output::ToDevice(double x, double y) const {
    // The printer mapping uses unitDivisor and scale; the view mapping uses the origin and scale.
    return printer ? ToPrintPointD(x, y, unitDivisor, scale)
                   : ToViewPointD(x, y, originX, originY, scale);
}

void CRukText::TraceA(CDC* dc, int originX, int originY, double scale,
                      const CDrawDefaults* settings, const RECT&, BOOL boxOnly) const {
    // With boxOnly set, only the frame of the mapped corners is drawn and no font is made.
    if (boxOnly) {
        DrawFrame(dc, ToViewPoint(m_x1, m_y1, originX, originY, scale),
                  ToViewPoint(m_x2, m_y2, originX, originY, scale));
        return;
    }
    const bool metafile = dc->IsMetafile();
    Output output;
    output.printer = false;
    output.originX = originX;
    output.originY = originY;
    output.unitDivisor = 0;
    output.scale = scale;
    // A metafile flips y through a sign of -1, turns the escapement to 3600 + angle and always
    // counts as visible. On screen the text is drawn only when its device height is more than one
    // unit.
    output.sign = metafile ? -1 : 1;
    output.textScale = settings->m_textScale;
    output.fontHeight = TruncInt(m_height * settings->m_textScale * scale + 0.5);
    output.escapement = 3600 - output.sign * m_angle;
    output.spacing = TruncInt(m_spacing * scale + 0.5);
    output.visible = metafile;
    if (!metafile) {
        SIZE device{output.fontHeight, output.fontHeight};
        dc->LPtoDP(&device);
        output.visible = std::abs(device.cy) > 1;
    }
    // TextOut cannot stretch or lean glyphs, so a width factor other than 1, or any slant, goes
    // through the filled outline.
    if (m_widthFactor != 1.0 || m_slant != 0)
        DrawOutline(dc, output, settings);
    else
        DrawText(dc, output, settings);
}

void CRukText::TraceB(CDC* dc, int unitDivisor, double scale, const CDrawDefaults* settings) {
    // A divisor of 0 counts as 1. Sizes are scaled by 100: height 250, divisor 10, text scale 1
    // and scale 0.5 give a font height of 1250.
    const double divisor = unitDivisor == 0 ? 1.0 : unitDivisor;
    Output output;
    output.printer = true;
    output.originX = 0;
    output.originY = 0;
    output.unitDivisor = unitDivisor;
    output.scale = scale;
    output.sign = 1;
    output.textScale = settings->m_textScale;
    output.fontHeight = TruncInt(m_height / divisor * settings->m_textScale * scale * 100 + 0.5);
    output.escapement = 3600 - m_angle;
    output.spacing = TruncInt(m_spacing / divisor * scale * 100 + 0.5);
    // Printed text is drawn only when its font height is above 9.
    output.visible = output.fontHeight > 9;
    if (m_widthFactor != 1.0 || m_slant != 0)
        DrawOutline(dc, output, settings);
    else
        DrawText(dc, output, settings);
}

void CRukText::DrawText(CDC* dc, const Output& output, const CDrawDefaults*) const {
    dc->SetBkMode(TRANSPARENT);
    // Vertical code 0 aligns on the baseline (on the bottom when the horizontal code is 4), codes
    // 1 and 2 on the bottom, and any other code on the top. Horizontal codes 1 and 4 centre, code
    // 2 right-aligns and the rest stay left.
    UINT align = TA_TOP;
    if (m_vertAlign == 0)
        align = m_horzAlign == 4 ? TA_BOTTOM : TA_BASELINE;
    else if (m_vertAlign == 1 || m_vertAlign == 2)
        align = TA_BOTTOM;
    if (m_horzAlign == 1 || m_horzAlign == 4)
        align |= TA_CENTER;
    else if (m_horzAlign == 2)
        align |= TA_RIGHT;
    const UINT oldAlign = dc->SetTextAlign(align);
    CFont font;
    // The underline is part of what an underlined text says.
    CreateTextFont(&font, -output.fontHeight, output.escapement, m_underline != 0 ? 1 : 0);
    CFont* oldFont = dc->SelectObject(&font);
    // When the text is not visible, the font is still selected and released, but nothing is
    // written.
    if (output.visible) {
        double x = m_x1;
        double y = m_y2;
        // Middle alignment has no TextOut flag, so the bottom-aligned anchor moves back along the
        // text's normal by half the scaled height.
        if (m_vertAlign == 2 || m_horzAlign == 4) {
            const double shift = m_height * output.textScale * 0.5;
            const double normal = (m_angle * 0.1 + 90) * kDegToRad;
            x -= TruncInt(shift * std::cos(normal));
            y -= TruncInt(shift * std::sin(normal) + 0.5);
        }
        const POINT at = output.ToDevice(x, y);
        // The spacing plus the fit share goes between the characters, and is reset to 0 afterwards
        // so later text on this DC is not spaced.
        dc->SetTextCharacterExtra(TruncInt(static_cast<double>(output.spacing) + FitShare(dc)));
        dc->TextOut(at.x, TruncInt(static_cast<double>(output.sign) * at.y), m_text);
        dc->SetTextCharacterExtra(0);
    }
    dc->SelectObject(oldFont);
    dc->SetTextAlign(oldAlign);
}

void CRukText::DrawOutline(CDC* dc, const Output& output, const CDrawDefaults* settings) const {
    const int sign = output.sign;
    // top holds for any vertical code other than 0, 1 and 2.
    const bool top = !(m_vertAlign == 0 || m_vertAlign == 1 || m_vertAlign == 2);
    const bool centre = m_horzAlign == 1 || m_horzAlign == 4;
    const bool right = m_horzAlign == 2;
    POINT origin = output.ToDevice(m_x1, m_y2);
    origin.y = TruncInt(static_cast<double>(origin.y) * sign);
    // The outline is built unrotated, at escapement 0, in a separate memory DC; the lean, the
    // rotation and the position are applied to the points afterwards.
    CDC memory(CDeviceCaps(1000, 1000));
    CFont font;
    CreateTextFont(&font, -output.fontHeight, 0, 0);
    memory.SelectObject(&font);
    const double extra = output.spacing + FitShare(&memory);
    // The extra spacing is divided by the width factor because x is multiplied by it later: an
    // extra of 10 with factor 2 is set as 5 and comes back to 10.
    memory.SetTextCharacterExtra(TruncInt(extra / m_widthFactor + 0.5));
    memory.SetBkMode(TRANSPARENT);
    // Without the NT flag a "." follows the text and its figure is left out.
    const CString shown = settings->m_bWindowsNT ? m_text : m_text + ".";
    memory.BeginPath();
    memory.TextOut(0, 0, shown);
    memory.EndPath();
    memory.FlattenPath();
    // The first call counts the points and the second fills them; an empty path or a count that
    // doesn't match draws nothing.
    const int count = memory.GetPath(nullptr, nullptr, 0);
    if (count <= 0)
        return;
    std::vector<POINT> points(static_cast<std::size_t>(count));
    std::vector<BYTE> types(static_cast<std::size_t>(count));
    if (memory.GetPath(points.data(), types.data(), count) != count)
        return;
    for (POINT& point : points) {
        // y is negated for a sign of 1 and kept for a metafile's -1; x is stretched by the width
        // factor.
        point.y = TruncInt(-static_cast<double>(sign) * point.y);
        point.x = TruncInt(point.x * m_widthFactor);
    }
    // topEdge takes the largest y and bottom the smallest.
    const auto box = [&points](LONG* left, LONG* rightEdge, LONG* topEdge, LONG* bottom) {
        *left = *rightEdge = points[0].x;
        *topEdge = *bottom = points[0].y;
        for (const POINT& point : points) {
            *left = std::min(*left, point.x);
            *rightEdge = std::max(*rightEdge, point.x);
            *topEdge = std::max(*topEdge, point.y);
            *bottom = std::min(*bottom, point.y);
        }
    };
    LONG left = 0;
    LONG rightEdge = 0;
    LONG topEdge = 0;
    LONG bottom = 0;
    box(&left, &rightEdge, &topEdge, &bottom);
    // left is forced to 0, so alignment measures from where the pen starts, not from the leftmost
    // ink.
    left = 0;
    const bool middle = m_vertAlign == 2 || m_horzAlign == 4;
    for (POINT& point : points) {
        if (centre)
            point.x -= (rightEdge - left) / 2;
        else if (right)
            point.x -= rightEdge;
        // Each point moves so the chosen edge sits at y 0. On screen, with bottom -5 and top 35, a
        // non-top text shifts to 0..40; middle alignment then adds (-5 - 35) / 2 = -20, which
        // centres it on -20..20.
        if (top)
            point.y -= sign == 1 ? topEdge : bottom;
        else
            point.y -= sign == 1 ? bottom : topEdge;
        if (middle)
            point.y += sign * ((bottom - topEdge) / 2);
    }
    // The box is taken again so the lean measures from the aligned bottom.
    box(&left, &rightEdge, &topEdge, &bottom);
    const double lean = std::tan(sign * m_slant * -kDegToRad);
    for (POINT& point : points) {
        // Each point moves sideways in proportion to its height above the bottom: with slant 15
        // and a point 20 above, tan(-15°) x -20 ≈ 5.36, truncated to 5, leans it right.
        point.x = TruncInt(point.x + TruncInt(lean * (static_cast<double>(bottom) - point.y)));
        // The point turns by the angle in degrees, sign applied, and then moves to the mapped
        // anchor.
        RotatePoint(&point.x, &point.y, sign * m_angle * 0.1);
        point.x = TruncInt(static_cast<double>(point.x) + origin.x);
        point.y = TruncInt(static_cast<double>(point.y) + origin.y);
    }
    std::vector<int> figures;
    int figure = 0;
    // Each figure's points are counted up to the point flagged PT_CLOSEFIGURE; points after the
    // last close belong to no figure.
    for (const BYTE type : types) {
        ++figure;
        if (type & PT_CLOSEFIGURE) {
            figures.push_back(figure);
            figure = 0;
        }
    }
    if (figures.empty())
        return;
    const COLORREF color = dc->GetTextColor();
    CBrush brush;
    // The fill and the edge take the current text colour, which DrawA or DrawB set before the
    // trace.
    brush.CreateSolidBrush(color);
    CPen pen;
    pen.CreatePen(PS_SOLID, 0, color);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    // A single figure is drawn with Polygon at one point fewer than its count. Several figures go
    // to PolyPolygon, with every figure on NT and all but the last otherwise.
    if (figures.size() < 2)
        dc->Polygon(points.data(), figures[0] - 1);
    else if (settings->m_bWindowsNT)
        dc->PolyPolygon(points.data(), figures.data(), static_cast<int>(figures.size()));
    else
        dc->PolyPolygon(points.data(), figures.data(), static_cast<int>(figures.size()) - 1);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

// ---- Drag and hit test

void CRukText::DrawMoved(CEntityDocument* document, CDC* dc, int dx, int dy, const CDrawDefaults*) {
    // The drag preview draws the frame at the corners shifted by dx, dy, mapped through the
    // document.
    DrawFrame(dc, document->LogicalToDevicePoint(Shifted(m_x1, dx), Shifted(m_y1, dy)),
              document->LogicalToDevicePoint(Shifted(m_x2, dx), Shifted(m_y2, dy)));
}

int CRukText::HitTest(CDC*, CEntityDocument* document, int x, int y) {
    // Until UpdateLayout has made four corners, nothing is hit.
    if (m_points.GetSize() < 4)
        return 0;
    POINT corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = document->LogicalToDevicePoint(m_points[i].x, m_points[i].y);
    CRgn region;
    // The rotated corners become a device-space region; a region that can't be made counts as a
    // miss.
    if (!region.CreatePolygonRgn(corners, 4, ALTERNATE))
        return 0;
    return region.PtInRegion(document->LogicalToDevicePoint(x, y)) ? 1 : 0;
}
