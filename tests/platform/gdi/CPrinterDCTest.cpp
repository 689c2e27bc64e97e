/*
 * Tests CPrinterDC, a CDC that draws onto a QPdfWriter, by what it reports and by the PDF it
 * leaves behind. The fixture creates a writer in a temporary folder at 600 dpi, on portrait A4
 * with 10 mm side margins and 15 mm top and bottom margins. A test may change the resolution or
 * layout, but only before it constructs the DC. Each drawing test keeps the DC in an inner scope
 * and reads the file only after the DC is destroyed. It then checks the file's size, pixels of a
 * page rendered by RenderPdfPage, or peak memory. PaperClipTest draws one fill under eight clip
 * setups.
 */
#include "platform/gdi/CPrinterDC.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "tests/support/OneBitScan.h"
#include "tests/support/PdfPages.h"
#include "tests/support/PeakMemory.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <vector>

namespace {

class CPrinterDCTest : public testing::Test {
protected:
    void SetUp() override {
        // ASSERT stops the test here if the temporary folder could not be made, so no writer is
        // pointed at a bad path.
        ASSERT_TRUE(m_folder.isValid());
        m_writer = std::make_unique<QPdfWriter>(Path());
        m_writer->setResolution(600);
        // QMarginsF takes left, top, right, bottom, so the sides get 10 mm and the top and bottom
        // get 15 mm.
        m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                            QMarginsF(10, 15, 10, 15), QPageLayout::Millimeter));
    }

    QString Path() const { return m_folder.filePath("page.pdf"); }

    // Declared before m_writer, so it is destroyed after the writer and the folder outlives the
    // PDF it holds.
    QTemporaryDir m_folder;
    std::unique_ptr<QPdfWriter> m_writer;
};

TEST_F(CPrinterDCTest, ReportsThePrinterAndItsSheet) {
    CPrinterDC dc(*m_writer);
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_TRUE(dc.m_bPrinting);
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 600);
    // A4 is 210 x 297 mm; the margins are 10 and 15 mm.
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 4961);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), 7016);
    // 10 mm at 600 dpi is 10 / 25.4 * 600 = 236.2, so 236; 15 mm gives 354.3, so 354.
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 236);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETY), 354);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), m_writer->width());
    // These are the printable sizes in millimetres: 210 - 2 * 10 = 190 and 297 - 2 * 15 = 267.
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 190);
    EXPECT_EQ(dc.GetDeviceCaps(VERTSIZE), 267);
}

TEST_F(CPrinterDCTest, DrawsWithoutRasterOperations) {
    {
        CPrinterDC dc(*m_writer);
        // Isotropic mapping with window 1000 and viewport 4000, -4000 makes y grow upward; the
        // origin moves logical (0, 0) to device (100, 4100) and (1000, 1000) to (4100, 100).
        dc.SetMapMode(MM_ISOTROPIC);
        dc.SetWindowExt(1000, 1000);
        dc.SetViewportExt(4000, -4000);
        dc.SetViewportOrg(100, 4100);
        CBrush hatch;
        hatch.CreateHatchBrush(HS_CROSS, RGB(255, 0, 0));
        dc.SelectObject(&hatch);
        dc.SetROP2(R2_XORPEN);
        dc.Rectangle(0, 0, 1000, 1000);
        dc.SetROP2(R2_MASKPEN);
        dc.Ellipse(100, 100, 900, 900);
        dc.SetROP2(R2_COPYPEN);
        dc.MoveTo(0, 500);
        dc.LineTo(1000, 500);
        dc.TextOut(10, 990, "Zumeo", 5);
        // A printer DC gives no pixels back, so reading one yields CLR_INVALID.
        EXPECT_EQ(dc.GetPixel(10, 10), CLR_INVALID);
    }
    // Checked after the DC's scope ends; a file over 500 bytes shows the XOR and mask drawing
    // still reached the PDF.
    EXPECT_GT(QFileInfo(Path()).size(), 500);
}

TEST_F(CPrinterDCTest, AMaskPrintsAsABlendAndInvertingFeedbackNotAtAll) {
    // With no margins the page origin is the sheet corner, so printer pixel x maps straight to
    // page pixel x / 3 at 100 dpi.
    m_writer->setResolution(300);
    m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    {
        CPrinterDC dc(*m_writer);
        CPen black;
        black.CreatePen(PS_SOLID, 12, RGB(0, 0, 0));
        CPen* oldPen = dc.SelectObject(&black);
        dc.MoveTo(300, 100);
        dc.LineTo(300, 900);
        dc.SelectStockObject(NULL_PEN);
        CBrush yellow;
        yellow.CreateSolidBrush(RGB(255, 255, 0));
        CBrush* oldBrush = dc.SelectObject(&yellow);
        // A translucent fill over the line.
        dc.SetROP2(R2_MASKPEN);
        // In page pixels this is x 30 to 270, y 70 to 230; the 12-pixel line at printer x 300
        // crosses it at page x 100.
        dc.Rectangle(90, 210, 810, 690);
        // Rubber bands drawn and not yet taken back.
        CBrush red;
        red.CreateSolidBrush(RGB(255, 0, 0));
        dc.SelectObject(&red);
        // All three rectangles are drawn over the same area, at page y 333 to 433; with NULL_PEN
        // they have no outline either.
        for (int rop : {R2_XORPEN, R2_NOT, R2_NOTXORPEN}) {
            dc.SetROP2(rop);
            dc.Rectangle(90, 1000, 810, 1300);
        }
        dc.SetROP2(R2_COPYPEN);
        // The DC is declared before the pens and brushes and so is destroyed after them; restoring
        // the old objects leaves none of the locals selected.
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
    }
    // At 100 dpi a page pixel is three printer pixels.
    const QImage page = RenderPdfPage(Path(), 100);
    ASSERT_FALSE(page.isNull());
    // Half yellow over white, and over the black line.
    const auto near = [](QRgb pixel, int red, int green, int blue) {
        return std::abs(qRed(pixel) - red) <= 2 && std::abs(qGreen(pixel) - green) <= 2 &&
               std::abs(qBlue(pixel) - blue) <= 2;
    };
    // Half yellow over white is 255, 255, 0 averaged with 255, 255, 255, giving 255, 255, 128.
    EXPECT_TRUE(near(page.pixel(200, 150), 255, 255, 128)) << "the fill is there";
    EXPECT_TRUE(near(page.pixel(100, 150), 128, 128, 0)) << "the line shows through";
    // Page y 50 is printer y 150, above the fill's top at 210, so the line shows there at full
    // black.
    EXPECT_EQ(QColor(page.pixel(100, 50)), QColor(Qt::black)) << "the line outside the fill";
    // This grid stays inside the rubber-band rectangle, x 30 to 270 and y 333 to 433, so every
    // sample must be paper white.
    for (int x = 35; x < 265; x += 10)
        for (int y = 338; y < 430; y += 10)
            ASSERT_EQ(QColor(page.pixel(x, y)), QColor(Qt::white)) << x << "," << y;
}

// Thin lines once went to paper as rows of printer-pixel dots, which the
// print preview scaled down to nothing and which made PDFs large.
TEST_F(CPrinterDCTest, ThinLinesPrintAsLinesThatStayVisibleWhenScaledDown) {
    {
        CPrinterDC dc(*m_writer);
        CPen thin;
        // Width 0 asks for the thinnest line the device can draw.
        thin.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
        CPen* oldPen = dc.SelectObject(&thin);
        dc.MoveTo(600, 600);
        dc.LineTo(3000, 600);
        const POINT chain[] = {{600, 1200}, {3000, 1200}, {3000, 2400}};
        dc.Polyline(chain, 3);
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(600, 3000, 3000, 4200);
        dc.SelectObject(oldPen);
    }
    // As lines the page is a kilobyte or so; as one dot per printer pixel
    // it was over sixty.
    EXPECT_LT(QFileInfo(Path()).size(), 8000) << "the lines went out as dots";
    // At 30 dpi a page pixel is twenty printer pixels.
    const QImage page = RenderPdfPage(Path(), 30);
    ASSERT_FALSE(page.isNull());
    // Takes the minimum gray over an inclusive range of rows, so the check passes on whichever row
    // within the window the line lands.
    const auto darkestInColumn = [&page](int x, int fromY, int toY) {
        int darkest = 255;
        for (int y = fromY; y <= toY; ++y)
            darkest = std::min(darkest, qGray(page.pixel(x, y)));
        return darkest;
    };
    // The page starts at the writer's margins: 10 mm is about 12 page pixels.
    const int left = 12;
    // 15 mm at 30 dpi is 17.7 page pixels, rounded to 18.
    const int top = 18;
    // Column 102 is printer x 1800, between the shapes' left edge at 600 and their right edge at
    // 3000 (page 30 to 150).
    const int x = left + 90;
    // Printer y 600, 1200 and 3000 divided by 20 give page rows 30, 60 and 150 below the top
    // margin; each window is two rows either side.
    EXPECT_LT(darkestInColumn(x, top + 28, top + 32), 160) << "the line";
    EXPECT_LT(darkestInColumn(x, top + 58, top + 62), 160) << "the polyline";
    EXPECT_LT(darkestInColumn(x, top + 148, top + 152), 160) << "the rectangle's edge";
}

// A scan printed was converted whole to 32-bit colours first, a gigabyte
// for this one, and handed to the page so. It goes out at the printer's
// resolution now, in strips of a few megabytes that join without a seam.
TEST_F(CPrinterDCTest, MendedAScanPrintsInStripsAtThePrintersResolution) {
    const OneBitScan scan;
    const long before = MarkPeakKilobytes();
    {
        CPrinterDC dc(*m_writer);
        // The return value is the number of scan lines taken from the source, all kSide of them.
        // The destination is 4000 printer pixels square.
        EXPECT_EQ(dc.StretchDIBits(0, 0, 4000, 4000, 0, 0, OneBitScan::kSide, OneBitScan::kSide,
                                   scan.bits.data(), scan.Info(), DIB_RGB_COLORS, SRCCOPY),
                  OneBitScan::kSide);
    }
    // The peak may rise from the mark by less than 256 * 1024 in PeakKilobytes' units, well below
    // the gigabyte the comment above mentions.
    EXPECT_LT(PeakKilobytes() - before, 256 * 1024);
    // At 150 dpi a page pixel is four printer pixels; the page starts at
    // the writer's margins, 10 and 15 mm.
    const QImage page = RenderPdfPage(Path(), 150);
    ASSERT_FALSE(page.isNull());
    // 10 mm at 150 dpi is 59.06 page pixels and 15 mm is 88.6, rounded to 59 and 89.
    const int left = 59;
    const int top = 89;
    EXPECT_LT(qGray(page.pixel(left + 30, top + 30)), 64) << "the square";
    EXPECT_GT(qGray(page.pixel(left + 250, top + 250)), 192) << "the paper";
    // The band down the middle, 16 printer pixels wide, across every strip.
    for (int y = top + 10; y < top + 990; ++y) {
        int darkest = 255;
        // The 16-printer-pixel band is 4 page pixels centred near page x 500; scanning 498 to 505
        // finds it even if it lands a pixel or two off.
        for (int x = left + 498; x <= left + 505; ++x)
            darkest = std::min(darkest, qGray(page.pixel(x, y)));
        ASSERT_LT(darkest, 64) << "row " << y;
    }
}

// Clips of paths on paper, alone and combined with regions and other
// paths: the page shows the fill where the clip holds pixels and paper
// elsewhere. Devices pixels at 100 dpi, a page pixel each.
struct PaperClipCase {
    const char* name;
    std::function<void(CDC&)> clip;
    std::vector<QPoint> filled;
    std::vector<QPoint> blank;
};

// Found by argument-dependent lookup, so gtest prints a failing case by its name rather than as
// raw bytes.
void PrintTo(const PaperClipCase& c, std::ostream* os) {
    *os << c.name;
}

// The clip path of a square between the corners (a triangle when
// triangle is set, its right angle at the top right).
void SelectPath(CDC& dc, int mode, QPoint from, QPoint to, bool triangle = false) {
    dc.BeginPath();
    if (triangle) {
        // With y growing downward, (to.x, from.y) is the top right corner. For (100, 100) to (200,
        // 200), point (190, 110) is inside and (110, 190) is outside.
        const POINT points[3] = {{from.x(), from.y()}, {to.x(), from.y()}, {to.x(), to.y()}};
        dc.Polygon(points, 3);
    } else {
        dc.Rectangle(from.x(), from.y(), to.x(), to.y());
    }
    dc.EndPath();
    // EXPECT rather than ASSERT, so the fill and its pixel checks still run if selecting the clip
    // fails.
    EXPECT_TRUE(dc.SelectClipPath(mode));
}

void SelectRect(CDC& dc, int mode, QPoint from, QPoint to) {
    CRgn region;
    region.CreateRectRgn(from.x(), from.y(), to.x(), to.y());
    // SelectClipRgn returns ERROR on failure; any other region type counts as success here.
    EXPECT_NE(dc.SelectClipRgn(&region, mode), ERROR);
}

class PaperClipTest : public CPrinterDCTest, public testing::WithParamInterface<PaperClipCase> {};

TEST_P(PaperClipTest, PageShowsTheFillWithinTheClip) {
    // At 100 dpi with zero margins, device pixels equal the pixels of a page rendered at 100 dpi.
    m_writer->setResolution(100);
    m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    {
        CPrinterDC dc(*m_writer);
        // The clip is set before any brush is selected, so the fill below is the first thing drawn
        // under it.
        GetParam().clip(dc);
        CBrush blue;
        blue.CreateSolidBrush(RGB(0, 0, 255));
        dc.SelectObject(&blue);
        dc.SelectStockObject(NULL_PEN);
        dc.Rectangle(0, 0, 400, 400);
        // The stock brush replaces blue before blue is destroyed, since blue was declared after
        // the DC.
        dc.SelectStockObject(WHITE_BRUSH);
    }
    const QImage page = RenderPdfPage(Path(), 100);
    ASSERT_FALSE(page.isNull());
    for (const QPoint& point : GetParam().filled)
        EXPECT_EQ(QColor(page.pixel(point)), QColor(Qt::blue)) << point.x() << "," << point.y();
    for (const QPoint& point : GetParam().blank)
        EXPECT_EQ(QColor(page.pixel(point)), QColor(Qt::white)) << point.x() << "," << point.y();
}

INSTANTIATE_TEST_SUITE_P(
    Clips, PaperClipTest,
    testing::Values(PaperClipCase{"Path",
                                  [](CDC& dc) {
                                      SelectPath(dc, RGN_COPY, {100, 100}, {200, 200});
                                  },
                                  {{150, 150}, {105, 195}},
                                  {{50, 50}, {250, 150}, {150, 250}}},
                    PaperClipCase{"PathWithinARegion",
                                  [](CDC& dc) {
                                      SelectRect(dc, RGN_COPY, {0, 0}, {150, 400});
                                      // Region x 0 to 150 AND square 100 to 200 leaves x 100 to
                                      // 150 inside the square, hence blue at x 120 and white at x
                                      // 170.
                                      SelectPath(dc, RGN_AND, {100, 100}, {200, 200});
                                  },
                                  {{120, 150}},
                                  {{170, 150}, {50, 50}}},
                    PaperClipCase{"RegionWithinAPath",
                                  [](CDC& dc) {
                                      SelectPath(dc, RGN_COPY, {100, 100}, {200, 200});
                                      dc.IntersectClipRect(0, 0, 150, 400);
                                  },
                                  {{120, 150}},
                                  {{170, 150}, {50, 50}}},
                    PaperClipCase{"RectangleLeftOutOfAPath",
                                  [](CDC& dc) {
                                      SelectPath(dc, RGN_COPY, {100, 100}, {200, 200});
                                      // The square minus x 0 to 150 leaves x 150 to 200, so x 170
                                      // is blue and x 120 white.
                                      dc.ExcludeClipRect(0, 0, 150, 400);
                                  },
                                  {{170, 150}},
                                  {{120, 150}, {250, 150}}},
                    PaperClipCase{"RegionJoinedToAPath",
                                  [](CDC& dc) {
                                      SelectPath(dc, RGN_COPY, {100, 100}, {200, 200}, true);
                                      SelectRect(dc, RGN_OR, {300, 300}, {350, 350});
                                  },
                                  {{190, 110}, {320, 320}},
                                  {{110, 190}, {250, 250}}},
                    PaperClipCase{"PathOutOfARegionByParity",
                                  [](CDC& dc) {
                                      SelectRect(dc, RGN_COPY, {0, 0}, {150, 400});
                                      // XOR keeps points in exactly one shape. (50, 50) lies only
                                      // in the region and (170, 150) only in the square, so both
                                      // are blue. (120, 150) lies in both and turns white.
                                      SelectPath(dc, RGN_XOR, {100, 100}, {200, 200});
                                  },
                                  {{50, 50}, {170, 150}},
                                  {{120, 150}, {250, 150}}},
                    PaperClipCase{"TwoPaths",
                                  [](CDC& dc) {
                                      SelectPath(dc, RGN_COPY, {100, 100}, {200, 200});
                                      // The triangle lies wholly inside the square, so their AND
                                      // is the triangle.
                                      SelectPath(dc, RGN_AND, {100, 100}, {200, 200}, true);
                                  },
                                  {{190, 110}},
                                  {{110, 190}, {250, 150}}},
                    PaperClipCase{"PathOfARestoredState",
                                  [](CDC& dc) {
                                      const int saved = dc.SaveDC();
                                      SelectPath(dc, RGN_COPY, {100, 100}, {200, 200});
                                      // Restoring the saved state drops the path clip, so the
                                      // whole 400 square is blue and only (450, 450), beyond it,
                                      // stays white.
                                      dc.RestoreDC(saved);
                                  },
                                  {{50, 50}, {150, 150}, {250, 250}},
                                  {{450, 450}}}),
    [](const testing::TestParamInfo<PaperClipCase>& info) { return info.param.name; });

} // namespace
