// TIFF files written from packed bitmaps and read back, at every depth, and
// through the raster image's loading by name.
#include "platform/tiff/TiffDib.h"

#include "platform/gdi/CDibImage.h"
#include "platform/win/GlobalMemory.h"
#include "tests/support/CraftedTiff.h"
#include "tests/support/ImageTestSupport.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TiffLayout.h"

#include <gtest/gtest.h>

#include <QDir>

#include <tiffio.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace imagetest;

namespace {

struct TiffCase {
    int depth;
    int readDepth;
};

class TiffDepthTest : public ::testing::TestWithParam<TiffCase> {};

TEST_P(TiffDepthTest, RoundTripKeepsThePicture) {
    const auto [depth, readDepth] = GetParam();
    CRasterImage image;
    ASSERT_EQ(image.Create(11, 5, depth), 1);
    FillPattern(image);
    TempFolder folder;
    const std::string path = folder.Path("round.tif");
    ASSERT_TRUE(TiffWriteDib(path.c_str(), image.GetHandle()));

    CRasterImage read;
    ASSERT_EQ(LoadPath(read, path), 1);
    EXPECT_EQ(read.GetWidth(), 11);
    EXPECT_EQ(read.GetHeight(), 5);
    ASSERT_EQ(read.GetBitCount(), readDepth);
    if (depth == readDepth) {
        EXPECT_EQ(BitsOf(read), BitsOf(image));
        EXPECT_EQ(
            std::memcmp(read.GetColors(), image.GetColors(), image.GetHeader()->biClrUsed * 4), 0);
        return;
    }
    // Deeper pictures come back as their colours.
    const QImage before = CDibImage::ToImage(
        static_cast<const BYTE*>(GlobalLock(image.GetHandle())), GlobalSize(image.GetHandle()));
    GlobalUnlock(image.GetHandle());
    const QImage after = CDibImage::ToImage(static_cast<const BYTE*>(GlobalLock(read.GetHandle())),
                                            GlobalSize(read.GetHandle()));
    GlobalUnlock(read.GetHandle());
    EXPECT_EQ(before, after);
}

INSTANTIATE_TEST_SUITE_P(Depths, TiffDepthTest,
                         ::testing::Values(TiffCase{1, 1}, TiffCase{4, 4}, TiffCase{8, 8},
                                           TiffCase{16, 24}, TiffCase{24, 24}, TiffCase{32, 24}),
                         [](const auto& info) {
                             return std::to_string(info.param.depth) + "Bits";
                         });

TEST(TiffDibTest, LongExtensionIsLoadedToo) {
    CRasterImage image;
    ASSERT_EQ(image.Create(3, 3, 24), 1);
    TempFolder folder;
    const std::string path = folder.Path("x.TIFF");
    ASSERT_TRUE(TiffWriteDib(path.c_str(), image.GetHandle()));
    CRasterImage read;
    EXPECT_EQ(LoadPath(read, path), 1);
}

// A grey file where white is 0, as scanners write them.
TEST(TiffDibTest, MinIsWhiteGreyFileReadsWithAnInvertedGreyTable) {
    TempFolder folder;
    const std::string path = folder.Path("grey.tif");
    TIFF* tiff = OpenTiff(path, {6, 2, 1, 8, PHOTOMETRIC_MINISWHITE});
    ASSERT_TRUE(tiff);
    BYTE row[6] = {0, 55, 55, 55, 55, 255};
    TIFFWriteScanline(tiff, row, 0, 0);
    TIFFWriteScanline(tiff, row, 1, 0);
    TIFFClose(tiff);
    CRasterImage read;
    ASSERT_EQ(LoadPath(read, path), 1);
    ASSERT_EQ(read.GetBitCount(), 8);
    const QImage back = CDibImage::ToImage(static_cast<const BYTE*>(GlobalLock(read.GetHandle())),
                                           GlobalSize(read.GetHandle()));
    GlobalUnlock(read.GetHandle());
    EXPECT_EQ(back.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(back.pixel(2, 1), qRgb(200, 200, 200));
    EXPECT_EQ(back.pixel(5, 1), qRgb(0, 0, 0));
}

// The palette index of a pixel of the tiled pictures below.
BYTE IndexAt(uint32_t x, uint32_t y, uint16_t bits) {
    return static_cast<BYTE>((x * 3 + y * 5) % (1u << bits));
}

struct PaletteCase {
    const char* name;
    uint16_t bits;
    bool tiled;
    uint16_t orientation;
};

void PrintTo(const PaletteCase& c, std::ostream* out) {
    *out << c.name;
}

// How a test picture's pixels are laid out in its file: in square tiles of
// a side, or (side 0) in strips of some rows.
struct PartLayout {
    uint32_t width;
    uint32_t height;
    uint32_t side;
    uint32_t rowsPerStrip;
};

// Writes a picture's pixels, asking part(left, top, width, height) for the
// bytes of each tile or row.
void WriteParts(
    TIFF* tiff, const PartLayout& layout,
    const std::function<std::vector<BYTE>(uint32_t, uint32_t, uint32_t, uint32_t)>& part) {
    if (layout.side > 0) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, layout.side);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, layout.side);
        for (uint32_t top = 0; top < layout.height; top += layout.side)
            for (uint32_t left = 0; left < layout.width; left += layout.side)
                ASSERT_GE(TIFFWriteTile(tiff, part(left, top, layout.side, layout.side).data(),
                                        left, top, 0, 0),
                          0);
        return;
    }
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, layout.rowsPerStrip);
    for (uint32_t y = 0; y < layout.height; ++y)
        ASSERT_GE(TIFFWriteScanline(tiff, part(0, y, layout.width, 1).data(), y, 0), 0);
}

// A palette picture of 40 x 20, in strips of one row or in tiles of 16 x 16
// (three across, two down, the last of each cut by the picture's edge).
void WritePalette(const std::string& path, const PaletteCase& c) {
    constexpr uint32_t kWidth = 40;
    constexpr uint32_t kHeight = 20;
    constexpr uint32_t kSide = 16;
    TIFF* tiff = OpenTiff(path, {kWidth, kHeight, 1, c.bits, PHOTOMETRIC_PALETTE, COMPRESSION_LZW});
    ASSERT_TRUE(tiff);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, c.orientation);
    std::vector<uint16_t> red(std::size_t{1} << c.bits);
    for (std::size_t i = 0; i < red.size(); ++i)
        red[i] = static_cast<uint16_t>(i * 257);
    std::vector<uint16_t> none(red.size(), 0);
    TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), none.data(), none.data());
    // The pixels of a part of the picture, in rows starting on a byte.
    const auto part = [&](uint32_t left, uint32_t top, uint32_t width, uint32_t height) {
        const std::size_t rowBytes = (std::size_t{width} * c.bits + 7) / 8;
        std::vector<BYTE> bytes(rowBytes * height, 0);
        for (uint32_t y = 0; y < height && top + y < kHeight; ++y)
            for (uint32_t x = 0; x < width && left + x < kWidth; ++x) {
                const std::size_t bit = std::size_t{x} * c.bits;
                bytes[y * rowBytes + bit / 8] |=
                    static_cast<BYTE>(IndexAt(left + x, top + y, c.bits) << (8 - c.bits - bit % 8));
            }
        return bytes;
    };
    WriteParts(tiff, {kWidth, kHeight, c.tiled ? kSide : 0, 1}, part);
    TIFFClose(tiff);
}

class PaletteTest : public ::testing::TestWithParam<PaletteCase> {};

// Tiled palette pictures were read through 24-bit colours; they now keep
// their depth and table, each tile's rows in their place. A file whose
// first row is the picture's bottom one was read upside down unless it went
// through 24-bit colours, and one whose first column is the right one was
// read mirrored: its rows went through 24-bit colours, which turned them
// back, and a one-bit scan turned a quarter took 24 times its bytes; they
// are mirrored back in their own depth now. A file whose rows are the
// picture's columns was shown with its rows as rows, the picture turned a
// quarter and mirrored.
TEST_P(PaletteTest, MendedEveryPixelStandsInPlace) {
    const PaletteCase& c = GetParam();
    TempFolder folder;
    const std::string path = folder.Path("palette.tif");
    WritePalette(path, c);
    CRasterImage read;
    ASSERT_EQ(LoadPath(read, path), 1);
    const uint16_t o = c.orientation;
    const bool rowsAreColumns = o >= ORIENTATION_LEFTTOP;
    ASSERT_EQ(read.GetWidth(), rowsAreColumns ? 20 : 40);
    ASSERT_EQ(read.GetHeight(), rowsAreColumns ? 40 : 20);
    ASSERT_EQ(read.GetBitCount(), c.bits);
    EXPECT_EQ(read.GetColors()[1].rgbRed, 1);
    EXPECT_EQ(read.GetColors()[1].rgbGreen, 0);
    const QImage shown = CDibImage::ToImage(static_cast<const BYTE*>(GlobalLock(read.GetHandle())),
                                            GlobalSize(read.GetHandle()));
    GlobalUnlock(read.GetHandle());
    ASSERT_FALSE(shown.isNull());
    // The file's column and row of the pixel shown at x, y, as the
    // orientation tag puts the file's first row and column.
    const auto stored = [o](int x, int y) -> std::pair<uint32_t, uint32_t> {
        constexpr int kLastColumn = 39;
        constexpr int kLastRow = 19;
        switch (o) {
        case ORIENTATION_TOPRIGHT:
            return {kLastColumn - x, y};
        case ORIENTATION_BOTRIGHT:
            return {kLastColumn - x, kLastRow - y};
        case ORIENTATION_BOTLEFT:
            return {x, kLastRow - y};
        case ORIENTATION_LEFTTOP:
            return {y, x};
        case ORIENTATION_RIGHTTOP:
            return {y, kLastRow - x};
        case ORIENTATION_RIGHTBOT:
            return {kLastColumn - y, kLastRow - x};
        case ORIENTATION_LEFTBOT:
            return {kLastColumn - y, x};
        default:
            return {x, y};
        }
    };
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const auto [column, row] = stored(x, y);
            ASSERT_EQ(qRed(shown.pixel(x, y)), IndexAt(column, row, c.bits)) << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PaletteTest,
    ::testing::Values(PaletteCase{"Tiled1Bit", 1, true, ORIENTATION_TOPLEFT},
                      PaletteCase{"Tiled4Bits", 4, true, ORIENTATION_TOPLEFT},
                      PaletteCase{"Tiled8Bits", 8, true, ORIENTATION_TOPLEFT},
                      PaletteCase{"Tiled8BitsFromTheBottom", 8, true, ORIENTATION_BOTLEFT},
                      PaletteCase{"Strips4BitsFromTheBottom", 4, false, ORIENTATION_BOTLEFT},
                      PaletteCase{"Tiled8BitsFromTheRight", 8, true, ORIENTATION_TOPRIGHT},
                      PaletteCase{"Strips8BitsTurnedHalfway", 8, false, ORIENTATION_BOTRIGHT},
                      PaletteCase{"Strips1BitRowsFromTheLeft", 1, false, ORIENTATION_LEFTTOP},
                      PaletteCase{"Tiled4BitsRowsFromTheLeftUp", 4, true, ORIENTATION_LEFTBOT},
                      PaletteCase{"Tiled8BitsRowsFromTheRight", 8, true, ORIENTATION_RIGHTTOP},
                      PaletteCase{"Strips8BitsRowsFromTheRightUp", 8, false, ORIENTATION_RIGHTBOT},
                      PaletteCase{"Strips1BitFromTheRight", 1, false, ORIENTATION_TOPRIGHT},
                      PaletteCase{"Tiled1BitTurnedHalfway", 1, true, ORIENTATION_BOTRIGHT},
                      PaletteCase{"Strips1BitRowsFromTheRight", 1, false, ORIENTATION_RIGHTTOP},
                      PaletteCase{"Tiled1BitRowsFromTheRight", 1, true, ORIENTATION_RIGHTTOP},
                      PaletteCase{"Strips1BitRowsFromTheRightUp", 1, false, ORIENTATION_RIGHTBOT},
                      PaletteCase{"Tiled4BitsRowsFromTheRightUp", 4, true, ORIENTATION_RIGHTBOT}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether the one-bit pixel at a file's column x and row y is black: bits
// without a pattern a turn or mirror could map onto itself.
bool BlackAt(uint32_t x, uint32_t y) {
    return ((x * 2654435761u ^ y * 40503u ^ (x + 3 * y) * 97u) >> 9 & 1) != 0;
}

struct TurnedScanCase {
    const char* name;
    bool tiled;
    uint16_t orientation;
};

void PrintTo(const TurnedScanCase& c, std::ostream* out) {
    *out << c.name;
}

class TurnedScanTest : public ::testing::TestWithParam<TurnedScanCase> {};

// A one-bit scan whose rows are the picture's columns is turned eight by
// eight pixels at a time now, where it was turned a pixel at a time. Its
// sides here are no multiples of eight, and its rows turn into more
// columns than one band of the turn holds: every pixel stands where a
// plain turn of the file's rows puts it.
TEST_P(TurnedScanTest, EveryPixelStandsWhereTheTurnPutsIt) {
    const TurnedScanCase& c = GetParam();
    constexpr uint32_t kWidth = 1061;
    constexpr uint32_t kHeight = 45;
    constexpr uint32_t kSide = 32;
    TempFolder folder;
    const std::string path = folder.Path("turned.tif");
    {
        TIFF* tiff =
            OpenTiff(path, {kWidth, kHeight, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4});
        ASSERT_TRUE(tiff);
        TIFFSetField(tiff, TIFFTAG_ORIENTATION, c.orientation);
        // The pixels of a part of the file, its rows each starting on a byte.
        const auto part = [](uint32_t left, uint32_t top, uint32_t width, uint32_t height) {
            const std::size_t rowBytes = (width + 7) / 8;
            std::vector<BYTE> bytes(rowBytes * height, 0);
            for (uint32_t y = 0; y < height && top + y < kHeight; ++y)
                for (uint32_t x = 0; x < width && left + x < kWidth; ++x)
                    if (BlackAt(left + x, top + y))
                        bytes[y * rowBytes + x / 8] |= static_cast<BYTE>(0x80 >> x % 8);
            return bytes;
        };
        WriteParts(tiff, {kWidth, kHeight, c.tiled ? kSide : 0, 16}, part);
        TIFFClose(tiff);
    }
    CRasterImage read;
    ASSERT_EQ(LoadPath(read, path), 1);
    ASSERT_EQ(read.GetBitCount(), 1);
    ASSERT_EQ(read.GetWidth(), static_cast<int>(kHeight));
    ASSERT_EQ(read.GetHeight(), static_cast<int>(kWidth));
    // The file's column and row of the pixel shown at x, y.
    const uint16_t o = c.orientation;
    const auto stored = [o](uint32_t x, uint32_t y) -> std::pair<uint32_t, uint32_t> {
        const uint32_t column =
            o == ORIENTATION_RIGHTBOT || o == ORIENTATION_LEFTBOT ? kWidth - 1 - y : y;
        const uint32_t row =
            o == ORIENTATION_RIGHTTOP || o == ORIENTATION_RIGHTBOT ? kHeight - 1 - x : x;
        return {column, row};
    };
    // The bitmap's rows, bottom row first; black is entry 1 of the table.
    ASSERT_EQ(read.GetColors()[1].rgbRed, 0);
    const std::size_t rowBytes = CDibLayout::RowBytes(1, kHeight);
    std::size_t wrong = 0;
    for (uint32_t y = 0; y < kWidth; ++y) {
        const BYTE* row = read.GetBits() + (kWidth - 1 - y) * rowBytes;
        for (uint32_t x = 0; x < kHeight; ++x) {
            const auto [column, fileRow] = stored(x, y);
            const bool black = (row[x / 8] >> (7 - x % 8) & 1) != 0;
            if (black != BlackAt(column, fileRow) && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << ", " << y;
        }
        // The row's padding stays clear.
        for (uint32_t x = kHeight; x < rowBytes * 8; ++x)
            ASSERT_EQ(row[x / 8] >> (7 - x % 8) & 1, 0) << "padding " << x << ", " << y;
    }
    EXPECT_EQ(wrong, 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, TurnedScanTest,
    ::testing::Values(TurnedScanCase{"StripsRowsFromTheLeft", false, ORIENTATION_LEFTTOP},
                      TurnedScanCase{"StripsRowsFromTheRight", false, ORIENTATION_RIGHTTOP},
                      TurnedScanCase{"StripsRowsFromTheRightUp", false, ORIENTATION_RIGHTBOT},
                      TurnedScanCase{"StripsRowsFromTheLeftUp", false, ORIENTATION_LEFTBOT},
                      TurnedScanCase{"TilesRowsFromTheLeft", true, ORIENTATION_LEFTTOP},
                      TurnedScanCase{"TilesRowsFromTheRight", true, ORIENTATION_RIGHTTOP},
                      TurnedScanCase{"TilesRowsFromTheRightUp", true, ORIENTATION_RIGHTBOT},
                      TurnedScanCase{"TilesRowsFromTheLeftUp", true, ORIENTATION_LEFTBOT}),
    [](const auto& info) { return std::string(info.param.name); });

// A grey picture of 16384 x 16384 of which one tile of 256 x 256 is
// stored: its bitmap (256 MB) is refused before it is allocated.
TEST(TiffDibTest, ATiledGreyPictureClaimingMoreThanItsTilesHoldIsRefused) {
    TempFolder folder;
    const std::string path = folder.Path("tiled.tif");
    {
        TIFF* tiff =
            OpenTiff(path, {16384, 16384, 1, 8, PHOTOMETRIC_MINISBLACK, COMPRESSION_ADOBE_DEFLATE});
        ASSERT_TRUE(tiff);
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 256u);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, 256u);
        std::vector<BYTE> tile(256 * 256, 0);
        ASSERT_GE(TIFFWriteTile(tiff, tile.data(), 0, 0, 0, 0), 0);
        TIFFClose(tiff);
    }
    const long before = MarkPeakKilobytes();
    EXPECT_EQ(TiffReadDib(path.c_str(), 1), nullptr);
    EXPECT_LT(PeakKilobytes() - before, 16 * 1024);
}

TEST(TiffDibTest, DamagedOrMissingFilesGiveNothing) {
    TempFolder folder;
    WriteAll(folder.Path("text.tif"), Bytes{'I', 'I', 42, 0, 99, 99, 99, 99});
    EXPECT_EQ(TiffReadDib(folder.Path("text.tif").c_str(), 1), nullptr);
    EXPECT_EQ(TiffReadDib(folder.Path("missing.tif").c_str(), 1), nullptr);
    CRasterImage read;
    EXPECT_EQ(LoadPath(read, folder.Path("text.tif")), 0);
}

TEST(TiffDibTest, ACraftedDeflatePictureReads) {
    TempFolder folder;
    QByteArray pixels(16 * 4 * 3, 0);
    for (int i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<char>(i * 7);
    WriteAll(folder.Path("small.tif"), CraftedTiff(16, 4, 3, 8, Deflated(pixels)));
    CRasterImage read;
    ASSERT_EQ(LoadPath(read, folder.Path("small.tif")), 1);
    EXPECT_EQ(read.GetWidth(), 16);
    EXPECT_EQ(read.GetHeight(), 4);
    // Top row first in the file, bottom row first in the bitmap; B, G, R.
    const BYTE* top = read.GetBits() + 3 * CDibLayout::RowBytes(24, 16);
    EXPECT_EQ(top[0], 14);
    EXPECT_EQ(top[2], 0);
}

// A crafted grey picture whose samples per pixel are set apart from its
// bits per sample, which the crafted file gives once.
Bytes WithSamplesPerPixel(Bytes file, uint16_t samples) {
    // The seventh entry of the directory at 8, its value after tag, type and count.
    constexpr std::size_t kValueAt = 8 + 2 + 6 * 12 + 8;
    file[kValueAt] = static_cast<BYTE>(samples);
    file[kValueAt + 1] = static_cast<BYTE>(samples >> 8);
    return file;
}

struct BombCase {
    const char* name;
    Bytes file;
};

void PrintTo(const BombCase& bomb, std::ostream* out) {
    *out << bomb.name;
}

class TiffBombTest : public ::testing::TestWithParam<BombCase> {};

// A header claiming a picture far larger than its data once had the whole
// picture allocated (and filled) before a row was read. The pages the
// process takes are the count: a decode fills the bitmap's.
TEST_P(TiffBombTest, MendedIsRefusedBeforeThePictureIsAllocated) {
    TempFolder folder;
    WriteAll(folder.Path("bomb.tif"), GetParam().file);
    const long before = MarkPeakKilobytes();
    EXPECT_EQ(TiffReadDib(folder.Path("bomb.tif").c_str(), 1), nullptr);
    EXPECT_LT(PeakKilobytes() - before, 16 * 1024);
}

INSTANTIATE_TEST_SUITE_P(
    Bombs, TiffBombTest,
    ::testing::Values(
        BombCase{"DeflateRgbClaiming16384Square",
                 CraftedTiff(16384, 16384, 3, 8, Deflated(QByteArray(16384 * 3 * 64, 0)))},
        BombCase{"DeflateGreyClaiming16384Square",
                 CraftedTiff(16384, 16384, 1, 8, Deflated(QByteArray(16384 * 64, 0)))},
        BombCase{"HeaderWithoutPixelData",
                 CraftedTiff(16384, 16384, 3, 1, QByteArray(16384 * 3, 0), 1u << 30)},
        BombCase{"StripCountedEmpty", CraftedTiff(4096, 4096, 3, 1, QByteArray())},
        // One strip of 4096 x 4608: its samples and its bitmap (57 MB each)
        // pass as always decoded, but libtiff's 32-bit colours of the whole
        // strip, held at once (76 MB), went uncounted.
        BombCase{"SingleStripWhoseColoursOutgrowItsBitmap",
                 CraftedTiff(4096, 4608, 3, 8, Deflated(QByteArray(4096 * 3 * 64, 0)))},
        // One strip of 3000 x 3000 from 600 bytes: libtiff's samples of the
        // strip (27 MB), its 32-bit colours (36 MB) and the bitmap (27 MB)
        // each passed as always decoded, but were held together.
        BombCase{"SingleStripWhoseBuffersTogetherOutgrowTheBound",
                 CraftedTiff(3000, 3000, 3, 8, Deflated(QByteArray(3000 * 3 * 64, 0)))},
        // A picture of 6 x 16384 whose 8225 samples to the pixel libtiff
        // decodes (808 MB, filled where the data is short) before its colours.
        BombCase{
            "ThousandsOfSamplesToThePixel",
            WithSamplesPerPixel(CraftedTiff(6, 16384, 1, 8, Deflated(QByteArray(64, 0))), 8225)},
        // Tiles of 2^31 x 2^31 in separate planes: four planes of them are
        // 2^64 bytes, which counted as none, and the tile buffer allocated
        // for the grey one threw out of the reader.
        BombCase{"GreyTilesOfTwoToTheThirtyFirstInPlanes",
                 TiledTiff(100, 100, 1, 1u << 31, true, QByteArray(1000, 0))},
        BombCase{"ColourTilesOfTwoToTheThirtyFirstInPlanes",
                 TiledTiff(100, 100, 4, 1u << 31, true, QByteArray(1000, 0))},
        // A tile of 16384 x 16384 for a picture of 100 x 100, its bytes
        // within the bound of the file's 256 KB: allocated (256 MB) and read.
        BombCase{"TileFarLargerThanThePicture",
                 TiledTiff(100, 100, 1, 16384, false, QByteArray(256 * 1024, 0))}),
    [](const auto& info) { return std::string(info.param.name); });

struct SharedStripCase {
    const char* name;
    uint16_t samples;
};

void PrintTo(const SharedStripCase& c, std::ostream* out) {
    *out << c.name;
}

class TiffSharedStripTest : public ::testing::TestWithParam<SharedStripCase> {};

// 16384 one-row strips naming one 60-byte blob once counted as a megabyte
// of pixel data, enough to let a 16384 x 16384 picture be decoded: a
// minute and gigabytes for a 131 KB file.
TEST_P(TiffSharedStripTest, MendedStripsSharingTheirBytesCountThemOnce) {
    TempFolder folder;
    const std::string path = folder.Path("shared.tif");
    WriteAll(path, SharedStripTiff(16384, 16384, GetParam().samples));
    const long before = MarkPeakKilobytes();
    EXPECT_EQ(TiffReadDib(path.c_str(), 1), nullptr);
    // No row is decoded: the picture's bitmap alone would take 256 MB of
    // pages, and its decode a minute.
    EXPECT_LT(PeakKilobytes() - before, 64 * 1024);
}

INSTANTIATE_TEST_SUITE_P(Pictures, TiffSharedStripTest,
                         ::testing::Values(SharedStripCase{"Rgb", 3}, SharedStripCase{"Grey", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sharing bytes is no fault in itself: a small picture so made reads.
TEST(TiffDibTest, ASmallPictureOfStripsSharingTheirBytesReads) {
    for (uint16_t samples : {uint16_t{1}, uint16_t{3}}) {
        TempFolder folder;
        const std::string path = folder.Path("shared.tif");
        WriteAll(path, SharedStripTiff(16, 4, samples));
        CRasterImage read;
        ASSERT_EQ(LoadPath(read, path), 1) << samples;
        EXPECT_EQ(read.GetWidth(), 16);
        EXPECT_EQ(read.GetHeight(), 4);
        EXPECT_EQ(read.GetBitCount(), samples == 1 ? 8 : 24);
    }
}

// A colour picture was decoded whole into 32-bit colours, copied into a
// vector and that copied into the block: three copies at once, 160 MB for
// this 48 MB picture. It now goes straight into its block, a band of
// colours at a time.
TEST(TiffDibTest, MendedAColourPictureIsDecodedStraightIntoItsBlock) {
    TempFolder folder;
    const std::string path = folder.Path("large.tif");
    constexpr uint32_t kSide = 4096;
    {
        TIFF* tiff =
            OpenTiff(path, {kSide, kSide, 3, 8, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE});
        ASSERT_TRUE(tiff);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16u);
        std::vector<BYTE> line(kSide * 3);
        for (uint32_t row = 0; row < kSide; ++row) {
            // Red counts the rows, blue the columns.
            for (uint32_t x = 0; x < kSide; ++x) {
                line[3 * x] = static_cast<BYTE>(row);
                line[3 * x + 1] = 0;
                line[3 * x + 2] = static_cast<BYTE>(x);
            }
            ASSERT_GE(TIFFWriteScanline(tiff, line.data(), row, 0), 0);
        }
        TIFFClose(tiff);
    }
    const long before = MarkPeakKilobytes();
    HGLOBAL block = TiffReadDib(path.c_str(), 1);
    ASSERT_NE(block, nullptr);
    EXPECT_LT(PeakKilobytes() - before, 100 * 1024);
    CRasterImage read;
    ASSERT_TRUE(read.Attach(block));
    // The bitmap's first row is the file's last; B, G, R.
    const BYTE* bottom = read.GetBits();
    EXPECT_EQ(bottom[0], 0);
    EXPECT_EQ(bottom[2], static_cast<BYTE>(kSide - 1));
    const BYTE* top = read.GetBits() + (kSide - 1) * CDibLayout::RowBytes(24, kSide);
    EXPECT_EQ(top[3 * 5], 5);
    EXPECT_EQ(top[3 * 5 + 2], 0);
}

TEST(TiffDibTest, WritingRefusesAnUnsoundBlockAndAnUnwritablePath) {
    TempFolder folder;
    HGLOBAL junk = GlobalAlloc(GMEM_MOVEABLE, 10);
    EXPECT_FALSE(TiffWriteDib(folder.Path("junk.tif").c_str(), junk));
    GlobalFree(junk);
    CRasterImage image;
    ASSERT_EQ(image.Create(3, 3, 24), 1);
    EXPECT_FALSE(TiffWriteDib("/nonexistent-folder/x.tif", image.GetHandle()));
}

TEST(TiffDibTest, FailedWriteKeepsThePreviousFile) {
    CRasterImage image;
    ASSERT_EQ(image.Create(64, 64, 24), 1);
    TempFolder folder;
    const std::string path = folder.Path("full.tif");
    const Bytes previous{'o', 'l', 'd'};
    WriteAll(path, previous);
    bool written = true;
    {
        FileSizeLimit full;
        written = TiffWriteDib(path.c_str(), image.GetHandle());
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadAll(path), previous);
    EXPECT_EQ(QDir(QString::fromStdString(folder.Path(""))).entryList(QDir::Files).size(), 1);
}

} // namespace
