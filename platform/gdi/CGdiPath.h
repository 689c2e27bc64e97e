#pragma once
// A GDI path in device units: points with their PT_ types, built by the
// drawing calls between BeginPath and EndPath, and turned into Qt paths for
// painting and into regions for clipping.

#include "platform/gdi/GdiDefs.h"

#include <QPainterPath>
#include <QPolygon>
#include <QRegion>

#include <optional>
#include <vector>

class CGdiPath {
public:
    // The current position: the next LineTo starts a new figure here.
    void MoveTo(POINT point);
    // Continues the open figure, or starts one at the current position; the
    // point becomes the current position.
    void LineTo(POINT point);
    // Continues the open figure, or starts one at the current position, with
    // cubic Bezier segments of three points each; the last point becomes the
    // current position.
    void BezierTo(const POINT* points, int count);
    // Closes the last figure back to its start; the next line starts a new
    // figure at the current position.
    void CloseFigure();
    // Each adds a figure of its own, leaving the current position alone: an
    // open chain, a closed polygon, or a start point followed by three points
    // per cubic Bezier segment.
    void AddPolyline(const POINT* points, int count);
    void AddPolygon(const POINT* points, int count);
    void AddBeziers(const POINT* points, int count);
    // Every subpath of the outline (text, ellipse) becomes a closed figure.
    void AddClosedOutline(const QPainterPath& outline);
    // Adds the figures of another path.
    void Append(const CGdiPath& other);

    // Room for that many more points, taken at once.
    void Reserve(std::size_t more);

    // Replaces every Bezier segment by the line segments that approximate it.
    void Flatten();

    bool IsEmpty() const { return m_points.empty(); }
    const std::vector<POINT>& Points() const { return m_points; }
    const std::vector<BYTE>& Types() const { return m_types; }

    // Repeated points are left out, so a figure that does not move draws nothing.
    QPainterPath ToPainterPath(Qt::FillRule rule) const;
    // The index of the point after that many figures from the figure
    // starting at first, or the end of the points.
    std::size_t FiguresEnd(std::size_t first, std::size_t figures) const;
    // Adds the figures of the points [first, end) to the Qt path, as
    // ToPainterPath does; first starts a figure.
    void AddTo(QPainterPath& path, std::size_t first, std::size_t end) const;
    // The pixels whose centres the figures enclose under the fill rule;
    // with a box, only those inside it (each figure cut to the box first).
    // Figures wholly beside the near box are left out: the region keeps
    // its pixels within that box, and costs only the figures there.
    QRegion ToRegion(Qt::FillRule rule, const std::optional<QRectF>& within = std::nullopt,
                     const std::optional<QRectF>& near = std::nullopt) const;

private:
    void Append(POINT point, BYTE type);
    // The points of the figure [first, end) as the polygon AddTo would make
    // of it, repeats left out; false, leaving the polygon unfinished, when it
    // has curves or closes before its end, and so is not one polygon.
    bool LinesOf(std::size_t first, std::size_t end, QPolygon& polygon) const;

    std::vector<POINT> m_points;
    std::vector<BYTE> m_types;
    POINT m_current{0, 0};
    bool m_figureOpen = false;
};
