/*
 * Turns a QImage into a picture file on disk, with Write choosing the route by format. A BMP is
 * built whole in memory: Bmp lays out the two headers and the pixel rows in one zeroed buffer,
 * using Put to copy each piece at its offset, and Write then saves that buffer with QFile. A TIFF
 * goes through WriteTiff, which sets the size fields, calls the caller's fields callback for the
 * format's own tags, then asks the pack callback for each row in order and writes it as a
 * scanline.
 */
#pragma once
// A picture written as other programs write picture files: a 24-bit BMP and
// a 16-bit one (5-5-5 without masks), bottom row first with rows padded to
// four bytes, an RGB TIFF, top row first, compressed with LZW, and a
// one-bit TIFF as scanners write it: black is 1 (min-is-white), CCITT
// Group 4, at 400 dpi.

#include "platform/gdi/BitmapDefs.h"
#include "platform/gdi/CDibLayout.h"

#include <QFile>
#include <QImage>
#include <QString>

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace picturefiles {

enum class Format { Bmp24, Bmp16, LzwTiff, OneBitTiff };

inline const char* ExtensionOf(Format format) {
    return format == Format::LzwTiff || format == Format::OneBitTiff ? ".tif" : ".bmp";
}

// Copies raw bytes into the buffer; the caller must keep at + size within it, which Bmp ensures by
// sizing the buffer for headers and all rows up front.
inline void Put(std::vector<char>& bytes, std::size_t at, const void* value, std::size_t size) {
    std::memcpy(bytes.data() + at, value, size);
}

inline std::vector<char> Bmp(const QImage& picture, int bits) {
    const int width = picture.width();
    const int height = picture.height();
    const std::size_t rowBytes = CDibLayout::RowBytes(bits, width);
    const std::size_t bitsAt = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    // Zero-filled, so any padding bytes after a row's last pixel stay zero without being written.
    std::vector<char> bytes(bitsAt + rowBytes * static_cast<std::size_t>(height), '\0');
    BITMAPFILEHEADER file{};
    file.bfType = BITMAP_FILE_TYPE;
    file.bfSize = static_cast<DWORD>(bytes.size());
    file.bfOffBits = static_cast<DWORD>(bitsAt);
    Put(bytes, 0, &file, sizeof file);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = static_cast<WORD>(bits);
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(rowBytes * static_cast<std::size_t>(height));
    Put(bytes, sizeof file, &info, sizeof info);
    for (int y = 0; y < height; ++y) {
        // BMP rows run bottom first: picture row y goes to stored row height - 1 - y, so in a
        // 2-row picture row 0 lands in the second stored row.
        const std::size_t row = bitsAt + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (bits == 24) {
                const char bgr[3] = {static_cast<char>(qBlue(pixel)),
                                     static_cast<char>(qGreen(pixel)),
                                     static_cast<char>(qRed(pixel))};
                Put(bytes, row + static_cast<std::size_t>(x) * 3, bgr, 3);
            } else {
                // Keeps the top five bits of each channel, red in bits 10 to 14, green in 5 to 9
                // and blue in 0 to 4, with bit 15 zero; white (255 >> 3 = 31) gives 0x7FFF.
                const auto word = static_cast<WORD>((qRed(pixel) >> 3) << 10 |
                                                    (qGreen(pixel) >> 3) << 5 | qBlue(pixel) >> 3);
                Put(bytes, row + static_cast<std::size_t>(x) * 2, &word, sizeof word);
            }
        }
    }
    return bytes;
}

// The picture as a TIFF of one strip: `fields` sets what the format adds
// to the size, and `pack` packs row y into bytes.
inline bool WriteTiff(const QImage& picture, const QString& path, std::size_t rowBytes,
                      const std::function<void(TIFF*)>& fields,
                      const std::function<void(uint32_t, std::vector<unsigned char>&)>& pack) {
    // The deleter closes the TIFF on every return, including a failed scanline, so libtiff flushes
    // what it has written.
    const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(
        TIFFOpen(path.toLocal8Bit().constData(), "w"), &TIFFClose);
    if (!tiff)
        return false;
    const auto height = static_cast<uint32_t>(picture.height());
    TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(picture.width()));
    TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, height);
    // One strip holds every row.
    TIFFSetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, height);
    // Format tags are set here, after the size and before the first scanline, since libtiff needs
    // them in place before it writes data.
    fields(tiff.get());
    std::vector<unsigned char> row(rowBytes);
    for (uint32_t y = 0; y < height; ++y) {
        pack(y, row);
        // Rows are written in order, y from 0, with sample 0, as needed for data stored
        // contiguously; a negative result is libtiff's error.
        if (TIFFWriteScanline(tiff.get(), row.data(), y, 0) < 0)
            return false;
    }
    return true;
}

inline bool WriteLzwTiff(const QImage& picture, const QString& path) {
    const auto width = static_cast<uint32_t>(picture.width());
    return WriteTiff(
        picture, path, static_cast<std::size_t>(width) * 3,
        [](TIFF* tiff) {
            TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
            TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
            TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
            TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        },
        [&](uint32_t y, std::vector<unsigned char>& row) {
            for (uint32_t x = 0; x < width; ++x) {
                const QRgb pixel = picture.pixel(static_cast<int>(x), static_cast<int>(y));
                // Interleaved as red, green, blue, three bytes a pixel, matching the contiguous
                // planar setting.
                row[x * 3] = static_cast<unsigned char>(qRed(pixel));
                row[x * 3 + 1] = static_cast<unsigned char>(qGreen(pixel));
                row[x * 3 + 2] = static_cast<unsigned char>(qBlue(pixel));
            }
        });
}

// Pixels darker than middle grey are black.
inline bool WriteOneBitTiff(const QImage& picture, const QString& path) {
    const auto width = static_cast<uint32_t>(picture.width());
    return WriteTiff(
        picture, path, (width + 7) / 8,
        [](TIFF* tiff) {
            TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
            TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
            // Min-is-white: a set bit is black.
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
            TIFFSetField(tiff, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
            TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
            TIFFSetField(tiff, TIFFTAG_XRESOLUTION, 400.0F);
            TIFFSetField(tiff, TIFFTAG_YRESOLUTION, 400.0F);
            TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        },
        [&](uint32_t y, std::vector<unsigned char>& row) {
            // Cleared first, since the loop below only sets bits.
            std::fill(row.begin(), row.end(), 0);
            // The leftmost pixel of each byte sits in its high bit: x = 9 sets 0x40 in byte 1. A
            // 2-pixel row is one byte.
            for (uint32_t x = 0; x < width; ++x)
                if (qGray(picture.pixel(static_cast<int>(x), static_cast<int>(y))) < 128)
                    row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        });
}

// The picture written at the path in that format; false when it was not.
inline bool Write(const QImage& picture, const QString& path, Format format) {
    if (format == Format::LzwTiff)
        return WriteLzwTiff(picture, path);
    if (format == Format::OneBitTiff)
        return WriteOneBitTiff(picture, path);
    // Any format that is not a TIFF and not Bmp24 is written with 16 bits.
    const std::vector<char> bytes = Bmp(picture, format == Format::Bmp24 ? 24 : 16);
    QFile file(path);
    // False when the file cannot be opened or fewer bytes are written than the buffer holds.
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}

} // namespace picturefiles
