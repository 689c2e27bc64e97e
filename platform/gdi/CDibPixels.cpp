/*
 * Reads single pixels of a device-independent bitmap. The constructor copies the colour table into
 * a palette of 2 to the power min(bit count, 8) entries and builds one Channel per colour mask.
 * Row maps a row counted from the top to its stored row, and At decodes one pixel by its bit
 * count, through the palette or the masks.
 */
#include "platform/gdi/CDibPixels.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Deeper pixels keep channels of eight bits or more, scaled as they are.
CDibPixels::Widening ForDepth(const CDibLayout& layout, CDibPixels::Widening widening) {
    // Only 16-bit pixels have channels narrower than eight bits, so Shifted is honoured for them
    // alone.
    return layout.header.biBitCount == 16 ? widening : CDibPixels::Widening::Scaled;
}

} // namespace

// For mask 0x7C00 the shift is 10, the maximum 31 and m_up 3; a channel of ten bits gets an m_up
// of -2 and is shifted down instead.
CDibPixels::Channel::Channel(DWORD mask, Widening widening)
    : m_mask(mask), m_shift(mask == 0 ? 0 : std::countr_zero(mask)), m_maximum(mask >> m_shift),
      m_scaled(widening == Widening::Scaled), m_up(8 - std::bit_width(m_maximum)) {}

BYTE CDibPixels::Channel::operator()(DWORD pixel) const {
    // A zero mask gives a channel that always reads 0.
    if (m_maximum == 0)
        return 0;
    const DWORD value = (pixel & m_mask) >> m_shift;
    if (m_scaled)
        return static_cast<BYTE>(value * 255 / m_maximum);
    // For a 5-bit value of 31, Scaled gives 31 * 255 / 31 = 255, and Shifted gives 31 << 3 = 248.
    return static_cast<BYTE>(m_up >= 0 ? value << m_up : value >> -m_up);
}

CDibPixels::CDibPixels(const CDibLayout& layout, const BYTE* info, const BYTE* bits,
                       Widening widening)
    : m_layout(layout), m_bits(bits),
      m_palette(std::size_t{1} << std::min<int>(layout.header.biBitCount, 8), qRgb(0, 0, 0)),
      m_red(layout.masks[0], ForDepth(layout, widening)),
      m_green(layout.masks[1], ForDepth(layout, widening)),
      m_blue(layout.masks[2], ForDepth(layout, widening)) {
    for (std::size_t i = 0; i < layout.colorCount && i < m_palette.size(); ++i) {
        RGBQUAD quad{};
        // Copied byte by byte because the colour table in info need not be aligned.
        std::memcpy(&quad, info + layout.colorsOffset + i * sizeof quad, sizeof quad);
        m_palette[i] = qRgb(quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
    }
}

const BYTE* CDibPixels::Row(int y) const {
    // Bottom-up pictures store the last row first: with a height of 100, row 0 from the top is
    // stored row 99.
    const LONG row = m_layout.topDown ? y : m_layout.height - 1 - y;
    return m_bits + static_cast<std::size_t>(row) * m_layout.rowBytes;
}

QRgb CDibPixels::At(const BYTE* row, int x) const {
    switch (m_layout.header.biBitCount) {
    case 1:
        // The leftmost pixel is the byte's highest bit: x 10 is byte 1, shifted right by 5.
        return m_palette[(row[x / 8] >> (7 - x % 8)) & 1];
    case 4:
        // The high nibble holds the left pixel of each pair.
        return m_palette[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF];
    case 8:
        return m_palette[row[x]];
    case 16:
        // The two bytes are read low byte first.
        return Masked(row[2 * x] | row[2 * x + 1] << 8);
    case 24:
        // Stored in blue, green, red order.
        return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    default: {
        DWORD pixel = 0;
        std::memcpy(&pixel, row + 4 * static_cast<std::size_t>(x), sizeof pixel);
        return Masked(pixel);
    }
    }
}
