// The band painter splits a picture into bands of rows and paints each
// straight on the picture through a context of its own, held to the band's
// rows.

#include "app/BandPainter.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CPen.h"

#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct SplitCase {
    std::string name;
    int height;
    int threads;
    std::size_t bands;
};

void PrintTo(const SplitCase& split, std::ostream* out) {
    *out << split.name;
}

class BandSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(BandSplitTest, BandsCoverEveryRowOnceInOrder) {
    const SplitCase& split = GetParam();
    // An area off the image's corner: the bands keep its columns and rows.
    const QRect area(7, 11, 300, split.height);
    const std::vector<QRect> bands = BandPainter::Bands(area, split.threads);
    ASSERT_EQ(bands.size(), split.bands);
    int next = area.top();
    for (const QRect& band : bands) {
        EXPECT_EQ(band.top(), next);
        EXPECT_EQ(band.left(), area.left());
        EXPECT_EQ(band.width(), area.width());
        EXPECT_GE(band.height(), std::min(split.height, BandPainter::kMinBandRows));
        next = band.bottom() + 1;
    }
    EXPECT_EQ(next, area.bottom() + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, BandSplitTest,
    ::testing::Values(SplitCase{"one_thread", 1000, 1, 1}, SplitCase{"no_threads", 1000, 0, 1},
                      SplitCase{"as_many_as_threads", 1000, 8, 8},
                      SplitCase{"uneven_rows", 1001, 7, 7},
                      SplitCase{"short_image_fewer_bands", 100, 8, 2},
                      SplitCase{"thinner_than_a_band", 20, 8, 1}, SplitCase{"one_row", 1, 8, 1}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(BandPainterTest, KeepsOnlyEachBandsRowsOfWhatItPainted) {
    QImage target(40, 150, QImage::Format_RGB32);
    target.fill(Qt::black);
    const std::vector<QRect> bands = BandPainter::Bands(QRect(0, 0, 40, 150), 3);
    ASSERT_EQ(bands.size(), 3U);
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    const QRgb pixels[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    const RECT whole{0, 0, 40, 150};
    // Each band paints the whole image in its colour; the second says it
    // put device patterns.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(BandPainter::Paint(target, bands,
                                     [&](CImageDC& dc, std::size_t band) {
                                         dc.FillSolidRect(&whole, colours[band]);
                                         return band == 1;
                                     }),
                  BandPainter::Result::PaintedDevicePatterns);
        for (std::size_t band = 0; band < bands.size(); ++band)
            for (int y = bands[band].top(); y <= bands[band].bottom(); ++y)
                ASSERT_EQ(target.pixel(39, y), pixels[band]) << "row " << y;
    }
}

// Lines, dashes and hatch cells across the band edges, a strip off the left edge
// as a pan uncovers it: the bands' rows together are what one context
// painting the whole picture puts there, and the rest stays.
TEST(BandPainterTest, BandsPaintWhatOneContextPaintsOnTheWholePicture) {
    const auto scene = [](CDC& dc) {
        CBrush hatch;
        hatch.CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255));
        CPen pen;
        pen.CreatePen(PS_DOT, 1, RGB(255, 0, 0));
        dc.SelectObject(&hatch);
        dc.SelectObject(&pen);
        dc.Ellipse(-10, 5, 75, 190);
        const POINT chain[] = {{0, 0}, {69, 199}, {3, 150}, {60, 1}};
        dc.Polyline(chain, 4);
        // Dashes of a wide pen that reaches far beyond the picture.
        CPen dashed;
        dashed.CreatePen(PS_DASH, 3, RGB(0, 160, 0));
        dc.SelectObject(&dashed);
        dc.MoveTo(-4000, -900);
        dc.LineTo(65, 120);
        dc.LineTo(6000, 3000);
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(WHITE_BRUSH);
    };
    const QRgb before = qRgb(1, 2, 3);
    QImage whole(70, 200, QImage::Format_RGB32);
    whole.fill(before);
    {
        CImageDC dc(whole);
        scene(dc);
    }
    const QRect area(9, 0, 50, 200);
    const std::vector<QRect> bands = BandPainter::Bands(area, 3);
    ASSERT_EQ(bands.size(), 3U);
    QImage target(70, 200, QImage::Format_RGB32);
    target.fill(before);
    EXPECT_EQ(BandPainter::Paint(target, bands,
                                 [&](CImageDC& dc, std::size_t) {
                                     EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 70);
                                     EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 200);
                                     scene(dc);
                                     return dc.PaintedDevicePatterns();
                                 }),
              BandPainter::Result::PaintedDevicePatterns);
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
            ASSERT_EQ(target.pixel(x, y), area.contains(x, y) ? whole.pixel(x, y) : before)
                << "pixel " << x << "," << y;
}

TEST(BandPainterTest, OneBandPaintsStraightOnTheTarget) {
    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(Qt::black);
    EXPECT_EQ(BandPainter::Paint(target, BandPainter::Bands(QRect(0, 0, 10, 10), 4),
                                 [](CImageDC& dc, std::size_t) {
                                     const RECT whole{0, 0, 10, 10};
                                     dc.FillSolidRect(&whole, RGB(255, 255, 255));
                                     return false;
                                 }),
              BandPainter::Result::Painted);
    EXPECT_EQ(target.pixel(5, 5), qRgb(255, 255, 255));
}

// A strip a pan uncovers: each band paints the whole image, yet only the
// strip changes, each band's part of it in that band's colour.
TEST(BandPainterTest, PaintsOnlyTheArea) {
    // A colour a fresh image does not hold, so a pixel copied from outside
    // the area shows.
    const QRgb before = qRgb(1, 2, 3);
    QImage target(60, 150, QImage::Format_RGB32);
    target.fill(before);
    const QRect area(20, 5, 13, 140);
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0)};
    const QRgb pixels[] = {qRgb(255, 0, 0), qRgb(0, 255, 0)};
    const RECT whole{0, 0, 60, 150};
    for (const int threads : {1, 2}) {
        const std::vector<QRect> bands = BandPainter::Bands(area, threads);
        ASSERT_EQ(bands.size(), static_cast<std::size_t>(threads));
        ASSERT_EQ(BandPainter::Paint(target, bands,
                                     [&](CImageDC& dc, std::size_t band) {
                                         dc.FillSolidRect(&whole, colours[band]);
                                         return false;
                                     }),
                  BandPainter::Result::Painted);
        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) {
                QRgb expected = before;
                for (std::size_t band = 0; band < bands.size(); ++band)
                    if (bands[band].contains(x, y))
                        expected = pixels[band];
                ASSERT_EQ(target.pixel(x, y), expected)
                    << threads << " bands, pixel " << x << "," << y;
            }
        }
    }
}

// A band that runs out of memory: the paint ends with the std::bad_alloc
// itself, which the open and the view know, once every band has stopped.
// Qt's pool handed it over as a QUnhandledException, which no one caught.
struct RunOutCase {
    std::string name;
    std::size_t band;
};

void PrintTo(const RunOutCase& c, std::ostream* out) {
    *out << c.name;
}

class BandRunningOutTest : public ::testing::TestWithParam<RunOutCase> {};

TEST_P(BandRunningOutTest, EndsThePaintWithTheSameException_Mended) {
    QImage target(40, 8 * BandPainter::kMinBandRows, QImage::Format_RGB32);
    const std::vector<QRect> bands = BandPainter::Bands(target.rect(), 8);
    ASSERT_EQ(bands.size(), 8U);
    std::atomic<int> running = 0;
    EXPECT_THROW(BandPainter::Paint(target, bands,
                                    [&](CImageDC&, std::size_t band) {
                                        ++running;
                                        const struct Done {
                                            std::atomic<int>& running;
                                            ~Done() { --running; }
                                        } done{running};
                                        if (band == GetParam().band)
                                            throw std::bad_alloc();
                                        return false;
                                    }),
                 std::bad_alloc);
    EXPECT_EQ(running, 0);
}

INSTANTIATE_TEST_SUITE_P(Bands, BandRunningOutTest,
                         ::testing::Values(RunOutCase{"first_band", 0},
                                           RunOutCase{"middle_band", 4},
                                           RunOutCase{"last_band", 7}),
                         [](const ::testing::TestParamInfo<RunOutCase>& info) {
                             return info.param.name;
                         });

} // namespace
