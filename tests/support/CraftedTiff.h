#pragma once
// TIFF files made by hand, laid out as writers lay them: header, one
// directory of nine entries, the bits per sample, the strip offsets and
// byte counts where there is more than one strip, then the strip data.
// 8 bits per sample, grey or RGB. Hostile ones claim more than their data
// holds.

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace imagetest {

// Deflate data as TIFF holds it: the zlib stream without Qt's length prefix.
inline QByteArray Deflated(const QByteArray& bytes) {
    return qCompress(bytes).mid(4);
}

// A picture in strips of rowsPerStrip rows that all name the same bytes:
// data, placed after the directory, or found at dataOffset when that is
// not 0 (and then left out of the file).
inline std::vector<unsigned char> StripTiff(uint32_t width, uint32_t height, uint16_t samples,
                                            uint16_t compression, uint32_t rowsPerStrip,
                                            const QByteArray& data, uint32_t dataOffset = 0) {
    std::vector<unsigned char> file{'I', 'I', 42, 0, 8, 0, 0, 0};
    const auto put16 = [&](uint16_t v) {
        file.push_back(static_cast<unsigned char>(v));
        file.push_back(static_cast<unsigned char>(v >> 8));
    };
    const auto put32 = [&](uint32_t v) {
        put16(static_cast<uint16_t>(v));
        put16(static_cast<uint16_t>(v >> 16));
    };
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
    const auto entry = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
        put16(tag);
        put16(type);
        put32(count);
        if (type == 3 && count == 1) {
            put16(static_cast<uint16_t>(value));
            put16(0);
        } else {
            put32(value);
        }
    };
    put16(kEntries);
    entry(256, 4, 1, width);
    entry(257, 4, 1, height);
    entry(258, 3, samples, samples == 1 ? 8 : bitsAt);
    entry(259, 3, 1, compression);
    entry(262, 3, 1, samples == 1 ? 1 : 2);
    entry(273, 4, strips, strips > 1 ? offsetsAt : dataAt);
    entry(277, 3, 1, samples);
    entry(278, 4, 1, rowsPerStrip);
    entry(279, 4, strips, strips > 1 ? countsAt : size);
    put32(0);
    for (int i = 0; i < 3; ++i)
        put16(8);
    if (strips > 1) {
        for (uint32_t i = 0; i < strips; ++i)
            put32(dataAt);
        for (uint32_t i = 0; i < strips; ++i)
            put32(size);
    }
    if (!dataOffset)
        file.insert(file.end(), data.begin(), data.end());
    return file;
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
