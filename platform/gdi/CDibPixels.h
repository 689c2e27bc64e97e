#pragma once
// Single pixels of a device-independent bitmap as colours: the colour table
// and the channel masks are read once, and then a pixel costs only its own
// bytes, so that a stretch or a turn reads just the pixels it shows.

#include "platform/gdi/CDibLayout.h"

#include <QColor>

#include <vector>

class CDibPixels {
public:
    // How the five- or six-bit channels of 16-bit pixels become eight bits:
    // stretched over the whole range, or shifted up with low bits of zero,
    // as the screen takes such pictures.
    enum class Widening { Scaled, Shifted };

    // The layout is the one read from info (header and colour table); bits
    // are the pixel rows it was read for. Both must outlive the reader.
    CDibPixels(const CDibLayout& layout, const BYTE* info, const BYTE* bits,
               Widening widening = Widening::Scaled);

    int Width() const { return m_layout.width; }
    int Height() const { return m_layout.height; }
    // The bytes of row y, counted from the picture's top (0 <= y < height).
    const BYTE* Row(int y) const;
    // The colour of pixel x (0 <= x < width) of a row.
    QRgb At(const BYTE* row, int x) const;
    QRgb At(int x, int y) const { return At(Row(y), x); }

private:
    // One masked channel of a pixel widened to 8 bits.
    class Channel {
    public:
        Channel(DWORD mask, Widening widening);
        BYTE operator()(DWORD pixel) const;

    private:
        DWORD m_mask;
        int m_shift;
        DWORD m_maximum;
        bool m_scaled;
        int m_up;
    };

    QRgb Masked(DWORD pixel) const { return qRgb(m_red(pixel), m_green(pixel), m_blue(pixel)); }

    const CDibLayout& m_layout;
    const BYTE* m_bits;
    std::vector<QRgb> m_palette;
    Channel m_red;
    Channel m_green;
    Channel m_blue;
};
