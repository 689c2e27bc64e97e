/*
 * Turns packed bitmaps and decoded pictures into pictures shared through one program-wide shelf,
 * so equal bitmaps end up as one held picture. Both ways in hash the bytes with the header
 * normalised as Attach would hold it. They then ask the shelf for a held picture made of the same
 * bytes, and keep a new one only when none is found.
 */
#include "image/CPictureShelf.h"

#include "platform/mfc/SeededHash.h"
#include "platform/win/GlobalMemory.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

std::string_view TextOf(const void* bytes, std::size_t size) {
    return {static_cast<const char*>(bytes), size};
}

// The header as the picture holds it, so that bytes that leave its image
// size or colour count to be filled in hash as the picture made of them.
std::size_t HashOf(std::span<const BYTE> packed) {
    // Bytes shorter than a header hash as a zero header with no body, because skipped then equals
    // the whole size.
    const BITMAPINFOHEADER header = CRasterImage::HeaderAsHeld(packed);
    const std::size_t skipped = std::min(packed.size(), sizeof header);
    return qHashMulti(0, SeededHash(TextOf(&header, sizeof header)),
                      SeededHash(TextOf(packed.data() + skipped, packed.size() - skipped)));
}

} // namespace

CPictureShelf& CPictureShelf::Common() {
    static CPictureShelf shelf;
    return shelf;
}

std::shared_ptr<const CRasterImage> CPictureShelf::FromBytes(std::span<const BYTE> packed) {
    const std::size_t hash = HashOf(packed);
    if (auto held =
            m_shelf.Find(hash, [&](const CRasterImage& image) { return image.IsMadeOf(packed); }))
        return held;
    // The new picture gets its own copy in a movable block, because Attach takes the block over
    // while the caller keeps its bytes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, packed.size());
    void* data = GlobalLock(block);
    if (!data) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(data, packed.data(), packed.size());
    GlobalUnlock(block);
    auto picture = std::make_shared<CRasterImage>();
    // Attach has already freed a refused block, so nothing is left to release on this path.
    if (!picture->Attach(block))
        return nullptr;
    return m_shelf.Keep(hash, std::move(picture));
}

std::shared_ptr<const CRasterImage> CPictureShelf::Share(std::unique_ptr<CRasterImage> picture) {
    if (!picture || picture->IsEmpty())
        return nullptr;
    const std::span<const BYTE> packed = picture->Bytes();
    const std::size_t hash = HashOf(packed);
    if (auto held =
            m_shelf.Find(hash, [&](const CRasterImage& image) { return image.IsMadeOf(packed); }))
        return held;
    return m_shelf.Keep(hash, std::move(picture));
}
