#include "platform/gdi/CDibImage.h"

#include <bit>
#include <cstring>
#include <numeric>

namespace {

// A channel of a masked pixel widened to 8 bits.
BYTE Channel(DWORD pixel, DWORD mask) {
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const DWORD maximum = mask >> shift;
    return static_cast<BYTE>(((pixel & mask) >> shift) * 255 / maximum);
}

QRgb Masked(DWORD pixel, const DWORD* masks) {
    return qRgb(Channel(pixel, masks[0]), Channel(pixel, masks[1]), Channel(pixel, masks[2]));
}

} // namespace

QImage CDibImage::ToImage(const BYTE* packed, std::size_t size) {
    const std::optional<CDibLayout> layout = CDibLayout::Read(packed, size);
    if (!layout)
        return QImage();
    return ToImage(*layout, packed, packed + layout->bitsOffset,
                   QRect(0, 0, layout->width, layout->height));
}

QImage CDibImage::ToImage(const CDibLayout& layout, const BYTE* info, const BYTE* bits,
                          const QRect& region) {
    const QRect part = region.intersected(QRect(0, 0, layout.width, layout.height));
    if (part.isEmpty())
        return QImage();
    std::vector<int> columns(static_cast<std::size_t>(part.width()));
    std::vector<int> rows(static_cast<std::size_t>(part.height()));
    std::iota(columns.begin(), columns.end(), part.left());
    std::iota(rows.begin(), rows.end(), part.top());
    return ToImage(layout, info, bits, columns, rows);
}

QImage CDibImage::ToImage(const CDibLayout& layout, const BYTE* info, const BYTE* bits,
                          const std::vector<int>& columns, const std::vector<int>& rows) {
    if (columns.empty() || rows.empty())
        return QImage();
    QImage image(static_cast<int>(columns.size()), static_cast<int>(rows.size()),
                 QImage::Format_RGB32);
    if (image.isNull())
        return image;
    std::vector<QRgb> palette(std::size_t{1} << std::min<int>(layout.header.biBitCount, 8),
                              qRgb(0, 0, 0));
    for (std::size_t i = 0; i < layout.colorCount && i < palette.size(); ++i) {
        RGBQUAD quad{};
        std::memcpy(&quad, info + layout.colorsOffset + i * sizeof quad, sizeof quad);
        palette[i] = qRgb(quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
    }
    const int depth = layout.header.biBitCount;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const LONG source = layout.topDown ? rows[y] : layout.height - 1 - rows[y];
        const BYTE* in = bits + static_cast<std::size_t>(source) * layout.rowBytes;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (const int x : columns) {
            switch (depth) {
            case 1:
                *out++ = palette[(in[x / 8] >> (7 - x % 8)) & 1];
                break;
            case 4:
                *out++ = palette[(in[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF];
                break;
            case 8:
                *out++ = palette[in[x]];
                break;
            case 16:
                *out++ = Masked(in[2 * x] | in[2 * x + 1] << 8, layout.masks);
                break;
            case 24:
                *out++ = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
                break;
            default: {
                DWORD pixel = 0;
                std::memcpy(&pixel, in + 4 * static_cast<std::size_t>(x), sizeof pixel);
                *out++ = Masked(pixel, layout.masks);
                break;
            }
            }
        }
    }
    return image;
}
