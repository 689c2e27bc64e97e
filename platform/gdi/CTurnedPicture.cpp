#include "platform/gdi/CTurnedPicture.h"

#include "platform/gdi/CDibPixels.h"

#include <algorithm>
#include <cmath>
#include <vector>

CTurnedPicture::CTurnedPicture(const CDibPixels& source, const QRect& inside,
                               const QTransform& toSource, bool smooth)
    : m_source(source), m_inside(inside), m_toSource(toSource), m_smooth(smooth) {}

QPointF CTurnedPicture::SourceOf(double x, double y) const {
    return QPointF(m_toSource.m11() * x + m_toSource.m21() * y + m_toSource.dx(),
                   m_toSource.m12() * x + m_toSource.m22() * y + m_toSource.dy());
}

bool CTurnedPicture::Falls(const QPointF& source) const {
    return source.x() >= m_inside.left() && source.x() < m_inside.left() + m_inside.width() &&
           source.y() >= m_inside.top() && source.y() < m_inside.top() + m_inside.height();
}

std::pair<int, int> CTurnedPicture::Span(int y, int left, int right) const {
    // The centres x + 0.5 on the row whose source falls inside lie between
    // two bounds on each axis; found in closed form, then checked pixel by
    // pixel at the ends, so that rounding decides no pixel differently from
    // the sampling.
    const double centreY = y + 0.5;
    double low = left + 0.5;
    double high = right - 0.5;
    const auto keep = [&](double step, double offset, double from, double to) {
        if (step == 0.0) {
            if (offset < from || offset >= to)
                high = low - 1;
            return;
        }
        const double a = (from - offset) / step;
        const double b = (to - offset) / step;
        low = std::max(low, std::min(a, b));
        high = std::min(high, std::max(a, b));
    };
    keep(m_toSource.m11(), m_toSource.m21() * centreY + m_toSource.dx(), m_inside.left(),
         m_inside.left() + m_inside.width());
    keep(m_toSource.m12(), m_toSource.m22() * centreY + m_toSource.dy(), m_inside.top(),
         m_inside.top() + m_inside.height());
    if (!(low <= high))
        return {left, left};
    int first = std::max(left, static_cast<int>(std::floor(low - 0.5)) - 1);
    int last = std::min(right - 1, static_cast<int>(std::ceil(high - 0.5)) + 1);
    while (first <= last && !Falls(SourceOf(first + 0.5, centreY)))
        ++first;
    while (last >= first && !Falls(SourceOf(last + 0.5, centreY)))
        --last;
    return first <= last ? std::pair{first, last + 1} : std::pair{left, left};
}

int CTurnedPicture::Column(double x) const {
    return static_cast<int>(
        std::clamp(x, static_cast<double>(m_inside.left()), static_cast<double>(m_inside.right())));
}

int CTurnedPicture::Row(double y) const {
    return static_cast<int>(
        std::clamp(y, static_cast<double>(m_inside.top()), static_cast<double>(m_inside.bottom())));
}

QRgb CTurnedPicture::Nearest(const QPointF& source) const {
    return m_source.At(Column(std::floor(source.x())), Row(std::floor(source.y())));
}

QRgb CTurnedPicture::Blended(const QPointF& source) const {
    // Between the centres of the four pixels around the point; at the
    // picture's edge its outer pixels stand in for those beyond.
    const double u = source.x() - 0.5;
    const double v = source.y() - 0.5;
    const double x0 = std::floor(u);
    const double y0 = std::floor(v);
    const double fx = u - x0;
    const double fy = v - y0;
    const BYTE* upper = m_source.Row(Row(y0));
    const BYTE* lower = m_source.Row(Row(y0 + 1));
    const QRgb corners[4] = {m_source.At(upper, Column(x0)), m_source.At(upper, Column(x0 + 1)),
                             m_source.At(lower, Column(x0)), m_source.At(lower, Column(x0 + 1))};
    const double weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    double red = 0;
    double green = 0;
    double blue = 0;
    for (int i = 0; i < 4; ++i) {
        red += weights[i] * qRed(corners[i]);
        green += weights[i] * qGreen(corners[i]);
        blue += weights[i] * qBlue(corners[i]);
    }
    return qRgb(static_cast<int>(red + 0.5), static_cast<int>(green + 0.5),
                static_cast<int>(blue + 0.5));
}

QImage CTurnedPicture::Sample(const QRect& strip, QRegion* covered) const {
    QImage image(strip.size(), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::black);
    const int right = strip.left() + strip.width();
    // The spans of the strip's rows and of the row on either side.
    std::vector<std::pair<int, int>> spans;
    spans.reserve(static_cast<std::size_t>(strip.height()) + 2);
    for (int y = strip.top() - 1; y <= strip.top() + strip.height(); ++y)
        spans.push_back(Span(y, strip.left(), right));
    std::vector<QRect> rows;
    for (int line = 0; line < strip.height(); ++line) {
        const int y = strip.top() + line;
        // The pixels around those covered take the colour at the picture's
        // edge too: a device that softens the clip's edge (a PDF viewer)
        // blends them in.
        int first = right;
        int last = strip.left();
        for (std::size_t k = 0; k < 3; ++k) {
            const auto [from, to] = spans[static_cast<std::size_t>(line) + k];
            if (from < to) {
                first = std::min(first, from - 1);
                last = std::max(last, to + 1);
            }
        }
        first = std::max(first, strip.left());
        last = std::min(last, right);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(line));
        for (int x = first; x < last; ++x) {
            const QPointF source = SourceOf(x + 0.5, y + 0.5);
            out[x - strip.left()] = m_smooth ? Blended(source) : Nearest(source);
        }
        const auto [from, to] = spans[static_cast<std::size_t>(line) + 1];
        if (from == to)
            continue;
        // Rows of the same span make one rectangle, as a region keeps them.
        QRect* previous = rows.empty() ? nullptr : &rows.back();
        if (previous && previous->bottom() == y - 1 && previous->left() == from &&
            previous->right() == to - 1)
            previous->setBottom(y);
        else
            rows.emplace_back(from, y, to - from, 1);
    }
    covered->setRects(rows.data(), static_cast<int>(rows.size()));
    return image;
}
