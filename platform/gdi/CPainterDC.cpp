#include "platform/gdi/CPainterDC.h"

#include "platform/gdi/CBrushConverter.h"
#include "platform/gdi/CPenConverter.h"
#include "platform/gdi/CRasterOps.h"
#include "platform/gdi/CTextLayout.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPaintEngine>

#include <algorithm>

IMPLEMENT_DYNAMIC(CPainterDC, CDC)

namespace {

// How strongly a mask's paint covers what lies below on a device without
// raster operations.
constexpr double kMaskOpacity = 0.5;

// Figures filled together as one Qt path: the painter's outline of a path
// costs some hundred bytes a point, far beyond the figures' own.
constexpr std::size_t kFiguresPerPart = 4096;
// The pixels of one mask of such a fill: 16 MB.
constexpr int kMaskPixels = 1 << 22;

// The pixels the points span, the last row and column included.
QRect BoundsOf(const std::vector<POINT>& points) {
    const auto [left, right] = std::minmax_element(points.begin(), points.end(),
                                                   [](POINT a, POINT b) { return a.x < b.x; });
    const auto [top, bottom] = std::minmax_element(points.begin(), points.end(),
                                                   [](POINT a, POINT b) { return a.y < b.y; });
    return QRect(QPoint(left->x, top->y), QPoint(right->x, bottom->y));
}

} // namespace

CPainterDC::CPainterDC(QPaintDevice& device, const CDeviceCaps& caps, std::optional<QRect> part)
    : CDC(caps), m_device(device), m_part(part) {
    if (device.devType() == QInternal::Image)
        m_image = static_cast<QImage*>(&device);
    if (m_painter.begin(&device)) {
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        // Paged engines (PDF, printers) claim raster operations they write
        // as plain copies.
        const bool paged = dynamic_cast<QPagedPaintDevice*>(&device) != nullptr;
        m_rasterOps = !paged && m_painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
        // On paper the pixel rule would set dots a printer pixel apart, which
        // previews and PDF viewers scale away: thin lines go out as lines.
        m_vectorLines = paged;
        // A page keeps a picture's pixels as they are: a PDF engine would
        // otherwise store them as JPEG, which blurs thin lines and rings
        // at colour edges.
        m_painter.setRenderHint(QPainter::LosslessImageRendering, paged);
    }
}

CPainterDC::~CPainterDC() {
    if (m_painter.isActive())
        m_painter.end();
}

bool CPainterDC::IsOnDevice(const QPoint& point) const {
    return point.x() >= 0 && point.y() >= 0 && point.x() < Device().Width() &&
           point.y() < Device().Height();
}

QRect CPainterDC::PaintableBox() const {
    return m_part ? CDC::PaintableBox().intersected(*m_part) : CDC::PaintableBox();
}

QRect CPainterDC::PaintedPart() const {
    return m_part ? CDC::PaintedPart().intersected(*m_part) : CDC::PaintedPart();
}

std::optional<QPainter::CompositionMode>
CPainterDC::ModeOnDevice(QPainter::CompositionMode mode) const {
    if (m_rasterOps || mode == QPainter::CompositionMode_SourceOver ||
        mode == QPainter::CompositionMode_Source)
        return mode;
    switch (mode) {
    // A mask lets what lies below show through: half the paint's strength.
    case QPainter::RasterOp_SourceAndDestination:
        return QPainter::CompositionMode_SourceOver;
    // Inverting feedback only means something on pixels it can invert
    // again; a printed page would keep it.
    case QPainter::RasterOp_SourceXorDestination:
    case QPainter::RasterOp_NotSourceXorDestination:
    case QPainter::RasterOp_NotDestination:
        return std::nullopt;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

bool CPainterDC::Prepare(QPainter::CompositionMode mode) {
    if (!m_painter.isActive())
        return false;
    if (!m_clipApplied || m_appliedClip != ClipRevision()) {
        // The part the context is held to clips as a clip region would.
        std::optional<QRegion> clip = State().clip;
        if (m_part)
            clip = clip ? *clip & *m_part : QRegion(*m_part);
        const std::shared_ptr<const CDCState::ClipOutline>& outline = State().clipOutline;
        if (!m_clipApplied || clip != m_paintedClip || outline != m_paintedOutline) {
            if (clip)
                m_painter.setClipRegion(*clip);
            else
                m_painter.setClipping(false);
            if (outline)
                m_painter.setClipPath(outline->path, clip ? Qt::IntersectClip : Qt::ReplaceClip);
            m_paintedClip = std::move(clip);
            m_paintedOutline = outline;
        }
        m_appliedClip = ClipRevision();
        m_clipApplied = true;
    }
    const std::optional<QPainter::CompositionMode> applied = ModeOnDevice(mode);
    if (!applied)
        return false;
    m_painter.setCompositionMode(*applied);
    m_painter.setOpacity(
        !m_rasterOps && mode == QPainter::RasterOp_SourceAndDestination ? kMaskOpacity : 1.0);
    m_painter.setBackgroundMode(State().bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(CBrushConverter::ToQColor(State().bkColor));
    return true;
}

template <typename Figures>
void CPainterDC::StrokeThin(QPainter::CompositionMode mode, const QPen& pen, Figures figures) {
    // Qt's thin lines leave out the pixel at the larger coordinate whichever
    // way they run; GDI's leave out their end point.
    std::optional<CPenConverter::Dashes> dashes;
    if (pen.style() == Qt::CustomDashLine)
        dashes = CPenConverter::Dashes{pen.dashPattern(), pen.dashOffset()};
    QRect bounds(0, 0, Device().Width(), Device().Height());
    if (m_part)
        bounds &= *m_part;
    const std::optional<CLineRasterizer::ScanLines> target = ScanLineTarget(pen, &bounds);
    if (!target && !Prepare(mode))
        return;
    CLineRasterizer pixels(bounds, dashes, target);
    figures(pixels);
    if (target)
        return;
    m_painter.setPen(QPen(pen.brush(), 0));
    m_painter.drawPoints(pixels.DashPixels());
    if (State().bkMode == OPAQUE && !pixels.GapPixels().isEmpty()) {
        m_painter.setPen(QPen(CBrushConverter::ToQColor(State().bkColor), 0));
        m_painter.drawPoints(pixels.GapPixels());
    }
}

const QPen& CPainterDC::StrokePen() {
    const double scale = State().mapping.ScaleX();
    if (!m_penValid || m_penScale != scale || !(m_penKey == State().pen)) {
        m_pen = CPenConverter::ToQPen(State().pen, scale);
        m_penKey = State().pen;
        m_penScale = scale;
        m_penValid = true;
    }
    return m_pen;
}

void CPainterDC::OnPaintPath(const QPainterPath& path, bool fill, bool stroke) {
    const std::optional<QPainter::CompositionMode> mode = CRasterOps::ForRop2(State().rop2);
    if (!mode || !Prepare(*mode))
        return;
    if (fill) {
        const QBrush brush = CBrushConverter::ToQBrush(State().brush);
        NotePattern(brush);
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(brush);
        m_painter.drawPath(path);
    }
    const QPen& pen = StrokePen();
    if (!stroke || pen.style() == Qt::NoPen)
        return;
    if (pen.width() == 0 && !m_vectorLines) {
        StrokeThin(*mode, pen, [&path](CLineRasterizer& pixels) {
            for (const QPolygonF& figure : path.toSubpathPolygons()) {
                pixels.StartFigure();
                for (qsizetype i = 0; i + 1 < figure.size(); ++i)
                    pixels.AddSegment(figure[i].toPoint(), figure[i + 1].toPoint());
            }
        });
        return;
    }
    NotePattern(pen.brush());
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(path);
}

void CPainterDC::NotePattern(const QBrush& brush) {
    if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush)
        m_devicePatterns = true;
}

void CPainterDC::OnPaintPolyline(const POINT* points, int count) {
    const QPen& pen = StrokePen();
    if (pen.style() != Qt::NoPen && (pen.width() != 0 || m_vectorLines)) {
        CDC::OnPaintPolyline(points, count);
        return;
    }
    const std::optional<QPainter::CompositionMode> mode = CRasterOps::ForRop2(State().rop2);
    if (!mode || !m_painter.isActive() || pen.style() == Qt::NoPen)
        return;
    StrokeThin(*mode, pen, [points, count](CLineRasterizer& pixels) {
        pixels.StartFigure();
        for (int i = 0; i + 1 < count; ++i)
            pixels.AddSegment(QPoint(points[i].x, points[i].y),
                              QPoint(points[i + 1].x, points[i + 1].y));
    });
}

bool CPainterDC::IgnoresEmptySegments(bool closed) {
    // Thin lines set no pixel for a segment without length; wider pens
    // and brushes are left to the painter.
    const QPen& pen = StrokePen();
    const bool hollow = !closed || State().brush.lbStyle == BS_NULL;
    return hollow && (pen.style() == Qt::NoPen || pen.width() == 0);
}

bool CPainterDC::DropsEmptyThinSegments() const {
    // Vector output strokes thin lines with the painter instead.
    return !m_vectorLines;
}

bool CPainterDC::FillInParts(const CGdiPath& figures) {
    // Under the alternate rule a pixel is filled when an odd number of
    // figures cover it: each part flips its pixels in a mask. Under the
    // winding rule each part adds its pixels, the figures taken as not
    // cancelling one another, as a clip of them takes them. The brush is
    // then painted into the mask and the mask onto the device. Exact for
    // solid and hatched brushes without antialiasing; pictures only, as
    // paper keeps its figures as vectors.
    const UINT style = State().brush.lbStyle;
    if (!m_image || (style != BS_SOLID && style != BS_HATCHED) || State().rop2 != R2_COPYPEN ||
        figures.FiguresEnd(0, kFiguresPerPart) == figures.Points().size())
        return false;
    if (!Prepare(QPainter::CompositionMode_SourceOver))
        return true;
    const QRect area = BoundsOf(figures.Points()) & PaintableBox() &
                       QRect(0, 0, Device().Width(), Device().Height());
    if (area.isEmpty())
        return true;
    const QBrush brush = CBrushConverter::ToQBrush(State().brush);
    NotePattern(brush);
    // A large picture is masked a strip of rows at a time.
    const int rows = std::max(1, kMaskPixels / area.width());
    for (int top = area.top(); top <= area.bottom(); top += rows)
        FillStrip(figures, brush,
                  QRect(area.left(), top, area.width(), std::min(rows, area.bottom() + 1 - top)));
    return true;
}

void CPainterDC::FillStrip(const CGdiPath& figures, const QBrush& brush, const QRect& strip) {
    QImage mask(strip.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter parts(&mask);
        const Qt::FillRule rule = FillRule();
        parts.setCompositionMode(rule == Qt::OddEvenFill ? QPainter::CompositionMode_Xor
                                                         : QPainter::CompositionMode_SourceOver);
        parts.setPen(Qt::NoPen);
        parts.setBrush(Qt::black);
        // Device pixels, so that a hatch keeps its cells on the device's.
        parts.translate(-strip.topLeft());
        QPainterPath part;
        part.setFillRule(rule);
        for (std::size_t first = 0; first < figures.Points().size();) {
            const std::size_t end = figures.FiguresEnd(first, kFiguresPerPart);
            part.clear();
            figures.AddTo(part, first, end);
            parts.drawPath(part);
            first = end;
        }
        // The brush replaces the mask's pixels; on its own background, which
        // Qt paints before the hatch, each pass goes over the one before.
        parts.setCompositionMode(m_painter.backgroundMode() == Qt::OpaqueMode
                                     ? QPainter::CompositionMode_SourceAtop
                                     : QPainter::CompositionMode_SourceIn);
        parts.setBackgroundMode(m_painter.backgroundMode());
        parts.setBackground(m_painter.background());
        parts.setBrush(brush);
        parts.drawRect(strip);
    }
    m_painter.drawImage(strip.topLeft(), mask);
}

void CPainterDC::OnPaintFigures(const CGdiPath& figures, bool fill, bool stroke) {
    if (fill && FillInParts(figures))
        fill = false;
    // Hollow figures of straight edges in a thin pen need no painter path:
    // their edges go to the rasterizer as the path's polygons would.
    const QPen& pen = StrokePen();
    if (!fill && (!stroke || pen.style() == Qt::NoPen))
        return;
    const std::vector<BYTE>& types = figures.Types();
    const bool hollow = !fill || State().brush.lbStyle == BS_NULL;
    if (m_vectorLines || !hollow || !stroke || pen.style() == Qt::NoPen || pen.width() != 0 ||
        std::any_of(types.begin(), types.end(),
                    [](BYTE type) { return (type & ~PT_CLOSEFIGURE) == PT_BEZIERTO; })) {
        CDC::OnPaintFigures(figures, fill, stroke);
        return;
    }
    const std::optional<QPainter::CompositionMode> mode = CRasterOps::ForRop2(State().rop2);
    if (!mode || !m_painter.isActive())
        return;
    const std::vector<POINT>& points = figures.Points();
    StrokeThin(*mode, pen, [&points, &types](CLineRasterizer& pixels) {
        QPoint start(0, 0);
        QPoint current(0, 0);
        bool closed = false;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPoint point(points[i].x, points[i].y);
            if ((types[i] & ~PT_CLOSEFIGURE) == PT_MOVETO) {
                pixels.StartFigure();
                start = current = point;
                closed = false;
            } else {
                // A line after a closed figure starts the next one there.
                if (closed)
                    pixels.StartFigure();
                closed = false;
                pixels.AddSegment(current, point);
                current = point;
            }
            if (types[i] & PT_CLOSEFIGURE) {
                pixels.AddSegment(current, start);
                current = start;
                closed = true;
            }
        }
    });
}

std::optional<CLineRasterizer::ScanLines> CPainterDC::ScanLineTarget(const QPen& pen,
                                                                     QRect* bounds) {
    // A shared image would be detached from the painter by writing into it.
    if (!m_image || !m_image->isDetached() || State().rop2 != R2_COPYPEN ||
        pen.brush().style() != Qt::SolidPattern || pen.color().alpha() != 255)
        return std::nullopt;
    const QImage::Format format = m_image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    if (State().clip) {
        if (State().clip->rectCount() > 1)
            return std::nullopt;
        *bounds &= State().clip->boundingRect();
    }
    *bounds &= m_image->rect();
    CLineRasterizer::ScanLines target;
    target.bits = m_image->bits();
    target.bytesPerLine = m_image->bytesPerLine();
    target.dash = pen.color().rgba();
    if (State().bkMode == OPAQUE)
        target.gap = CBrushConverter::ToQColor(State().bkColor).rgba();
    return target;
}

void CPainterDC::OnFillRect(const QRect& rect, const LOGBRUSH& brush,
                            QPainter::CompositionMode mode) {
    if (!Prepare(mode))
        return;
    const QBrush qbrush = CBrushConverter::ToQBrush(brush);
    NotePattern(qbrush);
    m_painter.fillRect(rect, qbrush);
}

BOOL CPainterDC::OnBlt(const QRectF& target, const QImage& source, QPainter::CompositionMode mode,
                       bool smooth) {
    if (!Prepare(mode))
        return FALSE;
    m_devicePatterns = true;
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    m_painter.drawImage(target, source);
    return TRUE;
}

BOOL CPainterDC::OnBltTurned(const QTransform& placement, const QImage& source,
                             QPainter::CompositionMode mode, bool smooth) {
    if (!Prepare(mode))
        return FALSE;
    m_devicePatterns = true;
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    m_painter.setTransform(placement);
    m_painter.drawImage(QPointF(0, 0), source);
    m_painter.resetTransform();
    return TRUE;
}

COLORREF CPainterDC::OnSetPixel(const QPoint& point, COLORREF color) {
    if (!IsOnDevice(point) || !IsInsideClip(point) || !Prepare(QPainter::CompositionMode_Source))
        return CLR_INVALID;
    m_painter.setPen(QPen(CBrushConverter::ToQColor(color), 0));
    m_painter.drawPoint(point);
    return color;
}

void CPainterDC::OnText(const CTextLayout& layout) {
    if (!Prepare(QPainter::CompositionMode_SourceOver))
        return;
    if (State().bkMode == OPAQUE) {
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(CBrushConverter::ToQColor(State().bkColor));
        m_painter.drawPolygon(layout.Cell());
        // The cell is the background: Qt's own box behind turned glyphs
        // would blend its edges into the pixels around.
        m_painter.setBackgroundMode(Qt::TransparentMode);
    }
    m_painter.setFont(layout.Font());
    m_painter.setPen(CBrushConverter::ToQColor(State().textColor));
    for (const CTextLayout::Glyph& glyph : layout.Glyphs()) {
        m_painter.setTransform(glyph.transform);
        m_painter.drawText(QPointF(0, 0), glyph.text);
    }
    m_painter.resetTransform();
}
