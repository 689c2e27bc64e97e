#include "platform/gdi/CGdiPath.h"

#include <QPolygonF>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

QPointF ToQt(POINT point) {
    return QPointF(point.x, point.y);
}

// Device points stay within GDI's 27 bits, as mapped points do: outlines
// may come from far outside under a world transform.
constexpr double kDeviceLimit = (1 << 27) - 1;

POINT FromQt(const QPointF& point) {
    const QPoint rounded = QPointF(std::clamp(point.x(), -kDeviceLimit, kDeviceLimit),
                                   std::clamp(point.y(), -kDeviceLimit, kDeviceLimit))
                               .toPoint();
    return POINT{rounded.x(), rounded.y()};
}

// The part of a figure on one side of a line (Sutherland-Hodgman): edges
// along the line join the parts, so every point on that side keeps its
// winding number and the figure its fill under either rule.
QPolygonF CutTo(const QPolygonF& figure, const std::function<double(const QPointF&)>& inside) {
    QPolygonF kept;
    for (qsizetype i = 0; i < figure.size(); ++i) {
        const QPointF& from = figure[i];
        const QPointF& to = figure[(i + 1) % figure.size()];
        const double a = inside(from);
        const double b = inside(to);
        if (a >= 0)
            kept << from;
        if ((a >= 0) != (b >= 0))
            kept << from + (to - from) * (a / (a - b));
    }
    return kept;
}

QPolygonF CutTo(QPolygonF figure, const QRectF& box) {
    figure = CutTo(figure, [&](const QPointF& p) { return p.x() - box.left(); });
    figure = CutTo(figure, [&](const QPointF& p) { return box.right() - p.x(); });
    figure = CutTo(figure, [&](const QPointF& p) { return p.y() - box.top(); });
    return CutTo(figure, [&](const QPointF& p) { return box.bottom() - p.y(); });
}

bool operator!=(POINT a, POINT b) {
    return a.x != b.x || a.y != b.y;
}

QRectF BoundsOf(const QPolygon& polygon) {
    if (polygon.isEmpty())
        return QRectF();
    QPoint low = polygon.front();
    QPoint high = low;
    for (const QPoint& point : polygon) {
        low = QPoint(std::min(low.x(), point.x()), std::min(low.y(), point.y()));
        high = QPoint(std::max(high.x(), point.x()), std::max(high.y(), point.y()));
    }
    return QRectF(QPointF(low), QPointF(high));
}

// Whether the boxes share a point; a figure flat in one direction still
// meets what it touches.
bool Meet(const QRectF& a, const QRectF& b) {
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
           b.top() <= a.bottom();
}

} // namespace

void CGdiPath::Append(POINT point, BYTE type) {
    m_points.push_back(point);
    m_types.push_back(type);
}

void CGdiPath::MoveTo(POINT point) {
    m_current = point;
    m_figureOpen = false;
}

void CGdiPath::LineTo(POINT point) {
    if (!m_figureOpen)
        Append(m_current, PT_MOVETO);
    Append(point, PT_LINETO);
    m_current = point;
    m_figureOpen = true;
}

void CGdiPath::BezierTo(const POINT* points, int count) {
    if (!m_figureOpen)
        Append(m_current, PT_MOVETO);
    for (int i = 0; i < count; ++i)
        Append(points[i], PT_BEZIERTO);
    m_current = points[count - 1];
    m_figureOpen = true;
}

void CGdiPath::CloseFigure() {
    if (!m_types.empty())
        m_types.back() |= PT_CLOSEFIGURE;
    m_figureOpen = false;
}

void CGdiPath::AddPolyline(const POINT* points, int count) {
    Reserve(static_cast<std::size_t>(count));
    Append(points[0], PT_MOVETO);
    for (int i = 1; i < count; ++i)
        Append(points[i], PT_LINETO);
    m_figureOpen = false;
}

void CGdiPath::Reserve(std::size_t more) {
    // One allocation for a figure's points instead of one per doubling, still
    // growing at least twofold when many figures follow one another.
    const std::size_t needed = m_points.size() + more;
    if (needed <= m_points.capacity())
        return;
    const std::size_t capacity = std::max(needed, 2 * m_points.capacity());
    m_points.reserve(capacity);
    m_types.reserve(capacity);
}

void CGdiPath::AddPolygon(const POINT* points, int count) {
    AddPolyline(points, count);
    m_types.back() |= PT_CLOSEFIGURE;
}

void CGdiPath::AddBeziers(const POINT* points, int count) {
    Reserve(static_cast<std::size_t>(count));
    Append(points[0], PT_MOVETO);
    for (int i = 1; i < count; ++i)
        Append(points[i], PT_BEZIERTO);
    m_figureOpen = false;
}

void CGdiPath::AddClosedOutline(const QPainterPath& outline) {
    const auto closeFigure = [this](std::size_t figureStart) {
        if (m_points.size() > figureStart)
            m_types.back() |= PT_CLOSEFIGURE;
    };
    std::size_t figureStart = m_points.size();
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element element = outline.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            closeFigure(figureStart);
            figureStart = m_points.size();
            Append(FromQt(element), PT_MOVETO);
            break;
        case QPainterPath::LineToElement:
            Append(FromQt(element), PT_LINETO);
            break;
        case QPainterPath::CurveToElement:
        case QPainterPath::CurveToDataElement:
            Append(FromQt(element), PT_BEZIERTO);
            break;
        }
    }
    closeFigure(figureStart);
    m_figureOpen = false;
}

void CGdiPath::Append(const CGdiPath& other) {
    m_points.insert(m_points.end(), other.m_points.begin(), other.m_points.end());
    m_types.insert(m_types.end(), other.m_types.begin(), other.m_types.end());
    m_figureOpen = false;
}

void CGdiPath::Flatten() {
    std::vector<POINT> points;
    std::vector<BYTE> types;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        if ((m_types[i] & ~PT_CLOSEFIGURE) != PT_BEZIERTO || i == 0 || i + 2 >= m_points.size()) {
            points.push_back(m_points[i]);
            types.push_back(m_types[i]);
            continue;
        }
        QPainterPath segment(ToQt(m_points[i - 1]));
        segment.cubicTo(ToQt(m_points[i]), ToQt(m_points[i + 1]), ToQt(m_points[i + 2]));
        const QPolygonF flat = segment.toSubpathPolygons().value(0);
        for (qsizetype k = 1; k < flat.size(); ++k) {
            points.push_back(FromQt(flat[k]));
            types.push_back(PT_LINETO);
        }
        if (flat.size() < 2) {
            // A curve that does not move still ends its segment.
            points.push_back(m_points[i + 2]);
            types.push_back(PT_LINETO);
        }
        types.back() |= m_types[i + 2] & PT_CLOSEFIGURE;
        i += 2;
    }
    m_points = std::move(points);
    m_types = std::move(types);
}

QPainterPath CGdiPath::ToPainterPath(Qt::FillRule rule) const {
    QPainterPath path;
    path.setFillRule(rule);
    // The elements at once, a closing line per closed figure at most: a
    // path of many figures grew through copies of itself.
    const auto closes = static_cast<std::size_t>(std::count_if(
        m_types.begin(), m_types.end(), [](BYTE type) { return type & PT_CLOSEFIGURE; }));
    path.reserve(static_cast<int>(
        std::min<std::size_t>(m_points.size() + closes, std::numeric_limits<int>::max())));
    AddTo(path, 0, m_points.size());
    return path;
}

std::size_t CGdiPath::FiguresEnd(std::size_t first, std::size_t figures) const {
    std::size_t started = 0;
    for (std::size_t i = first; i < m_points.size(); ++i)
        if ((m_types[i] & ~PT_CLOSEFIGURE) == PT_MOVETO && started++ == figures)
            return i;
    return m_points.size();
}

void CGdiPath::AddTo(QPainterPath& path, std::size_t first, std::size_t end) const {
    POINT last{0, 0};
    for (std::size_t i = first; i < end; ++i) {
        const BYTE type = m_types[i] & ~PT_CLOSEFIGURE;
        if (type == PT_MOVETO) {
            path.moveTo(ToQt(m_points[i]));
            last = m_points[i];
        } else if (type == PT_BEZIERTO && i + 2 < end) {
            path.cubicTo(ToQt(m_points[i]), ToQt(m_points[i + 1]), ToQt(m_points[i + 2]));
            last = m_points[i + 2];
            i += 2;
        } else if (m_points[i] != last) {
            path.lineTo(ToQt(m_points[i]));
            last = m_points[i];
        }
        if (m_types[i] & PT_CLOSEFIGURE)
            path.closeSubpath();
    }
}

bool CGdiPath::LinesOf(std::size_t first, std::size_t end, QPolygon& polygon) const {
    polygon.clear();
    for (std::size_t i = first; i < end; ++i) {
        if ((m_types[i] & ~PT_CLOSEFIGURE) == PT_BEZIERTO ||
            ((m_types[i] & PT_CLOSEFIGURE) && i + 1 < end))
            return false;
        if (i == first || m_points[i] != m_points[i - 1])
            polygon << QPoint(m_points[i].x, m_points[i].y);
    }
    if ((m_types[end - 1] & PT_CLOSEFIGURE) && polygon.back() != polygon.front())
        polygon << polygon.front();
    return true;
}

QRegion CGdiPath::ToRegion(Qt::FillRule rule, const std::optional<QRectF>& within,
                           const std::optional<QRectF>& near) const {
    // Each figure alone under the rule, then joined: by parity for ALTERNATE,
    // by union for WINDING (figures are taken as not cancelling each other).
    // Qt makes no region at all of a figure some hundred thousand pixels
    // across, as a long turned outline printed close up is: it is cut to
    // the box first.
    const auto join = [rule](const QRegion& a, const QRegion& b) {
        return rule == Qt::OddEvenFill ? a.xored(b) : a.united(b);
    };
    // Joined pairwise, as a binary counter carries: joining each figure to
    // all before it copies the whole region once a figure, and a clip of a
    // hundred thousand small figures took minutes. Both joins are
    // associative and commutative, so the pixels are the same.
    std::vector<std::pair<QRegion, int>> joined;
    const auto add = [&](QRegion part) {
        int level = 0;
        for (; !joined.empty() && joined.back().second == level; ++level) {
            part = join(joined.back().first, part);
            joined.pop_back();
        }
        joined.emplace_back(std::move(part), level);
    };
    QPolygon lines;
    QPainterPath figure;
    for (std::size_t first = 0; first < m_points.size();) {
        const std::size_t end = FiguresEnd(first, 1);
        // A figure of lines goes to its region as its points stand, without
        // a Qt path and its polygons: a clip of many small figures cost
        // several times their points in those.
        if (LinesOf(first, end, lines)) {
            const QRectF bounds = BoundsOf(lines);
            if (near && !Meet(*near, bounds)) {
                first = end;
                continue;
            }
            if (!within || within->contains(bounds)) {
                add(QRegion(lines, rule));
                first = end;
                continue;
            }
            // Cut to the box, a figure outside it keeps no pixel.
            if (!within->intersects(bounds)) {
                first = end;
                continue;
            }
        }
        figure.clear();
        AddTo(figure, first, end);
        for (const QPolygonF& polygon : figure.toSubpathPolygons()) {
            if (near && !Meet(*near, polygon.boundingRect()))
                continue;
            // A figure inside the box comes out of the cut as it went in.
            const bool cut = within && !within->contains(polygon.boundingRect());
            add(QRegion((cut ? CutTo(polygon, *within) : polygon).toPolygon(), rule));
        }
        first = end;
    }
    QRegion region;
    for (const auto& [part, level] : joined)
        region = join(region, part);
    return region;
}
