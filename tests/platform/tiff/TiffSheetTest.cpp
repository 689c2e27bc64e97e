// Drawings of the sheet sizes and layouts scanners and plotter drivers
// write: everything the reader holds at once counts against the decode
// bound, and these must still open, holding little beyond their bitmaps.
#include "platform/tiff/TiffDib.h"

#include "image/CRasterImage.h"
#include "platform/gdi/CDibLayout.h"
#include "tests/support/ImageTestSupport.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TiffLayout.h"

#include <gtest/gtest.h>

#include <QColor>

#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

using namespace imagetest;

namespace {

// A frame along the sheet's edges and a grid of lines every 1000 pixels,
// all in ink on paper: sparse, as drawings are, so the data packs densely.
constexpr uint32_t kFrame = 20;
constexpr uint32_t kGrid = 1000;
constexpr uint32_t kLineWidth = 4;
constexpr uint32_t kTileSide = 256;

struct Sheet {
    const char* name;
    uint32_t width;
    uint32_t height;
    // 1: one bit a pixel, white 0, as scanners of drawings write them;
    // 3: 8-bit RGB.
    uint16_t samples;
    uint16_t compression;
    // 0: square tiles of tileSide.
    uint32_t rowsPerStrip;
    int readDepth;
    // The most the reading may add to what the process holds: the bitmap and
    // a little; under the sanitizer also an eighth for its shadow and the
    // strips libtiff freed, which it keeps a while.
    long mostKilobytes;
    uint32_t tileSide = kTileSide;
};

void PrintTo(const Sheet& sheet, std::ostream* out) {
    *out << sheet.name;
}

bool IsLine(uint32_t at, uint32_t size) {
    return at < kFrame || at >= size - kFrame || at % kGrid < kLineWidth;
}

QRgb Ink(const Sheet& sheet) {
    return sheet.samples == 1 ? qRgb(0, 0, 0) : qRgb(20, 40, 160);
}

QRgb Paper(const Sheet& sheet) {
    return sheet.samples == 1 ? qRgb(255, 255, 255) : qRgb(244, 242, 236);
}

// A row of the file: all ink on a line across the sheet, else ink on the
// lines down it.
std::vector<BYTE> SheetRow(const Sheet& sheet, bool across) {
    if (sheet.samples == 1) {
        std::vector<BYTE> row((sheet.width + 7) / 8, 0);
        for (uint32_t x = 0; x < sheet.width; ++x)
            if (across || IsLine(x, sheet.width))
                row[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        return row;
    }
    std::vector<BYTE> row;
    row.reserve(std::size_t{sheet.width} * 3);
    for (uint32_t x = 0; x < sheet.width; ++x) {
        const QRgb colour = across || IsLine(x, sheet.width) ? Ink(sheet) : Paper(sheet);
        row.insert(row.end(), {static_cast<BYTE>(qRed(colour)), static_cast<BYTE>(qGreen(colour)),
                               static_cast<BYTE>(qBlue(colour))});
    }
    return row;
}

void WriteSheet(const std::string& path, const Sheet& sheet) {
    const bool bilevel = sheet.samples == 1;
    TIFF* tiff = OpenTiff(
        path, {sheet.width, sheet.height, sheet.samples, static_cast<uint16_t>(bilevel ? 1 : 8),
               static_cast<uint16_t>(bilevel ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_RGB),
               sheet.compression});
    ASSERT_TRUE(tiff);
    std::vector<BYTE> down = SheetRow(sheet, false);
    std::vector<BYTE> across = SheetRow(sheet, true);
    const auto rowAt = [&](uint32_t y) -> std::vector<BYTE>& {
        return IsLine(y, sheet.height) ? across : down;
    };
    if (sheet.rowsPerStrip != 0) {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, sheet.rowsPerStrip);
        for (uint32_t y = 0; y < sheet.height; ++y)
            ASSERT_GE(TIFFWriteScanline(tiff, rowAt(y).data(), y, 0), 0);
    } else {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, sheet.tileSide);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, sheet.tileSide);
        const auto tileRowBytes = static_cast<std::size_t>(TIFFTileRowSize(tiff));
        std::vector<BYTE> tile(static_cast<std::size_t>(TIFFTileSize(tiff)));
        for (uint32_t top = 0; top < sheet.height; top += sheet.tileSide) {
            for (uint32_t left = 0; left < sheet.width; left += sheet.tileSide) {
                std::ranges::fill(tile, 0);
                const std::size_t from = std::size_t{left} * down.size() / sheet.width;
                for (uint32_t row = 0; row < sheet.tileSide && top + row < sheet.height; ++row) {
                    const std::vector<BYTE>& line = rowAt(top + row);
                    std::memcpy(tile.data() + row * tileRowBytes, line.data() + from,
                                std::min(tileRowBytes, line.size() - from));
                }
                ASSERT_GE(TIFFWriteTile(tiff, tile.data(), left, top, 0, 0), 0);
            }
        }
    }
    TIFFClose(tiff);
}

// The colour of a pixel counted from the top left.
QRgb ColourAt(const CRasterImage& image, uint32_t x, uint32_t y) {
    const int depth = image.GetBitCount();
    const BYTE* row = image.GetBits() + (image.GetHeight() - 1 - static_cast<int>(y)) *
                                            CDibLayout::RowBytes(depth, image.GetWidth());
    if (depth == 1) {
        const RGBQUAD quad = image.GetColors()[(row[x / 8] >> (7 - x % 8)) & 1];
        return qRgb(quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
    }
    return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
}

class TiffSheetTest : public ::testing::TestWithParam<Sheet> {};

TEST_P(TiffSheetTest, OpensHoldingLittleBeyondItsBitmap) {
    const Sheet& sheet = GetParam();
    TempFolder folder;
    const std::string path = folder.Path("sheet.tif");
    WriteSheet(path, sheet);
    CRasterImage read;
    const long before = MarkPeakKilobytes();
    ASSERT_EQ(LoadPath(read, path), 1);
    EXPECT_LT(PeakKilobytes() - before, sheet.mostKilobytes);
    ASSERT_EQ(read.GetWidth(), static_cast<int>(sheet.width));
    ASSERT_EQ(read.GetHeight(), static_cast<int>(sheet.height));
    EXPECT_EQ(read.GetBitCount(), sheet.readDepth);
    EXPECT_EQ(ColourAt(read, 0, 0), Ink(sheet));
    EXPECT_EQ(ColourAt(read, kGrid / 2, kGrid / 2), Paper(sheet));
    EXPECT_EQ(ColourAt(read, kGrid + 1, kGrid / 2), Ink(sheet));
    EXPECT_EQ(ColourAt(read, kGrid / 2, 2 * kGrid + 1), Ink(sheet));
    EXPECT_EQ(ColourAt(read, sheet.width - 1, sheet.height - 1), Ink(sheet));
}

// A0 at 400 dpi is 13244 x 18720 pixels, a 31 MB bitmap of one bit, within
// the bytes any picture may hold; A1 at 300 dpi in colour 7016 x 9933, 209 MB
// and 2 MB of libtiff's colours and strips, which a file of 103 KB may hold
// (this one has 432 KB). A tiled bilevel sheet was read through 24-bit
// colours (744 MB), beyond what its 246 KB of tiles may decode to; it now
// keeps its bit. A colour sheet of 4730 pixels square in one tile, its
// sides rounded up to whole steps of 16, has a tile beyond the bytes any
// picture may hold (67 MB) that stays within the picture; its bitmap,
// libtiff's tile and the tile's 32-bit colours are held at once.
INSTANTIATE_TEST_SUITE_P(Sheets, TiffSheetTest,
                         ::testing::Values(Sheet{"A0At400DpiOneBitOneStripG4", 13244, 18720, 1,
                                                 COMPRESSION_CCITTFAX4, 18720, 1, 40 * 1024},
                                           Sheet{"A1At300DpiColourInStripsOfEightRows", 7016, 9933,
                                                 3, COMPRESSION_ADOBE_DEFLATE, 8, 24, 270 * 1024},
                                           Sheet{"A0At400DpiOneBitTiledG4_Mended", 13244, 18720, 1,
                                                 COMPRESSION_CCITTFAX4, 0, 1, 40 * 1024},
                                           Sheet{"ColourInOneTileRoundedUp", 4730, 4730, 3,
                                                 COMPRESSION_ADOBE_DEFLATE, 0, 24, 280 * 1024,
                                                 4736}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
