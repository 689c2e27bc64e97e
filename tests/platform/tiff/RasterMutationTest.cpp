// The raster image's readers on damaged and hostile BMP, JPEG and TIFF
// files: mutated copies of pictures of every depth, table, colour model and
// compression each reader takes.
#include "image/JpegCodec.h"
#include "platform/tiff/TiffDib.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/CraftedTiff.h"
#include "tests/support/ImageTestSupport.h"
#include "tests/support/ProgressiveJpeg.h"
#include "tests/support/SixteenBitBmp.h"
#include "tests/support/TiffLayout.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <tiffio.h>

#include <functional>
#include <ostream>

using namespace imagetest;

namespace {

// 13 x 7 leaves BMP rows that need padding to four bytes at every depth except 32.
CRasterImage& Patterned(CRasterImage& image, int depth) {
    image.Create(13, 7, depth);
    FillPattern(image);
    return image;
}

std::vector<Bytes> BmpSeeds(const TempFolder& folder) {
    std::vector<Bytes> seeds;
    for (int depth : {1, 4, 8, 16, 24, 32}) {
        CRasterImage image;
        const std::string path = folder.Path("seed.bmp");
        {
            CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
            Patterned(image, depth).WriteBmpFile(file);
        }
        seeds.push_back(ReadAll(path));
    }
    // 16-bit files with their masks after or inside the header, and top row
    // first.
    for (const sixteenbit::Format& format :
         {sixteenbit::Format{"", sixteenbit::Header::MasksAfter, true, false},
          sixteenbit::Format{"", sixteenbit::Header::MasksInside, true, true},
          sixteenbit::Format{"", sixteenbit::Header::Plain, false, true}})
        seeds.push_back(sixteenbit::File(format, 13, 7));
    return seeds;
}

std::vector<Bytes> JpegSeeds(const TempFolder& folder) {
    std::vector<Bytes> seeds;
    CRasterImage image;
    const std::string path = folder.Path("seed.jpg");
    // A baseline colour JPEG at quality 75, made by the library's own encoder.
    SaveImageAsJpeg(Patterned(image, 24).GetHandle(), 75, path.c_str());
    seeds.push_back(ReadAll(path));
    // A grey picture has one component.
    QImage grey(13, 7, QImage::Format_Grayscale8);
    grey.fill(90);
    QByteArray bytes;
    // Qt writes the grey JPEG into memory, so no file is needed for it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    grey.save(&buffer, "JPG");
    seeds.emplace_back(bytes.begin(), bytes.end());
    // Progressive files, whose scans each refine the whole picture.
    for (bool greyScans : {false, true}) {
        const std::vector<unsigned char> progressive = ProgressiveJpeg(13, 7, greyScans);
        seeds.emplace_back(progressive.begin(), progressive.end());
    }
    return seeds;
}

// A TIFF written by libtiff with the given layout, 13 x 7 pixels.
Bytes LibTiff(const TempFolder& folder, uint16_t samples, uint16_t bits, uint16_t photometric,
              uint16_t compression, bool tiled, uint16_t orientation = ORIENTATION_TOPLEFT) {
    const std::string path = folder.Path("seed.tif");
    constexpr uint32_t kHeight = 7;
    TIFF* tiff = OpenTiff(path, {13, kHeight, samples, bits, photometric, compression});
    // libtiff takes 1 << bits entries per colour channel; all three channels share this one flat
    // map, and only palette pictures use it.
    std::vector<uint16_t> map(std::size_t{1} << bits, 0x8000);
    if (photometric == PHOTOMETRIC_PALETTE)
        TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data(), map.data());
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
    // One 16 x 16 tile covers the whole 13 x 7 picture, so a single TIFFWriteTile fills it.
    if (tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16u);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16u);
        std::vector<BYTE> tile(static_cast<std::size_t>(TIFFTileSize(tiff)), 0x5A);
        TIFFWriteTile(tiff, tile.data(), 0, 0, 0, 0);
    } else {
        // Three rows per strip splits the seven rows into strips of 3, 3 and 1, so the last strip
        // is short.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 3u);
        std::vector<BYTE> line(static_cast<std::size_t>(TIFFScanlineSize(tiff)));
        for (uint32_t row = 0; row < kHeight; ++row) {
            for (std::size_t i = 0; i < line.size(); ++i)
                line[i] = static_cast<BYTE>(row * 31 + i * 7);
            TIFFWriteScanline(tiff, line.data(), row, 0);
        }
    }
    // TIFFClose writes the directory and closes the file; the bytes are only read back after that.
    TIFFClose(tiff);
    return ReadAll(path);
}

std::vector<Bytes> TiffSeeds(const TempFolder& folder) {
    std::vector<Bytes> seeds;
    for (int depth : {1, 4, 8, 24}) {
        CRasterImage image;
        const std::string path = folder.Path("ours.tif");
        // The library's own TIFF writer at four depths comes first, then files laid out by
        // libtiff.
        TiffWriteDib(path.c_str(), Patterned(image, depth).GetHandle());
        seeds.push_back(ReadAll(path));
    }
    seeds.push_back(LibTiff(folder, 1, 8, PHOTOMETRIC_MINISWHITE, COMPRESSION_PACKBITS, false));
    seeds.push_back(LibTiff(folder, 1, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_CCITTFAX4, false));
    seeds.push_back(LibTiff(folder, 1, 4, PHOTOMETRIC_PALETTE, COMPRESSION_LZW, false));
    seeds.push_back(LibTiff(folder, 3, 8, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE, false));
    seeds.push_back(LibTiff(folder, 4, 8, PHOTOMETRIC_RGB, COMPRESSION_LZW, true));
    // Tiled palette and grey pictures keep their depth, a tile at a time.
    seeds.push_back(LibTiff(folder, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4, true));
    seeds.push_back(LibTiff(folder, 1, 8, PHOTOMETRIC_PALETTE, COMPRESSION_ADOBE_DEFLATE, true));
    seeds.push_back(LibTiff(folder, 1, 16, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE, false));
    // Rows that are the picture's columns, turned in their own depth and in
    // 24-bit colours.
    seeds.push_back(LibTiff(folder, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4, false,
                            ORIENTATION_LEFTBOT));
    seeds.push_back(
        LibTiff(folder, 3, 8, PHOTOMETRIC_RGB, COMPRESSION_LZW, false, ORIENTATION_RIGHTTOP));
    // Rows from the right, mirrored back in their own depth.
    seeds.push_back(LibTiff(folder, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4, false,
                            ORIENTATION_RIGHTBOT));
    seeds.push_back(
        LibTiff(folder, 1, 4, PHOTOMETRIC_PALETTE, COMPRESSION_LZW, true, ORIENTATION_TOPRIGHT));
    // Colour tiles in separate planes, each plane's tile its own unit.
    seeds.push_back(TiledTiff(13, 8, 3, 16, true, QByteArray(256, 0x5A)));
    // Strips that share their bytes, grey and colour.
    seeds.push_back(SharedStripTiff(16, 8, 1));
    seeds.push_back(SharedStripTiff(16, 8, 3));
    return seeds;
}

struct RasterCase {
    const char* name;
    const char* fileName;
    std::function<std::vector<Bytes>(const TempFolder&)> seeds;
};

void PrintTo(const RasterCase& c, std::ostream* out) {
    *out << c.name;
}

class RasterMutations : public ::testing::TestWithParam<RasterCase> {};

// First, every unmutated seed must load with result 1, so the mutations start from files the
// reader accepts. On a failure, the pointer difference reports the seed's index.
TEST_P(RasterMutations, NeverCrashLeakOrHang) {
    TempFolder folder;
    const std::vector<Bytes> seeds = GetParam().seeds(folder);
    for (const Bytes& seed : seeds) {
        ASSERT_FALSE(seed.empty());
        const std::string path = folder.Path(GetParam().fileName);
        WriteAll(path, seed);
        CRasterImage image;
        ASSERT_EQ(LoadPath(image, path), 1) << "seed " << (&seed - seeds.data());
    }
    const std::string path = folder.Path(GetParam().fileName);
    // A fixed seed makes each run produce the same mutated files, so any failure can be
    // reproduced.
    ByteMutator mutator(20261214);
    mutator.Feed(seeds, 400, [&](const Bytes& bytes) {
        WriteAll(path, bytes);
        // A fresh image for each file keeps state from one load out of the next. The load result
        // is ignored: only returning at all matters here.
        CRasterImage image;
        LoadPath(image, path);
    });
}

// Each reader's case pairs a file name with its seed builder, and every mutated file of that case
// is written under that one name.
INSTANTIATE_TEST_SUITE_P(Readers, RasterMutations,
                         ::testing::Values(RasterCase{"Bmp", "pic.bmp", BmpSeeds},
                                           RasterCase{"Jpeg", "pic.jpg", JpegSeeds},
                                           RasterCase{"Tiff", "pic.tif", TiffSeeds}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
