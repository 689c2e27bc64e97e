#pragma once
// The picture of a device-independent bitmap as a Qt image (RGB32, top row
// first), for drawing it through the painting contexts.

#include "platform/gdi/CDibLayout.h"

#include <QImage>

class CDibImage {
public:
    // info: header and colour table; bits: the pixel rows. A null image
    // when the bitmap is malformed or does not fit the bytes given.
    static QImage ToImage(const BYTE* info, std::size_t infoSize, const BYTE* bits,
                          std::size_t bitsSize);
    // Only the part of the picture in the region (top row first, cut to the
    // picture): a large picture drawn in part is never converted whole.
    static QImage ToImage(const BYTE* info, std::size_t infoSize, const BYTE* bits,
                          std::size_t bitsSize, const QRect& region);
    // The same for a packed DIB.
    static QImage ToImage(const BYTE* packed, std::size_t size);

private:
    static QImage Convert(const CDibLayout& layout, const BYTE* info, const BYTE* bits,
                          const QRect& region);
};
