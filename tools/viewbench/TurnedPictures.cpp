/*
 * WriteFrames first writes the BMP the frames show, then builds the whole DXF in memory. That DXF
 * holds one IMAGE entity per frame, each pointing at one IMAGEDEF with handle FF that names the
 * BMP by its file name alone. WriteMetafile draws a one-bit sheet from Sheet into an EMF under a
 * turned world transform. MetafileFile then closes that EMF and writes it.
 */
#include "tools/viewbench/TurnedPictures.h"

#include "image/CRasterImage.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/mfc/CFile.h"
#include "tools/dxfbench/DxfTextWriter.h"
#include "tools/viewbench/MetafileFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

constexpr int kLineWidth = 23000;
// Drawing units between the frames, across their length.
constexpr double kFrameGap = 400.0;

// The scan line, on every row: runs of colour 100 pixels long, in turn
// red, green, blue and black, over white.
bool WriteLines(const std::filesystem::path& path, int rows) {
    CRasterImage line;
    if (!line.Create(kLineWidth, rows, 24))
        return false;
    // Triples in blue, green, red byte order, so the first is red and the third blue.
    static constexpr BYTE kColours[4][3] = {{0, 0, 255}, {0, 160, 0}, {255, 0, 0}, {0, 0, 0}};
    // Rounded up to 4 bytes: 23000 pixels take 69000 bytes, already a multiple of 4.
    const std::size_t rowBytes = (static_cast<std::size_t>(kLineWidth) * 3 + 3) / 4 * 4;
    for (int y = 0; y < rows; ++y) {
        // Rows are taken to lie rowBytes apart in the image's bits.
        BYTE* row = line.GetBits() + rowBytes * static_cast<std::size_t>(y);
        for (int x = 0; x < kLineWidth; ++x)
            if ((x / 100) % 2 == 0)
                std::copy(kColours[(x / 200) % 4], kColours[(x / 200) % 4] + 3, row + 3 * x);
    }
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite))
        return false;
    // WriteBmpFile returns 1 on success.
    return line.WriteBmpFile(file) == 1;
}

// The one-bit sheet: set bits are black.
std::vector<BYTE> Sheet(int side, std::size_t rowBytes) {
    // Zero bits are palette index 0.
    std::vector<BYTE> bits(rowBytes * static_cast<std::size_t>(side), 0);
    const auto black = [&](int x, int y) {
        // Packs the bits with the top bit first.
        bits[static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x / 8)] |=
            static_cast<BYTE>(0x80 >> (x % 8));
    };
    // The margin is a 32nd of the side and the grid a 16th, but at least 8: a side of 64 gives a
    // margin of 2 and a grid of 8, and a side of 4096 gives 128 and 256.
    const int margin = side / 32;
    const int grid = std::max(side / 16, 8);
    for (int y = margin; y < side - margin; ++y)
        for (int x = margin; x < side - margin; ++x) {
            // The border is 12 pixels thick, just inside the margin.
            const bool border = x < margin + 12 || x >= side - margin - 12 || y < margin + 12 ||
                                y >= side - margin - 12;
            const bool line = (x - margin) % grid < 3 || (y - margin) % grid < 3;
            // Both diagonals are 7 pixels wide: |x - y| < 4 and |x + y - side| < 4.
            const bool diagonal = std::abs(x - y) < 4 || std::abs(x + y - side) < 4;
            if (border || line || diagonal)
                black(x, y);
        }
    return bits;
}

} // namespace

bool TurnedPictures::WriteFrames(const std::filesystem::path& path, std::size_t frames,
                                 double degrees, int rows) {
    std::filesystem::path picture = path;
    // The BMP takes the DXF's name with ".bmp".
    picture.replace_extension(".bmp");
    if (!WriteLines(picture, rows))
        return false;
    const double turn = degrees * std::numbers::pi / 180;
    // One drawing unit a pixel along the line, the frames side by side.
    const double ux = std::cos(turn);
    const double uy = std::sin(turn);
    DxfTextWriter out;
    // The extent passed runs from -23000 to 23000, room for one line turned any way about the
    // origin.
    out.HeaderSection(-static_cast<double>(kLineWidth), static_cast<double>(kLineWidth));
    out.Group(0, "SECTION");
    out.Group(2, "ENTITIES");
    for (std::size_t i = 0; i < frames; ++i) {
        // Each frame lies rows + 400 units further across the line. At 0 degrees and one row,
        // frame i sits at (0, 401i).
        const double offset = static_cast<double>(i) * (kFrameGap + rows);
        out.Group(0, "IMAGE");
        out.Handle(0x100 + i);
        out.Group(8, "0");
        out.Group(10, -uy * offset);
        out.Group(20, ux * offset);
        // Codes 11/21 give one pixel along the line and 12/22 one pixel across. Codes 13/23 give
        // the size in pixels, and 340 points at the IMAGEDEF.
        out.Group(11, ux);
        out.Group(21, uy);
        out.Group(12, -uy);
        out.Group(22, ux);
        out.Group(13, static_cast<double>(kLineWidth));
        out.Group(23, static_cast<double>(rows));
        out.Group(340, "FF");
    }
    out.Group(0, "ENDSEC");
    out.Group(0, "SECTION");
    out.Group(2, "OBJECTS");
    out.Group(0, "IMAGEDEF");
    // This handle must match the 340 reference of every frame.
    out.Group(5, "FF");
    out.Group(1, picture.filename().string());
    out.Group(10, static_cast<double>(kLineWidth));
    out.Group(20, static_cast<double>(rows));
    out.Group(0, "ENDSEC");
    out.Group(0, "EOF");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The whole text is written at once, not in chunks.
    file << out.Text();
    return static_cast<bool>(file.flush());
}

bool TurnedPictures::WriteMetafile(const std::filesystem::path& path, int side, double degrees) {
    // Sides outside 64 to 32768 fail before anything is drawn.
    if (side < 64 || side > 32768)
        return false;
    // A header followed by two palette entries, used where a BITMAPINFO, which holds one, is
    // expected.
    struct {
        BITMAPINFOHEADER header{};
        RGBQUAD colors[2]{};
    } info;
    info.header.biSize = sizeof info.header;
    info.header.biWidth = side;
    info.header.biHeight = side;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = 2;
    // Index 0 is white. Index 1 stays zero, which is black, so set bits draw black.
    info.colors[0] = RGBQUAD{255, 255, 255, 0};
    // Rows are padded to 32 bits: a side of 100 takes 16 bytes.
    const std::size_t rowBytes = static_cast<std::size_t>((side + 31) / 32) * 4;
    const std::vector<BYTE> bits = Sheet(side, rowBytes);

    // The picture fills a box of 1000 pixels turned about the middle of a
    // page of 1400 at 96 dpi, which the metafile's frame holds.
    constexpr int kPage = 1400;
    constexpr int kBox = 1000;
    CMetaFileDC dc;
    const RECT frame{0, 0, kPage * 2540 / 96, kPage * 2540 / 96};
    if (!dc.CreateEnhanced(nullptr, nullptr, &frame, "viewbench"))
        return false;
    // Whitens the whole page before the picture.
    dc.PatBlt(0, 0, kPage, kPage, WHITENESS);
    // SetWorldTransform needs the advanced graphics mode.
    dc.SetGraphicsMode(GM_ADVANCED);
    const double turn = degrees * std::numbers::pi / 180;
    // Turns about the origin, then moves the origin to the page's middle at (700, 700).
    const XFORM world{static_cast<float>(std::cos(turn)),
                      static_cast<float>(std::sin(turn)),
                      static_cast<float>(-std::sin(turn)),
                      static_cast<float>(std::cos(turn)),
                      kPage / 2.0F,
                      kPage / 2.0F};
    dc.SetWorldTransform(&world);
    // The 1000-pixel box is centred on the origin, so it turns about the page's middle, and the
    // picture of side pixels is stretched to fill it.
    dc.StretchDIBits(-kBox / 2, -kBox / 2, kBox, kBox, 0, 0, side, side, bits.data(),
                     reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
    return MetafileFile::CloseAndWrite(dc, path);
}
