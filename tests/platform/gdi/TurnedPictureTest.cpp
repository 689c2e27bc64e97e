// A picture stretched under a world transform that turns it: where it
// lands at quarter, eighth and other turns, mirrored by its extents or not,
// enlarged or reduced, painted whole or in bands; and that it is read only
// where it shows, on a device and into a metafile, however large it is.
#include "platform/gdi/CEnhMetaFilePlayer.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/gdi/EmfDefs.h"
#include "tests/platform/gdi/EmfTestFiles.h"
#include "tests/platform/gdi/PictureDib.h"
#include "tests/platform/gdi/PixelCountingDC.h"
#include "tests/support/OneBitScan.h"
#include "tests/support/UprightPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kSurface = 80;
constexpr int kBox = 40;
constexpr QRgb kWhite = qRgb(255, 255, 255);

// A turn by that many degrees about the surface's middle, from the x axis
// towards the y axis (clockwise on the device).
XFORM TurnAbout(double degrees, double centre) {
    const double turn = degrees * std::numbers::pi / 180;
    return XFORM{static_cast<float>(std::cos(turn)),  static_cast<float>(std::sin(turn)),
                 static_cast<float>(-std::sin(turn)), static_cast<float>(std::cos(turn)),
                 static_cast<float>(centre),          static_cast<float>(centre)};
}

struct TurnCase {
    const char* name;
    double degrees;
    // Negative source extents: the picture mirrored across, or upside down.
    bool mirrorX;
    bool mirrorY;
};

void PrintTo(const TurnCase& c, std::ostream* out) {
    *out << c.name;
}

// The square picture of that side stretched onto the logical box of 40
// about the origin under the turn, on a white surface of 80 pixels, the
// whole surface or only a part of it painted.
QImage Turned(const TurnCase& c, int side, int stretchMode,
              const std::optional<QRect>& part = std::nullopt) {
    const PictureDib dib(upright::Picture(side, side), false);
    QImage surface(kSurface, kSurface, QImage::Format_RGB32);
    surface.fill(kWhite);
    {
        CImageDC dc = part ? CImageDC(surface, *part) : CImageDC(surface);
        dc.SetStretchBltMode(stretchMode);
        dc.SetGraphicsMode(GM_ADVANCED);
        const XFORM world = TurnAbout(c.degrees, kSurface / 2);
        dc.SetWorldTransform(&world);
        EXPECT_EQ(dc.StretchDIBits(-kBox / 2, -kBox / 2, kBox, kBox, c.mirrorX ? side : 0,
                                   c.mirrorY ? side : 0, c.mirrorX ? -side : side,
                                   c.mirrorY ? -side : side, dib.bits.data(), dib.Info(),
                                   DIB_RGB_COLORS, SRCCOPY),
                  side);
    }
    return surface;
}

// The device pixel under the point of the upright picture at those
// fractions of its width (from the left) and height (from the top).
QPoint Under(const TurnCase& c, double across, double down) {
    const double x = -kBox / 2.0 + kBox * (c.mirrorX ? 1 - across : across);
    const double y = -kBox / 2.0 + kBox * (c.mirrorY ? 1 - down : down);
    const double turn = c.degrees * std::numbers::pi / 180;
    const double centre = kSurface / 2.0;
    return QPoint(static_cast<int>(std::floor(centre + x * std::cos(turn) - y * std::sin(turn))),
                  static_cast<int>(std::floor(centre + x * std::sin(turn) + y * std::cos(turn))));
}

void ExpectLanded(const QImage& surface, const TurnCase& c, const std::string& how) {
    struct Place {
        double across;
        double down;
        QRgb colour;
    };
    // Quarter middles, the mark in the top left corner, and beyond each side.
    const Place places[] = {{0.25, 0.25, upright::kTopLeft},
                            {0.75, 0.25, upright::kTopRight},
                            {0.25, 0.75, upright::kBottomLeft},
                            {0.75, 0.75, upright::kBottomRight},
                            {0.1, 0.1, upright::kMark},
                            {-0.15, 0.5, kWhite},
                            {1.15, 0.5, kWhite},
                            {0.5, -0.15, kWhite},
                            {0.5, 1.15, kWhite}};
    for (const Place& place : places) {
        const QPoint at = Under(c, place.across, place.down);
        EXPECT_EQ(surface.pixel(at) & 0xFFFFFF, place.colour & 0xFFFFFF)
            << how << ": " << place.across << "," << place.down << " at " << at.x() << ","
            << at.y();
    }
    // The picture covers its turned box, give or take its rasterised edges.
    int covered = 0;
    for (int y = 0; y < kSurface; ++y)
        for (int x = 0; x < kSurface; ++x)
            covered += (surface.pixel(x, y) & 0xFFFFFF) != (kWhite & 0xFFFFFF);
    EXPECT_NEAR(covered, kBox * kBox, 4 * kBox) << how;
}

class TurnedPicture : public ::testing::TestWithParam<TurnCase> {};

// Twice enlarged or five times reduced, each device pixel reads the source
// pixel under it: plain or smooth, the picture lands the same.
TEST_P(TurnedPicture, LandsWhereTheTurnPutsIt) {
    for (const int side : {kBox / 2, kBox * 5})
        for (const int mode : {COLORONCOLOR, HALFTONE})
            ExpectLanded(Turned(GetParam(), side, mode), GetParam(),
                         "side " + std::to_string(side) + (mode == HALFTONE ? " smooth" : ""));
}

// Each band of a banded paint, and each clip, shows what the whole paint
// shows there, whichever way a band reads the picture.
TEST_P(TurnedPicture, BandsPaintWhatTheWholePaintDoes) {
    for (const int side : {kBox / 2, kBox * 5}) {
        const QImage whole = Turned(GetParam(), side, COLORONCOLOR);
        for (const QRect& band : {QRect(0, 0, kSurface, 23), QRect(0, 23, kSurface, 3),
                                  QRect(0, 26, kSurface, 54), QRect(31, 0, 7, kSurface)}) {
            const QImage part = Turned(GetParam(), side, COLORONCOLOR, band);
            for (int y = 0; y < kSurface; ++y)
                for (int x = 0; x < kSurface; ++x)
                    ASSERT_EQ(part.pixel(x, y),
                              band.contains(x, y) ? whole.pixel(x, y) : qRgb(255, 255, 255))
                        << "side " << side << " at " << x << "," << y << " in band " << band.y()
                        << "+" << band.height();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnedPicture,
                         ::testing::Values(TurnCase{"Quarter", 90, false, false},
                                           TurnCase{"QuarterMirrored", 90, true, false},
                                           TurnCase{"QuarterUpsideDown", 90, false, true},
                                           TurnCase{"Eighth", 45, false, false},
                                           TurnCase{"EighthMirrored", 45, true, false},
                                           TurnCase{"EighthUpsideDown", 45, false, true},
                                           TurnCase{"Thirty", 30, false, false},
                                           TurnCase{"Half", 180, false, false},
                                           TurnCase{"BackSixty", -60, true, true}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) {
                             return info.param.name;
                         });

// A 16-bit picture turned on the screen shows its channels shifted up to
// eight bits, as it does upright, enlarged or reduced.
class TurnedSixteenBits : public ::testing::TestWithParam<int> {};

TEST_P(TurnedSixteenBits, ShowsItsChannelsShiftedUp) {
    const int side = GetParam();
    const std::size_t rowBytes = CDibLayout::RowBytes(16, side);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = side;
    header.biHeight = side;
    header.biPlanes = 1;
    header.biBitCount = 16;
    header.biCompression = BI_RGB;
    // Red 31, green 10, blue 1 in five bits each.
    const WORD pixel = 31 << 10 | 10 << 5 | 1;
    std::vector<BYTE> bits(rowBytes * static_cast<std::size_t>(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            bits[y * rowBytes + 2 * x] = static_cast<BYTE>(pixel & 0xFF);
            bits[y * rowBytes + 2 * x + 1] = static_cast<BYTE>(pixel >> 8);
        }
    QImage surface(kSurface, kSurface, QImage::Format_RGB32);
    surface.fill(kWhite);
    {
        CImageDC dc(surface);
        dc.SetGraphicsMode(GM_ADVANCED);
        const XFORM world = TurnAbout(30, kSurface / 2);
        dc.SetWorldTransform(&world);
        dc.StretchDIBits(-kBox / 2, -kBox / 2, kBox, kBox, 0, 0, side, side, bits.data(),
                         reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, SRCCOPY);
    }
    EXPECT_EQ(surface.pixel(kSurface / 2, kSurface / 2), qRgb(248, 80, 8));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TurnedSixteenBits, ::testing::Values(4, 400),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param < kBox ? "Enlarged" : "Reduced");
                         });

// The scan stretched onto a box of 300 about the middle of a surface of
// 512, turned by 30 degrees, as a metafile that draws scans places it.
constexpr int kScanSurface = 512;
constexpr int kScanBox = 300;

XFORM ScanTurn() {
    return TurnAbout(30, kScanSurface / 2);
}

// Where the scan's black square in its top left corner lands, and a point
// of its white, both well inside.
QPoint ScanPoint(double across, double down) {
    const TurnCase turn{"", 30, false, false};
    const double x = -kScanBox / 2.0 + kScanBox * across;
    const double y = -kScanBox / 2.0 + kScanBox * down;
    const double t = turn.degrees * std::numbers::pi / 180;
    const double centre = kScanSurface / 2.0;
    return QPoint(static_cast<int>(centre + x * std::cos(t) - y * std::sin(t)),
                  static_cast<int>(centre + x * std::sin(t) + y * std::cos(t)));
}

void ExpectScanShows(const QImage& surface) {
    EXPECT_EQ(surface.pixel(ScanPoint(0.03, 0.03)), qRgb(0, 0, 0));
    EXPECT_EQ(surface.pixel(ScanPoint(0.25, 0.25)), qRgb(255, 255, 255));
    EXPECT_EQ(surface.pixel(ScanPoint(0.75, 0.5)), qRgb(255, 255, 255));
    EXPECT_EQ(surface.pixel(2, 2), qRgb(255, 0, 0));
}

const QRect kBands[] = {QRect(0, 0, kScanSurface, 128), QRect(0, 128, kScanSurface, 128),
                        QRect(0, 256, kScanSurface, 128), QRect(0, 384, kScanSurface, 128)};

// A scan turned by the world transform was converted whole to 32-bit
// colours for each band that painted it: 16384 x 16384 pixels, a gigabyte,
// four times here. A band reads only the device pixels it shows now.
TEST(TurnedPictureTest, MendedATurnedScanConvertsNoMorePixelsThanItShows) {
    const OneBitScan scan;
    QImage surface(kScanSurface, kScanSurface, QImage::Format_RGB32);
    surface.fill(qRgb(255, 0, 0));
    std::uint64_t converted = 0;
    for (const QRect& band : kBands) {
        PixelCountingDC dc(surface, band);
        dc.SetGraphicsMode(GM_ADVANCED);
        const XFORM world = ScanTurn();
        dc.SetWorldTransform(&world);
        EXPECT_EQ(dc.StretchDIBits(-kScanBox / 2, -kScanBox / 2, kScanBox, kScanBox, 0, 0,
                                   OneBitScan::kSide, OneBitScan::kSide, scan.bits.data(),
                                   scan.Info(), DIB_RGB_COLORS, SRCCOPY),
                  OneBitScan::kSide);
        converted += dc.converted;
    }
    EXPECT_LE(converted, std::uint64_t{kScanSurface} * kScanSurface);
    ExpectScanShows(surface);
}

// A metafile context that tells how many pixels it was handed.
class CountingMetaFileDC : public CMetaFileDC {
public:
    std::uint64_t converted = 0;

protected:
    BOOL OnBlt(const QRectF& target, const QImage& source, QPainter::CompositionMode mode,
               bool smooth) override {
        converted += static_cast<std::uint64_t>(source.width()) * source.height();
        return CMetaFileDC::OnBlt(target, source, mode, smooth);
    }
};

// The scan turned into a metafile; with a frame, that of the surface at 96
// dpi, first painted white so that the bounds hold all of it.
EmfTestFiles::Bytes TurnedScanMetafile(const OneBitScan& scan, bool framed,
                                       std::uint64_t* converted) {
    CountingMetaFileDC dc;
    const RECT frame{0, 0, 13547, 13547};
    dc.CreateEnhanced(nullptr, nullptr, framed ? &frame : nullptr, nullptr);
    if (framed)
        dc.PatBlt(0, 0, kScanSurface, kScanSurface, WHITENESS);
    dc.SetGraphicsMode(GM_ADVANCED);
    const XFORM world = ScanTurn();
    dc.SetWorldTransform(&world);
    EXPECT_EQ(dc.StretchDIBits(-kScanBox / 2, -kScanBox / 2, kScanBox, kScanBox, 0, 0,
                               OneBitScan::kSide, OneBitScan::kSide, scan.bits.data(), scan.Info(),
                               DIB_RGB_COLORS, SRCCOPY),
              OneBitScan::kSide);
    *converted = dc.converted;
    return EmfTestFiles::Close(dc);
}

// Recorded into a metafile, the turned scan was converted whole only to
// learn the box it covers. The record keeps the whole call, the bitmap as
// given, and the bounds its turned box, with nothing converted.
TEST(TurnedPictureTest, MendedAMetafileRecordsATurnedScanWithoutConvertingIt) {
    const OneBitScan scan;
    std::uint64_t converted = 1;
    const EmfTestFiles::Bytes file = TurnedScanMetafile(scan, false, &converted);
    EXPECT_EQ(converted, 0u);
    std::size_t recorded = 0;
    for (const EmfTestFiles::Bytes& record : EmfTestFiles::Records(file))
        if (EmfTestFiles::Dword(record, 0) == EMR_STRETCHDIBITS)
            recorded += record.size();
    EXPECT_GT(recorded, scan.bits.size());
    EXPECT_LT(recorded, scan.bits.size() + 1024);
    // The bounds are the box of the square of 300 turned by 30 degrees, 410
    // on a side about the middle.
    const double half =
        kScanBox / 2.0 * (std::cos(std::numbers::pi / 6) + std::sin(std::numbers::pi / 6));
    const double centre = kScanSurface / 2.0;
    for (const auto& [word, edge] : {std::pair{0, centre - half}, std::pair{1, centre - half},
                                     std::pair{2, centre + half}, std::pair{3, centre + half}})
        EXPECT_NEAR(static_cast<LONG>(EmfTestFiles::Dword(file, 8 + 4 * word)), edge, 1.5)
            << "bound " << word;
}

// Played in the bands of a view's paint, the metafile's turned scan was
// converted whole in each band, a gigabyte at a time. Each band reads the
// pixels it shows now.
TEST(TurnedPictureTest, MendedAPlayedMetafileConvertsOnlyTheTurnedPixelsItShows) {
    std::uint64_t recorded = 0;
    const EmfTestFiles::Bytes file = TurnedScanMetafile(OneBitScan(), true, &recorded);
    QImage surface(kScanSurface, kScanSurface, QImage::Format_RGB32);
    surface.fill(qRgb(255, 0, 0));
    std::uint64_t converted = 0;
    for (const QRect& band : kBands) {
        PixelCountingDC dc(surface, band);
        CEnhMetaFilePlayer player(file.data(), file.size());
        EXPECT_TRUE(player.Play(dc, RECT{0, 0, kScanSurface, kScanSurface}));
        converted += dc.converted;
    }
    EXPECT_LE(converted, std::uint64_t{kScanSurface} * kScanSurface);
    EXPECT_EQ(surface.pixel(ScanPoint(0.03, 0.03)), qRgb(0, 0, 0));
    EXPECT_EQ(surface.pixel(ScanPoint(0.25, 0.25)), qRgb(255, 255, 255));
    EXPECT_EQ(surface.pixel(ScanPoint(0.75, 0.5)), qRgb(255, 255, 255));
}

} // namespace
