#pragma once
// The picture of a device-independent bitmap as a Qt image (RGB32, top row
// first), for drawing it through the painting contexts.

#include "platform/gdi/CDibLayout.h"
#include "platform/gdi/CDibPixels.h"

#include <QImage>

#include <vector>

class CDibImage {
public:
    using Widening = CDibPixels::Widening;

    // Only the part of the picture in the region (top row first, cut to the
    // picture): a large picture drawn in part is never converted whole. The
    // layout is the one read from info (header and colour table); bits are
    // the pixel rows it was read for. A null image for an empty part.
    static QImage ToImage(const CDibLayout& layout, const BYTE* info, const BYTE* bits,
                          const QRect& region, Widening widening = Widening::Scaled);
    // The picture's pixels at the crossings of the columns and rows given
    // (each within the picture, rows counted from the top), as a stretch
    // samples it: a reduced picture is read only where it shows.
    static QImage ToImage(const CDibLayout& layout, const BYTE* info, const BYTE* bits,
                          const std::vector<int>& columns, const std::vector<int>& rows,
                          Widening widening = Widening::Scaled);
    // The whole picture of a packed DIB; a null image when the bitmap is
    // malformed or does not fit the bytes given.
    static QImage ToImage(const BYTE* packed, std::size_t size);
};
