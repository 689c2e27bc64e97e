// A context held to a part of its image (a band of rows the view paints on
// a thread of its own while other contexts paint the other bands) must paint
// there exactly the pixels a context on the whole image paints (lines,
// dashed wide pens, fills, hatch cells, texts, pictures, clips) and write
// nothing beyond.

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "tests/platform/gdi/GdiTestImages.h"

#include <QFont>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace {

using GdiTestImages::At;
using GdiTestImages::CountChanged;
using GdiTestImages::Filled;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);
// 80 × 60 pixels: the three bands in kParts, 17 + 26 + 17 rows, cover all 60 rows between them.
constexpr int kWidth = 80;
constexpr int kHeight = 60;

// A 4 x 3 picture of twelve colours, 24 bits a pixel, bottom row first.
struct Picture {
    // Pixel i sits in row i / 4 and column i % 4. A row is 4 × 3 = 12 bytes, already a multiple of
    // four, so rows need no padding: pixel 5, for one, starts at byte 12 + 3 = 15. The first bytes
    // i * 21 differ, so each of the twelve pixels has its own colour.
    Picture() {
        header.biSize = sizeof header;
        header.biWidth = 4;
        header.biHeight = 3;
        header.biPlanes = 1;
        header.biBitCount = 24;
        header.biCompression = BI_RGB;
        for (int i = 0; i < 3 * 4; ++i) {
            const auto value = static_cast<BYTE>(i * 21);
            bits[4 * 3 * (i / 4) + 3 * (i % 4)] = value;
            bits[4 * 3 * (i / 4) + 3 * (i % 4) + 1] = static_cast<BYTE>(255 - value);
            bits[4 * 3 * (i / 4) + 3 * (i % 4) + 2] = static_cast<BYTE>(value ^ 0x5A);
        }
    }
    // Copies the whole 4 × 3 source into the box at x, y, mirrored where a size is negative; the
    // cases expect StretchDIBits to answer 3 rows. Stretched to 67 × 51, each source pixel spans
    // 16.75 by 17 pixels, so its seams fall between pixels.
    int StretchTo(CDC& dc, int x, int y, int width, int height) const {
        return dc.StretchDIBits(x, y, width, height, 0, 0, 4, 3, bits,
                                reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                SRCCOPY);
    }

    BITMAPINFOHEADER header{};
    // Three rows of 12 bytes.
    BYTE bits[4 * 3 * 3]{};
};

// Makes a 15-pixel font without antialiasing, turned by escapement tenths of a degree. It selects
// the font and returns the one replaced, so the caller can select that back.
CFont* Select(CDC& dc, CFont& font, LONG escapement) {
    QFont face("DejaVu Sans");
    face.setPixelSize(15);
    face.setStyleStrategy(QFont::NoAntialias);
    font.CreateFromQFont(face, escapement);
    return dc.SelectObject(&font);
}

// One named drawing. paint runs once on a context over the whole image, then once for each entry
// of kParts, each time on a fresh image and context, so it must set up every object and mode it
// relies on.
struct PartCase {
    const char* name;
    std::function<void(CDC&)> paint;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const PartCase& part, std::ostream* out) {
    *out << part.name;
}

const PartCase kCases[] = {
    {"thin_lines",
     [](CDC& dc) {
         // Points at x = -30 and x = 200 lie beyond the 80-pixel width, so segments are cut at the
         // image's edges as well as at the part's.
         const POINT chain[] = {{2, 1}, {77, 58}, {40, 3}, {41, 57}, {-30, 20}, {200, 33}};
         dc.Polyline(chain, 6);
     }},
    {"dashed_opaque_thin_pen",
     [](CDC& dc) {
         CPen pen;
         pen.CreatePen(PS_DASHDOT, 1, kRed);
         dc.SelectObject(&pen);
         // In opaque mode the gaps of the dash-dot pattern take the background colour, so the
         // phase of the pattern shows in every pixel of the line.
         dc.SetBkMode(OPAQUE);
         dc.SetBkColor(kBlue);
         const POINT chain[] = {{3, 59}, {70, 2}, {78, 50}, {5, 30}};
         dc.Polyline(chain, 4);
         dc.SelectStockObject(BLACK_PEN);
     }},
    {"xor_lines_in_a_region_of_two_boxes",
     [](CDC& dc) {
         CRgn first;
         first.CreateRectRgn(5, 5, 30, 50);
         CRgn second;
         second.CreateRectRgn(45, 12, 75, 40);
         // The union of two separate boxes gives a clip that is no rectangle, which the part must
         // then cut further.
         first.CombineRgn(&first, &second, RGN_OR);
         dc.SelectClipRgn(&first);
         CPen pen;
         pen.CreatePen(PS_SOLID, 1, kRed);
         dc.SelectObject(&pen);
         // Under XOR a pixel hit twice comes back to white, so the part must hit each pixel as
         // often as the whole does.
         dc.SetROP2(R2_XORPEN);
         const POINT chain[] = {{0, 0}, {79, 59}, {0, 59}, {79, 0}};
         dc.Polyline(chain, 4);
         dc.SelectStockObject(BLACK_PEN);
     }},
    {"wide_pen_and_hatched_shapes",
     [](CDC& dc) {
         CPen pen;
         pen.CreatePen(PS_SOLID, 5, kGreen);
         CBrush hatch;
         hatch.CreateHatchBrush(HS_DIAGCROSS, kBlue);
         dc.SelectObject(&pen);
         dc.SelectObject(&hatch);
         // The box starts at x = -7, past the left edge, and the 5-wide pen straddles the outline.
         dc.Ellipse(-7, 4, 61, 55);
         // The edges between these five points cross one another, so the fill rule decides which
         // inner areas fill.
         const POINT star[] = {{70, 2}, {50, 58}, {79, 20}, {30, 25}, {75, 57}};
         dc.Polygon(star, 5);
         dc.SelectStockObject(BLACK_PEN);
         dc.SelectStockObject(WHITE_BRUSH);
     }},
    {"dashed_wide_pen_reaching_far_beyond",
     [](CDC& dc) {
         CPen pen;
         const DWORD dashes[] = {7, 3, 2, 3};
         // A 3-wide geometric pen with flat ends and the user dash style 7 on, 3 off, 2 on, 3 off.
         pen.ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 3,
                          LOGBRUSH{BS_SOLID, kBlue, 0}, 4, dashes);
         dc.SelectObject(&pen);
         // The first and last points lie thousands of pixels away. The dash pattern runs on along
         // the line, so its phase on entering the image depends on the length travelled outside,
         // and the part must reach that same phase.
         const POINT chain[] = {{-3000, -2000}, {77, 33}, {2, 58}, {60, 5}, {5000, 900}};
         dc.Polyline(chain, 5);
         // Without a brush the ellipse draws only its dashed outline, and most of its box lies
         // above and left of the image.
         dc.SelectStockObject(NULL_BRUSH);
         dc.Ellipse(-200, -150, 70, 52);
         dc.SelectStockObject(BLACK_PEN);
         dc.SelectStockObject(WHITE_BRUSH);
     }},
    {"opaque_hatch_fill",
     [](CDC& dc) {
         CBrush hatch;
         hatch.CreateHatchBrush(HS_FDIAGONAL, kRed);
         dc.SetBkMode(OPAQUE);
         dc.SetBkColor(RGB(255, 255, 0));
         // An opaque background paints the hatch's gaps yellow, so the whole box changes and its
         // hatch cells must line up with the whole image's.
         const RECT box{3, 7, 71, 53};
         dc.FillRect(&box, &hatch);
     }},
    {"turned_opaque_text",
     [](CDC& dc) {
         CFont font;
         // Escapement 450 turns the text by 45 degrees.
         CFont* old = Select(dc, font, 450);
         dc.SetTextColor(kRed);
         dc.SetBkMode(OPAQUE);
         dc.SetBkColor(kBlue);
         dc.TextOut(10, 50, "Ruk\x95\x5C", 5);
         // Selects the first font back before the local one is destroyed.
         dc.SelectObject(old);
     }},
    {"stretched_picture", [](CDC& dc) { EXPECT_EQ(Picture().StretchTo(dc, 5, 4, 67, 51), 3); }},
    {"smoothly_stretched_picture",
     [](CDC& dc) {
         // HALFTONE smooths the stretch, and the negative sizes mirror the picture on both axes,
         // from (70, 55) back to (9, 5).
         dc.SetStretchBltMode(HALFTONE);
         EXPECT_EQ(Picture().StretchTo(dc, 70, 55, -61, -50), 3);
     }},
    {"turned_picture",
     [](CDC& dc) {
         dc.SetGraphicsMode(GM_ADVANCED);
         // 0.8² + 0.6² = 1, so the transform turns without scaling, then moves by (35, 2). The
         // corner (40, 0) lands at (67, 26) and (40, 30) at (49, 50), both inside the image.
         const XFORM turn{0.8F, 0.6F, -0.6F, 0.8F, 35, 2};
         dc.SetWorldTransform(&turn);
         EXPECT_EQ(Picture().StretchTo(dc, 0, 0, 40, 30), 3);
     }},
    {"block_transfer",
     [](CDC& dc) {
         // A 9 × 9 blue source with a red and a green corner, so the orientation of the copy
         // shows.
         QImage source = Filled(9, 9, kBlue);
         source.setPixel(0, 0, qRgb(255, 0, 0));
         source.setPixel(8, 8, qRgb(0, 255, 0));
         CImageDC from(source);
         // Stretched to 60 × 45, then a straight 9 × 9 copy is XORed over it at (40, 20).
         EXPECT_TRUE(dc.StretchBlt(10, 8, 60, 45, &from, 0, 0, 9, 9, SRCCOPY));
         EXPECT_TRUE(dc.BitBlt(40, 20, 9, 9, &from, 0, 0, SRCINVERT));
     }},
    {"pixels",
     [](CDC& dc) {
         // Sixty pixels on a diagonal from (10, 0) to (69, 59), each in its own colour; i * 4
         // stays at most 236, within a byte.
         for (int i = 0; i < 60; ++i)
             dc.SetPixel(i + 10, i, RGB(i * 4, 0, 255 - i * 4));
     }},
};

// The image cut into bands through the objects, and a part off both edges
// as the band of a strip a pan uncovers.
const QRect kParts[] = {QRect(0, 0, 80, 17), QRect(0, 17, 80, 26), QRect(0, 43, 80, 17),
                        QRect(23, 9, 31, 35)};

class CImageDCPartTest : public ::testing::TestWithParam<PartCase> {};

TEST_P(CImageDCPartTest, PaintsThePixelsOfTheWholeImageThereAndNothingBeyond) {
    // The reference: the same drawing on a context over the whole white image.
    QImage whole = Filled(kWidth, kHeight, kWhite);
    {
        // The context is destroyed at the end of the block, before any pixel is read.
        CImageDC dc(whole);
        GetParam().paint(dc);
    }
    // A case must change more than 40 pixels, or a part that painted nothing would still match at
    // most pixels.
    ASSERT_GT(CountChanged(whole, kWhite), 40) << "the case paints too little to tell";
    for (const QRect& part : kParts) {
        QImage image = Filled(kWidth, kHeight, kWhite);
        {
            // The drawing keeps whole-image coordinates; only the pixels written are held to the
            // part.
            CImageDC dc(image, part);
            GetParam().paint(dc);
        }
        // Inside the part each pixel must equal the reference, and outside it each must stay
        // white.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(At(image, x, y), part.contains(x, y) ? At(whole, x, y) : kWhite)
                    << "pixel " << x << "," << y << " held to " << part.left() << "," << part.top()
                    << " " << part.width() << "x" << part.height();
    }
}

// Each case runs as its own test, named after it.
INSTANTIATE_TEST_SUITE_P(Calls, CImageDCPartTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PartCase>& info) {
                             return std::string(info.param.name);
                         });

// The part limits the pixels only: the device and the clip stay the whole
// image's, as a context on the whole image answers them.
TEST(CImageDCPartTest, AnswersForTheWholeImageAndReadsOnlyItsPart) {
    QImage image = Filled(kWidth, kHeight, kWhite);
    image.setPixel(5, 5, qRgb(0, 0, 255));
    image.setPixel(35, 45, qRgb(0, 0, 255));
    // The part covers x 30 to 49 and y 40 to 49: (35, 45) lies in it, (5, 5) does not.
    CImageDC dc(image, QRect(30, 40, 20, 10));
    // The device size is the whole image's 80 × 60, not the part's 20 × 10.
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), kWidth);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), kHeight);
    RECT box{};
    dc.GetClipBox(&box);
    EXPECT_EQ((std::vector<LONG>{box.left, box.top, box.right, box.bottom}),
              (std::vector<LONG>{0, 0, kWidth, kHeight}));
    EXPECT_EQ(dc.GetPixel(35, 45), kBlue);
    // Inside the part SetPixel writes and answers the colour it set.
    EXPECT_EQ(dc.SetPixel(31, 42, kRed), kRed);
    EXPECT_EQ(dc.GetPixel(31, 42), kRed);
    // Beyond the part another context may be painting: nothing is read.
    EXPECT_EQ(dc.GetPixel(5, 5), CLR_INVALID);
    // (29, 40) is one column left of the part, so the boundary itself is checked.
    EXPECT_EQ(dc.GetPixel(29, 40), CLR_INVALID);
}

// As the source of a block transfer it hands out its part only: the rest of
// the target keeps its pixels, straight or stretched and mirrored.
TEST(CImageDCPartTest, CopiesOnlyItsPartAsTheSourceOfABlockTransfer) {
    QImage source = Filled(kWidth, kHeight, kRed);
    const QRect part(30, 40, 20, 10);
    // The part turns blue in a red source, so any red in the target would have come from outside
    // the part.
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            source.setPixel(x, y, qRgb(0, 0, 255));
    CImageDC from(source, part);
    QImage target = Filled(kWidth, kHeight, kWhite);
    CImageDC to(target);
    // A whole-image copy from the context held to its part: only blue lands, and the white around
    // it stays.
    EXPECT_TRUE(to.BitBlt(0, 0, kWidth, kHeight, &from, 0, 0, SRCCOPY));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(At(target, x, y), part.contains(x, y) ? kBlue : kWhite)
                << "pixel " << x << "," << y;
    // The whole source mirrored onto a quarter of the size: the part lands
    // at the other end.
    QImage small = Filled(kWidth / 2, kHeight / 2, kWhite);
    CImageDC toSmall(small);
    // Halving maps the part's columns 30 to 49 to 15 to 24, and the mirror x → 39 − x maps 15 to
    // 24 onto 24 to 15. Its rows 40 to 49 become 20 to 24.
    EXPECT_TRUE(toSmall.StretchBlt(kWidth / 2, 0, -kWidth / 2, kHeight / 2, &from, 0, 0, kWidth,
                                   kHeight, SRCCOPY));
    // 20 × 10 / 4 = 50 pixels, the part at a quarter of its area.
    EXPECT_EQ(CountChanged(small, kWhite), part.width() * part.height() / 4);
    // 39 − 15 = 24 is the part's last column after halving and mirroring, and 39 − 25 = 14 lies
    // one column past its other side.
    EXPECT_EQ(At(small, 39 - 15, 20), kBlue);
    EXPECT_EQ(At(small, 39 - 25, 20), kWhite);
}

} // namespace
