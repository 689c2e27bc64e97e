#pragma once
// A large one-bit picture as a scanner makes it, for the tests that bound
// what painting one costs.

#include "platform/gdi/BitmapDefs.h"

#include <cstring>
#include <vector>

// A one-bit scan of 16384 x 16384, white with a black square of 1024 at
// its top left and a black band 64 pixels wide down its middle.
struct OneBitScan {
    static constexpr int kSide = 16384;
    static constexpr std::size_t kRowBytes = kSide / 8;

    OneBitScan() : bits(kRowBytes * kSide, 0xFF) {
        info.header.biSize = sizeof info.header;
        info.header.biWidth = kSide;
        info.header.biHeight = kSide;
        info.header.biPlanes = 1;
        info.header.biBitCount = 1;
        info.header.biCompression = BI_RGB;
        info.header.biClrUsed = 2;
        info.colors[1] = RGBQUAD{255, 255, 255, 0};
        // Rows bottom-up: the top row of the picture is the last one.
        for (int top = 0; top < kSide; ++top) {
            BYTE* row = bits.data() + static_cast<std::size_t>(kSide - 1 - top) * kRowBytes;
            std::memset(row + kSide / 2 / 8, 0, 64 / 8);
            if (top < 1024)
                std::memset(row, 0, 1024 / 8);
        }
    }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&info); }

    struct {
        BITMAPINFOHEADER header{};
        RGBQUAD colors[2]{};
    } info;
    std::vector<BYTE> bits;
};
