#include "image/CPictureShelf.h"

#include "platform/win/GlobalMemory.h"

#include <cstring>
#include <functional>
#include <string_view>

namespace {

// The rows and colours, and the size: the header is left out, since the
// image size and colour count in it may still be filled in.
std::size_t HashOf(std::span<const BYTE> packed) {
    const std::size_t skipped = std::min(packed.size(), sizeof(BITMAPINFOHEADER));
    const std::string_view rest(reinterpret_cast<const char*>(packed.data()) + skipped,
                                packed.size() - skipped);
    return std::hash<std::string_view>{}(rest) ^ packed.size();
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
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, packed.size());
    void* data = GlobalLock(block);
    if (!data) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(data, packed.data(), packed.size());
    GlobalUnlock(block);
    auto picture = std::make_shared<CRasterImage>();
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
