#pragma once
// TIFF files made by hand, laid out as writers lay them: header, one
// directory, the bits per sample, the strip or tile offsets and byte counts
// where there is more than one, then the pixel data. 8 bits per sample,
// grey or RGB. Hostile ones claim more than their data holds.

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace imagetest {

// Deflate data as TIFF holds it: the zlib stream without Qt's length prefix.
inline QByteArray Deflated(const QByteArray& bytes) {
    return qCompress(bytes).mid(4);
}

// The bytes of a little-endian TIFF file as they are put down, from its
// header naming a directory at 8.
struct TiffBytes {
    std::vector<unsigned char> file{'I', 'I', 42, 0, 8, 0, 0, 0};

    void Put16(uint16_t v) {
        file.push_back(static_cast<unsigned char>(v));
        file.push_back(static_cast<unsigned char>(v >> 8));
    }
    void Put32(uint32_t v) {
        Put16(static_cast<uint16_t>(v));
        Put16(static_cast<uint16_t>(v >> 16));
    }
    // A directory entry; a single SHORT stands in the first half of its value.
    void Entry(uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
        Put16(tag);
        Put16(type);
        Put32(count);
        if (type == 3 && count == 1) {
            Put16(static_cast<uint16_t>(value));
            Put16(0);
        } else {
            Put32(value);
        }
    }
    // The bits per sample of the samples listed (8 each), then the offsets
    // and byte counts of the units where there is more than one, every unit
    // naming the same bytes.
    void PutArrays(uint16_t listed, uint32_t units, uint32_t dataAt, uint32_t size) {
        for (uint16_t i = 0; i < listed; ++i)
            Put16(8);
        if (units > 1) {
            for (uint32_t i = 0; i < units; ++i)
                Put32(dataAt);
            for (uint32_t i = 0; i < units; ++i)
                Put32(size);
        }
    }
};

// A picture in strips of rowsPerStrip rows that all name the same bytes:
// data, placed after the directory, or found at dataOffset when that is
// not 0 (and then left out of the file).
inline std::vector<unsigned char> StripTiff(uint32_t width, uint32_t height, uint16_t samples,
                                            uint16_t compression, uint32_t rowsPerStrip,
                                            const QByteArray& data, uint32_t dataOffset = 0) {
    TiffBytes tiff;
    const uint32_t strips = rowsPerStrip == 0 ? 1 : (height + rowsPerStrip - 1) / rowsPerStrip;
    // One strip's offset and count stand in their entries; more stand in
    // arrays after the bits per sample.
    const uint32_t arrayBytes = strips > 1 ? 4 * strips : 0;
    constexpr uint16_t kEntries = 9;
    const uint32_t bitsAt = 8 + 2 + kEntries * 12 + 4;
    const uint32_t offsetsAt = bitsAt + 6;
    const uint32_t countsAt = offsetsAt + arrayBytes;
    const uint32_t dataAt = dataOffset ? dataOffset : countsAt + arrayBytes;
    const auto size = static_cast<uint32_t>(data.size());
    tiff.Put16(kEntries);
    tiff.Entry(256, 4, 1, width);
    tiff.Entry(257, 4, 1, height);
    tiff.Entry(258, 3, samples, samples == 1 ? 8 : bitsAt);
    tiff.Entry(259, 3, 1, compression);
    tiff.Entry(262, 3, 1, samples == 1 ? 1 : 2);
    tiff.Entry(273, 4, strips, strips > 1 ? offsetsAt : dataAt);
    tiff.Entry(277, 3, 1, samples);
    tiff.Entry(278, 4, 1, rowsPerStrip);
    tiff.Entry(279, 4, strips, strips > 1 ? countsAt : size);
    tiff.Put32(0);
    // Three bits per sample are listed, whatever the samples.
    tiff.PutArrays(3, strips, dataAt, size);
    if (!dataOffset)
        tiff.file.insert(tiff.file.end(), data.begin(), data.end());
    return tiff.file;
}

// A picture in uncompressed tiles of side x side pixels, in separate planes
// of samples when planes is set, every tile naming data, placed after the
// directory. Grey of one sample, RGB of three, RGB with an extra sample of
// four.
inline std::vector<unsigned char> TiledTiff(uint32_t width, uint32_t height, uint16_t samples,
                                            uint32_t side, bool planes, const QByteArray& data) {
    TiffBytes tiff;
    const auto across = static_cast<uint32_t>((std::uint64_t{width} + side - 1) / side);
    const auto down = static_cast<uint32_t>((std::uint64_t{height} + side - 1) / side);
    const uint32_t tiles = across * down * (planes ? samples : 1);
    const uint32_t arrayBytes = tiles > 1 ? 4 * tiles : 0;
    const uint16_t entries = samples == 4 ? 12 : 11;
    const uint32_t bitsAt = 8 + 2 + entries * 12 + 4;
    // One sample's bits stand in its entry; more stand in a list.
    const uint16_t listed = samples > 1 ? samples : 0;
    const uint32_t offsetsAt = bitsAt + 2 * listed;
    const uint32_t countsAt = offsetsAt + arrayBytes;
    const uint32_t dataAt = countsAt + arrayBytes;
    const auto size = static_cast<uint32_t>(data.size());
    tiff.Put16(entries);
    tiff.Entry(256, 4, 1, width);
    tiff.Entry(257, 4, 1, height);
    tiff.Entry(258, 3, samples, samples == 1 ? 8 : bitsAt);
    tiff.Entry(259, 3, 1, 1);
    tiff.Entry(262, 3, 1, samples == 1 ? 1 : 2);
    tiff.Entry(277, 3, 1, samples);
    tiff.Entry(284, 3, 1, planes ? 2 : 1);
    tiff.Entry(322, 4, 1, side);
    tiff.Entry(323, 4, 1, side);
    tiff.Entry(324, 4, tiles, tiles > 1 ? offsetsAt : dataAt);
    tiff.Entry(325, 4, tiles, tiles > 1 ? countsAt : size);
    // The fourth sample is an unassociated alpha.
    if (samples == 4)
        tiff.Entry(338, 3, 1, 2);
    tiff.Put32(0);
    tiff.PutArrays(listed, tiles, dataAt, size);
    tiff.file.insert(tiff.file.end(), data.begin(), data.end());
    return tiff.file;
}

// A picture of one strip.
inline std::vector<unsigned char> CraftedTiff(uint32_t width, uint32_t height, uint16_t samples,
                                              uint16_t compression, const QByteArray& strip,
                                              uint32_t stripOffset = 0) {
    return StripTiff(width, height, samples, compression, height, strip, stripOffset);
}

// A hostile picture of one-row strips that all name one Deflate-packed row
// of zeros: the file stays small (eight bytes a strip) however large a
// picture it claims.
inline std::vector<unsigned char> SharedStripTiff(uint32_t width, uint32_t height,
                                                  uint16_t samples) {
    return StripTiff(width, height, samples, 8, 1,
                     Deflated(QByteArray(static_cast<int>(width * samples), 0)));
}

} // namespace imagetest
