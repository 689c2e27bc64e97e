/*
 * Produces a sheet row by row. Paint recomputes one packed one-bit row for a given y from the
 * sheet's size and the layout constants. Write hands the rows in order to libtiff's scanline
 * writer, set up for group 4 in a single strip. Only one row buffer is held, so a 16K sheet uses
 * 2048 bytes of rows, and TiffCloser closes the file on every return.
 */
#include "tools/viewbench/ScanPicture.h"

#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct Sheet {
    std::string_view name;
    std::uint32_t width;
    std::uint32_t height;
};

// Portrait A0, landscape A1 and A3 at 400 dpi, and the largest square the
// program opens.
constexpr std::array kSheets{Sheet{"A0", 13244, 18728}, Sheet{"A1", 9933, 7016},
                             Sheet{"A3", 6614, 4677}, Sheet{"16K", 16384, 16384}};

constexpr std::uint32_t kMargin = 200;
constexpr std::uint32_t kBorder = 12;
constexpr std::uint32_t kGrid = 400;
constexpr std::uint32_t kLine = 3;
constexpr std::uint32_t kDiagonal = 5;

// Sets the pixels x0 up to x1 (not included) black: set bits, the sheet
// being white where its samples are 0.
void Black(std::vector<std::uint8_t>& row, std::uint32_t x0, std::uint32_t x1) {
    // The leftmost pixel is a byte's top bit: x = 10 sets 0x20 in byte 1.
    for (std::uint32_t x = x0; x < x1; ++x)
        row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
}

void Paint(std::vector<std::uint8_t>& row, const Sheet& sheet, std::uint32_t y) {
    // The row is reused, so it is cleared first.
    std::fill(row.begin(), row.end(), 0);
    const std::uint32_t right = sheet.width - kMargin;
    const std::uint32_t bottom = sheet.height - kMargin;
    // Rows in the top and bottom margins stay white.
    if (y < kMargin || y >= bottom)
        return;
    // The top and bottom borders are solid from the left margin to the right.
    if (y < kMargin + kBorder || y >= bottom - kBorder) {
        Black(row, kMargin, right);
        return;
    }
    // Every row inside the borders gets the left and right border.
    Black(row, kMargin, kMargin + kBorder);
    Black(row, right - kBorder, right);
    // Horizontal grid lines run 3 rows thick every 400 rows from the top margin, at 600 to 602,
    // 1000 to 1002, and so on.
    if ((y - kMargin) % kGrid < kLine) {
        Black(row, kMargin, right);
        return;
    }
    // Vertical grid lines start at 600, 1000 and so on, stopping before the right border.
    for (std::uint32_t x = kMargin + kGrid; x + kLine < right; x += kGrid)
        Black(row, x, x + kLine);
    // Runs from the inner top left corner to the bottom right. On A3, with y = 2200, this gives
    // 200 + 2000 × 6214 / 4277 = 3105. The product is taken in 64 bits.
    const auto across = static_cast<std::uint32_t>(
        kMargin + std::uint64_t{y - kMargin} * (right - kMargin) / (bottom - kMargin));
    Black(row, across, std::min(right, across + kDiagonal));
    // The mirror image of across, for the other diagonal: 6414 + 200 - 3105 = 3509 on A3.
    const std::uint32_t back = right + kMargin - across;
    Black(row, back > kDiagonal ? back - kDiagonal : 0, back);
    // The title block: marks of a 2.5 mm character every 50 pixels.
    const std::uint32_t titleTop = bottom - 6 * kGrid;
    // Marks run in bands 40 rows on and 40 off, starting every 50 pixels over the last 3200 before
    // the right edge. They are 28 to 39 pixels wide.
    if (y >= titleTop && (y - titleTop) % 80 < 40)
        for (std::uint32_t x = right - 8 * kGrid; x + 40 < right; x += 50)
            Black(row, x, x + 28 + (x / 50 + y / 80) % 12);
}

// Lets unique_ptr close the TIFF on every return.
struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

} // namespace

bool ScanPicture::Write(std::string_view sheetName, const std::filesystem::path& path,
                        int orientation) {
    const auto sheet = std::find_if(kSheets.begin(), kSheets.end(),
                                    [&](const Sheet& s) { return s.name == sheetName; });
    // An unknown name fails before any file is created.
    if (sheet == kSheets.end())
        return false;
    const std::unique_ptr<TIFF, TiffCloser> tiff(TIFFOpen(path.c_str(), "w"));
    if (!tiff)
        return false;
    TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, sheet->width);
    TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, sheet->height);
    TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, 1);
    // Min-is-white means 0 samples are white, matching the bits that Black sets.
    TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tiff.get(), TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    // Rows per strip equals the height, which makes a single strip.
    TIFFSetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, sheet->height);
    // Only the tag changes; the rows are written as they are.
    TIFFSetField(tiff.get(), TIFFTAG_ORIENTATION, static_cast<std::uint16_t>(orientation));
    TIFFSetField(tiff.get(), TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff.get(), TIFFTAG_XRESOLUTION, 400.0F);
    TIFFSetField(tiff.get(), TIFFTAG_YRESOLUTION, 400.0F);
    // Eight pixels a byte, rounded up: A1's 9933 pixels take 1242 bytes.
    std::vector<std::uint8_t> row((sheet->width + 7) / 8);
    for (std::uint32_t y = 0; y < sheet->height; ++y) {
        Paint(row, *sheet, y);
        if (TIFFWriteScanline(tiff.get(), row.data(), y, 0) < 0)
            return false;
    }
    // TIFFFlush returns 1 on success, and the file is closed after that as the pointer goes.
    return TIFFFlush(tiff.get()) == 1;
}
