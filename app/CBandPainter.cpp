/*
 * Paints an area of an image in horizontal bands on several threads and joins the bands into the
 * target. Bands splits the area's rows into contiguous strips. Paint runs the callback once per
 * band: band 0 paints on the target itself and every other band on a full-size scratch image of
 * its own. The scratch images stay in m_scratch between calls and are reused while their count,
 * size and format still fit. Once the bands are painted, the scratch rows of each band, limited to
 * the area's columns, are copied into the target.
 */
#include "app/CBandPainter.h"

#include "app/ParallelFor.h"
#include "platform/gdi/CImageDC.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstring>

std::vector<QRect> CBandPainter::Bands(const QRect& area, int threads) {
    const int height = area.height();
    // A band is at least kMinBandRows high, there is at least one band, and there are no more
    // bands than threads: a height of 100 with 8 threads gives 100 / 48 = 2 bands, and a height of
    // 30 gives 1.
    const int count = std::clamp(height / kMinBandRows, 1, std::max(threads, 1));
    std::vector<QRect> bands;
    bands.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Integer division spreads the remainder over the bands: a height of 100 in 3 bands gives
        // the rows 0–33, 33–66 and 66–100, so the heights are 33, 33 and 34, with no gap and no
        // overlap.
        const int top = height * i / count;
        const int bottom = height * (i + 1) / count;
        bands.emplace_back(area.left(), area.top() + top, area.width(), bottom - top);
    }
    return bands;
}

void CBandPainter::ClipToArea(CImageDC& dc, const QRect& area) {
    // The whole image needs no clip, which would only slow the painting.
    if (area != dc.Image().rect())
        dc.IntersectClipRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
}

std::vector<QRect> CBandPainter::Bands(const QRect& area) {
    return Bands(area, QThreadPool::globalInstance()->maxThreadCount());
}

CBandPainter::Result CBandPainter::Paint(QImage& target, const std::vector<QRect>& bands,
                                         const PaintBand& paint) {
    const auto result = [](bool patterns) {
        return patterns ? Result::PaintedDevicePatterns : Result::Painted;
    };
    if (bands.empty())
        return Result::Painted;
    // The bands are contiguous and in order, so the first band united with the last covers the
    // whole area.
    const QRect area = bands.front().united(bands.back());
    if (bands.size() == 1) {
        CImageDC dc(target);
        ClipToArea(dc, area);
        return result(paint(dc, 0));
    }
    // The first band paints on the target itself: the parts of the others
    // are copied over whatever it put there once every band is done.
    const auto fits = [&](const QImage& image) {
        return image.size() == target.size() && image.format() == target.format();
    };
    // The scratch images are rebuilt when the band count changes or any of them differs from the
    // target in size or format.
    if (m_scratch.size() != bands.size() - 1 ||
        !std::all_of(m_scratch.begin(), m_scratch.end(), fits)) {
        // Images of their own: copies of one image would share its pixels.
        m_scratch.clear();
        for (std::size_t i = 1; i < bands.size(); ++i)
            m_scratch.emplace_back(target.size(), target.format());
    }
    // A scratch image that could not be allocated is null; the whole set is then dropped and
    // nothing is painted.
    if (std::any_of(m_scratch.begin(), m_scratch.end(),
                    [](const QImage& image) { return image.isNull(); })) {
        m_scratch.clear();
        return Result::NoMemory;
    }
    // Atomic because several bands may report device patterns at the same time.
    std::atomic<bool> patterns = false;
    ParallelFor(bands.size(), [&](std::size_t index) {
        CImageDC dc(index == 0 ? target : m_scratch[index - 1]);
        ClipToArea(dc, area);
        if (paint(dc, index))
            patterns = true;
    });
    const auto bytesPerPixel = static_cast<std::size_t>(target.depth() / 8);
    // Byte offsets within a row: with 32-bit pixels, an area with left 10 and width 100 starts at
    // byte 40 and copies 400 bytes per row.
    const auto left = static_cast<std::size_t>(area.left()) * bytesPerPixel;
    const auto partBytes = static_cast<std::size_t>(area.width()) * bytesPerPixel;
    for (std::size_t i = 1; i < bands.size(); ++i) {
        const QImage& image = m_scratch[i - 1];
        for (int y = bands[i].top(); y <= bands[i].bottom(); ++y)
            std::memcpy(target.scanLine(y) + left, image.constScanLine(y) + left, partBytes);
    }
    return result(patterns);
}
