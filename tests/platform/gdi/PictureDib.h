/*
 * Builds a 24-bit BI_RGB bitmap from a QImage, keeping the header and pixel bytes together so that
 * Info() and bits.data() can go straight to StretchDIBits.
 */
#pragma once
// A picture as a 24-bit device-independent bitmap for StretchDIBits:
// header, then the rows bottom row first, or top row first when asked for
// top-down.

#include "platform/gdi/BitmapDefs.h"
#include "platform/gdi/CDibLayout.h"

#include <QImage>

#include <vector>

struct PictureDib {
    PictureDib(const QImage& picture, bool topDown) {
        const int width = picture.width();
        const int height = picture.height();
        // Each row takes RowBytes(24, width) bytes; all offsets below step by that amount, not by
        // 3 * width.
        const std::size_t rowBytes = CDibLayout::RowBytes(24, width);
        header.biSize = sizeof header;
        header.biWidth = width;
        // A negative height marks a top-down bitmap.
        header.biHeight = topDown ? -height : height;
        header.biPlanes = 1;
        header.biBitCount = 24;
        header.biCompression = BI_RGB;
        header.biSizeImage = static_cast<DWORD>(rowBytes * height);
        bits.resize(rowBytes * height);
        for (int row = 0; row < height; ++row) {
            // For a bottom-up bitmap, the picture's last row is stored first.
            const int y = topDown ? row : height - 1 - row;
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = picture.pixel(x, y);
                BYTE* out = bits.data() + row * rowBytes + 3 * x;
                // Each DIB pixel is stored as blue, green, red.
                out[0] = static_cast<BYTE>(qBlue(pixel));
                out[1] = static_cast<BYTE>(qGreen(pixel));
                out[2] = static_cast<BYTE>(qRed(pixel));
            }
        }
    }
    // The header is the first part of a BITMAPINFO, and a 24-bit BI_RGB bitmap has no colour table
    // after it.
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&header); }

    BITMAPINFOHEADER header{};
    std::vector<BYTE> bits;
};
