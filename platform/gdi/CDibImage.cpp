/*
 * Turns a device-independent bitmap, whole or in part, into an RGB32 Qt image. The packed form
 * reads the layout and passes the whole picture on as a region. The region form cuts the region to
 * the picture and lists its columns and rows one by one. The sampling form then builds the image
 * from any such lists, reading each listed row's bytes once and each listed column's pixel from
 * them through CDibPixels.
 */
#include "platform/gdi/CDibImage.h"

#include "platform/gdi/CDibPixels.h"

#include <numeric>

QImage CDibImage::ToImage(const BYTE* packed, std::size_t size) {
    const std::optional<CDibLayout> layout = CDibLayout::Read(packed, size);
    if (!layout)
        return QImage();
    // The pixel rows begin bitsOffset bytes into the packed block, after the header and colour
    // table.
    return ToImage(*layout, packed, packed + layout->bitsOffset,
                   QRect(0, 0, layout->width, layout->height));
}

QImage CDibImage::ToImage(const CDibLayout& layout, const BYTE* info, const BYTE* bits,
                          const QRect& region, Widening widening) {
    const QRect part = region.intersected(QRect(0, 0, layout.width, layout.height));
    if (part.isEmpty())
        return QImage();
    // A part at x 10 to 13 lists columns 10, 11, 12, 13, so the sampling form reads every pixel of
    // the part in order.
    std::vector<int> columns(static_cast<std::size_t>(part.width()));
    std::vector<int> rows(static_cast<std::size_t>(part.height()));
    std::iota(columns.begin(), columns.end(), part.left());
    std::iota(rows.begin(), rows.end(), part.top());
    return ToImage(layout, info, bits, columns, rows, widening);
}

QImage CDibImage::ToImage(const CDibLayout& layout, const BYTE* info, const BYTE* bits,
                          const std::vector<int>& columns, const std::vector<int>& rows,
                          Widening widening) {
    if (columns.empty() || rows.empty())
        return QImage();
    QImage image(static_cast<int>(columns.size()), static_cast<int>(rows.size()),
                 QImage::Format_RGB32);
    // A null image here means the image could not be allocated, and it is returned before any
    // pixel is read.
    if (image.isNull())
        return image;
    const CDibPixels pixels(layout, info, bits, widening);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // The row's bytes are found once and reused for every listed column, which may repeat a
        // column when the picture is stretched.
        const BYTE* in = pixels.Row(rows[y]);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (const int x : columns)
            *out++ = pixels.At(in, x);
    }
    return image;
}
