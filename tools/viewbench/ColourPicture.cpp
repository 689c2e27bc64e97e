/*
 * Writes the BMP from memory-light parts. It first checks the form and size, then builds the file
 * header, the info header and, for 565, three masks. After that it computes one row at a time from
 * ColourAt, packs it to the chosen depth and appends it, starting with the bottom row. Only one
 * row buffer is held, whatever the height.
 */
#include "tools/viewbench/ColourPicture.h"

#include "platform/gdi/BitmapDefs.h"
#include "platform/gdi/CDibLayout.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

// Bits per pixel, and whether BI_BITFIELDS masks follow the info header.
struct Form {
    int bits;
    bool masks;
};

// Any other name returns false and leaves *form as it was.
bool FormOf(std::string_view name, Form* form) {
    if (name == "555")
        *form = {16, false};
    else if (name == "565")
        *form = {16, true};
    else if (name == "24")
        *form = {24, false};
    else
        return false;
    return true;
}

// Appends the raw bytes of value, so a header goes into the file exactly as the struct is laid out
// in memory.
template <class T> void Append(std::vector<char>& bytes, const T& value) {
    const auto* data = reinterpret_cast<const char*>(&value);
    bytes.insert(bytes.end(), data, data + sizeof value);
}

// The colour at x, y from the top left, 8 bits a channel.
void ColourAt(int x, int y, int width, int height, int* red, int* green, int* blue) {
    // Pixels whose x or y is 0 or 1 modulo 256 are black. Elsewhere red climbs from 0 to just
    // under 255 across the picture and green does the same downwards, both computed in 64 bits.
    // Blue is 224 or 32 in a checkerboard of 64-pixel squares.
    if (x % 256 < 2 || y % 256 < 2) {
        *red = *green = *blue = 0;
        return;
    }
    *red = static_cast<int>(std::int64_t{x} * 255 / width);
    *green = static_cast<int>(std::int64_t{y} * 255 / height);
    *blue = (x / 64 + y / 64) % 2 == 0 ? 224 : 32;
}

} // namespace

bool ColourPicture::Write(int width, int height, std::string_view formName,
                          const std::filesystem::path& path) {
    Form form{};
    if (!FormOf(formName, &form) || width <= 0 || height <= 0 || width > CDibLayout::kMaxSide ||
        height > CDibLayout::kMaxSide ||
        static_cast<long long>(width) * height > CDibLayout::kMaxPixels)
        return false;
    const std::size_t rowBytes = CDibLayout::RowBytes(form.bits, width);
    // The three 4-byte masks of the 565 form add 12 bytes.
    const std::size_t infoBytes = sizeof(BITMAPINFOHEADER) + (form.masks ? 12 : 0);
    const std::size_t bitsAt = sizeof(BITMAPFILEHEADER) + infoBytes;
    const std::uint64_t total = bitsAt + std::uint64_t{rowBytes} * static_cast<unsigned>(height);

    std::vector<char> head;
    BITMAPFILEHEADER file{};
    file.bfType = BITMAP_FILE_TYPE;
    file.bfSize = static_cast<DWORD>(total);
    file.bfOffBits = static_cast<DWORD>(bitsAt);
    Append(head, file);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    // A positive height makes the rows bottom-up, which is why the loop below writes y = height -
    // 1 first.
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = static_cast<WORD>(form.bits);
    info.biCompression = form.masks ? BI_BITFIELDS : BI_RGB;
    info.biSizeImage = static_cast<DWORD>(rowBytes * static_cast<unsigned>(height));
    // 2835 pixels a metre, about 72 an inch.
    info.biXPelsPerMeter = 2835;
    info.biYPelsPerMeter = 2835;
    Append(head, info);
    if (form.masks)
        for (const DWORD mask : {DWORD{0xF800}, DWORD{0x07E0}, DWORD{0x001F}})
            Append(head, mask);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    // Zero-filled and only rewritten up to the pixels, so any bytes past them stay 0 in every row.
    std::vector<char> row(rowBytes, 0);
    // Stops early once a write has failed.
    for (int stored = 0; stored < height && out; ++stored) {
        const int y = height - 1 - stored;
        for (int x = 0; x < width; ++x) {
            int red = 0;
            int green = 0;
            int blue = 0;
            ColourAt(x, y, width, height, &red, &green, &blue);
            if (form.bits == 24) {
                // The bytes go in blue, green, red order.
                row[3 * x] = static_cast<char>(blue);
                row[3 * x + 1] = static_cast<char>(green);
                row[3 * x + 2] = static_cast<char>(red);
                continue;
            }
            // Red 255, green 128 and blue 224 give (31 << 11) | (32 << 5) | 28 = 0xFC1C as 565,
            // and (31 << 10) | (16 << 5) | 28 = 0x7E1C as 555.
            const unsigned pixel = form.masks ? (red >> 3) << 11 | (green >> 2) << 5 | blue >> 3
                                              : (red >> 3) << 10 | (green >> 3) << 5 | blue >> 3;
            // Low byte first.
            row[2 * x] = static_cast<char>(pixel & 0xFF);
            row[2 * x + 1] = static_cast<char>(pixel >> 8);
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    // Flushed before the test, so a failed last write returns false.
    out.flush();
    return static_cast<bool>(out);
}
