#include "platform/gdi/CDibImage.h"

#include <bit>
#include <cstring>
#include <numeric>

namespace {

// One masked channel of a pixel widened to 8 bits.
class Channel {
public:
    Channel(DWORD mask, CDibImage::Widening widening)
        : m_mask(mask), m_shift(mask == 0 ? 0 : std::countr_zero(mask)), m_maximum(mask >> m_shift),
          m_scaled(widening == CDibImage::Widening::Scaled), m_up(8 - std::bit_width(m_maximum)) {}

    BYTE operator()(DWORD pixel) const {
        if (m_maximum == 0)
            return 0;
        const DWORD value = (pixel & m_mask) >> m_shift;
        if (m_scaled)
            return static_cast<BYTE>(value * 255 / m_maximum);
        return static_cast<BYTE>(m_up >= 0 ? value << m_up : value >> -m_up);
    }

private:
    DWORD m_mask;
    int m_shift;
    DWORD m_maximum;
    bool m_scaled;
    int m_up;
};

struct Channels {
    Channels(const DWORD* masks, CDibImage::Widening widening)
        : red(masks[0], widening), green(masks[1], widening), blue(masks[2], widening) {}
    QRgb operator()(DWORD pixel) const { return qRgb(red(pixel), green(pixel), blue(pixel)); }

    Channel red;
    Channel green;
    Channel blue;
};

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
                          const std::vector<int>& columns, const std::vector<int>& rows,
                          Widening widening) {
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
    // Deeper pixels keep channels of eight bits or more, scaled as they are.
    const Channels masked(layout.masks, depth == 16 ? widening : Widening::Scaled);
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
                *out++ = masked(in[2 * x] | in[2 * x + 1] << 8);
                break;
            case 24:
                *out++ = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
                break;
            default: {
                DWORD pixel = 0;
                std::memcpy(&pixel, in + 4 * static_cast<std::size_t>(x), sizeof pixel);
                *out++ = masked(pixel);
                break;
            }
            }
        }
    }
    return image;
}
