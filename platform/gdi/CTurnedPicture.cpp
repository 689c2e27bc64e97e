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

QRgb CTurnedPicture::Nearest(const QPointF& source) const {
    const int x =
        std::clamp(static_cast<int>(std::floor(source.x())), m_inside.left(), m_inside.right());
    const int y =
        std::clamp(static_cast<int>(std::floor(source.y())), m_inside.top(), m_inside.bottom());
    return m_source.At(x, y);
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
    const auto column = [&](double x) {
        return std::clamp(static_cast<int>(x), m_inside.left(), m_inside.right());
    };
    const auto row = [&](double y) {
        return std::clamp(static_cast<int>(y), m_inside.top(), m_inside.bottom());
    };
    const BYTE* upper = m_source.Row(row(y0));
    const BYTE* lower = m_source.Row(row(y0 + 1));
    const QRgb corners[4] = {m_source.At(upper, column(x0)), m_source.At(upper, column(x0 + 1)),
                             m_source.At(lower, column(x0)), m_source.At(lower, column(x0 + 1))};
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
    std::vector<QRect> rows;
    for (int line = 0; line < strip.height(); ++line) {
        const int y = strip.top() + line;
        const auto [first, last] = Span(y, strip.left(), strip.left() + strip.width());
        if (first == last)
            continue;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(line));
        for (int x = first; x < last; ++x) {
            const QPointF source = SourceOf(x + 0.5, y + 0.5);
            out[x - strip.left()] = m_smooth ? Blended(source) : Nearest(source);
        }
        // Rows of the same span make one rectangle, as a region keeps them.
        QRect* previous = rows.empty() ? nullptr : &rows.back();
        if (previous && previous->bottom() == y - 1 && previous->left() == first &&
            previous->right() == last - 1)
            previous->setBottom(y);
        else
            rows.emplace_back(first, y, last - first, 1);
    }
    covered->setRects(rows.data(), static_cast<int>(rows.size()));
    return image;
}
