#pragma once
// The frame of a JPEG file as bytes: where a marker stands, and the same
// file with its frame claiming another size, its scans left as they were.

#include <cstddef>
#include <vector>

namespace imagetest {

// Where the first marker of that code is, from the given offset; 0 where none.
inline std::size_t MarkerAt(const std::vector<unsigned char>& bytes, unsigned char code,
                            std::size_t from = 2) {
    for (std::size_t i = from; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == code)
            return i;
    return 0;
}

// The frame's height and width stand big-endian after the marker, its
// length and the precision. Unchanged where the file has no such frame.
inline std::vector<unsigned char> ClaimingSize(std::vector<unsigned char> bytes,
                                               unsigned char frameCode, int width, int height) {
    const std::size_t frame = MarkerAt(bytes, frameCode);
    if (frame == 0 || frame + 9 > bytes.size())
        return bytes;
    bytes[frame + 5] = static_cast<unsigned char>(height >> 8);
    bytes[frame + 6] = static_cast<unsigned char>(height & 0xFF);
    bytes[frame + 7] = static_cast<unsigned char>(width >> 8);
    bytes[frame + 8] = static_cast<unsigned char>(width & 0xFF);
    return bytes;
}

} // namespace imagetest
