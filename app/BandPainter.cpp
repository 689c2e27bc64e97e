#include "app/BandPainter.h"

#include "app/ParallelFor.h"
#include "platform/gdi/CImageDC.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>

std::vector<QRect> BandPainter::Bands(const QRect& area, int threads) {
    const int height = area.height();
    const int count = std::clamp(height / kMinBandRows, 1, std::max(threads, 1));
    std::vector<QRect> bands;
    bands.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int top = height * i / count;
        const int bottom = height * (i + 1) / count;
        bands.emplace_back(area.left(), area.top() + top, area.width(), bottom - top);
    }
    return bands;
}

void BandPainter::ClipToArea(CImageDC& dc, const QRect& area) {
    // The whole device needs no clip, which would only slow the painting.
    if (area != QRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)))
        dc.IntersectClipRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
}

std::vector<QRect> BandPainter::Bands(const QRect& area) {
    return Bands(area, QThreadPool::globalInstance()->maxThreadCount());
}

BandPainter::Result BandPainter::Paint(QImage& target, const std::vector<QRect>& bands,
                                       const PaintBand& paint) {
    const auto result = [](bool patterns) {
        return patterns ? Result::PaintedDevicePatterns : Result::Painted;
    };
    if (bands.empty())
        return Result::Painted;
    const QRect area = bands.front().united(bands.back());
    if (bands.size() == 1) {
        CImageDC dc(target);
        ClipToArea(dc, area);
        return result(paint(dc, 0));
    }
    // Every band paints straight into the target's pixels, through an image
    // of its own on them, held to its own rows: the bands share no pixel,
    // and each meets the device one thread meets. The pixels are taken here
    // once, so that the target is not detached while the threads run.
    uchar* const bits = target.bits();
    std::atomic<bool> patterns = false;
    ParallelFor(bands.size(), [&](std::size_t index) {
        QImage pixels(bits, target.width(), target.height(), target.bytesPerLine(),
                      target.format());
        CImageDC dc(pixels, bands[index]);
        ClipToArea(dc, area);
        if (paint(dc, index))
            patterns = true;
    });
    return result(patterns);
}
