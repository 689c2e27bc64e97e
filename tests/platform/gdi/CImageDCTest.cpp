/*
 * Checks pixel by pixel what CImageDC, a CDC painting on a QImage, draws: line ends, raster
 * operations, dashed and capped pens, Bezier counts, rectangles, fills and hatches, fill rules,
 * clips with SaveDC and RestoreDC, object selection, block transfers, mapping modes, device
 * capabilities and text. Each test paints on a fresh image from Filled and reads it back through
 * the GdiTestImages helpers. These give pixels as COLORREF values and rows or columns as strings,
 * with '#' for a pixel that differs from the given background and '.' for one that matches. Where
 * a whole result is compared, a Qt painting or a copy of the image's own bytes is the reference.
 */
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CBrushConverter.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/CStockObjects.h"
#include "tests/platform/gdi/GdiTestImages.h"
#include "tests/platform/gdi/GradientImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace {

using GdiTestImages::At;
using GdiTestImages::ChangedBox;
using GdiTestImages::Column;
using GdiTestImages::CountChanged;
using GdiTestImages::Filled;
using GdiTestImages::Row;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Equal only when size, format and every byte of the image data match, padding included, so the
// check goes by raw bytes rather than by colours read back.
bool SameBytes(const QImage& a, const QImage& b) {
    return a.size() == b.size() && a.format() == b.format() &&
           std::memcmp(a.constBits(), b.constBits(), static_cast<std::size_t>(a.sizeInBytes())) ==
               0;
}

// Repeats period until there are at least length characters and cuts there: Repeat("ab", 5) gives
// "ababa".
std::string Repeat(const std::string& period, std::size_t length) {
    std::string text;
    while (text.size() < length)
        text += period;
    return text.substr(0, length);
}

// The view keeps copies of its image and tells by the cache key whether
// anything painted on it since: every route must leave a copy alone and give
// the image a new key.
TEST(CImageDCCopies, PaintingLeavesACopyAloneAndGivesANewKey) {
    QImage image = Filled(40, 30, kWhite);
    const std::vector<std::pair<const char*, std::function<void(CDC&)>>> routes = {
        {"thin line",
         [](CDC& dc) {
             dc.MoveTo(2, 2);
             dc.LineTo(30, 20);
         }},
        {"fill", [](CDC& dc) { dc.FillSolidRect(5, 5, 10, 10, kRed); }},
        {"pixel", [](CDC& dc) { dc.SetPixel(7, 7, kBlue); }},
    };
    for (const auto& [name, paint] : routes) {
        // A shallow copy that shares the image's data under Qt's implicit sharing, so painting has
        // to detach the image and leave these bytes as they were.
        const QImage copy = image;
        // A deep copy to compare both against.
        const QImage before = image.copy();
        const qint64 key = image.cacheKey();
        {
            CImageDC dc(image);
            paint(dc);
        }
        EXPECT_TRUE(SameBytes(copy, before)) << name;
        EXPECT_FALSE(SameBytes(image, before)) << name;
        // A new cache key is how the view learns the image changed.
        EXPECT_NE(image.cacheKey(), key) << name;
    }
}

// A line from from to to. lastDrawn is the last pixel it paints and pixels is the count, with the
// end point itself left out.
struct LineCase {
    POINT from;
    POINT to;
    POINT lastDrawn;
    int pixels;
};

class LineEnds : public testing::TestWithParam<LineCase> {};

TEST_P(LineEnds, LeaveOutTheLastPixel) {
    const LineCase& c = GetParam();
    QImage image = Filled(20, 20, kWhite);
    CImageDC dc(image);
    dc.MoveTo(c.from);
    EXPECT_TRUE(dc.LineTo(c.to));
    EXPECT_EQ(At(image, c.to.x, c.to.y), kWhite);
    EXPECT_EQ(At(image, c.lastDrawn.x, c.lastDrawn.y), kBlack);
    EXPECT_EQ(At(image, c.from.x, c.from.y), kBlack);
    EXPECT_EQ(CountChanged(image, kWhite), c.pixels);
    // The current position still moves to the end point, though that pixel stays white.
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(c.to));
}

// Each line is 10 steps long and so paints 10 pixels: from (2, 5) to (12, 5), x runs 2 to 11.
INSTANTIATE_TEST_SUITE_P(Table, LineEnds,
                         testing::Values(LineCase{{2, 5}, {12, 5}, {11, 5}, 10},
                                         LineCase{{12, 5}, {2, 5}, {3, 5}, 10},
                                         LineCase{{5, 2}, {5, 12}, {5, 11}, 10},
                                         LineCase{{2, 2}, {12, 12}, {11, 11}, 10},
                                         LineCase{{12, 12}, {2, 2}, {3, 3}, 10}));

// A zero-length line and a polyline of two equal points both succeed but paint no pixel.
TEST(CImageDCTest, ALineThatDoesNotMoveDrawsNothing) {
    QImage image = Filled(10, 10, kWhite);
    CImageDC dc(image);
    dc.MoveTo(5, 5);
    EXPECT_TRUE(dc.LineTo(5, 5));
    const POINT twice[2] = {{3, 3}, {3, 3}};
    EXPECT_TRUE(dc.Polyline(twice, 2));
    EXPECT_EQ(CountChanged(image, kWhite), 0);
}

TEST(CImageDCTest, PolylineDrawsEachJointOnceAndLeavesOutTheEnd) {
    QImage image = Filled(20, 20, kWhite);
    CImageDC dc(image);
    const POINT chain[3] = {{1, 1}, {10, 1}, {10, 10}};
    EXPECT_TRUE(dc.Polyline(chain, 3));
    // (1, 1) to (10, 1) paints x 1 to 9, and (10, 1) to (10, 10) paints y 1 to 9: 9 + 9 = 18. The
    // joint is painted once, by the second segment, and the last point is left out.
    EXPECT_EQ(CountChanged(image, kWhite), 18);
    EXPECT_EQ(At(image, 10, 1), kBlack);
    EXPECT_EQ(At(image, 10, 10), kWhite);
    // One point makes no segment, so the call fails.
    EXPECT_FALSE(dc.Polyline(chain, 1));
}

TEST(CImageDCTest, ReversedXorPolylineSetsEveryPixelOnce) {
    QImage image = Filled(12, 12, kWhite);
    CImageDC dc(image);
    dc.SelectStockObject(WHITE_PEN); // white XOR white is black
    dc.SetROP2(R2_XORPEN);
    const POINT chain[3] = {{10, 10}, {10, 1}, {1, 1}};
    dc.Polyline(chain, 3);
    // Nine pixels run down column 10 from y 10 to 2, and nine along row 1 from x 10 to 2. Had the
    // joint (10, 1) been drawn twice, it would have turned back to white.
    EXPECT_EQ(CountChanged(image, kWhite), 18);
    EXPECT_EQ(At(image, 10, 10), kBlack);
    EXPECT_EQ(At(image, 10, 1), kBlack);
    EXPECT_EQ(At(image, 1, 1), kWhite);
    // The same chain again XORs every pixel back.
    dc.Polyline(chain, 3);
    EXPECT_EQ(CountChanged(image, kWhite), 0);
}

TEST(CImageDCTest, XorRubberBandDrawnTwiceRestoresTheBytes) {
    // A gradient gives the pixels differing values, so an XOR that missed or doubled a pixel shows
    // in the bytes.
    QImage image = GradientImage(40, 30);
    const QImage before = image.copy();
    const COLORREF grey = RGB(0xC0, 0xC0, 0xC0);
    CImageDC dc(image);
    CPen pen;
    // Width 0 draws one pixel wide.
    pen.CreatePen(PS_SOLID, 0, grey);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.SetROP2(R2_XORPEN);
    // With a null brush the rectangles draw only their frames.
    dc.SelectStockObject(NULL_BRUSH);
    dc.SetBkMode(TRANSPARENT);

    // The frame covers x 5 to 29 and y 5 to 19; the right and bottom edges at 30 and 20 are left
    // out.
    dc.Rectangle(5, 5, 30, 20);
    // Every frame pixel, corners included, is inverted once.
    for (const QPoint corner : {QPoint(5, 5), QPoint(29, 5), QPoint(29, 19), QPoint(5, 19)})
        EXPECT_EQ(At(image, corner.x(), corner.y()), At(before, corner.x(), corner.y()) ^ grey);
    // Column 30 lies just past the frame and (10, 10) inside it, and neither changes.
    EXPECT_EQ(At(image, 30, 10), At(before, 30, 10));
    EXPECT_EQ(At(image, 10, 10), At(before, 10, 10));

    // Tracking: erase the old frame, draw the new one, and erase that too.
    dc.Rectangle(5, 5, 30, 20);
    dc.Rectangle(5, 5, 12, 25);
    dc.Rectangle(5, 5, 12, 25);
    EXPECT_TRUE(SameBytes(image, before));

    // Thirty-six points 0.1745 radians apart, about ten degrees each, go once round a circle of
    // radius 9 about (20, 15).
    POINT ring[36];
    for (int i = 0; i < 36; ++i)
        ring[i] = POINT{20 + static_cast<LONG>(std::lround(9 * std::cos(i * 0.1745))),
                        15 + static_cast<LONG>(std::lround(9 * std::sin(i * 0.1745)))};
    dc.Polygon(ring, 36);
    EXPECT_FALSE(SameBytes(image, before));
    dc.Polygon(ring, 36);
    EXPECT_TRUE(SameBytes(image, before));
    dc.SetROP2(R2_COPYPEN);
    // SelectObject answers the pen it replaces.
    EXPECT_EQ(dc.SelectObject(oldPen), &pen);
}

TEST(CImageDCTest, NotDrawnTwiceRestoresTheBytes) {
    QImage image = GradientImage(30, 30);
    const QImage before = image.copy();
    CImageDC dc(image);
    // R2_NOT inverts what is there, whatever the pen and brush colours. Pixel (10, 10) is inverted
    // once, not by both fill and frame, so a second rectangle restores every byte.
    dc.SetROP2(R2_NOT);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.Rectangle(2, 3, 25, 27);
    EXPECT_EQ(At(image, 10, 10), At(before, 10, 10) ^ 0xFFFFFF);
    dc.Rectangle(2, 3, 25, 27);
    EXPECT_TRUE(SameBytes(image, before));
}

TEST(CImageDCTest, MaskPenFillGivesTheAndOfBothColours) {
    const COLORREF left = RGB(0xF0, 0x80, 0x3C);
    const COLORREF right = RGB(0x0F, 0xFF, 0xC3);
    const COLORREF fill = RGB(0x99, 0x66, 0xFF);
    QImage image = Filled(20, 10, left);
    {
        QPainter painter(&image);
        painter.fillRect(10, 0, 10, 10, QColor(0x0F, 0xFF, 0xC3));
    }
    CImageDC dc(image);
    CBrush brush;
    brush.CreateSolidBrush(fill);
    dc.SelectObject(&brush);
    dc.SelectStockObject(NULL_PEN);
    dc.SetROP2(R2_MASKPEN);
    const POINT square[4] = {{2, 2}, {18, 2}, {18, 8}, {2, 8}};
    dc.Polygon(square, 4);
    // R2_MASKPEN ANDs the brush colour into the image. On the left: 0xF0 & 0x99 = 0x90, 0x80 &
    // 0x66 = 0x00, 0x3C & 0xFF = 0x3C.
    EXPECT_EQ(At(image, 5, 5), left & fill);
    EXPECT_EQ(At(image, 15, 5), right & fill);
    // Row 0 lies above the square, and x = 18 is its right edge, which a penless polygon leaves
    // out.
    EXPECT_EQ(At(image, 5, 0), left);
    EXPECT_EQ(At(image, 18, 5), right);
}

TEST(CImageDCTest, UserStylePenRunsAlongAWideLine) {
    QImage image = Filled(100, 20, kWhite);
    CImageDC dc(image);
    CPen pen;
    const LOGBRUSH black{BS_SOLID, kBlack, 0};
    const DWORD style[2] = {10, 5};
    // A 5-wide pen with flat ends and a user style of 10 on and 5 off.
    ASSERT_TRUE(pen.ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_USERSTYLE, 5, black, 2, style));
    dc.SelectObject(&pen);
    dc.MoveTo(0, 10);
    dc.LineTo(100, 10);
    // The 5-wide line centred on row 10 covers rows 8 to 12, each with the same 15-pixel period
    // starting at x 0.
    const std::string runs = Repeat("##########.....", 100);
    for (int y = 8; y <= 12; ++y)
        EXPECT_EQ(Row(image, y, kWhite), runs) << "row " << y;
    // With flat ends and an exact width, the rows just outside stay untouched.
    EXPECT_EQ(Row(image, 7, kWhite), std::string(100, '.'));
    EXPECT_EQ(Row(image, 13, kWhite), std::string(100, '.'));
}

TEST(CImageDCTest, OddUserStyleSwapsDashesAndGapsOnItsSecondPass) {
    QImage image = Filled(60, 5, kWhite);
    CImageDC dc(image);
    CPen pen;
    const LOGBRUSH black{BS_SOLID, kBlack, 0};
    const DWORD style[3] = {6, 3, 3};
    ASSERT_TRUE(pen.ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_USERSTYLE, 1, black, 3, style));
    dc.SelectObject(&pen);
    dc.MoveTo(0, 2);
    dc.LineTo(60, 2);
    // An odd count runs the style twice per period, the second time with dashes and gaps swapped:
    // 6 on, 3 off, 3 on, then 6 off, 3 on, 3 off, 24 pixels in all.
    EXPECT_EQ(Row(image, 2, kWhite), Repeat("######...###......###...", 60));
}

TEST(CImageDCTest, GeometricEndCaps) {
    const auto span = [](DWORD cap) {
        QImage image = Filled(40, 20, kWhite);
        CImageDC dc(image);
        CPen pen;
        pen.ExtCreatePen(PS_GEOMETRIC | cap, 6, LOGBRUSH{BS_SOLID, kBlack, 0}, 0, nullptr);
        dc.SelectObject(&pen);
        dc.MoveTo(10, 10);
        dc.LineTo(20, 10);
        const std::string row = Row(image, 10, kWhite);
        return std::make_pair(static_cast<int>(row.find('#')), static_cast<int>(row.rfind('#')));
    };
    // A 6-wide pen from x 10 to 20. Flat ends cover x 10 to 19, with the end pixel left out as for
    // thin lines. Square ends reach half the width, 3 pixels, further each way: 7 to 22.
    EXPECT_EQ(span(PS_ENDCAP_FLAT), std::make_pair(10, 19));
    EXPECT_EQ(span(PS_ENDCAP_SQUARE), std::make_pair(7, 22));
}

TEST(CImageDCTest, DashedCosmeticPenFillsItsGapsInOpaqueMode) {
    QImage image = Filled(20, 4, kWhite);
    CImageDC dc(image);
    CPen pen;
    pen.CreatePen(PS_DOT, 1, kBlack);
    dc.SelectObject(&pen);
    // The background mode starts opaque, so the gaps of the dot pattern take the background
    // colour.
    dc.SetBkColor(kRed);
    dc.MoveTo(0, 1);
    dc.LineTo(12, 1);
    EXPECT_EQ(At(image, 0, 1), kBlack);
    EXPECT_EQ(At(image, 3, 1), kRed);
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(0, 2);
    dc.LineTo(12, 2);
    EXPECT_EQ(At(image, 3, 2), kWhite);
    // This cosmetic dot pen runs 3 pixels on and 3 off.
    EXPECT_EQ(Row(image, 2, kWhite, 0, 12), "###...###...");
}

// count is how many points go to PolyBezier, and drawn is what the call must answer.
struct BezierCase {
    int count;
    BOOL drawn;
};

class BezierCounts : public testing::TestWithParam<BezierCase> {};

TEST_P(BezierCounts, DrawOnlyWholeSegments) {
    QImage image = Filled(40, 40, kWhite);
    CImageDC dc(image);
    const POINT points[7] = {{2, 2}, {10, 30}, {30, 30}, {35, 5}, {20, 2}, {10, 10}, {5, 35}};
    EXPECT_EQ(dc.PolyBezier(points, GetParam().count), GetParam().drawn);
    EXPECT_EQ(CountChanged(image, kWhite) > 0, GetParam().drawn != FALSE);
}

// PolyBezier takes one start point plus three per curve: 4 and 7 draw one and two curves, while 1,
// 5 and 6 fail and paint nothing.
INSTANTIATE_TEST_SUITE_P(Table, BezierCounts,
                         testing::Values(BezierCase{4, TRUE}, BezierCase{5, FALSE},
                                         BezierCase{6, FALSE}, BezierCase{7, TRUE},
                                         BezierCase{1, FALSE}));

TEST(CImageDCTest, RectangleLeavesOutItsRightAndBottomEdges) {
    QImage image = Filled(12, 10, kWhite);
    CImageDC dc(image);
    dc.SelectStockObject(NULL_BRUSH);
    // Frame at x 2 to 7 and y 2 to 5.
    dc.Rectangle(2, 2, 8, 6);
    EXPECT_EQ(Row(image, 2, kWhite), "..######....");
    EXPECT_EQ(Row(image, 3, kWhite), "..#....#....");
    EXPECT_EQ(Row(image, 5, kWhite), "..######....");
    EXPECT_EQ(Row(image, 6, kWhite), "............");
    // Without a pen the filled area is one pixel smaller on both axes.
    dc.SelectStockObject(NULL_PEN);
    dc.SelectStockObject(BLACK_BRUSH);
    // Fills x 2 to 6 and y 7 to 8.
    dc.Rectangle(2, 7, 8, 10);
    EXPECT_EQ(Row(image, 7, kWhite), "..#####.....");
    EXPECT_EQ(Row(image, 8, kWhite), "..#####.....");
    EXPECT_EQ(Row(image, 9, kWhite), "............");
}

TEST(CImageDCTest, FillRectIgnoresThePenAndTheRasterOperation) {
    QImage image = Filled(10, 10, kWhite);
    CImageDC dc(image);
    dc.SetROP2(R2_XORPEN);
    CBrush red;
    red.CreateSolidBrush(kRed);
    const RECT rect{1, 1, 5, 5};
    // The XOR mode does not apply: the box takes plain red, with its right and bottom edges at 5
    // left out.
    dc.FillRect(&rect, &red);
    EXPECT_EQ(At(image, 1, 1), kRed);
    EXPECT_EQ(At(image, 4, 4), kRed);
    EXPECT_EQ(At(image, 5, 4), kWhite);
    EXPECT_EQ(At(image, 4, 5), kWhite);
    dc.FillSolidRect(6, 6, 2, 2, kBlue);
    EXPECT_EQ(At(image, 7, 7), kBlue);
    EXPECT_EQ(At(image, 8, 7), kWhite);
    // FillSolidRect leaves its colour as the background colour.
    EXPECT_EQ(dc.GetBkColor(), kBlue);
}

// Where the black pixels of a 32 x 32 hatch fill lie.
QImage HatchFill(int hatch, const RECT& area, POINT viewportOrigin = {0, 0}) {
    QImage image = Filled(32, 32, kWhite);
    CImageDC dc(image);
    // Shifts where logical coordinates land on the device, which must not move the hatch cells.
    dc.SetViewportOrg(viewportOrigin);
    CBrush brush;
    brush.CreateHatchBrush(hatch, kBlack);
    dc.SelectObject(&brush);
    dc.SelectStockObject(NULL_PEN);
    dc.SetBkMode(TRANSPARENT);
    dc.Rectangle(area.left, area.top, area.right, area.bottom);
    return image;
}

class HatchBrushes : public testing::TestWithParam<int> {};

TEST_P(HatchBrushes, AlignTheirCellsToTheDeviceOrigin) {
    // A right and bottom of 33 fill all 32 × 32 pixels, since a penless rectangle leaves out one
    // column and one row.
    const QImage whole = HatchFill(GetParam(), RECT{0, 0, 33, 33});
    const QImage shifted = HatchFill(GetParam(), RECT{3, 5, 30, 27});
    // Both rectangles sit at device (3, 5) to (30, 27): the moved one's (-2, 0) to (25, 22) plus
    // the origin (5, 5). Penless, they fill x 3 to 28 and y 5 to 25, the span compared below.
    const QImage moved = HatchFill(GetParam(), RECT{-2, 0, 25, 22}, POINT{5, 5});
    int compared = 0;
    for (int y = 5; y < 26; ++y) {
        for (int x = 3; x < 29; ++x) {
            ASSERT_EQ(At(shifted, x, y), At(whole, x, y)) << x << "," << y;
            ASSERT_EQ(At(moved, x, y), At(whole, x, y)) << x << "," << y;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 21 * 26);
    EXPECT_GT(CountChanged(whole, kWhite), 0);
    // The pattern repeats every 8 pixels.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(At(whole, x, y), At(whole, x + 8, y + 8));
}

INSTANTIATE_TEST_SUITE_P(AllSix, HatchBrushes,
                         testing::Values(HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL,
                                         HS_CROSS, HS_DIAGCROSS));

// True when every black pixel continues to (x + dx, y + dy).
bool Continues(const QImage& image, int dx, int dy) {
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x)
            if (At(image, x, y) == kBlack && At(image, x + dx, y + dy) != kBlack)
                return false;
    return true;
}

TEST(CImageDCTest, HatchDirections) {
    const RECT all{0, 0, 33, 33};
    const QImage horizontal = HatchFill(HS_HORIZONTAL, all);
    EXPECT_TRUE(Continues(horizontal, 1, 0));
    EXPECT_FALSE(Continues(horizontal, 0, 1));
    const QImage vertical = HatchFill(HS_VERTICAL, all);
    EXPECT_TRUE(Continues(vertical, 0, 1));
    EXPECT_FALSE(Continues(vertical, 1, 0));
    // Forward diagonal runs down to the right, backward diagonal up to the right.
    const QImage forward = HatchFill(HS_FDIAGONAL, all);
    EXPECT_TRUE(Continues(forward, 1, 1));
    EXPECT_FALSE(Continues(forward, 1, -1));
    const QImage backward = HatchFill(HS_BDIAGONAL, all);
    EXPECT_TRUE(Continues(backward, 1, -1));
    EXPECT_FALSE(Continues(backward, 1, 1));
    // A cross hatch has four full rows and four full columns of 32 pixels: 128 + 128 − 16
    // crossings = 240 = 16 × 15.
    EXPECT_EQ(CountChanged(HatchFill(HS_CROSS, all), kWhite), 16 * 15);
}

TEST(CImageDCTest, OpaqueHatchPaintsTheBackgroundColour) {
    QImage image = Filled(16, 16, kWhite);
    CImageDC dc(image);
    CBrush brush;
    brush.CreateHatchBrush(HS_HORIZONTAL, kBlack);
    dc.SelectObject(&brush);
    dc.SelectStockObject(NULL_PEN);
    dc.SetBkColor(kRed);
    // Rows 0 to 7 get one hatch line and seven rows of red background.
    dc.Rectangle(0, 0, 17, 9);
    dc.SetBkMode(TRANSPARENT);
    // Transparent, rows 8 to 15 get the hatch line only.
    dc.Rectangle(0, 8, 17, 17);
    int red = 0;
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y)
            red += At(image, x, y) == kRed;
    // Only the first rectangle paints red: 16 × 7 = 112.
    EXPECT_EQ(red, 16 * 7);
    // In the second band, row 11 is the one black row, and nothing there is red.
    EXPECT_EQ(Column(image, 0, kWhite).substr(8), "...#....");
}

TEST(CImageDCTest, PolygonFillModes) {
    // Two nested squares traced the same way round.
    const POINT points[8] = {{0, 0}, {20, 0}, {20, 20}, {0, 20},
                             {5, 5}, {15, 5}, {15, 15}, {5, 15}};
    const int counts[2] = {4, 4};
    QImage image = Filled(21, 21, kWhite);
    CImageDC dc(image);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.SelectStockObject(NULL_PEN);
    // SetPolyFillMode answers the mode it replaces, here the starting ALTERNATE.
    EXPECT_EQ(dc.SetPolyFillMode(WINDING), ALTERNATE);
    dc.PolyPolygon(points, counts, 2);
    // Both squares wind the same way, so under WINDING the inner one counts twice and fills.
    EXPECT_EQ(At(image, 10, 10), kBlack);
    image.fill(Qt::white);
    dc.SetPolyFillMode(ALTERNATE);
    dc.PolyPolygon(points, counts, 2);
    // Under ALTERNATE the inner square is crossed twice and stays a hole, while (2, 10) between
    // the squares fills.
    EXPECT_EQ(At(image, 10, 10), kWhite);
    EXPECT_EQ(At(image, 2, 10), kBlack);
    const int bad[2] = {4, 1};
    // A figure of one point makes the whole call fail.
    EXPECT_FALSE(dc.PolyPolygon(points, bad, 2));
}

// Many figures in one call: a square, thousands of small triangles strewn
// over it and each other, and a square last that overlaps the first, all
// turning the same way. Under the alternate rule a pixel is filled where
// an odd number of them cover it, under the winding rule where any does,
// however far apart in the call they stand, exactly as one Qt path of them
// all fills, with a solid or a hatched brush.
struct ManyFiguresCase {
    const char* name;
    // A clip rectangle, empty for none.
    QRect clip;
    // The part of the image the context is held to, empty for the whole.
    QRect part;
    // Unless a case says otherwise: the alternate rule, a solid black brush and a transparent
    // background.
    int fillMode = ALTERNATE;
    LOGBRUSH brush{BS_SOLID, kBlack, 0};
    int bkMode = TRANSPARENT;
};

// gtest prints a case by its name.
void PrintTo(const ManyFiguresCase& c, std::ostream* os) {
    *os << c.name;
}

class ManyFiguresTest : public ::testing::TestWithParam<ManyFiguresCase> {};

TEST_P(ManyFiguresTest, FillAsOnePathOfThemAll) {
    std::vector<POINT> points = {{10, 10}, {110, 10}, {110, 90}, {10, 90}};
    // A fixed seed gives the same figures on every run, and the reference and the context draw the
    // same list.
    unsigned seed = 7;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        // Takes the state from bit 16 up, reduced to 0 to range − 1.
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
    };
    for (int i = 0; i < 9000; ++i) {
        const int x = next(190);
        const int y = next(140);
        // The elements of a braced list are evaluated left to right, so the three calls of next
        // keep their order under any compiler.
        points.insert(points.end(), {{x, y}, {x + 3 + next(9), y + next(4)}, {x + next(5), y + 6}});
    }
    points.insert(points.end(), {{60, 50}, {180, 50}, {180, 130}, {60, 130}});
    // One square, 9000 triangles, one square: 4 + 27000 + 4 points.
    std::vector<int> counts(1, 4);
    counts.insert(counts.end(), 9000, 3);
    counts.push_back(4);

    const ManyFiguresCase& c = GetParam();
    QImage expected = Filled(200, 150, kWhite);
    {
        // The reference is one QPainterPath of every figure under the matching Qt fill rule.
        QPainterPath path;
        path.setFillRule(c.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        std::size_t first = 0;
        for (const int count : counts) {
            path.moveTo(points[first].x, points[first].y);
            for (int k = 1; k < count; ++k)
                path.lineTo(points[first + k].x, points[first + k].y);
            path.closeSubpath();
            first += static_cast<std::size_t>(count);
        }
        QPainter painter(&expected);
        if (!GetParam().clip.isEmpty())
            painter.setClipRect(GetParam().clip);
        // Intersecting the part keeps the reference empty outside it, as the held context must be.
        if (!GetParam().part.isEmpty())
            painter.setClipRect(GetParam().part, Qt::IntersectClip);
        painter.setPen(Qt::NoPen);
        painter.setBrush(CBrushConverter::ToQBrush(c.brush));
        painter.setBackgroundMode(c.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
        // The blue background shows only under an opaque hatch, as with the context's SetBkColor
        // below.
        painter.setBackground(QColor(0, 0, 255));
        painter.drawPath(path);
    }
    QImage image = Filled(200, 150, kWhite);
    {
        // An empty part means the whole image.
        const QRect part = GetParam().part.isEmpty() ? image.rect() : GetParam().part;
        CImageDC dc(image, part);
        const QRect& clip = GetParam().clip;
        if (!clip.isEmpty())
            dc.IntersectClipRect(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
        CBrush brush;
        brush.CreateBrushIndirect(&c.brush);
        dc.SelectObject(&brush);
        dc.SelectStockObject(NULL_PEN);
        dc.SetPolyFillMode(c.fillMode);
        dc.SetBkMode(c.bkMode);
        dc.SetBkColor(RGB(0, 0, 255));
        ASSERT_TRUE(dc.PolyPolygon(points.data(), counts.data(), static_cast<int>(counts.size())));
    }
    // The single call must match the Qt path byte for byte.
    EXPECT_TRUE(SameBytes(image, expected));
}

INSTANTIATE_TEST_SUITE_P(
    Fills, ManyFiguresTest,
    ::testing::Values(ManyFiguresCase{"WholeImage", {}, {}},
                      ManyFiguresCase{"Clipped", QRect(30, 20, 120, 90), {}},
                      ManyFiguresCase{"HeldToABand", {}, QRect(0, 40, 200, 48)},
                      ManyFiguresCase{"ClippedInABand", QRect(5, 5, 100, 100),
                                      QRect(0, 70, 200, 60)},
                      ManyFiguresCase{"Winding", {}, {}, WINDING},
                      ManyFiguresCase{"WindingClippedInABand", QRect(5, 5, 100, 100),
                                      QRect(0, 70, 200, 60), WINDING},
                      ManyFiguresCase{"Hatched", {}, {}, ALTERNATE, {BS_HATCHED, kBlack, HS_CROSS}},
                      ManyFiguresCase{"HatchedOnItsBackground",
                                      {},
                                      {},
                                      ALTERNATE,
                                      {BS_HATCHED, kBlack, HS_DIAGCROSS},
                                      OPAQUE},
                      ManyFiguresCase{"HatchedWindingInABand",
                                      {},
                                      QRect(0, 37, 200, 50),
                                      WINDING,
                                      {BS_HATCHED, kBlack, HS_FDIAGONAL}}),
    [](const ::testing::TestParamInfo<ManyFiguresCase>& info) { return info.param.name; });

TEST(CImageDCTest, SetPixelAndGetPixelStayInsideTheClip) {
    QImage image = Filled(20, 20, kWhite);
    CImageDC dc(image);
    // The clip covers x and y 0 to 9. Writes outside it, or outside the image at x = -1, answer
    // CLR_INVALID and change nothing.
    EXPECT_EQ(dc.IntersectClipRect(0, 0, 10, 10), SIMPLEREGION);
    EXPECT_EQ(dc.SetPixel(5, 5, kRed), kRed);
    EXPECT_EQ(dc.SetPixel(12, 12, kRed), CLR_INVALID);
    EXPECT_EQ(dc.SetPixel(-1, 3, kRed), CLR_INVALID);
    EXPECT_EQ(At(image, 12, 12), kWhite);
    EXPECT_EQ(dc.GetPixel(5, 5), kRed);
    EXPECT_EQ(dc.GetPixel(12, 12), CLR_INVALID);
    // SetPixel takes no raster operation.
    dc.SetROP2(R2_XORPEN);
    dc.SetPixel(6, 6, kRed);
    // Under R2_XORPEN the pixel still reads back plain red.
    EXPECT_EQ(dc.GetPixel(6, 6), kRed);
}

TEST(CImageDCTest, ClipRegionIsSavedAndRestored) {
    QImage image = Filled(30, 30, kWhite);
    CImageDC dc(image);
    dc.IntersectClipRect(0, 0, 20, 20);
    // The first saved state gets the number 1.
    const int saved = dc.SaveDC();
    EXPECT_EQ(saved, 1);
    // Cutting a hole from the 20 × 20 clip leaves a region no single rectangle describes, while
    // its box stays (0, 0) to (20, 20).
    EXPECT_EQ(dc.ExcludeClipRect(5, 5, 15, 15), COMPLEXREGION);
    RECT box;
    EXPECT_EQ(dc.GetClipBox(&box), COMPLEXREGION);
    EXPECT_EQ(CRect(box), CRect(0, 0, 20, 20));
    // Only the ring around the hole turns red: (10, 10) in the hole and (25, 25) outside the clip
    // stay white.
    dc.FillSolidRect(0, 0, 30, 30, kRed);
    EXPECT_EQ(At(image, 2, 2), kRed);
    EXPECT_EQ(At(image, 10, 10), kWhite);
    EXPECT_EQ(At(image, 25, 25), kWhite);

    // Back to the plain 20 × 20 clip, so the hole now fills.
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    dc.FillSolidRect(0, 0, 30, 30, kBlue);
    EXPECT_EQ(At(image, 10, 10), kBlue);
    EXPECT_EQ(At(image, 25, 25), kWhite);
    // The restore used up state 1, and with nothing saved, -1 fails as well.
    EXPECT_FALSE(dc.RestoreDC(saved));
    EXPECT_FALSE(dc.RestoreDC(-1));

    // With no clip the fill reaches (25, 25).
    EXPECT_EQ(dc.SelectClipRgn(nullptr), SIMPLEREGION);
    dc.FillSolidRect(0, 0, 30, 30, kBlack);
    EXPECT_EQ(At(image, 25, 25), kBlack);
}

TEST(CImageDCTest, RestoreDCBringsBackObjectsModesAndMapping) {
    QImage image = Filled(10, 10, kWhite);
    CImageDC dc(image);
    CPen red;
    red.CreatePen(PS_SOLID, 0, kRed);
    dc.SaveDC();
    dc.SelectObject(&red);
    dc.SetROP2(R2_XORPEN);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(2, 2);
    // The second save gets the number 2.
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetBkMode(TRANSPARENT);
    // -2 goes back two levels to the first saved state, taken before any change: stock black pen,
    // R2_COPYPEN, MM_TEXT and an opaque background.
    EXPECT_TRUE(dc.RestoreDC(-2));
    EXPECT_EQ(dc.GetCurrentPen(), CStockObjects::Get(BLACK_PEN));
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
}

TEST(CImageDCTest, DeletingASelectedPenLeavesTheContextDrawing) {
    QImage image = Filled(10, 10, kWhite);
    CImageDC dc(image);
    {
        CPen red;
        red.CreatePen(PS_SOLID, 0, kRed);
        dc.SelectObject(&red);
        // The pen object is deleted while it is still selected.
        red.DeleteObject();
    }
    dc.MoveTo(0, 5);
    dc.LineTo(5, 5);
    // The context still draws in red after the deletion.
    EXPECT_EQ(At(image, 2, 5), kRed);
    CPen empty;
    // A pen never created, or a null pointer, makes SelectObject answer nullptr.
    EXPECT_EQ(dc.SelectObject(&empty), nullptr);
    EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
}

TEST(CImageDCTest, BlockTransfersBetweenImageContexts) {
    QImage source = Filled(4, 4, RGB(0x3C, 0x3C, 0x3C));
    source.setPixel(0, 0, qRgb(255, 0, 0));
    QImage target = Filled(12, 12, RGB(0xF0, 0x0F, 0xFF));
    CImageDC from(source);
    CImageDC to(target);
    // The 4 × 4 copy covers x and y 2 to 5.
    EXPECT_TRUE(to.BitBlt(2, 2, 4, 4, &from, 0, 0, SRCCOPY));
    EXPECT_EQ(At(target, 2, 2), kRed);
    EXPECT_EQ(At(target, 5, 5), RGB(0x3C, 0x3C, 0x3C));
    EXPECT_EQ(At(target, 6, 6), RGB(0xF0, 0x0F, 0xFF));
    EXPECT_TRUE(to.BitBlt(8, 8, 2, 2, &from, 1, 1, SRCAND));
    // SRCAND with the grey source: 0x3C & 0xF0 = 0x30, 0x3C & 0x0F = 0x0C, 0x3C & 0xFF = 0x3C.
    EXPECT_EQ(At(target, 8, 8), RGB(0x30, 0x0C, 0x3C));
    // A reversed width mirrors the picture.
    EXPECT_TRUE(to.StretchBlt(4, 0, -4, 1, &from, 0, 0, 2, 1, SRCCOPY));
    // Source pixels 0 and 1 of row 0, red and grey, are each doubled and mirrored: grey lands at x
    // 0 and 1, red at 2 and 3.
    EXPECT_EQ(Row(target, 0, RGB(0x3C, 0x3C, 0x3C), 0, 4), "..##");
    EXPECT_EQ(At(target, 3, 0), kRed);
    EXPECT_TRUE(to.PatBlt(0, 10, 2, 2, BLACKNESS));
    EXPECT_EQ(At(target, 1, 11), kBlack);
    CRecordingDC recorder;
    // Copying from a recording context fails, and so does a raster code the context does not take.
    EXPECT_FALSE(to.BitBlt(0, 0, 2, 2, &recorder, 0, 0, SRCCOPY));
    EXPECT_FALSE(to.BitBlt(0, 0, 2, 2, &from, 0, 0, 0x12345678));
}

TEST(CImageDCTest, BlockTransferCopiesOnlyWhatTheSourceImageHolds) {
    QImage source = Filled(4, 4, kRed);
    QImage target = Filled(12, 12, kWhite);
    CImageDC from(source);
    CImageDC to(target);
    // Source (2, 2)-(6, 6) holds only its top left quarter.
    EXPECT_TRUE(to.BitBlt(0, 0, 4, 4, &from, 2, 2, SRCCOPY));
    // Only source (2, 2) to (3, 3) exist, and they land at target x and y 0 to 1.
    EXPECT_EQ(GdiTestImages::Row(target, 0, kWhite, 0, 5), "##...");
    EXPECT_EQ(GdiTestImages::Row(target, 2, kWhite, 0, 5), ".....");
    // Mirrored, the held part lands at the other end.
    EXPECT_TRUE(to.StretchBlt(4, 6, -4, 1, &from, 2, 0, 4, 1, SRCCOPY));
    // Under the mirror, source x 2 and 3 map to target x 3 and 2.
    EXPECT_EQ(GdiTestImages::Row(target, 6, kWhite, 0, 5), "..##.");
    // A source far larger than its image costs no more than the image.
    EXPECT_TRUE(
        to.StretchBlt(8, 8, 4, 4, &from, -100000000, -100000000, 200000000, 200000000, SRCCOPY));
    // The 4 source pixels shrink to far less than one target pixel, so (11, 11) stays white.
    EXPECT_EQ(At(target, 11, 11), kWhite);
}

TEST(CImageDCTest, IsotropicViewMappingPlacesLogicalPoints) {
    QImage image = Filled(60, 50, kWhite);
    CImageDC dc(image);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(100, 100);
    // Isotropic mapping keeps a unit the same size on both axes, so the 60-pixel width shrinks to
    // the height's 50: 100 units become 50 pixels.
    dc.SetViewportExt(60, -50);
    // The origin sits on the bottom row, and the negative extent makes y grow upwards.
    dc.SetViewportOrg(0, 49);
    EXPECT_EQ(dc.GetViewportExt(), CSize(50, -50));
    // Logical y grows upwards from the bottom row.
    dc.MoveTo(0, 0);
    dc.LineTo(100, 0);
    // Logical x 0 to 100 gives pixels 0 to 50, with the last left out: 50 '#' then 10 unchanged.
    EXPECT_EQ(Row(image, 49, kWhite), std::string(50, '#') + std::string(10, '.'));
    dc.MoveTo(0, 0);
    dc.LineTo(0, 100);
    // From row 49 up to row -1, which is left out, covers all 50 rows.
    EXPECT_EQ(Column(image, 0, kWhite), std::string(50, '#'));
    CPoint point(50, 50);
    dc.LPtoDP(&point);
    // (50, 50) maps to x 50 / 2 = 25 and y 49 − 25 = 24.
    EXPECT_EQ(point, CPoint(25, 24));
}

TEST(CImageDCTest, CoordinatesFarOutsideTheImageStillDraw) {
    QImage image = Filled(20, 20, kWhite);
    CImageDC dc(image);
    dc.MoveTo(-20000000, 5);
    // Both ends lie twenty million pixels away, yet the row across the 20-pixel image fills
    // completely.
    dc.LineTo(20000000, 5);
    EXPECT_EQ(Row(image, 5, kWhite), std::string(20, '#'));
}

TEST(CImageDCTest, EllipseStaysInsideItsBox) {
    QImage image = Filled(15, 15, kWhite);
    CImageDC dc(image);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.Ellipse(2, 2, 13, 13);
    EXPECT_EQ(At(image, 7, 7), kBlack);
    // The corner of the box lies outside the curve.
    EXPECT_EQ(At(image, 2, 2), kWhite);
    EXPECT_EQ(Row(image, 13, kWhite), std::string(15, '.'));
    EXPECT_EQ(Column(image, 13, kWhite), std::string(15, '.'));
    // The box's right and bottom at 13 are left out: row 7 fills from x 2 to 12, 11 pixels.
    EXPECT_EQ(Row(image, 7, kWhite), "..###########..");
}

TEST(CImageDCTest, NopDrawsNothing) {
    QImage image = Filled(10, 10, kWhite);
    CImageDC dc(image);
    dc.SetROP2(R2_NOP);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.Rectangle(0, 0, 10, 10);
    EXPECT_EQ(CountChanged(image, kWhite), 0);
    // 0 is no raster mode: the call answers 0 and R2_NOP stays.
    EXPECT_EQ(dc.SetROP2(0), 0);
    EXPECT_EQ(dc.GetROP2(), R2_NOP);
}

TEST(CImageDCTest, DeviceCapsOfAnImage) {
    QImage image = Filled(960, 480, kWhite);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    CImageDC dc(image);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 960);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 480);
    // 3780 dots per metre × 0.0254 metres per inch = 96.01, giving 96.
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    // 960 pixels / 3780 per metre = 0.254 metres = 254 millimetres.
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 254);
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 0);
    EXPECT_EQ(dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_FALSE(dc.IsPrinting());
    EXPECT_FALSE(dc.IsMetafile());
}

// A font of the given pixel size without antialiasing, so glyph pixels take exactly the text
// colour.
QFont PixelFont(int pixels) {
    QFont font("DejaVu Sans");
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// align is passed to SetTextAlign, and the flags say where the ink must lie around the reference
// point (100, 50).
struct AlignCase {
    UINT align;
    bool right;  // ink left of the reference x
    bool centre; // ink on both sides
    bool above;  // ink above the reference y
};

class TextAlignment : public testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignment, PlacesTheTextAroundItsReferencePoint) {
    QImage image = Filled(200, 100, kWhite);
    CImageDC dc(image);
    CFont font;
    font.CreateFromQFont(PixelFont(20));
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(GetParam().align);
    ASSERT_TRUE(dc.TextOut(100, 50, "HHH", 3));
    // The box of every changed pixel, which is the ink.
    const QRect ink = ChangedBox(image, kWhite);
    ASSERT_FALSE(ink.isEmpty());
    if (GetParam().centre) {
        EXPECT_LT(ink.left(), 100);
        EXPECT_GT(ink.right(), 100);
    } else if (GetParam().right) {
        EXPECT_LT(ink.right(), 100);
    } else {
        EXPECT_GE(ink.left(), 100);
    }
    // Under TA_BOTTOM and TA_BASELINE the reference y lies below the letters, so their ink lies
    // above it.
    if (GetParam().above)
        EXPECT_LT(ink.bottom(), 50);
    else
        EXPECT_GE(ink.top(), 50);
}

INSTANTIATE_TEST_SUITE_P(Table, TextAlignment,
                         testing::Values(AlignCase{TA_LEFT | TA_TOP, false, false, false},
                                         AlignCase{TA_RIGHT | TA_TOP, true, false, false},
                                         AlignCase{TA_CENTER | TA_BOTTOM, false, true, true},
                                         AlignCase{TA_LEFT | TA_BASELINE, false, false, true}));

TEST(CImageDCTest, TextColourAndOpaqueBackground) {
    QImage image = Filled(100, 40, kWhite);
    CImageDC dc(image);
    CFont font;
    font.CreateFromQFont(PixelFont(20));
    dc.SelectObject(&font);
    dc.SetTextColor(kRed);
    dc.SetBkColor(kBlue);
    // The background mode starts opaque, so the text's cell takes blue, and (3, 3) lies inside
    // that cell.
    dc.TextOut(2, 2, "H", 1);
    EXPECT_EQ(At(image, 3, 3), kBlue);
    int red = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            red += At(image, x, y) == kRed;
    EXPECT_GT(red, 10);
    // (60, 30) lies beyond the cell of the single letter.
    EXPECT_EQ(At(image, 60, 30), kWhite);
}

// GDI's opaque background is the text's cell, turned with it, and nothing
// blended around it.
TEST(CImageDCTest, AnOpaqueTurnedTextPaintsOnlyItsTwoColours) {
    QImage image = Filled(80, 60, kWhite);
    CImageDC dc(image);
    CFont font;
    // Escapement 450 turns the text by 45 degrees.
    font.CreateFromQFont(PixelFont(15), 450);
    dc.SelectObject(&font);
    dc.SetTextColor(kRed);
    dc.SetBkColor(kBlue);
    ASSERT_TRUE(dc.TextOut(10, 50, "Ruk", 3));
    int red = 0;
    int blue = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
            const COLORREF pixel = At(image, x, y);
            // Any other colour would be a blend at an edge.
            ASSERT_TRUE(pixel == kWhite || pixel == kRed || pixel == kBlue)
                << x << "," << y << " is " << std::hex << pixel;
            red += pixel == kRed;
            blue += pixel == kBlue;
        }
    }
    EXPECT_GT(red, 20);
    // More than 100 blue pixels show that the turned cell was painted.
    EXPECT_GT(blue, 100);
}

TEST(CImageDCTest, TextExtentCountsInLogicalUnits) {
    QImage image = Filled(10, 10, kWhite);
    CImageDC dc(image);
    CFont small;
    small.CreateFromQFont(PixelFont(10));
    dc.SelectObject(&small);
    // The extent in pixels under the default MM_TEXT mapping.
    const CSize pixels = dc.GetTextExtent("Zumeo", 5);
    EXPECT_GT(pixels.cx, 10);
    EXPECT_GT(pixels.cy, 9);
    // Two logical units per pixel: a 20-unit font is the same 10-pixel font.
    CFont large;
    large.CreateFromQFont(PixelFont(20));
    dc.SelectObject(&large);
    dc.SetMapMode(MM_ANISOTROPIC);
    // A window of 2 by −2 over a viewport of 1 by 1 gives two logical units per pixel; the
    // negative y flips direction, but the extent stays positive.
    dc.SetWindowExt(2, -2);
    dc.SetViewportExt(1, 1);
    const CSize logical = dc.GetTextExtent(CString("Zumeo"));
    EXPECT_EQ(logical.cx, 2 * pixels.cx);
    EXPECT_EQ(logical.cy, 2 * pixels.cy);
    // An empty string measures 0 by 0.
    EXPECT_EQ(dc.GetTextExtent("", 0), CSize());
}

} // namespace
