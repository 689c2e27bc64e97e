// The decoded pictures shared by the frames: equal bitmaps make one
// picture, whatever the header left to be filled in, and pictures no one
// holds are forgotten.
#include "image/CPictureShelf.h"

#include "platform/win/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

namespace {

using Packed = std::vector<BYTE>;

// A packed 8-bit bitmap of 3 x 2 pixels, header, colour table and rows, with
// the image size and colour count filled in as a picture holds them.
Packed EightBitPicture(BYTE shade = 7) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = 3;
    header.biHeight = 2;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biSizeImage = 8;
    header.biClrUsed = 256;
    Packed packed(sizeof header + 256 * sizeof(RGBQUAD) + header.biSizeImage);
    std::memcpy(packed.data(), &header, sizeof header);
    for (std::size_t i = 0; i < 256; ++i)
        packed[sizeof header + 4 * i] = static_cast<BYTE>(i);
    for (std::size_t i = sizeof header + 256 * sizeof(RGBQUAD); i < packed.size(); ++i)
        packed[i] = shade;
    return packed;
}

void SetHeader(Packed& packed, std::size_t offset, DWORD value) {
    std::memcpy(packed.data() + offset, &value, sizeof value);
}

struct SharingCase {
    const char* name;
    std::function<void(Packed&)> change;
    bool shared;
};

void PrintTo(const SharingCase& sharing, std::ostream* out) {
    *out << sharing.name;
}

class PictureSharing : public ::testing::TestWithParam<SharingCase> {};

TEST_P(PictureSharing, EqualBitmapsMakeOnePicture) {
    CPictureShelf shelf;
    const Packed first = EightBitPicture();
    Packed second = first;
    GetParam().change(second);
    const auto held = shelf.FromBytes(first);
    ASSERT_NE(held, nullptr);
    const auto other = shelf.FromBytes(second);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(held == other, GetParam().shared);
    // Either way each shows its own pixels.
    EXPECT_EQ(other->GetBits()[0], second[second.size() - 8]);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PictureSharing,
    ::testing::Values(
        SharingCase{"TheSameBytes", [](Packed&) {}, true},
        // Attach fills these in: the pictures are the same.
        SharingCase{"ImageSizeLeftOut",
                    [](Packed& p) { SetHeader(p, offsetof(BITMAPINFOHEADER, biSizeImage), 0); },
                    true},
        SharingCase{"ColourCountLeftOut",
                    [](Packed& p) { SetHeader(p, offsetof(BITMAPINFOHEADER, biClrUsed), 0); },
                    true},
        SharingCase{"OnePixelOther", [](Packed& p) { p.back() ^= 1; }, false},
        SharingCase{"OneColourOther", [](Packed& p) { p[sizeof(BITMAPINFOHEADER) + 5] ^= 1; },
                    false},
        SharingCase{
            "OtherResolution",
            [](Packed& p) { SetHeader(p, offsetof(BITMAPINFOHEADER, biXPelsPerMeter), 3780); },
            false},
        // The same rows read as a taller, narrower picture.
        SharingCase{"OtherShape",
                    [](Packed& p) {
                        SetHeader(p, offsetof(BITMAPINFOHEADER, biWidth), 1);
                        SetHeader(p, offsetof(BITMAPINFOHEADER, biHeight), 2);
                    },
                    false},
        SharingCase{"ARowByteMore", [](Packed& p) { p.push_back(0); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture made of these bytes, as a file's reader hands it over.
std::unique_ptr<CRasterImage> Loaded(const Packed& packed) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, packed.size());
    std::memcpy(GlobalLock(block), packed.data(), packed.size());
    GlobalUnlock(block);
    auto picture = std::make_unique<CRasterImage>();
    EXPECT_TRUE(picture->Attach(block));
    return picture;
}

TEST(CPictureShelf, ALoadedPictureJoinsTheOneHeld) {
    CPictureShelf shelf;
    const auto fromBytes = shelf.FromBytes(EightBitPicture());
    EXPECT_EQ(shelf.Share(Loaded(EightBitPicture())), fromBytes);
    auto other = Loaded(EightBitPicture(9));
    const CRasterImage* own = other.get();
    EXPECT_EQ(shelf.Share(std::move(other)).get(), own);
    EXPECT_EQ(shelf.Share(nullptr), nullptr);
    EXPECT_EQ(shelf.Share(std::make_unique<CRasterImage>()), nullptr);
}

TEST(CPictureShelf, BytesNoBitmapReadsGiveNothing) {
    CPictureShelf shelf;
    for (const Packed& junk : {Packed{}, Packed{40, 0, 0, 0, 1, 2, 3}, Packed(40, 0)})
        EXPECT_EQ(shelf.FromBytes(junk), nullptr) << junk.size();
}

TEST(CPictureShelf, PicturesNoOneHoldsAreForgottenAndTheHeldOnesKept) {
    CPictureShelf shelf;
    std::vector<std::shared_ptr<const CRasterImage>> kept;
    for (int i = 0; i < 10; ++i)
        kept.push_back(shelf.FromBytes(EightBitPicture(static_cast<BYTE>(i))));
    // A thousand pictures come and go one after another.
    for (int i = 0; i < 1000; ++i) {
        Packed packed = EightBitPicture();
        SetHeader(packed, offsetof(BITMAPINFOHEADER, biXPelsPerMeter), static_cast<DWORD>(i + 1));
        EXPECT_NE(shelf.FromBytes(packed), nullptr);
    }
    // Twice the ten held, and the few before a sweep.
    EXPECT_LE(shelf.Entries(), 2 * kept.size() + 64);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(shelf.FromBytes(EightBitPicture(static_cast<BYTE>(i))), kept[i]) << i;
}

} // namespace
