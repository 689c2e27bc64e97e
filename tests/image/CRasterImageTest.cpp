// The raster image: BMP files and archives at every depth, the checks on
// malformed files and stretched drawing.
#include "image/CRasterImage.h"

#include "platform/gdi/CImageDC.h"
#include "platform/mfc/CArchiveException.h"
#include "platform/win/GlobalMemory.h"
#include "tests/support/ImageTestSupport.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/SixteenBitBmp.h"
#include "tests/support/SizeTellingDC.h"
#include "tests/support/UprightPicture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>

using namespace imagetest;

namespace {

BITMAPFILEHEADER FileHeaderOf(const Bytes& file) {
    BITMAPFILEHEADER header{};
    std::memcpy(&header, file.data(), sizeof header);
    return header;
}

class DepthTest : public ::testing::TestWithParam<int> {};

TEST_P(DepthTest, BmpFileRoundTripKeepsHeaderTableAndPixels) {
    TempFolder folder;
    CRasterImage image;
    ASSERT_EQ(image.Create(13, 7, GetParam()), 1);
    FillPattern(image);
    const std::string path = folder.Path("round.bmp");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(image.WriteBmpFile(file), 1);
    }
    CRasterImage read;
    ASSERT_EQ(LoadPath(read, path), 1);
    EXPECT_EQ(read.GetWidth(), 13);
    EXPECT_EQ(read.GetHeight(), 7);
    EXPECT_EQ(read.GetBitCount(), GetParam());
    EXPECT_EQ(read.GetHeader()->biClrUsed, image.GetHeader()->biClrUsed);
    EXPECT_EQ(BitsOf(read), BitsOf(image));
    if (GetParam() <= 8) {
        EXPECT_EQ(
            std::memcmp(read.GetColors(), image.GetColors(), image.GetHeader()->biClrUsed * 4), 0);
    }
}

// The pixels follow the colour entries the file holds, not a full table
// for the depth.
TEST_P(DepthTest, BmpFileHeaderCountsTheTableWritten_Mended) {
    TempFolder folder;
    CRasterImage image;
    ASSERT_EQ(image.Create(5, 3, GetParam()), 1);
    const std::string path = folder.Path("header.bmp");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        image.WriteBmpFile(file);
    }
    const Bytes file = ReadAll(path);
    const BITMAPFILEHEADER header = FileHeaderOf(file);
    const DWORD table = image.GetHeader()->biClrUsed * 4;
    EXPECT_EQ(WORD{header.bfType}, 0x4D42);
    EXPECT_EQ(DWORD{header.bfOffBits}, 14 + 40 + table);
    EXPECT_EQ(DWORD{header.bfSize}, file.size());
    EXPECT_EQ(DWORD{header.bfSize}, 14 + 40 + table + image.GetHeader()->biSizeImage);
}

TEST_P(DepthTest, ArchiveRoundTripStoresTheWholeBlock) {
    CRasterImage image;
    ASSERT_EQ(image.Create(9, 4, GetParam()), 1);
    FillPattern(image);
    const Bytes stored = Store([&](CArchive& ar) { image.Serialize(ar); });
    ASSERT_EQ(stored.size(), 14 + GlobalSize(image.GetHandle()));
    EXPECT_EQ(DWORD{FileHeaderOf(stored).bfSize}, stored.size());
    CRasterImage read;
    Load(stored, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_FALSE(read.IsEmpty());
    EXPECT_EQ(read.GetBitCount(), GetParam());
    EXPECT_EQ(BitsOf(read), BitsOf(image));
}

INSTANTIATE_TEST_SUITE_P(Depths, DepthTest, ::testing::Values(1, 4, 8, 16, 24, 32),
                         [](const auto& info) { return std::to_string(info.param) + "Bits"; });

TEST(CRasterImageTest, CreateMakesWhiteWithTheStandardTable) {
    CRasterImage image;
    ASSERT_EQ(image.Create(4, 2, 8), 1);
    EXPECT_EQ(image.GetHeader()->biClrUsed, 256u);
    const RGBQUAD* table = image.GetColors();
    // 0x800000 is the second standard colour, once per 16 entries.
    EXPECT_EQ(table[1].rgbRed, 0x80);
    EXPECT_EQ(table[17].rgbRed, 0x80);
    EXPECT_EQ(table[15].rgbBlue, 0xFF);
    for (BYTE byte : BitsOf(image))
        EXPECT_EQ(byte, 0xFF);
    CRasterImage mono;
    ASSERT_EQ(mono.Create(4, 2, 1), 1);
    EXPECT_EQ(mono.GetColors()[0].rgbRed, 0);
    EXPECT_EQ(mono.GetColors()[1].rgbRed, 0xFF);
}

TEST(CRasterImageTest, CreateRefusesSizesOutOfBounds) {
    CRasterImage image;
    EXPECT_EQ(image.Create(0, 5, 24), 0);
    EXPECT_EQ(image.Create(5, -1, 24), 0);
    EXPECT_EQ(image.Create(100000, 5, 24), 0);
    EXPECT_EQ(image.Create(5, 5, 7), 0);
    EXPECT_TRUE(image.IsEmpty());
}

TEST(CRasterImageTest, AttachFillsInImageSizeAndColourCount) {
    CRasterImage source;
    ASSERT_EQ(source.Create(3, 2, 8), 1);
    HGLOBAL block = source.Detach();
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    header->biSizeImage = 0;
    header->biClrUsed = 0;
    GlobalUnlock(block);
    CRasterImage image;
    ASSERT_TRUE(image.Attach(block));
    EXPECT_EQ(image.GetHeader()->biSizeImage, 8u); // 2 rows of 4 bytes
    EXPECT_EQ(image.GetHeader()->biClrUsed, 256u);
}

TEST(CRasterImageTest, AttachRefusesABlockShorterThanItsRows) {
    CRasterImage source;
    ASSERT_EQ(source.Create(30, 20, 24), 1);
    HGLOBAL block = source.Detach();
    GlobalReAlloc(block, 40 + 100, 0);
    CRasterImage image;
    EXPECT_FALSE(image.Attach(block));
    EXPECT_TRUE(image.IsEmpty());
}

TEST(CRasterImageTest, EmptyImageArchivesAsBareHeaderAndReadsBackEmpty) {
    CRasterImage empty;
    const Bytes stored = Store([&](CArchive& ar) { empty.Serialize(ar); });
    ASSERT_EQ(stored.size(), 14u);
    EXPECT_EQ(DWORD{FileHeaderOf(stored).bfSize}, 14u);
    CRasterImage read;
    ASSERT_EQ(read.Create(2, 2, 24), 1);
    Load(stored, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_TRUE(read.IsEmpty());
}

// A body cut short or out of bounds fails the archive instead of leaving
// the reader at a wrong position.
struct BadBody {
    const char* name;
    std::function<void(Bytes&)> spoil;
};

class BadArchiveTest : public ::testing::TestWithParam<BadBody> {};

TEST_P(BadArchiveTest, ThrowsAnArchiveException_Mended) {
    CRasterImage image;
    ASSERT_EQ(image.Create(6, 6, 24), 1);
    Bytes stored = Store([&](CArchive& ar) { image.Serialize(ar); });
    GetParam().spoil(stored);
    CRasterImage read;
    EXPECT_THROW(Load(stored, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);
    EXPECT_TRUE(read.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, BadArchiveTest,
    ::testing::Values(BadBody{"CutShort", [](Bytes& b) { b.erase(b.end() - 10, b.end()); }},
                      BadBody{"HugeSize",
                              [](Bytes& b) {
                                  const DWORD size = 0x7FFFFFF0;
                                  std::memcpy(b.data() + 2, &size, 4);
                              }},
                      BadBody{"SizeBelowHeader",
                              [](Bytes& b) {
                                  const DWORD size = 20;
                                  std::memcpy(b.data() + 2, &size, 4);
                              }},
                      BadBody{"HeaderClaimsMoreRows",
                              [](Bytes& b) {
                                  const LONG height = 600;
                                  std::memcpy(b.data() + 14 + 8, &height, 4);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

// A 2 x 2 picture (top row red, green; bottom row blue, white) drawn as
// the view draws, with y up, onto a black surface of 20 x 20 pixels: into
// the box from y to y + height, at the scale of the whole 20 wide.
QImage DrawnFourColours(int y, int height) {
    CRasterImage image;
    EXPECT_EQ(image.Create(2, 2, 24), 1);
    BYTE* bits = image.GetBits();
    const BYTE bottom[] = {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0};
    const BYTE top[] = {0, 0, 0xFF, 0, 0xFF, 0, 0, 0};
    std::memcpy(bits, bottom, 8);
    std::memcpy(bits + 8, top, 8);
    QImage surface(20, 20, QImage::Format_RGB32);
    surface.fill(Qt::black);
    {
        CImageDC dc(surface);
        upright::MapUpwards(dc, 20);
        EXPECT_EQ(
            image.Draw(&dc, 0, y, 20, height, SRCCOPY, FALSE, 2.0 / 20, 2.0 / 20, POINT{0, 0}), 1);
    }
    return surface;
}

// The source height is rounded to nearest like the other sides; rounding
// toward zero took one row of two.
TEST(CRasterImageTest, DrawStretchesThePictureUprightWithAllItsRows_Mended) {
    const QImage surface = DrawnFourColours(0, 20);
    EXPECT_EQ(surface.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(surface.pixel(17, 2), qRgb(0, 255, 0));
    EXPECT_EQ(surface.pixel(2, 17), qRgb(0, 0, 255));
    EXPECT_EQ(surface.pixel(17, 17), qRgb(255, 255, 255));
}

// A destination cut down to the upper half of the picture's box (as a
// clip cuts it) takes the upper half of the picture.
TEST(CRasterImageTest, DrawOfTheUpperHalfOfTheBoxShowsTheTopRow) {
    const QImage surface = DrawnFourColours(10, 10);
    EXPECT_EQ(surface.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(surface.pixel(17, 7), qRgb(0, 255, 0));
    EXPECT_EQ(surface.pixel(2, 17), qRgb(0, 0, 0));
}

TEST(CRasterImageTest, DrawOnScreenWidensSixteenBitPixels) {
    CRasterImage image;
    ASSERT_EQ(image.Create(1, 1, 16), 1);
    const WORD red = 0x1F << 10;
    std::memcpy(image.GetBits(), &red, 2);
    QImage surface(4, 4, QImage::Format_RGB32);
    surface.fill(Qt::black);
    {
        CImageDC dc(surface);
        image.Draw(&dc, 0, 0, 4, 4, SRCCOPY, FALSE, 0.25, 0.25, POINT{0, 0});
    }
    EXPECT_EQ(surface.pixel(1, 1), qRgb(0xF8, 0, 0));
}

// How a 16-bit picture is drawn: into a box of that size, smoothly or not.
struct Scale {
    const char* name;
    int width;
    int height;
    bool smooth;
};

void PrintTo(const Scale& scale, std::ostream* out) {
    *out << scale.name;
}

constexpr int kSixteenWidth = 13;
constexpr int kSixteenHeight = 11;
constexpr int kSixteenSurface = 64;

// The picture drawn as the view draws, with y up, into the box at the
// bottom left of a black surface, at the scale that fits it to the box.
QImage DrawnIntoTheBox(const CRasterImage& image, const Scale& scale) {
    QImage surface(kSixteenSurface, kSixteenSurface, QImage::Format_RGB32);
    surface.fill(Qt::black);
    {
        CImageDC dc(surface);
        upright::MapUpwards(dc, kSixteenSurface);
        EXPECT_EQ(image.Draw(&dc, 0, 0, scale.width, scale.height, SRCCOPY, scale.smooth,
                             static_cast<double>(image.GetWidth()) / scale.width,
                             static_cast<double>(image.GetHeight()) / scale.height, POINT{0, 0}),
                  1);
    }
    return surface;
}

class SixteenBitDrawTest : public ::testing::TestWithParam<std::tuple<sixteenbit::Format, Scale>> {
};

// A 16-bit file read and drawn on the screen shows each pixel's channels
// shifted up to eight bits, where a 24-bit picture of those colours shows
// them, at its size, enlarged and reduced. The picture was widened whole
// as if every file had five bits a channel bottom row first: a 5-6-5 file
// came out in wrong colours and a top-down one not at all.
TEST_P(SixteenBitDrawTest, MendedShowsEveryPixelAsTheScreenWidensIt) {
    const auto& [format, scale] = GetParam();
    TempFolder folder;
    const std::string path = folder.Path("sixteen.bmp");
    WriteAll(path, sixteenbit::File(format, kSixteenWidth, kSixteenHeight));
    CRasterImage image;
    ASSERT_EQ(LoadPath(image, path), 1);
    ASSERT_EQ(image.GetBitCount(), 16);

    CRasterImage wide;
    ASSERT_EQ(wide.Create(kSixteenWidth, kSixteenHeight, 24), 1);
    const std::size_t rowBytes = CDibLayout::RowBytes(24, kSixteenWidth);
    for (int y = 0; y < kSixteenHeight; ++y)
        for (int x = 0; x < kSixteenWidth; ++x) {
            const QRgb shown = sixteenbit::ShownAt(format, x, y);
            BYTE* out = wide.GetBits() + (kSixteenHeight - 1 - y) * rowBytes + 3 * x;
            out[0] = static_cast<BYTE>(qBlue(shown));
            out[1] = static_cast<BYTE>(qGreen(shown));
            out[2] = static_cast<BYTE>(qRed(shown));
        }

    const QImage drawn = DrawnIntoTheBox(image, scale);
    const QImage expected = DrawnIntoTheBox(wide, scale);
    for (int y = 0; y < kSixteenSurface; ++y)
        for (int x = 0; x < kSixteenSurface; ++x)
            ASSERT_EQ(drawn.pixel(x, y), expected.pixel(x, y)) << x << ", " << y;
    if (scale.width == kSixteenWidth && scale.height == kSixteenHeight) {
        const int top = kSixteenSurface - kSixteenHeight;
        for (int y = 0; y < kSixteenHeight; ++y)
            for (int x = 0; x < kSixteenWidth; ++x)
                ASSERT_EQ(drawn.pixel(x, top + y), sixteenbit::ShownAt(format, x, y))
                    << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FormatsAndScales, SixteenBitDrawTest,
    ::testing::Combine(
        ::testing::Values(
            sixteenbit::Format{"Plain", sixteenbit::Header::Plain, false, false},
            sixteenbit::Format{"PlainTopDown", sixteenbit::Header::Plain, false, true},
            sixteenbit::Format{"Masks565After", sixteenbit::Header::MasksAfter, true, false},
            sixteenbit::Format{"Masks555AfterTopDown", sixteenbit::Header::MasksAfter, false, true},
            sixteenbit::Format{"Masks565Inside", sixteenbit::Header::MasksInside, true, false},
            sixteenbit::Format{"Masks565InsideTopDown", sixteenbit::Header::MasksInside, true,
                               true}),
        ::testing::Values(Scale{"AtItsSize", kSixteenWidth, kSixteenHeight, false},
                          Scale{"Enlarged", 3 * kSixteenWidth, 4 * kSixteenHeight, false},
                          Scale{"Reduced", 6, 4, false}, Scale{"ReducedSmoothly", 5, 3, true})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

// A 16-bit picture of 4096 x 4096, left half red, right half blue, painted
// as the view paints in bands into a window of 1024 x 1024, fitted or at
// its size: the pixels each band converts.
struct SixteenBitPaint {
    static constexpr int kSide = 4096;
    static constexpr int kView = 1024;
    static constexpr int kBands = 8;

    SixteenBitPaint() {
        EXPECT_EQ(image.Create(kSide, kSide, 16), 1);
        const std::size_t rowBytes = CDibLayout::RowBytes(16, kSide);
        for (int row = 0; row < kSide; ++row) {
            BYTE* bits = image.GetBits() + row * rowBytes;
            for (int x = 0; x < kSide; ++x) {
                const WORD pixel = x < kSide / 2 ? 0x1F << 10 : 0x1F;
                std::memcpy(bits + 2 * x, &pixel, 2);
            }
        }
    }

    // The most pixels one band converted.
    long long Paint(double scale) {
        surface.fill(Qt::white);
        long long most = 0;
        for (int band = 0; band < kBands; ++band) {
            SizeTellingDC dc(surface, QRect(0, band * kView / kBands, kView, kView / kBands));
            upright::MapUpwards(dc, kView);
            EXPECT_EQ(
                image.Draw(&dc, 0, 0, kView, kView, SRCCOPY, FALSE, scale, scale, POINT{0, 0}), 1);
            long long converted = 0;
            for (const QSize& size : dc.copied)
                converted += static_cast<long long>(size.width()) * size.height();
            most = std::max(most, converted);
        }
        return most;
    }

    CRasterImage image;
    QImage surface{kView, kView, QImage::Format_RGB32};
};

// A 16-bit picture was widened to 24 bits whole in every band of every
// paint, 48 MB each time for this one however little of it showed. Each
// band converts the pixels it shows now, as for pictures of other depths.
TEST(CRasterImageTest, MendedASixteenBitPaintConvertsOnlyWhatEachBandShows) {
    using P = SixteenBitPaint;
    P paint;
    const long before = MarkPeakKilobytes();
    // Fitted: four source pixels to a device pixel.
    EXPECT_LE(paint.Paint(static_cast<double>(P::kSide) / P::kView),
              static_cast<long long>(P::kView) * (P::kView / P::kBands));
    EXPECT_EQ(paint.surface.pixel(10, 10), qRgb(0xF8, 0, 0));
    EXPECT_EQ(paint.surface.pixel(P::kView - 10, P::kView - 10), qRgb(0, 0, 0xF8));
    // At its size: the window shows the bottom left quarter of a quarter.
    EXPECT_LE(paint.Paint(1.0), static_cast<long long>(P::kView + 2) * (P::kView / P::kBands + 2));
    EXPECT_EQ(paint.surface.pixel(10, 10), qRgb(0xF8, 0, 0));
    EXPECT_LT(PeakKilobytes() - before, 16 * 1024);
}

TEST(CRasterImageTest, DrawingAnEmptyImageGivesZero) {
    CRasterImage image;
    QImage surface(4, 4, QImage::Format_RGB32);
    CImageDC dc(surface);
    EXPECT_EQ(image.Draw(&dc, 0, 0, 4, 4, SRCCOPY, FALSE, 1.0, 1.0, POINT{0, 0}), 0);
}

} // namespace
