#include "platform/tiff/TiffDib.h"

#include "platform/gdi/CBlankDib.h"
#include "platform/gdi/CDecodeBound.h"
#include "platform/gdi/CDibImage.h"
#include "platform/gdi/CDibLayout.h"
#include "platform/win/CReplacingFile.h"
#include "platform/win/GlobalMemory.h"

#include <sys/stat.h>

#include <QtNumeric>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <tiffio.h>

namespace {

void Silent(const char*, const char*, va_list) {}

// libtiff reports through process-wide handlers; ours stay quiet, as every
// failure is answered through the result.
void QuietHandlers() {
    TIFFSetErrorHandler(Silent);
    TIFFSetWarningHandler(Silent);
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffFile = std::unique_ptr<TIFF, TiffCloser>;

// A new blank bitmap, locked while the picture is decoded into it and
// freed unless it is handed on.
class DibBlock {
public:
    explicit DibBlock(HGLOBAL block)
        : m_block(block), m_data(static_cast<BYTE*>(GlobalLock(block))) {}
    ~DibBlock() {
        if (m_block) {
            GlobalUnlock(m_block);
            GlobalFree(m_block);
        }
    }
    DibBlock(const DibBlock&) = delete;
    DibBlock& operator=(const DibBlock&) = delete;

    bool IsValid() const { return m_data != nullptr; }
    BYTE* Pixels(std::size_t tableEntries) const {
        return m_data + sizeof(BITMAPINFOHEADER) + tableEntries * sizeof(RGBQUAD);
    }
    HGLOBAL Release() {
        GlobalUnlock(m_block);
        return std::exchange(m_block, nullptr);
    }

private:
    HGLOBAL m_block;
    BYTE* m_data;
};

// The table of a palette or grey picture of up to 8 bits; none for others.
std::optional<std::vector<RGBQUAD>> IndexedTable(TIFF* tiff, uint16_t bits, uint16_t samples,
                                                 uint16_t photometric) {
    if (samples != 1 || (bits != 1 && bits != 4 && bits != 8))
        return std::nullopt;
    const std::size_t count = std::size_t{1} << bits;
    std::vector<RGBQUAD> table(count);
    if (photometric == PHOTOMETRIC_PALETTE) {
        uint16_t* red = nullptr;
        uint16_t* green = nullptr;
        uint16_t* blue = nullptr;
        if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue))
            return std::nullopt;
        for (std::size_t i = 0; i < count; ++i)
            table[i] = RGBQUAD{static_cast<BYTE>(blue[i] >> 8), static_cast<BYTE>(green[i] >> 8),
                               static_cast<BYTE>(red[i] >> 8), 0};
        return table;
    }
    if (photometric != PHOTOMETRIC_MINISBLACK && photometric != PHOTOMETRIC_MINISWHITE)
        return std::nullopt;
    for (std::size_t i = 0; i < count; ++i) {
        auto level = static_cast<BYTE>(i * 255 / (count - 1));
        if (photometric == PHOTOMETRIC_MINISWHITE)
            level = static_cast<BYTE>(255 - level);
        table[i] = RGBQUAD{level, level, level, 0};
    }
    return table;
}

// The bytes of pixel data the file holds in its strips or tiles, each byte
// counted once however many of them name it, and the largest of them, which
// libtiff reads into a buffer of its own where it cannot use the mapped file.
struct StoredPixels {
    std::uint64_t bytes = 0;
    std::uint64_t largestUnit = 0;
};

// None when the file holds no pixel data or a strip or tile lies beyond its end.
std::optional<StoredPixels> StoredPixelBytes(TIFF* tiff) {
    struct stat info {};
    if (::fstat(TIFFFileno(tiff), &info) != 0 || info.st_size <= 0)
        return std::nullopt;
    const auto fileSize = static_cast<std::uint64_t>(info.st_size);
    const uint32_t count = TIFFIsTiled(tiff) ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    StoredPixels stored;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
    ranges.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        int failed = 0;
        const std::uint64_t offset = TIFFGetStrileOffsetWithErr(tiff, i, &failed);
        const std::uint64_t bytes = TIFFGetStrileByteCountWithErr(tiff, i, &failed);
        if (failed || offset > fileSize || bytes > fileSize - offset)
            return std::nullopt;
        if (bytes > 0)
            ranges.emplace_back(offset, offset + bytes);
        stored.largestUnit = std::max(stored.largestUnit, bytes);
    }
    // Strips that share or overlap their bytes hold them only once.
    std::ranges::sort(ranges);
    std::uint64_t covered = 0;
    for (const auto& [begin, end] : ranges) {
        const std::uint64_t from = std::max(begin, covered);
        if (end > from)
            stored.bytes += end - from;
        covered = std::max(covered, end);
    }
    if (stored.bytes == 0)
        return std::nullopt;
    return stored;
}

// Whether the file's first row is the picture's bottom one; mirrored or
// not, it is read in place, never upside down.
bool StartsFromBottom(uint16_t orientation) {
    return orientation == ORIENTATION_BOTLEFT || orientation == ORIENTATION_BOTRIGHT ||
           orientation == ORIENTATION_LEFTBOT || orientation == ORIENTATION_RIGHTBOT;
}

// Whether the file's first column is the picture's right one: such rows
// are mirrored back once read.
bool StartsFromRight(uint16_t orientation) {
    return orientation == ORIENTATION_TOPRIGHT || orientation == ORIENTATION_BOTRIGHT ||
           orientation == ORIENTATION_RIGHTTOP || orientation == ORIENTATION_RIGHTBOT;
}

// The sizes a file claims come near 2^64: a sum or product that would
// overflow counts as the most there is, which no bound lets through.
std::uint64_t SaturatingSum(std::initializer_list<std::uint64_t> parts) {
    std::uint64_t sum = 0;
    for (const std::uint64_t part : parts)
        if (qAddOverflow(sum, part, &sum))
            return UINT64_MAX;
    return sum;
}

std::uint64_t SaturatingProduct(std::uint64_t a, std::uint64_t b) {
    std::uint64_t product = 0;
    return qMulOverflow(a, b, &product) ? UINT64_MAX : product;
}

// The bitmap's row of the file's row: the bitmap holds the bottom row first.
uint32_t BitmapRow(uint32_t fileRow, uint32_t height, bool fromBottom) {
    return fromBottom ? fileRow : height - 1 - fileRow;
}

// Whether the file's rows are the picture's columns (orientations 5 to 8),
// which libtiff reads as if they were rows.
bool RowsAreColumns(uint16_t orientation) {
    return orientation >= ORIENTATION_LEFTTOP && orientation <= ORIENTATION_LEFTBOT;
}

// The bytes of the bitmap the picture is turned into, none for rows that
// are rows.
std::uint64_t TurnedBytes(uint16_t orientation, int bits, uint32_t width, uint32_t height) {
    return RowsAreColumns(orientation)
               ? SaturatingProduct(CDibLayout::RowBytes(bits, static_cast<LONG>(height)), width)
               : 0;
}

// One pixel of a bitmap row of 1, 4, 8 or 24 bits, copied into a row of
// zeros of the same depth.
void CopyPixel(const BYTE* from, uint32_t fromX, BYTE* to, uint32_t toX, int bits) {
    if (bits == 24) {
        std::memcpy(to + 3 * std::size_t{toX}, from + 3 * std::size_t{fromX}, 3);
        return;
    }
    const std::size_t fromBit = std::size_t{fromX} * bits;
    const std::size_t toBit = std::size_t{toX} * bits;
    const unsigned mask = (1u << bits) - 1;
    const unsigned value = (from[fromBit / 8] >> (8 - bits - fromBit % 8)) & mask;
    to[toBit / 8] |= static_cast<BYTE>(value << (8 - bits - toBit % 8));
}

// Turns every row of a bitmap of 1, 4, 8 or 24 bits end for end, in its
// own depth.
void MirrorRows(BYTE* pixels, int bits, uint32_t width, uint32_t height) {
    const std::size_t rowBytes = CDibLayout::RowBytes(bits, static_cast<LONG>(width));
    std::vector<BYTE> copy(rowBytes);
    for (uint32_t y = 0; y < height; ++y) {
        BYTE* row = pixels + std::size_t{y} * rowBytes;
        std::memcpy(copy.data(), row, rowBytes);
        std::memset(row, 0, rowBytes);
        for (uint32_t x = 0; x < width; ++x)
            CopyPixel(copy.data(), width - 1 - x, row, x, bits);
    }
}

// A byte with its bits in the other order.
constexpr std::array<BYTE, 256> kReversedBits = [] {
    std::array<BYTE, 256> table{};
    for (unsigned value = 0; value < 256; ++value)
        for (unsigned bit = 0; bit < 8; ++bit)
            if (value & (1u << bit))
                table[value] |= static_cast<BYTE>(0x80u >> bit);
    return table;
}();

// An 8 x 8 block of one-bit pixels, a row to a byte (the first row in the
// high byte, the first pixel of a row in its high bit), about its diagonal.
std::uint64_t TurnedBlock(std::uint64_t block) {
    std::uint64_t t = (block ^ (block >> 7)) & 0x00AA00AA00AA00AAULL;
    block ^= t ^ (t << 7);
    t = (block ^ (block >> 14)) & 0x0000CCCC0000CCCCULL;
    block ^= t ^ (t << 14);
    t = (block ^ (block >> 28)) & 0x00000000F0F0F0F0ULL;
    return block ^ t ^ (t << 28);
}

// Turns a one-bit bitmap of width x height about a diagonal into one of
// height x width, eight by eight pixels at a time: each bitmap row `row` of
// the turned one takes the pixels of column `row` of the source (counted
// from its other end when columnsFromRight), its column x from bitmap row x
// of the source (row height - 1 - x when rowsFromTop). The turned rows are
// made a band at a time, each band a whole line of the source rows' cache.
void TurnOneBit(const BYTE* from, BYTE* to, uint32_t width, uint32_t height, bool rowsFromTop,
                bool columnsFromRight) {
    const std::size_t fromRowBytes = CDibLayout::RowBytes(1, static_cast<LONG>(width));
    const std::size_t toRowBytes = CDibLayout::RowBytes(1, static_cast<LONG>(height));
    // The eight pixels of a source row that go to turned rows first..first+7.
    const auto eightOf = [&](const BYTE* row, uint32_t first) -> BYTE {
        if (!columnsFromRight)
            return row[first / 8];
        // Columns width - 8 - first up to width - 1 - first, read backwards;
        // those left of the picture are none.
        const auto lowest = static_cast<std::int64_t>(width) - 8 - first;
        if (lowest < 0)
            return kReversedBits[static_cast<BYTE>(row[0] >> -lowest)];
        const auto at = static_cast<std::size_t>(lowest);
        const unsigned shift = at % 8;
        const unsigned pair = shift == 0 ? row[at / 8] << 8 : row[at / 8] << 8 | row[at / 8 + 1];
        return kReversedBits[static_cast<BYTE>(pair >> (8 - shift))];
    };
    constexpr uint32_t kBandRows = 512;
    for (uint32_t band = 0; band < width; band += kBandRows) {
        const uint32_t bandEnd = std::min(width, band + kBandRows);
        for (uint32_t x = 0; x < height; x += 8) {
            const BYTE* rows[8] = {};
            for (uint32_t i = 0; i < 8 && x + i < height; ++i)
                rows[i] =
                    from + std::size_t{rowsFromTop ? height - 1 - (x + i) : x + i} * fromRowBytes;
            for (uint32_t first = band; first < bandEnd; first += 8) {
                std::uint64_t block = 0;
                for (const BYTE* row : rows)
                    block = block << 8 | (row ? eightOf(row, first) : 0);
                block = TurnedBlock(block);
                for (uint32_t j = 0; j < 8 && first + j < width; ++j)
                    to[std::size_t{first + j} * toRowBytes + x / 8] =
                        static_cast<BYTE>(block >> (56 - 8 * j));
            }
        }
    }
}

// The bitmap of what the picture shows. A file whose rows are columns was
// decoded with its rows as rows, flipped as orientations 1 to 4 are, and
// mirrored as they are unless its rows are still as the file holds them;
// 5 and 7 then show it turned about the diagonal from the top left, 6 and 8
// about the other.
HGLOBAL Shown(DibBlock& decoded, uint16_t orientation, int bits, uint32_t width, uint32_t height,
              std::span<const RGBQUAD> table, bool rowsAsStored) {
    if (!RowsAreColumns(orientation))
        return decoded.Release();
    DibBlock turned(
        CBlankDib::New(bits, static_cast<LONG>(height), static_cast<LONG>(width), table));
    if (!turned.IsValid())
        return nullptr;
    const bool otherDiagonal =
        orientation == ORIENTATION_RIGHTTOP || orientation == ORIENTATION_LEFTBOT;
    const bool mirrored = rowsAsStored && StartsFromRight(orientation);
    const std::size_t fromRowBytes = CDibLayout::RowBytes(bits, static_cast<LONG>(width));
    const std::size_t toRowBytes = CDibLayout::RowBytes(bits, static_cast<LONG>(height));
    const BYTE* from = decoded.Pixels(table.size());
    BYTE* to = turned.Pixels(table.size());
    if (bits == 1) {
        TurnOneBit(from, to, width, height, !otherDiagonal, otherDiagonal == mirrored);
        return turned.Release();
    }
    // Both bitmaps hold their bottom row first; x and y count from the top
    // left. The rows are turned a block at a time, so that each row read
    // serves the whole block.
    constexpr uint32_t kBlock = 64;
    for (uint32_t top = 0; top < width; top += kBlock) {
        const uint32_t end = std::min(width, top + kBlock);
        for (uint32_t x = 0; x < height; ++x) {
            const uint32_t fromY = otherDiagonal ? height - 1 - x : x;
            const BYTE* fromRow = from + std::size_t{height - 1 - fromY} * fromRowBytes;
            for (uint32_t y = top; y < end; ++y) {
                const uint32_t shownX = otherDiagonal ? width - 1 - y : y;
                CopyPixel(fromRow, mirrored ? width - 1 - shownX : shownX,
                          to + std::size_t{width - 1 - y} * toRowBytes, x, bits);
            }
        }
    }
    return turned.Release();
}

// Rows of a picture read through libtiff's colours at once, whole strips
// or tiles (each band decodes the strips it touches): the 32-bit colours of
// a picture of many strips are never held whole.
uint32_t RgbaBandRows(TIFF* tiff, uint32_t height) {
    constexpr uint32_t kFewestRows = 64;
    uint32_t unit = 0;
    if (TIFFIsTiled(tiff))
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &unit);
    else
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &unit);
    unit = std::clamp<uint32_t>(unit, 1, height);
    return std::min(height, (kFewestRows + unit - 1) / unit * unit);
}

// The bytes one strip or tile of one plane of samples decodes to.
std::uint64_t UnitBytes(TIFF* tiff) {
    return TIFFIsTiled(tiff) ? TIFFTileSize64(tiff) : TIFFStripSize64(tiff);
}

// The bytes libtiff decodes one strip or tile of the file into, a unit of
// each of up to four sample planes in a picture of separate planes.
std::uint64_t DecodedUnitBytes(TIFF* tiff) {
    uint16_t planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    return SaturatingProduct(planar == PLANARCONFIG_SEPARATE ? 4 : 1, UnitBytes(tiff));
}

// What libtiff holds while it decodes a strip or tile, wherever the rows
// go: the unit's stored bytes where it cannot use the mapped file, and for
// JPEG data of several scans the coefficients of the whole unit, two bytes
// to a sample.
std::uint64_t DecoderBytes(TIFF* tiff, const StoredPixels& stored) {
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    return SaturatingSum({stored.largestUnit, compression == COMPRESSION_JPEG
                                                  ? SaturatingProduct(2, UnitBytes(tiff))
                                                  : 0});
}

// Whether the file's tiles reach beyond the picture rounded up to whole
// steps of 16 pixels, the unit of tile sides, by more than the bytes any
// decode may hold. No writer makes such tiles, and the decode bound alone
// would let a large file claim one that its data fills far beyond the
// picture.
bool TilesOverreach(TIFF* tiff) {
    if (!TIFFIsTiled(tiff) || UnitBytes(tiff) <= CDecodeBound::kAlwaysHeldBytes)
        return false;
    const auto beyond = [tiff](ttag_t sideTag, ttag_t tileTag) {
        uint32_t side = 0;
        uint32_t tile = 0;
        TIFFGetField(tiff, sideTag, &side);
        TIFFGetField(tiff, tileTag, &tile);
        return tile > (std::uint64_t{side} + 15) / 16 * 16;
    };
    return beyond(TIFFTAG_IMAGEWIDTH, TIFFTAG_TILEWIDTH) ||
           beyond(TIFFTAG_IMAGELENGTH, TIFFTAG_TILELENGTH);
}

// Whether what a decode holds at once stays in the bound.
bool DecodeFits(TIFF* tiff, const StoredPixels& stored, std::uint64_t bitmapBytes,
                std::uint64_t otherBytes) {
    return !TilesOverreach(tiff) &&
           CDecodeBound::Fits(SaturatingSum({bitmapBytes, otherBytes, DecoderBytes(tiff, stored)}),
                              stored.bytes);
}

// The tiles of a palette or grey picture straight into the rows of its
// bitmap; false when one cannot be read. Each tile's rows start on a byte.
bool ReadTiles(TIFF* tiff, uint32_t width, uint32_t height, uint16_t bits, bool fromBottom,
               BYTE* pixels) {
    uint32_t tileWidth = 0;
    uint32_t tileLength = 0;
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileLength);
    const std::size_t rowBytes = CDibLayout::RowBytes(bits, static_cast<LONG>(width));
    const std::size_t usedBytes = (std::size_t{width} * bits + 7) / 8;
    const std::size_t tileRowBytes = std::size_t{tileWidth} * bits / 8;
    const auto tileBytes = static_cast<std::size_t>(TIFFTileSize64(tiff));
    if (tileWidth == 0 || tileLength == 0 || tileBytes < tileRowBytes * tileLength)
        return false;
    // Within the bound, yet more than the system may give at the moment.
    const std::unique_ptr<BYTE[]> tile(new (std::nothrow) BYTE[tileBytes]);
    if (!tile)
        return false;
    for (uint32_t top = 0; top < height; top += tileLength) {
        const uint32_t rows = std::min(tileLength, height - top);
        for (uint32_t left = 0; left < width; left += tileWidth) {
            if (TIFFReadTile(tiff, tile.get(), left, top, 0, 0) < 0)
                return false;
            const std::size_t from = std::size_t{left} * bits / 8;
            const std::size_t bytes = std::min(tileRowBytes, usedBytes - from);
            for (uint32_t row = 0; row < rows; ++row)
                std::memcpy(pixels +
                                std::size_t{BitmapRow(top + row, height, fromBottom)} * rowBytes +
                                from,
                            tile.get() + row * tileRowBytes, bytes);
        }
    }
    return true;
}

// libtiff's reader of a picture of any other kind through its 32-bit
// colours, begun before the picture is sized up: it may have libtiff hand
// out colours where the file holds other samples, which changes the size of
// what libtiff decodes a strip into.
class RgbaReader {
public:
    explicit RgbaReader(TIFF* tiff) {
        char message[1024] = {};
        m_begun = TIFFRGBAImageOK(tiff, message) && TIFFRGBAImageBegin(&m_image, tiff, 0, message);
    }
    ~RgbaReader() {
        if (m_begun)
            TIFFRGBAImageEnd(&m_image);
    }
    RgbaReader(const RgbaReader&) = delete;
    RgbaReader& operator=(const RgbaReader&) = delete;

    bool IsBegun() const { return m_begun; }

    // The picture, band by band, as 24 bits; false when it cannot be read.
    bool Read(uint32_t width, uint32_t height, uint32_t bandRows, BYTE* pixels) {
        // The bands come in the file's order of rows; libtiff mirrors them
        // across where the file asks, never upside down within a band.
        const bool fromBottom = StartsFromBottom(m_image.orientation);
        m_image.req_orientation = fromBottom ? ORIENTATION_BOTLEFT : ORIENTATION_TOPLEFT;
        const std::size_t rowBytes = CDibLayout::RowBytes(24, static_cast<LONG>(width));
        std::vector<uint32_t> band(static_cast<std::size_t>(width) * bandRows);
        for (uint32_t top = 0; top < height; top += bandRows) {
            const uint32_t rows = std::min(bandRows, height - top);
            m_image.row_offset = static_cast<int>(top);
            m_image.col_offset = 0;
            if (!TIFFRGBAImageGet(&m_image, band.data(), width, rows))
                return false;
            for (uint32_t row = 0; row < rows; ++row) {
                BYTE* out =
                    pixels + std::size_t{BitmapRow(top + row, height, fromBottom)} * rowBytes;
                const uint32_t* in = band.data() + static_cast<std::size_t>(row) * width;
                for (uint32_t x = 0; x < width; ++x) {
                    out[3 * x] = static_cast<BYTE>(TIFFGetB(in[x]));
                    out[3 * x + 1] = static_cast<BYTE>(TIFFGetG(in[x]));
                    out[3 * x + 2] = static_cast<BYTE>(TIFFGetR(in[x]));
                }
            }
        }
        return true;
    }

private:
    TIFFRGBAImage m_image{};
    bool m_begun = false;
};

} // namespace

HGLOBAL TiffReadDib(const char* path, int) {
    if (!path)
        return nullptr;
    QuietHandlers();
    TiffFile tiff(TIFFOpen(path, "r"));
    if (!tiff)
        return nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t bits = 1;
    uint16_t samples = 1;
    uint16_t photometric = PHOTOMETRIC_MINISWHITE;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric);
    if (width == 0 || height == 0 || width > static_cast<uint32_t>(CDibLayout::kMaxSide) ||
        height > static_cast<uint32_t>(CDibLayout::kMaxSide) ||
        static_cast<long long>(width) * height > CDibLayout::kMaxPixels)
        return nullptr;
    const std::optional<StoredPixels> stored = StoredPixelBytes(tiff.get());
    const std::uint64_t lineBytes = TIFFScanlineSize64(tiff.get());
    if (!stored || lineBytes == 0)
        return nullptr;

    // A decode may hold, at once, the bitmap, what libtiff decodes a strip
    // or tile into and what it keeps beside it, and for deeper pictures a
    // band of libtiff's 32-bit colours; the bound holds for all of them
    // together, counted before any of them is allocated.
    const bool tiled = TIFFIsTiled(tiff.get()) != 0;
    uint32_t tileWidth = 0;
    TIFFGetField(tiff.get(), TIFFTAG_TILEWIDTH, &tileWidth);
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &orientation);
    // Tiles whose rows start within a byte of the bitmap's rows go the way
    // of deeper pictures.
    const std::optional<std::vector<RGBQUAD>> table =
        tiled && std::uint64_t{tileWidth} * bits % 8 != 0
            ? std::nullopt
            : IndexedTable(tiff.get(), bits, samples, photometric);
    if (table) {
        const std::size_t rowBytes = CDibLayout::RowBytes(bits, static_cast<LONG>(width));
        if (lineBytes > rowBytes)
            return nullptr;
        // Rows are decoded straight into the bitmap, tiles through a tile
        // of our own.
        if (!DecodeFits(tiff.get(), *stored, rowBytes * std::uint64_t{height},
                        SaturatingSum({tiled ? DecodedUnitBytes(tiff.get()) : 0,
                                       TurnedBytes(orientation, bits, width, height)})))
            return nullptr;
        DibBlock dib(
            CBlankDib::New(bits, static_cast<LONG>(width), static_cast<LONG>(height), *table));
        if (!dib.IsValid())
            return nullptr;
        BYTE* pixels = dib.Pixels(table->size());
        const bool fromBottom = StartsFromBottom(orientation);
        if (tiled) {
            if (!ReadTiles(tiff.get(), width, height, bits, fromBottom, pixels))
                return nullptr;
        } else {
            for (uint32_t row = 0; row < height; ++row) {
                if (TIFFReadScanline(tiff.get(),
                                     pixels +
                                         std::size_t{BitmapRow(row, height, fromBottom)} * rowBytes,
                                     row, 0) < 0)
                    return nullptr;
            }
        }
        // Rows that are columns are mirrored as they are turned.
        if (StartsFromRight(orientation) && !RowsAreColumns(orientation))
            MirrorRows(pixels, bits, width, height);
        return Shown(dib, orientation, bits, width, height, *table, true);
    }

    RgbaReader reader(tiff.get());
    if (!reader.IsBegun())
        return nullptr;
    const uint32_t bandRows = RgbaBandRows(tiff.get(), height);
    if (!DecodeFits(tiff.get(), *stored,
                    CDibLayout::RowBytes(24, static_cast<LONG>(width)) * std::uint64_t{height},
                    SaturatingSum({sizeof(uint32_t) * std::uint64_t{width} * bandRows,
                                   DecodedUnitBytes(tiff.get()),
                                   TurnedBytes(orientation, 24, width, height)})))
        return nullptr;
    DibBlock dib(CBlankDib::New(24, static_cast<LONG>(width), static_cast<LONG>(height), {}));
    if (!dib.IsValid() || !reader.Read(width, height, bandRows, dib.Pixels(0)))
        return nullptr;
    return Shown(dib, orientation, 24, width, height, {}, false);
}

bool TiffWriteDib(const char* path, HGLOBAL block) {
    if (!path)
        return false;
    const auto* data = static_cast<const BYTE*>(GlobalLock(block));
    if (!data)
        return false;
    const std::optional<CDibLayout> layout = CDibLayout::Read(data, GlobalSize(block));
    if (!layout) {
        GlobalUnlock(block);
        return false;
    }
    QuietHandlers();
    // Written beside the file and renamed over it: a failed write leaves the
    // previous file as it was.
    CReplacingFile file(path);
    bool written = false;
    if (TiffFile tiff{file.IsOpen() ? TIFFOpen(file.OpenPath().c_str(), "w") : nullptr}) {
        const int depth = layout->header.biBitCount;
        const bool indexed = depth <= 8;
        TIFF* t = tiff.get();
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(layout->width));
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(layout->height));
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(indexed ? depth : 8));
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(indexed ? 1 : 3));
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
        std::vector<uint16_t> red, green, blue;
        if (indexed) {
            TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
            const std::size_t count = std::size_t{1} << depth;
            red.assign(count, 0);
            green.assign(count, 0);
            blue.assign(count, 0);
            for (std::size_t i = 0; i < layout->colorCount && i < count; ++i) {
                RGBQUAD quad{};
                std::memcpy(&quad, data + layout->colorsOffset + i * sizeof quad, sizeof quad);
                red[i] = static_cast<uint16_t>(quad.rgbRed * 257);
                green[i] = static_cast<uint16_t>(quad.rgbGreen * 257);
                blue[i] = static_cast<uint16_t>(quad.rgbBlue * 257);
            }
            TIFFSetField(t, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
        } else {
            TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        }
        // Deeper pictures go through their colours, whatever their masks.
        const QImage picture = indexed ? QImage() : CDibImage::ToImage(data, GlobalSize(block));
        std::vector<BYTE> line(indexed ? layout->rowBytes
                                       : static_cast<std::size_t>(layout->width) * 3);
        written = indexed || !picture.isNull();
        for (LONG row = 0; written && row < layout->height; ++row) {
            if (indexed) {
                const LONG stored = layout->topDown ? row : layout->height - 1 - row;
                std::memcpy(line.data(),
                            data + layout->bitsOffset +
                                static_cast<std::size_t>(stored) * layout->rowBytes,
                            layout->rowBytes);
            } else {
                const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
                for (LONG x = 0; x < layout->width; ++x) {
                    line[3 * x] = static_cast<BYTE>(qRed(in[x]));
                    line[3 * x + 1] = static_cast<BYTE>(qGreen(in[x]));
                    line[3 * x + 2] = static_cast<BYTE>(qBlue(in[x]));
                }
            }
            written = TIFFWriteScanline(t, line.data(), static_cast<uint32_t>(row), 0) >= 0;
        }
        written = TIFFFlush(t) == 1 && written;
    }
    GlobalUnlock(block);
    return written && file.Commit();
}
