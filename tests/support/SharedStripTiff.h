#pragma once
// A hostile TIFF of many one-row strips that all name the same few bytes:
// one Deflate-packed row of zeros. The file stays small (eight bytes a
// strip) however large a picture it claims.

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace imagetest {

inline std::vector<unsigned char> SharedStripTiff(uint32_t width, uint32_t height,
                                                  uint16_t samples) {
    std::vector<unsigned char> file{'I', 'I', 42, 0, 8, 0, 0, 0};
    const auto put16 = [&](uint16_t v) {
        file.push_back(static_cast<unsigned char>(v));
        file.push_back(static_cast<unsigned char>(v >> 8));
    };
    const auto put32 = [&](uint32_t v) {
        put16(static_cast<uint16_t>(v));
        put16(static_cast<uint16_t>(v >> 16));
    };
    // The zlib stream without Qt's length prefix, as TIFF holds it.
    const QByteArray row = qCompress(QByteArray(static_cast<int>(width * samples), 0)).mid(4);
    constexpr uint16_t kEntries = 9;
    const uint32_t bitsAt = 8 + 2 + kEntries * 12 + 4;
    const uint32_t offsetsAt = bitsAt + 6;
    const uint32_t countsAt = offsetsAt + 4 * height;
    const uint32_t rowAt = countsAt + 4 * height;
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
    entry(259, 3, 1, 8);
    entry(262, 3, 1, samples == 1 ? 1 : 2);
    entry(273, 4, height, offsetsAt);
    entry(277, 3, 1, samples);
    entry(278, 4, 1, 1);
    entry(279, 4, height, countsAt);
    put32(0);
    for (int i = 0; i < 3; ++i)
        put16(8);
    for (uint32_t i = 0; i < height; ++i)
        put32(rowAt);
    for (uint32_t i = 0; i < height; ++i)
        put32(static_cast<uint32_t>(row.size()));
    file.insert(file.end(), row.begin(), row.end());
    return file;
}

} // namespace imagetest
