/*
 * Emulates a GDI device context on top of Qt. One state value holds the mapping, selected objects,
 * drawing modes and clip, and SaveDC/RestoreDC keep a stack of copies of it. A drawing call maps
 * its logical points to device points. While a path is open, the result is appended to that path;
 * otherwise it goes to virtual On* hooks, which this base class leaves empty, so subclasses do the
 * painting. Every change to the clip bumps m_clipRevision. Measuring calls read the attribute
 * context, which is this context unless a subclass returns another.
 */
#include "platform/gdi/CDC.h"

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDibImage.h"
#include "platform/gdi/CDibPixels.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CPenConverter.h"
#include "platform/gdi/CRasterOps.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/CStockObjects.h"
#include "platform/gdi/CStretchAxis.h"
#include "platform/gdi/CTextLayout.h"
#include "platform/gdi/CTextMetrics.h"
#include "platform/gdi/CTurnedPicture.h"
#include "platform/mfc/Cp932.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string_view>

IMPLEMENT_DYNAMIC(CDC, CObject)

namespace {

// Adds in 64 bits and clamps the sum to the LONG range, so an edge computed as x plus a width
// stays at the limit instead of wrapping; 2147483000 + 1000 gives 2147483647.
LONG SaturatedSum(LONG a, LONG b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<LONG>(std::clamp<std::int64_t>(sum, std::numeric_limits<LONG>::min(),
                                                      std::numeric_limits<LONG>::max()));
}

// QTransform's m11, m12, m21, m22, dx, dy are in the same order as XFORM's six members; each
// double is narrowed to float.
XFORM FromQt(const QTransform& transform) {
    return XFORM{static_cast<float>(transform.m11()), static_cast<float>(transform.m12()),
                 static_cast<float>(transform.m21()), static_cast<float>(transform.m22()),
                 static_cast<float>(transform.dx()),  static_cast<float>(transform.dy())};
}

// Orders the two corners so that width and height are never negative; (5,2) and (1,7) give a
// rectangle at (1,2) with width 4 and height 5.
QRect NormalizedRect(POINT a, POINT b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x, b.x);
    const int bottom = std::max(a.y, b.y);
    return QRect(left, top, right - left, bottom - top);
}

// Pixels converted at once for a stretched bitmap (16 MB of colours).
constexpr std::size_t kStripPixels = std::size_t{1} << 22;

// A source pixel wider than ten inches of paper, about a page's side, comes
// only from a deep zoom: the few whole ones that show would reach far off
// the page, which many PDF viewers then refuse to draw.
constexpr double kCoarsestPrintedPixelsPerInch = 0.1;

// Whether a picture spanning from source pixels over target device pixels,
// at dotsPerInch, would be stored coarser than any scan on paper.
bool CoarseOnPaper(double target, int from, int dotsPerInch) {
    // Absolute values make a mirrored span count the same as an upright one. A dpi below 1 is
    // treated as 1, so there is no division by zero. For example, 60000 device pixels at 600 dpi
    // is 100 inches, which sets the bar at 10, so a span of 8 source pixels (12.5 inches each)
    // counts as coarse.
    return std::abs(from) <
           kCoarsestPrintedPixelsPerInch * std::abs(target) / std::max(1, dotsPerInch);
}

} // namespace

// Selecting the stock objects gives a new context the GDI defaults of a black pen, a white brush
// and the system font.
CDC::CDC(const CDeviceCaps& device) : m_device(device), m_state(device) {
    SelectDefaultObjects();
}

CDC::~CDC() = default;

void CDC::SelectDefaultObjects() {
    SelectPen(static_cast<CPen*>(CStockObjects::Get(BLACK_PEN)));
    SelectBrush(static_cast<CBrush*>(CStockObjects::Get(WHITE_BRUSH)));
    SelectFont(static_cast<CFont*>(CStockObjects::Get(SYSTEM_FONT)));
}

// Resets everything to a fresh context for the new device, including the saved-state stack and any
// path. The revision bump tells anything that tracks the clip that it has changed.
void CDC::Restart(const CDeviceCaps& device) {
    m_device = device;
    m_state = CDCState(device);
    m_saved.clear();
    ClearPath();
    ++m_clipRevision;
    SelectDefaultObjects();
}

// ---- Mapping

int CDC::SetMapMode(int mapMode) {
    // The mapping keeps the mode and returns the previous one.
    return m_state.mapping.SetMapMode(mapMode);
}

CPoint CDC::SetWindowOrg(int x, int y) {
    const CPoint previous = m_state.mapping.WindowOrg();
    m_state.mapping.SetWindowOrg(POINT{x, y});
    return previous;
}

CSize CDC::SetWindowExt(int cx, int cy) {
    const CSize previous = m_state.mapping.WindowExt();
    // When the mapping refuses the extent, an empty size is returned in place of the previous one,
    // which is how GDI reports failure.
    return m_state.mapping.SetWindowExt(SIZE{cx, cy}) ? previous : CSize();
}

CPoint CDC::SetViewportOrg(int x, int y) {
    const CPoint previous = m_state.mapping.ViewportOrg();
    m_state.mapping.SetViewportOrg(POINT{x, y});
    return previous;
}

CSize CDC::SetViewportExt(int cx, int cy) {
    const CSize previous = m_state.mapping.ViewportExt();
    return m_state.mapping.SetViewportExt(SIZE{cx, cy}) ? previous : CSize();
}

void CDC::LPtoDP(POINT* points, int count) const {
    // Converts through the attribute context's mapping, which may belong to another context. A
    // null array, or a count of zero or less, converts nothing.
    const CMapping& mapping = AttributeDC().m_state.mapping;
    for (int i = 0; points && i < count; ++i)
        points[i] = mapping.ToDevice(points[i]);
}

void CDC::LPtoDP(RECT* rect) const {
    if (!rect)
        return;
    const CMapping& mapping = AttributeDC().m_state.mapping;
    // Each corner is converted on its own and the result is not normalised, so a mapping with a
    // flipped axis can leave left greater than right.
    const POINT topLeft = mapping.ToDevice(POINT{rect->left, rect->top});
    const POINT bottomRight = mapping.ToDevice(POINT{rect->right, rect->bottom});
    *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CDC::LPtoDP(SIZE* size) const {
    if (size)
        *size = AttributeDC().m_state.mapping.SizeToDevice(*size);
}

void CDC::DPtoLP(POINT* points, int count) const {
    const CMapping& mapping = AttributeDC().m_state.mapping;
    for (int i = 0; points && i < count; ++i)
        points[i] = mapping.ToLogical(points[i]);
}

void CDC::DPtoLP(RECT* rect) const {
    if (!rect)
        return;
    const CMapping& mapping = AttributeDC().m_state.mapping;
    const POINT topLeft = mapping.ToLogical(POINT{rect->left, rect->top});
    const POINT bottomRight = mapping.ToLogical(POINT{rect->right, rect->bottom});
    *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CDC::DPtoLP(SIZE* size) const {
    if (size)
        *size = AttributeDC().m_state.mapping.SizeToLogical(*size);
}

int CDC::SetGraphicsMode(int mode) {
    if (mode != GM_COMPATIBLE && mode != GM_ADVANCED)
        return 0;
    // Going back to the compatible mode first hands the mapping an empty world transform. If the
    // mapping refuses it, the mode stays as it was and 0 is returned.
    if (mode == GM_COMPATIBLE && !m_state.mapping.SetWorld(XFORM{}))
        return 0;
    return std::exchange(m_state.graphicsMode, mode);
}

BOOL CDC::SetWorldTransform(const XFORM* xform) {
    // As in GDI, a world transform can be set only in the advanced graphics mode.
    if (!xform || m_state.graphicsMode != GM_ADVANCED)
        return FALSE;
    return m_state.mapping.SetWorld(*xform) ? TRUE : FALSE;
}

BOOL CDC::ModifyWorldTransform(const XFORM* xform, DWORD mode) {
    // Only MWT_IDENTITY accepts a null xform, and any other mode fails before the switch. Qt
    // multiplies row vectors, so A * B applies A first: left-multiplying puts the given transform
    // before the current one, which is the GDI meaning.
    if (m_state.graphicsMode != GM_ADVANCED || (mode != MWT_IDENTITY && !xform))
        return FALSE;
    const QTransform current = m_state.mapping.WorldTransform();
    QTransform combined;
    switch (mode) {
    case MWT_IDENTITY:
        break;
    case MWT_LEFTMULTIPLY:
        combined = CMapping::ToQt(*xform) * current;
        break;
    case MWT_RIGHTMULTIPLY:
        combined = current * CMapping::ToQt(*xform);
        break;
    case MWT_SET:
        combined = CMapping::ToQt(*xform);
        break;
    default:
        return FALSE;
    }
    return m_state.mapping.SetWorld(FromQt(combined)) ? TRUE : FALSE;
}

BOOL CDC::GetWorldTransform(XFORM* xform) const {
    if (!xform)
        return FALSE;
    *xform = m_state.mapping.World();
    return TRUE;
}

int CDC::GetDeviceCaps(int index) const {
    return AttributeDC().m_device.Get(index);
}

// Builds a capabilities value from what GetDeviceCaps reports, which goes through the attribute
// context.
CDeviceCaps CDC::QueriedDevice() const {
    return CDeviceCaps(GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES), GetDeviceCaps(LOGPIXELSX),
                       GetDeviceCaps(LOGPIXELSY), GetDeviceCaps(TECHNOLOGY));
}

std::vector<POINT> CDC::ToDevice(const POINT* points, int count) const {
    // Unlike LPtoDP, this uses this context's own mapping. The caller must pass at least count
    // readable points.
    std::vector<POINT> device(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        device[static_cast<std::size_t>(i)] = m_state.mapping.ToDevice(points[i]);
    return device;
}

QRect CDC::DeviceRect(int left, int top, int right, int bottom) const {
    return NormalizedRect(ToDevice(left, top), ToDevice(right, bottom));
}

QRegion CDC::DeviceArea(int left, int top, int right, int bottom) const {
    // Without a turning world transform, the device area is just the normalised rectangle of the
    // two mapped corners.
    if (!m_state.mapping.WorldTurns())
        return QRegion(DeviceRect(left, top, right, bottom));
    const POINT corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    QPolygon turned;
    for (const POINT& corner : ToDevice(corners, 4))
        turned << QPoint(corner.x, corner.y);
    // Only the part within the clip can matter: a region is one rectangle per
    // scan line, so a turned box far beyond the device would cost one per
    // line of its whole height. Every caller combines the area with the clip.
    const QRect bound = ClipBounds();
    if (bound.contains(turned.boundingRect()))
        return QRegion(turned);
    if (bound.isEmpty())
        return QRegion();
    // The turned polygon is cut to the clip bounds in floating point and rounded back to integer
    // points.
    const QPolygonF inside = QPolygonF(turned).intersected(QPolygonF(QRectF(bound)));
    return QRegion(inside.toPolygon());
}

void CDC::FillArea(int left, int top, int right, int bottom, const LOGBRUSH& brush,
                   QPainter::CompositionMode mode) {
    // An upright box with zero width or height fills nothing.
    if (!m_state.mapping.WorldTurns()) {
        const QRect box = DeviceRect(left, top, right, bottom);
        if (!box.isEmpty())
            OnFillRect(box, brush, mode);
        return;
    }
    // A turned box: its bounding box filled through a clip to the box itself.
    const QRegion area = DeviceArea(left, top, right, bottom);
    if (area.isEmpty())
        return;
    // The optional itself is saved, so a context with no clip gets back no clip rather than a clip
    // of the whole device. The revision is bumped on narrowing and again on restoring.
    const std::optional<QRegion> clip = m_state.clip;
    m_state.clip = CurrentClip() & area;
    ++m_clipRevision;
    OnFillRect(area.boundingRect(), brush, mode);
    m_state.clip = clip;
    ++m_clipRevision;
}

// ---- Objects

CPen* CDC::SelectPen(CPen* pen) {
    ExtLogPen description;
    // A pen whose description cannot be read is refused: null is returned and the selection is
    // unchanged.
    if (!pen || !pen->GetExtLogPen(&description))
        return nullptr;
    CPen* previous = m_state.penObject;
    m_state.pen = description;
    m_state.penObject = pen;
    return previous;
}

CBrush* CDC::SelectBrush(CBrush* brush) {
    LOGBRUSH description;
    if (!brush || !brush->GetLogBrush(&description))
        return nullptr;
    CBrush* previous = m_state.brushObject;
    m_state.brush = description;
    m_state.brushObject = brush;
    return previous;
}

const QFont& CDC::SelectedFont() const {
    // Selecting the system font stores an empty optional, so this falls back to the stock font's
    // QFont.
    return m_state.font ? *m_state.font
                        : static_cast<const CFont*>(CStockObjects::Get(SYSTEM_FONT))->GetQFont();
}

CFont* CDC::SelectFont(CFont* font) {
    if (!font || !font->GetSafeHandle())
        return nullptr;
    CFont* previous = m_state.fontObject;
    // The height, escapement and vertical flag are copied at selection time, so a later change to
    // the CFont object reaches the context only when the font is selected again.
    if (font == CStockObjects::Get(SYSTEM_FONT))
        m_state.font.reset();
    else
        m_state.font = font->GetQFont();
    m_state.fontHeight = font->GetHeight();
    m_state.fontEscapement = font->GetEscapement();
    m_state.fontVertical = font->IsVertical();
    m_state.fontObject = font;
    return previous;
}

CPen* CDC::SelectObject(CPen* pen) {
    return SelectPen(pen);
}

CBrush* CDC::SelectObject(CBrush* brush) {
    return SelectBrush(brush);
}

CFont* CDC::SelectObject(CFont* font) {
    return SelectFont(font);
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    // Dispatches on the dynamic type. Any other object, such as a region, selects nothing and
    // returns null.
    if (auto* pen = dynamic_cast<CPen*>(object))
        return SelectObject(pen);
    if (auto* brush = dynamic_cast<CBrush*>(object))
        return SelectObject(brush);
    if (auto* font = dynamic_cast<CFont*>(object))
        return SelectObject(font);
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) {
    CGdiObject* object = CStockObjects::Get(index);
    if (auto* pen = dynamic_cast<CPen*>(object))
        return SelectPen(pen);
    if (auto* brush = dynamic_cast<CBrush*>(object))
        return SelectBrush(brush);
    if (auto* font = dynamic_cast<CFont*>(object))
        return SelectFont(font);
    return nullptr;
}

// ---- Modes

int CDC::SetROP2(int rop2) {
    // A value out of range returns 0. No valid mode has the value 0, so callers can read 0 as
    // failure; the other mode setters below do the same.
    if (rop2 < R2_BLACK || rop2 > R2_WHITE)
        return 0;
    return std::exchange(m_state.rop2, rop2);
}

int CDC::SetBkMode(int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(m_state.bkMode, mode);
}

COLORREF CDC::SetBkColor(COLORREF color) {
    return std::exchange(m_state.bkColor, color);
}

COLORREF CDC::SetTextColor(COLORREF color) {
    return std::exchange(m_state.textColor, color);
}

int CDC::SetPolyFillMode(int mode) {
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return std::exchange(m_state.polyFillMode, mode);
}

UINT CDC::SetTextAlign(UINT flags) {
    // Text alignment and character spacing accept any value.
    return std::exchange(m_state.textAlign, flags);
}

int CDC::SetTextCharacterExtra(int extra) {
    return std::exchange(m_state.charExtra, extra);
}

int CDC::SetStretchBltMode(int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return std::exchange(m_state.stretchMode, mode);
}

Qt::FillRule CDC::FillRule() const {
    // ALTERNATE maps to Qt's odd-even rule and WINDING to Qt's nonzero winding rule.
    return m_state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
}

// ---- Lines and shapes

void CDC::Output(const CGdiPath& figures, bool fill, bool stroke) {
    // While a path is open, figures collect in it instead of being painted, as in a GDI path
    // bracket. The fill and stroke flags are then ignored.
    if (m_pathState == PathState::Open)
        m_path.Append(figures);
    else
        OnPaintFigures(figures, fill, stroke);
}

void CDC::OnPaintFigures(const CGdiPath& figures, bool fill, bool stroke) {
    OnPaintPath(figures.ToPainterPath(FillRule()), fill, stroke);
}

CPoint CDC::MoveTo(int x, int y) {
    const CPoint previous = m_state.position;
    m_state.position = POINT{x, y};
    // In an open path, moving starts a new figure at the mapped point.
    if (m_pathState == PathState::Open)
        m_path.MoveTo(ToDevice(x, y));
    return previous;
}

BOOL CDC::LineTo(int x, int y) {
    // Both ends are mapped before the current position moves. The call always succeeds.
    const POINT from = ToDevice(m_state.position.x, m_state.position.y);
    const POINT to = ToDevice(x, y);
    m_state.position = POINT{x, y};
    if (m_pathState == PathState::Open) {
        m_path.LineTo(to);
        return TRUE;
    }
    const POINT line[2] = {from, to};
    OnPaintPolyline(line, 2);
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count) {
    // Fewer than two points are refused, because a polyline needs at least one segment.
    if (!points || count < 2)
        return FALSE;
    const std::vector<POINT> device = ToDevice(points, count);
    if (m_pathState == PathState::Open) {
        CGdiPath chain;
        chain.AddPolyline(device.data(), count);
        m_path.Append(chain);
    } else {
        OnPaintPolyline(device.data(), count);
    }
    return TRUE;
}

bool CDC::DropsRepeatedPixels(bool closed) {
    // Inside an open path, nothing is ever dropped. The base context's hook drops nothing, and
    // subclasses decide per device.
    return m_pathState != PathState::Open && IgnoresEmptySegments(closed);
}

bool CDC::SetsNoPixelWithin(POINT corner, POINT opposite, bool closed) {
    const POINT a = ToDevice(corner.x, corner.y);
    const POINT b = ToDevice(opposite.x, opposite.y);
    // True only when both corners land on the same device pixel and the device drops such empty
    // segments.
    return a.x == b.x && a.y == b.y && DropsRepeatedPixels(closed);
}

bool CDC::SetsNoThinPixelWithin(POINT corner, POINT opposite, int penWidth) {
    // Applies only outside a path, with the axis order kept, and for a pen that strokes one pixel
    // wide at the mapping's x scale. A negative width never qualifies.
    if (penWidth < 0 || m_pathState == PathState::Open || !KeepsAxisOrder() ||
        !CPenConverter::StrokesOnePixel(static_cast<DWORD>(penWidth), m_state.mapping.ScaleX()))
        return false;
    const POINT a = ToDevice(corner.x, corner.y);
    const POINT b = ToDevice(opposite.x, opposite.y);
    return a.x == b.x && a.y == b.y && DropsEmptyThinSegments();
}

bool CDC::IgnoresEmptySegments(bool) {
    return false;
}

bool CDC::DropsEmptyThinSegments() const {
    return false;
}

void CDC::OnPaintPolyline(const POINT* points, int count) {
    // The default stroke path: the points become one open figure, stroked but not filled.
    CGdiPath chain;
    chain.AddPolyline(points, count);
    OnPaintPath(chain.ToPainterPath(FillRule()), false, true);
}

BOOL CDC::Polygon(const POINT* points, int count) {
    return PolygonsImpl(points, &count, 1);
}

BOOL CDC::PolyPolygon(const POINT* points, const int* counts, int polygons) {
    return PolygonsImpl(points, counts, polygons);
}

BOOL CDC::PolygonsImpl(const POINT* points, const int* counts, int polygons) {
    // One figure with fewer than two points rejects the whole call, and nothing is drawn. For
    // example, counts {3, 4} read seven points: the first three form one figure and the next four
    // another.
    if (!points || !counts || polygons < 1 ||
        std::any_of(counts, counts + polygons, [](int count) { return count < 2; }))
        return FALSE;
    // The path takes every point at once, and one buffer maps each figure in
    // turn: a metafile may hold a hundred thousand figures in one call.
    CGdiPath figures;
    figures.Reserve(std::accumulate(counts, counts + polygons, std::size_t{0}));
    std::vector<POINT> device;
    const POINT* next = points;
    for (int i = 0; i < polygons; ++i) {
        device.resize(static_cast<std::size_t>(counts[i]));
        std::transform(next, next + counts[i], device.begin(),
                       [this](POINT point) { return m_state.mapping.ToDevice(point); });
        figures.AddPolygon(device.data(), counts[i]);
        next += counts[i];
    }
    Output(figures, true, true);
    return TRUE;
}

BOOL CDC::PolyBezier(const POINT* points, int count) {
    // A Bezier run needs 1 + 3n points, so 4, 7 and 10 points are accepted and 5 is refused.
    if (!points || count < 4 || (count - 1) % 3 != 0)
        return FALSE;
    CGdiPath curve;
    curve.AddBeziers(ToDevice(points, count).data(), count);
    Output(curve, false, true);
    return TRUE;
}

std::vector<POINT> CDC::ChainFromCurrent(const POINT* points, int count) {
    // The caller must pass count of at least 1. The current position becomes the last logical
    // point, and the returned chain is in device units, starting at the old position.
    std::vector<POINT> chain{ToDevice(m_state.position.x, m_state.position.y)};
    const std::vector<POINT> rest = ToDevice(points, count);
    chain.insert(chain.end(), rest.begin(), rest.end());
    m_state.position = points[count - 1];
    return chain;
}

BOOL CDC::PolylineTo(const POINT* points, int count) {
    if (!points || count < 1)
        return FALSE;
    const std::vector<POINT> chain = ChainFromCurrent(points, count);
    if (m_pathState == PathState::Open) {
        // The path's pen is already at the old position, so only the new points are appended.
        for (std::size_t i = 1; i < chain.size(); ++i)
            m_path.LineTo(chain[i]);
        return TRUE;
    }
    OnPaintPolyline(chain.data(), static_cast<int>(chain.size()));
    return TRUE;
}

BOOL CDC::PolyBezierTo(const POINT* points, int count) {
    // Each curve after the current point takes three points, so only multiples of three are
    // accepted. In a path, only those points are passed, after the starting point.
    if (!points || count < 3 || count % 3 != 0)
        return FALSE;
    const std::vector<POINT> chain = ChainFromCurrent(points, count);
    if (m_pathState == PathState::Open) {
        m_path.BezierTo(chain.data() + 1, count);
        return TRUE;
    }
    CGdiPath curve;
    curve.AddBeziers(chain.data(), static_cast<int>(chain.size()));
    OnPaintFigures(curve, false, true);
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    // Under a turning transform the box cannot stay axis-aligned, so the inner-edge rule below is
    // not applied to it.
    if (m_state.mapping.WorldTurns()) {
        // A turned box is the polygon of its corners.
        const POINT corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        CGdiPath frame;
        frame.AddPolygon(ToDevice(corners, 4).data(), 4);
        Output(frame, true, true);
        return TRUE;
    }
    // A box from (0,0) to (10,5) has width 10 and right() 9, so the frame runs over columns 0 to 9
    // and rows 0 to 4. An empty box draws nothing but still reports success.
    const QRect box = DeviceRect(left, top, right, bottom);
    if (box.isEmpty())
        return TRUE;
    // The outline runs on the inner side of the right and bottom edges.
    const POINT corners[4] = {{box.left(), box.top()},
                              {box.right(), box.top()},
                              {box.right(), box.bottom()},
                              {box.left(), box.bottom()}};
    CGdiPath frame;
    frame.AddPolygon(corners, 4);
    Output(frame, true, true);
    return TRUE;
}

BOOL CDC::Rectangle(const RECT* rect) {
    return rect ? Rectangle(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    if (m_state.mapping.WorldTurns()) {
        // The ellipse is built in logical units and mapped whole, so it becomes a turned ellipse
        // rather than one fitted to a bounding box.
        QPainterPath outline;
        outline.addEllipse(QRectF(left, top, static_cast<double>(right) - left,
                                  static_cast<double>(bottom) - top));
        CGdiPath figure;
        figure.AddClosedOutline(m_state.mapping.ToDeviceTransform().map(outline));
        Output(figure, true, true);
        return TRUE;
    }
    const QRect box = DeviceRect(left, top, right, bottom);
    if (box.isEmpty())
        return TRUE;
    QPainterPath outline;
    // The ellipse is fitted one pixel in from the right and bottom edges, following the same rule
    // as the rectangle frame.
    outline.addEllipse(QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1));
    CGdiPath figure;
    figure.AddClosedOutline(outline);
    Output(figure, true, true);
    return TRUE;
}

BOOL CDC::Ellipse(const RECT* rect) {
    return rect ? Ellipse(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

// ---- Pixels and fills

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    const POINT point = ToDevice(x, y);
    // Both pixel calls go through device hooks. The base context reports CLR_INVALID for a read,
    // and for a write outside the clip.
    return OnSetPixel(QPoint(point.x, point.y), color);
}

COLORREF CDC::GetPixel(int x, int y) const {
    const POINT point = ToDevice(x, y);
    return OnGetPixel(QPoint(point.x, point.y));
}

void CDC::FillRect(const RECT* rect, CBrush* brush) {
    LOGBRUSH description;
    // A brush whose description cannot be read fills nothing. This fill is composed over the
    // existing pixels.
    if (!rect || !brush || !brush->GetLogBrush(&description))
        return;
    FillArea(rect->left, rect->top, rect->right, rect->bottom, description,
             QPainter::CompositionMode_SourceOver);
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
    if (!rect)
        return;
    // The background colour is left changed to the fill colour, and Source composition replaces
    // pixels rather than blending with them.
    m_state.bkColor = color;
    FillArea(rect->left, rect->top, rect->right, rect->bottom, LOGBRUSH{BS_SOLID, color, 0},
             QPainter::CompositionMode_Source);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    // A width and height become edges through saturating sums, so huge sizes stay at the LONG
    // limit.
    const RECT rect{x, y, SaturatedSum(x, cx), SaturatedSum(y, cy)};
    FillSolidRect(&rect, color);
}

// ---- Block transfers

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
    return PatBltImpl(x, y, width, height, rop);
}

BOOL CDC::PatBltImpl(int x, int y, int width, int height, DWORD rop) {
    const std::optional<CRasterOps::Rop3> operation = CRasterOps::ForRop3(rop);
    // Operations that read a source are refused here, and so is any code the table does not know.
    if (!operation || operation->operand == CRasterOps::Operand::Source)
        return FALSE;
    LOGBRUSH brush = m_state.brush;
    // Operations that need no pattern use a solid brush. What they do to the destination comes
    // from the composition mode the table gives, not from the brush colour.
    if (operation->operand == CRasterOps::Operand::Black)
        brush = LOGBRUSH{BS_SOLID, RGB(0, 0, 0), 0};
    else if (operation->operand == CRasterOps::Operand::White)
        brush = LOGBRUSH{BS_SOLID, RGB(255, 255, 255), 0};
    else if (operation->operand == CRasterOps::Operand::Destination)
        brush = LOGBRUSH{BS_SOLID, RGB(0, 0, 0), 0};
    FillArea(x, y, SaturatedSum(x, width), SaturatedSum(y, height), brush, operation->mode);
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop) {
    return StretchBltImpl(x, y, width, height, source, xSrc, ySrc, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
                     int srcWidth, int srcHeight, DWORD rop) {
    return StretchBltImpl(x, y, width, height, source, xSrc, ySrc, srcWidth, srcHeight, rop);
}

BOOL CDC::StretchBltImpl(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
                         int srcWidth, int srcHeight, DWORD rop) {
    const std::optional<CRasterOps::Rop3> operation = CRasterOps::ForRop3(rop);
    if (!operation)
        return FALSE;
    // An operation without a source turns into a pattern fill, and the source context is not
    // consulted.
    if (operation->operand != CRasterOps::Operand::Source)
        return PatBltImpl(x, y, width, height, rop);
    const SourcePixels pixels = source ? source->SourceImage() : SourcePixels{};
    if (!pixels.image)
        return FALSE;
    // The source corners go through the source context's own mapping. The destination corners stay
    // logical, because BltImage maps them depending on whether the world turns.
    const POINT from0 = source->m_state.mapping.ToDevice(POINT{xSrc, ySrc});
    const POINT from1 = source->m_state.mapping.ToDevice(
        POINT{SaturatedSum(xSrc, srcWidth), SaturatedSum(ySrc, srcHeight)});
    return BltImage(*pixels.image, pixels.readable, POINT{x, y},
                    POINT{SaturatedSum(x, width), SaturatedSum(y, height)}, from0, from1,
                    operation->mode);
}

int CDC::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
                       int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                       DWORD rop) {
    const std::optional<CRasterOps::Rop3> operation = CRasterOps::ForRop3(rop);
    // Only colour tables of RGB values are supported. On success the call returns the bitmap's row
    // count, as GDI returns scan lines.
    if (!operation || !info || !bits || usage != DIB_RGB_COLORS)
        return 0;
    if (operation->operand != CRasterOps::Operand::Source)
        return PatBltImpl(x, y, width, height, rop) ? 1 : 0;
    // Like GDI, the header's own sizes are believed here.
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // The sizes are computed from the header, and ReadApart refuses a layout that they do not
    // describe.
    const std::size_t infoBytes = CDibLayout::InfoBytes(header);
    const auto rows = static_cast<std::size_t>(std::llabs(header.biHeight));
    const std::size_t bitsBytes = CDibLayout::RowBytes(header.biBitCount, header.biWidth) * rows;
    const std::optional<CDibLayout> layout =
        CDibLayout::ReadApart(reinterpret_cast<const BYTE*>(info), infoBytes, bitsBytes);
    if (!layout)
        return 0;
    // The image holds the top row first. A bottom-up bitmap counts its
    // source rows upwards from its lower edge; either way a positive extent
    // runs down the picture, so the sign of each extent, against the
    // destination's on the device, decides the mirroring.
    const LONG from0Y =
        header.biHeight < 0 ? ySrc : CDibLayout::FromOtherEdge(layout->height, ySrc, srcHeight);
    // A bitmap has at most 2^15 pixels a side: corners held far inside a
    // LONG keep every edge and span of the source rectangle countable.
    static constexpr LONG kFar = 1 << 29;
    const auto held = [](LONG value) { return std::clamp(value, -kFar, kFar); };
    const POINT from0{held(xSrc), held(from0Y)};
    const POINT from1{held(SaturatedSum(xSrc, srcWidth)), held(SaturatedSum(from0Y, srcHeight))};
    const POINT to0{x, y};
    const POINT to1{SaturatedSum(x, width), SaturatedSum(y, height)};
    BOOL done = FALSE;
    // A metafile records only where the picture lands. A turned world samples the picture once per
    // device pixel. Otherwise the pixels are placed at the exact fractional device points of the
    // corners.
    if (IsMetafile())
        done = NoteBltBox(QRect(0, 0, layout->width, layout->height), to0, to1, from0, from1,
                          operation->mode);
    else if (m_state.mapping.WorldTurns())
        done = BltTurnedPixels(*layout, reinterpret_cast<const BYTE*>(info),
                               static_cast<const BYTE*>(bits), to0, to1, from0, from1,
                               operation->mode);
    else
        done = BltShownPixels(*layout, reinterpret_cast<const BYTE*>(info),
                              static_cast<const BYTE*>(bits), m_state.mapping.ToDeviceExact(to0),
                              m_state.mapping.ToDeviceExact(to1), from0, from1, operation->mode);
    return done ? layout->height : 0;
}

CDibPixels::Widening CDC::SixteenBitWidening() const {
    // The screen takes 16-bit pixels as 24-bit ones, each channel shifted
    // up; a page takes them over the whole range, as a printer does.
    return IsPrinting() ? CDibPixels::Widening::Scaled : CDibPixels::Widening::Shifted;
}

BOOL CDC::BltShownPixels(const CDibLayout& layout, const BYTE* info, const BYTE* bits, QPointF to0,
                         QPointF to1, POINT from0, POINT from1, QPainter::CompositionMode mode) {
    // Only the pixels that show are converted, and a reduced picture only
    // as many as it fills on the device: a large picture painted in bands,
    // zoomed into or fitted to a window costs what each band shows.
    const QRect paintable = PaintableBox();
    // HALFTONE samples two points per device pixel on each axis for a smooth result; every other
    // mode samples one.
    const bool smooth = m_state.stretchMode == HALFTONE;
    const int samples = smooth ? 2 : 1;
    // A raster device gets an enlarged picture pixel by pixel too: a stretch
    // of whole source pixels would put their edges where its own rounding
    // does, not where the picture's mapping does. A page keeps the source
    // pixels, placed exactly, unless a deep zoom left so few of them per
    // inch that the page's own pixels are the sounder picture.
    const bool byDevicePixel = !smooth && !IsPrinting();
    const bool acrossByDevicePixel =
        byDevicePixel || (IsPrinting() && CoarseOnPaper(to1.x() - to0.x(), from1.x - from0.x,
                                                        GetDeviceCaps(LOGPIXELSX)));
    const bool downByDevicePixel =
        byDevicePixel || (IsPrinting() && CoarseOnPaper(to1.y() - to0.y(), from1.y - from0.y,
                                                        GetDeviceCaps(LOGPIXELSY)));
    const CStretchAxis across = CStretchAxis::Of(
        to0.x(), to1.x(), from0.x, from1.x, paintable.left(), paintable.left() + paintable.width(),
        layout.width, samples, acrossByDevicePixel);
    const CStretchAxis down = CStretchAxis::Of(to0.y(), to1.y(), from0.y, from1.y, paintable.top(),
                                               paintable.top() + paintable.height(), layout.height,
                                               samples, downByDevicePixel);
    const std::vector<int>& columns = across.Sources();
    const std::vector<int>& rows = down.Sources();
    if (columns.empty() || rows.empty())
        return TRUE;
    const CDibPixels::Widening widening = SixteenBitWidening();
    // A page printed at a printer's resolution may need more pixels than
    // fit in memory at once: it goes out in strips, each of whole device
    // rows, so that a smooth stretch blends no strip's edge with nothing.
    const std::size_t perRow = static_cast<std::size_t>(samples);
    // Strip rows are kept a multiple of the sample count, so each device row's samples stay in one
    // strip. For example, 2048 columns with 2 samples give 4194304 / 2048 = 2048 rows per strip,
    // never fewer than 2.
    const std::size_t stripRows =
        std::max(perRow, kStripPixels / std::max<std::size_t>(1, columns.size()) / perRow * perRow);
    for (std::size_t top = 0; top < rows.size(); top += stripRows) {
        const std::vector<int> strip(
            rows.begin() + static_cast<std::ptrdiff_t>(top),
            rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), top + stripRows)));
        // A conversion that fails stops the whole copy with FALSE; strips already painted stay
        // painted.
        const QImage part = CDibImage::ToImage(layout, info, bits, columns, strip, widening);
        if (part.isNull())
            return FALSE;
        // Each strip lands below the strips before it, offset by its first row index times the
        // axis's step.
        const QRectF covered(across.Start(), down.Start() + static_cast<double>(top) * down.Step(),
                             static_cast<double>(columns.size()) * across.Step(),
                             static_cast<double>(strip.size()) * down.Step());
        if (!OnBlt(covered, part, mode, smooth))
            return FALSE;
    }
    return TRUE;
}

BOOL CDC::NoteBltBox(const QRect& readable, POINT to0Logical, POINT to1Logical, POINT from0,
                     POINT from1, QPainter::CompositionMode mode) {
    // A metafile gets the landing box and a null image, so only the place and mode of the copy
    // reach OnBlt.
    const bool smooth = m_state.stretchMode == HALFTONE;
    if (m_state.mapping.WorldTurns()) {
        const QRect inside = NormalizedRect(from0, from1).intersected(readable);
        // Nothing to place counts as success: either a target with zero width or height, or a
        // source wholly outside the readable pixels.
        if (to0Logical.x == to1Logical.x || to0Logical.y == to1Logical.y || inside.isEmpty())
            return TRUE;
        const QTransform placement = SourceToDevice(to0Logical, to1Logical, from0, from1);
        return OnBlt(placement.mapRect(QRectF(inside)), QImage(), mode, smooth);
    }
    const std::optional<Landing> landing =
        LandUpright(readable, ToDevice(to0Logical.x, to0Logical.y),
                    ToDevice(to1Logical.x, to1Logical.y), from0, from1);
    return landing ? OnBlt(landing->covered, QImage(), mode, smooth) : TRUE;
}

std::optional<CDC::Landing> CDC::LandUpright(const QRect& readable, POINT to0, POINT to1,
                                             POINT from0, POINT from1) {
    // For example, take a target of (0,0)-(100,50), a source of (0,0)-(20,10) and 10x10 readable
    // pixels. That gives scale 5 on both axes and a covered box of (0,0,50,50). If the target's x
    // runs the other way, skipX becomes 19 − 9 = 10, and the box starts at x 50.
    const QRect target = NormalizedRect(to0, to1);
    const QRect from = NormalizedRect(from0, from1);
    // Only the part of the source inside its readable pixels is copied, to
    // the part of the target it covers.
    const QRect inside = from.intersected(readable);
    if (target.isEmpty() || inside.isEmpty())
        return std::nullopt;
    // Opposite directions on an axis mirror the picture.
    const bool mirrorX = (to1.x < to0.x) != (from1.x < from0.x);
    const bool mirrorY = (to1.y < to0.y) != (from1.y < from0.y);
    // The scales divide by the source's width and height, which are never zero here because an
    // empty source already returned.
    const double scaleX = static_cast<double>(target.width()) / from.width();
    const double scaleY = static_cast<double>(target.height()) / from.height();
    const int skipX = mirrorX ? from.right() - inside.right() : inside.left() - from.left();
    const int skipY = mirrorY ? from.bottom() - inside.bottom() : inside.top() - from.top();
    const QRectF covered(target.left() + skipX * scaleX, target.top() + skipY * scaleY,
                         inside.width() * scaleX, inside.height() * scaleY);
    return Landing{covered, inside, mirrorX, mirrorY};
}

BOOL CDC::BltImage(const QImage& image, const QRect& readable, POINT to0Logical, POINT to1Logical,
                   POINT from0, POINT from1, QPainter::CompositionMode mode) {
    if (m_state.mapping.WorldTurns())
        return BltTurnedImage(image, readable, to0Logical, to1Logical, from0, from1, mode);
    const std::optional<Landing> landing =
        LandUpright(readable, ToDevice(to0Logical.x, to0Logical.y),
                    ToDevice(to1Logical.x, to1Logical.y), from0, from1);
    if (!landing)
        return TRUE;
    // The whole image is drawn as it is, without a copy.
    const QRect& inside = landing->inside;
    // The readable part is cut out and mirrored as the landing says before it is handed to the
    // device hook.
    const QImage part = (inside == image.rect() ? image : image.copy(inside))
                            .mirrored(landing->mirrorX, landing->mirrorY);
    return OnBlt(landing->covered, part, mode, m_state.stretchMode == HALFTONE);
}

QTransform CDC::SourceToDevice(POINT to0Logical, POINT to1Logical, POINT from0, POINT from1) const {
    // The source's corners land where the mapping puts the logical ones,
    // before any rounding, as the points of lines land; a reversed axis
    // mirrors the picture.
    const CMapping& mapping = m_state.mapping;
    // For example, an identity mapping with a target of (0,0)-(200,100) and a source of
    // (0,0)-(20,10) scales by 10 on both axes. Source point (0,0) lands on the device origin. The
    // division assumes the source spans are non-zero.
    const QPointF origin = mapping.ToDeviceExact(to0Logical);
    const QPointF across = mapping.ToDeviceExact(POINT{to1Logical.x, to0Logical.y}) - origin;
    const QPointF down = mapping.ToDeviceExact(POINT{to0Logical.x, to1Logical.y}) - origin;
    const double width = static_cast<double>(from1.x) - from0.x;
    const double height = static_cast<double>(from1.y) - from0.y;
    const QTransform toDevice(across.x() / width, across.y() / width, down.x() / height,
                              down.y() / height, origin.x(), origin.y());
    return QTransform::fromTranslate(-from0.x, -from0.y) * toDevice;
}

BOOL CDC::BltTurnedImage(const QImage& image, const QRect& readable, POINT to0Logical,
                         POINT to1Logical, POINT from0, POINT from1,
                         QPainter::CompositionMode mode) {
    const QRect inside = NormalizedRect(from0, from1).intersected(readable);
    if (to0Logical.x == to1Logical.x || to0Logical.y == to1Logical.y || inside.isEmpty())
        return TRUE;
    // The copied image's pixel (0,0) is source pixel inside.topLeft(), so the placement first
    // shifts by that corner.
    const QTransform placement = QTransform::fromTranslate(inside.left(), inside.top()) *
                                 SourceToDevice(to0Logical, to1Logical, from0, from1);
    return OnBltTurned(placement, inside == image.rect() ? image : image.copy(inside), mode,
                       m_state.stretchMode == HALFTONE);
}

BOOL CDC::BltTurnedPixels(const CDibLayout& layout, const BYTE* info, const BYTE* bits,
                          POINT to0Logical, POINT to1Logical, POINT from0, POINT from1,
                          QPainter::CompositionMode mode) {
    const QRect inside =
        NormalizedRect(from0, from1).intersected(QRect(0, 0, layout.width, layout.height));
    if (to0Logical.x == to1Logical.x || to0Logical.y == to1Logical.y || inside.isEmpty())
        return TRUE;
    const QTransform placement = SourceToDevice(to0Logical, to1Logical, from0, from1);
    // A placement that cannot be inverted, and a picture that covers no paintable pixel, both draw
    // nothing and succeed.
    bool invertible = false;
    const QTransform toSource = placement.inverted(&invertible);
    // The device pixels the picture may cover, of those this call may paint.
    const QRect paintable =
        PaintableBox().intersected(QRect(0, 0, m_device.Width(), m_device.Height()));
    const QRect shown =
        placement.mapRect(QRectF(inside)).intersected(QRectF(paintable)).toAlignedRect() &
        paintable;
    if (!invertible || shown.isEmpty())
        return TRUE;
    // Each device pixel reads the source where it falls, enlarged or
    // reduced: its edges land to a fraction of a source pixel as the
    // mapping puts them, and a paint costs what it shows. Strips of whole
    // device rows each paint only the pixels the picture covers.
    const CDibPixels pixels(layout, info, bits, SixteenBitWidening());
    const CTurnedPicture turned(pixels, inside, toSource, m_state.stretchMode == HALFTONE);
    // For example, a shown width of 1000 pixels gives 4194 rows per strip. A shown width beyond
    // kStripPixels still gets one row per strip.
    const int stripRows = static_cast<int>(
        std::max<std::size_t>(1, kStripPixels / static_cast<std::size_t>(shown.width())));
    const std::optional<QRegion> clip = m_state.clip;
    const QRegion within = CurrentClip();
    BOOL done = TRUE;
    for (int top = shown.top(); done && top <= shown.bottom(); top += stripRows) {
        const QRect strip(shown.left(), top, shown.width(),
                          std::min(stripRows, shown.bottom() + 1 - top));
        QRegion covered;
        const QImage part = turned.Sample(strip, &covered);
        if (part.isNull()) {
            done = FALSE;
        } else if (!covered.isEmpty()) {
            // The clip is narrowed to the pixels this strip covers, so pixels of the strip's
            // rectangle that the turned picture misses stay untouched. The caller's clip is
            // restored after the loop, even when a strip fails.
            m_state.clip = within.intersected(covered);
            ++m_clipRevision;
            done = OnBlt(QRectF(strip), part, mode, false);
        }
    }
    m_state.clip = clip;
    ++m_clipRevision;
    return done;
}

// ---- State stack

int CDC::SaveDC() {
    // The whole state is copied. The open path and the clip revision are not part of that state.
    // The return value is the new depth, which is 1 after the first save.
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

BOOL CDC::RestoreDC(int savedDC) {
    const int depth = static_cast<int>(m_saved.size());
    // A negative value counts back from the top, so -1 at depth 3 is level 3, while a positive
    // value is an absolute level. The chosen level and every level above it are dropped.
    const int level = savedDC < 0 ? depth + savedDC + 1 : savedDC;
    if (savedDC == 0 || level < 1 || level > depth)
        return FALSE;
    m_state = m_saved[static_cast<std::size_t>(level - 1)];
    m_saved.erase(m_saved.begin() + (level - 1), m_saved.end());
    ++m_clipRevision;
    return TRUE;
}

// ---- Paths

BOOL CDC::BeginPath() {
    // Any earlier path is discarded, and the new one starts a figure at the current position.
    m_path = CGdiPath();
    m_path.MoveTo(ToDevice(m_state.position.x, m_state.position.y));
    m_pathState = PathState::Open;
    return TRUE;
}

BOOL CDC::EndPath() {
    if (m_pathState != PathState::Open)
        return FALSE;
    // Only a closed path can be stroked, filled, flattened, read or turned into a clip.
    m_pathState = PathState::Closed;
    return TRUE;
}

BOOL CDC::AbortPath() {
    ClearPath();
    return TRUE;
}

void CDC::ClearPath() {
    m_path = CGdiPath();
    m_pathState = PathState::None;
}

bool CDC::TakeClosedPath(CGdiPath* path) {
    // The path is handed over and the state is reset to none, so each closed path is used by
    // exactly one call.
    if (m_pathState != PathState::Closed)
        return false;
    *path = std::move(m_path);
    ClearPath();
    return true;
}

BOOL CDC::StrokePath() {
    CGdiPath path;
    if (!TakeClosedPath(&path))
        return FALSE;
    OnPaintPath(path.ToPainterPath(FillRule()), false, true);
    return TRUE;
}

BOOL CDC::FillPath() {
    CGdiPath path;
    if (!TakeClosedPath(&path))
        return FALSE;
    OnPaintPath(path.ToPainterPath(FillRule()), true, false);
    return TRUE;
}

BOOL CDC::StrokeAndFillPath() {
    CGdiPath path;
    if (!TakeClosedPath(&path))
        return FALSE;
    OnPaintPath(path.ToPainterPath(FillRule()), true, true);
    return TRUE;
}

BOOL CDC::CloseFigure() {
    if (m_pathState != PathState::Open)
        return FALSE;
    m_path.CloseFigure();
    return TRUE;
}

BOOL CDC::FlattenPath() {
    if (m_pathState != PathState::Closed)
        return FALSE;
    m_path.Flatten();
    return TRUE;
}

BOOL CDC::PathToRegion(CRgn* region) {
    CGdiPath path;
    // The path is taken before the region is built, so it is used up even if building the region
    // fails.
    if (!region || !TakeClosedPath(&path))
        return FALSE;
    return region->CreateFromQRegion(path.ToRegion(FillRule()));
}

int CDC::GetPath(POINT* points, BYTE* types, int count) const {
    // A count of 0 asks for the size. Stored device points are converted back through the current
    // mapping, which need not be the one they were drawn with.
    if (m_pathState != PathState::Closed)
        return -1;
    const int size = static_cast<int>(m_path.Points().size());
    if (count == 0)
        return size;
    if (count < size || !points || !types)
        return -1;
    for (int i = 0; i < size; ++i) {
        points[i] = m_state.mapping.ToLogical(m_path.Points()[static_cast<std::size_t>(i)]);
        types[i] = m_path.Types()[static_cast<std::size_t>(i)];
    }
    return size;
}

// ---- Clipping

QRect CDC::PaintableBox() const {
    // The base context may paint within the clip's bounds; subclasses may narrow this.
    return ClipBounds();
}

QRect CDC::PaintedPart() const {
    return QRect(0, 0, m_device.Width(), m_device.Height());
}

QRegion CDC::CurrentClip() const {
    // A missing clip means the whole device.
    return m_state.clip.value_or(QRegion(0, 0, m_device.Width(), m_device.Height()));
}

QRect CDC::ClipBounds() const {
    const QRect box = CurrentClip().boundingRect();
    // An outline is kept as a vector path, so only its bounds narrow the box.
    return m_state.clipOutline ? box & m_state.clipOutline->bounds : box;
}

QRegion CDC::ClipPixels(const CGdiPath& path, Qt::FillRule rule) const {
    // A metafile has no pixels to limit, so it keeps the path's whole region.
    if (IsMetafile())
        return path.ToRegion(rule);
    // Only the device's pixels can be painted, and only those of the part
    // the context paints; a pixel's margin keeps the cut's own edges off
    // the device. Figures are cut to the device alone, so that a part gets
    // the pixels the whole device would.
    const auto grown = [](const QRect& box) { return QRectF(box).adjusted(-1, -1, 1, 1); };
    return path.ToRegion(rule, grown(QRect(0, 0, m_device.Width(), m_device.Height())),
                         grown(PaintedPart()));
}

void CDC::TakeOutlineIntoRegion() {
    // The caller must make sure an outline is present. The outline becomes pixels within the
    // current region and then stops being kept separately.
    CGdiPath figures;
    figures.AddClosedOutline(m_state.clipOutline->path);
    m_state.clip = CurrentClip() & ClipPixels(figures, m_state.clipOutline->path.fillRule());
    m_state.clipOutline.reset();
}

int CDC::SetClip(const QRegion& region, int mode) {
    // An outline stays beside the region through an intersection or a
    // difference, which leave the clip the region's pixels within it:
    // (A & O) & B = (A & B) & O and (A & O) - B = (A - B) & O.
    if (m_state.clipOutline && (mode == RGN_OR || mode == RGN_XOR))
        TakeOutlineIntoRegion();
    QRegion combined;
    if (!CRgn::Combine(mode == RGN_COPY ? region : CurrentClip(), region, mode, &combined))
        return ERROR;
    m_state.clip = combined;
    if (mode == RGN_COPY)
        m_state.clipOutline.reset();
    ++m_clipRevision;
    // While an outline remains, the clip cannot be one rectangle, so a non-empty clip reports
    // COMPLEXREGION.
    return m_state.clipOutline && !combined.isEmpty() ? COMPLEXREGION : CRgn::KindOf(combined);
}

BOOL CDC::SelectClipPath(int mode) {
    // The combine modes run from RGN_AND to RGN_COPY, so anything outside that range is refused
    // before the path is used up.
    if (mode < RGN_AND || mode > RGN_COPY)
        return FALSE;
    CGdiPath path;
    if (!TakeClosedPath(&path))
        return FALSE;
    // Paper keeps the figures as drawn, one outline at a time: the one
    // before becomes pixels.
    if (KeepsClipOutlines() && (mode == RGN_COPY || mode == RGN_AND)) {
        if (mode == RGN_COPY)
            m_state.clip.reset();
        else if (m_state.clipOutline)
            TakeOutlineIntoRegion();
        QPainterPath outline = path.ToPainterPath(FillRule());
        // The bounds of the outline are widened by one pixel on every side.
        const QRect bounds = outline.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
        m_state.clipOutline = std::make_shared<const CDCState::ClipOutline>(
            CDCState::ClipOutline{std::move(outline), bounds});
        ++m_clipRevision;
        return TRUE;
    }
    return SetClip(ClipPixels(path, FillRule()), mode) != ERROR;
}

int CDC::SelectClipRgn(CRgn* region, int mode) {
    // A null region with RGN_COPY removes the whole clip, outline included. Any other mode with a
    // null region fails.
    if (!region) {
        if (mode != RGN_COPY)
            return ERROR;
        m_state.clip.reset();
        m_state.clipOutline.reset();
        ++m_clipRevision;
        return SIMPLEREGION;
    }
    if (!region->GetSafeHandle())
        return ERROR;
    return SetClip(region->GetQRegion(), mode);
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
    // Going through DeviceArea means that under a turned transform the clip becomes the turned
    // box, not its bounding rectangle.
    return SetClip(DeviceArea(left, top, right, bottom), RGN_AND);
}

int CDC::IntersectClipRect(const RECT* rect) {
    return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
    return SetClip(DeviceArea(left, top, right, bottom), RGN_DIFF);
}

int CDC::ExcludeClipRect(const RECT* rect) {
    return rect ? ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::GetClipBox(RECT* rect) const {
    if (!rect)
        return ERROR;
    const QRect box = ClipBounds();
    POINT corners[2] = {{0, 0}, {0, 0}};
    if (!box.isEmpty()) {
        corners[0] = m_state.mapping.ToLogical(POINT{box.left(), box.top()});
        // The far corner is pushed one pixel out, so the logical box includes the last pixel; an
        // empty clip gives a zero box.
        corners[1] = m_state.mapping.ToLogical(POINT{box.right() + 1, box.bottom() + 1});
    }
    CRect logical(corners[0], corners[1]);
    logical.NormalizeRect();
    *rect = logical;
    if (m_state.clipOutline)
        return box.isEmpty() ? NULLREGION : COMPLEXREGION;
    return CRgn::KindOf(CurrentClip());
}

bool CDC::IsInsideClip(const QPoint& point) const {
    // The outline is tested at the pixel's centre, half a pixel in from its corner.
    return CurrentClip().contains(point) &&
           (!m_state.clipOutline ||
            m_state.clipOutline->path.contains(QPointF(point) + QPointF(0.5, 0.5)));
}

// ---- Text

namespace {

// Device pixels of a logical font height, kept to what a font can have.
int DevicePixels(double logical, double scale) {
    constexpr double kMaxPixels = 32767;
    // For example, a height of 12 at scale 2.5 gives 30 pixels. The result is kept between 1 and
    // 32767.
    return static_cast<int>(std::lround(std::clamp(logical * scale, 1.0, kMaxPixels)));
}

} // namespace

QFont CDC::DeviceFont(const CMapping& mapping) const {
    QFont font = SelectedFont();
    // A height from the selected font takes precedence. Otherwise a pixel-sized QFont is scaled,
    // and a font sized in points is left as it is.
    if (m_state.fontHeight > 0)
        font.setPixelSize(DevicePixels(m_state.fontHeight, mapping.ScaleY()));
    else if (font.pixelSize() > 0)
        font.setPixelSize(DevicePixels(font.pixelSize(), mapping.ScaleY()));
    return font;
}

CTextLayout CDC::LayoutText(const CDC& measurer, POINT origin, std::string_view text) const {
    const CMapping& mapping = measurer.m_state.mapping;
    CTextLayout::Placement placement;
    placement.origin = QPointF(origin.x, origin.y);
    // Escapement counts counter-clockwise on the device when the mapping
    // keeps the device's orientation; a clockwise QTransform turn is positive.
    // A turning world transform turns the line with it.
    const double escapement = m_state.fontEscapement / 10.0;
    const double world = mapping.WorldAngle();
    placement.rotation = mapping.IsMirrored() ? escapement - world : world - escapement;
    // Character spacing is logical and is scaled into device pixels by the x scale.
    placement.extra = m_state.charExtra * mapping.ScaleX();
    placement.vertical = m_state.fontVertical;
    placement.align = m_state.textAlign;
    return CTextLayout(text, DeviceFont(mapping), placement, CTextMetrics::Current(),
                       measurer.MetricsDevice());
}

BOOL CDC::TextOut(int x, int y, const char* text, int count) {
    // A null text with count 0 lays out an empty string. In an open path, the glyph outlines join
    // the path as closed figures instead of being drawn.
    if (count < 0 || (!text && count > 0))
        return FALSE;
    const CTextLayout layout =
        LayoutText(*this, ToDevice(x, y), std::string_view(text ? text : "", count));
    if (m_pathState == PathState::Open) {
        m_path.AddClosedOutline(layout.Outline());
        return TRUE;
    }
    OnText(layout);
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
    return TextOut(x, y, text.c_str(), text.GetLength());
}

CSize CDC::GetTextExtent(const char* text, int count) const {
    // A null text or a count of zero or less measures as an empty size. The layout is measured in
    // the attribute context's device pixels, rounded up, and converted back to logical units.
    if (count <= 0 || !text)
        return CSize();
    const CDC& attribute = AttributeDC();
    const CTextLayout layout =
        attribute.LayoutText(attribute, POINT{0, 0}, std::string_view(text, count));
    const SIZE extent{static_cast<LONG>(std::ceil(layout.Width())),
                      static_cast<LONG>(std::ceil(layout.Height()))};
    return attribute.m_state.mapping.SizeToLogical(extent);
}

CSize CDC::GetTextExtent(const CString& text) const {
    return GetTextExtent(text.c_str(), text.GetLength());
}

BOOL CDC::GetTextExtentPoint32A(const char* text, int count, SIZE* size) const {
    // Unlike GetTextExtent, a null text with count 0 succeeds here, and gives an empty size.
    if (!size || count < 0 || (!text && count > 0))
        return FALSE;
    *size = GetTextExtent(text, count);
    return TRUE;
}

int CDC::DrawTextA(const char* text, int count, RECT* rect, UINT format) {
    if (!rect || (!text && count != 0))
        return 0;
    const std::string_view all =
        count < 0 ? std::string_view(text) : std::string_view(text ? text : "", count);
    std::vector<std::string_view> lines;
    if (format & DT_SINGLELINE) {
        lines.push_back(all);
    } else {
        std::size_t start = 0;
        // Lines end at CR, LF or CRLF. For example, "a\r\nb\n" gives "a", "b" and an empty last
        // line.
        for (std::size_t i = 0; i <= all.size(); ++i) {
            if (i < all.size() && all[i] != '\r' && all[i] != '\n')
                continue;
            lines.push_back(all.substr(start, i - start));
            if (i + 1 < all.size() && all[i] == '\r' && all[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    const CMapping& mapping = m_state.mapping;
    // Laying out empty text gives the height of one line, which is used as the step between lines.
    const CTextLayout probe = LayoutText(*this, POINT{0, 0}, std::string_view());
    const double lineHeight = probe.Height();
    // Lines go down the device, turned with the text.
    const QTransform turn = QTransform().rotate(
        mapping.IsMirrored() ? m_state.fontEscapement / 10.0 : -m_state.fontEscapement / 10.0);
    const QPointF down = turn.map(QPointF(0, lineHeight));
    const POINT topLeft = ToDevice(rect->left, rect->top);
    const bool clip = !(format & DT_NOCLIP);
    // The rectangle clips only between the save and the restore below, so the caller's clip comes
    // back afterwards.
    if (clip) {
        SaveDC();
        IntersectClipRect(rect);
    }
    const UINT oldAlign = SetTextAlign(TA_LEFT | TA_TOP);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        // Each line starts i line heights down the turned vertical from the rectangle's corner.
        // The point is rounded to a device pixel and converted back to logical units, because
        // TextOut maps it again.
        const QPoint device =
            (QPointF(topLeft.x, topLeft.y) + down * static_cast<double>(i)).toPoint();
        const POINT origin = mapping.ToLogical(POINT{device.x(), device.y()});
        TextOut(origin.x, origin.y, lines[i].data(), static_cast<int>(lines[i].size()));
    }
    SetTextAlign(oldAlign);
    if (clip)
        RestoreDC(-1);
    // The returned height counts every line, empty ones included; the three lines above give three
    // line heights, rounded up.
    const SIZE height{0, static_cast<LONG>(std::ceil(lineHeight * lines.size()))};
    return mapping.SizeToLogical(height).cy;
}

// ---- Device hooks: a context without a device draws nothing.

void CDC::OnPaintPath(const QPainterPath&, bool, bool) {}

// The fill hook does nothing in the base context.
void CDC::OnFillRect(const QRect&, const LOGBRUSH&, QPainter::CompositionMode) {}

BOOL CDC::OnBlt(const QRectF&, const QImage&, QPainter::CompositionMode, bool) {
    // Reporting success lets callers go on with their remaining strips.
    return TRUE;
}

BOOL CDC::OnBltTurned(const QTransform& placement, const QImage& source,
                      QPainter::CompositionMode mode, bool smooth) {
    // By default a turned picture falls back to its bounding box, unturned.
    return OnBlt(placement.mapRect(QRectF(source.rect())), source, mode, smooth);
}

COLORREF CDC::OnSetPixel(const QPoint& point, COLORREF color) {
    // With no pixels to write, the base context reports the colour as set only inside the clip.
    return IsInsideClip(point) ? color : CLR_INVALID;
}

COLORREF CDC::OnGetPixel(const QPoint&) const {
    return CLR_INVALID;
}

void CDC::OnText(const CTextLayout&) {}

CDC::SourcePixels CDC::SourceImage() const {
    // An empty source makes any copy from a base context fail.
    return {};
}

const QPaintDevice* CDC::MetricsDevice() const {
    return nullptr;
}

const CDC& CDC::AttributeDC() const {
    // The base context measures and maps through itself.
    return *this;
}
