/*
 * Builds one packed bitmap in a movable global block: a filled-in header for an uncompressed
 * picture, then the given colour table, then zeroed pixel rows.
 */
#include "platform/gdi/CBlankDib.h"

#include "platform/gdi/CDibLayout.h"
#include "platform/win/GlobalMemory.h"

#include <cstring>

HGLOBAL CBlankDib::New(int bitCount, LONG width, LONG height, std::span<const RGBQUAD> table) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitCount);
    header.biCompression = BI_RGB;
    // The image size counts whole padded rows, as RowBytes gives them for this depth and width,
    // times the height.
    header.biSizeImage = static_cast<DWORD>(CDibLayout::RowBytes(bitCount, width) *
                                            static_cast<std::size_t>(height));
    header.biClrUsed = static_cast<DWORD>(table.size());
    const std::size_t tableBytes = table.size_bytes();
    // Zero-initialised memory leaves the pixel rows blank without any further writes.
    HGLOBAL block =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof header + tableBytes + header.biSizeImage);
    auto* data = static_cast<BYTE*>(GlobalLock(block));
    // A failed allocation or a failed lock both end here, and the caller gets null.
    if (!data) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(data, &header, sizeof header);
    if (!table.empty())
        std::memcpy(data + sizeof header, table.data(), tableBytes);
    GlobalUnlock(block);
    return block;
}
