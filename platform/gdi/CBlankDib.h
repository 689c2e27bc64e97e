#pragma once
// A new packed device-independent bitmap in a movable memory block: the
// header of an uncompressed picture of that size and depth, the colour
// table given (its entries are the colours used) and pixel rows of zeros,
// for a picture to be drawn or decoded into.

#include "platform/gdi/BitmapDefs.h"

#include <span>

class CBlankDib {
public:
    // The block, unlocked; null when it cannot be had. The caller checks
    // the size and depth.
    static HGLOBAL New(int bitCount, LONG width, LONG height, std::span<const RGBQUAD> table);
};
