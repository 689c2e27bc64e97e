// A device-independent bitmap stretched onto a context: which rows the
// source rectangle names (from the lower edge of a bottom-up bitmap) and
// which way up the picture lands, in the drawing's y-up mapping and in
// plain pixels, with an asymmetric picture that cannot pass turned over.
#include "platform/gdi/BitmapDefs.h"
#include "platform/gdi/CDibLayout.h"
#include "platform/gdi/CImageDC.h"
#include "tests/platform/gdi/PictureDib.h"
#include "tests/support/OneBitScan.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/SizeTellingDC.h"
#include "tests/support/UprightPicture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <ostream>
#include <vector>

namespace {

constexpr int kSide = 20;
constexpr int kSurface = 40;

using Dib = PictureDib;

struct StretchCase {
    const char* name;
    bool upwards;
    bool topDown;
    RECT destination; // x, y, width, height in logical units
    RECT source;      // x, y, width, height in bitmap pixels
    const char* seen;
    int side = kSide; // of the square picture
};

void PrintTo(const StretchCase& c, std::ostream* out) {
    *out << c.name;
}

// The picture stretched onto a white surface of 40 x 40 pixels, in the
// view's y-up mapping or in plain pixels; the rectangles as x, y, width,
// height.
QImage Stretched(bool upwards, bool topDown, const RECT& destination, const RECT& source,
                 int side = kSide) {
    const Dib dib(upright::Picture(side, side), topDown);
    QImage surface(kSurface, kSurface, QImage::Format_RGB32);
    surface.fill(Qt::white);
    {
        CImageDC dc(surface);
        if (upwards)
            upright::MapUpwards(dc, kSurface);
        EXPECT_EQ(dc.StretchDIBits(destination.left, destination.top, destination.right,
                                   destination.bottom, source.left, source.top, source.right,
                                   source.bottom, dib.bits.data(), dib.Info(), DIB_RGB_COLORS,
                                   SRCCOPY),
                  side);
    }
    return surface;
}

// How a context is kept to a rectangle of the surface: by its clip, or held
// to it as a band of a banded paint is.
enum class Within { Clip, Part };

// The same, drawn within a rectangle of the surface only.
QImage StretchedWithin(Within within, const QRect& rect, bool upwards, bool topDown,
                       const RECT& destination, const RECT& source, int side) {
    const Dib dib(upright::Picture(side, side), topDown);
    QImage surface(kSurface, kSurface, QImage::Format_RGB32);
    surface.fill(Qt::white);
    {
        CImageDC dc = within == Within::Part ? CImageDC(surface, rect) : CImageDC(surface);
        if (within == Within::Clip)
            dc.IntersectClipRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
        if (upwards)
            upright::MapUpwards(dc, kSurface);
        dc.StretchDIBits(destination.left, destination.top, destination.right, destination.bottom,
                         source.left, source.top, source.right, source.bottom, dib.bits.data(),
                         dib.Info(), DIB_RGB_COLORS, SRCCOPY);
    }
    return surface;
}

// Only the part of the picture a clip or a band shows is converted: each
// band of a banded paint, and each quarter, shows what the whole paint
// shows there.
void ExpectBandsPaintAsTheWhole(bool upwards, bool topDown, const RECT& destination,
                                const RECT& source, int side = kSide) {
    const QImage whole = Stretched(upwards, topDown, destination, source, side);
    for (const Within within : {Within::Clip, Within::Part})
        for (const QRect& rect :
             {QRect(0, 0, kSurface, 7), QRect(0, 13, kSurface, 5), QRect(0, 29, kSurface, 11),
              QRect(17, 0, 6, kSurface), QRect(21, 21, 19, 19)}) {
            const QImage part =
                StretchedWithin(within, rect, upwards, topDown, destination, source, side);
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    ASSERT_EQ(part.pixel(x, y), whole.pixel(x, y))
                        << x << "," << y << " in " << rect.x() << "," << rect.y() << " "
                        << rect.width() << "x" << rect.height()
                        << (within == Within::Part ? " held" : " clipped");
        }
}

class StretchDIBitsTest : public ::testing::TestWithParam<StretchCase> {};

TEST_P(StretchDIBitsTest, BandsPaintWhatTheWholePaintDoes) {
    const StretchCase& c = GetParam();
    ExpectBandsPaintAsTheWhole(c.upwards, c.topDown, c.destination, c.source, c.side);
}

TEST(StretchDIBitsPartTest, StretchedAndShrunkBandsPaintWhatTheWholePaintDoes) {
    ExpectBandsPaintAsTheWhole(false, false, {3, 5, 33, 31}, {0, 0, 20, 20});
    ExpectBandsPaintAsTheWhole(false, true, {38, 2, -31, 37}, {2, 3, 15, 14});
    ExpectBandsPaintAsTheWhole(true, false, {4, 4, 11, 9}, {0, 20, 20, -20});
    ExpectBandsPaintAsTheWhole(false, false, {-10, -30, 60, 90}, {5, 5, 10, 10});
}

// Every band of a paint converted the whole picture to 32-bit colours and
// copied it twice more: a 64 MB grey picture cost 768 MB a band, on each
// of the paint's threads at once. A band converts what it shows now.
TEST(StretchDIBitsPartTest, MendedABandConvertsOnlyThePartItShows) {
    constexpr int kLarge = 8192;
    struct {
        BITMAPINFOHEADER header{};
        RGBQUAD colors[256]{};
    } info;
    info.header.biSize = sizeof info.header;
    info.header.biWidth = kLarge;
    info.header.biHeight = kLarge;
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = 256;
    for (int i = 0; i < 256; ++i)
        info.colors[i] =
            RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    std::vector<BYTE> bits(std::size_t{kLarge} * kLarge, 0x40);
    QImage surface(400, 400, QImage::Format_RGB32);
    surface.fill(Qt::white);
    const long before = MarkPeakKilobytes();
    {
        CImageDC dc(surface);
        dc.IntersectClipRect(0, 0, 400, 50);
        EXPECT_EQ(dc.StretchDIBits(0, 0, 400, 400, 0, 0, kLarge, kLarge, bits.data(),
                                   reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                   SRCCOPY),
                  kLarge);
    }
    EXPECT_LT(PeakKilobytes() - before, 128 * 1024);
    EXPECT_EQ(surface.pixel(200, 25), qRgb(0x40, 0x40, 0x40));
    EXPECT_EQ(surface.pixel(200, 75), qRgb(255, 255, 255));
}

// A band of a banded paint, held to its rows with no clip of its own,
// converted the rows the whole view shows: every band the whole picture.
// Each converts its own share now: the enlarged picture is read once for
// each device pixel of the band's rows, so that its edges land where its
// mapping puts them.
TEST(StretchDIBitsPartTest, MendedABandHeldToItsRowsConvertsOnlyItsShare) {
    constexpr int kPicture = 100;
    constexpr int kView = 400;
    constexpr int kBands = 8;
    const Dib dib(upright::Picture(kPicture, kPicture), false);
    QImage surface(kView, kView, QImage::Format_RGB32);
    surface.fill(Qt::white);
    int converted = 0;
    for (int band = 0; band < kBands; ++band) {
        const QRect rows(0, band * kView / kBands, kView, kView / kBands);
        SizeTellingDC dc(surface, rows);
        EXPECT_EQ(dc.StretchDIBits(0, 0, kView, kView, 0, 0, kPicture, kPicture, dib.bits.data(),
                                   dib.Info(), DIB_RGB_COLORS, SRCCOPY),
                  kPicture);
        ASSERT_EQ(dc.copied.size(), 1U);
        EXPECT_EQ(dc.copied.front().width(), kView);
        EXPECT_LE(dc.copied.front().height(), kView / kBands) << "band " << band;
        converted += dc.copied.front().height();
    }
    EXPECT_LE(converted, kView);
    QImage whole(kView, kView, QImage::Format_RGB32);
    whole.fill(Qt::white);
    {
        CImageDC dc(whole);
        dc.StretchDIBits(0, 0, kView, kView, 0, 0, kPicture, kPicture, dib.bits.data(), dib.Info(),
                         DIB_RGB_COLORS, SRCCOPY);
    }
    EXPECT_EQ(surface, whole);
}

// A scan fitted to a window was converted whole to 32-bit colours at each
// paint, a gigabyte for this one; it is read where the window's pixels
// fall now, whole or in bands, and shows the same.
TEST(StretchDIBitsPartTest, MendedAFittedScanConvertsNoMorePixelsThanItFills) {
    constexpr int kView = 1024;
    const OneBitScan scan;
    QImage surface(kView, kView, QImage::Format_RGB32);
    surface.fill(qRgb(255, 0, 0));
    const long before = MarkPeakKilobytes();
    long long converted = 0;
    for (const QRect& part :
         {QRect(0, 0, kView, kView / 2), QRect(0, kView / 2, kView, kView / 2)}) {
        SizeTellingDC dc(surface, part);
        EXPECT_EQ(dc.StretchDIBits(0, 0, kView, kView, 0, 0, OneBitScan::kSide, OneBitScan::kSide,
                                   scan.bits.data(), scan.Info(), DIB_RGB_COLORS, SRCCOPY),
                  OneBitScan::kSide);
        for (const QSize& size : dc.copied)
            converted += static_cast<long long>(size.width()) * size.height();
    }
    EXPECT_LT(PeakKilobytes() - before, 32 * 1024);
    EXPECT_LE(converted, static_cast<long long>(kView) * kView);
    // 16 source pixels to a device pixel: the square fills 64, the band 4.
    EXPECT_EQ(surface.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(surface.pixel(63, 63), qRgb(0, 0, 0));
    EXPECT_EQ(surface.pixel(64, 64), qRgb(255, 255, 255));
    for (int x = 512; x < 516; ++x)
        EXPECT_EQ(surface.pixel(x, 700), qRgb(0, 0, 0)) << x;
    EXPECT_EQ(surface.pixel(511, 700), qRgb(255, 255, 255));
    EXPECT_EQ(surface.pixel(516, 700), qRgb(255, 255, 255));
    EXPECT_EQ(surface.pixel(kView - 1, kView - 1), qRgb(255, 255, 255));
}

// A picture of one-pixel black and white stripes halved on the device: the
// smooth stretch blends each pair of stripes to grey, the plain one keeps
// one of them.
TEST(StretchDIBitsPartTest, AHalvedPictureBlendsOnlyWhenStretchedSmoothly) {
    struct {
        BITMAPINFOHEADER header{};
        RGBQUAD colors[2]{};
    } info;
    info.header.biSize = sizeof info.header;
    info.header.biWidth = 8;
    info.header.biHeight = 8;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = 2;
    info.colors[1] = RGBQUAD{255, 255, 255, 0};
    std::vector<BYTE> bits(8 * 4, 0);
    for (int row = 0; row < 8; ++row)
        bits[static_cast<std::size_t>(row) * 4] = 0x55;
    for (const int mode : {COLORONCOLOR, HALFTONE}) {
        QImage surface(4, 4, QImage::Format_RGB32);
        surface.fill(qRgb(255, 0, 0));
        {
            CImageDC dc(surface);
            dc.SetStretchBltMode(mode);
            EXPECT_EQ(dc.StretchDIBits(0, 0, 4, 4, 0, 0, 8, 8, bits.data(),
                                       reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                       SRCCOPY),
                      8);
        }
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const QRgb pixel = surface.pixel(x, y);
                EXPECT_EQ(qRed(pixel), qBlue(pixel)) << x << "," << y;
                if (mode == HALFTONE)
                    EXPECT_NEAR(qGray(pixel), 128, 2) << x << "," << y;
                else
                    EXPECT_EQ(pixel, surface.pixel(0, 0)) << x << "," << y;
            }
    }
}

// A picture reduced smoothly on a wide device goes out in strips of a few
// megabytes of samples each. A strip ends at a whole device row: no row is
// made of one strip's last sample and the next one's first, so each row
// blends its pair of stripes to grey where the strips join as elsewhere.
TEST(StretchDIBitsPartTest, SmoothStripsEndAtWholeDeviceRows) {
    // A third of the picture each way, two samples to a device pixel:
    // 20,000 samples across, so a strip of 4 Mi samples holds 209 down, an
    // odd number. Sample 2k of a column takes source row 3k, sample 2k + 1
    // row 3k + 2: the rows 3k are black, the others white.
    constexpr int kWidth = 30000;
    constexpr int kHeight = 450;
    constexpr int kDeviceWidth = kWidth / 3;
    constexpr int kDeviceHeight = kHeight / 3;
    struct {
        BITMAPINFOHEADER header{};
        RGBQUAD colors[2]{};
    } info;
    info.header.biSize = sizeof info.header;
    info.header.biWidth = kWidth;
    info.header.biHeight = -kHeight;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = 2;
    info.colors[1] = RGBQUAD{255, 255, 255, 0};
    const std::size_t rowBytes = CDibLayout::RowBytes(1, kWidth);
    std::vector<BYTE> bits(rowBytes * kHeight, 0xFF);
    for (std::size_t row = 0; row < kHeight; row += 3)
        std::memset(bits.data() + row * rowBytes, 0, rowBytes);
    QImage surface(kDeviceWidth, kDeviceHeight, QImage::Format_RGB32);
    surface.fill(qRgb(255, 0, 0));
    {
        CImageDC dc(surface);
        dc.SetStretchBltMode(HALFTONE);
        EXPECT_EQ(dc.StretchDIBits(0, 0, kDeviceWidth, kDeviceHeight, 0, 0, kWidth, kHeight,
                                   bits.data(), reinterpret_cast<const BITMAPINFO*>(&info),
                                   DIB_RGB_COLORS, SRCCOPY),
                  kHeight);
    }
    for (int y = 0; y < kDeviceHeight; ++y)
        for (const int x : {0, kDeviceWidth / 2, kDeviceWidth - 1})
            ASSERT_NEAR(qGray(surface.pixel(x, y)), 128, 16) << x << "," << y;
}

TEST_P(StretchDIBitsTest, PictureLandsTheWayItsExtentsSay) {
    const StretchCase& c = GetParam();
    const QImage surface = Stretched(c.upwards, c.topDown, c.destination, c.source, c.side);
    const QRect box = upright::InkBox(surface, qRgb(255, 255, 255));
    EXPECT_EQ(box, QRect(10, 10, kSide, kSide));
    EXPECT_EQ(upright::Seen(surface, box), c.seen);
}

INSTANTIATE_TEST_SUITE_P(
    Extents, StretchDIBitsTest,
    ::testing::Values(
        // The raster image's own call on the view: named from the top row
        // with a negative height, onto a box whose y runs up.
        StretchCase{"ViewMappingFromTheTopRowDown",
                    true,
                    false,
                    {10, 10, 20, 20},
                    {0, 20, 20, -20},
                    "upright"},
        StretchCase{"PixelsWholeBitmap", false, false, {10, 10, 20, 20}, {0, 0, 20, 20}, "upright"},
        StretchCase{
            "PixelsTopDownBitmap", false, true, {10, 10, 20, 20}, {0, 0, 20, 20}, "upright"},
        // A metafile's form: the box named from its lower edge upwards.
        StretchCase{"PixelsBothHeightsNegative",
                    false,
                    false,
                    {10, 30, 20, -20},
                    {0, 20, 20, -20},
                    "upright"},
        StretchCase{"PixelsNegativeSourceHeight",
                    false,
                    false,
                    {10, 10, 20, 20},
                    {0, 20, 20, -20},
                    "upside down"},
        StretchCase{"PixelsNegativeSourceWidth",
                    false,
                    false,
                    {10, 10, 20, 20},
                    {20, 0, -20, 20},
                    "mirrored"},
        // A picture four times the box: each device pixel takes one source
        // pixel, counted from the far end of a mirrored axis.
        StretchCase{"ShrunkUpright", false, false, {10, 10, 20, 20}, {0, 0, 80, 80}, "upright", 80},
        StretchCase{"ShrunkNegativeSourceWidth",
                    false,
                    false,
                    {10, 10, 20, 20},
                    {80, 0, -80, 80},
                    "mirrored",
                    80},
        StretchCase{"ShrunkNegativeDestinationWidth",
                    false,
                    false,
                    {30, 10, -20, 20},
                    {0, 0, 80, 80},
                    "mirrored",
                    80},
        StretchCase{"ShrunkNegativeSourceHeight",
                    false,
                    true,
                    {10, 10, 20, 20},
                    {0, 80, 80, -80},
                    "upside down",
                    80}),
    [](const ::testing::TestParamInfo<StretchCase>& info) { return info.param.name; });

// The source rows of a bottom-up bitmap count from its lower edge: the
// upper half of the picture starts half way up.
TEST(StretchDIBitsPartTest, UpperHalfOfABottomUpBitmap) {
    const QImage surface = Stretched(false, false, {10, 10, 20, 10}, {0, 10, 20, 10});
    EXPECT_EQ(surface.pixel(11, 11), upright::kMark);
    EXPECT_EQ(surface.pixel(15, 18), upright::kTopLeft);
    EXPECT_EQ(surface.pixel(25, 18), upright::kTopRight);
    EXPECT_EQ(surface.pixel(15, 21), qRgb(255, 255, 255));
}

// How many pixels outside the box differ from the white background.
int InkOutside(const QImage& surface, const QRect& box) {
    int ink = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (!box.contains(x, y) && surface.pixel(x, y) != qRgb(255, 255, 255))
                ++ink;
    return ink;
}

// Source rectangles at the ends of what a record can hold draw what part of
// the picture they name, without overflowing on the way: never a pixel
// outside the destination.
TEST(StretchDIBitsPartTest, ExtremeSourceRectanglesDrawWithoutHarm) {
    constexpr LONG kLow = std::numeric_limits<LONG>::min();
    constexpr LONG kHigh = std::numeric_limits<LONG>::max();
    const QRect destination(10, 10, kSide, kSide);
    for (const bool topDown : {false, true})
        for (const LONG x : {kLow, 0, kHigh})
            for (const LONG y : {kLow, 0, kHigh})
                for (const LONG width : {kLow, 20, kHigh})
                    for (const LONG height : {kLow, -20, kHigh}) {
                        const QImage surface =
                            Stretched(true, topDown, {10, 10, 20, 20}, {x, y, width, height});
                        EXPECT_EQ(InkOutside(surface, destination), 0)
                            << "source " << x << "," << y << " " << width << "x" << height
                            << (topDown ? " top down" : " bottom up");
                    }
}

} // namespace
