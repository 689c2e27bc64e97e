#pragma once
// 16-bit BMP files as their writers lay them out: the plain form with five
// bits a channel and no masks, masks after a 40-byte header (the Windows
// form), and masks inside a 124-byte header (the form GIMP and ImageMagick
// write for 5-6-5), bottom row first or, with a negative height, top row
// first. Rows are padded to four bytes with zeros.

#include "platform/gdi/BitmapDefs.h"
#include "platform/gdi/CDibLayout.h"

#include <QColor>

#include <cstring>
#include <ostream>
#include <vector>

namespace sixteenbit {

enum class Header { Plain, MasksAfter, MasksInside };

struct Format {
    const char* name;
    Header header;
    bool green6; // 5-6-5 masks; else 5-5-5
    bool topDown;
};

inline void PrintTo(const Format& format, std::ostream* out) {
    *out << format.name;
}

// The channels of the pixel at x, y (from the top left) of a picture of
// that format: they vary along rows and columns, white at the top left and
// black beside it.
struct Channels {
    int red;
    int green;
    int blue;
};

inline Channels ChannelsAt(const Format& format, int x, int y) {
    const int greenMost = format.green6 ? 63 : 31;
    if (y == 0 && x == 0)
        return {31, greenMost, 31};
    if (y == 0 && x == 1)
        return {0, 0, 0};
    return {(x * 9 + y * 5) % 32, (x * 3 + y * 13) % (greenMost + 1), (x * 11 + y * 7 + 3) % 32};
}

inline WORD PixelAt(const Format& format, int x, int y) {
    const Channels c = ChannelsAt(format, x, y);
    return static_cast<WORD>(format.green6 ? c.red << 11 | c.green << 5 | c.blue
                                           : c.red << 10 | c.green << 5 | c.blue);
}

// The colour the screen shows for the pixel: each channel shifted up to
// eight bits.
inline QRgb ShownAt(const Format& format, int x, int y) {
    const Channels c = ChannelsAt(format, x, y);
    return qRgb(c.red << 3, c.green << (format.green6 ? 2 : 3), c.blue << 3);
}

inline void PutDword(std::vector<BYTE>& bytes, std::size_t at, DWORD value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// The whole file.
inline std::vector<BYTE> File(const Format& format, int width, int height) {
    const bool masks = format.header != Header::Plain;
    const DWORD headerSize =
        format.header == Header::MasksInside ? BITMAPV5HEADER_SIZE : sizeof(BITMAPINFOHEADER);
    const std::size_t masksAfter = format.header == Header::MasksAfter ? 12 : 0;
    const std::size_t bitsAt = sizeof(BITMAPFILEHEADER) + headerSize + masksAfter;
    const std::size_t rowBytes = CDibLayout::RowBytes(16, width);
    std::vector<BYTE> bytes(bitsAt + rowBytes * static_cast<std::size_t>(height), 0);

    BITMAPFILEHEADER file{};
    file.bfType = BITMAP_FILE_TYPE;
    file.bfSize = static_cast<DWORD>(bytes.size());
    file.bfOffBits = static_cast<DWORD>(bitsAt);
    std::memcpy(bytes.data(), &file, sizeof file);

    BITMAPINFOHEADER info{};
    info.biSize = headerSize;
    info.biWidth = width;
    info.biHeight = format.topDown ? -height : height;
    info.biPlanes = 1;
    info.biBitCount = 16;
    info.biCompression = masks ? BI_BITFIELDS : BI_RGB;
    info.biSizeImage = static_cast<DWORD>(rowBytes * static_cast<std::size_t>(height));
    info.biXPelsPerMeter = 2835;
    info.biYPelsPerMeter = 2835;
    std::memcpy(bytes.data() + sizeof file, &info, sizeof info);
    const std::size_t masksAt = sizeof file + sizeof info;
    if (masks) {
        PutDword(bytes, masksAt, format.green6 ? 0xF800 : 0x7C00);
        PutDword(bytes, masksAt + 4, format.green6 ? 0x07E0 : 0x03E0);
        PutDword(bytes, masksAt + 8, 0x001F);
    }
    if (format.header == Header::MasksInside) {
        // No alpha mask, the sRGB colour space ("sRGB" as a little-endian
        // word) and the perceptual intent, as those writers leave them.
        PutDword(bytes, masksAt + 16, 0x73524742);
        PutDword(bytes, sizeof file + 108, 4);
    }

    for (int y = 0; y < height; ++y) {
        const int stored = format.topDown ? y : height - 1 - y;
        BYTE* row = bytes.data() + bitsAt + static_cast<std::size_t>(stored) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const WORD pixel = PixelAt(format, x, y);
            row[2 * x] = static_cast<BYTE>(pixel & 0xFF);
            row[2 * x + 1] = static_cast<BYTE>(pixel >> 8);
        }
    }
    return bytes;
}

} // namespace sixteenbit
